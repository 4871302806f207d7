import tempfile
import unittest

from datagen import drawing, shown_texts
from datagen.output import DataFolder


class ShownTextsTest(unittest.TestCase):
    def test_a_layout_that_magnifies_a_picture_finds_its_texts_judged_at_that_size(self):
        # The same words drawn for the screen as it is and for twice its
        # size; a layout shows each magnified twice, and once unscaled.
        def picture(scale):
            canvas = drawing.Canvas(40, 24, (20, 20, 60), shown=drawing.Shown(scale))
            canvas.text(5, 5, "AB" if scale == 1 else "CD", 2, (255, 255, 255))
            return canvas.tga()

        with tempfile.TemporaryDirectory() as root:
            data = DataFolder(root)
            data.write_bytes("textures/demo/plain.tga", picture(1))
            data.write_bytes("textures/demo/large.tga", picture(2))
            data.write_proplist("textures/demo/layout.txt", [("groups", [
                ("a", [("texture", "plain.tga"), ("scale", "2|2")]),
                ("b", [("texture", "large.tga"), ("scale", "2|2")]),
                ("c", [("texture", "plain.tga")]),
            ])])
            self.assertEqual(shown_texts.misjudged(data), [("textures/demo/layout.txt", "plain.tga", "2|2", 1)])
            with self.assertRaises(ValueError):
                shown_texts.write(data)


if __name__ == "__main__":
    unittest.main()
