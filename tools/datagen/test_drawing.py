import unittest

from datagen import drawing
from datagen.test_images import decode_tga


def pixel(rows, x, y, size=4):
    return tuple(rows[y][x * size:(x + 1) * size])


class LabelledButtonTest(unittest.TestCase):
    def test_the_label_is_centred_inside_the_edge_in_a_contrasting_colour(self):
        # Face red, green, blue, alpha; letters as stored (blue, green, red, alpha).
        cases = [((200, 40), (64, 64, 160, 255), "NEW GAME", (255, 255, 255, 255)),
                 ((120, 30), (255, 200, 0, 255), "MEDIUM", (40, 16, 16, 255)),
                 ((40, 20), (80, 80, 80, 255), "OFF", (176, 176, 176, 255))]
        for size, colour, text, letters in cases:
            with self.subTest(text=text):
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
