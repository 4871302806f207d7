"""Flat-colour drawing for the generator's pictures: a canvas of RGBA
pixels with filled rectangles, discs, polygons and text in the 5 x 7
capital letters, digits and the few punctuation marks of LETTERS, written
as run-length TGA (24 or 32 bits, top row first) or as raw RGBA frames for
the movie encoder.

Colours are (red, green, blue) or (red, green, blue, alpha).

Every text drawn on a canvas must read where it is shown: when the canvas
is written (tga, rgba_bytes), each text is judged as the screen shows it
(the canvas's shown: Shown) and refused (ValueError) unless
- its capitals stand at least MIN_CAP_HEIGHT screen pixels high (8, as the
  800 x 600 screen shows them: the picture's magnification counted), the
  5 x 7 letters at 2 or more, the fonts' 3 x 5 glyphs (design) at 2 or the
  narrow NARROW, the small capitals of the scenes' lettering (SMALL_LETTERS)
  at SMALL_WIDE or SMALL_NARROW (fonts.too_small);
- its letters stand at MIN_CONTRAST or more (the relative luminance contrast
  ratio of sRGB colours) against every opaque pixel of another colour in
  its box and the pixel round it, at every blend the picture is shown at
  over what lies under it; a picture magnified on the screen goes through
  the engine's bilinear filter, which never shows a stroke one texel thick
  at its full colour (peak), so such a stroke is judged at the colour it
  reaches; and the whole frame reaches the player's screen magnified once
  more to the display's size (DISPLAY_SCALES), through a bilinear filter
  too, so that thin strokes show mixed with the plate round them: the
  letters are judged at the colour their stroke pixels show there on
  average (as_drawn), the display that shows them palest;
- it stands on a plate of one colour (or of colours that differ by no more
  than GROUND_TOLERANCE, a gradient's steps) that reaches MIN_MARGIN screen pixels
  (and at least one design pixel of its letters) beyond its letters on
  every side, inside the picture: nothing else touches it, neither an edge
  nor a frame nor another text.
Pixels left transparent are not judged: what lies under them is known only
where the picture is shown (a Screen lays pictures over each other as the
game does and judges their texts there). ink() and label_colour() choose
letters that read on a face."""

import hashlib
import math
from collections import Counter
from functools import reduce
from itertools import chain, compress, repeat
from operator import add, mul

from .fonts import MIN_CAP_HEIGHT, tga_rle, too_small

LETTER_WIDTH, LETTER_HEIGHT = 5, 7
# Each letter as seven rows of five pixels, top row first.
LETTERS = {
    " ": "00000 00000 00000 00000 00000 00000 00000",
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110",
    "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110",
    "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110",
    "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110",
    "9": "01110 10001 10001 01111 00001 00010 01100",
    "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000",
    ",": "00000 00000 00000 00000 01100 00100 01000",
    "'": "00100 00100 01000 00000 00000 00000 00000",
}

WHITE = (255, 255, 255, 255)
DARK_INK = (16, 16, 40, 255)
MIN_CONTRAST = 4.5
# Screen pixels of plate round a text's letters.
MIN_MARGIN = 3
# The pictures with texts written so far, by the SHA-1 of their files: the
# texts and the magnification they were judged at (shown_texts checks it
# against the layouts).
JUDGED = {}


def judged_as(picture):
    """(texts, magnification) of a picture file's contents that a canvas
    wrote, or None."""
    return JUDGED.get(hashlib.sha1(picture).digest())


class Shown:
    """How the game shows a picture: magnified scale times, at each of blends
    (a pulse's phases, a half transparent piece) over each of the colours
    under (what lies under it there)."""

    def __init__(self, scale=1, blends=(1.0,), under=()):
        self.scale, self.blends, self.under = scale, tuple(blends), [rgba(c) for c in under]


def peak(unit, scale):
    """The most of a stroke's colour that a screen pixel shows when a stroke
    unit texels thick is magnified scale times through a bilinear filter
    (texel centres at half texels): 1 for an unmagnified picture and for a
    stroke of two texels or more, less for one texel at an even scale."""
    if scale <= 1:
        return 1.0
    best = 0.0
    for j in range(unit * scale):
        u = (j + 0.5) / scale - 0.5
        i = math.floor(u)
        f = u - i
        best = max(best, (1 - f) * (0 <= i < unit) + f * (0 <= i + 1 < unit))
    return best


def blended(pixel, under, blend):
    """The colour a pixel shows at the blend over under (None when it is not
    opaque and nothing is known under it)."""
    alpha = pixel[3] / 255 * blend
    if alpha >= 1.0:
        return pixel[:3]
    if under is None:
        return None
    return tuple(int(round(p * alpha + u * (1 - alpha))) for p, u in zip(pixel[:3], under[:3]))


# How far (in any channel) a pixel round a text may differ from its plate
# and still be plate: the steps of a gradient, not an edge or a mark.
GROUND_TOLERANCE = 12


def same_ground(pixel, plate):
    return pixel[3] == plate[3] and all(abs(a - b) <= GROUND_TOLERANCE for a, b in zip(pixel[:3], plate[:3]))


def mix(colour, ground, amount):
    return tuple(c * amount + g * (1 - amount) for c, g in zip(colour[:3], ground[:3]))


# How many times the player's display magnifies the 800 x 600 frame: the
# game fills a desktop of its own size with it, the shape kept, through a
# bilinear filter (768, 900, 1024, 1080 and 1440 rows high).
DISPLAY_SCALES = (1.28, 1.5, 1024 / 600, 1.8, 2.4)
# Where a text's first column and row fall between two display pixels:
# phases of a frame pixel the filter's grid may start at.
DISPLAY_PHASES = (0.0, 0.25, 0.5, 0.75)
AS_DRAWN = {}


def tents(count, scale, phase):
    """For each display pixel along a line of count frame pixels magnified
    scale times (the first frame pixel starting phase display pixels late):
    the frame pixel its centre lies in and the bilinear filter's weights
    [(frame pixel, weight)] there."""
    key = (count, scale, phase)
    if key in TENTS:
        return TENTS[key]
    out = []
    first = int(math.floor(phase))
    for j in range(first, int(math.ceil(count * scale + phase)) + 1):
        u = (j + 0.5 - phase) / scale - 0.5
        if not -0.5 <= u < count - 0.5:
            continue
        i = math.floor(u)
        f = u - i
        weights = [(k, w) for k, w in ((i, 1 - f), (i + 1, f)) if 0 <= k < count and w > 0]
        out.append((int(round(u)), weights))
    TENTS[key] = out
    return out


TENTS = {}


def tent_pairs(count, scale, phase):
    """tents() laid out for whole rows: each display pixel's frame pixel,
    and the two frame pixels it mixes with their weights (a pixel of one
    weight mixed with itself at 0), as four lists."""
    key = (count, scale, phase)
    if key in TENT_PAIRS:
        return TENT_PAIRS[key]
    centres, first, first_weights, second, second_weights = [], [], [], [], []
    for centre, weights in tents(count, scale, phase):
        (k1, w1), (k2, w2) = weights if len(weights) == 2 else weights + [(weights[0][0], 0.0)]
        centres.append(centre)
        first.append(k1)
        first_weights.append(w1)
        second.append(k2)
        second_weights.append(w2)
    TENT_PAIRS[key] = out = (centres, first, first_weights, second, second_weights)
    return out


TENT_PAIRS = {}


def as_drawn(pixels, expand=1):
    """The share of their own colour that a text's stroke pixels show on the
    player's display on average (the rest is the plate round them), for the
    display that shows them palest: the letters' pixels (each
    expand x expand frame pixels) magnified by each of DISPLAY_SCALES
    through a bilinear filter; a stroke pixel is a display pixel whose
    centre lies on a letter. The text may stand anywhere on the display's
    grid: its stroke pixels are averaged over DISPLAY_PHASES, and the
    display that shows them palest counts."""
    if not pixels:
        return 1.0
    left, top = min(x for x, _ in pixels), min(y for _, y in pixels)
    key = (frozenset((x - left, y - top) for x, y in pixels), expand)
    if key in AS_DRAWN:
        return AS_DRAWN[key]
    shape = key[0]
    width = (max(x for x, _ in shape) + 1) * expand
    height = (max(y for _, y in shape) + 1) * expand
    mask = [[0.0] * width for _ in range(height)]
    for x, y in shape:
        for dy in range(expand):
            for dx in range(expand):
                mask[y * expand + dy][x * expand + dx] = 1.0
    # A text's letters repeat few different rows: each is filtered once.
    kinds = {}
    kind_of_row = [kinds.setdefault(tuple(row), len(kinds)) for row in mask]
    distinct = list(kinds)
    worst = 1.0
    # Every sum below adds the same terms in the same order as a loop over
    # one pixel at a time (a lone weight's pixel mixed in at 0 adds 0.0 to
    # a sum of non-negative terms), run by map and reduce.
    for scale in DISPLAY_SCALES:
        total, count = 0.0, 0
        for phase in DISPLAY_PHASES:
            down = tents(height, scale, phase)
            centres, first, first_weights, second, second_weights = tent_pairs(width, scale, phase)
            # Each frame row filtered across, then the rows mixed down.
            filtered = [list(map(add, map(mul, map(row.__getitem__, first), first_weights),
                                 map(mul, map(row.__getitem__, second), second_weights))) for row in distinct]
            rows = [filtered[kind] for kind in kind_of_row]
            # The display pixels of each row kind whose centres lie on a letter.
            strokes = [list(compress(range(len(centres)), map(row.__getitem__, centres))) for row in distinct]
            for centre_y, weights_y in down:
                on = strokes[kind_of_row[centre_y]]
                if not on:
                    continue
                if len(weights_y) == 1:
                    (k, w), = weights_y
                    total = reduce(add, map(mul, map(rows[k].__getitem__, on), repeat(w)), total)
                else:
                    (k1, w1), (k2, w2) = weights_y
                    total = reduce(add, map(add, map(mul, map(rows[k1].__getitem__, on), repeat(w1)),
                                            map(mul, map(rows[k2].__getitem__, on), repeat(w2))), total)
                count += len(on)
        if count:
            worst = min(worst, total / count)
    AS_DRAWN[key] = worst
    return worst


class Letters:
    """The pixels of one text's letters on its picture, the size of one of
    their design pixels there (across, down), how many times the screen
    magnifies the picture, whether the text is judged at all (a name
    scratched out on purpose is not), and how many screen pixels across one
    of its pixels covers (expand: the picture's magnification, 1 when the
    pixels are the screen's own)."""

    def __init__(self, pixels, unit, magnified=1, judged=True, expand=None):
        self.pixels, self.unit, self.magnified, self.judged = pixels, unit, magnified, judged
        self.expand = magnified if expand is None else expand

    def margin(self):
        """Picture pixels of plate the text needs round its letters."""
        screen = max(MIN_MARGIN, max(self.unit) * self.magnified)
        return -(-screen // self.magnified)


def text_faults(rows, width, height, text, colour, box, letters, shown):
    """What keeps one text of a picture (rows of RGBA tuples) from reading
    where it is shown: (text, worst contrast, the pixel it has against)
    under MIN_CONTRAST, and (text, why) where its plate fails it.

    A text judged again on the same pixels round it (a movie's caption in
    each of its frames) is answered from JUDGED_TEXTS: the answer depends
    only on what the key holds, the pixels read among them."""
    if not text.strip() or not letters.judged:
        return [], []
    left, top, right, bottom = box
    reach = max(1, letters.margin())
    x0, x1 = max(0, left - reach), min(width, right + reach)
    y0, y1 = max(0, top - reach), min(height, bottom + reach)
    pixels = frozenset(letters.pixels)
    key = (text, tuple(colour), box, width, height, pixels, tuple(letters.unit), letters.magnified, letters.expand,
           shown.blends, tuple(shown.under),
           tuple(tuple(row[x0:x1]) for row in rows[y0:y1]),
           tuple((x, y, rows[y][x]) for x, y in pixels if not (x0 <= x < x1 and y0 <= y < y1)))
    found = JUDGED_TEXTS.pop(key, None)
    if found is None:
        found = judge_text(rows, width, height, text, colour, box, letters, shown)
    # The latest last: the one longest unused goes when the table is full.
    JUDGED_TEXTS[key] = found
    if len(JUDGED_TEXTS) > JUDGED_TEXTS_KEPT:
        del JUDGED_TEXTS[next(iter(JUDGED_TEXTS))]
    return list(found[0]), list(found[1])


# The answers of text_faults lately found, by what they depend on.
JUDGED_TEXTS = {}
JUDGED_TEXTS_KEPT = 256


def judge_text(rows, width, height, text, colour, box, letters, shown):
    """text_faults' answer, found anew."""
    faults = []
    if not text.strip() or not letters.judged:
        return faults, []
    left, top, right, bottom = box
    # Round the letters: every other pixel of another colour than theirs.
    inks = {rows[y][x] for x, y in letters.pixels}
    x0, x1 = max(0, left - 1), min(width, right + 1)
    grounds = set()
    for y in range(max(0, top - 1), min(height, bottom + 1)):
        segment = rows[y][x0:x1]
        for value in set(segment):
            if value in inks and all((x0 + i, y) in letters.pixels for i, p in enumerate(segment) if p == value):
                continue
            if value[:3] != colour[:3]:
                grounds.add(value)
    strength = min(peak(u, letters.magnified) for u in letters.unit) * as_drawn(letters.pixels, letters.expand)
    worst = None
    for blend in shown.blends:
        for under in shown.under or [None]:
            shown_inks = {blended(p, under, blend) for p in inks} - {None}
            shown_grounds = {blended(p, under, blend) for p in grounds} - {None}
            for ink_ in shown_inks:
                for ground in shown_grounds:
                    ratio = contrast(mix(ink_, ground, strength), ground)
                    if worst is None or ratio < worst[0]:
                        worst = (ratio, ground)
    if worst is not None and worst[0] < MIN_CONTRAST:
        faults.append((text, worst[0], worst[1]))
    misplaced = []
    # The plate: the commonest colour between the letters.
    counts = Counter()
    for y in range(max(0, top), min(height, bottom)):
        counts.update(rows[y][max(0, left):min(width, right)])
    counts.subtract(rows[y][x] for x, y in letters.pixels if left <= x < right and top <= y < bottom)
    for pixel in [p for p, n in counts.items() if n <= 0 or p[:3] == colour[:3]]:
        del counts[pixel]
    plate = counts.most_common(1)[0][0] if counts else None
    if plate is not None and plate[3] == 255:
        m = letters.margin()
        if left - m < 0 or top - m < 0 or right + m > width or bottom + m > height:
            misplaced.append((text, f"lies within {m} pixels of the picture's edge"))
        else:
            touching = None
            for y in range(top - m, bottom + m):
                segment = rows[y][left - m:right + m]
                for value in set(segment):
                    if value == plate or same_ground(value, plate):
                        continue
                    if value in inks and all((left - m + i, y) in letters.pixels
                                             for i, p in enumerate(segment) if p == value):
                        continue
                    touching = value
                    break
                if touching is not None:
                    misplaced.append((text, f"has {touching[:3]} within {m} pixels of its letters on its "
                                            f"plate of {plate[:3]}"))
                    break
    return faults, misplaced


def luminance(colour):
    """Relative luminance of an sRGB colour, 0 (black) to 1 (white)."""
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    red, green, blue = colour[:3]
    return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue)


def contrast(a, b):
    """The contrast ratio of two colours, 1 to 21."""
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def ink(face, light=WHITE, dark=DARK_INK):
    """Of light and dark letters, those that read better on the face."""
    return light if contrast(light, face) >= contrast(dark, face) else dark


def rgba(colour):
    return tuple(colour) + (255,) if len(colour) == 3 else tuple(colour)


def rgb_row(row):
    """A row of RGBA tuples as raw RGB bytes, the alpha left out."""
    out = bytearray(chain.from_iterable(row))
    if len(out) != 4 * len(row):
        # Not all four channels: each pixel on its own.
        return b"".join(bytes(colour[:3]) for colour in row)
    del out[3::4]
    return bytes(out)


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0, 0), shown=None):
        self.width, self.height = width, height
        self.rows = [[rgba(colour)] * width for _ in range(height)]
        # (text, colour, left, top, right, bottom) of every text drawn, and
        # its Letters.
        self.texts = []
        self.letters = []
        # The picture pixels each text's capitals stand tall.
        self.heights = []
        self.shown = shown or Shown()

    def span(self, y, left, right, colour):
        """Pixels left .. right - 1 of row y, clipped to the canvas."""
        if 0 <= y < self.height:
            left, right = max(0, left), min(self.width, right)
            if left < right:
                self.rows[y][left:right] = [rgba(colour)] * (right - left)

    def rect(self, x, y, width, height, colour):
        for row in range(y, y + height):
            self.span(row, x, x + width, colour)

    def frame(self, thickness, colour):
        """A border of the given thickness round the canvas's edge."""
        self.rect(0, 0, self.width, thickness, colour)
        self.rect(0, self.height - thickness, self.width, thickness, colour)
        self.rect(0, 0, thickness, self.height, colour)
        self.rect(self.width - thickness, 0, thickness, self.height, colour)

    def disc(self, cx, cy, radius, colour, squash=1.0):
        """A filled ellipse of half-width radius and half-height radius * squash."""
        half_height = radius * squash
        for y in range(int(cy - half_height), int(cy + half_height) + 2):
            dy = (y + 0.5 - cy) / half_height if half_height else 1.0
            if abs(dy) > 1.0:
                continue
            dx = radius * (1.0 - dy * dy) ** 0.5
            self.span(y, int(round(cx - dx)), int(round(cx + dx)), colour)

    def polygon(self, points, colour):
        """A filled polygon; a pixel is inside when its centre is (even-odd)."""
        top = max(0, int(min(p[1] for p in points)))
        bottom = min(self.height, int(max(p[1] for p in points)) + 1)
        for y in range(top, bottom):
            found = crossings(points, y + 0.5)
            for left, right in zip(found[0::2], found[1::2]):
                self.span(y, int(round(left)), int(round(right)), colour)

    def text(self, x, y, text, scale, colour, design=None, judged=True):
        """Letters from (x, y), the top left, each design pixel scale pixels
        square (or (across, down)), in the 5 x 7 LETTERS or the glyphs of
        design (fonts.GLYPHS). A text not judged (a name scratched out on
        purpose) is drawn without its reading checked."""
        width, height = text_size(text, scale, design)
        pixels = set()
        for left, top, w, h in letter_rects(x, y, text, scale, design):
            self.rect(left, top, w, h, colour)
            pixels.update((px, py) for py in range(top, top + h) for px in range(left, left + w)
                          if 0 <= px < self.width and 0 <= py < self.height)
        self.texts.append((text, rgba(colour), x, y, x + width, y + height))
        self.letters.append(Letters(pixels, units(scale), self.shown.scale, judged))
        self.heights.append(height)

    def centred_text(self, text, scale, colour, cx=None, cy=None, design=None):
        cx = self.width / 2 if cx is None else cx
        cy = self.height / 2 if cy is None else cy
        width, height = text_size(text, scale, design)
        self.text(int(round(cx - width / 2)), int(round(cy - height / 2)), text, scale, colour, design)

    def judged(self):
        """(text, faults, misplaced) of every text as text_faults finds it."""
        for (text, colour, left, top, right, bottom), letters in zip(self.texts, self.letters):
            letters.magnified = max(letters.magnified, self.shown.scale)
            letters.expand = letters.magnified
            yield (text,) + text_faults(self.rows, self.width, self.height, text, colour,
                                        (left, top, right, bottom), letters, self.shown)

    def unreadable(self):
        """(text, worst contrast, the pixel it has against) of every text
        whose letters read under MIN_CONTRAST where the canvas is shown."""
        return [fault for _, faults, _ in self.judged() for fault in faults]

    def misplaced(self):
        """(text, why) of every text that does not stand on its plate with
        a margin."""
        return [fault for _, _, misplaced in self.judged() for fault in misplaced]

    def too_small(self):
        """(text, screen pixels its capitals stand) of every text whose
        capitals stand too small to read where the canvas is shown
        (fonts.too_small)."""
        return [(text[0], height * self.shown.scale) for text, height in zip(self.texts, self.heights)
                if too_small(text[0], height * self.shown.scale)]

    def check_texts(self):
        for text, height in self.too_small():
            raise ValueError(f"{text!r} stands {height} pixels tall, under {MIN_CAP_HEIGHT}")
        for text, faults, misplaced in self.judged():
            for _, ratio, pixel in faults:
                raise ValueError(f"{text!r} reads at {ratio:.2f}:1 against {pixel[:3]}")
            for _, why in misplaced:
                raise ValueError(f"{text!r} {why}")

    def tga(self, depth=32):
        """The canvas as a run-length TGA (fonts.tga_rle)."""
        self.check_texts()
        written = tga_rle(self.rows, depth, order=(2, 1, 0, 3))
        if self.texts:
            JUDGED[hashlib.sha1(written).digest()] = ([text[0] for text in self.texts], self.shown.scale)
        return written

    def rgba_bytes(self):
        self.check_texts()
        return bytes(chain.from_iterable(chain.from_iterable(self.rows)))


class Screen(Canvas):
    """What the screen shows of pictures laid over one another as the game
    draws them, to judge their texts where they stand together: each
    picture placed (magnified scale times, at a blend) covers what lies
    under it, its translucent pixels blended over it, and brings its texts
    along; a text that a picture placed later covers whole is no longer
    shown. Pixels are taken from the nearest texel: a magnified picture's
    texts are judged through the filter's peak (Letters.magnified)."""

    def __init__(self, width=800, height=600, colour=(0, 0, 0, 255)):
        super().__init__(width, height, colour)

    def place(self, canvas, x, y, scale=1, blend=1.0):
        def opaque_at(tx, ty):
            sx, sy = (tx - x) // scale, (ty - y) // scale
            return (0 <= sx < canvas.width and 0 <= sy < canvas.height and tx >= x and ty >= y
                    and canvas.rows[sy][sx][3] / 255 * blend >= 1.0)

        kept = [(text, letters, height) for text, letters, height in zip(self.texts, self.letters, self.heights)
                if not all(opaque_at(px, py) for px, py in letters.pixels)]
        self.texts, self.letters, self.heights = ([t for t, _, _ in kept], [l for _, l, _ in kept],
                                                  [h for _, _, h in kept])
        for sy, source in enumerate(canvas.rows):
            if blend >= 1.0 and all(p[3] == 255 for p in source):
                # The common case, a row of opaque pixels: copied whole.
                line = [p for p in source for _ in range(scale)]
                start, end = max(0, x), min(self.width, x + len(line))
                for dy in range(scale):
                    ty = y + sy * scale + dy
                    if 0 <= ty < self.height and start < end:
                        self.rows[ty][start:end] = line[start - x:end - x]
                continue
            for dy in range(scale):
                ty = y + sy * scale + dy
                if not 0 <= ty < self.height:
                    continue
                row = self.rows[ty]
                for sx, pixel in enumerate(source):
                    if pixel[3] == 0 or blend <= 0.0:
                        continue
                    for dx in range(scale):
                        tx = x + sx * scale + dx
                        if 0 <= tx < self.width:
                            row[tx] = blended(pixel, row[tx], blend) + (255,)
        for (text, colour, left, top, right, bottom), letters in zip(canvas.texts, canvas.letters):
            pixels = {(x + px * scale + dx, y + py * scale + dy) for px, py in letters.pixels
                      for dy in range(scale) for dx in range(scale)}
            self.texts.append((text, colour, x + left * scale, y + top * scale, x + right * scale,
                               y + bottom * scale))
            self.letters.append(Letters(pixels, tuple(u * scale for u in letters.unit), scale, letters.judged))
        self.heights += [height * scale for height in canvas.heights]

    def judged(self):
        for (text, colour, left, top, right, bottom), letters in zip(self.texts, self.letters):
            # A magnified picture's texts and letters are already in screen
            # pixels: their margin and the filter's peak work from those.
            screen = Letters(letters.pixels, tuple(max(1, u // letters.magnified) for u in letters.unit),
                             letters.magnified, letters.judged, expand=1)
            margin = Letters(letters.pixels, letters.unit, 1, letters.judged)
            faults, _ = text_faults(self.rows, self.width, self.height, text, colour, (left, top, right, bottom),
                                    screen, self.shown)
            _, misplaced = text_faults(self.rows, self.width, self.height, text, colour,
                                       (left, top, right, bottom), margin, self.shown)
            yield text, faults, misplaced


def crossings(points, y):
    """Where the closed outline crosses the line at height y, left to right."""
    found = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 <= y < y1) or (y1 <= y < y0):
            found.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    return sorted(found)


def units(scale):
    """A design pixel's size (across, down) at scale: a number or a pair; for
    the narrow scale of columns of their own widths ((widths), down:
    columns()), the narrowest column across."""
    if isinstance(scale, tuple) and isinstance(scale[0], tuple):
        return (min(scale[0][:-1]), scale[1])
    return tuple(scale) if isinstance(scale, tuple) else (scale, scale)


def columns(scale, width):
    """The widths of a design's width columns and of the blank column after
    them at scale: each a design pixel across, or the widths a narrow scale
    gives ((widths), down), as the fonts' narrow glyphs are drawn."""
    if isinstance(scale, tuple) and isinstance(scale[0], tuple):
        return tuple(scale[0])
    return (units(scale)[0],) * (width + 1)


def design_of(design):
    """(glyphs, width, height) of a design: LETTERS (5 x 7) by default."""
    glyphs = LETTERS if design is None else design
    lines = next(iter(glyphs.values())).split()
    return glyphs, len(lines[0]), len(lines)


def letter_rects(x, y, text, scale, design=None):
    """The rectangles (left, top, width, height) of the text's letter pixels,
    a run of a glyph's row each."""
    glyphs, width, _ = design_of(design)
    down = units(scale)[1]
    widths = columns(scale, width)
    lefts = [sum(widths[:i]) for i in range(width + 1)]
    for ch in text:
        for dy, line in enumerate(glyphs[ch].split()):
            dx = 0
            while dx < len(line):
                if line[dx] == "1":
                    end = line.find("0", dx)
                    end = len(line) if end < 0 else end
                    yield (x + lefts[dx], y + dy * down, lefts[end] - lefts[dx], down)
                    dx = end
                else:
                    dx += 1
        x += sum(widths)


def text_advance(scale, design=None):
    return sum(columns(scale, design_of(design)[1]))


def text_size(text, scale, design=None):
    _, width, height = design_of(design)
    widths = columns(scale, width)
    return len(text) * sum(widths) - widths[-1], height * units(scale)[1]


def label_room(scale, edge=0):
    """The pixels a label at scale needs between its letters and a face's
    outer border: the edge and the plate's margin."""
    return edge + max(MIN_MARGIN, scale)


def label_scale(text, width, height, edge=0, largest=3):
    """The largest design scale, up to largest, at which the text fits a
    face of that size inside its edge with the plate's margin round it."""
    for scale in range(largest, 0, -1):
        w, h = text_size(text, scale)
        room = label_room(scale, edge)
        if w <= width - 2 * room and h <= height - 2 * room:
            return scale
    raise ValueError(f"{text!r} does not fit {width} x {height}")


def common_scale(texts, width, height, edge=0, largest=3):
    """One design scale for a kind of label: the largest at which every one
    of the texts fits (label_scale)."""
    return min(label_scale(text, width, height, edge, largest) for text in texts if text)


def label_colour(colour, strength=1.0):
    """Dark letters on light faces, light ones on dark faces (ink); the
    greyed (disabled) face gets the darkest grey letters that still read on
    it where their stroke pixels show strength of their colour (as_drawn)."""
    red, green, blue = colour[:3]
    if red == green == blue and red < 128:
        for grey in range(red + 1, 256):
            if contrast(mix((grey,) * 3, colour, strength), colour) >= MIN_CONTRAST:
                return (grey, grey, grey, 255)
    return ink(colour)


def reads_as_drawn(letters, face, strength):
    return contrast(mix(letters, face, strength), face) >= MIN_CONTRAST


def readable_face(face, letters, strength):
    """The face itself when its letters read on it where their stroke
    pixels show strength of their colour (as_drawn); else the face moved the
    least toward black (under light letters) or white (under dark ones)
    that lets them read."""
    if reads_as_drawn(letters, face, strength):
        return face
    far = (0, 0, 0) if luminance(letters) > luminance(face) else (255, 255, 255)
    for step in range(1, 51):
        moved = tuple(int(round(c + (f - c) * step / 50)) for c, f in zip(face[:3], far)) + tuple(face[3:])
        if reads_as_drawn(letters, moved, strength):
            return moved
    raise ValueError(f"no face near {face[:3]} lets {letters[:3]} read")


def face_and_ink(colour, text, scale, design=None):
    """(face, letters) for a text on a face of colour: the letters that read
    better on it (ink) and the face moved, if need be, until they read as
    drawn (readable_face)."""
    letters = ink(colour)
    return readable_face(rgba(colour), letters, as_drawn(text_pixels(0, 0, text, scale, design))), letters


def text_pixels(x, y, text, scale, design=None):
    return {(px, py) for left, top, w, h in letter_rects(x, y, text, scale, design)
            for py in range(top, top + h) for px in range(left, left + w)}


# The narrow scale of the 3 x 5 glyphs (columns 2, 1 and 2 pixels wide, a
# blank one, rows 2 high), as the phone's narrow font draws them: letters
# 10 pixels high, 6 apart.
NARROW = ((2, 1, 2, 1), 2)

# The small capitals and digits of the lettering painted into scene
# pictures where the 5 x 7 letters would stand too small (stage.py): five by
# five, drawn 10 pixels high. The fonts' 3 x 5 glyphs drawn that small told
# V from U, O from V and W from H by a pixel or two (a plate read
# "UORSTANE"); in these any two capitals, and any two digits, differ in at
# least SMALL_APART cells.
SMALL_LETTERS = {
    " ": "00000 00000 00000 00000 00000",
    "A": "00100 01010 10001 11111 10001",
    "B": "11100 10010 11110 10001 11110",
    "C": "01111 10000 10000 10000 01111",
    "D": "11100 10010 10001 10010 11100",
    "E": "11111 10000 11110 10000 11111",
    "F": "11111 10000 11100 10000 10000",
    "G": "01111 10000 10111 10101 01111",
    "H": "10001 10001 11111 10001 10001",
    "I": "01110 00100 00100 00100 11111",
    "J": "00111 00010 00010 10010 01100",
    "K": "10001 10010 11100 10010 10001",
    "L": "10000 10000 10000 10000 11110",
    "M": "11011 10101 10101 10001 10001",
    "N": "11001 11001 10101 10011 10011",
    "O": "01110 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000",
    "Q": "01110 10001 10101 10010 01101",
    "R": "11110 10001 11110 10010 10001",
    "S": "01111 10000 01110 00001 11110",
    "T": "11111 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 11111",
    "V": "10001 10001 01010 01010 00100",
    "W": "10001 10001 10101 10101 01010",
    "X": "10001 01010 00100 01010 10001",
    "Y": "10001 01010 00100 00100 00100",
    "Z": "11111 00010 00100 01000 11111",
    "0": "01110 10011 10101 11001 01110",
    "1": "00100 01100 00100 00100 01110",
    "2": "01110 10001 00010 00100 11111",
    "3": "11110 00001 00110 00001 11110",
    "4": "10010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 11110",
    "6": "00110 01000 11110 10001 01110",
    "7": "11111 00001 00010 00100 00100",
    "8": "01110 10001 01110 10001 01110",
    "9": "01110 10001 01111 00010 01100",
}
SMALL_APART = 5
# Their two sizes, in the room of the 3 x 5 glyphs at 2 (8 pixels apart,
# the middle column two across) and at NARROW (6 apart, every column one):
# a text takes the room it took in the glyphs, letter for letter.
SMALL_WIDE = ((1, 1, 2, 1, 1, 2), 2)
SMALL_NARROW = ((1, 1, 1, 1, 1, 1), 2)


def small_lettering(text):
    """The (scale, design) a text painted into a scene picture is tried at
    below the 5 x 7 letters, the larger first: the small capitals at
    SMALL_WIDE and SMALL_NARROW when they write every character of it, else
    the fonts' 3 x 5 glyphs at 2 and at NARROW."""
    from .fonts import GLYPHS
    if all(ch in SMALL_LETTERS for ch in text):
        return [(SMALL_WIDE, SMALL_LETTERS), (SMALL_NARROW, SMALL_LETTERS)]
    return [(2, GLYPHS), (NARROW, GLYPHS)]


def small_design(text, scale, width, height, edge=0):
    """(scale, design) of a label: the 5 x 7 letters at scale when their
    capitals stand MIN_CAP_HEIGHT or more; else the 3 x 5 glyphs of the
    fonts at 2, or at NARROW, the first that fits the face inside its edge
    with the plate's margin round it (letters 10 pixels high); else the
    letters at scale."""
    from .fonts import GLYPHS
    if text_size(text, scale)[1] >= MIN_CAP_HEIGHT:
        return scale, None
    room = label_room(2, edge)
    for small in (2, NARROW):
        w, h = text_size(text, small, GLYPHS)
        if w <= width - 2 * room and h <= height - 2 * room:
            return small, GLYPHS
    return scale, None


def labelled_button(size, colour, text, edge=2, scale=None):
    """A button face: the colour, a white edge and the label in the middle,
    at the given scale (one for every label of a kind, common_scale) or the
    largest that fits, in the 3 x 5 glyphs where the 5 x 7 letters would
    stand too small (small_design); a face its letters would not read on as
    drawn is moved toward black or white until they do (readable_face)."""
    if not text:
        canvas = Canvas(size[0], size[1], colour)
        canvas.frame(edge, WHITE)
        return canvas.tga()
    scale, design = small_design(text, scale or label_scale(text, *size, edge=edge), *size, edge=edge)
    strength = as_drawn(text_pixels(0, 0, text, scale, design))
    letters = label_colour(colour, strength)
    canvas = Canvas(size[0], size[1], readable_face(rgba(colour), letters, strength))
    canvas.frame(edge, WHITE)
    canvas.centred_text(text, scale, letters, design=design)
    return canvas.tga()
