"""//textures/multicursor.tga, the radial action cursor's one texture, and
//assets/tooltips.txt, the texts of its five buttons.

The texture is 256 x 256 texels, 32-bit, top row first. Button cells are
51-texel squares: row r (0 look, 1 use, 2 collect, 3 analyze, 4 talk) spans
y 51r..51r+50, column c (0 "_n", shown while the action is disabled; 1
"_o", enabled; 2 "_d", under the pointer) x 51c..51c+50, filled with
cell_colour(r, c): a disabled action's cell is grey, so that it does not
look like one the player can choose. Each cell carries its action's name
(NAMES) in the pictures' small capitals (drawing.SMALL_LETTERS at
SMALL_WIDE: LABEL_HEIGHT texels high, 8 apart), centred, LABEL_TOP texels
from the cell's top, white on the coloured cells and light grey on the grey
ones, each at 4.5:1 or more as drawn against its cell and
drawing.MIN_MARGIN texels clear of the cell's edges (check_labels). The name
stands over the cell's last LABEL_BOTTOM rows. A button's tooltip
(TOOLTIP_HEIGHT high, TOOLTIP_ADVANCE a letter and TOOLTIP_MARGIN wider)
shows beside the button, TOOLTIP_GAP to its right (to its left where the
screen ends first), centred on the button's rows, which no other button
shares: it covers no button's name (tooltip_place). The
side-0 strip fills x 153..202, y 0..189 with STRIP_COLOURS[0]; the side-1
strip x 204..254, y 0..189 with STRIP_COLOURS[1]. Everything else is
transparent black."""

from .drawing import (MIN_MARGIN, SMALL_LETTERS, SMALL_WIDE, Letters, Shown, check_lettering, text_faults, text_pixels,
                      text_size, units)
from .images import ALPHA_BITS, TOP_FIRST, tga_header

SIZE = 256
CELL = 51
STRIPS = [((153, 0), (203, 190)), ((204, 0), (255, 190))]
STRIP_COLOURS = [(250, 250, 0), (0, 250, 250)]
# The name on each row's cells.
NAMES = ["LOOK", "USE", "TAKE", "LAB", "TALK"]
# The actions by row, as the tooltips' keys name them.
ACTIONS = ["look", "use", "collect", "analyze", "talk"]
# Each button's tooltip names the action as its cells do ("Take" for
# collect, "Lab" for analyze), so the pointer's word and the button's agree;
# the short words also keep a tooltip from reaching far over the scene
# beside the cursor.
TOOLTIPS = [(action, NAMES[ACTIONS.index(action)].capitalize())
            for action in ("use", "collect", "analyze", "talk", "look")]
LABEL_HEIGHT = text_size("", SMALL_WIDE, SMALL_LETTERS)[1]
LABEL_BOTTOM = MIN_MARGIN
LABEL_TOP = CELL - LABEL_HEIGHT - LABEL_BOTTOM
# The least y at which the action cursor opens: its top button's pointer
# then lies below the screen's top 50 pixels, where the tooltip rises above
# the pointer.
ACTION_CURSOR_TOP = 51
# How far above the pointer a tooltip's top would rise were it shown over
# the pointer, and its height (the tooltip font's 12 pixels and a 2-pixel
# margin above and below). The game places a tooltip beside its button
# instead (tooltip_place), TOOLTIP_GAP from it.
TOOLTIP_RISE = 20
TOOLTIP_HEIGHT = 16
# A tooltip's gap to its button, beside which the game shows it.
TOOLTIP_GAP = 4
# The tooltips' font: each letter's advance, and the 2-pixel margin either
# side of the text.
TOOLTIP_ADVANCE = 8
TOOLTIP_MARGIN = 4
SCREEN_WIDTH = 800

# Where the cursor's pieces lie from the point it opens at, by side (0 its
# buttons bowed right, 1 bowed left, the hotspot's "left" orientation): the
# buttons' top left corners in the rows' order (look, use, collect,
# analyze, talk), and the strip's (x, y, width, height). The game opens
# the cursor no lower than OPEN_LOWEST, whatever point the hotspot names.
BUTTON_PLACES = {0: [(0, 0), (20, 52), (30, 107), (20, 163), (0, 215)],
                 1: [(27, 0), (9, 52), (0, 107), (9, 163), (27, 215)]}
STRIP_PLACES = {0: (19, 38, 50, 190), 1: (10, 38, 51, 190)}
OPEN_LOWEST = 300
HEIGHT = 215 + CELL


def opened_at(position):
    """Where the game opens the cursor asked for at position (x, y)."""
    return position[0], min(position[1], OPEN_LOWEST)


def pieces(position, side):
    """The screen rectangles (x0, y0, x1, y1) of the cursor's buttons and
    strip, opened for position (x, y) on the side."""
    x, y = opened_at(position)
    out = [(x + bx, y + by, x + bx + CELL, y + by + CELL) for bx, by in BUTTON_PLACES[side]]
    sx, sy, sw, sh = STRIP_PLACES[side]
    return out + [(x + sx, y + sy, x + sx + sw, y + sy + sh)]


def tooltip_reach(position, side):
    """The screen rectangles a button's tooltip covers, one per button, as
    the game places them: beside the button, TOOLTIP_GAP to its right
    (to its left where the screen would end first), centred on the
    button's rows, as wide as its name in the tooltips' font with their
    margin, and a pixel of border round it."""
    texts = dict(TOOLTIPS)
    out = []
    for (x0, y0, _, _), action in zip(pieces(position, side)[:5], ACTIONS):
        left, top, width, height = tooltip_place((x0, y0), texts[action])
        out.append((left - 1, top - 1, left + width + 1, top + height + 1))
    return out


def extent(position, side):
    """The rectangle round the opened cursor's pieces."""
    rects = pieces(position, side)
    return (min(r[0] for r in rects), min(r[1] for r in rects), max(r[2] for r in rects), max(r[3] for r in rects))


def cell_colour(row, column):
    """Red, green, blue of a button cell; all fifteen differ from each other
    and from the strips. The disabled column is grey, the column under the
    pointer darker than the enabled one."""
    if column == 0:
        grey = 50 + 6 * row
        return (grey, grey, grey)
    if column == 2:
        return (16 + 22 * row, 66, 118)
    return (24 + 20 * row, 78, 132)


def label_colour(column):
    """The name's letters: white, and light grey on the grey cells; both
    read at 4.5:1 or more on their cells as drawn."""
    return (224, 224, 224) if column == 0 else (255, 255, 255)


def label_width(name):
    return text_size(name, SMALL_WIDE, SMALL_LETTERS)[0]


def label_left(name):
    return (CELL - label_width(name)) // 2


# Per row, the texels of its name in a cell (relative to the cell).
LABEL_TEXELS = [text_pixels(label_left(name), LABEL_TOP, name, SMALL_WIDE, SMALL_LETTERS) for name in NAMES]


def on_label(row, x, y):
    """Whether texel (x, y) of a cell of the row (relative to the cell) is a
    letter of its name."""
    return (x, y) in LABEL_TEXELS[row]


def tooltip_place(button, text):
    """(x, y, width, height) of the tooltip of the button whose top left
    lies at button (x, y) on the screen, as the game places it."""
    width = len(text) * TOOLTIP_ADVANCE + TOOLTIP_MARGIN
    x = button[0] + CELL + TOOLTIP_GAP
    if x + width > SCREEN_WIDTH:
        x = button[0] - TOOLTIP_GAP - width
    return x, button[1] + (CELL - TOOLTIP_HEIGHT) // 2, width, TOOLTIP_HEIGHT


def texel(x, y):
    for side, ((left, top), (right, bottom)) in enumerate(STRIPS):
        if left <= x < right and top <= y < bottom:
            return STRIP_COLOURS[side] + (255,)
    row, column = y // CELL, x // CELL
    if row < 5 and column < 3:
        if on_label(row, x - column * CELL, y - row * CELL):
            return label_colour(column) + (255,)
        return cell_colour(row, column) + (255,)
    return (0, 0, 0, 0)


def check_labels():
    """Every cell's name reads on its cell with the plate's margin round it,
    in each of the button's states (its three cells)."""
    check_lettering(SMALL_LETTERS, SMALL_WIDE)
    for row in range(5):
        for column in range(3):
            cells = [[texel(column * CELL + x, row * CELL + y) for x in range(CELL)] for y in range(CELL)]
            letters = LABEL_TEXELS[row]
            left = label_left(NAMES[row])
            box = (left, LABEL_TOP, left + label_width(NAMES[row]), LABEL_TOP + LABEL_HEIGHT)
            faults, misplaced = text_faults(cells, CELL, CELL, NAMES[row], label_colour(column) + (255,), box,
                                            Letters(letters, units(SMALL_WIDE)), Shown())
            for fault in faults + misplaced:
                raise ValueError(f"action cursor cell {row}, {column}: {fault}")


def texture():
    body = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            r, g, b, a = texel(x, y)
            body += bytes((b, g, r, a))
    return tga_header(SIZE, SIZE, 32, 2, TOP_FIRST | ALPHA_BITS[32]) + bytes(body)


def write(data):
    check_labels()
    data.write_bytes("textures/multicursor.tga", texture())
    from . import interviews

    data.extend_proplist("assets/tooltips.txt", TOOLTIPS + interviews.TOOLTIPS)
