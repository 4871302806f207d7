"""The title card's pictures and sound.

- textures/black.tga: 32 x 32 opaque black texels (24-bit, uncompressed),
  which the card stretches over the screen.
- sounds/ching-ching.ogg: the chime, a CHIME_SECONDS (3 s: time to read the
  card) mono tone of CHIME_FREQUENCY Hz.

The cards themselves (location and address lines per scene id) are in
scenes/scenes.txt (scenes.py)."""

import tempfile

from . import images, media

CHIME_SECONDS = 3.0
CHIME_FREQUENCY = 1320.0
CHIME_RATE = 22050
BLACK_SIZE = 32


def black_tga():
    row = bytes(3 * BLACK_SIZE)
    return images.tga_header(BLACK_SIZE, BLACK_SIZE, 24, 2, images.TOP_FIRST) + row * BLACK_SIZE


def write(data):
    data.write_bytes("textures/black.tga", black_tga())
    with tempfile.TemporaryDirectory() as work:
        data.write_bytes("sounds/ching-ching.ogg",
                         media.encode_sound(work, "libvorbis", CHIME_RATE, 1, CHIME_SECONDS, CHIME_FREQUENCY))
