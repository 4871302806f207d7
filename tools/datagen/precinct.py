"""The small "precinct" scene (//scenes/precinct/) that a new game loads
under the case selection: one viewpoint "vp01" over a flat room of the
riverbank's size ("precinct.kvm", navigation.flat_room), seen by its own
camera "cam01"; a background of its own colours (PRECINCT_SKY over
PRECINCT_GROUND, blue, green, red; backgrounds.py) over the whole screen; the riverbank's
lights; one walkable area over the floor and two waypoints; the player
"tarno" at the start waypoint "wp_door" and the desk officer "rook" (the
witness's character file, an "extra" character: hidden when option flag 2
is set); the hotspot "noticeboard", whose look line is "precinct_board";
the profiling terminal's hotspot "terminal" (profiler.py); and its audio: the looping "precinct_hum" for the scene, the timed
"precinct_phone" in "vp01" (a pause of 6 to 9 s after each end)."""

import tempfile

from . import backgrounds, lighting, media, navigation, profiler, scene_files
from .proplist import vector

FOLDER = "scenes/precinct"
PRECINCT_SKY = (0x50, 0x40, 0x30)
PRECINCT_GROUND = (0x20, 0x30, 0x40)
OFFICER_POSITION = (250, 0, 300)

SCENE = [
    ("defaultviewpoint", "vp01"),
    ("characters", [
        ("player", [
            ("tarno", [("data", "tarno.txt")]),
        ]),
        ("npcs", [
            ("rook", [("data", "venn.txt"), ("position", scene_files.numbers(OFFICER_POSITION)),
                      ("direction", scene_files.numbers([-1, 0, 0])), ("extra", "true")]),
        ]),
    ]),
    ("viewpoints", [
        ("vp01", [("background", "bg_precinct.tga"), ("depthmesh", "precinct.kvm"), ("camera", [("id", "cam01")]),
                  ("hotspots", "hotspots_vp01"), ("startwaypoint", "wp_door"),
                  ("startdirection", scene_files.numbers([1, 0, 0])), ("shadowcaster", "sun")]),
    ]),
]

CAMERAS = [
    ("cam01", [("position", scene_files.numbers([0, 600, -1200])), ("target", scene_files.numbers([0, 0, 0])),
               ("fovx", "1.2"), ("znear", "10"), ("zfar", "10000")]),
]

AREAS = [("PS01(WG_Floor)(cam01)", [-500, -500, 500, -500, 500, 500, -500, 500])]
WAYPOINTS = [
    ("wp_door", (-400, 400), None, ["wp_desk"]),
    ("wp_desk", (150, 200), None, ["wp_door"]),
]

HOTSPOTS = [
    ("1", [
        ("type", "general"), ("id", "noticeboard"), ("enabled", "script[true]"),
        ("boundary", [("type", "rectangle"), ("coords", "0|0|170|120"), ("position", "360|110")]),
        ("data", [
            ("multicursor", [
                ("position", "445|260"),
                ("look", [("enabled", "script[true]")]),
                ("collect", [("enabled", "script[false]")]),
                ("use", [("enabled", "script[false]")]),
                ("analyze", [("enabled", "script[false]")]),
            ]),
            ("voiceovers", [("look", "precinct_board")]),
        ]),
    ]),
    ("2", profiler.TERMINAL_HOTSPOT),
]

SOUNDS = {"precinct_hum.ogg": 150.0, "precinct_phone.ogg": 1500.0}
# The notice board's look line lasts long enough to read its subtitle
# (SUBTITLES, written to "scenes/vo_subtitles.txt" by voice_lines.py).
LINES = {"precinct_board": 600.0}
LINE_SECONDS = 3.0
SUBTITLES = [("precinct_board", "Last month's rota, and a lost dog.")]
AUDIO = [
    ("scene", [
        ("1", [("id", "hum"), ("sounds", "precinct_hum.ogg"), ("volume", "0.4"), ("looping", "true")]),
    ]),
    ("vp01", [
        ("1", [("id", "phone"), ("sounds", "precinct_phone.ogg"), ("minInterval", "6"), ("maxInterval", "9")]),
    ]),
]


def write(data):
    data.write_proplist(f"{FOLDER}/scene.txt", SCENE)
    data.write_proplist(f"{FOLDER}/cameras.txt", CAMERAS)
    data.write_bytes(f"{FOLDER}/precinct.kvm", navigation.flat_room())
    data.write_bytes(f"{FOLDER}/bg_precinct.tga", backgrounds.precinct(PRECINCT_SKY, PRECINCT_GROUND))
    data.write_proplist(f"{FOLDER}/lights_low.txt", lighting.LIGHTS)
    data.write_proplist(f"{FOLDER}/navigation.txt", navigation.areas_file(AREAS))
    data.write_proplist(f"{FOLDER}/waypoints.txt", navigation.waypoints_file(WAYPOINTS))
    data.write_proplist(f"{FOLDER}/hotspots_vp01.txt", HOTSPOTS)
    data.write_proplist(f"{FOLDER}/audio.txt", [("audio", AUDIO)])
    with tempfile.TemporaryDirectory() as work:
        for name, frequency in SOUNDS.items():
            data.write_bytes(f"sounds/{name}", media.encode_sound(work, "libvorbis", 22050, 1, 0.5, frequency))
        for name, frequency in LINES.items():
            data.write_bytes(f"sounds/{name}.ogg",
                             media.encode_sound(work, "libvorbis", 22050, 1, LINE_SECONDS, frequency))
