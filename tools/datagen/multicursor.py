"""//textures/multicursor.tga, the radial action cursor's one texture, and
//assets/tooltips.txt, the texts of its five buttons.

The texture is 256 x 256 texels, 32-bit, top row first. Button cells are
51-texel squares: row r (0 look, 1 use, 2 collect, 3 analyze, 4 talk) spans
y 51r..51r+50, column c (0 "_n", shown while the action is disabled; 1
"_o", enabled; 2 "_d", under the pointer) x 51c..51c+50, filled with
cell_colour(r, c): a disabled action's cell is grey, so that it does not
look like one the player can choose. Each cell carries its action's name
(NAMES) in the 5 x 7 letters, centred, LABEL_TOP texels from the cell's
top, white on the coloured cells and darker grey on the grey ones. The name
stands at the cell's foot: a button's tooltip shows 20 pixels above the
pointer (TOOLTIP_RISE) and is TOOLTIP_HEIGHT high, so from a pointer on the
button it reaches the name only from the cell's last rows. The
side-0 strip fills x 153..202, y 0..189 with STRIP_COLOURS[0]; the side-1
strip x 204..254, y 0..189 with STRIP_COLOURS[1]. Everything else is
transparent black."""

from .drawing import LETTERS, text_size
from .images import ALPHA_BITS, TOP_FIRST, tga_header

SIZE = 256
CELL = 51
STRIPS = [((153, 0), (203, 190)), ((204, 0), (255, 190))]
STRIP_COLOURS = [(250, 250, 0), (0, 250, 250)]
TOOLTIPS = [("use", "Use"), ("collect", "Collect"), ("analyze", "Analyze"), ("talk", "Talk"), ("look", "Look")]
# The name on each row's cells.
NAMES = ["LOOK", "USE", "TAKE", "LAB", "TALK"]
LABEL_TOP = 42
LABEL_HEIGHT = 7
# How far above the pointer the action cursor puts a tooltip's top, and its
# height (the tooltip font's 12 pixels and a 2-pixel margin above and below).
TOOLTIP_RISE = 20
TOOLTIP_HEIGHT = 16


def cell_colour(row, column):
    """Red, green, blue of a button cell; all fifteen differ from each other
    and from the strips. The disabled column is grey, the column under the
    pointer darker than the enabled one."""
    if column == 0:
        grey = 70 + 8 * row
        return (grey, grey, grey)
    if column == 2:
        return (20 + 30 * row, 90, 150)
    return (40 + 40 * row, 140, 200)


def label_colour(column):
    return (130, 130, 130) if column == 0 else (255, 255, 255)


def on_label(row, x, y):
    """Whether texel (x, y) of a cell of the row (relative to the cell) is a
    letter of its name."""
    name = NAMES[row]
    left = (CELL - text_size(name, 1)[0]) // 2
    dx, dy = x - left, y - LABEL_TOP
    if dx < 0 or dy < 0 or dy >= LABEL_HEIGHT:
        return False
    index, column = divmod(dx, 6)
    return index < len(name) and column < 5 and LETTERS[name[index]].split()[dy][column] == "1"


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


def texture():
    body = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            r, g, b, a = texel(x, y)
            body += bytes((b, g, r, a))
    return tga_header(SIZE, SIZE, 32, 2, TOP_FIRST | ALPHA_BITS[32]) + bytes(body)


def write(data):
    data.write_bytes("textures/multicursor.tga", texture())
    from . import interviews

    data.extend_proplist("assets/tooltips.txt", TOOLTIPS + interviews.TOOLTIPS)
