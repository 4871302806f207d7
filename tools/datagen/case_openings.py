"""The first scenes of cases 2 to 4, where the case selection's movies lead
(the case table of the game fixes their ids), each with a title card
(TITLE_CARDS, gathered into "scenes/scenes.txt"), a thing to look at and a
way on.

- Case 2 opens in "case02/hotel_room" (room_service.py): the hotel room,
  whose doors lead to the bedroom with the body and upstairs in the Hadrow
  house ("case02/hadrow_upstairs", sequence_puzzles.py).
- "case03/brownstone": the hallway of a brownstone (one room, rooms.py):
  the four letterboxes on the back wall ("letterbox", whose look line is
  "brownstone_letterbox"), each with its name plate (LETTERBOX_NAMES, the
  last one scratched out: SCRATCHED over it), and the door upstairs to
  the Selbrey flat ("case03/selbrey", sequence_puzzles.py).
- "case04/victimshotel": the victim's hotel room: the guest book on a
  stand ("guestbook", look line "victimshotel_guestbook") and the door to
  the post office store ("case04/upsstore", po_box.py).

The look lines are tones of LINE_SECONDS with their subtitles
(VO_SUBTITLES), gestures and lip sync (LINE_MOTIONS)."""

import tempfile

from . import media, rooms
from .stage import box, look_hotspot, panel_z

LINE_SECONDS = 3.0
# line id: (frequency, subtitle)
LINES = {
    "brownstone_letterbox": (494.0, "Four names on the letterboxes. One of them is scratched out."),
    "victimshotel_guestbook": (523.0, "He signed in at ten. Nobody signed him out."),
}
VO_SUBTITLES = [(line, text) for line, (_, text) in LINES.items()]
LINE_MOTIONS = [(line, LINE_SECONDS) for line in LINES]

TITLE_CARDS = [
    ("case02/hotel_room", {"location": ["Hotel Marlowe", "Room 214"], "address": ["90 Station Road"]}),
    ("case03/brownstone", {"location": ["Hollis Street Brownstone"], "address": ["41 Hollis Street"]}),
    ("case04/victimshotel", {"location": ["Grand Arden Hotel", "Room 508"], "address": ["3 Arden Square"]}),
]


# The names on the letterboxes, left to right, top row first; the last
# plate's name is scratched out, SCRATCHED painted over it.
LETTERBOX_NAMES = ["SELBREY", "MORANT", "PITTMAN", "DALLOW"]
SCRATCHED = "XXXXXX"
LETTERBOX_BOX = (170, 66)  # a box's width and height
LETTERBOX_GAP = 8
# Where the block's lower left corner stands from the hallway's middle: high
# enough that the cupboard before the back wall hides none of it.
LETTERBOX_CORNER = (-170, 130)
PLATE = (150, 34)  # a name plate's width and height, in the box's top part
PLATE_COLOUR = (236, 228, 200)
NAME_COLOUR = (30, 24, 20)
SCRATCH_COLOUR = (120, 30, 30)


def letterboxes(s, x):
    width, height = LETTERBOX_BOX
    left, bottom = x + LETTERBOX_CORNER[0], LETTERBOX_CORNER[1]
    right = left + 2 * width + 3 * LETTERBOX_GAP
    top = bottom + 2 * height + 3 * LETTERBOX_GAP
    faces = panel_z(left, right, bottom, top, rooms.HALF - 1, (90, 70, 50))
    plates = []
    for row in range(2):
        for col in range(2):
            bx = left + LETTERBOX_GAP + col * (width + LETTERBOX_GAP)
            by = top - (row + 1) * (height + LETTERBOX_GAP)
            faces += panel_z(bx, bx + width, by, by + height, rooms.HALF - 2, (180, 150, 80))
            faces += panel_z(bx + 25, bx + width - 25, by + 12, by + 19, rooms.HALF - 3, (40, 30, 20))
            px0, py0 = bx + (width - PLATE[0]) / 2, by + height - PLATE[1] - 6
            faces += panel_z(px0, px0 + PLATE[0], py0, py0 + PLATE[1], rooms.HALF - 3, PLATE_COLOUR)
            plates.append(((bx + width / 2, py0 + PLATE[1] / 2, rooms.HALF - 4)))
    s.add("letterbox", faces, frame=None)
    for anchor, name in zip(plates, LETTERBOX_NAMES):
        s.label("letterbox", anchor, name, NAME_COLOUR, PLATE[0], 1)
    # The scratches are marks over a name, no text to read.
    s.label("letterbox", plates[-1], SCRATCHED, SCRATCH_COLOUR, PLATE[0], 2, judged=False)


def guest_book(s, x):
    """The guest book on its stand in the room's back right corner, clear of
    the table and the bed, its action cursor opening between it and the
    door."""
    s.add("guestbook", box(x + 180, x + 240, 0, 100, 160, 220, (90, 60, 40))
          + box(x + 172, x + 248, 100, 104, 170, 214, (240, 235, 220)))


BROWNSTONE = rooms.Room(
    "case03/brownstone", [rooms.Space("vp01", "bg_vp01.tga", theme="hall", label="HALLWAY")],
    (0x6A, 0x4A, 0x3A), (0x3A, 0x30, 0x28), exits=[("case03/selbrey", "vp_kitbath", "UPSTAIRS")],
    extras=[rooms.Extra("vp01", look_hotspot("letterbox", "brownstone_letterbox"), letterboxes)])
VICTIMS_HOTEL = rooms.Room(
    "case04/victimshotel", [rooms.Space("vp01", "bg_vp01.tga", theme="guestroom", label="ROOM 508")],
    (0x40, 0x50, 0x58), (0x30, 0x28, 0x30), exits=[("case04/upsstore", "vp_mailboxesleft", "POST STORE")],
    extras=[rooms.Extra("vp01", look_hotspot("guestbook", "victimshotel_guestbook"), guest_book)])
# The save screen's pictures of the two scenes (gathered by saves.py).
SAVE_THUMBNAILS = [(("case03", "brownstone", "vp01"), ("case03_brownstone_vp01.bmp", BROWNSTONE.wall)),
                   (("case04", "victimshotel", "vp01"), ("case04_victimshotel_vp01.bmp", VICTIMS_HOTEL.wall))]


def write(data):
    BROWNSTONE.write(data)
    VICTIMS_HOTEL.write(data)
    with tempfile.TemporaryDirectory() as work:
        for line, (frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", 22050, 1, LINE_SECONDS,
                                                                     frequency))
