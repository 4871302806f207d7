"""The cigar band puzzle's data, drawn here in flat distinct colours.

- textures/puzzles/cigar_bands/puzzle_cigarband_layout.txt: "groups" holds
  "g01-background" (group "cigarband_puzzle": BACKGROUND_SIZE picture of
  BACKGROUND_COLOUR labelled "CIGAR BANDS", scaled BACKGROUND_SCALE times to
  the 800 x 600 screen), "g02-backbutton" (the button "back_btn" at
  BACK_POSITION, with the general back-button pictures of voice_lines.py)
  and then the seven BANDS in stacking order (the first on top), each a
  BAND_SIZE picture of its colour labelled "BAND N" by its place in that
  order, at its (x, y). Every band but NO_POLYGON has a hit polygon
  covering its picture; NO_POLYGON is hit by its picture's boundary. No
  band lies over another's label (band_faults): the one overlap, BAND 3's
  corner over BAND 4's, leaves both labels whole. The bands outside the
  solution are the ones the solved puzzle hides, "piece6" .. "piece19"
  (SOLVED_HIDDEN), so that the solved screen keeps only the box's three. "solution" asks for "piece2" at SOLUTION
  offsets from "piece1" and "piece3" below it; "piece1" and "piece2" start
  in place, "piece3" does not. The background group also holds the box's
  "lid" (LID_SIZE at LID_POSITION) under the bands' first places: the pale
  marks where its three bands were glued (the SOLUTION's places, a scrap
  of each band's colour left at the edge of its mark), so that the screen
  shows which bands are the box's and where the third goes (BAND 1 and
  BAND 2 start on their marks; puzzle_clues.py).
- sounds/hi02_tn.ogg, 1cn05_tn.ogg, 1cn05a_tn.ogg: about a second each (the
  hint line, the case line and the solved comment), with their subtitles in
  "scenes/vo_subtitles.txt".
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "cigarbox" (CIGAR_BOX_BOUNDS
  at CIGAR_BOX_POSITION): using it sets ACTIVATION_STATE, which opens the
  puzzle; a click walks the player to it (hotspots.py places its point of
  interest).
- The evidence item "1cn05" (the matched bands), its picture item_tiles'.
"""

import tempfile

from . import contributions, item_tiles, media
from .drawing import Canvas, Shown, label_scale, labelled_button, small_design, text_size
from .layouts import sprite

FOLDER = "textures/puzzles/cigar_bands"
LAYOUT = f"{FOLDER}/puzzle_cigarband_layout.txt"
ACTIVATION_STATE = "sta_cigarbandpuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x2A, 0x55, 0x3C)
BACK_POSITION = (740, 20)

BAND_SIZE = (120, 40)
# id: (x, y, colour)
BANDS = {
    "piece1": (100, 120, (0xD0, 0x30, 0x30)),
    "piece2": (230, 120, (0x30, 0x60, 0xD0)),
    "piece3": (480, 380, (0xE0, 0xC0, 0x20)),
    "piece8": (594, 414, (0xA0, 0x40, 0xC0)),
    "piece9": (300, 300, (0x30, 0xB0, 0xB0)),
    "piece6": (600, 150, (0xF0, 0x80, 0x20)),
    "piece7": (600, 250, (0x90, 0x90, 0x90)),
}
NO_POLYGON = "piece8"
BAND_EDGE = 2
# The numbers of the band ids the solved puzzle hides.
SOLVED_HIDDEN = range(6, 20)
SOLUTION = [("piece1", (0, 0)), ("piece2", (130, 0)), ("piece3", (0, 50))]
# The cigar box's lid, under the solution's places with "piece1" where it
# starts: its wood, the pale marks of the bands and the torn scraps.
LID_POSITION = (80, 96)
LID_SIZE = (290, 134)
LID_COLOUR = (0x6A, 0x44, 0x24)
LID_EDGE = (0x4A, 0x2E, 0x18)
MARK_COLOUR = (0xC8, 0xB0, 0x88)
SCRAP_WIDTH = 6

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "hi02_tn": (1.0, 440.0, "Match the bands that belong to one box."),
    "1cn05_tn": (1.1, 494.0, "Three of these bands were torn from one cigar box."),
    "1cn05a_tn": (0.9, 587.0, "Red, blue and gold: the same box."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

CIGAR_BOX_BOUNDS = (0, 0, 60, 40)
CIGAR_BOX_POSITION = (150, 250)
RIVERBANK_VP02_HOTSPOTS = [
    contributions.use_hotspot("cigarbox", CIGAR_BOX_BOUNDS, CIGAR_BOX_POSITION, (180, 220), ACTIVATION_STATE)]

ITEM = "1cn05"
INVENTORY_ITEMS = [(ITEM, [("type", "evidence"),
                           ("sprite", item_tiles.sprite_of(ITEM))])]


def picture_file(ident):
    """The band's picture: "band" + its number ("piece3": "band3.tga")."""
    return "band" + ident[len("piece"):] + ".tga"


def background():
    canvas = Canvas(*BACKGROUND_SIZE, BACKGROUND_COLOUR, shown=Shown(BACKGROUND_SCALE))
    canvas.centred_text("CIGAR BANDS", 2, (0xF0, 0xF0, 0xE0), cy=12)
    return canvas.tga()


def lid():
    """The lid: the mark of each band of the solution at its place, a torn
    scrap of the band's colour along the mark's left and bottom edges."""
    width, height = LID_SIZE
    canvas = Canvas(width, height, LID_EDGE)
    canvas.rect(4, 4, width - 8, height - 8, LID_COLOUR)
    first_x, first_y, _ = BANDS[SOLUTION[0][0]]
    for ident, (dx, dy) in SOLUTION:
        x, y = first_x + dx - LID_POSITION[0], first_y + dy - LID_POSITION[1]
        canvas.rect(x, y, *BAND_SIZE, MARK_COLOUR)
        colour = BANDS[ident][2]
        for k in range(0, BAND_SIZE[1], 8):
            canvas.rect(x, y + k, SCRAP_WIDTH - (k // 8) % 2 * 2, 5, colour)
        for k in range(0, BAND_SIZE[0], 12):
            canvas.rect(x + k, y + BAND_SIZE[1] - 4 + (k // 12) % 2, 7, 4 - (k // 12) % 2, colour)
    return canvas


def lid_faults():
    """The lid marks every band of the solution at its place, in the band's
    colour, and only those: each mark's scrap is its band's colour."""
    picture = lid()
    first_x, first_y, _ = BANDS[SOLUTION[0][0]]
    faults = []
    for ident, (dx, dy) in SOLUTION:
        x, y = first_x + dx - LID_POSITION[0], first_y + dy - LID_POSITION[1]
        if not (0 <= x and 0 <= y and x + BAND_SIZE[0] <= LID_SIZE[0] and y + BAND_SIZE[1] <= LID_SIZE[1]):
            faults.append(f"{ident}'s mark off the lid")
            continue
        if picture.rows[y + BAND_SIZE[1] // 2][x + BAND_SIZE[0] // 2][:3] != MARK_COLOUR:
            faults.append(f"no mark where {ident} goes")
        if picture.rows[y + 1][x + 1][:3] != BANDS[ident][2]:
            faults.append(f"{ident}'s mark keeps no scrap of its colour")
    return faults


def label_box(number):
    """(left, top, right, bottom) of the label "BAND number" on its band."""
    text = f"BAND {number}"
    scale, design = small_design(text, label_scale(text, *BAND_SIZE, edge=BAND_EDGE), *BAND_SIZE, edge=BAND_EDGE)
    width, height = text_size(text, scale, design)
    left, top = int(round(BAND_SIZE[0] / 2 - width / 2)), int(round(BAND_SIZE[1] / 2 - height / 2))
    return left, top, left + width, top + height


def band_faults():
    """Every band's label shows whole at the start (no band above it covers
    it), and the bands left over when solved are the solution's."""
    faults = []
    places = list(BANDS.items())
    for i, (ident, (x, y, _)) in enumerate(places):
        left, top, right, bottom = label_box(i + 1)
        for above, (ax, ay, _) in places[:i]:
            if ax < x + right and x + left < ax + BAND_SIZE[0] and ay < y + bottom and y + top < ay + BAND_SIZE[1]:
                faults.append(f"{above} covers {ident}'s label")
        hidden = int(ident[len("piece"):]) in SOLVED_HIDDEN
        if hidden == any(ident == kept for kept, _ in SOLUTION):
            faults.append(f"{ident} {'hidden' if hidden else 'kept'} when solved")
    return faults


def band_entry(ident, x, y):
    width, height = BAND_SIZE
    entry = [("id", ident), ("x", str(x)), ("y", str(y)), ("z", "0")]
    if ident != NO_POLYGON:
        entry.append(("polygon", f"0|0|{width}|0|{width}|{height}|0|{height}"))
    return entry + [("sprite", sprite(ident, picture_file(ident)))]


def layout():
    from .voice_lines import scatter_back_button  # imported late: voice_lines imports the scene modules
    groups = [
        ("g01-background", [
            ("id", "cigarband_puzzle"),
            ("sprites", [("s01-back", sprite("background", "background.tga",
                                             scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}")),
                         ("s02-lid", sprite("lid", "lid.tga", position="%d|%d" % LID_POSITION))]),
        ]),
        ("g02-backbutton", scatter_back_button(BACK_POSITION)),
    ]
    groups += [(f"b{i + 1:02d}-{ident}", band_entry(ident, x, y)) for i, (ident, (x, y, _)) in enumerate(BANDS.items())]
    solution = [(ident, f"{dx}|{dy}") for ident, (dx, dy) in SOLUTION]
    return [("groups", groups), ("solution", solution)]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    data.write_bytes(f"{FOLDER}/lid.tga", lid().tga())
    for i, (ident, (_, _, colour)) in enumerate(BANDS.items()):
        data.write_bytes(f"{FOLDER}/{picture_file(ident)}", labelled_button(BAND_SIZE, colour, f"BAND {i + 1}", edge=BAND_EDGE))
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
