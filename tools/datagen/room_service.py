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
- The riverbank's vp02 holds the general hotspot "roomservice_receipt"
  (RECEIPT_BOUNDS at RECEIPT_POSITION): using it sets ACTIVATION_STATE.
- "case02/hotel_room" (//scenes/case02/hotel_room/), the scene that solving
  loads directly, and case 2 of the case selection leads to: no title card;
  viewpoints "vp01" (the default) and "vp_dead_body" over the warehouse's flat
  room, each with its own background (HOTEL_WALL over HOTEL_FLOOR and
  BODY_WALL over HOTEL_FLOOR), the player alone. "vp_dead_body" holds the
  close-up "cu_2st07" opened by CLOSE_UP_STATE, a picture of CLOSE_UP_COLOUR
  over the whole screen labelled "DEAD BODY", left back to the scene.
"""

import tempfile

from . import backgrounds, contributions, lighting, media, navigation, scene_files
from .drawing import Canvas, labelled_button
from .layouts import sprite

FOLDER = "textures/puzzles/roomservice_receipt"
LAYOUT = f"{FOLDER}/receipt_layout.txt"
ACTIVATION_STATE = "sta_roomservicepuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x5A, 0x3A, 0x22)
BACK_POSITION = (740, 20)

PIECE_SIZE = (200, 80)
CENTRE = (100, 40)
# id: (colour, label)
PIECES = {
    "piece1": ((0xF0, 0xE8, 0xC8), "ROOM 214"),
    "piece2": ((0xC8, 0xE8, 0xF0), "CLUB SANDWICH"),
    "piece3": ((0xF0, 0xC8, 0xD8), "TOTAL 24 50"),
}
SOLVED = {"piece1": (0, 0), "piece2": (0, 80), "piece3": (0, 160)}

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "hi13_tn": (1.0, 523.0, "Put the torn pieces back together."),
    "2st07_tn": (1.1, 392.0, "A room service receipt, torn to pieces."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

RECEIPT_BOUNDS = (0, 0, 60, 40)
RECEIPT_POSITION = (250, 155)
RIVERBANK_VP02_HOTSPOTS = [
    contributions.use_hotspot("roomservice_receipt", RECEIPT_BOUNDS, RECEIPT_POSITION, (280, 135), ACTIVATION_STATE)]
RIVERBANK_EVIDENCE = [("roomservice_receipt", [("coords", "0|40|-250"), ("vcoords", "0|-150")])]

SCENE_FOLDER = "scenes/case02/hotel_room"
HOTEL_WALL = (0x50, 0x30, 0x40)
BODY_WALL = (0x40, 0x20, 0x28)
HOTEL_FLOOR = (0x38, 0x30, 0x28)
# The save screen's pictures of the room (gathered by saves.py).
SAVE_THUMBNAILS = [
    (("case02", "hotel_room", "vp01"), ("case02_hotel_room_vp01.bmp", HOTEL_WALL)),
    (("case02", "hotel_room", "vp_dead_body"), ("case02_hotel_room_dead_body.bmp", BODY_WALL)),
]
CLOSE_UP_STATE = "sta_cu_2st07_visible"
CLOSE_UP_COLOUR = (0x60, 0x10, 0x10)

numbers = scene_files.numbers
CAMERAS = [
    ("cam01", [("position", numbers([0, 600, -1200])), ("target", numbers([0, 0, 0])), ("fovx", "1.2"),
               ("znear", "10"), ("zfar", "10000")]),
]
AREAS = [("PS01(WG_Floor)(cam01)", [-500, -500, 500, -500, 500, 500, -500, 500])]
WAYPOINTS = [
    ("wp_door", (400, 0), None, ["wp_far"]),
    ("wp_far", (-200, 200), None, ["wp_door"]),
]


def close_up_entry(ident, state, picture):
    return [
        ("id", ident),
        ("triggerstate", state),
        ("openedevent", f"evt_{ident}_opened"),
        ("fadeonshow", "true"),
        ("exittoscene", "true"),
        ("displaygroup", [
            ("id", f"{ident}_group"),
            ("sprites", [("s01-bg", sprite(f"{ident}_bg", picture, scale="4|4"))]),
        ]),
    ]


def labelled_picture(colour, text):
    """A close-up's picture: 200 x 150 (shown four times as large) of the
    colour, labelled in the middle."""
    canvas = Canvas(200, 150, colour)
    canvas.centred_text(text, 2, (0xF0, 0xF0, 0xE0))
    return canvas.tga()


def write_small_scene(data, folder, mesh, viewpoints, closeups, pictures):
    """A scene of the warehouse's flat room holding the player alone: the
    first of viewpoints [(id, background, closeups file or None)] is the
    default; every viewpoint uses camera "cam01", the waypoints "wp_door"
    and "wp_far" and no hotspots. closeups maps a file to its close-ups;
    pictures maps a file of the folder to its bytes."""
    def viewpoint(background, closeups_file):
        entry = [("background", background), ("depthmesh", mesh), ("camera", [("id", "cam01")]),
                 ("hotspots", "hotspots_vp01"), ("startwaypoint", "wp_door"),
                 ("startdirection", numbers([-1, 0, 0])), ("shadowcaster", "sun")]
        return entry + ([("closeups", closeups_file)] if closeups_file else [])
    scene = [
        ("defaultviewpoint", viewpoints[0][0]),
        ("characters", [("player", [("tarno", [("data", "tarno.txt")])]), ("npcs", [])]),
        ("viewpoints", [(ident, viewpoint(background, file)) for ident, background, file in viewpoints]),
    ]
    data.write_proplist(f"{folder}/scene.txt", scene)
    data.write_proplist(f"{folder}/cameras.txt", CAMERAS)
    data.write_bytes(f"{folder}/{mesh}", navigation.flat_room())
    data.write_proplist(f"{folder}/lights_low.txt", lighting.LIGHTS)
    data.write_proplist(f"{folder}/navigation.txt", navigation.areas_file(AREAS))
    data.write_proplist(f"{folder}/waypoints.txt", navigation.waypoints_file(WAYPOINTS))
    data.write_proplist(f"{folder}/hotspots_vp01.txt", [])
    for file, entries in closeups.items():
        data.write_proplist(f"{folder}/{file}", entries)
    for file, content in pictures.items():
        data.write_bytes(f"{folder}/{file}", content)


def background():
    canvas = Canvas(*BACKGROUND_SIZE, BACKGROUND_COLOUR)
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
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    groups = [
        ("g01-background", [
            ("id", "roomservice_table"),
            ("sprites", [("s01-back", sprite("background", "background.tga",
                                             scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}"))]),
        ]),
        ("g02-backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
    ]
    groups += [(f"p{i + 1:02d}-{ident}", piece_entry(ident)) for i, ident in enumerate(PIECES)]
    return [("groups", groups)]


def write_scene(data):
    write_small_scene(
        data, SCENE_FOLDER, "hotel_room.kvm",
        [("vp01", "bg_vp01.tga", None), ("vp_dead_body", "bg_dead_body.tga", "closeups_dead_body.txt")],
        {"closeups_dead_body.txt": [("body", close_up_entry("cu_2st07", CLOSE_UP_STATE, "cu_2st07_bg.tga"))]},
        {"bg_vp01.tga": backgrounds.precinct(HOTEL_WALL, HOTEL_FLOOR),
         "bg_dead_body.tga": backgrounds.precinct(BODY_WALL, HOTEL_FLOOR),
         "cu_2st07_bg.tga": labelled_picture(CLOSE_UP_COLOUR, "DEAD BODY")})


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    for ident, (colour, label) in PIECES.items():
        data.write_bytes(f"{FOLDER}/{strip_file(ident)}", labelled_button(PIECE_SIZE, colour, label))
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
    write_scene(data)
