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

Glyphs. Every character from space to tilde is drawn from the game's own
glyph design (typeface.TEXT: five columns by ten rows, the capitals on
eight of them, the small letters' bodies on five with ascenders over them
and descenders under the baseline), in the font's colour, opaque, on a
transparent ground, at one of the SIZES: each design column and row drawn
some pixels wide and high, the design standing "left" pixels in from the
glyph's pen position, the pen then advancing "advance" pixels, the same for
every character. SMALL draws a design pixel as one screen pixel (capitals 8
pixels high, 8 pixels apart), NARROW the same 6 pixels apart (the phone's
LucindaSans10, whose lines of 150 pixels must hold "You have 99 New
Messages"), TALL the same with two of the capitals' rows two pixels high
(capitals 10 pixels high: the interviews' and cut scenes' subtitles),
LARGE two pixels across and one or two down (capitals 13 high, descenders
3, in the 16 rows the subtitles' 20-pixel lines leave inside the edge and
the line gap), TITLE two by two (the title cards' and
credits' frizquadrata24), HALVED two across and two or four down (the load
screen's comic18, which it draws at half its size). Before a font is written its glyphs, as drawn, are
judged letter by letter (legibility.py); one that does not read is refused.

Non-outlined fonts stand their design on the last glyph rows of the text
row, blank rows above it. Every font leaves at least LINE_GAP blank rows
in its glyph rows beyond its design (and the edge of an outlined font): a
text area spaces its lines by the font's size (row height - 1) unless told
otherwise, and those rows part one line's letters (their descenders
included) from the next.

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
The edge lies inside the glyph's advance (the design stands a pixel in
from the pen), so no glyph reaches past its advance.

The tooltips' black font (tahoma10black) fills its glyph cells in the same
way with LIGHT_GROUND, white at LIGHT_GROUND_ALPHA: a greyed action's
tooltip (its box a translucent mid grey) keeps its black letters readable
over the darkest picture, and on the light boxes and the PDA's pale screen
the band hardly shows (GROUNDS). Its design stands between its blank rows
(as many above as below, one more below when odd), so that the ground lies
all round every letter.

The images are stored run-length encoded (TGA image type 10).
"""

from collections import namedtuple
from itertools import groupby
from operator import itemgetter

from . import legibility
from .images import ALPHA_BITS, TOP_FIRST, tga_header
from .typeface import CAP_ROWS, TEXT

FOLDER = "textures/fonts"
TEST_FOLDER = "textures/test/fonts"
IMAGE_WIDTH = 256
CHARACTERS = "".join(chr(c) for c in range(32, 127))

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

# How a font draws its design: the pixels across of each design column and
# down of each design row, how far in from the pen the design stands and
# how far the pen advances.
Size = namedtuple("Size", "columns rows left advance")
SMALL = Size((1,) * 5, (1,) * 10, 1, 8)
NARROW = Size((1,) * 5, (1,) * 10, 0, 6)
# The second and the seventh row two pixels high: capitals 10 pixels high.
TALL = Size((1,) * 5, (1, 2, 1, 1, 1, 1, 2, 1, 1, 1), 1, 8)
LARGE = Size((2,) * 5, (2, 1, 2, 2, 1, 2, 1, 2, 2, 1), 1, 12)
TITLE = Size((2,) * 5, (2,) * 10, 2, 14)
# TALL drawn twice as large, for a font drawn at half its size.
HALVED = Size((2,) * 5, tuple(2 * row for row in TALL.rows), 2, 16)

# (font id, row height, size, colour): every font the screens ask for.
# The outlined fonts' rows: the edge, the design, the edge and blank rows
# (tahoma10: 1 + 12 + 1 + 2, TW_CEN_MT16: 1 + 16 + 1 + 2) under the marker.
FONTS = [
    # The interviews' and the cut scenes' subtitles.
    ("tahoma10", 17, TALL, "white"),
    ("tahoma10black", 13, SMALL, "black"),
    ("tahoma10sys", 13, SMALL, "grey"),
    ("TW_CEN_MT16", 21, LARGE, "white"),
    ("TW_CEN_MT16_BLUE", 21, LARGE, "lightblue"),
    ("twcenmt14white", 15, SMALL, "white"),
    ("cenmt14white", 15, SMALL, "white"),
    ("cenmt12white", 13, SMALL, "white"),
    # The load screen draws it at half its size: letters 10 pixels high on
    # whole pixels (an even number of blank rows above them, the design an
    # even number of pixels in from the pen, every design pixel an even
    # number of pixels across and down).
    ("comic18", 27, HALVED, "white"),
    # The crossword's typed letters, drawn 3 pixels above a cell's top: their
    # capitals stand inside the cell.
    ("comic18_blue", 20, LARGE, "blue"),
    ("OCRA18", 19, LARGE, "white"),
    ("frizquadrata24", 25, TITLE, "white"),
]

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
STRIP = (0, 0, 0, 255)
STRIP_SIZE = 16

# The font tests' small font of the letters "AB" (TEST_FOLDER): three
# columns by five rows, a pixel each, 4 apart.
TEST_GLYPHS = {"A": "010 101 111 101 101", "B": "110 101 110 101 110"}
TEST_SIZE = Size((1,) * 3, (1,) * 5, 0, 4)


def all_fonts():
    """FONTS and the fonts the other modules add (contributions.FONTS_ADDED)."""
    from . import contributions
    return FONTS + contributions.gather("FONTS_ADDED")


def font_size(font_id):
    for ident, _, size, _ in all_fonts():
        if ident == font_id:
            return size
    raise KeyError(font_id)


def font_advance(font_id):
    """A glyph's advance in the font, pixels."""
    return font_size(font_id).advance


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


def unit(size):
    """The drawn size (across, down) of the size's smallest design pixel
    (of those drawn at all)."""
    return min(c for c in size.columns if c), min(r for r in size.rows if r)


def drawn_glyphs(characters, size, design=TEXT):
    """Character -> the pixels (x, y) its glyph inks, x from the pen
    position, y from the top of the design."""
    drawn = legibility.design_pixels({ch: design[ch] for ch in characters}, size.columns, size.rows)
    return {ch: {(x + size.left, y) for x, y in pixels} for ch, pixels in drawn.items()}


def design_height(size):
    return sum(size.rows)


def font_rows(characters, row_height, size, colour, outlined=False, gap=LINE_GAP, ground=None, design=TEXT):
    """The picture's pixel rows, top first, each a list of BGRA tuples; the
    glyph rows must leave gap blank rows beyond the design (and its edge).
    An outlined font fills its glyph cells with GROUND, another with ground
    when given (red, green, blue, alpha)."""
    edge = 1 if outlined else 0
    width = sum(size.columns)
    height = design_height(size)
    if height + 2 * edge + gap > row_height - 1:
        raise ValueError("design, edge and line gap taller than the glyph rows")
    if size.left < edge or size.left + width + edge > size.advance:
        raise ValueError("the design and its edge reach past the glyph's advance")
    step = size.advance + 1  # the white run and its separator
    per_row = IMAGE_WIDTH // step
    text_rows = (len(characters) + per_row - 1) // per_row
    rows = [[CLEAR] * IMAGE_WIDTH for _ in range(text_rows * row_height)]
    if outlined:
        top_blank = edge
    elif ground is not None:
        # The ground reaches a pixel round every letter pixel: the design
        # stands between blank rows.
        top_blank = (row_height - 1 - height) // 2
        if size.left < 1 or size.left + width >= size.advance:
            raise ValueError("design and its blank columns wider than the advance")
    else:
        top_blank = row_height - 1 - height
    glyphs = drawn_glyphs(characters, size, design)
    for index, ch in enumerate(characters):
        text_row, column = divmod(index, per_row)
        x0 = column * step  # the glyph's pen position in the picture
        y0 = text_row * row_height
        for x in range(size.advance):
            rows[y0][x0 + x] = WHITE
        ink = {(x0 + x, y0 + 1 + top_blank + y) for x, y in glyphs[ch]}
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
                for x in range(x0, x0 + size.advance):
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


def cap_height(size):
    """Pixels a capital stands at the size: the design's capital rows."""
    return sum(size.rows[:CAP_ROWS])


def check_size(font_id, size):
    """Refuses a size whose capitals stand too small or whose glyphs, as
    drawn, do not read letter by letter (legibility.faults)."""
    if cap_height(size) < MIN_CAP_HEIGHT:
        raise ValueError(f"{font_id}: its capitals stand {cap_height(size)} pixels tall, under {MIN_CAP_HEIGHT}")
    faults = legibility.faults(drawn_glyphs(CHARACTERS, size), unit(size))
    if faults:
        raise ValueError(f"{font_id}: its letters do not read apart: " + "; ".join(faults))


def font_list(entries):
    return [("fonts", [(f"font{i}", entry) for i, entry in enumerate(entries)])]


def write(data):
    entries = []
    checked = set()
    for font_id, row_height, size, colour in all_fonts():
        if size not in checked:
            check_size(font_id, size)
            checked.add(size)
        name = f"{font_id}.tga"
        data.write_bytes(f"{FOLDER}/{name}",
                         tga_rle(font_rows(CHARACTERS, row_height, size, colour, font_id in OUTLINED,
                                           ground=GROUNDS.get(font_id))))
        entries.append([("id", font_id), ("texture", name), ("rowheight", str(row_height))])
    data.write_proplist(f"{FOLDER}/fonts.txt", font_list(entries))
    data.write_bytes("textures/subtitleBG.tga", strip_tga())

    # For the font tests: a small font of the letters "AB" in its own list
    # (relative to textures/test/fonts/), and entries that must be refused.
    data.fixtures.write_bytes(f"{TEST_FOLDER}/ab.tga",
                              tga_rle(font_rows("AB", 6, TEST_SIZE, "white", gap=0, design=TEST_GLYPHS)))
    data.fixtures.write_proplist(f"{TEST_FOLDER}/fonts.txt", font_list([
        [("id", "ab"), ("texture", "ab.tga"), ("rowheight", "6"), ("characters", "AB")],
        [("id", "ab"), ("texture", "ab.tga"), ("rowheight", "6")],
        [("id", "flat"), ("texture", "ab.tga"), ("rowheight", "1")],
        [("id", "missing"), ("texture", "missing.tga"), ("rowheight", "6")],
        [("texture", "ab.tga"), ("rowheight", "6")],
        [("id", "whole"), ("texture", "ab.tga"), ("rowheight", "6")],
    ]))
