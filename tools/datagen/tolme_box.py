"""The Tolme box puzzle's data and the upstairs flat its cut scene leads
to, drawn here in flat distinct colours.

- textures/puzzles/tolmebox/tolme_layout.txt: "groups" holds
  "g01-background" (group "tolme_box": BACKGROUND_SIZE picture of
  BACKGROUND_COLOUR labelled "TOLME BOX" with the 7 by 7 grid's inner cells
  and pockets drawn in CELL_COLOUR, scaled BACKGROUND_SCALE times to the
  800 x 600 screen), "g02-backbutton" (the button "back_btn" at
  BACK_POSITION), "g03-pieces" and "g04-easypieces": the 25 tiles in solved
  order ("tile01" .. "tile25" and "easy01" .. "easy25"), both cut from the
  one picture "tolme_lid.tga" (5 by 5 squares of TILE_SIZE pixels, square j
  of tile_colour(j) with a dark edge and its number j + 1 in white on a
  dark plate), and
  "g05-gridcoords": the column x and row y positions of the cells, PITCH
  apart from GRID_ORIGIN.
- movies/OrselApt_Tolme_Box.bik: the lid opening (drawn by story_movies.py).
- sounds/hi10_tn.ogg (the hint), 2ls16_tn.ogg (the case line), with their
  subtitles in "scenes/vo_subtitles.txt".
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "tolmebox" (BOX_BOUNDS at
  BOX_POSITION): using it sets ACTIVATION_STATE.
- "case02/orsel_apt_upstairs" (//scenes/case02/orsel_apt_upstairs/), the cut
  scene's target: no title card; two rooms (rooms.py), the player alone:
  "vp01" (the default), the living room (FLAT_WALL over STAIRS_FLOOR) with
  the door back to the riverbank's puzzles and a door to
  "vp_stairs_bedroom", the bedroom under the stairs (STAIRS_WALL), which
  holds the close-up "cu_2ls16c" opened by CLOSE_UP_STATE, the box open
  (closeup_pictures.py).
"""

import tempfile

from . import closeup_pictures, contributions, media, rooms
from .drawing import Canvas, Shown
from .layouts import sprite

FOLDER = "textures/puzzles/tolmebox"
LAYOUT = f"{FOLDER}/tolme_layout.txt"
ACTIVATION_STATE = "sta_tolmeboxpuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x3A, 0x2A, 0x1A)
CELL_COLOUR = (0x1E, 0x16, 0x0E)
BACK_POSITION = (740, 20)

SIDE = 7
TILES = 5
TILE_SIZE = 56
PITCH = 60
# The bottom pocket's tile ends 4 above the bottom 100 rows, where the
# line of every opening shows its subtitle; the rows fall on the quarter
# size background's pixels.
GRID_ORIGIN = (190, 80)
POCKETS = [(0, 3), (3, 0), (3, 6), (6, 3)]  # (row, column)
COLUMNS = [GRID_ORIGIN[0] + PITCH * c for c in range(SIDE)]
ROWS = [GRID_ORIGIN[1] + PITCH * r for r in range(SIDE)]
LID = "tolme_lid.tga"
MOVIE = "OrselApt_Tolme_Box.bik"

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "hi10_tn": (1.0, 466.0, "Slide the tiles back into order, 1 to 25."),
    "2ls16_tn": (1.1, 415.0, "A puzzle box. The lid must open somehow."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

BOX_BOUNDS = (0, 0, 60, 40)
BOX_POSITION = (350, 155)
RIVERBANK_VP02_HOTSPOTS = [
    contributions.use_hotspot("tolmebox", BOX_BOUNDS, BOX_POSITION, (380, 135), ACTIVATION_STATE)]

FLAT_WALL = (0x30, 0x40, 0x50)
STAIRS_WALL = (0x40, 0x48, 0x30)
# The save screen's pictures of the flat (gathered by saves.py).
SAVE_THUMBNAILS = [
    (("case02", "orsel_apt_upstairs", "vp01"), ("case02_orsel_apt_upstairs_vp01.bmp", FLAT_WALL)),
    (("case02", "orsel_apt_upstairs", "vp_stairs_bedroom"), ("case02_orsel_apt_upstairs_stairs_bedroom.bmp", STAIRS_WALL)),
]
STAIRS_FLOOR = (0x30, 0x28, 0x20)
CLOSE_UP_STATE = "sta_2ls16c_visible"


FLAT = rooms.Room(
    "case02/orsel_apt_upstairs",
    [rooms.Space("vp01", "bg_vp01.tga", label="LIVING ROOM"),
     rooms.Space("vp_stairs_bedroom", "bg_stairs.tga", "closeups_stairs.txt", label="BEDROOM", wall=STAIRS_WALL)],
    FLAT_WALL, STAIRS_FLOOR, mesh="orsel_apt_upstairs.kvm",
    closeups={"closeups_stairs.txt": [("box", closeup_pictures.opened_closeup("cu_2ls16c", CLOSE_UP_STATE))]},
    pictures={"cu_2ls16c_bg.tga": closeup_pictures.drawn("cu_2ls16c")})


def tile_colour(j):
    return (0x40 + 0x28 * (j % TILES), 0x50 + 0x20 * (j // TILES), 0xA0)


def lid():
    canvas = Canvas(TILE_SIZE * TILES, TILE_SIZE * TILES)
    for j in range(TILES * TILES):
        x, y = TILE_SIZE * (j % TILES), TILE_SIZE * (j // TILES)
        canvas.rect(x, y, TILE_SIZE, TILE_SIZE, (0x20, 0x20, 0x30))
        canvas.rect(x + 2, y + 2, TILE_SIZE - 4, TILE_SIZE - 4, tile_colour(j))
        # The number on a dark plate, which every tile colour leaves legible.
        canvas.rect(x + 12, y + 14, 42, 30, (0x20, 0x20, 0x30))
        canvas.text(x + 16, y + 18, str(j + 1), 3, (0xF8, 0xF8, 0xF8))
    return canvas.tga()


def background():
    canvas = Canvas(*BACKGROUND_SIZE, BACKGROUND_COLOUR, shown=Shown(BACKGROUND_SCALE))
    canvas.centred_text("TOLME BOX", 2, (0xF0, 0xF0, 0xE0), cy=10)
    cells = [(r, c) for r in range(1, SIDE - 1) for c in range(1, SIDE - 1)] + POCKETS
    for r, c in cells:
        # The grid drawn a quarter of its size, under the tiles' places.
        canvas.rect(COLUMNS[c] // BACKGROUND_SCALE, ROWS[r] // BACKGROUND_SCALE, TILE_SIZE // BACKGROUND_SCALE,
                    TILE_SIZE // BACKGROUND_SCALE, CELL_COLOUR)
    return canvas.tga()


def tiles(prefix):
    entries = []
    for j in range(TILES * TILES):
        x, y = TILE_SIZE * (j % TILES), TILE_SIZE * (j // TILES)
        entries.append((f"t{j + 1:02d}", [("id", f"{prefix}{j + 1:02d}"), ("texture", LID),
                                          ("texturecoords", f"{x}|{y}|{x + TILE_SIZE - 1}|{y + TILE_SIZE - 1}")]))
    return entries


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    return [("groups", [
        ("g01-background", [
            ("id", "tolme_box"),
            ("sprites", [("s01-back", sprite("background", "background.tga",
                                             scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}"))]),
        ]),
        ("g02-backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
        ("g03-pieces", tiles("tile")),
        ("g04-easypieces", tiles("easy")),
        ("g05-gridcoords", [("columns", "|".join(map(str, COLUMNS))), ("rows", "|".join(map(str, ROWS)))]),
    ])]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    data.write_bytes(f"{FOLDER}/{LID}", lid())
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
    FLAT.write(data)
