"""//dataroot/textures/fonts/: the raster fonts of the game and their list
"fonts.txt", plus a damaged list for the font tests under textures/test/fonts/;
and the subtitle bar's background, textures/subtitleBG.tga: 16 x 16 opaque
STRIP (black). The bar blends it over the picture at 0.4 at most, so the
strip darkens what lies under the subtitles to 60 percent.

Font image format. A 32-bit TGA, rows stored top row first. The picture is
cut into text rows of "rowheight" pixel rows each. The first pixel row of a
text row is its marker row; the rowheight - 1 rows below it hold the glyphs.
In a marker row a glyph is a run of opaque white pixels (255, 255, 255,
255) as long as the glyph's advance; opaque black pixels right after the run
would mark image reaching past the advance on the right, and the last opaque
black pixel before the run image reaching back under the previous glyph
(only the outlined fonts below use it). Any other colour separates glyphs: every white run
is followed by one transparent pixel. Glyphs stand left to right in the
order of the font's characters and carry on in the next text row; a marker
row with no further white run ends the text row.

Font list format. A property list with one group "fonts" whose entries
(names free, read in file order) hold "id" (the font's id, also the id of
its texture), "texture" (the image file relative to the fonts folder),
"rowheight" (pixels, marker row included) and, optionally, "characters"
(the font's characters in glyph order; the printable ASCII characters,
space to tilde, when absent).

Glyphs. Every character from space to tilde is drawn from a 3 x 5 pixel
design (GLYPHS), each design pixel a square of "scale" pixels in the font's
colour, opaque, on a transparent ground; the design stands on the last glyph
rows of its text row (blank rows above it). A glyph's advance is 4 x scale
pixels: its design and one blank column. A narrow font gives its scale as
((widths of the three design columns and of the blank column), row scale)
instead: its advance is the sum of the widths (the phone's LucindaSans10,
whose lines of 150 pixels must hold "You have 99 New Messages").

The credits' and title cards' font (FINE: frizquadrata24) is drawn from a
finer design of 5 x 7 pixels (fine_glyphs: the capitals and digits of the
generator's pictures, drawing.LETTERS, and lower case letters and signs of
its own), in which "W" and "H", "s" and "f" read apart; its advance is 6 x
scale pixels (font_advance).

Every font leaves at least LINE_GAP blank rows in its glyph rows beyond its
design (and the edge of an outlined font): a text area spaces its lines by
the font's size (row height - 1) unless told otherwise, and those rows part
one line's letters from the next.

Outlined fonts (OUTLINED: the fonts of subtitles, dialogs and the item
descriptions, which stand over any picture) draw every glyph with an opaque
black edge one pixel wide around its letter pixels (sides and corners), so
that a letter has dark pixels around it whatever lies behind the text, and
fill the rest of the glyph's cell (its advance wide, all its glyph rows
high) with GROUND, black at GROUND_ALPHA: a line of text stands on a dark
band of its own, so that its letters keep their contrast over the brightest
picture even where the subtitle strip lets it show through (the strip
darkens to 60 percent only). The design starts on the second glyph row,
under the edge's top row, and the rows below the edge's bottom row stay
blank: the font's size (row height - 1) is the line height of a text area
that keeps the font's, and those blank rows part one line from the next.
The edge's left column lies one pixel left of the glyph's advance, marked
by a black marker pixel before the white run; glyphs then stand advance + 2
pixels apart in the picture.

The tooltips' black font (tahoma10black) fills its glyph cells in the same
way with LIGHT_GROUND, white at LIGHT_GROUND_ALPHA: a greyed action's
tooltip (its box a translucent mid grey) keeps its black letters readable
over the darkest picture, and on the light boxes and the PDA's pale screen
the band hardly shows (GROUNDS). Its design stands one column in from the
cell's left and between its blank rows (as many above as below, one more
above when odd), so that the ground lies all round every letter.

The images are stored run-length encoded (TGA image type 10).
"""

import struct
from itertools import groupby
from operator import itemgetter

from .images import ALPHA_BITS, TOP_FIRST, tga_header

FOLDER = "textures/fonts"
TEST_FOLDER = "textures/test/fonts"
IMAGE_WIDTH = 256
CHARACTERS = "".join(chr(c) for c in range(32, 127))
DESIGN_WIDTH, DESIGN_HEIGHT = 3, 5

# Bytes blue, green, red, alpha.
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)
COLOURS = {
    "white": (255, 255, 255, 255),
    "black": (0, 0, 0, 255),
    "blue": (255, 128, 64, 255),
    # The subtitles' blue: light enough to read on the dark band of GROUND.
    "lightblue": (255, 190, 128, 255),
    "grey": (200, 200, 200, 255),
}

# (font id, row height, design scale, colour): every font the screens ask for.
# The outlined fonts' rows: the edge, the design, the edge and blank rows
# (tahoma10: 1 + 10 + 1 + 2, TW_CEN_MT16: 1 + 15 + 1 + 3) under the marker.
FONTS = [
    ("tahoma10", 15, 2, "white"),
    ("tahoma10black", 13, 2, "black"),
    ("tahoma10sys", 13, 2, "grey"),
    ("TW_CEN_MT16", 21, 3, "white"),
    ("TW_CEN_MT16_BLUE", 21, 3, "lightblue"),
    ("twcenmt14white", 15, 2, "white"),
    ("cenmt14white", 15, 2, "white"),
    ("cenmt12white", 13, 2, "white"),
    # The load screen draws it at half its size: letters 10 pixels high on
    # whole pixels (an even number of blank rows above them).
    ("comic18", 25, 4, "white"),
    ("comic18_blue", 19, 3, "blue"),
    ("OCRA18", 19, 3, "white"),
    ("frizquadrata24", 25, 3, "white"),
]

# The fonts drawn from the finer 5 x 7 design (fine_glyphs).
FINE = {"frizquadrata24"}

# The fonts drawn with a dark edge round their letters: the subtitles'
# (voice lines, interviews, cut scenes, phone messages and puzzle remarks)
# and the message box's (dialogs, item descriptions).
OUTLINED = {"tahoma10", "TW_CEN_MT16", "TW_CEN_MT16_BLUE"}
EDGE = (0, 0, 0, 255)
GROUND_ALPHA = 153
GROUND = (0, 0, 0, GROUND_ALPHA)
LIGHT_GROUND_ALPHA = 102
LIGHT_GROUND = (255, 255, 255, LIGHT_GROUND_ALPHA)
# The ground each font fills its glyph cells with; the outlined fonts take
# GROUND.
GROUNDS = {"tahoma10black": LIGHT_GROUND}
# Blank glyph rows beyond the design that part two lines of a text area.
LINE_GAP = 2
BLACK_MARK = (0, 0, 0, 255)
STRIP = (0, 0, 0, 255)
STRIP_SIZE = 16

GLYPHS = {
    " ": "000 000 000 000 000",
    "!": "010 010 010 000 010",
    '"': "101 101 000 000 000",
    "#": "101 111 101 111 101",
    "$": "011 110 010 011 110",
    "%": "101 001 010 100 101",
    "&": "010 101 010 101 011",
    "'": "010 010 000 000 000",
    "(": "001 010 010 010 001",
    ")": "100 010 010 010 100",
    "*": "000 101 010 101 000",
    "+": "000 010 111 010 000",
    ",": "000 000 000 010 100",
    "-": "000 000 111 000 000",
    ".": "000 000 000 000 010",
    "/": "001 001 010 100 100",
    "0": "111 101 101 101 111",
    "1": "010 110 010 010 111",
    "2": "111 001 111 100 111",
    "3": "111 001 011 001 111",
    "4": "101 101 111 001 001",
    "5": "111 100 111 001 111",
    "6": "111 100 111 101 111",
    "7": "111 001 010 010 010",
    "8": "111 101 111 101 111",
    "9": "111 101 111 001 111",
    ":": "000 010 000 010 000",
    ";": "000 010 000 010 100",
    "<": "001 010 100 010 001",
    "=": "000 111 000 111 000",
    ">": "100 010 001 010 100",
    "?": "111 001 011 000 010",
    "@": "111 101 111 100 111",
    "A": "010 101 111 101 101",
    "B": "110 101 110 101 110",
    "C": "011 100 100 100 011",
    "D": "110 101 101 101 110",
    "E": "111 100 110 100 111",
    "F": "111 100 110 100 100",
    "G": "011 100 101 101 011",
    "H": "101 101 111 101 101",
    "I": "111 010 010 010 111",
    "J": "001 001 001 101 010",
    "K": "101 101 110 101 101",
    "L": "100 100 100 100 111",
    "M": "101 111 111 101 101",
    "N": "110 101 101 101 101",
    "O": "010 101 101 101 010",
    "P": "110 101 110 100 100",
    "Q": "010 101 101 110 011",
    "R": "110 101 110 101 101",
    "S": "011 100 010 001 110",
    "T": "111 010 010 010 010",
    "U": "101 101 101 101 111",
    "V": "101 101 101 101 010",
    "W": "101 101 111 111 101",
    "X": "101 101 010 101 101",
    "Y": "101 101 010 010 010",
    "Z": "111 001 010 100 111",
    "[": "011 010 010 010 011",
    "\\": "100 100 010 001 001",
    "]": "110 010 010 010 110",
    "^": "010 101 000 000 000",
    "_": "000 000 000 000 111",
    "`": "100 010 000 000 000",
    "a": "000 011 101 101 011",
    "b": "100 110 101 101 110",
    "c": "000 011 100 100 011",
    "d": "001 011 101 101 011",
    "e": "000 010 111 100 011",
    "f": "001 010 111 010 010",
    "g": "000 011 101 011 110",
    "h": "100 110 101 101 101",
    "i": "010 000 010 010 010",
    "j": "001 000 001 101 010",
    "k": "100 101 110 101 101",
    "l": "110 010 010 010 111",
    "m": "000 111 111 101 101",
    "n": "000 110 101 101 101",
    "o": "000 010 101 101 010",
    "p": "000 110 101 110 100",
    "q": "000 011 101 011 001",
    "r": "000 011 100 100 100",
    "s": "000 011 100 001 110",
    "t": "010 111 010 010 011",
    "u": "000 101 101 101 011",
    "v": "000 101 101 101 010",
    "w": "000 101 101 111 111",
    "x": "000 101 010 010 101",
    "y": "000 101 101 011 110",
    "z": "000 111 001 010 111",
    "{": "011 010 110 010 011",
    "|": "010 010 010 010 010",
    "}": "110 010 011 010 110",
    "~": "000 001 111 100 000",
}


# The finer design's lower case letters and signs, seven rows of five.
FINE_GLYPHS = {
    "a": "00000 00000 01110 00001 01111 10001 01111",
    "b": "10000 10000 10110 11001 10001 10001 11110",
    "c": "00000 00000 01110 10000 10000 10001 01110",
    "d": "00001 00001 01101 10011 10001 10001 01111",
    "e": "00000 00000 01110 10001 11111 10000 01110",
    "f": "00110 01001 01000 11100 01000 01000 01000",
    "g": "00000 01111 10001 10001 01111 00001 01110",
    "h": "10000 10000 10110 11001 10001 10001 10001",
    "i": "00100 00000 01100 00100 00100 00100 01110",
    "j": "00010 00000 00110 00010 00010 10010 01100",
    "k": "10000 10000 10010 10100 11000 10100 10010",
    "l": "01100 00100 00100 00100 00100 00100 01110",
    "m": "00000 00000 11010 10101 10101 10001 10001",
    "n": "00000 00000 10110 11001 10001 10001 10001",
    "o": "00000 00000 01110 10001 10001 10001 01110",
    "p": "00000 11110 10001 10001 11110 10000 10000",
    "q": "00000 01111 10001 10001 01111 00001 00001",
    "r": "00000 00000 10110 11001 10000 10000 10000",
    "s": "00000 00000 01111 10000 01110 00001 11110",
    "t": "01000 01000 11100 01000 01000 01001 00110",
    "u": "00000 00000 10001 10001 10001 10011 01101",
    "v": "00000 00000 10001 10001 10001 01010 00100",
    "w": "00000 00000 10001 10001 10101 10101 01010",
    "x": "00000 00000 10001 01010 00100 01010 10001",
    "y": "00000 10001 10001 10001 01111 00001 01110",
    "z": "00000 00000 11111 00010 00100 01000 11111",
    "!": "00100 00100 00100 00100 00100 00000 00100",
    '"': "01010 01010 01010 00000 00000 00000 00000",
    "#": "01010 01010 11111 01010 11111 01010 01010",
    "$": "00100 01111 10100 01110 00101 11110 00100",
    "%": "11000 11001 00010 00100 01000 10011 00011",
    "&": "01100 10010 10100 01000 10101 10010 01101",
    "*": "00000 00100 10101 01110 10101 00100 00000",
    "+": "00000 00100 00100 11111 00100 00100 00000",
    "-": "00000 00000 00000 11111 00000 00000 00000",
    ".": "00000 00000 00000 00000 00000 01100 01100",
    "/": "00000 00001 00010 00100 01000 10000 00000",
    ":": "00000 01100 01100 00000 01100 01100 00000",
    ";": "00000 01100 01100 00000 01100 00100 01000",
    "<": "00010 00100 01000 10000 01000 00100 00010",
    "=": "00000 00000 11111 00000 11111 00000 00000",
    ">": "01000 00100 00010 00001 00010 00100 01000",
    "?": "01110 10001 00001 00010 00100 00000 00100",
    "@": "01110 10001 00001 01101 10101 10101 01110",
    "[": "01110 01000 01000 01000 01000 01000 01110",
    "\\": "00000 10000 01000 00100 00010 00001 00000",
    "]": "01110 00010 00010 00010 00010 00010 01110",
    "^": "00100 01010 10001 00000 00000 00000 00000",
    "_": "00000 00000 00000 00000 00000 00000 11111",
    "`": "01000 00100 00010 00000 00000 00000 00000",
    "{": "00010 00100 00100 01000 00100 00100 00010",
    "|": "00100 00100 00100 00100 00100 00100 00100",
    "}": "01000 00100 00100 00010 00100 00100 01000",
    "~": "00000 00000 01000 10101 00010 00000 00000",
}


def fine_glyphs():
    """The finer 5 x 7 design of every character from space to tilde."""
    from .drawing import LETTERS  # imported late: drawing imports this module
    glyphs = dict(LETTERS)
    glyphs.update(FINE_GLYPHS)
    missing = [ch for ch in CHARACTERS if ch not in glyphs]
    if missing:
        raise ValueError(f"the finer design lacks {missing}")
    return glyphs


def design_of(font_id):
    """The glyph designs a font is drawn from."""
    return fine_glyphs() if font_id in FINE else GLYPHS


def columns(scale, width=DESIGN_WIDTH):
    """The widths of the design's columns (three, or width) and of the blank
    column after them."""
    if isinstance(scale, tuple):
        return scale[0]
    return (scale,) * (width + 1)


def row_scale(scale):
    return scale[1] if isinstance(scale, tuple) else scale


def advance(scale, width=DESIGN_WIDTH):
    return sum(columns(scale, width))


def font_advance(font_id):
    """A glyph's advance in the font, pixels."""
    width = len(next(iter(design_of(font_id).values())).split()[0])
    return advance(font_scale(font_id), width)


def font_scale(font_id):
    from . import contributions
    for ident, _, scale, _ in FONTS + contributions.gather("FONTS_ADDED"):
        if ident == font_id:
            return scale
    raise KeyError(font_id)


def wrap(text, font_id, room):
    """The text broken at blanks into lines narrower than room pixels in the
    font (a word wider than room stands on a line of its own)."""
    step = font_advance(font_id)
    lines = []
    for word in text.split(" "):
        if lines and (len(lines[-1]) + 1 + len(word)) * step < room:
            lines[-1] += " " + word
        else:
            lines.append(word)
    return lines


def font_rows(characters, row_height, scale, colour, outlined=False, gap=LINE_GAP, ground=None, design=None):
    """The picture's pixel rows, top first, each a list of BGRA tuples; the
    glyph rows must leave gap blank rows beyond the design (GLYPHS, or the
    glyphs of design). An outlined font fills its glyph cells with GROUND,
    another with ground when given (red, green, blue, alpha)."""
    glyphs = design or GLYPHS
    sample = next(iter(glyphs.values())).split()
    design_width, design_height = len(sample[0]), len(sample)
    edge = 1 if outlined else 0
    step = advance(scale, design_width) + 1 + edge  # the edge's marker, the white run and its separator
    per_row = IMAGE_WIDTH // step
    text_rows = (len(characters) + per_row - 1) // per_row
    rows = [[CLEAR] * IMAGE_WIDTH for _ in range(text_rows * row_height)]
    widths, tall = columns(scale, design_width), row_scale(scale)
    lefts = [sum(widths[:i]) for i in range(design_width)]
    if design_height * tall + 2 * edge + gap > row_height - 1:
        raise ValueError("design, edge and line gap taller than the glyph rows")
    top_blank = edge if outlined else row_height - 1 - design_height * tall
    if ground is not None and not outlined:
        # The ground reaches a pixel round every letter pixel: the design
        # stands a column in from the cell's left and between blank rows.
        top_blank = (row_height - 1 - design_height * tall) // 2
        lefts = [left + 1 for left in lefts]
        if lefts[-1] + widths[design_width - 1] >= advance(scale, design_width):
            raise ValueError("design and its blank columns wider than the advance")
    for index, ch in enumerate(characters):
        text_row, column = divmod(index, per_row)
        x0 = column * step + edge  # the glyph's pen position in the picture
        y0 = text_row * row_height
        if edge:
            rows[y0][x0 - 1] = BLACK_MARK
        for x in range(advance(scale, design_width)):
            rows[y0][x0 + x] = WHITE
        ink = set()
        for dy, line in enumerate(glyphs[ch].split()):
            for dx, bit in enumerate(line):
                if bit != "1":
                    continue
                for sy in range(tall):
                    for sx in range(widths[dx]):
                        ink.add((x0 + lefts[dx] + sx, y0 + 1 + top_blank + dy * tall + sy))
        for x, y in ink:
            rows[y][x] = COLOURS[colour]
        if edge:
            for x, y in ink:
                for ey in (-1, 0, 1):
                    for ex in (-1, 0, 1):
                        if (x + ex, y + ey) not in ink:
                            rows[y + ey][x + ex] = EDGE
        fill = GROUND if outlined else ground
        if fill is not None:
            red, green, blue, alpha = fill
            for y in range(y0 + 1, y0 + row_height):
                for x in range(x0, x0 + advance(scale, design_width)):
                    if rows[y][x] == CLEAR:
                        rows[y][x] = (blue, green, red, alpha)
    return rows


def tga_rle(rows, depth=32, order=(0, 1, 2, 3)):
    """A run-length TGA of the rows (each a list of blue, green, red, alpha
    tuples, or of tuples whose channels order lists in that sequence), top
    row first, at 32 bits or, without the alpha, 24. A run of two or more
    equal pixels is a run packet; the pixels between runs go in raw
    packets. Packets do not cross the end of a row."""
    size = depth // 8
    channels = itemgetter(*order[:size])
    body = bytearray()
    for pixels in rows:
        raw = []
        for value, group in groupby(map(channels, pixels)):
            count = len(list(group))
            if count >= 2:
                if raw:
                    body.append(len(raw) - 1)
                    body += b"".join(raw)
                    raw = []
                pixel = bytes(value)
                while count >= 2:
                    run = min(count, 128)
                    body.append(0x80 | (run - 1))
                    body += pixel
                    count -= run
            if count == 1:
                raw.append(bytes(value))
                if len(raw) == 128:
                    body.append(127)
                    body += b"".join(raw)
                    raw = []
        if raw:
            body.append(len(raw) - 1)
            body += b"".join(raw)
    header = tga_header(len(rows[0]), len(rows), depth, 10, TOP_FIRST | ALPHA_BITS[depth])
    return header + bytes(body)


def strip_tga():
    """The subtitle bar's background: one opaque colour, 32-bit."""
    return tga_header(STRIP_SIZE, STRIP_SIZE, 32, 2, TOP_FIRST | ALPHA_BITS[32]) + bytes(STRIP) * STRIP_SIZE ** 2


# Screen pixels (at 800 x 600) that a capital letter of every text stands at
# the least, a font's (the game draws its fonts unscaled) and the lettering
# drawn into pictures (drawing.py, raster.py): a smaller one cannot be read.
MIN_CAP_HEIGHT = 8



def too_small(text, height):
    """Whether a text with letters or digits whose capitals stand height
    screen pixels is too small to read (MIN_CAP_HEIGHT)."""
    return height < MIN_CAP_HEIGHT and any(ch.isalnum() for ch in text)


def cap_height(font_id, scale):
    """Pixels a capital of the font stands: its design's rows at the font's
    row scale."""
    return len(next(iter(design_of(font_id).values())).split()) * row_scale(scale)


def font_list(entries):
    return [("fonts", [(f"font{i}", entry) for i, entry in enumerate(entries)])]


def write(data):
    from . import contributions
    entries = []
    for font_id, row_height, scale, colour in FONTS + contributions.gather("FONTS_ADDED"):
        if cap_height(font_id, scale) < MIN_CAP_HEIGHT:
            raise ValueError(f"{font_id}: its capitals stand {cap_height(font_id, scale)} pixels tall, "
                             f"under {MIN_CAP_HEIGHT}")
        name = f"{font_id}.tga"
        data.write_bytes(f"{FOLDER}/{name}",
                         tga_rle(font_rows(CHARACTERS, row_height, scale, colour, font_id in OUTLINED,
                                           ground=GROUNDS.get(font_id), design=design_of(font_id))))
        entries.append([("id", font_id), ("texture", name), ("rowheight", str(row_height))])
    data.write_proplist(f"{FOLDER}/fonts.txt", font_list(entries))
    data.write_bytes("textures/subtitleBG.tga", strip_tga())

    # For the font tests: a small font of the letters "AB" in its own list
    # (relative to textures/test/fonts/), and entries that must be refused.
    data.fixtures.write_bytes(f"{TEST_FOLDER}/ab.tga", tga_rle(font_rows("AB", 6, 1, "white", gap=0)))
    data.fixtures.write_proplist(f"{TEST_FOLDER}/fonts.txt", font_list([
        [("id", "ab"), ("texture", "ab.tga"), ("rowheight", "6"), ("characters", "AB")],
        [("id", "ab"), ("texture", "ab.tga"), ("rowheight", "6")],
        [("id", "flat"), ("texture", "ab.tga"), ("rowheight", "1")],
        [("id", "missing"), ("texture", "missing.tga"), ("rowheight", "6")],
        [("texture", "ab.tga"), ("rowheight", "6")],
        [("id", "whole"), ("texture", "ab.tga"), ("rowheight", "6")],
    ]))
