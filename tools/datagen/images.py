"""//textures/test/: small image files for the tests of the image readers: TGA (uncompressed
and run-length, 24 and 32 bits, rows stored top first and bottom first),
24-bit BMP with row padding, the engine's raw image record, and damaged
copies (under damaged/) that a reader must refuse: the tests' fixtures
(data.fixtures), not part of the sample.

Every file is built here from the file formats themselves.

Pixel values. The "gradient" pictures give the pixel in column x of row y
(row 0 at the top of the picture) the bytes

    blue = 16 * x + y, green = 0x80 + y, red = 0x40 + x, alpha = 0xF0 - x - 4 * y

in the order blue, green, red (and alpha at 32 bits), which is both the files'
and the engine's byte order. The run-length pictures are 4 x 3 and hold, in
stored order (first stored row first), the pixels A B C C / C C D E / F F F F
with the colours of RUN_COLOURS; their packets are raw (A, B), run (C x 4,
crossing the end of the first stored row), raw (D, E), run (F x 4).

"quadrants2x2.tga" is a 32-bit picture, top row first, of four opaque texels
(QUADRANT_COLOURS, top-left, top-right, bottom-left, bottom-right), for the
texture and drawing tests.
"""

import struct

RUN_COLOURS = {
    "A": (0x01, 0x02, 0x03, 0xFF),
    "B": (0x11, 0x12, 0x13, 0xEE),
    "C": (0x21, 0x22, 0x23, 0xDD),
    "D": (0x31, 0x32, 0x33, 0xCC),
    "E": (0x41, 0x42, 0x43, 0xBB),
    "F": (0x51, 0x52, 0x53, 0xAA),
}
RUN_WIDTH, RUN_HEIGHT = 4, 3
# Blue, green, red, alpha of each texel, row by row from the top.
QUADRANT_COLOURS = [(0x20, 0x40, 0xE0, 0xFF), (0x30, 0xD0, 0x50, 0xFF),
                    (0xC0, 0x60, 0x10, 0xFF), (0xF0, 0xF0, 0xF0, 0xFF)]
RUN_STORED = "ABCCCCDEFFFF"
# (kind, letters): a raw packet copies its pixels, a run packet repeats one.
RUN_PACKETS = [("raw", "AB"), ("run", "CCCC"), ("raw", "DE"), ("run", "FFFF")]

TOP_FIRST = 0x20
# The low four bits of the image descriptor count the attribute (alpha) bits
# of a pixel: 8 at 32 bits, none at 24.
ALPHA_BITS = {24: 0, 32: 8}


def gradient_pixel(x, y, depth):
    pixel = bytes([(16 * x + y) & 0xFF, (0x80 + y) & 0xFF, (0x40 + x) & 0xFF])
    if depth == 32:
        pixel += bytes([(0xF0 - x - 4 * y) & 0xFF])
    return pixel


def gradient_rows(width, height, depth):
    """The picture's rows, top row first, each as bytes."""
    return [b"".join(gradient_pixel(x, y, depth) for x in range(width)) for y in range(height)]


def tga_header(width, height, depth, image_type=2, descriptor=0, id_length=0, colour_map_type=0):
    return struct.pack("<BBB5sHHHHBB", id_length, colour_map_type, image_type, bytes(5), 0, 0,
                       width, height, depth, descriptor)


def tga_uncompressed(width, height, depth, top_first, image_id=b""):
    rows = gradient_rows(width, height, depth)
    if not top_first:
        rows.reverse()
    descriptor = (TOP_FIRST if top_first else 0) | ALPHA_BITS[depth]
    return tga_header(width, height, depth, 2, descriptor, len(image_id)) + image_id + b"".join(rows)


def run_pixel(letter, depth):
    return bytes(RUN_COLOURS[letter][: depth // 8])


def tga_run_length(depth, top_first, packets=RUN_PACKETS):
    body = b""
    for kind, letters in packets:
        if kind == "run":
            body += bytes([0x80 | (len(letters) - 1)]) + run_pixel(letters[0], depth)
        else:
            body += bytes([len(letters) - 1]) + b"".join(run_pixel(c, depth) for c in letters)
    descriptor = (TOP_FIRST if top_first else 0) | ALPHA_BITS[depth]
    return tga_header(RUN_WIDTH, RUN_HEIGHT, depth, 10, descriptor) + body


def bmp(width, height, bits=24, info_size=40, gap=b"", rows=None):
    """A BMP file; rows are stored bottom row first (top row first when the
    height is negative), each padded to 4 bytes."""
    if rows is None:
        rows = gradient_rows(width, abs(height), 24)
    stored = b""
    for row in (rows if height < 0 else reversed(rows)):
        stored += row + bytes((4 - len(row) % 4) % 4)
    offset = 14 + 40 + len(gap)
    file_header = b"BM" + struct.pack("<IHHI", offset + len(stored), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bits, 0, len(stored), 2835, 2835, 0, 0)
    return file_header + info + gap + stored


def raw_record(width, height, row_bytes, image_format, pixels, byte_size=None):
    if byte_size is None:
        byte_size = len(pixels)
    return struct.pack("<iiiii", width, height, row_bytes, image_format, byte_size) + pixels


def fixtures():
    """File name -> bytes."""
    files = {}
    for depth in (24, 32):
        for top_first in (False, True):
            order = "top" if top_first else "bottom"
            files[f"gradient{depth}_{order}.tga"] = tga_uncompressed(3, 2, depth, top_first)
            files[f"runs{depth}_{order}.tga"] = tga_run_length(depth, top_first)
    # A last run longer than the pixels left: the surplus is dropped.
    files["runs24_overlong.tga"] = tga_run_length(24, True, RUN_PACKETS[:3] + [("run", "F" * 128)])
    files["gradient24_id.tga"] = tga_uncompressed(3, 2, 24, True, image_id=b"made for tests")
    files["gradient3x2.bmp"] = bmp(3, 2)
    files["gradient4x3_gap.bmp"] = bmp(4, 3, gap=b"\xEE" * 10)
    files["quadrants2x2.tga"] = (tga_header(2, 2, 32, 2, TOP_FIRST | ALPHA_BITS[32])
                                 + b"".join(bytes(c) for c in QUADRANT_COLOURS))
    gradient32 = b"".join(gradient_rows(3, 2, 32))
    files["gradient3x2.raw"] = raw_record(3, 2, 12, 1, gradient32)

    damaged = {}
    whole = tga_uncompressed(3, 2, 24, True)
    damaged["cut_pixels.tga"] = whole[:-4]
    damaged["cut_header.tga"] = whole[:10]
    damaged["cut_runs.tga"] = tga_run_length(32, True)[:-3]
    damaged["cut_packet.tga"] = tga_run_length(24, True, RUN_PACKETS[:3])
    damaged["colour_mapped.tga"] = tga_header(3, 2, 24, image_type=1) + whole[18:]
    damaged["depth16.tga"] = tga_header(3, 2, 16) + bytes(12)
    damaged["zero_width.tga"] = tga_header(0, 2, 24)
    damaged["huge.tga"] = tga_header(65535, 65535, 32) + bytes(64)
    damaged["huge_runs.tga"] = tga_header(65535, 65535, 32, 10) + bytes([0xFF, 1, 2, 3, 4])
    # Headers promising nearly 2 GB of pixels (within the int range) that
    # the file does not hold.
    damaged["promises_2gb.tga"] = tga_header(32767, 16384, 32)
    damaged["promises_2gb_runs.tga"] = tga_header(32767, 16384, 32, 10) + bytes([0xFF, 1, 2, 3, 4])
    damaged["promises_2gb.bmp"] = bmp(26000, 27000, rows=[])
    # Width times height times 3 beyond even 64 bits.
    damaged["overflowing_size.bmp"] = bmp(0x65006990, 0x78010000, rows=[])
    damaged["promises_2gb.raw"] = raw_record(0x8000, 0xFFFF, 0x8000, 4, b"", byte_size=0x8000 * 0xFFFF)
    good_bmp = bmp(3, 2)
    damaged["cut_pixels.bmp"] = good_bmp[:-5]
    damaged["cut_info.bmp"] = good_bmp[:30]
    damaged["cut_file_header.bmp"] = good_bmp[:8]
    damaged["not_bm.bmp"] = b"XM" + good_bmp[2:]
    damaged["info12.bmp"] = bmp(3, 2, info_size=12)
    damaged["bits8.bmp"] = bmp(3, 2, bits=8)
    damaged["top_first.bmp"] = bmp(3, -2)
    damaged["zero_height.bmp"] = bmp(3, 0, rows=[])
    damaged["huge.bmp"] = bmp(100000, 100000, rows=[])
    damaged["far_offset.bmp"] = good_bmp[:10] + struct.pack("<I", 0x7FFFFFF0) + good_bmp[14:]
    damaged["size_mismatch.raw"] = raw_record(3, 2, 12, 1, gradient32, byte_size=20)
    damaged["short_rows.raw"] = raw_record(3, 2, 8, 1, gradient32[:16])
    damaged["bad_format.raw"] = raw_record(3, 2, 12, 7, gradient32)
    damaged["huge.raw"] = raw_record(0x10000, 0x8000, 0x10000, 4, b"", byte_size=-2147483648)
    damaged["cut_pixels.raw"] = raw_record(3, 2, 12, 1, gradient32)[:-1]
    for name, data in damaged.items():
        files["damaged/" + name] = data
    return files


FOLDER = "textures/test"


def write(data):
    for name, content in fixtures().items():
        data.fixtures.write_bytes(f"{FOLDER}/{name}", content)
