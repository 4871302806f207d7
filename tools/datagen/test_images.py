import struct
import unittest

from datagen import images


def decode_tga(data):
    """(width, height, bytes per pixel, rows top first) of a true-colour TGA,
    read field by field from the file format's offsets."""
    id_length, colour_map_type, image_type = data[0], data[1], data[2]
    width, height = struct.unpack_from("<HH", data, 12)
    depth, descriptor = data[16], data[17]
    assert colour_map_type == 0 and image_type in (2, 10)
    assert descriptor & 0x0F == (8 if depth == 32 else 0), "alpha bits of the descriptor"
    assert descriptor & 0xD0 == 0, "reserved and right-to-left bits"
    size = depth // 8
    pos = 18 + id_length
    pixels = []
    while len(pixels) < width * height:
        if image_type == 2:
            pixels.append(data[pos:pos + size])
            pos += size
            continue
        packet = data[pos]
        pos += 1
        count = (packet & 0x7F) + 1
        if packet & 0x80:
            pixels += [data[pos:pos + size]] * count
            pos += size
        else:
            pixels += [data[pos + i * size:pos + (i + 1) * size] for i in range(count)]
            pos += count * size
    assert pos == len(data), "no bytes after the pixel data"
    rows = [b"".join(pixels[r * width:(r + 1) * width]) for r in range(height)]
    if not descriptor & 0x20:
        rows.reverse()
    return width, height, size, rows


def decode_bmp(data):
    """(width, height, rows top first) of a bottom-up 24-bit BMP."""
    assert data[:2] == b"BM"
    file_size, _, _, offset = struct.unpack_from("<IHHI", data, 2)
    assert file_size == len(data)
    info_size, width, height, planes, bits, compression, image_size = struct.unpack_from("<IiiHHII", data, 14)
    assert (info_size, planes, bits, compression) == (40, 1, 24, 0)
    stride = (width * 3 + 3) // 4 * 4
    assert image_size == stride * height and offset + image_size == len(data)
    rows = [data[offset + r * stride:offset + r * stride + width * 3] for r in range(height)]
    assert all(data[offset + r * stride + width * 3:offset + (r + 1) * stride] == bytes(stride - width * 3)
               for r in range(height))
    rows.reverse()
    return width, height, rows


def gradient(width, height, size):
    pixel = lambda x, y: bytes([16 * x + y, 0x80 + y, 0x40 + x, 0xF0 - x - 4 * y][:size])
    return [b"".join(pixel(x, y) for x in range(width)) for y in range(height)]


class ImageFixturesTest(unittest.TestCase):
    def setUp(self):
        self.files = images.fixtures()

    def test_uncompressed_tga_and_bmp_hold_the_gradient(self):
        for name, size in [("gradient24_bottom.tga", 3), ("gradient24_top.tga", 3), ("gradient24_id.tga", 3),
                           ("gradient32_bottom.tga", 4), ("gradient32_top.tga", 4)]:
            with self.subTest(name=name):
                self.assertEqual(decode_tga(self.files[name]), (3, 2, size, gradient(3, 2, size)))
        for name, width, height in [("gradient3x2.bmp", 3, 2), ("gradient4x3_gap.bmp", 4, 3)]:
            with self.subTest(name=name):
                self.assertEqual(decode_bmp(self.files[name]), (width, height, gradient(width, height, 3)))

    def test_run_length_tga_holds_its_letters(self):
        colour = {"A": b"\x01\x02\x03\xFF", "B": b"\x11\x12\x13\xEE", "C": b"\x21\x22\x23\xDD",
                  "D": b"\x31\x32\x33\xCC", "E": b"\x41\x42\x43\xBB", "F": b"\x51\x52\x53\xAA"}
        for depth in (24, 32):
            for order in ("top", "bottom"):
                name = f"runs{depth}_{order}.tga"
                with self.subTest(name=name):
                    data = self.files[name]
                    self.assertEqual(data[2], 10)
                    stored = [b"".join(colour[c][:depth // 8] for c in row) for row in ("ABCC", "CCDE", "FFFF")]
                    rows = stored if order == "top" else stored[::-1]
                    self.assertEqual(decode_tga(data), (4, 3, depth // 8, rows))

    def test_quadrants_tga_holds_four_opaque_texels(self):
        rows = [b"\x20\x40\xE0\xFF\x30\xD0\x50\xFF", b"\xC0\x60\x10\xFF\xF0\xF0\xF0\xFF"]
        self.assertEqual(decode_tga(self.files["quadrants2x2.tga"]), (2, 2, 4, rows))


if __name__ == "__main__":
    unittest.main()
