"""The riverbank scene's hotspots, its evidence list, the interview list
entry of its witness and the hotspots' spoken lines.

Every hotspot of the riverbank (these and those that other modules add) is
placed over its thing (riverbank.py) as its viewpoint's camera sees it:
its boundary is the rectangle round the thing's pixels in the background
(the exits over the floor follow the floor's outline), its action cursor
opens above it, and its point of interest in "evidence.txt" is the thing's
middle with a ground point on the walkable floor in front of it.

"hotspots_vp01.txt":
- "table" (general): it collects with the animation "table" and
  analyzes the operating item "brasskey"; the player collects and analyzes
  with the camera; collecting, and analysing, raise
  "evt_table_collected" and set "sta_table_searched", and both are offered
  until then (the key is then analysed from the inventory); looking says
  "table_look"; the point of interest is the evidence entry "table".
- "sign" (general): looking only (every other action disabled); its look
  line is "riverbank_sign".
- "witness" (interview) over the scene's other character: interview
  "int_riverbank_witness", seated, bargaining for the one item "rope" (his
  interview hands it over, and asks for it back), solved by
  "evt_witness_bargain_solved", with the no-item line "witness_noitem"
  spoken by the witness; looking says "witness_look", the only other action
  offered (PERSON_ACTIONS). Its operating item is
  the witness's card "venn" (inventory.py), which talking to him adds to the
  inventory. Once his answer "The tapes" has opened the surveillance tapes
  and while they are unsolved (TAPES_PENDING), "witness_tapes" stands in
  his place: the same interview, and using him opens the tapes again (with
  no line: a use line raises its played event each time, refused with a
  failure line from the second time on).
- "exit_vp02" (navigate) over the steps, to "vp02", usable once
  "evt_table_collected" is set, with a denial line; the player walks to
  "targetpos" (over "targetwaypoint").
- "safe" (target): accepts "brasskey", raising "evt_safe_opened" and
  setting "sta_safe_open"; drawn through the display member "safe_door"
  while it is shut, and live only until then.
- "exit_harbour" (navigate) over the signpost of the path west, to the
  scene "case01/harbour" at its "vp01": the player walks to (-450, 0)
  saying "harbour_go".
"hotspots_vp02.txt": "exit_vp01" (navigate) over the YARD board on the iron
post at the left, back to "vp01", no condition; the "witness" as at
"vp01" (the landing's picture shows him too; the detective
questions him where he does from the yard, in a bay of the landing's
floor);
"boat" (general): looking plays the cut scene "boat_ride.bik", which loads
the harbour and raises "evt_boat_ridden" (no state: a state would keep the
harbour at black, waiting for a screen that nothing opens); using it
plays the line "boat_use"; "mooring" (target) accepts "rope" with the
lines "mooring_tied" and "mooring_wrong"; "boathouse" (target), live
until it is open, accepts "brasskey" with the cut scene
"boathouse_open.bik", its event "evt_boathouse_opened" raised when the
movie ends (what the open boathouse and safe then show: opened_locks.py). The puzzles' hotspots
that other modules add are live until their puzzle is solved; the ways
into what a solved one opened follow them (solved_puzzles.py).

Every viewpoint holds the hotspots of the things its picture shows (but
its scenery) and of the witness where it shows him (hotspots_of), besides
its ways to the others (exits): "vp01" to the landing, the harbour and the
alley ("exit_vp03", over the alley's cobbles by the yard, usable once the
table is searched, as the steps are, with the same denial line); "vp02" back to
the yard; "vp03" ("hotspots_vp03.txt") back to the yard ("exit_vp01") and
on to the alley's west end ("exit_vp04"); "vp04" ("hotspots_vp04.txt")
back to "vp03" ("exit_vp03", which brings him in beside the way he took).
A way into what a solved lock opened walks the detective to the thing on
the floor of the viewpoint that shows it.

"evidence.txt": the points of interest ("coords" x, y, z and the ground
point "vcoords" x, z) of every hotspot but the exits, placed as above on
the floor of the hotspot's viewpoint (with_points_of_interest).

"interviews/interviews.txt": the witness of "int_riverbank_witness", the
harbour's interviews and those of INTERVIEW_LIST.

Lines ("sounds/"): tones, one per line id, SUBTITLED_SECONDS (3 s) for
those with a subtitle, SHORT_SECONDS (0.25 s) for the others; characters
speak them all in the scenes (their gesture and lip-sync files: voice_lines).

display_group(viewpoint) is the display group of the viewpoint in
"scene.txt": the sprite "safe_door" where the safe shows (SAFE_VIEWPOINT),
the safe's shut door ("safe_door.tga" of the scene folder) over the open
safe that the background shows, and the
sprites of what the open locks show (opened_locks.py) and of the puzzles'
stand-ins drawn open once solved (opened_standins.py, through the ways
into what they opened, opened_entry()).
"closeups_vp02.txt" holds the close-ups of RIVERBANK_VP02_CLOSEUPS (the
MAP note's), which the landing and the alley's viewpoints list.
"""

import tempfile

from . import contributions, harbour, media, riverbank, solved_puzzles, stage, voice_lines
from .drawing import Canvas
from .navigation import AREAS
from .proplist import vector

FOLDER = "scenes/case01/riverbank"
# Where the detective takes the steps between the yard and the landing:
# on the cobbles at their foot, which both viewpoints' floors hold, so that
# he comes into the other viewpoint where he stood, beside the way back;
# far enough toward the front that the landing's picture shows him below
# the witness standing up on the landing, not over her.
STEPS_FOOT = (150, -300)
STEPS_FOOT_BACK = (150, -280)
INTERVIEW = "int_riverbank_witness"
# The surveillance tapes, opened by the witness's answer "The tapes" (its
# done event) and not yet solved.
TAPES_STATE = "sta_surveillancetapepuzzle_active"
TAPES_PENDING = "event[evt_witness_t8_done]&!event[evt_surveillancetapespuzzle_solved]"
TAPES_NOT_PENDING = f"!({TAPES_PENDING})"

# The safe's door covers the safe's front as the alley's viewpoint that
# shows it sees it.
SAFE_DOOR = riverbank.LAYOUT.view(riverbank.SAFE_VIEWPOINT).rect("safe")


def display_group(viewpoint):
    from . import opened_locks, opened_standins  # their pictures read the riverbank's views
    sprites = []
    if viewpoint == riverbank.SAFE_VIEWPOINT:
        x, y = riverbank.LAYOUT.view(viewpoint).rect("safe")[:2]
        sprites.append([("id", "safe_door"), ("texture", "safe_door.tga"), ("position", f"{x}|{y}")])
    sprites += opened_locks.sprites(viewpoint)
    sprites += opened_standins.sprites(viewpoint)
    return [
        ("id", "displaygroup"),
        ("sprites", [(str(i + 1), entry) for i, entry in enumerate(sprites)]),
    ]



# The boundary and the action cursor's position of the hotspots here are
# set by the riverbank's layout when the files are written.
PLACED = None

LINES = {
    "riverbank_sign": 660.0,
    "table_look": 700.0,
    "witness_look": 740.0,
    "witness_noitem": 780.0,
    "exit_denied": 820.0,
    "harbour_go": 860.0,
    "boat_use": 900.0,
    "mooring_tied": 940.0,
    "mooring_wrong": 980.0,
    "safe_look": 1020.0,
    "mooring_look": 1060.0,
    "boathouse_look": 1100.0,
    "lamp_look": 1140.0,
}
# Subtitles of the lines above that have one.
SUBTITLES = [
    ("riverbank_sign", "The RIVER sign. Nobody moors here after dark."),
    ("table_look", "A wooden table, left out in the yard. Worth a search."),
    ("witness_look", "Edwin Venn, who found the body. He waits by the river wall."),
    ("witness_noitem", "You have not brought my rope."),
    ("exit_denied", "Not yet. That table needs searching first."),
    ("harbour_go", "The harbour office. Someone there keeps the boat ledger."),
    ("boat_use", "The boards of the boat are still wet."),
    ("mooring_tied", "Tied fast. Nobody takes this boat out tonight."),
    ("mooring_wrong", "That will not hold a boat."),
    # What a target says when it is clicked with nothing in hand.
    ("safe_look", "A safe in the wall, locked. It wants a key."),
    ("mooring_look", "An iron mooring bollard. A rope would tie the boat fast."),
    ("boathouse_look", "The boathouse is locked. It wants a key."),
    ("lamp_look", "The lamp. Its light would show what a torn paper says."),
]
# Lines with a subtitle last long enough to read it; the others are short.
SUBTITLED_SECONDS = 3.0
SHORT_SECONDS = 0.25


def line_seconds(name):
    return SUBTITLED_SECONDS if name in dict(SUBTITLES) else SHORT_SECONDS


def numbers(values):
    return vector([str(v) for v in values])


def cursor(actions, extra=()):
    entries = [("position", PLACED)]
    entries.extend(extra)
    for name, enabled, done in actions:
        group = [("enabled", enabled)]
        group.extend(done)
        entries.append((name, group))
    return entries


# The actions a person's action cursor offers besides talk: looking only
# (taking, using or analysing a person means nothing; his card, which
# talking to him adds, is analysed from the inventory).
PERSON_ACTIONS = [("look", "script[true]", []), ("collect", "script[false]", []), ("use", "script[false]", []),
                  ("analyze", "script[false]", [])]


def witness_name():
    from .scene_files import SCENE
    characters = dict(SCENE)["characters"]
    return dict(characters)["npcs"][0][0]


def safe_hotspot():
    """The wall safe; once open, it takes
    nothing more."""
    return [
        ("type", "target"), ("id", "safe"), ("enabled", "script[!event[evt_safe_opened]]"),
        ("display", [("memberid", "safe_door"), ("visible", "script[!event[evt_safe_opened]]")]),
        ("boundary", PLACED),
        ("data", [("objectofinterest", [("id", "safe"), ("radius", "150")]),
                  ("voiceovers", [("look", "safe_look|tarno")])]),
        ("typedata", [
            ("target", [
                ("enabled", "script[true]"),
                ("satisfied", "brasskey"),
                ("doneevents", "evt_safe_opened"),
                ("statechanges", "sta_safe_open|boolean|true"),
            ]),
        ]),
    ]


def yard_hotspots(witness):
    """The hotspots of the yard's own things, and of the wall's things that
    the yard names (the sign, the safe, the MAP note)."""
    table = [
        ("type", "general"), ("id", "table"), ("enabled", "script[true]"),
        ("boundary", PLACED),
        ("data", [
            ("multicursor", cursor([
                ("look", "script[true]", []),
                ("collect", "script[!event[evt_table_collected]]",
                 [("doneevents", "evt_table_collected"), ("statechanges", "sta_table_searched|boolean|true")]),
                ("use", "script[false]", []),
                # Analysing searches the table as well (the key goes to the
                # inventory and to the experts); once searched, the key is
                # analysed from the inventory.
                ("analyze", "script[!event[evt_table_collected]]",
                 [("doneevents", "evt_table_analyzed|evt_table_collected"),
                  ("statechanges", "sta_table_searched|boolean|true")]),
            ], [("operatingid", "brasskey"), ("collectanim", "camera")])),
            ("objectofinterest", [("id", "table"), ("radius", "100")]),
            ("voiceovers", [("look", "table_look|tarno")]),
        ]),
    ]
    sign = [
        ("type", "general"), ("id", "sign"), ("enabled", "script[true]"),
        ("boundary", PLACED),
        ("data", [
            ("multicursor", cursor([
                ("look", "script[true]", []),
                ("collect", "script[false]", []),
                ("use", "script[false]", []),
                ("analyze", "script[false]", []),
            ], [("orientation", "left")])),
            ("voiceovers", [("look", "riverbank_sign|tarno")]),
        ]),
    ]
    talk = [
        ("interview", [
            ("enabled", "script[true]"),
            ("interviewid", INTERVIEW),
            ("position", numbers(riverbank.INTERVIEW_WINDOW)),
            ("seated", "true"),
            ("bargaining", [
                ("item", "rope"),
                ("solvedevent", "evt_witness_bargain_solved"),
                ("noitem", f"witness_noitem|{witness}"),
            ]),
        ]),
    ]
    interview = [
        ("type", "interview"), ("id", "witness"), ("enabled", f"script[{TAPES_NOT_PENDING}]"),
        ("boundary", PLACED),
        ("data", [
            ("multicursor", cursor(PERSON_ACTIONS, [("operatingid", "venn")])),
            ("objectofinterest", [("id", "witness"), ("radius", str(stage.PERSON_RADIUS))]),
            ("voiceovers", [("look", "witness_look|tarno")]),
        ]),
        ("typedata", talk),
    ]
    # While the tapes he handed over are unsolved, using him hands them over
    # again. His card is in the inventory already (the talk that opened them
    # added it), and using a hotspot puts its operating item in the hand: so
    # none here.
    tapes = [
        ("type", "interview"), ("id", "witness_tapes"), ("enabled", f"script[{TAPES_PENDING}]"),
        ("boundary", PLACED),
        ("data", [
            ("multicursor", cursor([("look", "script[false]", []), ("collect", "script[false]", []),
                                    ("use", "script[true]", [("statechanges", f"{TAPES_STATE}|boolean|true")]),
                                    ("analyze", "script[false]", [])])),
            ("objectofinterest", [("id", "witness"), ("radius", str(stage.PERSON_RADIUS))]),
        ]),
        ("typedata", talk),
    ]
    exit_vp02 = [
        ("type", "navigate"), ("id", "exit_vp02"), ("enabled", "script[true]"),
        ("boundary", PLACED),
        ("data", []),
        ("typedata", [
            ("navigate", [
                ("enabled", "script[true]"),
                ("conditional", [
                    ("condition", "script[event[evt_table_collected]]"),
                    ("unsatisfied", "exit_denied|tarno"),
                ]),
                ("viewpointid", "vp02"),
                ("targetwaypoint", "wp_bottom"),
                ("targetpos", numbers(STEPS_FOOT)),
                ("cursordirection", "Right"),
            ]),
        ]),
    ]
    exit_harbour = [
        ("type", "navigate"), ("id", "exit_harbour"), ("enabled", "script[true]"),
        ("boundary", PLACED),
        ("data", []),
        ("typedata", [
            ("navigate", [
                ("enabled", "script[true]"),
                ("conditional", [
                    ("condition", "script[true]"),
                    ("satisfied", "harbour_go|tarno"),
                ]),
                ("sceneid", "case01/harbour"),
                ("viewpointid", "vp01"),
                ("targetpos", numbers(harbour.RIVERBANK_HARBOUR_STAND)),
                ("cursordirection", "left"),
            ]),
        ]),
    ]
    contributed = [(dict(hotspot)["id"], hotspot) for hotspot in contributions.gather("RIVERBANK_VP01_HOTSPOTS")]
    return [("1", table), ("2", sign), ("3", interview), ("3b", tapes), ("4", exit_vp02), ("5", safe_hotspot()),
            ("6", voice_lines.DRAWER_HOTSPOT), ("7", exit_harbour)] + contributed


def landing_hotspots():
    """The hotspots of the landing's own things, and of the wall's puzzles
    with the ways into what their solved locks opened."""
    back = [
        ("type", "navigate"), ("id", "exit_vp01"), ("enabled", "script[true]"),
        ("boundary", PLACED),
        ("data", []),
        ("typedata", [
            ("navigate", [
                ("enabled", "script[true]"),
                ("viewpointid", "vp01"),
                ("targetwaypoint", "wp_mid"),
                ("targetpos", numbers(STEPS_FOOT_BACK)),
                ("cursordirection", "left"),
            ]),
        ]),
    ]
    # Looking at the boat rides it to the harbour (a cut scene that loads the
    # harbour, its title card first); using it says a line.
    boat = [
        ("type", "general"), ("id", "boat"), ("enabled", "script[true]"),
        ("boundary", PLACED),
        ("data", [
            ("multicursor", cursor([
                ("look", "script[true]", []),
                ("collect", "script[false]", []),
                ("use", "script[true]", []),
                ("analyze", "script[false]", []),
            ])),
            ("objectofinterest", [("id", "boat"), ("radius", "150")]),
            ("voiceovers", [("use", "boat_use")]),
            ("cutscenes", [("look", "boat_ride.bik|case01/harbour|vp01|-|evt_boat_ridden")]),
        ]),
    ]
    mooring = [
        ("type", "target"), ("id", "mooring"), ("enabled", "script[true]"),
        ("boundary", PLACED),
        ("data", [
            ("objectofinterest", [("id", "mooring"), ("radius", "150")]),
            ("voiceovers", [("look", "mooring_look|tarno"), ("satisfied", "mooring_tied"),
                            ("unsatisfied", "mooring_wrong")]),
        ]),
        ("typedata", [
            ("target", [
                ("enabled", "script[true]"),
                ("satisfied", "rope"),
                ("doneevents", "evt_mooring_tied"),
            ]),
        ]),
    ]
    # Once open, the open boathouse's hotspot takes its place (opened_locks).
    boathouse = [
        ("type", "target"), ("id", "boathouse"), ("enabled", "script[!event[evt_boathouse_opened]]"),
        ("boundary", PLACED),
        ("data", [
            ("objectofinterest", [("id", "boathouse"), ("radius", "150")]),
            ("voiceovers", [("look", "boathouse_look|tarno")]),
            ("cutscenes", [("satisfied", "boathouse_open.bik|-|-|sta_boathouse_open")]),
        ]),
        ("typedata", [
            ("target", [
                ("enabled", "script[true]"),
                ("satisfied", "brasskey"),
                ("doneevents", "evt_boathouse_opened"),
            ]),
        ]),
    ]
    contributed = [(dict(hotspot)["id"], solved_puzzles.until_solved(hotspot))
                   for hotspot in contributions.gather("RIVERBANK_VP02_HOTSPOTS")]
    opened = [(solved_puzzles.opened_id(ident), opened_entry(ident, stand_of("vp02", ident)))
              for ident in solved_puzzles.OPENED]
    return [("1", back), ("2", boat), ("3", mooring), ("4", boathouse), ("5", safe_hotspot())] + contributed + opened


def opened_entry(ident, stand):
    """The way into what the puzzle ident opened (solved_puzzles), drawing
    the open stand-in once solved (opened_standins)."""
    from . import opened_standins
    entry = solved_puzzles.opened_hotspot(ident, stand)
    display = opened_standins.display_entry(ident)
    if display is None:
        return entry
    at = [key for key, _ in entry].index("enabled") + 1
    return entry[:at] + [display] + entry[at:]


def exits(viewpoint):
    """The viewpoint's ways to the others: the yard's to the landing, the
    harbour and the alley; the landing's back to the yard; the alley's to
    the yard and between its two viewpoints."""
    def way(ident, to, target, direction, waypoint=None, arrival=None, gated=False):
        keys = [("enabled", "script[true]")]
        if gated:
            keys.append(("conditional", [("condition", "script[event[evt_table_collected]]"),
                                         ("unsatisfied", "exit_denied|tarno")]))
        keys.append(("viewpointid", to))
        if waypoint is not None:
            keys.append(("targetwaypoint", waypoint))
        keys.append(("targetpos", numbers(target)))
        if arrival is not None:
            keys.append(("arrivalpos", numbers(arrival)))
        keys.append(("cursordirection", direction))
        return [("type", "navigate"), ("id", ident), ("enabled", "script[true]"), ("boundary", PLACED),
                ("data", []), ("typedata", [("navigate", keys)])]
    if viewpoint == "vp01":
        yard = dict((dict(entry)["id"], entry) for _, entry in yard_hotspots(witness_name()))
        return [yard["exit_vp02"], yard["exit_harbour"],
                way("exit_vp03", "vp03", riverbank.ALLEY_WAYS["vp01"], "left", "wp_door", gated=True)]
    if viewpoint == "vp02":
        return [dict((dict(entry)["id"], entry) for _, entry in landing_hotspots())["exit_vp01"]]
    if viewpoint == "vp03":
        return [way("exit_vp01", "vp01", riverbank.ALLEY_WAYS["vp03"], "right"),
                way("exit_vp04", "vp04", riverbank.ALLEY_WAYS["vp03_west"], "left")]
    return [way("exit_vp03", "vp03", riverbank.ALLEY_WAYS["vp04"], "right",
                arrival=riverbank.ALLEY_WAYS["vp04_arrival"])]


def hotspots_of(viewpoint, witness):
    """The viewpoint's hotspots: its ways to the others, and those of every
    thing of the riverbank that its picture shows (but its scenery) and of
    the witness where it shows him. A way into what a solved lock opened
    walks the detective to the thing on this viewpoint's floor."""
    view = riverbank.LAYOUT.view(viewpoint)
    scenery = riverbank.LAYOUT.scenery(viewpoint)
    entries = exits(viewpoint)
    have = {dict(entry)["id"] for entry in entries}
    pool = [entry for _, entry in yard_hotspots(witness) + landing_hotspots()]
    for entry in pool:
        values = dict(entry)
        ident = values["id"]
        if ident in have or ident.startswith("exit_"):
            continue
        kind, thing = riverbank.LAYOUT.target(viewpoint, ident)
        if kind == "person":
            if viewpoint not in riverbank.WITNESS_VIEWPOINTS:
                continue
        elif view.picture.bounds_of(thing) is None or thing in scenery:
            continue
        if ident == solved_puzzles.opened_id(thing):
            entry = opened_entry(thing, stand_of(viewpoint, thing))
        have.add(ident)
        entries.append(entry)
    return [(str(i + 1), entry) for i, entry in enumerate(entries)]


# The riverbank's viewpoints and the cameras whose floor each walks.
CAMERA_OF = {"vp01": "cam01", "vp02": "cam02", "vp03": "cam03", "vp04": "cam04"}
VIEWPOINTS = list(CAMERA_OF)


def floor(viewpoint):
    """The walkable outlines of the viewpoint's camera, and the obstacles."""
    camera = CAMERA_OF[viewpoint]
    areas = [coords for key, coords in AREAS if key.startswith("PS") and key.endswith(f"({camera})")]
    obstacles = [coords for key, coords in AREAS if not key.startswith("PS")]
    return stage.outlines(areas), stage.outlines(obstacles)


def point_of_interest(viewpoint, ident):
    """The evidence entry of the riverbank's thing or of the witness: its
    middle and a ground point before it on the viewpoint's floor, apart from
    the witness (for the witness, where the detective questions him)."""
    if ident in riverbank.CHARACTER_HOTSPOTS:
        x, _, z = riverbank.WITNESS_POSITION
        return [("coords", numbers((x, 160, z))), ("vcoords", numbers(riverbank.INTERVIEW_STAND))]
    return stage.thing_interest(riverbank.STAGE, ident, *floor(viewpoint), clear_of_the_witness(viewpoint),
                                riverbank.LAYOUT.view(viewpoint))


def with_points_of_interest(viewpoint, entries, evidence):
    """The viewpoint's hotspot entries, each but the exits walking the player
    to its point of interest on the viewpoint's floor: the thing its entry
    names (its own id when it names none), at the interest radius (the
    witness's at the person radius, so that the detective always questions
    him from where his interview expects him). A thing two viewpoints show keeps one entry of
    "evidence.txt" where their ground points agree, else the later
    viewpoint's entry takes the viewpoint in its id. evidence collects the
    entries."""
    out = []
    for key, entry in entries:
        values = dict(entry)
        if values["type"] != "navigate":
            named = dict(dict(values.get("data", [])).get("objectofinterest", []))
            ident = named.get("id", values["id"])
            point = point_of_interest(viewpoint, ident)
            if ident in evidence and evidence[ident] != point:
                ident = f"{ident}_{viewpoint}"
            evidence[ident] = point
            radius = stage.PERSON_RADIUS if ident in riverbank.CHARACTER_HOTSPOTS else stage.INTEREST_RADIUS
            entry = stage.with_interest(entry, ident, radius)
        out.append((key, entry))
    return out


def stand_of(viewpoint, ident):
    """The ground point (x, z) of the viewpoint's floor in front of the
    riverbank's thing ident, where the detective stands at it."""
    return stage.thing_ground(riverbank.STAGE, ident, *floor(viewpoint), clear_of_the_witness(viewpoint))


def clear_of_the_witness(viewpoint):
    """The test that keeps a ground point apart from the witness, whom both
    viewpoints show: the detective at a thing does not stand in him, nor
    behind or before him as the viewpoint's picture shows them."""
    return stage.clear_of(riverbank.LAYOUT.view(viewpoint), [riverbank.WITNESS_POSITION])


def safe_door():
    """The safe's shut door, as large as the safe shows where it hangs."""
    width, height = SAFE_DOOR[2], SAFE_DOOR[3]
    canvas = Canvas(width, height, (120, 124, 132))
    canvas.frame(2, (70, 72, 78))
    canvas.disc(width * 0.4, height * 0.5, min(width, height) * 0.22, (60, 60, 66))
    canvas.rect(int(width * 0.7), int(height * 0.3), 3, int(height * 0.4), (200, 180, 90))
    return canvas.tga()


def write(data):
    witness = witness_name()
    evidence = {}
    for viewpoint in VIEWPOINTS:
        entries = hotspots_of(viewpoint, witness)
        placed = riverbank.LAYOUT.place(viewpoint, with_points_of_interest(viewpoint, entries, evidence), evidence)
        data.write_proplist(f"{FOLDER}/hotspots_{viewpoint}.txt", placed)
    data.write_proplist(f"{FOLDER}/evidence.txt", list(evidence.items()))
    from . import interviews

    data.write_proplist("interviews/interviews.txt",
                        [(INTERVIEW, [("witness", witness)] + interviews.LIST_KEYS)]
                        + [(ident, keys + interviews.list_keys(ident)) for ident, keys in harbour.INTERVIEWS]
                        + contributions.gather("INTERVIEW_LIST"))
    data.write_proplist(f"{FOLDER}/closeups_vp02.txt", contributions.gather("RIVERBANK_VP02_CLOSEUPS"))
    data.write_bytes(f"{FOLDER}/safe_door.tga", safe_door())
    with tempfile.TemporaryDirectory() as work:
        for name, frequency in LINES.items():
            data.write_bytes(f"sounds/{name}.ogg",
                             media.encode_sound(work, "libvorbis", 22050, 1, line_seconds(name), frequency))
