"""Every text of the sample fits the place the game lays it out in, measured
with the generator's own font metrics: a raster font's glyph advances
fonts.font_advance(font) pixels. A text area that fits its text to its width
keeps a text on one line only when the text is narrower than the width: at
the very width it breaks the line at its last blank. Texts drawn into pictures are refused when they
are drawn (pda.picture, drawing.label_scale); these are the texts the game
sets into text areas of a fixed width, read back from data/."""

import os
import unittest

from datagen import drawing, fonts, interviews, inventory, pda, sample_files
from datagen.test_images import decode_tga

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data")

# The one-line text areas of the game whose width is fixed: (font, width).
PHONE_NAME = ("LucindaSans10", 120)
PHONE_NUMBER = ("LucindaSans10", 100)
PHONE_CALL_LINE = ("LucindaSans10", 150)
PHONE_MESSAGES_LINE = ("LucindaSans10", 150)
CARD_LINE = ("frizquadrata24", 600)
TOPIC_ROW = ("Friz_Quad_TT_8", interviews.TITLE_ROOM)


def width(text, font):
    return len(text) * fonts.font_advance(font)


class TextFitsTest(unittest.TestCase):
    def assertFits(self, text, place):
        font, room = place
        self.assertLess(width(text, font), room, f"{text!r} in {font}, {room} wide")

    def test_every_topic_title_fits_its_row(self):
        interview_list = sample_files.read("interviews/interviews.txt")
        for ident, entry in sample_files.groups(interview_list):
            data = sample_files.read(f"interviews/{sample_files.get(entry, 'data')}")
            titles = sample_files.read(f"interviews/{sample_files.get(entry, 'subtitles')}")
            for key, topic in sample_files.groups(sample_files.get(data, "topics", [])):
                with self.subTest(interview=ident, topic=key):
                    self.assertFits(sample_files.get(titles, sample_files.get(topic, "name")), TOPIC_ROW)

    def test_every_topic_title_begins_with_a_capital(self):
        # Topic rows are titles: each starts as a sentence does.
        interview_list = sample_files.read("interviews/interviews.txt")
        for ident, entry in sample_files.groups(interview_list):
            data = sample_files.read(f"interviews/{sample_files.get(entry, 'data')}")
            titles = sample_files.read(f"interviews/{sample_files.get(entry, 'subtitles')}")
            for key, topic in sample_files.groups(sample_files.get(data, "topics", [])):
                title = sample_files.get(titles, sample_files.get(topic, "name"))
                with self.subTest(interview=ident, topic=key, title=title):
                    self.assertFalse(title[:1].islower())

    def test_the_phones_texts_fit_their_lines(self):
        layout = sample_files.read("textures/pda/phone_layout.txt")
        for case, entries in sample_files.groups(sample_files.get(layout, "groups.g07-directory_content")):
            for key, entry in sample_files.groups(entries):
                with self.subTest(case=case, entry=key):
                    name, number = sample_files.get(entry, "name"), sample_files.get(entry, "number")
                    self.assertFits(name, PHONE_NAME)
                    self.assertFits(number, PHONE_NUMBER)
                    self.assertFits("Name: " + name, PHONE_CALL_LINE)
                    self.assertFits("Number: " + number, PHONE_CALL_LINE)
        subtitles = sample_files.read("textures/pda/phone_messages_subtitles.txt")
        self.assertFits(sample_files.get(subtitles, "listen_prompt"), PHONE_MESSAGES_LINE)
        self.assertFits("You have 99 New Messages", PHONE_MESSAGES_LINE)

    def test_every_item_description_line_stands_alone_in_the_description_box(self):
        # The box centres a line narrower than its text and breaks a wider
        # one onto lines that its next line then covers.
        place = (inventory.DESCRIPTION_FONT, inventory.DESCRIPTION_ROOM - 1)
        for key, variants in sample_files.groups(
                sample_files.read("textures/pda/inventory/inventory_descriptions.txt")):
            for name, variant in sample_files.groups(variants):
                with self.subTest(item=key, variant=name):
                    lines = sample_files.get(variant, "text").split("|")
                    self.assertLessEqual(len(lines), inventory.DESCRIPTION_MOST_LINES)
                    for line in lines:
                        self.assertFits(line, place)

    def test_every_title_card_line_fits_the_card(self):
        for scene, card in sample_files.groups(sample_files.read("scenes/scenes.txt")):
            for key in ("location", "address"):
                for line in sample_files.get(card, key, "").split("|"):
                    with self.subTest(scene=scene, line=line):
                        self.assertFits(line, CARD_LINE)


class LabelTest(unittest.TestCase):
    def test_a_label_that_does_not_fit_its_picture_is_refused(self):
        # Letters 8 apart inside the frame with the plate's margin round them.
        room = (40, 18)
        advance = drawing.text_advance(pda.LABEL_SIZE, pda.LABEL_DESIGN)
        fitting = "A" * ((room[0] - 1 - drawing.MIN_MARGIN - pda.LABEL_INSET + 2) // advance)
        self.assertTrue(pda.label_fits(room, fitting))
        self.assertFalse(pda.label_fits(room, fitting + "A"))
        with self.assertRaises(ValueError):
            pda.picture(room, (0, 0, 0, 255), fitting + "A")



class OutlinedFontTest(unittest.TestCase):
    def test_every_letter_pixel_of_an_outlined_font_has_only_letter_or_edge_pixels_round_it(self):
        for ident, row_height, size, colour in fonts.FONTS:
            if ident not in fonts.OUTLINED:
                continue
            with self.subTest(font=ident):
                rows = fonts.font_rows(fonts.CHARACTERS, row_height, size, colour, True)
                letter = fonts.COLOURS[colour]
                for y, row in enumerate(rows):
                    for x, pixel in enumerate(row):
                        if pixel != letter or y % row_height == 0:
                            continue
                        around = {rows[y + dy][x + dx] for dy in (-1, 0, 1) for dx in (-1, 0, 1)}
                        self.assertLessEqual(around, {letter, fonts.EDGE}, (x, y))
                        # Blank rows under the edge part the lines of a text
                        # area spaced by the font's size.
                        self.assertLess(y % row_height, row_height - 2 - 1)



def luminance(red, green, blue):
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue)


def contrast(a, b):
    la, lb = luminance(*a), luminance(*b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def written_fonts():
    """(id, row height, rows of the font's picture as (blue, green, red, alpha)
    tuples) of every font of the sample's font list."""
    listed = sample_files.read("textures/fonts/fonts.txt")
    for _, entry in sample_files.groups(sample_files.get(listed, "fonts")):
        with open(os.path.join(DATA, "textures", "fonts", sample_files.get(entry, "texture")), "rb") as f:
            width, height, size, rows = decode_tga(f.read())
        pixels = [[tuple(row[i:i + size]) for i in range(0, len(row), size)] for row in rows]
        yield sample_files.get(entry, "id"), int(sample_files.get(entry, "rowheight")), pixels


class FontPictureTest(unittest.TestCase):
    def test_every_font_leaves_blank_rows_that_part_its_lines(self):
        # A text area spaces its lines by the font's size unless told
        # otherwise (the case log does so): the glyph rows that hold no
        # letter or edge pixel part one line's letters from the next.
        for ident, row_height, rows in written_fonts():
            with self.subTest(font=ident):
                inked = set()
                for y, row in enumerate(rows):
                    if y % row_height and any(p[3] == 255 for p in row):
                        inked.add(y % row_height)
                self.assertLessEqual(len(inked), row_height - 1 - fonts.LINE_GAP, sorted(inked))

    def test_a_subtitle_reads_over_a_white_picture_behind_the_strip(self):
        # The strip darkens the picture to 60 percent; an outlined font's own
        # ground darkens what still shows inside each glyph's cell (its
        # advance wide, marked white in the marker row), between and round
        # its letters.
        strip = round(255 * 0.6)
        for ident, row_height, rows in written_fonts():
            if ident not in fonts.OUTLINED:
                continue
            with self.subTest(font=ident):
                letters, behind = set(), set()
                for top in range(0, len(rows), row_height):
                    marker = rows[top]
                    cells = [x for x, p in enumerate(marker) if p == (255, 255, 255, 255)]
                    for y in range(top + 1, top + row_height):
                        for x in cells:
                            blue, green, red, alpha = rows[y][x]
                            if alpha == 255 and (red, green, blue) != (0, 0, 0):
                                letters.add((red, green, blue))
                            elif alpha < 255:
                                behind.add(round(strip * (1 - alpha / 255)))
                self.assertEqual(len(letters), 1)
                letter = letters.pop()
                self.assertGreaterEqual(min(contrast(letter, (value,) * 3) for value in behind), 4.5)


if __name__ == "__main__":
    unittest.main()
