"""The small "precinct" scene (//scenes/precinct/) that a new game loads
under the case selection: one room (rooms.py) of one viewpoint "vp01", an
office in PRECINCT_WALL over PRECINCT_FLOOR with its desk at the back
right, seen by its camera "cam01" (background "bg_precinct.tga", depth
mesh "precinct.kvm"); the player "tarno" and the desk officer "rook" (his
own character file, an "extra" character: hidden when option flag 2 is set)
standing out on the floor before his desk at OFFICER_POSITION, a clear step
from where the detective comes in. Its hotspots: the notice board high on
the back wall at the left ("noticeboard", whose look line is
"precinct_board"), the profiling terminal on its own table left of the
middle at the back ("terminal", profiler.py), the case board on the right
wall ("caseboard": using it opens the case selection again) and the
officer himself ("rook", look line "precinct_officer"). Its audio: the
looping "precinct_hum" for the scene, the timed "precinct_phone" in "vp01"
(a pause of 6 to 9 s after each end)."""

import tempfile

from . import media, profiler, rooms
from .navigation import numbers
from .stage import box, look_hotspot, panel_x, panel_z, use_hotspot

FOLDER = "scenes/precinct"
PRECINCT_WALL = (0x40, 0x4A, 0x5A)
PRECINCT_GROUND = (0x2A, 0x26, 0x22)
# The officer stands toward the front at the right, so that the picture
# shows him below the case board and his action cursor opens over the
# bare floor right of him.
OFFICER_POSITION = (210, 0, -200)
# The middle of the terminal's table: left of the middle at the back,
# between the notice board and the officer, where the floor before it
# leaves the detective room to stand beside it, clear of the officer,
# without hiding it.
TERMINAL_X = -75
# The notice board hangs on the back wall at the left (x0, x1), high
# enough that the detective standing before it, who cannot come nearer the
# back wall than the floor's back edge, leaves it in view; the case board
# on the right wall, toward the back. The notice board's action cursor
# opens over the left wall, its tooltips short of the board; the case
# board's over the right wall beyond it.
NOTICE_X = (-345, -200)
NOTICE_LIFT = 40
CASE_Z = (40, 330)
CASE_LIFT = 35
DARK = (30, 28, 26)
PAPER = (240, 236, 220)


def notice_board(s, ox):
    x0, x1 = ox + NOTICE_X[0], ox + NOTICE_X[1]
    z = rooms.HALF - 1
    y = NOTICE_LIFT
    faces = panel_z(x0, x1, y + 110, y + 240, z, (150, 110, 60))
    step = (x1 - x0) / 3
    for k, (py, colour) in enumerate(((186, PAPER), (196, (250, 240, 150)), (186, PAPER))):
        faces += panel_z(x0 + k * step + 8, x0 + (k + 1) * step - 8, y + py, y + py + 40, z - 1, colour)
    # Its title on a card of its own along the board's foot.
    faces += panel_z(x0 + 15, x1 - 15, y + 118, y + 168, z - 1, PAPER)
    s.add("noticeboard", faces, frame=None)
    s.label("noticeboard", ((x0 + x1) / 2, y + 143, z - 2), "WANTED", (60, 0, 0), x1 - x0 - 40, 2)


def terminal(s, x):
    x += TERMINAL_X
    s.add("terminal", box(x - 50, x + 50, 0, 75, 150, 230, (110, 80, 50), top=(140, 100, 65))
          + box(x - 30, x + 30, 75, 125, 180, 210, (50, 55, 60))
          + panel_z(x - 25, x + 25, 80, 120, 179, (60, 170, 110)))


def case_board(s, ox):
    x = ox + rooms.HALF - 1
    z0, z1 = CASE_Z
    y = CASE_LIFT
    faces = panel_x(z0, z1, y + 110, y + 240, x, (60, 70, 90), facing=-1)
    for k in range(3):
        faces += panel_x(z0 + 40 + 75 * k, z0 + 90 + 75 * k, y + 125, y + 180, x - 1, (220, 200, 150), facing=-1)
    s.add("caseboard", faces, frame=None)
    s.label("caseboard", (x - 2, y + 218, (z0 + z1) / 2), "CASES", PAPER, z1 - z0 - 40, 2, along=(0, 0, 1))


ROOM = rooms.Room(
    "precinct", [rooms.Space("vp01", "bg_precinct.tga", theme="office")], PRECINCT_WALL, PRECINCT_GROUND, exits=[],
    mesh="precinct.kvm",
    npcs=[("rook", [("data", "rook.txt"), ("position", numbers(OFFICER_POSITION)),
                    ("direction", numbers([0.6, 0, -0.8])), ("extra", "true")])],
    extras=[rooms.Extra("vp01", look_hotspot("noticeboard", "precinct_board"), notice_board),
            rooms.Extra("vp01", profiler.TERMINAL_HOTSPOT, terminal),
            rooms.Extra("vp01", use_hotspot("caseboard", "sta_caseselection_active"), case_board),
            rooms.Extra("vp01", look_hotspot("rook", "precinct_officer"), person=OFFICER_POSITION)])

SOUNDS = {"precinct_hum.ogg": 150.0, "precinct_phone.ogg": 1500.0}
# The look lines last long enough to read their subtitles (SUBTITLES,
# written to "scenes/vo_subtitles.txt" by voice_lines.py).
LINES = {"precinct_board": 600.0, "precinct_officer": 640.0}
LINE_SECONDS = 3.0
SUBTITLES = [("precinct_board", "WANTED notices, last month's rota and a lost dog."),
             ("precinct_officer", "The desk officer. He has seen it all before.")]
# The officer's line moves the detective's hands and mouth (played_case.py).
LINE_MOTIONS = [("precinct_officer", LINE_SECONDS)]
AUDIO = [
    ("scene", [
        ("1", [("id", "hum"), ("sounds", "precinct_hum.ogg"), ("volume", "0.4"), ("looping", "true")]),
    ]),
    ("vp01", [
        ("1", [("id", "phone"), ("sounds", "precinct_phone.ogg"), ("minInterval", "6"), ("maxInterval", "9")]),
    ]),
]


def write(data):
    ROOM.write(data)
    data.write_proplist(f"{FOLDER}/audio.txt", [("audio", AUDIO)])
    with tempfile.TemporaryDirectory() as work:
        for name, frequency in SOUNDS.items():
            data.write_bytes(f"sounds/{name}", media.encode_sound(work, "libvorbis", 22050, 1, 0.5, frequency))
        for name, frequency in LINES.items():
            data.write_bytes(f"sounds/{name}.ogg",
                             media.encode_sound(work, "libvorbis", 22050, 1, LINE_SECONDS, frequency))
