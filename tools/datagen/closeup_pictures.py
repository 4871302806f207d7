"""The close-ups' pictures: each close-up of the sample shows, over the whole
800 x 600 screen, the thing it is about, drawn here in flat colours with its
text in the 5 x 7 letters of drawing.py, written as a run-length TGA of 24
bits shown unscaled at the screen's top left (background_sprite).

SHOWN holds, by close-up id, what each picture shows (a Shown): the scene
folder and file name of the picture, its backdrop (the bare surface the
things lie on), the screen rectangles of the things drawn over it whose
place counts (those a hotspot stands for, named by the hotspot's id, and
those a movie animates) and the close-up's movie, if any. The modules that
write a close-up write picture(ident) as its picture. EVIDENCE holds, by
close-up id, the things looked at through the close-up's hotspots, each
with its look line: the hotspot's outline follows the thing's rectangles.

A thing that can be taken from a close-up (Shown.takeable: the drawer's
letter, the glass by the body) is not in its picture: it lies over it as
the sprite "<close-up>_<thing>" of the display group (takeable_sprite: its
pixels alone, transparent elsewhere; closeup_sprites lists it after the
picture), the member that the thing's hotspot draws ("closeup" and
"display" keys, takeable_display) while its item is not taken
(still_there, TAKEN). The hotspot goes dead with it. takeable_pictures
gives the sprites' files, which the close-up's module writes beside its
picture.

The drawer's movie "cu_drawer.bik" (DRAWER_MOVIE) shows the drawer's brass
handle still swaying from the pull: HANDLE_FRAMES frames at HANDLE_RATE
per second, each the picture's HANDLE_BOX with the handle swung by
handle_angle(k); frame 0 is the picture itself, so the movie lies over the
picture without a seam."""

import functools
import math
import os

from . import media
from .drawing import SMALL_LETTERS, SMALL_WIDE, Canvas, ink
from .layouts import sprite

WIDTH, HEIGHT = 800, 600


class Movie:
    """A close-up's looping movie: its file in the scene folder, its place
    and size on the screen, the thing it animates, and its frames (a
    function giving raw RGBA frames, top row first) at rate per second."""

    def __init__(self, file, position, size, thing, frames, rate):
        self.file, self.position, self.size, self.thing = file, position, size, thing
        self.frames, self.rate = frames, rate

    def encode(self, work):
        return media.encode_frames(work, self.frames(), self.size, self.rate)


class Shown:
    def __init__(self, folder, file, backdrop, draw, things=None, movie=None, takeable=None):
        self.folder, self.file, self.backdrop, self.draw = folder, file, backdrop, draw
        # name: list of (x, y, width, height) whose union the thing covers.
        self.things = things or {}
        self.movie = movie
        # name: the function that draws a thing that can be taken away, over
        # the picture that draw() leaves without it (takeable_sprite).
        self.takeable = takeable or {}


# ---- Drawing helpers.

def shade(colour, factor):
    """The colour darker (factor below 1) or lighter toward white (above 1)."""
    if factor <= 1.0:
        return tuple(int(v * factor) for v in colour[:3])
    return tuple(int(v + (255 - v) * (factor - 1.0)) for v in colour[:3])


def bar(canvas, start, end, thickness, colour):
    """A straight stroke of the given thickness between two points."""
    (x0, y0), (x1, y1) = start, end
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * thickness / 2, (x1 - x0) / length * thickness / 2
    canvas.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)


def ring(canvas, cx, cy, radius, thickness, colour, inside):
    canvas.disc(cx, cy, radius, colour)
    canvas.disc(cx, cy, radius - thickness, inside)


def lines(canvas, x, y, texts, scale, colour, step=None):
    """Lines of text from (x, y) down, step pixels apart."""
    step = step or scale * 12
    for i, text in enumerate(texts):
        canvas.text(x, y + i * step, text, scale, colour)


def paper(canvas, box, colour, edge=None):
    x, y, w, h = box
    canvas.rect(x, y, w, h, edge or shade(colour, 0.8))
    canvas.rect(x + 2, y + 2, w - 4, h - 4, colour)


def bundle(canvas, x, y, w, h, colour, band):
    """A bundle of notes or letters tied round the middle."""
    canvas.rect(x, y, w, h, shade(colour, 0.75))
    canvas.rect(x + 2, y + 2, w - 4, h - 6, colour)
    canvas.rect(x + w // 2 - 6, y, 12, h, band)


class Offset:
    """Draws on a canvas as if its top left lay at (dx, dy) of the screen:
    a movie frame cut from the picture."""

    def __init__(self, canvas, dx, dy):
        self.canvas, self.dx, self.dy = canvas, dx, dy

    def rect(self, x, y, w, h, colour):
        self.canvas.rect(x - self.dx, y - self.dy, w, h, colour)

    def disc(self, cx, cy, radius, colour, squash=1.0):
        self.canvas.disc(cx - self.dx, cy - self.dy, radius, colour, squash)

    def polygon(self, points, colour):
        self.canvas.polygon([(x - self.dx, y - self.dy) for x, y in points], colour)


# ---- The riverbank's drawer, open, with the letter in it.

RIVERBANK = "scenes/case01/riverbank"

# A close-up that opens with a fade is entered at black and starts its
# voice-over at once, so its first subtitle would show while the picture
# still fades in (0.3 s). Its voice-overs start with a silent line of its
# own (no subtitle; a line's end raises an event named after it, so each
# close-up has its own) that outlasts the fade.
LEAD_IN_SECONDS = 0.5


def lead_in(closeup):
    """The silent first voice-over of the close-up with that id."""
    return f"{closeup}_lead_in"
CABINET = (0x30, 0x20, 0x10)
DRAWER_FLOOR = (0x9A, 0x78, 0x50)
DRAWER_FRONT = (0x6A, 0x4A, 0x2A)
BRASS = (0xC8, 0xA0, 0x40)
PAPER = (0xF0, 0xE8, 0xD0)
INK = (0x20, 0x28, 0x60)
LETTER = (350, 70, 290, 260)
ENVELOPE = (490, 290, 200, 110)
LETTER_LINES = ["DEAR EDWIN,", "THE BOAT GOES OUT", "AT TWO AND IS BACK", "BY FOUR, TELL NO ONE",
                "AND KEEP THE KEY", "", "W"]
# The letter and its envelope, which peeks out under it: the hotspot's outline.
LETTER_OUTLINE = [(350, 70), (640, 70), (640, 290), (690, 290), (690, 400), (490, 400), (490, 330), (350, 330)]
# The letter's action cursor opens beside it (closeup_cursor).
# The drawer's front and its swaying handle stand above the bottom 100
# pixels, where the close-up's line shows its subtitle: nothing moves or
# shines under the subtitle's strip.
FRONT = (40, 420, 720, 80)
HANDLE_POSTS = (352, 448, 440)  # left x, right x, y of the posts
HANDLE_LENGTH = 40
HANDLE_BOX = (330, 428, 140, 68)
HANDLE_FRAMES, HANDLE_RATE = 8, 8
DRAWER_MOVIE = "cu_drawer.bik"


def handle_angle(frame):
    """The handle's swing (radians from hanging straight) in frame k."""
    return 0.6 * math.sin(2 * math.pi * frame / HANDLE_FRAMES)


def drawer_front(canvas, angle):
    x, y, w, h = FRONT
    canvas.rect(x, y, w, h, DRAWER_FRONT)
    canvas.rect(x, y, w, 8, shade(DRAWER_FRONT, 1.2))
    left, right, top = HANDLE_POSTS
    drop = HANDLE_LENGTH * math.cos(angle)
    for post in (left, right):
        canvas.rect(post - 3, top, 6, int(drop), shade(BRASS, 0.7))
        canvas.disc(post, top, 8, BRASS)
    canvas.rect(left - 4, top + int(drop) - 4, right - left + 8, 9, BRASS)
    canvas.rect(left - 4, top + int(drop) + 3, right - left + 8, 2, shade(BRASS, 0.6))


def drawer(canvas):
    canvas.rect(0, 0, WIDTH, HEIGHT, CABINET)
    canvas.polygon([(70, 30), (730, 30), (700, 60), (100, 60)], shade(DRAWER_FLOOR, 0.8))
    canvas.polygon([(70, 30), (100, 60), (100, 440), (70, 470)], shade(DRAWER_FLOOR, 0.6))
    canvas.polygon([(730, 30), (700, 60), (700, 440), (730, 470)], shade(DRAWER_FLOOR, 0.6))
    canvas.rect(100, 60, 600, 410, DRAWER_FLOOR)
    # The cutlery tray: three compartments of forks, knives and spoons.
    canvas.rect(120, 80, 220, 340, (0xB8, 0x98, 0x68))
    silver = (0xC8, 0xC8, 0xD0)
    for i in range(3):
        x = 130 + 70 * i
        canvas.rect(x, 90, 60, 320, shade(DRAWER_FLOOR, 0.85))
        for j in range(2):
            cx = x + 20 + 20 * j
            if i == 0:
                canvas.rect(cx - 8, 120, 16, 50, silver)
                for k in range(3):
                    canvas.rect(cx - 5 + 4 * k, 110, 2, 24, shade(DRAWER_FLOOR, 0.85))
                canvas.rect(cx - 3, 170, 6, 210, silver)
            elif i == 1:
                canvas.rect(cx - 6, 110, 12, 130, silver)
                canvas.rect(cx - 4, 240, 8, 140, shade(silver, 0.8))
            else:
                canvas.disc(cx, 140, 9, silver, squash=1.5)
                canvas.rect(cx - 3, 150, 6, 230, silver)
    drawer_front(canvas, handle_angle(0))


def drawer_letter(canvas):
    """The letter lying in the drawer, over its envelope: what taking it
    clears from the drawer."""
    # The envelope under the letter, stamped and postmarked.
    paper(canvas, ENVELOPE, (0xE0, 0xD0, 0xB0))
    canvas.rect(644, 300, 38, 44, (0xF0, 0xF0, 0xF0))
    canvas.rect(648, 304, 30, 36, (0xC0, 0x30, 0x30))
    ring(canvas, 600, 365, 30, 3, (0x40, 0x40, 0x48), (0xE0, 0xD0, 0xB0))
    canvas.centred_text("11 OCT", SMALL_WIDE, (0x10, 0x10, 0x18), cx=600, cy=365, design=SMALL_LETTERS)
    # The letter, unfolded: two creases across and its lines in ink.
    paper(canvas, LETTER, PAPER)
    x, y, w, h = LETTER
    for crease in creases(y + 24, len(LETTER_LINES), 30, 14, (y + h // 3, y + 2 * h // 3)):
        canvas.rect(x + 2, crease, w - 4, 2, shade(PAPER, 0.88))
    lines(canvas, x + 20, y + 24, LETTER_LINES, 2, INK, step=30)


def creases(top, count, step, height, near):
    """Where the letter's folds run: for each height of near, the middle of
    the gap between two of its lines (count lines of text height, step
    apart from top) nearest it, clear of the letters."""
    gaps = [top + i * step + height + (step - height) // 2 - 1 for i in range(count - 1)]
    return [min(gaps, key=lambda g: abs(g - y)) for y in near]


def handle_frames():
    out = []
    x, y, w, h = HANDLE_BOX
    for k in range(HANDLE_FRAMES):
        frame = Canvas(w, h, CABINET)
        drawer_front(Offset(frame, x, y), handle_angle(k))
        out.append(frame.rgba_bytes())
    return b"".join(out)


# ---- The MAP note on the riverbank's brick wall.

NOTE_WALL = (0x80, 0x40, 0x30)
PENCIL = (0x2C, 0x2C, 0x34)
NOTE = (200, 50, 400, 420)


def brick_wall(canvas):
    """Mortar lines over the backdrop's brick colour."""
    mortar = (0x68, 0x60, 0x58)
    for row, y in enumerate(range(0, HEIGHT, 40)):
        canvas.rect(0, y, WIDTH, 4, mortar)
        for x in range(-40 if row % 2 else 0, WIDTH, 80):
            canvas.rect(x, y, 4, 40, mortar)


def map_note(canvas):
    brick_wall(canvas)
    paper(canvas, NOTE, PAPER)
    canvas.disc(400, 66, 9, (0xC0, 0x20, 0x20))
    canvas.centred_text("MAP", 4, PENCIL, cx=400, cy=104)
    # The sketch: the river above the beach's wavy edge.
    sand, water = (0xE8, 0xD8, 0xA0), (0x90, 0xA8, 0xC0)
    canvas.rect(230, 135, 340, 305, sand)
    canvas.polygon([(230, 135), (570, 135), (570, 235), (520, 255), (470, 240), (420, 262), (370, 245),
                    (320, 265), (270, 250), (230, 262)], water)
    canvas.centred_text("RIVER", 2, (0x18, 0x20, 0x40), cx=400, cy=180)
    canvas.centred_text("BEACH", 2, PENCIL, cx=400, cy=418)
    # The sandcastle, a dotted path and the cross.
    castle = (0xB0, 0x90, 0x50)
    canvas.rect(270, 340, 70, 34, castle)
    for x, top in ((270, 318), (299, 310), (328, 318)):
        canvas.rect(x, top, 12, 340 - top, castle)
    canvas.rect(304, 292, 2, 18, PENCIL)
    canvas.rect(306, 292, 12, 8, (0xC0, 0x20, 0x20))
    for k in range(7):
        canvas.rect(350 + 16 * k, 352 - 6 * k, 6, 4, PENCIL)
    bar(canvas, (455, 280), (505, 330), 9, (0xC0, 0x20, 0x20))
    bar(canvas, (505, 280), (455, 330), 9, (0xC0, 0x20, 0x20))


# ---- The harbour's ledger, open on its lectern.

LEDGER_BACK = (0x20, 0x30, 0x50)
LEDGER_INK = (0x20, 0x24, 0x50)
LEDGER_OTHER_HAND = (0x90, 0x28, 0x20)
# Boat, out, in, signed; the last is in another hand.
LEDGER_ENTRIES = [("MAY ROSE", "0600", "1730", "H"), ("GULL", "0715", "1640", "H"),
                  ("KESTREL", "0800", "1900", "H"), ("HERON", "0630", "1815", "H")]
LEDGER_LAST = ("DORY", "0200", "0400", "W")
LEDGER_COLUMNS = (414, 524, 592, 662)


def ledger(canvas):
    canvas.polygon([(60, 50), (740, 50), (790, 490), (10, 490)], (0x50, 0x34, 0x20))
    canvas.rect(88, 60, 624, 410, (0x60, 0x18, 0x18))
    page = (0xEC, 0xE4, 0xCC)
    canvas.rect(100, 70, 296, 390, page)
    canvas.rect(404, 70, 296, 390, page)
    canvas.rect(396, 70, 8, 390, (0xB0, 0xA8, 0x90))
    # The rules run under the lines, clear of their letters.
    for y in range(150, 450, 30):
        canvas.rect(110, y + 21, 276, 1, (0xA0, 0xB0, 0xD0))
        canvas.rect(414, y + 21, 276, 1, (0xA0, 0xB0, 0xD0))
    canvas.centred_text("HARBOUR LEDGER", 2, LEDGER_INK, cx=248, cy=100)
    canvas.centred_text("BOATS OUT AND IN", 2, LEDGER_INK, cx=248, cy=130)
    lines(canvas, 120, 184, ["KEPT BY THE", "HARBOUR MASTER", "", "EVERY BOAT SIGNED", "OUT AND IN"], 2,
          LEDGER_INK, step=30)
    for x, head in zip(LEDGER_COLUMNS, ("BOAT", "OUT", "IN", "BY")):
        canvas.text(x, 94, head, 2, LEDGER_INK)
    canvas.rect(410, 118, 284, 2, LEDGER_INK)
    for row, entry in enumerate(LEDGER_ENTRIES + [LEDGER_LAST]):
        ink = LEDGER_OTHER_HAND if entry is LEDGER_LAST else LEDGER_INK
        for x, text in zip(LEDGER_COLUMNS, entry):
            canvas.text(x + (3 if ink is LEDGER_OTHER_HAND else 0), 154 + 30 * row, text, 2, ink)


# ---- What the solved locks open.

def open_safe(canvas, box, steel, contents):
    """A safe in a wall or floor: its body, the dark inside with contents(x,
    y, w, h) drawn in it, and the door swung open to the right."""
    x, y, w, h = box
    canvas.rect(x - 10, y - 10, w + 20, h + 20, shade(steel, 0.4))
    canvas.rect(x, y, w, h, steel)
    canvas.rect(x + 20, y + 20, w - 40, h - 40, (0x20, 0x22, 0x28))
    contents(x + 20, y + 20, w - 40, h - 40)
    door = shade(steel, 1.25)
    canvas.polygon([(x + w + 10, y), (x + w + 80, y - 24), (x + w + 80, y + h + 24), (x + w + 10, y + h)], door)
    canvas.disc(x + w + 48, y + h // 2, 18, shade(steel, 0.5))
    canvas.disc(x + w + 48, y + h // 2, 6, (0xD0, 0xD0, 0xD8))


def secret_bedroom(canvas):
    wall = (0x70, 0x20, 0x70)
    for x in range(20, WIDTH, 60):
        canvas.rect(x, 0, 20, HEIGHT, shade(wall, 0.9))
    # The painting, swung away from the safe it hid.
    canvas.polygon([(60, 90), (230, 120), (230, 400), (60, 430)], (0xB0, 0x90, 0x40))
    canvas.polygon([(74, 108), (216, 132), (216, 388), (74, 412)], (0x6A, 0x8C, 0x5A))

    def contents(x, y, w, h):
        bundle(canvas, x + 12, y + h - 60, 100, 46, (0x70, 0x90, 0x60), (0xF0, 0xF0, 0xE0))
        bundle(canvas, x + 124, y + h - 60, 100, 46, (0x70, 0x90, 0x60), (0xF0, 0xF0, 0xE0))
        canvas.rect(x + 20, y + 16, 80, 100, (0x30, 0x30, 0x70))
        canvas.centred_text("PASS", 2, (0xF8, 0xE0, 0x80), cx=x + 60, cy=y + 50)
        paper(canvas, (x + 120, y + 16, 110, 110), PAPER)
        lines(canvas, x + 130, y + 30, ["DEED", "TO THE", "WHARF"], 2, INK, step=26)
    open_safe(canvas, (300, 120, 280, 260), (0x60, 0x68, 0x70), contents)


def harp_base(canvas):
    canvas.rect(0, 430, WIDTH, HEIGHT - 430, (0x40, 0x30, 0x28))
    for k in range(14):
        canvas.rect(150 + 38 * k, 0, 3, 250, (0xC8, 0xC8, 0xC8))
    wood = (0x8A, 0x5A, 0x2A)
    canvas.rect(112, 0, 26, 250, shade(wood, 0.8))
    canvas.rect(100, 250, 600, 200, wood)
    canvas.rect(100, 250, 600, 10, shade(wood, 1.25))
    # The hidden compartment the tune opened, a bundle of letters inside.
    canvas.rect(230, 290, 340, 130, (0x30, 0x1C, 0x10))
    for k in range(3):
        paper(canvas, (270 + 6 * k, 304 + 6 * k, 250, 90), PAPER)
    canvas.rect(470, 316, 14, 90, (0xB0, 0x20, 0x20))
    canvas.rect(282, 368, 250, 12, (0xB0, 0x20, 0x20))
    canvas.text(296, 326, "MR HADROW", 2, INK)
    canvas.rect(230, 420, 340, 50, shade(wood, 0.8))
    canvas.rect(380, 436, 40, 14, BRASS)


# The body on the hotel bed: the three things the close-up's hotspots stand
# for, each a rectangle or a cross of a wide and a tall rectangle centred
# alike, lying inside its drawn shape (the hotspot follows its outline).
BED_COVER = (0x60, 0x10, 0x10)
SKIN = (0xE0, 0xB8, 0x98)
HEAD = (250, 250, 50)  # centre x, y and radius
GLASS = (596, 374, 56, 30)
STAIN = (430, 470, 62, 0.45)  # centre x, y, half-width and squash
BODY_THINGS = {
    "face": [(HEAD[0] - 45, HEAD[1] - 20, 90, 40), (HEAD[0] - 20, HEAD[1] - 45, 40, 90)],
    "glass": [GLASS],
    "stain": [(STAIN[0] - 50, STAIN[1] - 10, 100, 20), (STAIN[0] - 30, STAIN[1] - 20, 60, 40)],
}


def outline(rects):
    """The outline of one rectangle, or of a cross of a wide and a tall
    rectangle centred alike, as polygon points clockwise from the top left."""
    if len(rects) == 1:
        x, y, w, h = rects[0]
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    (wx, wy, ww, wh), (tx, ty, tw, th) = rects
    return [(tx, ty), (tx + tw, ty), (tx + tw, wy), (wx + ww, wy), (wx + ww, wy + wh), (tx + tw, wy + wh),
            (tx + tw, ty + th), (tx, ty + th), (tx, wy + wh), (wx, wy + wh), (wx, wy), (tx, wy)]


def hotel_body(canvas):
    # The body on the bed's red cover, a glass dropped by its hand and the
    # drink soaked into the cover under it.
    canvas.rect(0, 0, WIDTH, 50, (0x40, 0x28, 0x18))
    canvas.disc(160, 250, 110, (0xE8, 0xE8, 0xE0), squash=0.6)
    suit, shoe = (0x38, 0x38, 0x40), (0x18, 0x18, 0x1C)
    canvas.rect(330, 140, 180, 40, suit)
    canvas.disc(525, 160, 18, SKIN)
    canvas.rect(300, 190, 260, 120, suit)
    canvas.polygon([(300, 215), (345, 250), (300, 285)], (0xF0, 0xF0, 0xF0))
    canvas.polygon([(300, 240), (360, 250), (300, 260)], (0x80, 0x20, 0x20))
    # The head, crown toward the pillow: hair, the face pale, the eyes shut
    # and the lips gone blue.
    cx, cy, radius = HEAD
    canvas.disc(cx, cy, radius, SKIN)
    canvas.disc(cx - 18, cy, radius - 2, (0x30, 0x20, 0x18))
    canvas.disc(cx + 12, cy, radius - 10, shade(SKIN, 1.15))
    for dy in (-14, 14):
        canvas.rect(cx + 2, cy + dy - 1, 4, 9 if dy < 0 else 10, (0x70, 0x50, 0x40))
    canvas.rect(cx + 30, cy - 9, 5, 18, (0x50, 0x60, 0x90))
    canvas.rect(cx + 16, cy - 3, 8, 6, shade(SKIN, 0.8))
    canvas.rect(330, 310, 200, 40, suit)
    canvas.disc(545, 330, 20, SKIN)
    for y in (196, 256):
        canvas.rect(560, y, 196, 48, (0x30, 0x30, 0x38))
        canvas.rect(756, y - 4, 34, 56, shoe)
    # The stain, dark and wet.
    sx, sy, half, squash = STAIN
    canvas.disc(sx, sy, half, (0x38, 0x08, 0x10), squash=squash)
    canvas.disc(sx + 6, sy - 2, half - 22, (0x48, 0x10, 0x18), squash=squash)


def body_glass(canvas):
    """The tumbler dropped by the body's hand, lying on its side on the
    cover, its mouth toward the stain: what taking it clears."""
    glass = (0xB0, 0xC8, 0xD8)
    x, y, w, h = GLASS
    canvas.rect(x, y, w, h, glass)
    canvas.rect(x, y, 8, h, shade(glass, 0.8))
    canvas.rect(x + 12, y + 5, w - 20, 4, shade(glass, 1.5))
    canvas.disc(x + w, y + h // 2, 8, shade(glass, 0.9), squash=h / 16)
    canvas.rect(x + 10, y + h - 8, w - 10, 6, (0xC8, 0xA0, 0x60))


def open_box(canvas, box, wood, lid, contents):
    """A box seen from above its open side: the lid raised behind, the dark
    inside with contents(x, y, w, h) drawn in it, and the front face."""
    x, y, w, h = box
    canvas.rect(x + 10, y - 170, w - 20, 170, shade(wood, 0.7))
    lid(x + 20, y - 160, w - 40, 150)
    canvas.rect(x, y, w, h, shade(wood, 1.2))
    canvas.rect(x + 14, y + 14, w - 28, h - 28, (0x30, 0x20, 0x14))
    contents(x + 14, y + 14, w - 28, h - 28)
    canvas.rect(x, y + h, w, 90, wood)


def photo(canvas, x, y, w, h):
    canvas.rect(x, y, w, h, (0xF0, 0xF0, 0xF0))
    canvas.rect(x + 8, y + 8, w - 16, h - 24, (0x60, 0x78, 0x90))
    canvas.disc(x + w // 2, y + h // 2 - 6, min(w, h) // 5, (0x30, 0x30, 0x38))


def tolme_box(canvas):
    wood = (0x7A, 0x50, 0x30)

    def lid(x, y, w, h):
        tiles = [(0x28, 0x32, 0x78), (0x64, 0x2C, 0x78), (0x1C, 0x44, 0x28)]
        side = (w - 24) // 5, (h - 24) // 5
        for row in range(5):
            for col in range(5):
                tx, ty = x + 4 + col * (side[0] + 4), y + 4 + row * (side[1] + 4)
                canvas.rect(tx, ty, side[0], side[1], tiles[(row + col) % 3])
                letters = ink(tiles[(row + col) % 3], light=(0xF0, 0xF0, 0xE0))
                canvas.centred_text(str(row * 5 + col + 1), SMALL_WIDE, letters,
                                    cx=tx + side[0] / 2, cy=ty + side[1] / 2, design=SMALL_LETTERS)

    def contents(x, y, w, h):
        photo(canvas, x + 30, y + 10, 150, h - 20)
        paper(canvas, (x + 200, y + 14, 140, h - 28), PAPER)
        lines(canvas, x + 212, y + 28, ["ORSEL", "ROOM 4"], 2, INK, step=26)
    open_box(canvas, (200, 230, 400, 130), wood, lid, contents)


def floor_safe(canvas):
    light, dark = (0x58, 0x88, 0xA8), (0x40, 0x70, 0x90)
    for row in range(0, HEIGHT, 100):
        for col in range(0, WIDTH, 100):
            canvas.rect(col, row, 100, 100, light if (row + col) // 100 % 2 else dark)
    steel = (0x60, 0x68, 0x70)
    x, y, w, h = 220, 200, 320, 240
    canvas.rect(x - 10, y - 10, w + 20, h + 20, shade(steel, 0.4))
    canvas.rect(x, y, w, h, (0x20, 0x22, 0x28))
    bundle(canvas, x + 30, y + 130, 120, 60, (0x70, 0x90, 0x60), (0xF0, 0xF0, 0xE0))
    bundle(canvas, x + 170, y + 130, 120, 60, (0x70, 0x90, 0x60), (0xF0, 0xF0, 0xE0))
    paper(canvas, (x + 40, y + 24, 240, 90), PAPER)
    lines(canvas, x + 56, y + 38, ["BEARER BONDS", "VALUE 50000"], 2, INK, step=28)
    # The lid, swung up, with its five cubes.
    canvas.polygon([(x, y - 10), (x + w, y - 10), (x + w - 30, y - 170), (x + 30, y - 170)], shade(steel, 1.2))
    faces = [(0xA0, 0x20, 0x20), (0x40, 0xB8, 0x50), (0xA0, 0x20, 0x20), (0xA0, 0x20, 0x20), (0x40, 0xB8, 0x50)]
    for k, digit in enumerate("25225"):
        cx = x + 56 + 52 * k
        canvas.rect(cx - 20, y - 110, 40, 40, faces[k])
        canvas.centred_text(digit, 3, ink(faces[k], light=(0xF0, 0xF0, 0xF0)), cx=cx, cy=y - 90)


# The post boxes' wall: their first row's top, below the minimized PDA bar
# (which stays up over a close-up) so that no box's number lies under it,
# and the rows' step, which keeps the last row above the subtitles' strip.
PO_TOP = 90
PO_STEP = 100


def po_boxes(canvas):
    door, label = (0xB0, 0xB0, 0xB8), (0x08, 0x08, 0x10)
    for row in range(4):
        for col in range(5):
            x, y = 60 + col * 136, PO_TOP + row * PO_STEP
            number = 1201 + row * 5 + col
            canvas.rect(x, y, 124, 96, shade(door, 0.6))
            if number == 1207:
                canvas.rect(x + 6, y + 6, 112, 84, (0x20, 0x20, 0x24))
                bundle(canvas, x + 14, y + 40, 64, 44, PAPER, (0xB0, 0x20, 0x20))
                canvas.rect(x + 70, y + 20, 40, 64, (0xB0, 0x88, 0x58))
                canvas.polygon([(x - 50, y - 8), (x, y + 4), (x, y + 92), (x - 50, y + 104)], shade(door, 1.2))
                canvas.centred_text(str(number), SMALL_WIDE, label, cx=x - 25, cy=y + 30, design=SMALL_LETTERS)
                continue
            canvas.rect(x + 4, y + 4, 116, 88, door)
            canvas.centred_text(str(number), 2, label, cx=x + 46, cy=y + 24)
            canvas.rect(x + 50, y + 56, 24, 10, shade(door, 0.5))


def lock_box(canvas):
    wood = (0x70, 0x50, 0x30)

    def lid(x, y, w, h):
        canvas.rect(x, y, w, h, shade(wood, 0.9))
        steel = (0xC0, 0xC0, 0xC8)
        canvas.rect(x + 30, y + 60, w - 60, 24, steel)
        canvas.text(x + 40, y + 64, "H BAR", 2, (0x10, 0x10, 0x18))
        canvas.rect(x + w - 70, y + 10, 24, h - 20, steel)
        canvas.text(x + w - 64, y + 20, "V", 2, (0x10, 0x10, 0x18))

    def contents(x, y, w, h):
        # The gold ring lies against the photo: the two are one thing, as
        # the close-up's line names them, so that a click on either opens
        # the action cursor, which opens beside both.
        photo(canvas, x + 20, y + 12, 130, h - 24)
        canvas.disc(x + 190, y + h // 2, 30, BRASS)
        canvas.disc(x + 190, y + h // 2, 20, (0x30, 0x20, 0x14))
        canvas.disc(x + 190, y + h // 2 - 30, 10, (0xD0, 0xF0, 0xF8))
    open_box(canvas, (220, 250, 360, 140), wood, lid, contents)


# ---- What every close-up shows.

SHOWN = {
    "cu_drawer": Shown(RIVERBANK, "cu_drawer_bg.tga", DRAWER_FLOOR, drawer,
                       things={"cu_letter": [LETTER, ENVELOPE], "handle": [(340, 432, 120, 60)]},
                       movie=Movie(DRAWER_MOVIE, HANDLE_BOX[:2], HANDLE_BOX[2:], "handle", handle_frames,
                                   HANDLE_RATE),
                       takeable={"cu_letter": drawer_letter}),
    "cu_map_note": Shown(RIVERBANK, "cu_map_note_bg.tga", NOTE_WALL, map_note),
    "cu_ledger": Shown("scenes/case01/harbour", "cu_ledger_bg.tga", LEDGER_BACK, ledger,
                       things={"dory": [(410, 268, 284, 26)]}),
    "cu_1cs08": Shown("scenes/case01/quellardsecretapt", "cu_1cs08_bg.tga", (0x70, 0x20, 0x70), secret_bedroom,
                      things={"deed": [(440, 156, 110, 110)]}),
    "cu_2sh10": Shown("scenes/case02/hadrow_upstairs", "cu_2sh10_bg.tga", (0x50, 0x28, 0x50), harp_base,
                      things={"letters": [(270, 304, 262, 102)]}),
    "cu_2st07": Shown("scenes/case02/hotel_room", "cu_2st07_bg.tga", BED_COVER, hotel_body, things=BODY_THINGS,
                      takeable={"glass": body_glass}),
    "cu_2ls16c": Shown("scenes/case02/orsel_apt_upstairs", "cu_2ls16c_bg.tga", (0x20, 0x50, 0x60), tolme_box,
                       things={"note": [(414, 258, 140, 74)]}),
    "cu_1ca12": Shown("scenes/case01/quellardapt", "cu_1ca12.tga", (0x40, 0x70, 0x90), floor_safe,
                      things={"bonds": [(260, 224, 240, 90)]}),
    "cu_4mb02": Shown("scenes/case04/upsstore", "cu_4mb02.tga", (0x60, 0x80, 0x50), po_boxes,
                      things={"box1207": [(202, PO_TOP + PO_STEP + 6, 112, 84)]}),
    "cu_1fd03": Shown("scenes/case01/dollansapt", "cu_1fd03.tga", (0x90, 0x60, 0x30), lock_box,
                      things={"photo": [(254, 276, 200, 88)]}),
}

# The evidence a close-up shows, looked at through its hotspots: by
# close-up id, (thing of SHOWN, its look line, the line's seconds, its
# subtitle); its action cursor opens beside it (closeup_cursor).
# voice_lines.py writes the lines' sounds and subtitles;
# evidence_hotspots() gives the close-up's hotspot entries. The MAP note's
# close-up has none: its own line leads to the map.
EVIDENCE = {
    "cu_2st07": [("face", "2st07_face", 2.8, "No marks on his face. His lips have gone blue."),
                 ("glass", "2st07_glass", 2.6, "A tumbler, dropped from his hand. It smells bitter."),
                 ("stain", "2st07_stain", 2.6, "Whatever was in the glass soaked into the cover.")],
    "cu_ledger": [("dory", "cu_ledger_dory", 2.6, "The DORY, out at two and back by four.")],
    "cu_1cs08": [("deed", "1cs08_deed", 2.6, "A deed to the wharf, and a passport.")],
    "cu_2sh10": [("letters", "2sh10_letters", 2.6, "Letters to Mr Hadrow, tied with a red ribbon.")],
    "cu_2ls16c": [("note", "2ls16c_note", 2.4, "A note in a careful hand: Orsel, room 4.")],
    "cu_1ca12": [("bonds", "1ca12_bonds", 2.6, "Bearer bonds, hidden under the kitchen floor.")],
    "cu_4mb02": [("box1207", "4mb02_box", 2.6, "Box 1207: letters, and a parcel nobody came for.")],
    "cu_1fd03": [("photo", "1fd03_photo", 2.6, "A photo of a man by a river, and a gold ring.")],
}


def closeup_cursor(ident, thing):
    """The "multicursor" keys of a close-up's thing: its action cursor opens
    beside the thing (stage.cursor_place), clear of the close-up's back
    button, read as the thing's against its other things."""
    from . import stage

    def rect(rects):
        return (min(x for x, _, _, _ in rects), min(y for _, y, _, _ in rects),
                max(x + w for x, _, w, _ in rects), max(y + h for _, y, _, h in rects))

    things = SHOWN[ident].things
    others = [(name, rect(rects)) for name, rects in things.items() if name != thing]
    # Judged by the cursor as a whole: the hotel body's three things lie
    # too close together for each button to lie nearest its own.
    return stage.cursor_keys(rect(things[thing]), [stage.CLOSEUP_BACK], None, others, each_button=False)


def evidence_lines():
    """(line id, seconds, subtitle) of every close-up's evidence."""
    return [(line, seconds, text) for spots in EVIDENCE.values() for _, line, seconds, text in spots]


# The evidence a close-up's hotspot also hands over: by (close-up, thing),
# the inventory item its collect adds, once (it raises the item's taken
# event, "evt_<item>_taken"), and the case in which it can be taken: the
# close-up may show in another case too (the hotel body's in case 1's
# gallery of puzzles), where its TAKE stays greyed. Whether the thing lies
# there is the game's, not the case's: once taken it is gone in every case,
# also when the case closes ("sta_selectedcase" back to 0)
# while the close-up is still shown under the closing call.
TAKEN = {("cu_2st07", "glass"): ("tumbler", 2), ("cu_drawer", "cu_letter"): ("letter", None)}


def taken_event(item):
    return f"evt_{item}_taken"


def still_there(ident, thing):
    """The script test that the thing still lies in the close-up: until its
    item is taken, whichever case is played or none (the events belong to
    the game; a test of the selected case would bring the thing back when
    its case closes or another case shows the close-up)."""
    item, _ = TAKEN[(ident, thing)]
    return f"script[!event[{taken_event(item)}]]"


def takeable_id(ident, thing):
    """The display member (and its picture's name) of a thing that can be
    taken from the close-up."""
    return f"{ident}_{thing}"


@functools.lru_cache(maxsize=None)
def takeable_sprite(ident, thing):
    """The picture of a thing that can be taken, as it lies over the
    close-up's picture: the pixels it covers, transparent elsewhere, and its
    place on the screen. Returns ((x, y), TGA bytes)."""
    shown = SHOWN[ident]
    bare = Canvas(WIDTH, HEIGHT, shown.backdrop)
    shown.draw(bare)
    laid = Canvas(WIDTH, HEIGHT, shown.backdrop)
    shown.draw(laid)
    shown.takeable[thing](laid)
    laid.check_texts()
    changed = [(x, y) for y in range(HEIGHT) for x in range(WIDTH) if laid.rows[y][x] != bare.rows[y][x]]
    x0, y0 = min(x for x, _ in changed), min(y for _, y in changed)
    x1, y1 = max(x for x, _ in changed) + 1, max(y for _, y in changed) + 1
    sprite_canvas = Canvas(x1 - x0, y1 - y0)
    for y in range(y0, y1):
        for x in range(x0, x1):
            if laid.rows[y][x] != bare.rows[y][x]:
                sprite_canvas.rows[y - y0][x - x0] = laid.rows[y][x][:3] + (255,)
    return (x0, y0), sprite_canvas.tga(32)


def takeable_sprites(ident):
    """The display group's sprite entries of the things that can be taken
    from the close-up, over its picture."""
    out = []
    for k, thing in enumerate(SHOWN[ident].takeable):
        (x, y), _ = takeable_sprite(ident, thing)
        name = takeable_id(ident, thing)
        out.append((f"s{k + 2:02d}-{thing}", sprite(name, f"{name}.tga", position=f"{x}|{y}")))
    return out


def takeable_display(ident, thing):
    """The keys of the thing's hotspot that draw it while it lies there: the
    member of the close-up's display group, shown until the thing is
    taken."""
    return [("closeup", "true"),
            ("display", [("memberid", takeable_id(ident, thing)), ("visible", still_there(ident, thing))])]


def takeable_pictures(ident):
    """The pictures of the close-up's things that can be taken, by file name
    in its scene folder, each as the function that draws it."""
    return {f"{takeable_id(ident, thing)}.tga": functools.partial(lambda t: takeable_sprite(ident, t)[1], thing)
            for thing in SHOWN[ident].takeable}


def evidence_hotspots(ident):
    """The close-up's (key, hotspot entry) pairs, one per thing of its
    evidence."""
    return [(f"h{i + 1:02d}", look_hotspot(ident, thing, line, *TAKEN.get((ident, thing), (None, None))))
            for i, (thing, line, _, _) in enumerate(EVIDENCE.get(ident, []))]


def picture(ident, taken=None):
    """The close-up's picture as a TGA: without the things that can be
    taken (their sprites lie over it while they are there), or, for the
    generator's checks, with every one of them but those of taken."""
    shown = SHOWN[ident]
    canvas = Canvas(WIDTH, HEIGHT, shown.backdrop)
    shown.draw(canvas)
    if taken is not None:
        for thing, draw in shown.takeable.items():
            if thing not in taken:
                draw(canvas)
    return canvas.tga(24)


def drawn(ident):
    """The function that draws the close-up's picture: what a room
    (rooms.Room) writes, drawn only when the data is written."""
    return lambda: picture(ident)


def background_sprite(ident):
    """The close-up's picture as its display group's first sprite, unscaled
    over the whole screen."""
    return ("s01-bg", sprite(f"{ident}_bg", SHOWN[ident].file))


def closeup_sprites(ident):
    """The close-up's display group's sprites: its picture, then the things
    that can be taken from it."""
    return [background_sprite(ident)] + takeable_sprites(ident)


def opened_closeup(ident, state):
    """The entry of a close-up that a solved lock opens through its state:
    it fades in, its back button leaves for the bare scene, and its
    evidence is looked at through its hotspots."""
    entry = [
        ("id", ident),
        ("triggerstate", state),
        ("openedevent", f"evt_{ident}_opened"),
        ("fadeonshow", "true"),
        ("exittoscene", "true"),
        ("displaygroup", [("id", f"{ident}_group"), ("sprites", closeup_sprites(ident))]),
    ]
    if ident in EVIDENCE:
        entry.append(("hotspots", evidence_hotspots(ident)))
    return entry


def look_hotspot(ident, thing, line, item=None, case=None):
    """A close-up's general hotspot over SHOWN[ident].things[thing], its
    outline as the hit area, whose look plays the voice line (its subtitle
    is the line's entry of "scenes/vo_subtitles.txt"); with an item, its
    collect adds the item once, in the item's case."""
    points = outline(SHOWN[ident].things[thing])
    collect = [("enabled", "script[false]")]
    if item is not None:
        collect = [("enabled", f"script[!event[{taken_event(item)}]&state[sta_selectedcase]=={case}]"),
                   ("doneevents", taken_event(item))]
    # A thing that can be taken is drawn, and looked at, while it lies there.
    takeable = thing in SHOWN[ident].takeable
    return [
        ("type", "general"),
        ("id", thing),
        ("enabled", still_there(ident, thing) if takeable else "script[true]"),
    ] + (takeable_display(ident, thing) if takeable else []) + [
        ("boundary", [("type", "polygon"), ("coords", "|".join("%d|%d" % p for p in points)),
                      ("position", "0|0")]),
        ("data", [
            ("multicursor", closeup_cursor(ident, thing)
             + ([("operatingid", item)] if item is not None else [])
             + [("look", [("enabled", "script[true]")]),
                ("collect", collect),
                ("use", [("enabled", "script[false]")]),
                ("analyze", [("enabled", "script[false]")])]),
            ("voiceovers", [("look", line)]),
        ]),
    ]


def movie_anim(ident):
    """The close-up's movie as an entry of its display group's "anims"."""
    movie = SHOWN[ident].movie
    return ("a01", [("id", f"{ident}_movie"), ("movie", movie.file), ("position", "%d|%d" % movie.position)])


def write_movie(data, ident, work):
    shown = SHOWN[ident]
    data.write_bytes(os.path.join(shown.folder, shown.movie.file), shown.movie.encode(work))

