import itertools
import string
import unittest

from datagen import contributions, drawing, fonts, raster, stage
from datagen.test_images import decode_tga


def pixel(rows, x, y, size=4):
    return tuple(rows[y][x * size:(x + 1) * size])


class LabelledButtonTest(unittest.TestCase):
    def test_the_label_is_centred_inside_the_edge_in_a_contrasting_colour(self):
        # Face red, green, blue, alpha; letters as stored (blue, green, red,
        # alpha): white, dark blue, and on the greyed face the darkest grey
        # that reads at 4.5:1 as the display shows the strokes of the 3 x 5
        # glyphs that a label too small in the 5 x 7 letters is drawn in.
        cases = [((200, 40), (64, 64, 160, 255), "NEW GAME", (255, 255, 255, 255)),
                 ((120, 30), (255, 200, 0, 255), "MEDIUM", (40, 16, 16, 255)),
                 ((40, 20), (80, 80, 80, 255), "OFF", (216, 216, 216, 255))]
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
        canvas = drawing.Canvas(60, 24, (128, 128, 128))
        canvas.text(4, 4, "AB", 2, (255, 255, 255))  # 3.9:1 on the grey
        self.assertEqual([text for text, _, _ in canvas.unreadable()], ["AB"])
        with self.assertRaises(ValueError):
            canvas.tga()
        with self.assertRaises(ValueError):
            canvas.rgba_bytes()
        # A mark touching the letters counts too; ink chooses the letters
        # that read.
        canvas = drawing.Canvas(60, 24, (200, 200, 200))
        canvas.rect(10, 11, 20, 1, (90, 90, 90))
        canvas.text(4, 4, "AB", 2, drawing.ink((200, 200, 200)))
        self.assertEqual([text for text, _, _ in canvas.unreadable()], ["AB"])
        canvas = drawing.Canvas(60, 24, (200, 200, 200))
        canvas.text(4, 4, "AB", 2, drawing.ink((200, 200, 200)))
        canvas.tga()

    def test_letters_are_judged_by_their_stroke_pixels_as_the_display_draws_them(self):
        # The display magnifies the frame through a bilinear filter: a stroke
        # one pixel wide shows about seven tenths of its colour, a broad one
        # nearly all of it.
        strengths = [drawing.as_drawn(drawing.text_pixels(0, 0, "DECEIVE", scale)) for scale in (1, 2, 3, 4)]
        self.assertEqual(strengths, sorted(strengths))
        self.assertTrue(0.65 < strengths[0] < 0.8, strengths)
        self.assertGreater(strengths[3], 0.9)
        # Grey letters at 4.5:1 by their colour on a greyed mode button
        # read at 3.1:1 as drawn; labelled_button picks letters that read.
        canvas = drawing.Canvas(60, 20, (70, 70, 70))
        canvas.text(4, 6, "DECEIVE", 1, (179, 179, 179))
        self.assertGreaterEqual(drawing.contrast((179, 179, 179), (70, 70, 70)), drawing.MIN_CONTRAST)
        (_, ratio, _), = canvas.unreadable()
        self.assertAlmostEqual(ratio, 3.1, places=1)
        width, height, _, rows = decode_tga(drawing.labelled_button((60, 20), (70, 70, 70), "DECEIVE"))
        letters = {pixel(rows, x, y) for y in range(height) for x in range(width)} - {(70, 70, 70, 255),
                                                                                       (255, 255, 255, 255)}
        self.assertEqual(len(letters), 1)
        self.assertGreater(letters.pop()[0], 179)
        # A face its letters cannot read on is moved until they do.
        width, height, _, rows = decode_tga(drawing.labelled_button((40, 40), (110, 110, 110), "BACK"))
        self.assertLess(pixel(rows, 3, height // 2)[0], 110)

    def test_only_the_opaque_pixels_round_a_text_are_judged(self):
        # What lies under a transparent ground is known only where the
        # picture is shown.
        canvas = drawing.Canvas(60, 24)
        canvas.text(4, 4, "AB", 2, (255, 255, 255))
        self.assertEqual(canvas.unreadable(), [])
        canvas.tga()


class LetterHeightTest(unittest.TestCase):
    def test_letters_under_eight_screen_pixels_are_refused(self):
        # (text, scale, design, magnification, refused): the 3 x 5 glyphs
        # stand 5 pixels at 1, the 5 x 7 letters 7; a magnified picture's
        # letters stand as the screen shows them; signs alone are no text.
        cases = [("NAME", 1, fonts.GLYPHS, 1, True), ("NAME", 2, fonts.GLYPHS, 1, False),
                 ("DOOR", 1, None, 1, True), ("DOOR", 2, None, 1, False),
                 ("NAME", 1, fonts.GLYPHS, 2, False), ("=", 1, fonts.GLYPHS, 1, False)]
        for text, scale, design, magnified, refused in cases:
            with self.subTest(text=text, scale=scale, design=design is not None, magnified=magnified):
                canvas = drawing.Canvas(80, 40, (0, 0, 0), drawing.Shown(magnified))
                canvas.text(8, 8, text, scale, (255, 255, 255), design=design)
                self.assertEqual(bool(canvas.too_small()), refused)
                if refused:
                    with self.assertRaisesRegex(ValueError, "pixels tall"):
                        canvas.tga()
                else:
                    canvas.tga()

    def test_a_label_too_small_in_the_letters_takes_the_glyphs_that_fit(self):
        # (size, edge, text, scale, design): the 5 x 7 letters while they
        # stand 8 pixels or more, else the 3 x 5 glyphs at 2, else narrow.
        cases = [((120, 30), 2, "STRAIGHT", 2, None), ((60, 20), 2, "BACK", 2, fonts.GLYPHS),
                 ((60, 20), 2, "STRAIGHT", drawing.NARROW, fonts.GLYPHS),
                 ((20, 20), 1, "CL", drawing.NARROW, fonts.GLYPHS)]
        for size, edge, text, scale, design in cases:
            with self.subTest(text=text, size=size):
                found = drawing.small_design(text, drawing.label_scale(text, *size, edge=edge), *size, edge=edge)
                self.assertEqual(found, (scale, design))
                self.assertGreaterEqual(drawing.text_size(text, scale, design)[1], fonts.MIN_CAP_HEIGHT)
                drawing.labelled_button(size, (90, 70, 40), text, edge=edge)
        self.assertEqual(drawing.text_size("STRAIGHT", drawing.NARROW, fonts.GLYPHS), (47, 10))

    def test_the_painted_scenes_and_the_fonts_hold_the_same_height(self):
        picture = raster.Picture((0, 0, 0))
        with self.assertRaisesRegex(ValueError, "pixels tall"):
            picture.text(10, 10, "DOOR", 1, (255, 255, 255))
        picture.text(10, 10, "DOOR", 2, (255, 255, 255))
        for ident, _, scale, _ in fonts.FONTS + contributions.gather("FONTS_ADDED"):
            with self.subTest(font=ident):
                self.assertGreaterEqual(fonts.cap_height(ident, scale), fonts.MIN_CAP_HEIGHT)
        self.assertLess(fonts.cap_height("tahoma10", 1), fonts.MIN_CAP_HEIGHT)


class PaintedLetteringTest(unittest.TestCase):
    # Drawn at every size the scenes' lettering takes below the 5 x 7
    # letters, any two capitals, and any two digits, differ in this many
    # pixels at the least: more than the 8 by which the fonts' 3 x 5 V stood
    # apart from U at the narrow size, where VORSTANE's plate read
    # "UORSTANE" (HARBOUR's O read like a V, WANTED's W like an H).
    APART = 10

    def test_every_letter_of_the_small_lettering_reads_apart_from_every_other(self):
        label = stage.Label("plate", (0, 0, 0), "VORSTANE", (0, 0, 0), 100, 2, (1, 0, 0), 1, True)
        sizes = [size for size in stage.View.label_sizes(label) if size[1] is not None]
        self.assertEqual(len(sizes), 2)
        for scale, design in sizes:
            self.assertEqual(drawing.text_size("A", scale, design)[1], 10)
            for group in (string.ascii_uppercase, string.digits):
                drawn = {ch: drawing.text_pixels(0, 0, ch, scale, design) for ch in group}
                for a, b in itertools.combinations(group, 2):
                    with self.subTest(scale=scale, pair=a + b):
                        self.assertGreaterEqual(len(drawn[a] ^ drawn[b]), self.APART)

    def test_a_text_the_small_capitals_cannot_write_keeps_to_the_glyphs(self):
        self.assertEqual([design for _, design in drawing.small_lettering("ROOM 214")],
                         [drawing.SMALL_LETTERS] * 2)
        self.assertEqual(drawing.small_lettering("Room 2"), [(2, fonts.GLYPHS), (drawing.NARROW, fonts.GLYPHS)])


class ShownTextTest(unittest.TestCase):
    """A text is judged as the screen shows it: on a plate of its own with
    the margin round it, magnified through the filter, blended over what
    lies under it."""

    def test_a_text_needs_its_margin_of_plate_inside_an_edge_or_a_frame(self):
        # "AB" at scale 1 is 11 x 7; a frame or the picture's edge d pixels
        # from its letters.
        for gap, refused in ((2, True), (3, False)):
            for framed in (True, False):
                with self.subTest(gap=gap, framed=framed):
                    edge = 1 if framed else 0
                    canvas = drawing.Canvas(11 + 2 * (gap + edge), 7 + 2 * (gap + edge), (0, 0, 0))
                    if framed:
                        canvas.frame(1, (255, 255, 255))
                    canvas.text(gap + edge, gap + edge, "AB", 1, (255, 255, 255))
                    self.assertEqual(bool(canvas.misplaced()), refused)
        # A mark near the letters counts; so does another text.
        canvas = drawing.Canvas(60, 30, (0, 0, 0))
        canvas.text(10, 10, "AB", 1, (255, 255, 255))
        canvas.rect(10, 19, 11, 1, (90, 90, 90))
        self.assertEqual([text for text, _ in canvas.misplaced()], ["AB"])
        canvas = drawing.Canvas(60, 30, (0, 0, 0))
        canvas.text(10, 10, "AB", 1, (255, 255, 255))
        canvas.text(23, 10, "C", 1, (255, 255, 255))
        self.assertEqual(len(canvas.misplaced()), 2)
        with self.assertRaises(ValueError):
            canvas.tga()
        # A gradient's steps are plate; a text on no plate (transparent) is
        # judged where it is shown.
        canvas = drawing.Canvas(40, 30)
        for y in range(30):
            canvas.rect(0, y, 40, 1, (40, 40 + y, 80))
        canvas.text(10, 10, "AB", 1, (255, 255, 255))
        self.assertEqual(canvas.misplaced(), [])
        canvas = drawing.Canvas(11, 7)
        canvas.text(0, 0, "AB", 1, (255, 255, 255))
        self.assertEqual(canvas.misplaced(), [])

    def test_the_filter_never_shows_a_one_texel_stroke_at_its_full_colour(self):
        cases = [((1, 1), 1.0), ((1, 2), 0.75), ((2, 2), 1.0), ((1, 3), 1.0), ((1, 4), 0.875), ((3, 4), 1.0)]
        for (unit, scale), strength in cases:
            with self.subTest(unit=unit, scale=scale):
                self.assertAlmostEqual(drawing.peak(unit, scale), strength)
        # Dark letters of one texel on a green photo read at 4.5:1 as the
        # display draws them, and at 4.0:1 magnified twice: the filter mixes
        # them with the green round them.
        green, dark = (0x50, 0xC0, 0x60), (16, 16, 40)
        for scale, reads in ((1, True), (2, False)):
            canvas = drawing.Canvas(40, 20, green, shown=drawing.Shown(scale))
            canvas.text(5, 5, "AB", 1, dark)
            faults = canvas.unreadable()
            self.assertEqual(not faults, reads, faults)
        self.assertAlmostEqual(faults[0][1], 3.98, places=2)

    def test_a_translucent_picture_is_judged_at_every_blend_over_what_lies_under_it(self):
        # Dark letters on a light bar drawn at half its blend over a brown
        # box: 2.41:1 there as the display draws them.
        canvas = drawing.Canvas(40, 20, (0xC8, 0xC8, 0xD8), shown=drawing.Shown(blends=(1.0, 0.5),
                                                                               under=[(0x70, 0x50, 0x30)]))
        canvas.text(5, 5, "AB", 1, (0x20, 0x20, 0x30))
        (text, ratio, ground), = canvas.unreadable()
        self.assertAlmostEqual(ratio, 2.41, places=2)
        self.assertEqual(ground, (0x9C, 0x8C, 0x84))

    def test_a_screen_judges_the_texts_of_pictures_laid_over_each_other(self):
        back = drawing.Canvas(100, 60, (0, 0, 0))
        back.text(10, 10, "AB", 1, (255, 255, 255))
        tag = drawing.Canvas(30, 15, (200, 120, 20))
        tag.text(4, 4, "C", 1, (16, 16, 40))
        # Laid clear of the printed name, then touching it, then over it
        # whole (a name no longer shown is not judged).
        for x, y, faults in ((40, 30, 0), (22, 10, 1), (5, 5, 0)):
            with self.subTest(at=(x, y)):
                screen = drawing.Screen(100, 60)
                screen.place(back, 0, 0)
                screen.place(tag, x, y)
                self.assertEqual(len(screen.misplaced()), faults)
        # A tag faded to a fifth over the map shows its letters on a plate
        # hardly apart from them.
        screen = drawing.Screen(100, 60, (60, 90, 60))
        screen.place(tag, 40, 30, blend=0.2)
        self.assertEqual([text for text, _, _ in screen.unreadable()], ["C"])
        # Magnified, a picture's texts keep its letters' size and the
        # filter's peak.
        small = drawing.Canvas(20, 12, (0x20, 0x90, 0x30))
        small.text(2, 2, "AB", 1, (16, 16, 40))
        screen = drawing.Screen(100, 60)
        screen.place(small, 10, 10, scale=2)
        self.assertEqual([text for text, _, _ in screen.unreadable()], ["AB"])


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
