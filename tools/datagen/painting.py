"""The painting puzzle's data, its hotspot, its cut scene and the small scene
the cut scene leads to, drawn here in flat distinct colours.

- textures/puzzles/painting/puzzle_painting_layout.txt:
  "puzzle.layout" holds "g01-background" (group "painting_background": a
  BACKGROUND_SIZE picture of a framed painting labelled "PAINTING", scaled
  BACKGROUND_SCALE times to the 800 x 600 screen, and the sprite "wear" at
  wear_position(): the paint rubbed pale round the hole the handle opens
  the painting from, SOLVING_HOLE, and in the shape of the handle lying
  there as it lies unseated, its turn that opens it: what the player
  learns the solution from, puzzle_clues.py) and "g02-buttons" (group
  "painting_buttons": the twelve HOLES "hole1" .. "hole12", each a
  HOLE_SIZE button of HOLE_COLOUR, lighter while the pointer is over it,
  labelled with its number, at its (x, y)); "puzzle.handle" is the handle
  "handle", a HANDLE_SIZE picture: a bar of HANDLE_COLOUR ending in a knob
  of KNOB_COLOUR round the pivot (101, 29) the puzzle sets; it starts at
  HANDLE_START; "puzzle.backbutton" is the button "back_btn" at
  BACK_POSITION with the general back-button pictures (voice_lines.py).
- sounds/hi05_tn.ogg, 2ls02_tn.ogg: the hint line and the case line of the
  first opening, with their subtitles in "scenes/vo_subtitles.txt".
- The evidence item "1cs03" (the switched-off alarm's panel), its picture
  item_tiles'.
- movies/Painting_Opening.bik: the painting swinging open (drawn by
  story_movies.py).
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "painting" (PAINTING_BOUNDS
  at PAINTING_POSITION): using it sets ITEM_STATE to "off" (the alarm's
  panel comes away: the puzzle hands out "1cs03"), then ACTIVATION_STATE,
  which opens the puzzle; a click walks the player to it (hotspots.py places its point of
  interest).
- The scene "case01/quellardsecretapt" (//scenes/case01/quellardsecretapt/),
  where the cut scene leads: two rooms (rooms.py, SECRET_WALL over
  SECRET_FLOOR), the bedroom "vp_bedroom" with the door back to the
  riverbank's yard, whose wall holds the painting and the keypad (the steps
  to the landing open only once the yard's table is searched: no door
  passes them), and a door to "vp_start", the hall inside the flat's
  door, where the keypad's cut scene leads; "vp_bedroom" holds the close-up
  "cu_1cs08" (the safe the painting hid, open, closeup_pictures.py), opened with a
  fade by CLOSEUP_STATE, which the cut scene sets.
  The scene has no title card: the cut scene loads it at black for the
  close-up, and a card would load it only after the state was set.
"""

import tempfile

from . import closeup_pictures, item_tiles, media, rooms
from .drawing import Canvas, Shown, common_scale, labelled_button
from .layouts import sprite, state

FOLDER = "textures/puzzles/painting"
LAYOUT = f"{FOLDER}/puzzle_painting_layout.txt"
ACTIVATION_STATE = "sta_paintingpuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x3A, 0x2A, 0x1C)
CANVAS_COLOUR = (0x6A, 0x8C, 0x5A)
FRAME_COLOUR = (0xC8, 0xA0, 0x40)
# The painted canvas inside the frame, in the background's pixels.
CANVAS_RECT = (30, 26, 140, 104)
BACK_POSITION = (740, 20)

HOLE_SIZE = (30, 30)
HOLE_COLOUR = (0x18, 0x10, 0x08)
HOLE_OVER_COLOUR = (0x60, 0x50, 0x30)
# Four columns of three rows: "hole1" top left, "hole12" bottom right.
HOLES = {f"hole{n + 1}": (160 + (n % 4) * 140, 150 + (n // 4) * 120) for n in range(12)}

HANDLE_SIZE = (120, 58)
HANDLE_PIVOT = (101, 29)
HANDLE_COLOUR = (0xB0, 0xB0, 0xC0)
KNOB_COLOUR = (0xE0, 0x30, 0x30)
HANDLE_START = (700, 540)
# The hole whose handle, turned as it lay unseated, opens the painting (the
# game's own rule; hole 11 turned half round opens it too), and where the
# game seats the handle's pivot from a hole's corner.
SOLVING_HOLE = "hole6"
SEAT_OFFSET = (7, 11)
WEAR_COLOUR = (0x8E, 0xAC, 0x78)
WEAR_RING = 21

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "hi05_tn": (3.0, 392.0, "The handle fits one of the holes. Turn it until the painting gives."),
    "2ls02_tn": (3.0, 415.0, "There is more to this painting than paint."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

ITEM = "1cs03"
# Switched "off", the alarm behind the painting comes away: the puzzle's
# listener hands out ITEM while the painting is still shut. Using the
# painting switches it off before the puzzle opens, so every way into the
# painting yields the panel.
ITEM_STATE = "sta_1cs03"
INVENTORY_ITEMS = [(ITEM, [("type", "evidence"),
                           ("sprite", item_tiles.sprite_of(ITEM))])]

MOVIE = "Painting_Opening.bik"

PAINTING_BOUNDS = (0, 0, 50, 40)
PAINTING_POSITION = (250, 40)
RIVERBANK_VP02_HOTSPOTS = [[
    ("type", "general"), ("id", "painting"), ("enabled", "script[true]"),
    ("boundary", [("type", "rectangle"), ("coords", "%d|%d|%d|%d" % PAINTING_BOUNDS),
                  ("position", "%d|%d" % PAINTING_POSITION)]),
    ("data", [
        ("multicursor", [
            ("position", "275|120"),
            ("look", [("enabled", "script[false]")]),
            ("collect", [("enabled", "script[false]")]),
            ("use", [("enabled", "script[true]"),
                     ("statechanges", f"{ITEM_STATE}|string|off|{ACTIVATION_STATE}|boolean|true")]),
            ("analyze", [("enabled", "script[false]")]),
        ]),
        ("objectofinterest", [("id", "painting")]),
    ]),
]]

SECRET_WALL = (0x50, 0x30, 0x40)
SECRET_FLOOR = (0x30, 0x28, 0x20)
# The save screen's pictures of the flat (gathered by saves.py).
SAVE_THUMBNAILS = [
    (("case01", "quellardsecretapt", "vp_bedroom"), ("case01_quellardsecretapt_bedroom.bmp", SECRET_WALL)),
    (("case01", "quellardsecretapt", "vp_start"), ("case01_quellardsecretapt_start.bmp", SECRET_WALL)),
]
CLOSEUP_STATE = "sta_cu_1cs08_visible"

SECRET_CLOSEUPS = [("safe", closeup_pictures.opened_closeup("cu_1cs08", CLOSEUP_STATE))]
SECRET_FLAT = rooms.Room(
    "case01/quellardsecretapt",
    [rooms.Space("vp_bedroom", "bg_bedroom.tga", "closeups_vp_bedroom.txt"),
     rooms.Space("vp_start", "bg_start.tga", label="HALL")],
    SECRET_WALL, SECRET_FLOOR, exits=(rooms.BACK_TO_THE_WALL,), mesh="bedroom.kvm",
    closeups={"closeups_vp_bedroom.txt": SECRET_CLOSEUPS},
    pictures={"cu_1cs08_bg.tga": closeup_pictures.drawn("cu_1cs08")})


def background():
    canvas = Canvas(*BACKGROUND_SIZE, BACKGROUND_COLOUR, shown=Shown(BACKGROUND_SCALE))
    canvas.rect(24, 20, 152, 116, FRAME_COLOUR)
    canvas.rect(*CANVAS_RECT, CANVAS_COLOUR)
    canvas.centred_text("PAINTING", 2, (0xF0, 0xF0, 0xE0), cy=10)
    return canvas.tga()


def handle_shape(canvas, x, y, bar, knob):
    """The handle with its picture's top left at (x, y)."""
    px, py = HANDLE_PIVOT
    canvas.rect(x + 4, y + py - 6, px, 12, bar)
    canvas.rect(x, y + py - 14, 12, 28, bar)
    canvas.disc(x + px, y + py, 12, knob)


def handle():
    canvas = Canvas(*HANDLE_SIZE)
    handle_shape(canvas, 0, 0, HANDLE_COLOUR, KNOB_COLOUR)
    return canvas.tga()


def seated_corner():
    """Where the handle's picture has its top left when seated in the
    solving hole, unturned."""
    hx, hy = HOLES[SOLVING_HOLE]
    return (hx + SEAT_OFFSET[0] - HANDLE_PIVOT[0], hy + SEAT_OFFSET[1] - HANDLE_PIVOT[1])


def wear_position():
    corner = seated_corner()
    return (corner[0] - 4, corner[1] - 4)


def wear():
    """The rubbed paint: a ring round the solving hole and the handle's
    shape lying from it, unturned."""
    hx, hy = HOLES[SOLVING_HOLE]
    left, top = wear_position()
    right = max(hx + HOLE_SIZE[0] // 2 + WEAR_RING, left + HANDLE_SIZE[0] + 8)
    bottom = max(hy + HOLE_SIZE[1] // 2 + WEAR_RING, top + HANDLE_SIZE[1] + 8)
    canvas = Canvas(right - left + 1, bottom - top + 1)
    canvas.disc(hx + HOLE_SIZE[0] / 2 - left, hy + HOLE_SIZE[1] / 2 - top, WEAR_RING, WEAR_COLOUR)
    corner = seated_corner()
    handle_shape(canvas, corner[0] - left, corner[1] - top, WEAR_COLOUR, WEAR_COLOUR)
    return canvas


def wear_faults():
    """The worn paint lies round the solving hole and along the handle's
    bar seated there unturned, on the painted canvas, and round no other
    hole."""
    picture = wear()
    left, top = wear_position()
    faults = []

    def worn(x, y):
        inside = 0 <= x - left < picture.width and 0 <= y - top < picture.height
        return inside and picture.rows[y - top][x - left][:3] == WEAR_COLOUR

    hx, hy = HOLES[SOLVING_HOLE]
    if not worn(hx + HOLE_SIZE[0] // 2, hy - 4):
        faults.append(f"no wear round {SOLVING_HOLE}")
    corner = seated_corner()
    if not all(worn(corner[0] + x, corner[1] + HANDLE_PIVOT[1]) for x in range(4, HANDLE_PIVOT[0])):
        faults.append("no wear along the seated handle's bar")
    others = [ident for ident, (x, y) in HOLES.items() if ident != SOLVING_HOLE
              and worn(x + HOLE_SIZE[0] // 2, y - 4)]
    faults += [f"wear round {ident} too" for ident in others]
    canvas_x0, canvas_y0, width, height = (v * BACKGROUND_SCALE for v in CANVAS_RECT)
    canvas_x1, canvas_y1 = canvas_x0 + width, canvas_y0 + height
    if not (canvas_x0 <= left and canvas_y0 <= top and left + picture.width <= canvas_x1
            and top + picture.height <= canvas_y1):
        faults.append("the wear runs off the painted canvas")
    return faults


def hole_button(ident, x, y):
    number = ident[len("hole"):]
    return [("id", ident), ("position", f"{x}|{y}"), ("states", [
        ("st01", state("n", "sprite", sprite(f"{ident}_n", f"hole_{number}_n.tga"))),
        ("st02", state("o", "sprite", sprite(f"{ident}_o", f"hole_{number}_o.tga"))),
    ])]


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    groups = [
        ("g01-background", [
            ("id", "painting_background"),
            ("sprites", [("s01-back", sprite("background", "background.tga",
                                             scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}")),
                         ("s02-wear", sprite("wear", "wear.tga", position="%d|%d" % wear_position()))]),
        ]),
        ("g02-buttons", [
            ("id", "painting_buttons"),
            ("buttons", [(f"b{i + 1:02d}", hole_button(ident, x, y)) for i, (ident, (x, y)) in enumerate(HOLES.items())]),
        ]),
    ]
    return [("puzzle", [
        ("layout", groups),
        ("handle", sprite("handle", "handle.tga", position="%d|%d" % HANDLE_START, relativez="10")),
        ("backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
    ])]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    data.write_bytes(f"{FOLDER}/handle.tga", handle())
    data.write_bytes(f"{FOLDER}/wear.tga", wear().tga())
    # Every hole's number in letters of one size.
    scale = common_scale([ident[len("hole"):] for ident in HOLES], *HOLE_SIZE, edge=2)
    for ident in HOLES:
        number = ident[len("hole"):]
        data.write_bytes(f"{FOLDER}/hole_{number}_n.tga", labelled_button(HOLE_SIZE, HOLE_COLOUR, number, scale=scale))
        data.write_bytes(f"{FOLDER}/hole_{number}_o.tga",
                         labelled_button(HOLE_SIZE, HOLE_OVER_COLOUR, number, scale=scale))

    SECRET_FLAT.write(data)

    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
