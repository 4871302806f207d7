"""The sample scene's ambient movies, the ambient movies the tests play, and
the simple shadow's picture.

//scenes/case01/riverbank/animations.txt: per viewpoint a "background" and a
"foreground" list of ambient movies. Viewpoint "vp01" has one looping
background movie, the river's water (RIVER_MOVIE): the rectangle RIVER_RECT
of the yard's picture, which shows only the river there, its pixels as the
picture has them, with glints of the light that brighten, drift a few
pixels along the water and fade (RIVER_GLINTS), RIVER_FRAMES frames at
RIVER_RATE a second, so that the loop's end leads into its start. Laid over
the picture, the water shimmers; nothing else of it changes.

//dataroot/movies/test/: the two movies the ambient players' tests play,
AMBIENT_WIDTH x AMBIENT_HEIGHT pixels at AMBIENT_RATE frames per second,
without alpha plane or sound; frame k (counted from 0) of each is filled
with colour k of its list (TEST_LOOP_MOVIE looping, TEST_ONCE_MOVIE played
once). No scene names them.

//textures/shadow_circle.tga: SHADOW_SIZE x SHADOW_SIZE texels, 32 bits, top
row first, black; alpha 255 where the texel's centre lies within
SHADOW_RADIUS of the picture's centre, 0 elsewhere.
"""

import math
import tempfile

from . import media
from .images import TOP_FIRST, tga_header
from .navigation import FOLDER

AMBIENT_WIDTH, AMBIENT_HEIGHT = 32, 16
AMBIENT_RATE = 10
# Red, green, blue of each frame.
BACKGROUND_COLOURS = [(0, 40, 200), (0, 80, 200), (0, 120, 200), (0, 160, 200)]
FOREGROUND_COLOURS = [(220, 200, 0), (200, 60, 0), (160, 0, 120)]
TEST_LOOP_MOVIE = "test/water_loop.bik"
TEST_ONCE_MOVIE = "test/sign_once.bik"

RIVER_MOVIE = "ambient/riverbank_water.bik"
# x, y, width and height of the water in the yard's picture.
RIVER_RECT = (232, 104, 256, 40)
RIVER_FRAMES = 12
RIVER_RATE = 6
RIVER_GLINT = (214, 228, 240)
# Each glint: x and y in the rectangle, its length and the frame its
# brightest moment falls on.
RIVER_GLINTS = [(12, 6, 10, 0), (58, 22, 14, 4), (104, 10, 8, 8), (150, 30, 12, 2), (196, 16, 10, 6),
                (230, 4, 8, 10), (30, 32, 8, 9), (128, 24, 10, 11), (84, 2, 6, 5), (176, 8, 8, 1)]
# How far a glint drifts along the water while it shows.
RIVER_DRIFT = 6

SHADOW_SIZE = 32
SHADOW_RADIUS = 15.5

ANIMATIONS = [
    ("viewpoints", [
        ("vp01", [
            ("background", [
                ("water", [
                    ("movie", RIVER_MOVIE),
                    ("position", f"{RIVER_RECT[0]}|{RIVER_RECT[1]}"),
                ]),
            ]),
        ]),
    ]),
]


def river_frames():
    """The water's frames: the picture's pixels under RIVER_RECT, each glint
    a streak two pixels high that brightens and fades once a loop."""
    from . import riverbank
    picture = riverbank.view("bg_vp01.tga").picture
    x0, y0, width, height = RIVER_RECT
    still = [[picture.run_at(x0 + x, y0 + y)[4] for x in range(width)] for y in range(height)]
    frames = bytearray()
    for k in range(RIVER_FRAMES):
        rows = [list(row) for row in still]
        for gx, gy, length, peak in RIVER_GLINTS:
            # 0 at the start of the glint's show, 1 at its end: half a loop.
            t = ((k - peak) / RIVER_FRAMES + 0.25) % 1.0 * 2.0
            if t >= 1.0:
                continue
            shine = math.sin(math.pi * t)
            left = gx + int(RIVER_DRIFT * t)
            for y in range(gy, min(height, gy + 2)):
                for x in range(left, min(width, left + length)):
                    base = still[y][x]
                    rows[y][x] = tuple(int(round(b + shine * (g - b))) for b, g in zip(base, RIVER_GLINT))
        frames += b"".join(bytes(colour) + b"\xff" for row in rows for colour in row)
    return bytes(frames)


def encode(work, colours):
    frames = b"".join(bytes([r, g, b, 255]) * (AMBIENT_WIDTH * AMBIENT_HEIGHT) for r, g, b in colours)
    return media.encode_frames(work, frames, (AMBIENT_WIDTH, AMBIENT_HEIGHT), AMBIENT_RATE)


def shadow_circle():
    centre = SHADOW_SIZE / 2
    out = bytearray()
    for y in range(SHADOW_SIZE):
        for x in range(SHADOW_SIZE):
            inside = (x + 0.5 - centre) ** 2 + (y + 0.5 - centre) ** 2 <= SHADOW_RADIUS ** 2
            out += bytes([0, 0, 0, 255 if inside else 0])
    return tga_header(SHADOW_SIZE, SHADOW_SIZE, 32, 2, TOP_FIRST | 8) + bytes(out)


def write(data):
    with tempfile.TemporaryDirectory() as work:
        data.fixtures.write_bytes(f"movies/{TEST_LOOP_MOVIE}", encode(work, BACKGROUND_COLOURS))
        data.fixtures.write_bytes(f"movies/{TEST_ONCE_MOVIE}", encode(work, FOREGROUND_COLOURS))
        data.write_bytes(f"movies/{RIVER_MOVIE}",
                         media.encode_frames(work, river_frames(), RIVER_RECT[2:], RIVER_RATE))
    data.write_proplist(f"{FOLDER}/animations.txt", ANIMATIONS)
    data.write_bytes("textures/shadow_circle.tga", shadow_circle())
