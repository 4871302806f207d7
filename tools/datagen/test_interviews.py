import math
import tempfile
import unittest

from datagen import interviews
from datagen.output import DataFolder


def texel(tga, size, x, y):
    """Red, green, blue, alpha of a top-first 32-bit picture."""
    at = 18 + (y * size + x) * 4
    blue, green, red, alpha = tga[at:at + 4]
    return red, green, blue, alpha


def textures(entries):
    for key, value in entries:
        if isinstance(value, list):
            yield from textures(value)
        elif key == "texture":
            yield value


class MeterPicturesTest(unittest.TestCase):
    def test_the_top_frame_leaves_the_gauges_open(self):
        # The gauges reach radius 31 around a centre 2 units right of the
        # frame's centre; the frame starts beyond that.
        top = interviews.round_picture(interviews.METER_FRAME, interviews.TOP_OPENING, interviews.METER_SIZE / 2)
        middle = interviews.METER_SIZE / 2
        for degrees in range(0, 360, 5):
            turn = math.radians(degrees)
            x = int(middle + 2 + 31 * math.sin(turn))
            y = int(middle - 31 * math.cos(turn))
            self.assertEqual(texel(top, interviews.METER_SIZE, x, y)[3], 0, degrees)
        self.assertEqual(texel(top, interviews.METER_SIZE, 1, int(middle)), interviews.METER_FRAME)


class LayoutTest(unittest.TestCase):
    def test_every_picture_the_layout_names_is_written_and_every_title_has_a_subtitle(self):
        with tempfile.TemporaryDirectory() as root:
            data = DataFolder(root)
            interviews.write(data)
            # The subtitles are a shared file, written when every module has added to it.
            data.finish()
            folder = data.path(interviews.FOLDER)
            for name in set(textures(interviews.layout())):
                with open(f"{folder}/{name}", "rb") as f:
                    self.assertGreater(len(f.read()), 18, name)
            with open(DataFolder(root).path(f"interviews/{interviews.SUBTITLES_FILE}"), "rb") as f:
                subtitles = f.read().decode("latin-1")
        for key, title, _, _ in interviews.TOPICS:
            self.assertIn(f"{key}_name={title}", subtitles)


if __name__ == "__main__":
    unittest.main()
