"""The sample scene's ambient movies and the simple shadow's picture.

//scenes/case01/riverbank/animations.txt: per viewpoint a "background" and a
"foreground" list of ambient movies. Viewpoint "vp01" has one looping
background movie (at BACKGROUND_POSITION) and one foreground movie that plays
once, then again after a pause of 0 seconds (at FOREGROUND_POSITION).

//dataroot/movies/ambient/: the two movies, AMBIENT_WIDTH x AMBIENT_HEIGHT
pixels at AMBIENT_RATE frames per second, without alpha plane or sound;
frame k (counted from 0) of each is filled with colour k of its list.

//textures/shadow_circle.tga: SHADOW_SIZE x SHADOW_SIZE texels, 32 bits, top
row first, black; alpha 255 where the texel's centre lies within
SHADOW_RADIUS of the picture's centre, 0 elsewhere.
"""

import tempfile

from . import media
from .images import TOP_FIRST, tga_header
from .navigation import FOLDER

MOVIE_FOLDER = "movies/ambient"
AMBIENT_WIDTH, AMBIENT_HEIGHT = 32, 16
AMBIENT_RATE = 10
# Red, green, blue of each frame.
BACKGROUND_COLOURS = [(0, 40, 200), (0, 80, 200), (0, 120, 200), (0, 160, 200)]
FOREGROUND_COLOURS = [(220, 200, 0), (200, 60, 0), (160, 0, 120)]
BACKGROUND_MOVIE = "ambient/water_loop.bik"
FOREGROUND_MOVIE = "ambient/sign_once.bik"
# Right of the minimized PDA bar's home at the top left (pda.MIN_HOME).
BACKGROUND_POSITION = (240, 40)
FOREGROUND_POSITION = (700, 60)

SHADOW_SIZE = 32
SHADOW_RADIUS = 15.5

ANIMATIONS = [
    ("viewpoints", [
        ("vp01", [
            ("background", [
                ("water", [
                    ("movie", BACKGROUND_MOVIE),
                    ("position", f"{BACKGROUND_POSITION[0]}|{BACKGROUND_POSITION[1]}"),
                ]),
            ]),
            ("foreground", [
                ("sign", [
                    ("movie", FOREGROUND_MOVIE),
                    ("loop", "false"),
                    ("mininterval", "0"),
                    ("maxinterval", "0"),
                    ("position", f"{FOREGROUND_POSITION[0]}|{FOREGROUND_POSITION[1]}"),
                ]),
            ]),
        ]),
    ]),
]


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
        data.write_bytes(f"movies/{BACKGROUND_MOVIE}", encode(work, BACKGROUND_COLOURS))
        data.write_bytes(f"movies/{FOREGROUND_MOVIE}", encode(work, FOREGROUND_COLOURS))
    data.write_proplist(f"{FOLDER}/animations.txt", ANIMATIONS)
    data.write_bytes("textures/shadow_circle.tga", shadow_circle())
