"""Flat-colour drawing for the generator's pictures: a canvas of RGBA
pixels with filled rectangles, discs, polygons and text in the 5 x 7
capital letters, digits and the few punctuation marks of LETTERS, written
as run-length TGA (24 or 32 bits, top row first) or as raw RGBA frames for
the movie encoder.

Colours are (red, green, blue) or (red, green, blue, alpha).

Every text drawn on a canvas must read: when the canvas is written (tga,
rgba_bytes), each text's letters must stand at MIN_CONTRAST or more (the
relative luminance contrast ratio of sRGB colours) against every opaque
pixel of another colour in its box and the pixel round it; a text that
does not is refused (ValueError). Pixels left transparent are not judged:
what lies under them is known only where the picture is shown. ink() and
label_colour() choose letters that read on a face."""

from .fonts import tga_rle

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


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.rows = [[rgba(colour)] * width for _ in range(height)]
        # (text, colour, left, top, right, bottom) of every text drawn.
        self.texts = []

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

    def text(self, x, y, text, scale, colour):
        """Letters of scale x scale pixels from (x, y), the top left."""
        width, height = text_size(text, scale)
        self.texts.append((text, rgba(colour), x, y, x + width, y + height))
        for ch in text:
            for dy, line in enumerate(LETTERS[ch].split()):
                for dx, bit in enumerate(line):
                    if bit == "1":
                        self.rect(x + dx * scale, y + dy * scale, scale, scale, colour)
            x += text_advance(scale)

    def centred_text(self, text, scale, colour, cx=None, cy=None):
        cx = self.width / 2 if cx is None else cx
        cy = self.height / 2 if cy is None else cy
        width, height = text_size(text, scale)
        self.text(int(round(cx - width / 2)), int(round(cy - height / 2)), text, scale, colour)

    def unreadable(self):
        """(text, worst contrast, the pixel it has against) of every text
        whose letters read under MIN_CONTRAST on the canvas as it is."""
        found = []
        for text, colour, left, top, right, bottom in self.texts:
            worst = None
            for y in range(max(0, top - 1), min(self.height, bottom + 1)):
                for pixel in set(self.rows[y][max(0, left - 1):min(self.width, right + 1)]):
                    if pixel[3] == 255 and pixel[:3] != colour[:3]:
                        ratio = contrast(colour, pixel)
                        if worst is None or ratio < worst[0]:
                            worst = (ratio, pixel)
            if worst is not None and worst[0] < MIN_CONTRAST:
                found.append((text, worst[0], worst[1]))
        return found

    def check_texts(self):
        for text, ratio, pixel in self.unreadable():
            raise ValueError(f"{text!r} reads at {ratio:.2f}:1 against {pixel[:3]}")

    def tga(self, depth=32):
        """The canvas as a run-length TGA (fonts.tga_rle)."""
        self.check_texts()
        return tga_rle([[(b, g, r, a) for r, g, b, a in row] for row in self.rows], depth)

    def rgba_bytes(self):
        self.check_texts()
        pixels = {}
        return b"".join(pixels.setdefault(p, bytes(p)) for row in self.rows for p in row)


def crossings(points, y):
    """Where the closed outline crosses the line at height y, left to right."""
    found = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 <= y < y1) or (y1 <= y < y0):
            found.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    return sorted(found)


def text_advance(scale):
    return (LETTER_WIDTH + 1) * scale


def text_size(text, scale):
    return len(text) * text_advance(scale) - scale, LETTER_HEIGHT * scale


def label_scale(text, width, height, margin=4, largest=3):
    """The largest design scale, up to largest, at which the text fits inside
    the margin."""
    for scale in range(largest, 0, -1):
        w, h = text_size(text, scale)
        if w <= width - 2 * margin and h <= height - 2 * margin:
            return scale
    raise ValueError(f"{text!r} does not fit {width} x {height}")


def label_colour(colour):
    """Dark letters on light faces, light ones on dark faces (ink); the
    greyed (disabled) face gets the darkest grey letters that still read on
    it."""
    red, green, blue = colour[:3]
    if red == green == blue and red < 128:
        for grey in range(red + 1, 256):
            if contrast((grey,) * 3, colour) >= MIN_CONTRAST:
                return (grey, grey, grey, 255)
    return ink(colour)


def labelled_button(size, colour, text, edge=2):
    """A button face: the colour, a white edge and the label in the middle."""
    canvas = Canvas(size[0], size[1], colour)
    canvas.frame(edge, WHITE)
    if text:
        canvas.centred_text(text, label_scale(text, *size, margin=edge + 2), label_colour(colour))
    return canvas.tga()
