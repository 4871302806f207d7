"""The second scene of the first case, "case01/harbour" (//scenes/case01/
harbour/), the quay before the harbour master's office, reached from the
riverbank and left back to it.

The layout (stage.py, LAYOUT): the stone quay (the ground "WG_Floor",
walkable for "cam01", QUAY), the harbour basin behind it ("Water") with a
pier, the warehouse at the west with its big door
("warehouse_door"), the harbour master's office at the east ("HARBOUR") with
the ledger on a stand by its door, a table with a white crate on the
cobbles before the quay (CRATE_TABLE), and the path east to the riverbank with
its signpost ("exit_riverbank"); cobbles round the quay. The background
"bg_harbour.tga" shows it through "cam01", "bg_cut01.tga" through the
interview cut's camera.

"scene.txt": one viewpoint "vp01" (camera "cam01", start waypoint
"wp_path", start facing -x, shadow caster "sky") over "harbour.kvm"; the
player "tarno"; the harbour master "hale" ("hale.txt", in his own figure
"meshes/hale.kvm1") at HALE_POSITION; the dock hand "wade" ("wade.txt", the
witness's character but for his own figure "meshes/wade.kvm1" and the point
his interview pose faces) at WADE_POSITION by the
pier, who stays with the option for fewer characters, since his
interview closes the case. One cut CUT (camera "cam_cut01", looking at
the harbour master and the detective questioning him, the camera of his
interview) with the decal "stamp" (CUT_DECAL_POSITION,
CUT_DECAL_SIZE, CUT_DECAL_COLOUR), shown only once "evt_hale_matchbook" is
set.

"lights_low.txt": the riverbank's "sun", "lamp_all", a point light for
every camera ("cameras" "all"), and "sky", high over the quay, switched
off, which casts the player's shadow (under him, clear of the warehouse
beside the quay).

"navigation.txt", "waypoints.txt": the quay walkable for "cam01";
"wp_path" at the path east, "wp_pier" and "wp_office"; the harbour master
and the dock hand stand in holes of the floor, cut into the quay's back edge
as notches, with waypoints round them (navigation.with_people).

"hotspots_vp01.txt", each placed over its thing or character:
- "exit_riverbank" (navigate) back to "case01/riverbank" at its "vp01",
  arriving before the riverbank's signpost to the harbour
  (RIVERBANK_HARBOUR_STAND):
  the signpost of the path east;
- "hale" (interview, unseated) over the harbour master, whose operating
  item is his witness card "hale" of case 1 (inventory.py): interview
  "int_harbour_master", bargaining for the one item "matchbook" (an item of the
  inventory, so the player can hold it over him) (solved event
  "evt_hale_matchbook"), the no-item line "hale_noitem" spoken by him;
  looking says "hale_look";
- "wade" (general) over the dock hand: looking says "harbour_dockhand";
  its point of interest is the dock hand's interview's ("dockhand");
  enabled until the harbour master names him (DOCKHAND_NAMED), when the
  interview hotspot of HARBOUR_VP01_HOTSPOTS (dockhand_interview.py) takes
  its place;
- "ledger" (general): looking says "ledger_look"; using it sets
  LEDGER_STATE, which opens the close-up;
- "warehouse_door" (general): using it plays the cut scene WAREHOUSE_MOVIE,
  which loads "case01/warehouse" at its "vp01" (its title card first) and
  raises "evt_warehouse_door_used"; from then on it draws the door open
  (the display group's "warehouse_open", opened_locks.py).

"closeups_vp01.txt": "cu_ledger", opened by LEDGER_STATE, without a fade,
its back button returning to the bare scene ("exittoscene"), starting the
interview "int_harbour_master" with the evidence "ledger" once closed; its
voice-over "cu_ledger_hint" at skill 0, "cu_ledger_vo" at the others.

"audio.txt": the looping "harbour_water" for the scene, the timed
"harbour_gull" in "vp01" (a pause of 4 to 6 s after each end).

"evidence.txt": the points of interest "hale", "ledger" and
"warehouse_door": the thing's middle (the harbour master's head) and a
ground point on the quay before it (beside the harbour master:
INTERVIEW_STAND).

Lines ("sounds/", tones of LINE_SECONDS, time to read their subtitles):
HARBOUR_LINES; their subtitles go to
"scenes/vo_subtitles.txt" with the others (voice_lines.py).
"""

import tempfile

from . import closeup_pictures, contributions, game_characters, lighting, media, navigation, opened_locks, stage
from .images import TOP_FIRST, tga_header
from .stage import box, ground, panel_x, panel_z, upright

FOLDER = "scenes/case01/harbour"
SCENE_ID = "case01/harbour"
HALE_POSITION = (220, 0, 120)
# Where the detective stands to question the harbour master (x, z): at his
# side, toward the office, so that "cam01" shows the two apart.
INTERVIEW_STAND = (HALE_POSITION[0] + 110, HALE_POSITION[2] - 10)
WADE_POSITION = (-260, 0, 130)
# Where the detective stands to question the dock hand (x, z): at his left,
# so that "cam01" shows the two apart.
WADE_STAND = (WADE_POSITION[0] - 130, WADE_POSITION[2] - 30)
INTERVIEW = "int_harbour_master"
LEDGER_STATE = "sta_cu_ledger_open"
CUT_DECAL_POSITION = (100, 100)
CUT_DECAL_SIZE = (16, 16)
CUT_DECAL_COLOUR = (0x20, 0xC0, 0xC0)
WAREHOUSE_MOVIE = "warehouse_door.bik"
# The harbour master's good answer on the ledger names the dock hand: from
# then on the dock hand is questioned (the dockhand_interview module's
# hotspot) rather than only looked at.
DOCKHAND_NAMED = "evt_hale_h3_done"

numbers = navigation.numbers
# The quay's walkable part, x0, x1, z0, z1; the basin's edge lies at QUAY[3]
# + 20.
QUAY = (-440, 420, -500, 180)
# Where the detective stands at the warehouse door: the door's walk
# target, and where the warehouse's HARBOUR door brings him back; toward
# its north end, so that "cam01" shows the door beside him rather than
# behind him.
WAREHOUSE_DOOR_STAND = (QUAY[0] + 40, -70)
# Where the detective stands before the riverbank's signpost to the harbour
# (its walk target), and where the harbour's RIVERBANK signpost brings him.
RIVERBANK_HARBOUR_STAND = (-450, 0)
WATER_Y = -80
LEDGER = (428, 468, 40, 120)
# Where the detective stands at the ledger (x, z): behind its stand, off
# the quay's east end, so that "cam01" draws the stand over his legs
# rather than him over the ledger.
LEDGER_STAND = (QUAY[1] - 30, LEDGER[3] + 40)
# The table with the white crate stands on the cobbles before the quay's
# west end, nearer the camera than the walkable floor: x0, x1, z0, z1.
CRATE_TABLE = (-380, -270, -740, -670)

# The harbour master and the dock hand stand turned to where the detective
# questions them (and so an interview they open by a bargain, without a
# turn, shows them so), and their interview pose keeps them so
# (game_characters.interviewee): the master seen through his interview's
# cut, the dock hand through "cam01".
CUT_EYE = (HALE_POSITION[0] + 50, 150, HALE_POSITION[2] - 720)
# The cut's id, the harbour master's own: the riverbank witness's talks
# select the riverbank's "cut01", and a call to him from here must not cut
# to the harbour master.
CUT = "cut_hale"
# How far left of the master the cut aims (x): far enough that he stands
# clear of the interview window, near enough that the detective, at his
# side or at the ledger (whose close-up opens the interview), shows whole.
CUT_AIM = -65
HALE_FACING = tuple(round(v, 3) for v in game_characters.facing(HALE_POSITION, INTERVIEW_STAND, CUT_EYE))
WADE_FACING = tuple(round(v, 3) for v in game_characters.facing(WADE_POSITION, WADE_STAND, (0, 600, -1200)))

SCENE = [
    ("defaultviewpoint", "vp01"),
    ("characters", [
        ("player", [
            ("tarno", [("data", "tarno.txt")]),
        ]),
        ("npcs", [
            ("hale", [("data", "hale.txt"), ("position", numbers(HALE_POSITION)),
                      ("direction", numbers(HALE_FACING[:1] + (0,) + HALE_FACING[1:]))]),
            ("wade", [("data", "wade.txt"), ("position", numbers(WADE_POSITION)),
                      ("direction", numbers(WADE_FACING[:1] + (0,) + WADE_FACING[1:]))]),
        ]),
    ]),
    ("viewpoints", [
        ("vp01", [("background", "bg_harbour.tga"), ("depthmesh", "harbour.kvm"), ("camera", [("id", "cam01")]),
                  ("displaygroup", None),
                  ("hotspots", "hotspots_vp01"), ("startwaypoint", "wp_path"),
                  ("startdirection", numbers([-1, 0, 0])), ("shadowcaster", "sky"),
                  ("closeups", "closeups_vp01.txt")]),
    ]),
    ("cuts", [
        ("1", [("id", CUT), ("camera", "cam_cut01"), ("background", "bg_cut01.tga"),
               ("decals", [
                   ("stamp", [("id", "stamp"), ("texture", "decal_stamp.tga"),
                              ("position", numbers(CUT_DECAL_POSITION)),
                              ("visible", "script[event[evt_hale_matchbook]]")]),
               ])]),
    ]),
]

CAMERAS = [
    ("cam01", [("position", numbers([0, 600, -1200])), ("target", numbers([0, 0, 0])), ("fovx", "1.2"),
               ("znear", "10"), ("zfar", "10000")]),
    # The interview's cut: from the quay in front, aimed left of the master,
    # so that he and the detective questioning him stand apart in the right
    # part of the screen, clear of the interview window on the left.
    ("cam_cut01", [("position", numbers(CUT_EYE)),
                   ("target", numbers([HALE_POSITION[0] + CUT_AIM, 120, HALE_POSITION[2] - 34])), ("fovx", "0.8"),
                   ("znear", "10"), ("zfar", "5000")]),
]

LIGHTS = [entry for entry in lighting.LIGHTS if entry[0] == "sun"] + [
    ("lamp_all", [
        ("type", "point"),
        ("diffuse", "0.6|0.6|0.5"),
        ("specular", "0|0|0"),
        ("ambient", "0|0|0"),
        ("position", "0|300|0"),
        ("startrange", "2000"),
        ("endrange", "100"),
        ("on", "true"),
        ("cameras", "all"),
    ]),
    lighting.shadow_light("sky", (-200, 5000, 0)),
]

AREAS = [("PS01(WG_Floor)(cam01)", [QUAY[0], QUAY[2], QUAY[1], QUAY[2], QUAY[1], QUAY[3], QUAY[0], QUAY[3]])]
WAYPOINTS = [
    ("wp_path", (380, -400), None, ["wp_office", "wp_pier"]),
    ("wp_office", (340, 0), None, ["wp_path", "wp_pier"]),
    ("wp_pier", (-150, 0), None, ["wp_path", "wp_office"]),
]
# Stone, cobbles, wood and the water of the harbour.
QUAY_STONE = (150, 146, 134)
COBBLES = (112, 106, 98)
WOOD = (120, 84, 50)
WATER = (36, 70, 110)
DARK = (30, 30, 30)


def buildings(s):
    x0, x1, z0, z1 = QUAY
    # The warehouse at the west, its big door toward the quay.
    s.add("warehouse", box(-1300, x0 - 30, 0, 420, -700, 900, (120, 100, 80), top=(90, 70, 60)), frame="Buildings")
    s.label("warehouse", (x0 - 29, 330, 100), "WAREHOUSE", (235, 225, 200), 900, 3, along=(0, 0, 1))
    s.add("warehouse_door", panel_x(-330, -40, 0, 260, x0 - 29, (70, 55, 40))
          + panel_x(-187, -183, 0, 260, x0 - 28, (40, 30, 20)), frame=None)
    # The harbour master's office at the east, with the ledger by its door.
    ox0 = x1 + 50
    s.add("office", box(ox0, 1200, 0, 300, -120, 420, (160, 150, 130), top=(110, 70, 60)), frame="Buildings")
    s.add("office", panel_x(150, 250, 100, 200, ox0 - 1, (200, 220, 240), -1)
          + panel_x(-60, 40, 0, 210, ox0 - 1, (90, 60, 35), -1), frame=None)
    # Its name board, a thing of its own: a player reads a cursor against it
    # as against any other thing before the building.
    s.add("office_board", panel_z(ox0 + 120, ox0 + 400, 220, 280, -121, (230, 225, 205)), frame=None)
    # Its name toward the plate's right end, clear of the ledger's action cursor.
    s.label("office_board", (ox0 + 230, 250, -122), "HARBOUR", DARK, 180, 3)
    lx0, lx1, lz0, lz1 = LEDGER
    s.add("ledger", box(lx0 + 12, lx1 - 12, 0, 95, lz0 + 20, lz1 - 20, WOOD)
          + box(lx0, lx1, 95, 105, lz0, lz1, (40, 50, 80), top=(235, 230, 210)))
    # The trestle table with a white crate on it, on the cobbles.
    tx0, tx1, tz0, tz1 = CRATE_TABLE
    legs = []
    for leg_x in (tx0 + 6, tx1 - 14):
        for leg_z in (tz0 + 6, tz1 - 14):
            legs += box(leg_x, leg_x + 8, 0, 72, leg_z, leg_z + 8, WOOD)
    s.add("crate_table", box(tx0, tx1, 72, 80, tz0, tz1, WOOD, top=(160, 118, 72)) + legs
          + box(tx0 + 30, tx1 - 30, 80, 140, tz0 + 12, tz1 - 12, (230, 230, 225)))


def quay(s):
    x0, x1, z0, z1 = QUAY
    s.add("quay", ground(x0, x1, z0, z1, 0, QUAY_STONE), frame="WG_Floor")
    edge = z1 + 20
    bollards = []
    for bx in (-380, -200, 120, 330):
        bollards += box(bx, bx + 16, 0, 40, z1 + 2, z1 + 18, (40, 40, 44))
    s.add("bollards", bollards)
    s.add("ground", ground(-3000, x0, -2000, edge, 0, COBBLES) + ground(x1, 3000, -2000, edge, 0, COBBLES)
          + ground(x0, x1, -2000, z0, 0, COBBLES) + ground(x0, x1, z1, edge, 0, (175, 170, 160))
          + panel_z(-3000, 3000, WATER_Y, 0, edge, (90, 86, 80), facing=-1), frame="Ground")
    # The path east to the riverbank and its signpost.
    s.add("path", ground(x1, 3000, -480, -300, 0.5, (150, 130, 95)), frame=None)
    px, pz = x1 + 50, -500
    # Its board wide enough for letters of 2, whose strokes keep their
    # colour when the display magnifies the frame (drawing.as_drawn).
    faces = box(px - 5, px + 5, 0, 190, pz - 5, pz + 5, WOOD) + box(px - 85, px + 85, 140, 185, pz - 9, pz - 5,
                                                                     (230, 215, 160))
    faces += upright([(px + 85, 140), (px + 110, 162.5), (px + 85, 185)], pz - 7, (230, 215, 160))
    s.add("exit_riverbank", faces)
    s.label("exit_riverbank", (px, 162.5, pz - 10), "RIVERBANK", DARK, 170, 2, smallest=2)


def basin(s):
    edge = QUAY[3] + 20
    s.add("water", ground(-3000, 3000, edge, 6000, WATER_Y, WATER), frame="Water")
    # The pier into the basin.
    s.add("pier", ground(-120, 20, edge, 1100, 10, WOOD) + panel_z(-120, 20, WATER_Y, 10, 1100, (90, 60, 35))
          + panel_x(edge, 1100, WATER_Y, 10, 20, (100, 70, 40)), frame="Pier")
    # The far side of the basin under the evening sky.
    s.add("far_quay", ground(-6000, 6000, 2800, 8000, 0, (90, 90, 100))
          + panel_z(-6000, 6000, WATER_Y, 0, 2800, (70, 70, 80)), frame=None)
    for k, (x, width, height) in enumerate(((-1800, 500, 600), (-900, 700, 400), (300, 600, 700), (1300, 800, 500))):
        s.add("far_sheds", box(x, x + width, 0, height // 2, 3000, 3400, (80 + 10 * k, 85, 95), top=(60, 60, 70)),
              frame=None)


def evening(y):
    t = min(1.0, y / 300.0)
    return tuple(int(round(a + (b - a) * t)) for a, b in zip((40, 50, 90), (200, 140, 110)))


class Harbour(stage.Layout):
    def __init__(self):
        super().__init__(SCENE_ID)
        s = stage.Stage()
        quay(s)
        buildings(s)
        basin(s)
        # The office's front (its door and window) is the building's, as
        # before its name board was a thing of its own.
        s.backdrop |= {"path", "far_quay", "far_sheds", "office"}
        self._stage = s
        self.views = {}

    def stage(self):
        return self._stage

    def view_of(self, camera):
        if camera not in self.views:
            self.views[camera] = self._stage.render(stage.camera_of(dict(CAMERAS)[camera]), evening)
        return self.views[camera]

    def view(self, viewpoint):
        return self.view_of("cam01")

    def water(self):
        return ("water",)

    def target(self, viewpoint, ident):
        people = {"hale": HALE_POSITION, "wade": WADE_POSITION, "dockhand": WADE_POSITION}
        return ("person", people[ident]) if ident in people else ("thing", ident)


LAYOUT = Harbour()

HOTSPOTS = [
    ("1", [
        ("type", "navigate"), ("id", "exit_riverbank"), ("enabled", "script[true]"),
        ("boundary", None),
        ("data", []),
        ("typedata", [
            ("navigate", [
                ("enabled", "script[true]"),
                ("sceneid", "case01/riverbank"),
                ("viewpointid", "vp01"),
                ("arrivalpos", numbers(RIVERBANK_HARBOUR_STAND)),
                ("targetpos", numbers([QUAY[1] - 20, -400])),
                ("cursordirection", "right"),
            ]),
        ]),
    ]),
    ("2", [
        ("type", "interview"), ("id", "hale"), ("enabled", "script[true]"),
        ("boundary", None),
        ("data", [
            ("multicursor", [("position", None), ("operatingid", "hale"), ("look", [("enabled", "script[true]")])]
                         + [(action, [("enabled", "script[false]")]) for action in ("collect", "use", "analyze")]),
            ("objectofinterest", [("id", "hale"), ("radius", str(stage.PERSON_RADIUS))]),
            ("voiceovers", [("look", "hale_look|tarno")]),
        ]),
        ("typedata", [
            ("interview", [
                ("enabled", "script[true]"),
                ("interviewid", INTERVIEW),
                ("position", numbers([40, 120])),
                ("bargaining", [
                    ("item", "matchbook"),
                    ("solvedevent", "evt_hale_matchbook"),
                    ("noitem", "hale_noitem|hale"),
                ]),
            ]),
        ]),
    ]),
    ("3", [
        ("type", "general"), ("id", "ledger"), ("enabled", "script[true]"),
        ("boundary", None),
        ("data", [
            ("multicursor", [
                ("position", None),
                ("look", [("enabled", "script[true]")]),
                ("collect", [("enabled", "script[false]")]),
                ("use", [("enabled", "script[true]"), ("statechanges", f"{LEDGER_STATE}|boolean|true")]),
                ("analyze", [("enabled", "script[false]")]),
            ]),
            # Its close-up opens the master's interview where the detective
            # stands: at the ledger, as the interview's cut shows him.
            ("objectofinterest", [("id", "ledger"), ("radius", str(stage.PERSON_RADIUS))]),
            ("voiceovers", [("look", "ledger_look|tarno")]),
        ]),
    ]),
    ("4", [
        ("type", "general"), ("id", "warehouse_door"), ("enabled", "script[true]"),
    ] + opened_locks.WAREHOUSE_DOOR_DISPLAY + [
        ("boundary", None),
        ("data", [
            ("multicursor", [
                ("position", None),
                ("look", [("enabled", "script[false]")]),
                ("collect", [("enabled", "script[false]")]),
                ("use", [("enabled", "script[true]")]),
                ("analyze", [("enabled", "script[false]")]),
            ]),
            ("objectofinterest", [("id", "warehouse_door"), ("radius", "150")]),
            ("cutscenes", [("use", f"{WAREHOUSE_MOVIE}|case01/warehouse|vp01|-|evt_warehouse_door_used")]),
        ]),
    ]),
    # Looking at the dock hand walks the player to where his interview is
    # held (the point of interest of the hotspot that takes this one's place).
    ("5", [(k, f"script[!event[{DOCKHAND_NAMED}]]" if k == "enabled" else v)
           for k, v in stage.with_interest(stage.look_hotspot("wade", "harbour_dockhand"), "dockhand",
                                           stage.PERSON_RADIUS)]),
]

CLOSEUPS = [
    ("ledger", [
        ("id", "cu_ledger"),
        ("triggerstate", LEDGER_STATE),
        ("openedevent", "evt_cu_ledger_opened"),
        ("fadeonshow", "false"),
        ("exittoscene", "true"),
        ("triggerinterview", f"{INTERVIEW}|ledger"),
        ("interviewpos", "40|120"),
        ("voiceovers", [("hint", "cu_ledger_hint"), ("default", "cu_ledger_vo")]),
        ("displaygroup", [
            ("id", "cu_ledger_group"),
            ("sprites", [closeup_pictures.background_sprite("cu_ledger")]),
        ]),
        ("hotspots", closeup_pictures.evidence_hotspots("cu_ledger")),
    ]),
]

EVIDENCE = [
    ("hale", [("coords", numbers([HALE_POSITION[0], 160, HALE_POSITION[2]])),
              ("vcoords", numbers(INTERVIEW_STAND))]),
    ("ledger", [("coords", numbers([(LEDGER[0] + LEDGER[1]) // 2, 100, (LEDGER[2] + LEDGER[3]) // 2])),
                ("vcoords", numbers(LEDGER_STAND))]),
    ("warehouse_door", [("coords", numbers([QUAY[0] - 29, 130, -185])), ("vcoords", numbers(WAREHOUSE_DOOR_STAND))]),
]

SOUNDS = {"harbour_water.ogg": 260.0, "harbour_gull.ogg": 1400.0}
AUDIO = [
    ("scene", [
        ("1", [("id", "water"), ("sounds", "harbour_water.ogg"), ("volume", "0.5"), ("looping", "true")]),
    ]),
    ("vp01", [
        ("1", [("id", "gull"), ("sounds", "harbour_gull.ogg"), ("minInterval", "4"), ("maxInterval", "6")]),
    ]),
]

HARBOUR_LINES = {
    "hale_noitem": (640.0, "Bring me something I can use, detective."),
    "hale_look": (680.0, "The harbour master. He writes down every boat that leaves."),
    "cu_ledger_hint": (720.0, "The last entry is in another hand. Ask the harbour master."),
    "cu_ledger_vo": (760.0, "The last entry is in another hand."),
    "harbour_dockhand": (800.0, "The harbour master's dock hand, in a red knitted cap."),
    "ledger_look": (840.0, "The harbour's ledger: every boat out and back, in ink."),
}

LINE_SECONDS = 3.0
# The look lines at the dock hand and the harbour master move the
# detective's hands and mouth (played_case.py).
LINE_MOTIONS = [("harbour_dockhand", LINE_SECONDS), ("hale_look", LINE_SECONDS), ("ledger_look", LINE_SECONDS)]

INTERVIEWS = [(INTERVIEW, [("witness", "hale")])]

HALE = game_characters.interviewee(game_characters.VENN, HALE_POSITION, INTERVIEW_STAND, CUT_EYE,
                                   game_characters.MESH_OF["hale"])
WADE = game_characters.interviewee(game_characters.VENN, WADE_POSITION, WADE_STAND, (0, 600, -1200),
                                   game_characters.MESH_OF["wade"])


def scene():
    """scene.txt: SCENE with the viewpoint's display group, drawn from the
    harbour's picture (opened_locks)."""
    def filled(entries):
        return [(k, opened_locks.harbour_display_group() if k == "displaygroup" else
                 filled(v) if isinstance(v, list) else v) for k, v in entries]
    return filled(SCENE)


def write(data):
    data.write_proplist(f"{FOLDER}/scene.txt", scene())
    data.write_proplist(f"{FOLDER}/cameras.txt", CAMERAS)
    data.write_bytes(f"{FOLDER}/harbour.kvm", LAYOUT.stage().depth_mesh())
    view = LAYOUT.view("vp01")
    for label in view.stage.labels:
        if label not in view.painted:
            raise ValueError(f"harbour: {label.text!r} on {label.thing} does not read where it shows")
    data.write_bytes(f"{FOLDER}/bg_harbour.tga", view.picture.tga())
    data.write_bytes(f"{FOLDER}/bg_cut01.tga", LAYOUT.view_of("cam_cut01").picture.tga())
    width, height = CUT_DECAL_SIZE
    data.write_bytes(f"{FOLDER}/decal_stamp.tga",
                     tga_header(width, height, 24, 2, TOP_FIRST) + bytes(CUT_DECAL_COLOUR) * (width * height))
    data.write_proplist(f"{FOLDER}/lights_low.txt", LIGHTS)
    areas, waypoints = navigation.with_people(AREAS, WAYPOINTS, [("hale", (HALE_POSITION[0], HALE_POSITION[2])),
                                                                 ("wade", (WADE_POSITION[0], WADE_POSITION[2]))])
    data.write_proplist(f"{FOLDER}/navigation.txt", navigation.areas_file(areas))
    data.write_proplist(f"{FOLDER}/waypoints.txt", navigation.waypoints_file(waypoints))
    # The evidence as the placing of the cursors leaves it (it may move a
    # ground point).
    evidence = dict(EVIDENCE + contributions.gather("HARBOUR_EVIDENCE"))
    data.write_proplist(f"{FOLDER}/hotspots_vp01.txt",
                        LAYOUT.place("vp01", HOTSPOTS + contributions.gather("HARBOUR_VP01_HOTSPOTS"), evidence))
    data.write_proplist(f"{FOLDER}/closeups_vp01.txt", CLOSEUPS)
    data.write_bytes(f"{FOLDER}/cu_ledger_bg.tga", closeup_pictures.picture("cu_ledger"))
    data.write_proplist(f"{FOLDER}/evidence.txt", list(evidence.items()))
    data.write_proplist(f"{FOLDER}/audio.txt", [("audio", AUDIO)])
    data.write_proplist("characters/hale.txt", HALE)
    data.write_proplist("characters/wade.txt", WADE)
    with tempfile.TemporaryDirectory() as work:
        for name, frequency in SOUNDS.items():
            data.write_bytes(f"sounds/{name}", media.encode_sound(work, "libvorbis", 22050, 1, 0.5, frequency))
        for name, (frequency, _) in HARBOUR_LINES.items():
            data.write_bytes(f"sounds/{name}.ogg",
                             media.encode_sound(work, "libvorbis", 22050, 1, LINE_SECONDS, frequency))
