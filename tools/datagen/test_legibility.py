"""Every lettering of the sample reads letter by letter (legibility.py): the
raster fonts as the game draws them, their pictures read back from data/
the way the engine's font reader cuts them into glyphs, and the lettering
painted into pictures at the sizes the generator draws it; and the lines of
every text area the game breaks into lines stand apart."""

import os
import unittest

from datagen import drawing, fonts, legibility, sample_files
from datagen.test_images import decode_tga

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data")
MARK_WHITE = (255, 255, 255, 255)
MARK_BLACK = (0, 0, 0, 255)

# The old 3 x 5 glyphs of the pairs that readers took for one another
# ("Hr Dunn", "Uenn", "moorin9", "COLDHATER HAREHOUSE"), as the fonts drew
# them two pixels a design pixel.
OLD_GLYPHS = {
    "M": "101 111 111 101 101", "H": "101 101 111 101 101", "N": "110 101 101 101 101",
    "W": "101 101 111 111 101", "U": "101 101 101 101 111", "V": "101 101 101 101 010",
    "O": "010 101 101 101 010", "0": "111 101 101 101 111", "D": "110 101 101 101 110",
    "I": "111 010 010 010 111", "l": "110 010 010 010 111", "i": "010 000 010 010 010",
    "1": "010 110 010 010 111", "!": "010 010 010 000 010",
    "S": "011 100 010 001 110", "5": "111 100 111 001 111", "B": "110 101 110 101 110",
    "8": "111 101 111 101 111", "Z": "111 001 010 100 111", "2": "111 001 111 100 111",
    "w": "000 101 101 111 111", "u": "000 101 101 101 011", "m": "000 111 111 101 101",
    "n": "000 110 101 101 101", "c": "000 011 100 100 011", "e": "000 010 111 100 011",
    "g": "000 011 101 011 110", "q": "000 011 101 011 001", "9": "111 101 111 001 111",
    "x": "000 101 010 010 101",
}
OLD_SCALE = ((2, 2, 2), (2,) * 5)

# The text areas the game breaks into lines: (font, line height). The
# subtitle bar spaces its lines 20 apart, whichever font its texts name; the
# profiling terminal's rows 15 and 12; the message box and the case log
# keep their font's size.
SUBTITLE_LINE = 20
SPACED = [("cenmt14white", 15), ("cenmt12white", 12), ("tahoma10", None), ("TW_CEN_MT16", None),
          ("tahoma10black", None)]


def marked_glyphs(rows, row_height, characters, letter):
    """Character -> the pixels of the letter's colour in its glyph, x from
    its pen position (the first white marker pixel), y from its text row's
    first glyph row; the marker runs are read as the engine's font reader
    reads them (a black run after the white run and the last black pixel
    before it widen the glyph's picture)."""
    glyphs = {}
    pending = iter(characters)
    for top in range(0, len(rows) - row_height + 1, row_height):
        marker = rows[top]
        x, start = 0, None
        while x < len(marker):
            if marker[x] == MARK_BLACK:
                start = x
            if marker[x] != MARK_WHITE:
                x += 1
                continue
            left = x
            while x < len(marker) and marker[x] == MARK_WHITE:
                x += 1
            while x < len(marker) and marker[x] == MARK_BLACK:
                x += 1
            ch = next(pending, None)
            if ch is None:
                return glyphs
            first = left if start is None else start
            glyphs[ch] = {(px - left, py - top - 1) for py in range(top + 1, top + row_height)
                          for px in range(first, x) if rows[py][px] == letter}
            x, start = x + 1, None
    return glyphs


def written_fonts():
    """(id, row height, size, pixel rows as (blue, green, red, alpha)
    tuples, letter colour) of every font of the sample's font list."""
    listed = sample_files.read("textures/fonts/fonts.txt")
    made = {ident: (size, colour) for ident, _, size, colour in fonts.all_fonts()}
    for _, entry in sample_files.groups(sample_files.get(listed, "fonts")):
        ident = sample_files.get(entry, "id")
        with open(os.path.join(DATA, "textures", "fonts", sample_files.get(entry, "texture")), "rb") as f:
            width, height, depth, rows = decode_tga(f.read())
        pixels = [[tuple(row[i:i + depth]) for i in range(0, len(row), depth)] for row in rows]
        size, colour = made[ident]
        yield ident, int(sample_files.get(entry, "rowheight")), size, pixels, fonts.COLOURS[colour]


def subtitle_fonts():
    """The fonts the subtitle bar shows texts in: the voice lines' and the
    puzzles' lines' (the game's own), and every font an interview or a cut
    scene's subtitle table names."""
    named = {"TW_CEN_MT16", "TW_CEN_MT16_BLUE"}

    def fonts_in(entries):
        for key, value in sample_files.groups(entries):
            if key == "fonts" and isinstance(value, list):
                named.update(font for _, font in sample_files.groups(value))
            elif isinstance(value, list):
                fonts_in(value)

    for path in sample_files.walk("interviews", ".txt"):
        fonts_in(sample_files.read(path))
    fonts_in(sample_files.read("movies/cutscenes_subtitles.txt"))
    return named


class LegibilityMeasureTest(unittest.TestCase):
    def test_the_old_glyphs_fail_with_the_pairs_their_readers_confused(self):
        drawn = legibility.design_pixels(OLD_GLYPHS, *OLD_SCALE)
        alike = {frozenset((a, b)) for a, b, _, _ in legibility.alike(drawn, (2, 2))}
        for pair in ("MH", "MN", "WH", "VU", "O0", "DO", "Il", "il", "I1", "i!", "S5", "B8", "Z2", "wu", "wm",
                     "mn", "ce", "gq"):
            with self.subTest(pair=pair):
                self.assertIn(frozenset(pair), alike)
        # The g stood in the 9's rows: it fails by its place.
        self.assertNotIn(frozenset("g9"), alike)
        self.assertIn("g does not reach 2 design pixels under the baseline", legibility.misplaced(drawn, (2, 2)))

    def test_a_lettering_that_does_not_read_is_refused_where_it_is_drawn(self):
        canvas = drawing.Canvas(80, 30, (0, 0, 0))
        with self.assertRaisesRegex(ValueError, "'M' and 'N'"):
            canvas.text(4, 4, "MH", (2, 2), (255, 255, 255), design=OLD_GLYPHS)
        # A font size that drops the descenders' rows.
        with self.assertRaisesRegex(ValueError, "g does not reach 2 design pixels under the baseline"):
            fonts.check_size("flat", fonts.SMALL._replace(rows=(1,) * 8 + (0, 0)))


class FontLegibilityTest(unittest.TestCase):
    def test_every_font_reads_letter_by_letter_as_drawn(self):
        # Its glyphs as the picture holds them: any two read apart, the
        # descenders reach under the baseline, the ascenders rise to the
        # capitals (the load screen's comic18 is drawn at half its size:
        # the measure counts design pixels, the same at either size).
        for ident, row_height, size, rows, letter in written_fonts():
            with self.subTest(font=ident):
                glyphs = marked_glyphs(rows, row_height, fonts.CHARACTERS, letter)
                self.assertEqual(len(glyphs), len(fonts.CHARACTERS))
                self.assertEqual(legibility.faults(glyphs, fonts.unit(size)), [])
                self.assertGreaterEqual(fonts.cap_height(size), fonts.MIN_CAP_HEIGHT)

    def test_the_lines_of_every_text_area_stand_apart(self):
        # The rows a font inks (its letters and their edges) and the line
        # height a text area steps by leave LINE_GAP blank rows between one
        # line's descenders and the next line's capitals.
        inked = {}
        for ident, row_height, _, rows, _ in written_fonts():
            used = [y % row_height for y, row in enumerate(rows)
                    if y % row_height and any(pixel[3] == 255 for pixel in row)]
            inked[ident] = (min(used), max(used), row_height - 1)
        areas = [(font, SUBTITLE_LINE) for font in sorted(subtitle_fonts())]
        areas += [(font, height or inked[font][2]) for font, height in SPACED]
        for font, line_height in areas:
            with self.subTest(font=font, line_height=line_height):
                top, bottom, _ = inked[font]
                self.assertGreaterEqual(line_height - (bottom - top + 1), fonts.LINE_GAP)


class PaintedLegibilityTest(unittest.TestCase):
    def test_every_lettering_reads_letter_by_letter_at_every_size_it_is_drawn(self):
        # The 5 x 7 letters at every scale the pictures use, the small
        # capitals at both their sizes.
        sizes = [(None, scale) for scale in (1, 2, 3, 4, 5, 8)]
        sizes += [(drawing.SMALL_LETTERS, drawing.SMALL_WIDE), (drawing.SMALL_LETTERS, drawing.SMALL_NARROW)]
        for design, scale in sizes:
            glyphs = drawing.LETTERS if design is None else design
            with self.subTest(design=len(glyphs), scale=scale):
                drawn = {ch: drawing.text_pixels(0, 0, ch, scale, glyphs) for ch in glyphs}
                self.assertEqual(legibility.faults(drawn, drawing.units(scale)), [])


if __name__ == "__main__":
    unittest.main()
