"""The small "precinct" scene (//scenes/precinct/) that a new game loads
under the case selection: one room (rooms.py) of one viewpoint "vp01", an
office in PRECINCT_WALL over PRECINCT_FLOOR with its desk, filing cabinet
and window, seen by its camera "cam01" (background "bg_precinct.tga",
depth mesh "precinct.kvm"); the player "tarno" and the desk officer "rook"
(his own character file, an "extra" character: hidden when option flag 2 is
set) standing before the desk at OFFICER_POSITION. Its hotspots: the
notice board on the wall ("noticeboard", whose look line is
"precinct_board"), the profiling terminal on its own table in the left
corner under the window, clear of the officer ("terminal", profiler.py), the case board in the right corner above
the filing cabinet ("caseboard": using it opens the case selection again) and the officer himself ("rook", look
line "precinct_officer"). Its audio: the looping "precinct_hum" for the
scene, the timed "precinct_phone" in "vp01" (a pause of 6 to 9 s after each
end)."""

import tempfile

from . import media, profiler, rooms
from .navigation import numbers
from .stage import box, look_hotspot, panel_z, use_hotspot

FOLDER = "scenes/precinct"
PRECINCT_WALL = (0x40, 0x4A, 0x5A)
PRECINCT_GROUND = (0x2A, 0x26, 0x22)
OFFICER_POSITION = (-40, 0, -30)
# The middle of the terminal's table: in the left corner under the window,
# where the floor before it leaves the detective room to stand beside it,
# clear of the officer, without hiding it.
TERMINAL_X = -250
# Where the notice board and the case board hang along the back wall: the
# notice board right of the window, the case board in the right corner,
# above the filing cabinet, so that each action cursor opens over the bare
# wall beside its thing: the terminal's over the left wall, the case
# board's over the right one, the notice board's between the two boards.
NOTICE_X = -28
CASE_X = 140
CASE_LIFT = 35
DARK = (30, 28, 26)
PAPER = (240, 236, 220)


def notice_board(s, x):
    x += NOTICE_X
    z = rooms.HALF - 1
    faces = panel_z(x - 120, x + 50, 120, 230, z, (150, 110, 60))
    for px, py, colour in ((-110, 162, PAPER), (-60, 180, (250, 240, 150)), (-15, 162, PAPER)):
        faces += panel_z(x + px, x + px + 40, py, py + 45, z - 1, colour)
    # Its title on a card of its own along the board's foot.
    faces += panel_z(x - 85, x + 15, 124, 158, z - 1, PAPER)
    s.add("noticeboard", faces, frame=None)
    s.label("noticeboard", (x - 35, 141, z - 2), "WANTED", (60, 0, 0), 100, 2)


def terminal(s, x):
    x += TERMINAL_X
    s.add("terminal", box(x - 50, x + 50, 0, 75, 150, 230, (110, 80, 50), top=(140, 100, 65))
          + box(x - 30, x + 30, 75, 125, 180, 210, (50, 55, 60))
          + panel_z(x - 25, x + 25, 80, 120, 179, (60, 170, 110)))


def case_board(s, x):
    x += CASE_X
    z = rooms.HALF - 1
    y = CASE_LIFT
    faces = panel_z(x + 70, x + 200, y + 110, y + 240, z, (60, 70, 90))
    for k in range(3):
        faces += panel_z(x + 78 + 40 * k, x + 110 + 40 * k, y + 130, y + 190, z - 1, (220, 200, 150))
    s.add("caseboard", faces, frame=None)
    s.label("caseboard", (x + 135, y + 218, z - 2), "CASES", PAPER, 120, 2)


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
