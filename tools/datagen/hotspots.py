"""The riverbank scene's hotspots, its evidence list, the interview list
entry of its witness and the hotspots' spoken lines.

"hotspots_vp01.txt":
- "table" (general): the rectangle 10|20|100|50 at 200|100; the action
  cursor opens at 600|450; it collects with the animation "table" and
  analyzes the operating item "brasskey"; collecting raises
  "evt_table_collected" and sets "sta_table_searched"; the point of interest
  is the evidence entry "table" (radius 1).
- "sign" (general): looking only (every other action disabled); its look
  line is "riverbank_sign".
- "witness" (interview) on the scene's other character: interview
  "int_riverbank_witness", seated, bargaining for "knife|rope" with the events
  "evt_witness_knife|evt_witness_rope", the lines "witness_knife|witness_rope"
  spoken by the witness, and the no-item line "witness_noitem".
- "exit_vp02" (navigate) to "vp02", usable once "evt_table_collected" is set,
  with a denial line; the player walks to "targetpos" (over
  "targetwaypoint").
- "safe" (target): accepts "brasskey", raising "evt_safe_opened" and
  setting "sta_safe_open"; drawn through the display member "safe_door"
  while it is shut.
"hotspots_vp02.txt": "exit_vp01" (navigate) back to "vp01", no condition.

"evidence.txt": the points of interest ("coords" x, y, z and the ground
point "vcoords" x, z).

"interviews/interviews.txt": the witness of "int_riverbank_witness".

Lines ("sounds/"): 0.25 s tones, one per line id.

DISPLAY_GROUP is the display group of "vp01" in "scene.txt" (the sprite
"safe_door" over the 4 x 4 picture "safe_door.tga" of the scene folder).
"""

import tempfile

from . import media, voice_lines
from .images import TOP_FIRST, tga_header
from .proplist import vector

FOLDER = "scenes/case01/riverbank"
INTERVIEW = "int_riverbank_witness"

DISPLAY_GROUP = [
    ("id", "displaygroup"),
    ("sprites", [
        ("1", [("id", "safe_door"), ("texture", "safe_door.tga"), ("position", "520|200")]),
    ]),
]

LINES = {
    "riverbank_sign": 660.0,
    "witness_knife": 700.0,
    "witness_rope": 740.0,
    "witness_noitem": 780.0,
    "exit_denied": 820.0,
}


def numbers(values):
    return vector([str(v) for v in values])


def cursor(position, actions, extra=()):
    entries = [("position", numbers(position))]
    entries.extend(extra)
    for name, enabled, done in actions:
        group = [("enabled", enabled)]
        group.extend(done)
        entries.append((name, group))
    return entries


def rectangle(coords, position):
    return [("type", "rectangle"), ("coords", numbers(coords)), ("position", numbers(position))]


def witness_name():
    from .scene_files import SCENE
    characters = dict(SCENE)["characters"]
    return dict(characters)["npcs"][0][0]


def vp01_hotspots(witness):
    table = [
        ("type", "general"), ("id", "table"), ("enabled", "script[true]"),
        ("boundary", rectangle([10, 20, 100, 50], [200, 100])),
        ("data", [
            ("multicursor", cursor([600, 450], [
                ("look", "script[true]", []),
                ("collect", "script[!event[evt_table_collected]]",
                 [("doneevents", "evt_table_collected"), ("statechanges", "sta_table_searched|boolean|true")]),
                ("use", "script[false]", []),
                ("analyze", "script[true]", [("doneevents", "evt_table_analyzed")]),
            ], [("operatingid", "brasskey"), ("collectanim", "table")])),
            ("objectofinterest", [("id", "table"), ("radius", "1")]),
        ]),
    ]
    sign = [
        ("type", "general"), ("id", "sign"), ("enabled", "script[true]"),
        ("boundary", [("type", "polygon"), ("coords", numbers([0, 0, 60, 0, 60, 40, 0, 40])),
                      ("position", numbers([40, 300]))]),
        ("data", [
            ("multicursor", cursor([100, 250], [
                ("look", "script[true]", []),
                ("collect", "script[false]", []),
                ("use", "script[false]", []),
                ("analyze", "script[false]", []),
            ], [("orientation", "left")])),
            ("voiceovers", [("look", "riverbank_sign|tarno")]),
        ]),
    ]
    interview = [
        ("type", "interview"), ("id", "witness"), ("enabled", "script[true]"),
        ("boundary", rectangle([0, 0, 80, 150], [360, 220])),
        ("data", [
            ("multicursor", cursor([450, 300], [("look", "script[true]", [])])),
            ("objectofinterest", [("id", "witness"), ("radius", "2")]),
        ]),
        ("typedata", [
            ("interview", [
                ("enabled", "script[true]"),
                ("interviewid", INTERVIEW),
                ("position", numbers([40, 120])),
                ("seated", "true"),
                ("bargaining", [
                    ("item", "knife|rope"),
                    ("solvedevent", "evt_witness_bargain_solved"),
                    ("events", "evt_witness_knife|evt_witness_rope"),
                    ("voiceovers", f"witness_knife|witness_rope|{witness}"),
                    ("noitem", f"witness_noitem|{witness}"),
                ]),
            ]),
        ]),
    ]
    exit_vp02 = [
        ("type", "navigate"), ("id", "exit_vp02"), ("enabled", "script[true]"),
        ("boundary", rectangle([0, 0, 60, 300], [740, 150])),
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
                ("targetpos", numbers([0.5, -1])),
                ("cursordirection", "Right"),
            ]),
        ]),
    ]
    safe = [
        ("type", "target"), ("id", "safe"), ("enabled", "script[true]"),
        ("display", [("memberid", "safe_door"), ("visible", "script[!event[evt_safe_opened]]")]),
        ("boundary", rectangle([0, 0, 40, 40], [520, 200])),
        ("data", [("objectofinterest", [("id", "safe"), ("radius", "1.5")])]),
        ("typedata", [
            ("target", [
                ("enabled", "script[true]"),
                ("satisfied", "brasskey"),
                ("doneevents", "evt_safe_opened"),
                ("statechanges", "sta_safe_open|boolean|true"),
            ]),
        ]),
    ]
    return [("1", table), ("2", sign), ("3", interview), ("4", exit_vp02), ("5", safe),
            ("6", voice_lines.DRAWER_HOTSPOT)]


def vp02_hotspots():
    back = [
        ("type", "navigate"), ("id", "exit_vp01"), ("enabled", "script[true]"),
        ("boundary", rectangle([0, 0, 60, 300], [0, 150])),
        ("data", []),
        ("typedata", [
            ("navigate", [
                ("enabled", "script[true]"),
                ("viewpointid", "vp01"),
                ("targetwaypoint", "wp_mid"),
                ("cursordirection", "left"),
            ]),
        ]),
    ]
    return [("1", back)]


EVIDENCE = [
    ("table", [("coords", numbers([-3, 0.8, 2])), ("vcoords", numbers([-3, 1.5]))]),
    ("witness", [("coords", numbers([-2, 1.6, 3])), ("vcoords", numbers([-2, 2]))]),
    ("safe", [("coords", numbers([-4, 1, -1])), ("vcoords", numbers([-4, 0]))]),
    voice_lines.DRAWER_EVIDENCE,
]


def write(data):
    witness = witness_name()
    data.write_proplist(f"{FOLDER}/hotspots_vp01.txt", vp01_hotspots(witness))
    data.write_proplist(f"{FOLDER}/hotspots_vp02.txt", vp02_hotspots())
    data.write_proplist(f"{FOLDER}/evidence.txt", EVIDENCE)
    data.write_proplist("interviews/interviews.txt", [(INTERVIEW, [("witness", witness)])])
    data.write_bytes(f"{FOLDER}/safe_door.tga",
                     tga_header(4, 4, 32, 2, TOP_FIRST | 8) + bytes([0x30, 0x50, 0x70, 0xFF]) * 16)
    with tempfile.TemporaryDirectory() as work:
        for name, frequency in LINES.items():
            data.write_bytes(f"sounds/{name}.ogg", media.encode_sound(work, "libvorbis", 22050, 1, 0.25, frequency))
