"""The cut scenes a player reaches after the opening, each drawn as its own
scene in the opening's style (opening.py): flat colours, the 5 x 7 capital
letters of drawing.py for a caption at the top left, the picture in the
rows above PICTURE_HEIGHT and black under it, where the subtitle bar lies.

MOVIES lists them by file name (under movies/): the cases' introductions
and reviews that the case selection plays (cutscenes.SHELL_MOVIES: 152,
252, 352 and 452 the introductions of cases 1 to 4, 016 the common ending
before case 4, 001 to 003 the reviews of cases 1 to 3), the boat ride to
the harbour, the boathouse, the warehouse door, the closing movies of cases 1
to 3 (the dock hand's of case 1, the witness calls' of cases 2 and 3), and the cut scene of every lock that opens into a room.
Each movie is a few shots (Shot: its caption, its frame count and how its
pictures change), RATE frames a second, and PLAYER_CUT frames more at its
end that repeat its last picture: the cut-scene player ends a movie that
many frames before its last, so every drawn frame is seen.

Every movie that tells the story has its lines: all but the locks' opening
movies, which cutscenes.SILENT_MOVIES names as silent.
A movie's subtitle lines (Movie.lines; subtitles() gives their entries,
which cutscenes.py adds to movies/cutscenes_subtitles.txt, with the times
at which a movie's later shots begin, "shots") follow the opening's rules:
each line is shown from its shot's start on, and read before the next line
replaces it or the player cuts the movie. A shot too short for its lines
waits for them on its last picture in the game.

A movie's frames are drawn over the still of its shot, only the rows that
change drawn anew, and encoded as the opening is (qtrle rows in a
QuickTime container, a frame coding only the rows that differ from the
frame before)."""

import os
import tempfile

from . import media, opening, people
from .drawing import Canvas, rgb_row, rgba
from .fonts import GLYPHS, MIN_CAP_HEIGHT

SIZE = opening.SIZE
RATE = 6
PLAYER_CUT = opening.PLAYER_CUT
PICTURE_HEIGHT = opening.PICTURE_HEIGHT
WIDTH = SIZE[0]
BLACK = opening.BLACK
FONT = opening.FONT

# Colours beyond the opening's.
PLANKS = (140, 100, 62)
PLANK_LINE = (110, 76, 44)
STEEL = (96, 100, 110)
STEEL_DARK = (60, 62, 70)
STEEL_LIGHT = (150, 154, 164)
BRASS = (200, 168, 80)
BRASS_DARK = (140, 112, 48)
PAPER = (236, 230, 212)
INSIDE = (22, 20, 18)
WALLPAPER = (86, 110, 84)
PLASTER = (200, 188, 160)
KITCHEN_WALL = (226, 214, 160)
DOOR_WOOD = (110, 70, 40)
DOOR_EDGE = (70, 44, 24)
LAMP_GLOW = (255, 220, 130)
CORK = (176, 132, 84)
CORK_EDGE = (110, 76, 44)
PIN = (210, 40, 40)
STRING = (190, 30, 30)
STAMP = (150, 10, 10)
BOAT_HULL = (170, 40, 36)
BOAT_INSIDE = (120, 80, 46)
EVENING_SKY = (70, 60, 120)
EVENING_GLOW = (236, 130, 80)
NIGHT_TOP = (10, 12, 30)
NIGHT_LOW = (30, 34, 70)
QUAY = (120, 116, 110)
QUAY_EDGE = (80, 78, 74)
WAREHOUSE = (80, 96, 112)
WAREHOUSE_LINE = (64, 78, 92)
CRATE = (150, 110, 60)
BOATHOUSE = (120, 80, 46)
ROOF = (110, 40, 34)
WINDOW_DARK = (40, 44, 60)
WINDOW_LIT = (250, 220, 130)
NEON = (255, 90, 120)
NEON_OFF = (240, 110, 140)
HOTEL_BRICK = (120, 54, 44)
BROWNSTONE = (116, 76, 56)
BROWNSTONE_TRIM = (160, 120, 90)
STONE = (200, 194, 176)
STREET = (70, 70, 74)
PAVEMENT = (150, 146, 138)
HARP_GOLD = (210, 170, 70)
STRING_OFF = (200, 200, 190)
STRING_LIT = (255, 230, 60)
TILE = (200, 160, 100)
TILE_LINE = (120, 90, 50)
BOX_WOOD = (150, 110, 60)
LETTER_INK = (12, 8, 6)
WHITE = (255, 255, 255)


# ---- Drawing over a still, row by row.

class Still:
    """A drawn picture that frames are drawn over, with each row's bytes."""

    def __init__(self, canvas):
        # The still's texts show in every frame drawn over it.
        for text, height in canvas.too_small():
            raise ValueError(f"{text!r} stands {height} pixels tall, under {MIN_CAP_HEIGHT}")
        self.canvas = canvas
        self.rows = [rgb_row(row) for row in canvas.rows]


class Frame(Canvas):
    """A canvas that starts as a still and takes its own copy of a row only
    when something is drawn on it, so that its bytes cost only the rows
    drawn. Every drawing goes through span, which keeps each drawn row's
    RGB bytes along with its pixels."""

    def __init__(self, still):
        self.still = still
        self.width, self.height = still.canvas.width, still.canvas.height
        self.rows = list(still.canvas.rows)
        # The RGB bytes of each row drawn on, by row.
        self.drawn = {}
        self.texts = []
        self.letters = []
        self.heights = []
        self.shown = still.canvas.shown
        # The figures of the still stand in every frame drawn over it.
        self.figures = list(getattr(still.canvas, "figures", []))

    def span(self, y, left, right, colour):
        if 0 <= y < self.height:
            if y not in self.drawn:
                self.rows[y] = list(self.rows[y])
                self.drawn[y] = bytearray(self.still.rows[y])
            start, end = max(0, left), min(self.width, right)
            if start < end:
                self.drawn[y][3 * start:3 * end] = bytes(rgba(colour)[:3]) * (end - start)
        super().span(y, left, right, colour)

    def raw(self):
        self.check_texts()
        return b"".join(self.drawn.get(y) or self.still.rows[y] for y in range(self.height))


def picture():
    """A new picture: black, its rows from PICTURE_HEIGHT down kept black."""
    return Canvas(*SIZE, BLACK)


def fill(canvas, y0, y1, colour):
    canvas.rect(0, y0, WIDTH, y1 - y0, colour)


def gradient(canvas, y0, y1, top, bottom):
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1)
        canvas.rect(0, y, WIDTH, 1, tuple(int(round(top[c] + (bottom[c] - top[c]) * t)) for c in range(3)))


def planks(canvas, y0, y1, step=22):
    fill(canvas, y0, y1, PLANKS)
    for y in range(y0 + step, y1, step):
        canvas.rect(0, y, WIDTH, 2, PLANK_LINE)


def trees(canvas, horizon, colour=opening.TREE):
    for i, x in enumerate(range(20, WIDTH, 70)):
        canvas.disc(x, horizon - 12 - 6 * (i % 3), 26, colour)


def label(canvas, x, y, text, scale, colour, design=None):
    """Text centred on (x, y)."""
    canvas.centred_text(text, scale, colour, cx=x, cy=y, design=design)



def door_leaf(canvas, hinge_x, top, bottom, width, opened, colour, edge, hinge_left=True):
    """A door hinged at hinge_x swung open by opened (0 shut, 1 wide open):
    its free edge draws nearer the hinge and taller as it turns toward the
    viewer."""
    reach = width * (1.0 - 0.85 * opened)
    grow = 26 * opened
    far = hinge_x + reach if hinge_left else hinge_x - reach
    points = [(hinge_x, top), (far, top - grow), (far, bottom + grow), (hinge_x, bottom)]
    canvas.polygon(points, colour)
    canvas.rect(int(min(far, hinge_x)) if hinge_left else int(far), top, 3, bottom - top, edge)


def lid(canvas, x0, x1, hinge_y, depth, opened, colour, inside):
    """A box's lid hinged at its back edge (hinge_y) over an opening depth
    rows deep: as it opens the opening shows and the lid rises above the
    hinge, seen edge on when upright."""
    canvas.rect(x0, hinge_y, x1 - x0, depth, inside)
    if opened <= 0.5:
        # Lying down, tilted up: its front edge rises toward the hinge.
        front = hinge_y + depth * (1.0 - 2 * opened)
        canvas.polygon([(x0, hinge_y), (x1, hinge_y), (x1, front), (x0, front)], colour)
    else:
        # Past upright: it shows above the hinge.
        top = hinge_y - depth * (2 * opened - 1)
        canvas.polygon([(x0, top), (x1, top), (x1, hinge_y), (x0, hinge_y)], colour)


def folder(canvas, x, y, number, stamped):
    """A case folder on the board: its tab, the case number and, once the
    case is closed, the red CLOSED stamp."""
    canvas.rect(x, y, 120, 150, (220, 200, 150))
    canvas.rect(x, y - 14, 50, 16, (220, 200, 150))
    canvas.rect(x, y, 120, 3, (170, 150, 100))
    label(canvas, x + 60, y + 40, f"CASE {number}", 3, LETTER_INK)
    if stamped:
        canvas.rect(x + 12, y + 86, 96, 30, STAMP)
        canvas.rect(x + 15, y + 89, 90, 24, (236, 220, 190))
        label(canvas, x + 60, y + 101, "CLOSED", 2, STAMP)


def case_board(canvas, closed, lit=None, only=None):
    """The precinct's office wall with the CASES board and three folders;
    closed: the cases stamped CLOSED; lit: the folder picked; only: the one
    folder shown, the others' places left bare."""
    fill(canvas, 0, 400, opening.WALL)
    fill(canvas, 400, PICTURE_HEIGHT, opening.FLOOR)
    canvas.rect(120, 80, 560, 300, (60, 70, 90))
    canvas.rect(128, 88, 544, 284, (74, 86, 108))
    label(canvas, 400, 116, "CASES", 4, (240, 236, 220))
    for i in range(3):
        if only is not None and only != i + 1:
            continue
        x = 170 + 170 * i
        if lit == i + 1:
            canvas.rect(x - 8, 164, 136, 174, LAMP_GLOW)
        folder(canvas, x, 172, i + 1, i + 1 in closed)


def pinned_board(canvas, title):
    """A cork board with its title, for a case's review."""
    fill(canvas, 0, PICTURE_HEIGHT, opening.WALL)
    canvas.rect(60, 70, 680, 410, CORK_EDGE)
    canvas.rect(70, 80, 660, 390, CORK)
    canvas.rect(250, 92, 300, 40, PAPER)
    label(canvas, 400, 112, title, 3, LETTER_INK)


def card(canvas, x, y, width, height, caption_text):
    """A pinned photograph with a written caption under its picture; the
    picture's area is returned (x, y, width, height)."""
    canvas.rect(x, y, width, height + 30, PAPER)
    canvas.disc(x + width / 2, y - 2, 6, PIN)
    label(canvas, x + width / 2, y + height + 16, caption_text, 2, LETTER_INK)
    return x + 8, y + 8, width - 16, height - 12


def string(canvas, a, b):
    """A red string between two pins, drawn as short steps."""
    steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1])) // 3) + 1
    for i in range(steps + 1):
        t = i / steps
        canvas.rect(int(a[0] + (b[0] - a[0]) * t), int(a[1] + (b[1] - a[1]) * t), 3, 3, STRING)


# ---- The shots.

class Shot:
    """frames frames under the caption; still() draws what stands still,
    moving(frame, k) what changes in frame k (counted from the shot's
    start) over it, for the first moves frames: later frames repeat the
    last one drawn."""

    def __init__(self, caption, frames, still, moving=None, moves=1):
        self.caption, self.frames = caption, frames
        self.still, self.moving, self.moves = still, moving, moves


class Movie:
    def __init__(self, name, shots, lines=()):
        self.name, self.shots, self.lines = name, shots, list(lines)

    @property
    def shown(self):
        return sum(shot.frames for shot in self.shots)

    @property
    def frames(self):
        return self.shown + PLAYER_CUT

    def pictures(self):
        """The raw RGB bytes of each frame, the same object for frames that
        repeat a picture; figures() then gives each frame's figures."""
        out, self.frame_figures = [], []
        for shot in self.shots:
            canvas = shot.still()
            opening.caption(canvas, shot.caption)
            opening.check_figures(canvas, f"{self.name}, {shot.caption}")
            still = Still(canvas)
            last = None
            for k in range(shot.frames):
                if k < shot.moves:
                    frame = Frame(still)
                    if shot.moving is not None:
                        shot.moving(frame, k)
                        opening.caption(frame, shot.caption)
                    # Every figure shows whole in every frame.
                    opening.check_figures(frame, f"{self.name}, {shot.caption}, frame {k}")
                    last, figures = frame.raw(), list(frame.figures)
                out.append(last)
                self.frame_figures.append(figures)
        out += [out[-1]] * PLAYER_CUT
        self.frame_figures += [self.frame_figures[-1]] * PLAYER_CUT
        return out

    def figures(self):
        """The figures (opening.figure's x, foot, person, stride) of each
        frame."""
        self.pictures()
        return self.frame_figures

    @property
    def starts(self):
        """The seconds after the start at which each shot begins."""
        out, first = [], 0
        for shot in self.shots:
            out.append(first / RATE)
            first += shot.frames
        return out

    def subtitles(self):
        if not self.lines:
            return []
        shots = [("shots", opening.shot_times(self.starts))] if len(self.shots) > 1 else []
        return [(self.name.split(".")[0], [
            ("movie", self.name),
            ("fonts", [("plain", FONT)]),
        ] + shots + [
            ("subtitles", [(f"l{i + 1:02d}", [("time", f"{time:g}"), ("subtitle", text), ("font", "plain")]
                            + ([("action", "add")] if added else []))
                           for i, (time, text, added) in enumerate(self.lines)]),
        ])]


def opening_after(k, start, frames):
    """How far a motion that starts at frame start and lasts frames frames
    has come in frame k: 0 before it, 1 after it."""
    return max(0.0, min(1.0, (k - start) / frames))


def eased(k, moves):
    """How far a motion of moves frames has come in frame k: 0 to 1."""
    return min(1.0, k / max(1, moves - 1))


# -- The lock box: the H bar slides, the lid rises, a folded letter inside.

def lock_box_still():
    canvas = picture()
    fill(canvas, 0, 300, (78, 128, 64))
    planks(canvas, 300, PICTURE_HEIGHT)
    canvas.rect(230, 200, 340, 190, (90, 90, 110))
    canvas.rect(230, 380, 340, 10, (60, 60, 74))
    canvas.rect(300, 214, 14, 160, STEEL_LIGHT)
    label(canvas, 400, 360, "LOCK", 3, (230, 230, 240))
    return canvas


def lock_box_moving(frame, k):
    slide = min(1.0, k / 3.0)
    frame.rect(int(330 + 90 * slide), 270, 140, 16, BRASS)
    label(frame, int(400 + 90 * slide), 278, "H BAR", 2, LETTER_INK, GLYPHS)
    opened = opening_after(k, 4, 6.0)
    lid(frame, 230, 570, 160, 40, opened, (110, 110, 132), INSIDE)
    if opened > 0.4:
        frame.polygon([(360, 172), (450, 166), (456, 192), (366, 196)], PAPER)


# -- The floor safe: the cubes turn to 2 5 2 2 5 and the door lifts.

SAFE_DIGITS = [["1", "3", "6", "4", "2"], ["2", "5", "6", "4", "2"], ["2", "5", "2", "2", "5"]]


def floor_safe_still():
    canvas = picture()
    planks(canvas, 0, PICTURE_HEIGHT, 30)
    canvas.rect(200, 150, 400, 280, STEEL_DARK)
    return canvas


def floor_safe_moving(frame, k):
    opened = opening_after(k, 3, 6.0)
    frame.rect(210, 160, 380, 260, INSIDE)
    if opened > 0.3:
        frame.rect(300, 300, 200, 60, PAPER)
        frame.rect(300, 326, 200, 4, (180, 170, 150))
    # The door, hinged at its back edge, lifts toward the viewer.
    bottom = 420 - 250 * opened
    frame.polygon([(210, 160 - 40 * opened), (590, 160 - 40 * opened), (590, bottom), (210, bottom)], STEEL)
    if opened < 0.5:
        digits = SAFE_DIGITS[min(k, 2)]
        for i, digit in enumerate(digits):
            x = 236 + 68 * i
            frame.rect(x, 250, 56, 56, STEEL_LIGHT)
            label(frame, x + 28, 278, digit, 5, LETTER_INK)


# -- The keypad door: the code comes up, the door swings into a lit hall.

KEYPAD_CODE = "5180956"


def keypad_door_still():
    canvas = picture()
    fill(canvas, 0, 420, PLASTER)
    fill(canvas, 420, PICTURE_HEIGHT, (120, 100, 80))
    canvas.rect(316, 100, 198, 330, DOOR_EDGE)
    canvas.rect(560, 220, 90, 130, STEEL_DARK)
    for row in range(4):
        for col in range(3):
            canvas.rect(572 + 24 * col, 268 + 20 * row, 18, 14, STEEL_LIGHT)
    return canvas


def keypad_door_moving(frame, k):
    shown = KEYPAD_CODE[:min(len(KEYPAD_CODE), k + 1)]
    frame.rect(568, 230, 74, 26, (20, 40, 24))
    frame.text(572, 238, shown, 2, (120, 255, 140), design=GLYPHS)
    # The hall behind the door: its lamp and floor.
    frame.rect(326, 108, 178, 318, (60, 50, 40))
    frame.rect(326, 340, 178, 86, (90, 70, 50))
    frame.disc(415, 170, 22, LAMP_GLOW)
    opened = opening_after(k, 6, 6.0)
    door_leaf(frame, 326, 108, 426, 178, opened, DOOR_WOOD, DOOR_EDGE)


# -- The painting swings aside on its hinge; a bedroom lies behind it.

def painting_still():
    canvas = picture()
    fill(canvas, 0, 420, WALLPAPER)
    for x in range(0, WIDTH, 40):
        canvas.rect(x, 0, 4, 420, (76, 98, 74))
    fill(canvas, 420, PICTURE_HEIGHT, (100, 76, 56))
    canvas.rect(250, 80, 300, 240, (150, 110, 50))
    return canvas


def painting_moving(frame, k):
    # The secret room: dim, a bed under a lamp.
    frame.rect(262, 92, 276, 216, (40, 34, 44))
    frame.rect(300, 220, 200, 60, (150, 60, 60))
    frame.rect(300, 206, 50, 20, PAPER)
    frame.disc(480, 130, 14, LAMP_GLOW)
    opened = opening_after(k, 0, 8.0)
    reach = 276 * (1.0 - 0.8 * opened)
    grow = 30 * opened
    frame.polygon([(262, 92), (262 + reach, 92 - grow), (262 + reach, 308 + grow), (262, 308)], (150, 110, 50))
    inner = max(0.0, reach - 16)
    frame.polygon([(270, 100), (270 + inner, 100 - grow), (270 + inner, 300 + grow), (270, 300)], (60, 110, 160))
    if opened < 0.6:
        frame.rect(330, 180, int(60 * (1 - opened)), 60, (60, 130, 70))


# -- The PO box: the dials turn to 2 5 8 1 and the door opens on a parcel.

PO_DIALS = [["1", "2", "0", "7"], ["2", "5", "0", "7"], ["2", "5", "8", "1"]]


def po_box_still():
    canvas = picture()
    fill(canvas, 0, PICTURE_HEIGHT, (90, 70, 50))
    for row in range(5):
        for col in range(8):
            canvas.rect(20 + 96 * col, 64 + 86 * row, 88, 78, BRASS_DARK)
            canvas.rect(26 + 96 * col, 70 + 86 * row, 76, 66, BRASS)
            canvas.rect(40 + 96 * col, 124 + 86 * row, 48, 6, BRASS_DARK)
    canvas.rect(250, 110, 300, 280, BRASS_DARK)
    return canvas


def po_box_moving(frame, k):
    frame.rect(258, 118, 284, 264, INSIDE)
    opened = opening_after(k, 3, 6.0)
    if opened > 0.2:
        frame.rect(300, 250, 180, 110, (180, 140, 90))
        frame.rect(300, 296, 180, 10, (220, 200, 150))
    reach = 284 * (1.0 - 0.85 * opened)
    grow = 26 * opened
    frame.polygon([(258, 118), (258 + reach, 118 - grow), (258 + reach, 382 + grow), (258, 382)], BRASS)
    if opened < 0.2:
        label(frame, 400, 150, "PO BOX 1207", 3, LETTER_INK)
        for i, digit in enumerate(PO_DIALS[min(k, 2)]):
            x = 300 + 52 * i
            frame.disc(x + 20, 260, 22, STEEL_DARK)
            label(frame, x + 20, 260, digit, 3, WHITE)


# -- The holiday photos: lit in the year's order, then the drawer slides out.

PHOTO_COLOURS = [(220, 80, 110), (240, 220, 120), (80, 110, 200), (230, 130, 40), (170, 110, 60),
                 (60, 150, 80), (200, 90, 200)]


def photo_drawer_still():
    canvas = picture()
    fill(canvas, 0, 360, KITCHEN_WALL)
    fill(canvas, 360, PICTURE_HEIGHT, (150, 140, 120))
    canvas.rect(160, 300, 480, 200, (170, 120, 70))
    return canvas


def photo_drawer_moving(frame, k):
    for i, colour in enumerate(PHOTO_COLOURS):
        x = 110 + 84 * i
        if i < k:
            frame.rect(x - 5, 95, 78, 104, STRING_LIT)
        frame.rect(x, 100, 68, 94, PAPER)
        frame.rect(x + 6, 106, 56, 66, colour)
    opened = opening_after(k, 7, 4.0)
    top = int(330 + 40 * opened)
    frame.rect(170, 320, 460, 100, (120, 84, 50))
    frame.rect(170 - int(20 * opened), top, 460 + int(40 * opened), 70 + int(20 * opened), (190, 140, 84))
    frame.rect(370, top + 28, 60, 10, BRASS)
    if opened > 0.5:
        frame.rect(260, top - 14, 120, 18, PAPER)


# -- The harp: its strings light in the tune, and a panel behind it opens.

HARP_TUNE = [5, 12, 3, 17, 8, 14, 1]
HARP_STRINGS = 18


def harp_still():
    canvas = picture()
    fill(canvas, 0, 400, (60, 44, 60))
    fill(canvas, 400, PICTURE_HEIGHT, (90, 60, 50))
    canvas.polygon([(220, 440), (250, 80), (290, 80), (262, 440)], HARP_GOLD)
    canvas.polygon([(250, 80), (560, 200), (560, 230), (262, 110)], HARP_GOLD)
    canvas.rect(220, 430, 360, 16, HARP_GOLD)
    return canvas


def harp_string_x(n):
    return 270 + 16 * (n - 1)


def harp_moving(frame, k):
    opened = opening_after(k, 8, 4.0)
    # The panel in the wall at the right slides aside on the stairs up.
    frame.rect(600, 100, 160, 300, (40, 30, 40))
    frame.rect(600, 100, int(160 * opened), 300, (230, 210, 150))
    for step in range(5):
        frame.rect(600, 370 - 50 * step, int(160 * opened), 6, (180, 150, 110))
    lit = set(HARP_TUNE[:min(len(HARP_TUNE), k)])
    for n in range(1, HARP_STRINGS + 1):
        x = harp_string_x(n)
        top = int(110 + (x - 262) * 0.38)
        frame.rect(x, top, 3, 430 - top, STRING_LIT if n in lit else STRING_OFF)


# -- The Tolme box: its tiles in order, the lid lifts on a key.

def tolme_still():
    canvas = picture()
    planks(canvas, 0, PICTURE_HEIGHT)
    canvas.rect(220, 70, 360, 380, BOX_WOOD)
    canvas.rect(220, 430, 360, 20, (110, 80, 40))
    return canvas


def tolme_moving(frame, k):
    opened = opening_after(k, 2, 7.0)
    frame.rect(236, 86, 328, 328, INSIDE)
    if opened > 0.3:
        frame.rect(340, 240, 90, 14, BRASS)
        frame.disc(330, 247, 18, BRASS)
        frame.disc(330, 247, 7, INSIDE)
    bottom = 414 - 330 * opened
    if bottom > 90:
        height = bottom - 86
        frame.rect(236, 86, 328, int(height), TILE_LINE)
        cell = height / 5
        for row in range(5):
            for col in range(5):
                y0 = 86 + row * cell
                frame.rect(240 + 65 * col, int(y0 + 2), 60, max(1, int(cell - 4)), TILE)
                if opened < 0.15:
                    label(frame, 270 + 65 * col, int(y0 + cell / 2), str(row * 5 + col + 1), 3, LETTER_INK)


# -- The boathouse: the brass key in the lock, the doors swing open.

def boathouse_still():
    canvas = picture()
    gradient(canvas, 0, 170, opening.MORNING_SKY, opening.MORNING_GLOW)
    fill(canvas, 160, 190, opening.FAR_BANK)
    trees(canvas, 170)
    fill(canvas, 190, PICTURE_HEIGHT, opening.RIVER)
    canvas.polygon([(180, 150), (400, 60), (620, 150)], ROOF)
    canvas.rect(200, 150, 400, 300, BOATHOUSE)
    for x in range(200, 600, 24):
        canvas.rect(x, 150, 2, 300, (100, 66, 38))
    canvas.rect(260, 170, 280, 40, (90, 60, 34))
    label(canvas, 400, 190, "BOATHOUSE", 3, (240, 230, 200))
    canvas.rect(280, 230, 240, 220, DOOR_EDGE)
    return canvas


def boathouse_moving(frame, k):
    frame.rect(284, 234, 232, 216, INSIDE)
    opened = opening_after(k, 3, 6.0)
    if opened > 0.3:
        frame.polygon([(330, 450), (400, 380), (470, 450)], BOAT_HULL)
    door_leaf(frame, 284, 234, 450, 116, opened, DOOR_WOOD, DOOR_EDGE)
    door_leaf(frame, 516, 234, 450, 116, opened, DOOR_WOOD, DOOR_EDGE, hinge_left=False)
    if opened < 0.1:
        frame.rect(392, 320, 16, 24, BRASS)
        frame.rect(396, 300 - 6 * min(k, 3), 8, 24, (230, 200, 90))


# -- The warehouse door slides aside on the crates inside.

def harbour_evening(canvas):
    gradient(canvas, 0, 200, EVENING_SKY, EVENING_GLOW)
    fill(canvas, 190, 240, (50, 60, 80))
    fill(canvas, 240, 330, (40, 56, 86))
    fill(canvas, 330, PICTURE_HEIGHT, QUAY)
    canvas.rect(0, 330, WIDTH, 6, QUAY_EDGE)


def warehouse_still():
    canvas = picture()
    harbour_evening(canvas)
    canvas.rect(150, 90, 520, 350, WAREHOUSE)
    for x in range(150, 670, 20):
        canvas.rect(x, 90, 3, 350, WAREHOUSE_LINE)
    canvas.rect(180, 104, 460, 50, (40, 48, 60))
    label(canvas, 410, 129, "WAREHOUSE", 4, (235, 225, 200))
    canvas.rect(290, 190, 240, 250, (50, 56, 66))
    opening.figure(canvas, 90, 470, people.DETECTIVE)
    return canvas


def warehouse_moving(frame, k):
    frame.rect(296, 196, 228, 244, INSIDE)
    opened = opening_after(k, 0, 8.0)
    if opened > 0.2:
        for x, y in ((310, 370), (370, 370), (340, 320), (440, 380)):
            frame.rect(x, y, 56, 56, CRATE)
            frame.rect(x, y + 26, 56, 4, (110, 80, 40))
    # The door slides behind the wall at the right.
    left = 296 + int(220 * opened)
    frame.rect(left, 196, 524 - left, 244, (110, 124, 140))
    frame.rect(left, 300, 524 - left, 6, WAREHOUSE_LINE)


# -- The boat ride: down the river by day, in at the harbour's quay at dusk.

def river_still():
    canvas = picture()
    gradient(canvas, 0, 180, opening.MORNING_SKY, opening.MORNING_GLOW)
    fill(canvas, 172, 200, opening.FAR_BANK)
    trees(canvas, 180)
    fill(canvas, 200, PICTURE_HEIGHT, opening.RIVER)
    for i in range(12):
        canvas.rect(30 + 67 * i, 260 + 17 * (i % 5), 40, 3, (80, 104, 140))
    return canvas


def boat(canvas, x, y):
    """The rowing boat seen from the side with the detective standing in
    it, his feet on its boards below the gunwale, the rest of him above."""
    opening.figure(canvas, x, y - 36, people.DETECTIVE)
    canvas.polygon([(x - 130, y - 40), (x + 130, y - 40), (x + 100, y + 10), (x - 100, y + 10)], BOAT_HULL)
    canvas.rect(x - 120, y - 44, 240, 8, BOAT_INSIDE)


def river_moving(frame, k):
    boat(frame, 120 + 30 * k, 400)


def quay_still():
    canvas = picture()
    harbour_evening(canvas)
    fill(canvas, 330, PICTURE_HEIGHT, (40, 56, 86))
    canvas.rect(500, 300, 300, 200, QUAY)
    canvas.rect(500, 300, 300, 8, QUAY_EDGE)
    for x in (560, 700):
        canvas.rect(x, 120, 12, 180, (60, 60, 66))
        canvas.rect(x - 60, 120, 130, 10, (60, 60, 66))
    canvas.rect(520, 200, 120, 100, (110, 80, 60))
    label(canvas, 580, 220, "HARBOUR", 2, (240, 230, 200))
    return canvas


def quay_moving(frame, k):
    boat(frame, 60 + 22 * k, 440)


# -- Case 1 closed: the dock hand led away at night, the folder stamped.

def night_quay_still():
    canvas = picture()
    gradient(canvas, 0, 220, NIGHT_TOP, NIGHT_LOW)
    fill(canvas, 220, 320, (20, 30, 50))
    fill(canvas, 320, PICTURE_HEIGHT, (80, 78, 76))
    canvas.rect(0, 320, WIDTH, 6, QUAY_EDGE)
    canvas.rect(640, 120, 10, 240, opening.POST)
    canvas.disc(645, 116, 16, LAMP_GLOW)
    return canvas


def night_quay_moving(frame, k):
    # The two walk out of step: one's legs apart while the other's close.
    x = 560 - 30 * k
    opening.figure(frame, x, 470, people.DOCK_HAND, stride=6 if k % 2 else 1)
    opening.figure(frame, x + 80, 470, people.DETECTIVE, stride=1 if k % 2 else 6)


def closed_board_still(case):
    """The board as a case's closing movie shows it: that case's folder
    alone, so the picture holds whichever cases were closed before it."""
    def draw():
        canvas = picture()
        case_board(canvas, closed=(), only=case)
        return canvas
    return draw


def stamped_folder(case):
    """The board's folder of the case stamped CLOSED from the shot's fourth
    frame on."""
    def moving(frame, k):
        if k >= 3:
            folder(frame, 170 + 170 * (case - 1), 172, case, True)
    return moving


# -- The cases' introductions.

def riverbank_waiting_still():
    canvas = opening.copy_of(opening.riverbank_still(morning=True))
    opening.figure(canvas, 520, 410, people.WITNESS)
    return canvas


def board_pick_still(case):
    def draw():
        canvas = picture()
        case_board(canvas, closed=(), lit=case)
        return canvas
    return draw


def hotel_still():
    canvas = picture()
    gradient(canvas, 0, 420, NIGHT_TOP, NIGHT_LOW)
    fill(canvas, 420, 440, PAVEMENT)
    fill(canvas, 440, PICTURE_HEIGHT, STREET)
    canvas.rect(180, 60, 440, 360, HOTEL_BRICK)
    for floor in range(4):
        for col in range(6):
            lit = (floor, col) == (2, 3) or (floor + col) % 4 == 0
            canvas.rect(206 + 70 * col, 150 + 62 * floor, 44, 40, WINDOW_LIT if lit else WINDOW_DARK)
    label(canvas, 436, 300, "214", 2, LETTER_INK, GLYPHS)
    canvas.rect(340, 360, 120, 60, (40, 30, 24))
    canvas.polygon([(320, 350), (480, 350), (500, 370), (300, 370)], (150, 30, 40))
    canvas.rect(230, 80, 340, 50, (30, 24, 30))
    return canvas


def hotel_moving(frame, k):
    label(frame, 400, 105, "HOTEL MARLOWE", 4, NEON if k % 3 else NEON_OFF)


def brownstone_still():
    canvas = picture()
    gradient(canvas, 0, 420, opening.MORNING_SKY, (190, 200, 210))
    fill(canvas, 420, 440, PAVEMENT)
    fill(canvas, 440, PICTURE_HEIGHT, STREET)
    canvas.rect(200, 40, 400, 380, BROWNSTONE)
    canvas.rect(200, 40, 400, 16, BROWNSTONE_TRIM)
    for floor in range(3):
        for col in range(3):
            canvas.rect(236 + 120 * col, 80 + 90 * floor, 60, 64, BROWNSTONE_TRIM)
            canvas.rect(242 + 120 * col, 86 + 90 * floor, 48, 52, WINDOW_DARK)
    for step in range(5):
        canvas.rect(340 - 8 * step, 360 + 12 * step, 120 + 16 * step, 12, STONE)
    canvas.rect(360, 300, 80, 60, DOOR_WOOD)
    canvas.rect(382, 284, 36, 18, PAPER)
    label(canvas, 400, 293, "41", 2, LETTER_INK, GLYPHS)
    canvas.rect(650, 250, 8, 190, opening.POST)
    canvas.rect(600, 240, 120, 28, (40, 110, 60))
    label(canvas, 660, 254, "HOLLIS ST", 2, WHITE)
    return canvas


def brownstone_moving(frame, k):
    # The letterboxes by the door, their names coming into view.
    frame.rect(470, 310, 90, 50, BRASS_DARK)
    for i in range(min(4, k)):
        frame.rect(474 + 44 * (i % 2), 314 + 22 * (i // 2), 40, 18, BRASS)


def grand_arden_still():
    canvas = picture()
    gradient(canvas, 0, 420, EVENING_SKY, EVENING_GLOW)
    fill(canvas, 420, 440, PAVEMENT)
    fill(canvas, 440, PICTURE_HEIGHT, STREET)
    canvas.rect(140, 70, 520, 350, STONE)
    canvas.rect(200, 82, 400, 40, (60, 50, 40))
    label(canvas, 400, 102, "GRAND ARDEN", 4, BRASS)
    for floor in range(5):
        for col in range(7):
            lit = (floor, col) == (0, 5)
            canvas.rect(170 + 68 * col, 140 + 50 * floor, 40, 34, WINDOW_LIT if lit else WINDOW_DARK)
    label(canvas, 530, 131, "508", 2, LETTER_INK, GLYPHS)
    canvas.rect(350, 380, 100, 40, (60, 40, 30))
    return canvas


def ending_still():
    canvas = picture()
    case_board(canvas, closed=(1, 2, 3))
    return canvas


# -- The cases' reviews: their boards, a card pinned after another.

def review_moving(cards, links):
    def moving(frame, k):
        pins = []
        for i, (x, y, width, height, text, draw) in enumerate(cards):
            if i > k:
                break
            area = card(frame, x, y, width, height, text)
            draw(frame, *area)
            pins.append((x + width / 2, y))
        for a, b in links:
            if a < len(pins) and b < len(pins):
                string(frame, pins[a], pins[b])
    return moving


def review_still(title):
    def draw():
        canvas = picture()
        pinned_board(canvas, title)
        return canvas
    return draw


def snap_riverbank(canvas, x, y, width, height):
    canvas.rect(x, y, width, height // 3, opening.RIVER)
    canvas.rect(x, y + height // 3, width, height // 3, opening.BRICK)
    canvas.rect(x, y + 2 * height // 3, width, height - 2 * (height // 3), opening.COBBLES)


def snap_person(person):
    """A photo of the person's head and shoulders, in his coat and hat."""
    def draw(canvas, x, y, width, height):
        canvas.rect(x, y, width, height, (180, 190, 200))
        cx = x + width / 2
        canvas.disc(cx, y + height * 0.37, height * 0.19, person.hair)
        canvas.disc(cx, y + height * 0.38, height * 0.17, person.skin)
        top = y + height * 0.2
        if person.hat == "flatcap":
            canvas.disc(cx, top, height * 0.18, person.hat_colour, squash=0.5)
        elif person.hat == "fedora":
            canvas.rect(int(cx - height * 0.24), int(top + height * 0.04), int(height * 0.48), int(height * 0.05),
                        person.hat_colour)
            canvas.rect(int(cx - height * 0.13), int(top - height * 0.1), int(height * 0.26), int(height * 0.14),
                        person.hat_colour)
        elif person.hat == "watchcap":
            canvas.disc(cx, top + height * 0.04, height * 0.17, person.hat_colour, squash=0.7)
        elif person.hat == "peakedcap":
            canvas.rect(int(cx - height * 0.19), int(top - height * 0.04), int(height * 0.38), int(height * 0.1),
                        person.hat_colour)
            canvas.rect(int(cx - height * 0.15), int(top + height * 0.06), int(height * 0.3), int(height * 0.05),
                        person.trim)
        canvas.rect(int(x + width * 0.2), int(y + height * 0.58), int(width * 0.6), height - int(height * 0.58),
                    person.coat)
    return draw


def snap_boat(canvas, x, y, width, height):
    canvas.rect(x, y, width, height, opening.RIVER)
    canvas.polygon([(x + 8, y + height * 0.4), (x + width - 8, y + height * 0.4), (x + width - 20, y + height * 0.8),
                    (x + 20, y + height * 0.8)], BOAT_HULL)


def snap_ledger(canvas, x, y, width, height):
    canvas.rect(x, y, width, height, (90, 50, 40))
    canvas.rect(x + 10, y + 10, width - 20, height - 20, PAPER)
    for row in range(y + 18, y + height - 14, 10):
        canvas.rect(x + 16, row, width - 32, 2, (150, 150, 160))


def snap_hotel(canvas, x, y, width, height):
    canvas.rect(x, y, width, height, HOTEL_BRICK)
    for col in range(3):
        canvas.rect(x + 10 + col * (width - 20) // 3, y + 20, (width - 40) // 3, height // 3,
                    WINDOW_LIT if col == 1 else WINDOW_DARK)


def snap_glass(canvas, x, y, width, height):
    canvas.rect(x, y, width, height, (110, 90, 80))
    canvas.disc(x + width / 2, y + height * 0.7, width * 0.35, (120, 30, 40), squash=0.3)
    canvas.polygon([(x + width * 0.3, y + 10), (x + width * 0.7, y + 10), (x + width * 0.62, y + height * 0.6),
                    (x + width * 0.38, y + height * 0.6)], (200, 220, 230))


def snap_receipt(canvas, x, y, width, height):
    canvas.rect(x, y, width, height, (245, 215, 215))
    label(canvas, x + width / 2, y + height / 3, "ROOM", 2, LETTER_INK)
    label(canvas, x + width / 2, y + 2 * height / 3, "214", 2, LETTER_INK)


def snap_brownstone(canvas, x, y, width, height):
    canvas.rect(x, y, width, height, BROWNSTONE)
    canvas.rect(x + width // 3, y + height // 2, width // 3, height // 2, DOOR_WOOD)


def snap_letterboxes(canvas, x, y, width, height):
    canvas.rect(x, y, width, height, (90, 70, 50))
    for i in range(4):
        bx, by = x + 6 + (i % 2) * (width // 2), y + 6 + (i // 2) * (height // 2)
        canvas.rect(bx, by, width // 2 - 12, height // 2 - 12, BRASS)
    canvas.rect(x + width // 2 + 10, y + height // 2 + 14, width // 2 - 32, 4, STAMP)


def snap_photos(canvas, x, y, width, height):
    canvas.rect(x, y, width, height, KITCHEN_WALL)
    step = width // 4
    for i in range(4):
        canvas.rect(x + 6 + step * i, y + height // 3, step - 10, height // 3, PHOTO_COLOURS[i])


def review(number, cards, links, lines):
    title = f"CASE {number} SO FAR"
    return Movie(f"00{number}_all.bik", [
        Shot(f"CASE {number} REVIEW", 36, review_still(title), review_moving(cards, links), moves=len(cards))],
        lines)


# ---- The sample's movies.

def locked(name, caption, still, moving, moves, lines=()):
    return Movie(name, [Shot(caption, 18, still, moving, moves)], lines)


def movies():
    from . import case_calls, dockhand_interview, floor_safe, harbour, painting, phone_map, po_box, sequence_puzzles
    from . import slide_box, tolme_box
    return [
        Movie("152_all.bik", [
            Shot("CASE 1", 18, board_pick_still(1)),
            Shot("THE RIVERBANK", 18, riverbank_waiting_still),
        ], [(0.5, "Case 1. The man found by the river carried no papers.", False),
            (3.0, "Edwin Venn, who found him, waits by the river wall.", False)]),
        Movie("252_all.bik", [Shot("CASE 2 HOTEL MARLOWE", 36, hotel_still, hotel_moving, moves=3)],
              [(0.5, "Case 2. A guest of the Hotel Marlowe lies dead in room 214.", False),
               (3.0, "90 Station Road. The detective takes the stairs up.", True)]),
        Movie("352_all.bik", [Shot("CASE 3 HOLLIS STREET", 36, brownstone_still, brownstone_moving, moves=5)],
              [(0.5, "Case 3. A tip leads to a brownstone at 41 Hollis Street.", False),
               (3.0, "Four names on its letterboxes. The Selbreys live upstairs.", True)]),
        Movie("016_all.bik", [Shot("THREE CASES CLOSED", 24, ending_still)],
              [(0.5, "Cases 1, 2 and 3: three folders stamped closed.", False),
               (1.5, "Then a fourth case comes in.", True)]),
        Movie("452_all.bik", [Shot("CASE 4 GRAND ARDEN", 24, grand_arden_still)],
              [(0.5, "Case 4. A guest of the Grand Arden is dead.", False),
               (1.5, "A light still burns in room 508, where he stayed.", True)]),
        review(1, [(110, 170, 150, 110, "RIVERBANK", snap_riverbank),
                   (330, 170, 130, 130, "VENN", snap_person(people.WITNESS)),
                   (540, 170, 150, 110, "THE BOAT", snap_boat),
                   (330, 340, 150, 90, "LEDGER", snap_ledger)], [(0, 1), (1, 2), (2, 3)],
               [(0.5, "Case 1 so far: a man found dead below the river wall.", False),
                (3.0, "Edwin Venn, a boat and a ledger point to the harbour.", True)]),
        review(2, [(110, 170, 150, 130, "MARLOWE", snap_hotel),
                   (330, 170, 130, 130, "THE GLASS", snap_glass),
                   (540, 170, 120, 130, "RECEIPT", snap_receipt)], [(0, 1), (1, 2)],
               [(0.5, "Case 2 so far: a guest dead in room 214 of the Hotel Marlowe.", False),
                (3.0, "A dropped glass, and a stain under it.", True)]),
        review(3, [(110, 170, 130, 130, "41 HOLLIS", snap_brownstone),
                   (330, 170, 150, 110, "LETTERBOXES", snap_letterboxes),
                   (540, 170, 150, 110, "PHOTOS", snap_photos)], [(0, 1), (1, 2)],
               [(0.5, "Case 3 so far: a brownstone on Hollis Street.", False),
                (3.0, "Four names on its letterboxes, one of them scratched out.", True)]),
        # The boat comes to rest for the last frames of each shot, while its
        # line is read.
        Movie(phone_map.HARBOUR_MOVIE, [
            Shot("DOWN THE RIVER", 18, river_still, river_moving, moves=15),
            Shot("THE HARBOUR", 18, quay_still, quay_moving, moves=15),
        ], [(0.5, "The detective takes the boat down the river.", False),
            (3.0, "At dusk it comes in to the harbour's quay.", False)]),
        Movie(dockhand_interview.CLOSING_MOVIE, [
            Shot("THE HARBOUR, NIGHT", 18, night_quay_still, night_quay_moving, moves=10),
            Shot("CASE 1 CLOSED", 18, closed_board_still(1), stamped_folder(1), moves=4),
        ], [(0.5, "The dock hand's confession closes the case of the man at the river.", False),
            (3.0, "At the precinct, case 1 goes up on the board as closed.", False)]),
        Movie(case_calls.CLOSING[2][0], [
            Shot("HOTEL MARLOWE, NIGHT", 18, hotel_still, hotel_moving, moves=3),
            Shot("CASE 2 CLOSED", 18, closed_board_still(2), stamped_folder(2), moves=4),
        ], [(0.5, "The night porter's word closes the case of the guest in room 214.", False),
            (3.0, "At the precinct, case 2 goes up on the board as closed.", False)]),
        Movie(case_calls.CLOSING[3][0], [
            Shot("HOLLIS STREET", 18, brownstone_still, brownstone_moving, moves=5),
            Shot("CASE 3 CLOSED", 18, closed_board_still(3), stamped_folder(3), moves=4),
        ], [(0.5, "The landlady's word closes the case of the Selbreys' flat.", False),
            (3.0, "At the precinct, case 3 goes up on the board as closed.", False)]),
        locked("boathouse_open.bik", "THE BOATHOUSE", boathouse_still, boathouse_moving, 10,
               [(0.5, "The brass key turns. The doors open on a boat.", False)]),
        locked(harbour.WAREHOUSE_MOVIE, "THE WAREHOUSE", warehouse_still, warehouse_moving, 9,
               [(0.5, "The warehouse door slides open on its crates.", False)]),
        locked(slide_box.MOVIE, "THE LOCK BOX", lock_box_still, lock_box_moving, 11),
        locked(floor_safe.MOVIE, floor_safe.CAPTION, floor_safe_still, floor_safe_moving, 10),
        locked(sequence_puzzles.KEYPAD_MOVIE, "THE KEYPAD DOOR", keypad_door_still, keypad_door_moving, 13),
        locked(painting.MOVIE, "BEHIND THE PAINTING", painting_still, painting_moving, 9),
        locked(po_box.MOVIE, "PO BOX 1207", po_box_still, po_box_moving, 10),
        locked(sequence_puzzles.PHOTO_MOVIE, "THE HOLIDAY PHOTOS", photo_drawer_still, photo_drawer_moving, 12),
        locked(sequence_puzzles.HARP_MOVIE, "THE HARP", harp_still, harp_moving, 13),
        locked(tolme_box.MOVIE, "THE TOLME BOX", tolme_still, tolme_moving, 10),
    ]


def subtitles():
    """The subtitle table's entries of the movies with lines."""
    return [entry for movie in movies() for entry in movie.subtitles()]


def encode(work, movie):
    """The movie, lossless and without sound, as opening.encode stores the
    opening."""
    pictures = os.path.join(work, "frames.rgb")
    with open(pictures, "wb") as f:
        for raw in movie.pictures():
            f.write(raw)
    target = os.path.join(work, "movie")
    media.ffmpeg(["-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "%dx%d" % SIZE, "-r", str(RATE), "-i", pictures]
                 + media.BITEXACT
                 + ["-c:v", "qtrle", "-g", str(movie.frames), "-pix_fmt", "rgb24", "-f", "mov", target])
    with open(target, "rb") as f:
        return f.read()


def write(data):
    with tempfile.TemporaryDirectory() as work:
        for movie in movies():
            data.write_bytes(f"movies/{movie.name}", encode(work, movie))
