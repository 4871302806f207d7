"""The room service puzzle's data and the hotel room it leads to, drawn here
in flat distinct colours.

- textures/puzzles/roomservice_receipt/receipt_layout.txt: "groups" holds
  "g01-background" (group "roomservice_table": BACKGROUND_SIZE picture of
  BACKGROUND_COLOUR labelled "ROOM SERVICE", scaled BACKGROUND_SCALE times to
  the 800 x 600 screen), "g02-backbutton" (the button "back_btn" at
  BACK_POSITION) and then the three PIECES of the receipt, in stacking order:
  each a PIECE_SIZE strip of its colour labelled with its receipt line, its
  hit polygon covering the strip, its centre CENTRE (the strip's middle) and
  its "solved" vector: where its centre lies from the first strip's centre
  in the whole receipt (the strips stacked top to bottom, SOLVED).
- sounds/hi13_tn.ogg (the hint, shared with the baseball bat), 2st07_tn.ogg
  (the case line), with their subtitles in "scenes/vo_subtitles.txt".
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "roomservice_receipt"
  (RECEIPT_BOUNDS at RECEIPT_POSITION): using it sets ACTIVATION_STATE.
- "case02/hotel_room" (//scenes/case02/hotel_room/), the scene that solving
  loads directly, and case 2 of the case selection leads to (its title card
  is case_openings.py's): two rooms (rooms.py), the player alone: "vp01"
  (the default), the hotel room (HOTEL_WALL over HOTEL_FLOOR) with the door
  upstairs to "case02/hadrow_upstairs" (CASE_DOOR; that room has the door
  back to the riverbank's puzzles) and a door to "vp_dead_body", the bedroom
  (BODY_WALL) where the body lies on the bed. "vp_dead_body" holds the
  close-up "cu_2st07" opened by CLOSE_UP_STATE, the body on the bed
  (closeup_pictures.py), left back to the scene; the
  solved puzzle opens it, and so does using the body (the hotspot "body").
"""

import tempfile

from . import closeup_pictures, contributions, media, rooms
from .drawing import Canvas, Shown, common_scale, labelled_button
from .layouts import sprite
from .stage import box, use_hotspot

FOLDER = "textures/puzzles/roomservice_receipt"
LAYOUT = f"{FOLDER}/receipt_layout.txt"
ACTIVATION_STATE = "sta_roomservicepuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x5A, 0x3A, 0x22)
BACK_POSITION = (740, 20)

# The strips start anywhere from (100, 100) to (599, 399) and, on skills 1
# and 2, turned any way about their middle: at that size none reaches the
# bottom 100 rows, where the opening line shows its subtitle.
PIECE_SIZE = (150, 40)
CENTRE = (75, 20)
# id: (colour, label)
PIECES = {
    "piece1": ((0xF0, 0xE8, 0xC8), "ROOM 214"),
    "piece2": ((0xC8, 0xE8, 0xF0), "CLUB SANDWICH"),
    "piece3": ((0xF0, 0xC8, 0xD8), "TOTAL 24 50"),
}
SOLVED = {"piece1": (0, 0), "piece2": (0, 40), "piece3": (0, 80)}

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "hi13_tn": (1.0, 523.0, "Put the pieces back together."),
    "2st07_tn": (1.1, 392.0, "A room service receipt, torn to pieces."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

RECEIPT_BOUNDS = (0, 0, 60, 40)
RECEIPT_POSITION = (250, 155)
RIVERBANK_VP02_HOTSPOTS = [
    contributions.use_hotspot("roomservice_receipt", RECEIPT_BOUNDS, RECEIPT_POSITION, (280, 135), ACTIVATION_STATE)]

HOTEL_WALL = (0x50, 0x30, 0x40)
BODY_WALL = (0x40, 0x20, 0x28)
HOTEL_FLOOR = (0x38, 0x30, 0x28)
# The save screen's pictures of the room (gathered by saves.py).
SAVE_THUMBNAILS = [
    (("case02", "hotel_room", "vp01"), ("case02_hotel_room_vp01.bmp", HOTEL_WALL)),
    (("case02", "hotel_room", "vp_dead_body"), ("case02_hotel_room_dead_body.bmp", BODY_WALL)),
]
CLOSE_UP_STATE = "sta_cu_2st07_visible"


def background():
    canvas = Canvas(*BACKGROUND_SIZE, BACKGROUND_COLOUR, shown=Shown(BACKGROUND_SCALE))
    canvas.centred_text("ROOM SERVICE", 2, (0xF0, 0xF0, 0xE0), cy=12)
    return canvas.tga()


def strip_file(ident):
    """The torn strip's picture: "strip" + its number ("piece2": "strip2.tga")."""
    return "strip" + ident[len("piece"):] + ".tga"


def piece_entry(ident):
    width, height = PIECE_SIZE
    return [("id", ident), ("center", "%d|%d" % CENTRE), ("solved", "%d|%d" % SOLVED[ident]),
            ("polygon", f"0|0|{width}|0|{width}|{height}|0|{height}"), ("sprite", sprite(ident, strip_file(ident)))]


def layout():
    from .voice_lines import scatter_back_button  # imported late: voice_lines imports the scene modules
    groups = [
        ("g01-background", [
            ("id", "roomservice_table"),
            ("sprites", [("s01-back", sprite("background", "background.tga",
                                             scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}"))]),
        ]),
        ("g02-backbutton", scatter_back_button(BACK_POSITION)),
    ]
    groups += [(f"p{i + 1:02d}-{ident}", piece_entry(ident)) for i, ident in enumerate(PIECES)]
    return [("groups", groups)]


def body(s, x):
    """The body lying on the bed of the room centred at x."""
    s.add("body", box(x - 300, x - 175, 55, 75, 190, 240, (70, 70, 90)) + box(x - 170, x - 140, 55, 82, 200, 230,
                                                                                (225, 190, 160))
          + box(x - 300, x - 240, 55, 68, 175, 190, (70, 70, 90)))


# The hotel room is case 2's first scene: its way out leads on in case 2,
# upstairs in the Hadrow house, whose door leads back to the riverbank.
CASE_DOOR = ("case02/hadrow_upstairs", "vp_bedroom", "UPSTAIRS")
HOTEL_ROOM = rooms.Room(
    "case02/hotel_room",
    [rooms.Space("vp01", "bg_vp01.tga", theme="hotel", label="HOTEL ROOM"),
     rooms.Space("vp_dead_body", "bg_dead_body.tga", "closeups_dead_body.txt", label="BEDROOM", wall=BODY_WALL)],
    HOTEL_WALL, HOTEL_FLOOR, exits=[CASE_DOOR], mesh="hotel_room.kvm",
    closeups={"closeups_dead_body.txt": [("body", closeup_pictures.opened_closeup("cu_2st07", CLOSE_UP_STATE))]},
    pictures={"cu_2st07_bg.tga": closeup_pictures.drawn("cu_2st07"), **closeup_pictures.takeable_pictures("cu_2st07")},
    extras=[rooms.Extra("vp_dead_body", use_hotspot("body", CLOSE_UP_STATE), body)])


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    # Every strip's words in letters of one size.
    scale = common_scale([label for _, label in PIECES.values()], *PIECE_SIZE, edge=2)
    for ident, (colour, label) in PIECES.items():
        data.write_bytes(f"{FOLDER}/{strip_file(ident)}", labelled_button(PIECE_SIZE, colour, label, scale=scale))
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
    HOTEL_ROOM.write(data)
