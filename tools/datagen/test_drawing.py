import unittest

from datagen import drawing
from datagen.test_images import decode_tga


def pixel(rows, x, y, size=4):
    return tuple(rows[y][x * size:(x + 1) * size])


class LabelledButtonTest(unittest.TestCase):
    def test_the_label_is_centred_inside_the_edge_in_a_contrasting_colour(self):
        # Face red, green, blue, alpha; letters as stored (blue, green, red,
        # alpha): white, dark blue, and on the greyed face the darkest grey
        # that reads at 4.5:1.
        cases = [((200, 40), (64, 64, 160, 255), "NEW GAME", (255, 255, 255, 255)),
                 ((120, 30), (255, 200, 0, 255), "MEDIUM", (40, 16, 16, 255)),
                 ((40, 20), (80, 80, 80, 255), "OFF", (194, 194, 194, 255))]
        for size, colour, text, letters in cases:
            with self.subTest(text=text):
                self.assertGreaterEqual(drawing.contrast(colour, letters[2::-1]), drawing.MIN_CONTRAST)
                width, height, depth, rows = decode_tga(drawing.labelled_button(size, colour, text))
                self.assertEqual((width, height, depth), (*size, 4))
                face = (colour[2], colour[1], colour[0], 255)
                found = [(x, y) for y in range(2, height - 2) for x in range(2, width - 2)
                         if pixel(rows, x, y) == letters]
                self.assertTrue(found)
                xs, ys = [x for x, _ in found], [y for _, y in found]
                # Centred within a pixel each way, clear of the two-pixel white edge.
                self.assertLessEqual(abs((min(xs) + max(xs) + 1) - width), 1)
                self.assertLessEqual(abs((min(ys) + max(ys) + 1) - height), 1)
                self.assertGreaterEqual(min(xs + ys), 4)
                self.assertLessEqual(max(xs), width - 5)
                self.assertLessEqual(max(ys), height - 5)
                self.assertEqual(pixel(rows, 0, 0), (255, 255, 255, 255))
                self.assertEqual(pixel(rows, 3, height // 2), face)
                self.assertEqual({pixel(rows, x, y) for y in range(height) for x in range(width)},
                                 {face, letters, (255, 255, 255, 255)})

    def test_a_label_that_cannot_fit_is_refused(self):
        with self.assertRaises(ValueError):
            drawing.labelled_button((40, 20), (0, 0, 0, 255), "MUCH TOO LONG")


class ReadableTextTest(unittest.TestCase):
    def test_a_text_under_four_and_a_half_to_one_against_the_picture_round_it_is_refused(self):
        canvas = drawing.Canvas(60, 20, (128, 128, 128))
        canvas.text(4, 4, "AB", 1, (255, 255, 255))  # 3.9:1 on the grey
        self.assertEqual([text for text, _, _ in canvas.unreadable()], ["AB"])
        with self.assertRaises(ValueError):
            canvas.tga()
        with self.assertRaises(ValueError):
            canvas.rgba_bytes()
        # A dark mark touching the letters counts too; ink chooses the
        # letters that read.
        canvas = drawing.Canvas(60, 20, (128, 128, 128))
        canvas.rect(10, 11, 20, 1, (60, 60, 60))
        canvas.text(4, 4, "AB", 1, drawing.ink((128, 128, 128)))
        self.assertEqual([text for text, _, _ in canvas.unreadable()], ["AB"])
        canvas = drawing.Canvas(60, 20, (128, 128, 128))
        canvas.text(4, 4, "AB", 1, drawing.ink((128, 128, 128)))
        canvas.tga()

    def test_only_the_opaque_pixels_round_a_text_are_judged(self):
        # What lies under a transparent ground is known only where the
        # picture is shown.
        canvas = drawing.Canvas(60, 20)
        canvas.text(4, 4, "AB", 1, (255, 255, 255))
        self.assertEqual(canvas.unreadable(), [])
        canvas.tga()


class CanvasTest(unittest.TestCase):
    def test_shapes_fill_the_pixels_whose_centres_they_hold(self):
        canvas = drawing.Canvas(10, 8, (0, 0, 0))
        canvas.polygon([(0, 0), (10, 0), (0, 8)], (255, 0, 0))
        canvas.disc(5, 4, 2, (0, 0, 255))
        _, _, _, rows = decode_tga(canvas.tga(24))
        self.assertEqual(pixel(rows, 0, 0, 3), (0, 0, 255))  # stored blue, green, red
        self.assertEqual(pixel(rows, 9, 7, 3), (0, 0, 0))
        self.assertEqual(pixel(rows, 5, 4, 3), (255, 0, 0))
        self.assertEqual(pixel(rows, 8, 4, 3), (0, 0, 0))
        self.assertEqual(len(canvas.rgba_bytes()), 10 * 8 * 4)


if __name__ == "__main__":
    unittest.main()
