"""The second scene of the first case, "case01/harbour" (//scenes/case01/
harbour/), a small office reached from the riverbank and left back to it.

"scene.txt": one viewpoint "vp01" (camera "cam01", start waypoint
"wp_pier", start facing +x, shadow caster "sun") over a flat room of the
riverbank's size ("harbour.kvm", navigation.flat_room) and a background over
the whole screen (a quay, HARBOUR_SKY over HARBOUR_GROUND, blue, green, red; backgrounds.py); the
player "tarno"; the harbour master "hale" ("hale.txt", the NPC body
"meshes/npc.kvm1", which no other character wears) at HALE_POSITION; the dock hand "wade" (the witness's
character file) at WADE_POSITION, an "extra" character. One cut "cut01"
(camera "cam_cut01", no background of its own) with the decal "stamp"
(CUT_DECAL_POSITION, CUT_DECAL_SIZE, CUT_DECAL_COLOUR), shown only once
"evt_hale_matchbook" is set.

"lights_low.txt": the riverbank's "sun" and "lamp_all", a point light for
every camera ("cameras" "all").

"navigation.txt", "waypoints.txt": the whole floor walkable for "cam01";
"wp_pier" (-400, -300) linked to "wp_office" (300, 0).

"hotspots_vp01.txt":
- "exit_riverbank" (navigate) back to "case01/riverbank" at its "vp01":
  the right edge of the picture, walk target (450, 0);
- "hale" (interview, unseated) on the harbour master: interview
  "int_harbour_master", bargaining for the one item "matchbook" (an item of the
  inventory, so the player can hold it over him) (solved event
  "evt_hale_matchbook"), the no-item line "hale_noitem" spoken by him;
- "ledger" (general): using it sets LEDGER_STATE, which opens the close-up;
- "warehouse_door" (general) on the left edge of the picture: using it
  plays the cut scene WAREHOUSE_MOVIE, which loads "case01/warehouse" at its
  "vp01" (its title card first) and raises "evt_warehouse_door_used".

"closeups_vp01.txt": "cu_ledger", opened by LEDGER_STATE, without a fade,
its back button returning to the bare scene ("exittoscene"), starting the
interview "int_harbour_master" with the evidence "ledger" once closed; its
voice-over "cu_ledger_hint" at skill 0, "cu_ledger_vo" at the others.

"audio.txt": the looping "harbour_water" for the scene, the timed
"harbour_gull" in "vp01" (a pause of 4 to 6 s after each end).

"evidence.txt": the points of interest "hale", "ledger" and
"warehouse_door".

Lines ("sounds/", tones of LINE_SECONDS, time to read their subtitles):
HARBOUR_LINES; their subtitles go to
"scenes/vo_subtitles.txt" with the others (voice_lines.py).
"""

import tempfile

from . import backgrounds, cutscenes, game_characters, lighting, media, navigation, scene_files
from .images import TOP_FIRST, tga_header
from .layouts import sprite, tga

FOLDER = "scenes/case01/harbour"
SCENE_ID = "case01/harbour"
HARBOUR_SKY = (0x70, 0x50, 0x20)
HARBOUR_GROUND = (0x40, 0x60, 0x50)
HALE_POSITION = (250, 0, 250)
WADE_POSITION = (-300, 0, 350)
INTERVIEW = "int_harbour_master"
LEDGER_STATE = "sta_cu_ledger_open"
CUT_DECAL_POSITION = (100, 100)
CUT_DECAL_SIZE = (16, 16)
CUT_DECAL_COLOUR = (0x20, 0xC0, 0xC0)
LEDGER_COLOUR = (0x20, 0x30, 0x50)
WAREHOUSE_MOVIE = "warehouse_door.bik"

numbers = scene_files.numbers

SCENE = [
    ("defaultviewpoint", "vp01"),
    ("characters", [
        ("player", [
            ("tarno", [("data", "tarno.txt")]),
        ]),
        ("npcs", [
            ("hale", [("data", "hale.txt"), ("position", numbers(HALE_POSITION)),
                      ("direction", numbers([-1, 0, 0]))]),
            ("wade", [("data", "venn.txt"), ("position", numbers(WADE_POSITION)),
                      ("direction", numbers([0, 0, -1])), ("extra", "true")]),
        ]),
    ]),
    ("viewpoints", [
        ("vp01", [("background", "bg_harbour.tga"), ("depthmesh", "harbour.kvm"), ("camera", [("id", "cam01")]),
                  ("hotspots", "hotspots_vp01"), ("startwaypoint", "wp_pier"),
                  ("startdirection", numbers([1, 0, 0])), ("shadowcaster", "sun"),
                  ("closeups", "closeups_vp01.txt")]),
    ]),
    ("cuts", [
        ("1", [("id", "cut01"), ("camera", "cam_cut01"), ("background", "bg_harbour.tga"),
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
    ("cam_cut01", [("position", numbers([0, 170, -200])), ("target", numbers([250, 160, 250])), ("fovx", "0.8"),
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
]

AREAS = [("PS01(WG_Floor)(cam01)", [-500, -500, 500, -500, 500, 500, -500, 500])]
WAYPOINTS = [
    ("wp_pier", (-400, -300), None, ["wp_office"]),
    ("wp_office", (300, 0), None, ["wp_pier"]),
]


def rectangle(coords, position):
    return [("type", "rectangle"), ("coords", numbers(coords)), ("position", numbers(position))]


HOTSPOTS = [
    ("1", [
        ("type", "navigate"), ("id", "exit_riverbank"), ("enabled", "script[true]"),
        ("boundary", rectangle([0, 0, 60, 300], [740, 150])),
        ("data", []),
        ("typedata", [
            ("navigate", [
                ("enabled", "script[true]"),
                ("sceneid", "case01/riverbank"),
                ("viewpointid", "vp01"),
                ("targetpos", numbers([450, 0])),
                ("cursordirection", "right"),
            ]),
        ]),
    ]),
    ("2", [
        ("type", "interview"), ("id", "hale"), ("enabled", "script[true]"),
        ("boundary", rectangle([0, 0, 80, 150], [440, 160])),
        ("data", [
            ("multicursor", [("position", "480|300"), ("look", [("enabled", "script[true]")])]),
            ("objectofinterest", [("id", "hale"), ("radius", "200")]),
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
        ("boundary", rectangle([0, 0, 80, 50], [200, 420])),
        ("data", [
            ("multicursor", [
                ("position", "240|380"),
                ("look", [("enabled", "script[false]")]),
                ("collect", [("enabled", "script[false]")]),
                ("use", [("enabled", "script[true]"), ("statechanges", f"{LEDGER_STATE}|boolean|true")]),
                ("analyze", [("enabled", "script[false]")]),
            ]),
            ("objectofinterest", [("id", "ledger"), ("radius", "100")]),
        ]),
    ]),
    ("4", [
        ("type", "general"), ("id", "warehouse_door"), ("enabled", "script[true]"),
        ("boundary", rectangle([0, 0, 60, 300], [0, 150])),
        ("data", [
            ("multicursor", [
                ("position", "100|300"),
                ("look", [("enabled", "script[false]")]),
                ("collect", [("enabled", "script[false]")]),
                ("use", [("enabled", "script[true]")]),
                ("analyze", [("enabled", "script[false]")]),
            ]),
            ("objectofinterest", [("id", "warehouse_door"), ("radius", "150")]),
            ("cutscenes", [("use", f"{WAREHOUSE_MOVIE}|case01/warehouse|vp01|-|evt_warehouse_door_used")]),
        ]),
    ]),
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
            ("sprites", [
                ("s01-bg", sprite("cu_ledger_bg", "cu_ledger_bg.tga", scale="25|19")),
            ]),
        ]),
    ]),
]

EVIDENCE = [
    ("hale", [("coords", numbers([250, 160, 250])), ("vcoords", numbers([150, 250]))]),
    ("ledger", [("coords", numbers([-200, 90, -300])), ("vcoords", numbers([-200, -200]))]),
    ("warehouse_door", [("coords", numbers([-480, 100, 0])), ("vcoords", numbers([-450, 0]))]),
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
    "cu_ledger_hint": (720.0, "The last entry is in another hand. Ask the harbour master."),
    "cu_ledger_vo": (760.0, "The last entry is in another hand."),
}

LINE_SECONDS = 3.0

INTERVIEWS = [(INTERVIEW, [("witness", "hale")])]

HALE = [(key, value) for key, value in game_characters.VENN if key != "mesh"]
HALE.insert(0, ("mesh", "npc.kvm1"))


def write(data):
    data.write_proplist(f"{FOLDER}/scene.txt", SCENE)
    data.write_proplist(f"{FOLDER}/cameras.txt", CAMERAS)
    data.write_bytes(f"{FOLDER}/harbour.kvm", navigation.flat_room())
    data.write_bytes(f"{FOLDER}/bg_harbour.tga", backgrounds.harbour(HARBOUR_SKY, HARBOUR_GROUND))
    width, height = CUT_DECAL_SIZE
    data.write_bytes(f"{FOLDER}/decal_stamp.tga",
                     tga_header(width, height, 24, 2, TOP_FIRST) + bytes(CUT_DECAL_COLOUR) * (width * height))
    data.write_proplist(f"{FOLDER}/lights_low.txt", LIGHTS)
    data.write_proplist(f"{FOLDER}/navigation.txt", navigation.areas_file(AREAS))
    data.write_proplist(f"{FOLDER}/waypoints.txt", navigation.waypoints_file(WAYPOINTS))
    data.write_proplist(f"{FOLDER}/hotspots_vp01.txt", HOTSPOTS)
    data.write_proplist(f"{FOLDER}/closeups_vp01.txt", CLOSEUPS)
    data.write_bytes(f"{FOLDER}/cu_ledger_bg.tga", tga(32, 32, lambda x, y: LEDGER_COLOUR))
    data.write_proplist(f"{FOLDER}/evidence.txt", EVIDENCE)
    data.write_proplist(f"{FOLDER}/audio.txt", [("audio", AUDIO)])
    data.write_proplist("characters/hale.txt", HALE)
    with tempfile.TemporaryDirectory() as work:
        data.write_bytes(f"movies/{WAREHOUSE_MOVIE}", cutscenes.grey_movie(work, WAREHOUSE_MOVIE, 12, 12))
        for name, frequency in SOUNDS.items():
            data.write_bytes(f"sounds/{name}", media.encode_sound(work, "libvorbis", 22050, 1, 0.5, frequency))
        for name, (frequency, _) in HARBOUR_LINES.items():
            data.write_bytes(f"sounds/{name}.ogg",
                             media.encode_sound(work, "libvorbis", 22050, 1, LINE_SECONDS, frequency))
