"""//textures/multicursor.tga, the radial action cursor's one texture, and
//assets/tooltips.txt, the texts of its five buttons.

The texture is 256 x 256 texels, 32-bit, top row first. Button cells are
51-texel squares: row r (0 look, 1 use, 2 collect, 3 analyze, 4 talk) spans
y 51r..51r+50, column c (0 "_n", 1 "_o", 2 "_d") x 51c..51c+50, filled with
CELL_COLOUR(r, c). The side-0 strip fills x 153..202, y 0..189 with
STRIP_COLOURS[0]; the side-1 strip x 204..254, y 0..189 with
STRIP_COLOURS[1]. Everything else is transparent black."""

from .images import ALPHA_BITS, TOP_FIRST, tga_header

SIZE = 256
CELL = 51
STRIPS = [((153, 0), (203, 190)), ((204, 0), (255, 190))]
STRIP_COLOURS = [(250, 250, 0), (0, 250, 250)]
TOOLTIPS = [("use", "Use"), ("collect", "Collect"), ("analyze", "Analyze"), ("talk", "Talk"), ("look", "Look")]


def cell_colour(row, column):
    """Red, green, blue of a button cell; all fifteen differ from each other
    and from the strips."""
    return (40 + 40 * row, 60 + 80 * column, 200)


def texel(x, y):
    for side, ((left, top), (right, bottom)) in enumerate(STRIPS):
        if left <= x < right and top <= y < bottom:
            return STRIP_COLOURS[side] + (255,)
    row, column = y // CELL, x // CELL
    if row < 5 and column < 3:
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
