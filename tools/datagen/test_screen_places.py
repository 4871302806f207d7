"""Where the sample puts what the player must reach: the minimized PDA bar,
the puzzles' buttons that stay up under it or under a line's subtitle, the
action cursor's names, the case folders' stamps, the save screen's name
box, the save pictures and the phone directory's heading."""

import os
import re
import unittest
from unittest import mock

from datagen import WRITERS  # noqa: F401  (importing the writers registers every scene's layout)
from datagen import (closeup_pictures, drawing, fonts, hotel_window, multicursor, pda, po_box, profiler, receipt,
                     sample_files, saves, sequence_puzzles, shell, shown_states, stage, surveillance_tapes as tapes,
                     thumbnails)
from datagen.drawing import text_size
from datagen.test_images import decode_bmp, decode_tga

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data")


def overlap(a, b):
    """Whether two rectangles (x, y, width, height) share a pixel."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def drawn_texts(make):
    """The texts written on every canvas make() encodes as a picture, each as
    (text, font, left, top, right, bottom)."""
    drawn = []
    original = drawing.Canvas.tga

    def capture(canvas, depth=32):
        drawn.extend(canvas.texts)
        return original(canvas, depth)

    with mock.patch.object(drawing.Canvas, "tga", capture):
        make()
    return drawn


BAR = pda.MIN_HOME + pda.MIN_SIZE
STRIP = (0, pda.SUBTITLE_TOP, 800, 600 - pda.SUBTITLE_TOP)


class BarTest(unittest.TestCase):
    def test_the_bar_rests_inside_its_drag_bounds_and_off_the_subtitle_strip(self):
        x, y, width, height = pda.DRAG_BOUNDS
        self.assertTrue(x <= pda.MIN_HOME[0] <= x + width and y <= pda.MIN_HOME[1] <= y + height)
        self.assertFalse(overlap(BAR, STRIP))


    def test_the_titles_of_the_puzzles_that_leave_the_bar_up_lie_off_it(self):
        # The holiday photos, the hotel window, the PO box and the receipt
        # leave the bar up; their pictures are scaled 4 times from (0, 0).
        pictures = {
            "photos": sequence_puzzles.photos_background,
            "hotel window": lambda: hotel_window.view().tga(),
            "PO box": po_box.background,
            "receipt": receipt.background,
        }
        for name, make in pictures.items():
            drawn = drawn_texts(make)
            self.assertTrue(drawn, name)
            for text, _, left, top, right, bottom in drawn:
                with self.subTest(puzzle=name, text=text):
                    self.assertFalse(overlap((left * 4, top * 4, (right - left) * 4, (bottom - top) * 4), BAR))

    def test_every_close_ups_writing_lies_off_the_bar(self):
        # The bar stays up over a close-up: a number or a name under it
        # (the post boxes' 1201) cannot be read.
        for ident in closeup_pictures.SHOWN:
            for text, _, left, top, right, bottom in drawn_texts(lambda: closeup_pictures.picture(ident)):
                with self.subTest(closeup=ident, text=text):
                    self.assertFalse(overlap((left, top, right - left, bottom - top), BAR))
                    self.assertFalse(overlap((left, top, right - left, bottom - top), STRIP))

    def test_the_drawers_front_and_swaying_handle_lie_above_the_subtitle_strip(self):
        for box in (closeup_pictures.FRONT, closeup_pictures.HANDLE_BOX):
            self.assertFalse(overlap(box, STRIP), box)

    def test_the_profiling_computers_title_lies_off_the_bar(self):
        title = profiler.TITLE_AT + text_size(profiler.TITLE, 2)
        self.assertFalse(overlap(title, BAR))
        self.assertLessEqual(title[0] + title[2], profiler.BACK_SIZE[0])
        self.assertLessEqual(title[1] + title[3], profiler.STRENGTH_POSITION[1])


class PuzzleButtonTest(unittest.TestCase):
    def test_the_tapes_arrows_and_back_button_lie_off_the_strip_the_bar_and_the_picture(self):
        places = [position + tapes.ARROW_SIZE for position in tapes.ARROW_POSITIONS.values()]
        places.append(tapes.BACK_POSITION + (40, 40))
        for place in places:
            self.assertFalse(overlap(place, STRIP), place)
            self.assertFalse(overlap(place, BAR), place)
            self.assertFalse(overlap(place, tapes.AREA), place)

    def test_the_tapes_layer_buttons_lie_off_the_bar_and_the_strip(self):
        x, y = tapes.CONTROL_POSITION
        width, height = tapes.CONTROL_SIZE
        row = (x, y, tapes.CONTROL_STEP * 2 + width, height)
        self.assertFalse(overlap(row, BAR))
        self.assertFalse(overlap(row, STRIP))

    def test_the_desktop_folder_lies_off_the_strip(self):
        self.assertFalse(overlap(sequence_puzzles.FOLDER_BOUNDS, STRIP))


class ActionCursorTest(unittest.TestCase):
    def test_a_tooltip_beside_its_button_covers_no_buttons_name(self):
        # The name keeps the plate's margin over the button's bottom edge and
        # stands at least 8 pixels high.
        self.assertGreaterEqual(multicursor.CELL - multicursor.LABEL_TOP - multicursor.LABEL_HEIGHT,
                                drawing.MIN_MARGIN)
        self.assertGreaterEqual(multicursor.LABEL_HEIGHT, fonts.MIN_CAP_HEIGHT)
        tips = dict(sample_files.read("assets/tooltips.txt"))
        # Cursors opened at the screen's left, and at its right, where the
        # tooltips turn to the buttons' left.
        for side, places in multicursor.BUTTON_PLACES.items():
            for x in (0, 800 - 80):
                buttons = [(x + bx, 100 + by) for bx, by in places]
                names = [(bx + multicursor.label_left(name), by + multicursor.LABEL_TOP,
                          multicursor.label_width(name), multicursor.LABEL_HEIGHT)
                         for (bx, by), name in zip(buttons, multicursor.NAMES)]
                for button, action in zip(buttons, multicursor.ACTIONS):
                    tip = multicursor.tooltip_place(button, tips[action])
                    with self.subTest(side=side, x=x, action=action):
                        self.assertTrue(0 <= tip[0] and tip[0] + tip[2] <= 800, tip)
                        self.assertFalse(any(overlap(tip, name) for name in names), tip)
        # The tooltip's height: its font's size and 2 pixels above and below.
        font = [entry for _, entry in sample_files.groups(sample_files.get(
            sample_files.read("textures/fonts/fonts.txt"), "fonts")) if sample_files.get(entry, "id") == "tahoma10black"]
        self.assertEqual(int(sample_files.get(font[0], "rowheight")) - 1 + 4, multicursor.TOOLTIP_HEIGHT)

    def test_each_buttons_tooltip_says_the_name_on_the_button(self):
        tips = dict(sample_files.read("assets/tooltips.txt"))
        for row, action in enumerate(multicursor.ACTIONS):
            with self.subTest(action=action):
                self.assertEqual(tips[action].upper(), multicursor.NAMES[row])
        # The cells name the actions in the cursor's own order of rows.
        self.assertEqual([tips[a] for a in ("look", "use", "collect", "analyze", "talk")],
                         ["Look", "Use", "Take", "Lab", "Talk"])

    def test_every_action_cursor_opens_where_its_tooltips_rise_above_the_pointer(self):
        # Within 50 pixels of the screen's top a tooltip drops below the
        # pointer, onto the name of the button it names.
        def positions(entries):
            for key, value in sample_files.groups(entries):
                if key == "multicursor" and isinstance(sample_files.get(value, "position"), str):
                    yield sample_files.get(value, "position")
                yield from positions(value)

        found = 0
        for path in sample_files.walk("scenes", ".txt"):
            if "/test/" in path:
                continue
            for position in positions(sample_files.read(path)):
                found += 1
                with self.subTest(file=path, position=position):
                    self.assertGreaterEqual(float(position.split("|")[1]), multicursor.ACTION_CURSOR_TOP)
        self.assertGreater(found, 50)


class CaseFolderTest(unittest.TestCase):
    def test_the_closed_stamp_leaves_the_case_label_and_the_buttons_free(self):
        width, height = text_size("CASE 1", 2)
        cx, cy = shell.CS_LABEL_CENTRE
        label = (cx - width / 2, cy - height / 2, width, height)
        stamp = shell.CS_STAMP_OFFSET + shell.CS_STAMP_SIZE
        self.assertFalse(overlap(stamp, label))
        # The buttons lie at (40, 60) and (40, 120) on the folder.
        self.assertFalse(overlap(stamp, (40, 60) + shell.CS_SELECT_SIZE))
        self.assertFalse(overlap(stamp, (40, 120) + shell.CS_REVIEW_SIZE))
        self.assertLessEqual(stamp[0] + stamp[2], shell.CS_FOLDER_SIZE[0])


class SaveScreenTest(unittest.TestCase):
    def test_the_name_box_frames_the_field_in_white_and_is_dark_inside(self):
        (x, y), (width, height) = saves.name_box_place()
        w, h, size, rows = decode_tga(saves.name_box())
        self.assertEqual((w, h), (width, height))

        def pixel(px, py):
            row = rows[py - y]
            b, g, r = row[(px - x) * size:(px - x) * size + 3]
            return r, g, b

        fx, fy = saves.FIELD_AT
        fw, fh = saves.FIELD_SIZE
        margin = saves.NAME_MARGIN
        self.assertEqual(pixel(fx - margin, fy + fh // 2), saves.NAME_INK)
        self.assertEqual(pixel(fx + fw + margin - 1, fy + fh // 2), saves.NAME_INK)
        self.assertEqual(pixel(fx + fw // 2, fy - margin), saves.NAME_INK)
        self.assertEqual(pixel(fx + fw // 2, fy + fh + margin - 1), saves.NAME_INK)
        self.assertEqual(pixel(fx + 1, fy + 1), saves.NAME_INSIDE)


class PhoneDirectoryTest(unittest.TestCase):
    def test_the_heading_covers_the_list_down_to_its_first_entry(self):
        # The list starts at the regular scroll area's top and the panel
        # writes its first entry 18 pixels down: the heading reaches from
        # above the list to the first entry's row, so no blank strip is left
        # between them in any case's directory.
        layout = sample_files.read("textures/pda/phone_layout.txt")
        overlay = sample_files.get(layout, "groups.g02-directory.overlay")
        x, y = (int(v) for v in sample_files.get(overlay, "position").split("|"))
        with open(os.path.join(DATA, "textures", "pda", sample_files.get(overlay, "texture")), "rb") as f:
            width, height, size, rows = decode_tga(f.read())
        list_top = pda.SCROLL_FORMS["regular"][0]
        self.assertEqual((x, width), (pda.SCREEN_RECT[0], pda.SCREEN_RECT[2]))
        self.assertLess(y, list_top)
        self.assertEqual(y + height, list_top + 18)
        # Opaque down to its last row.
        self.assertTrue(all(row[i + 3] == 255 for row in rows for i in range(0, len(row), size)))


class ThumbnailTest(unittest.TestCase):
    def test_a_places_picture_is_its_background_shrunk_with_its_name_below(self):
        name = dict(saves.all_thumbs())[("case01", "riverbank", "vp01")][0]
        with open(os.path.join(DATA, "textures", "menu", "thumbnails", name), "rb") as f:
            width, height, rows = decode_bmp(f.read())
        self.assertEqual((width, height), saves.THUMB_SIZE)
        # The picture is the background alone; as the place first shows,
        # the save screen draws the safe's shut door over the open safe.
        place = shown_states.Place(DATA, "case01/riverbank", "vp01")
        background, shown = place.compose(()), place.picture(shown_states.Facts())
        thumbs = sample_files.read("textures/menu/thumbnails/thumbs.txt")
        saved = shown_states.save_picture(os.path.join(DATA, "textures", "menu", "thumbnails"), thumbs, "case01",
                                          "riverbank", "vp01", shown_states.Facts())
        colours = set()
        for y in range(0, height - thumbnails.CAPTION_HEIGHT, 10):
            for x in range(0, width, 10):
                colours.add(rows[y][3 * x:3 * x + 3])
                column, row = thumbnails.source(x, y, width, height, 800, 600)
                self.assertEqual(rows[y][3 * x:3 * x + 3], bytes(reversed(background[row][column])), (x, y))
                self.assertEqual(saved[y][x], shown[row][column], (x, y))
        self.assertGreater(len(colours), 8)
        # The caption: white letters on the dark strip.
        strip = rows[height - thumbnails.CAPTION_HEIGHT // 2 - 1]
        self.assertIn(bytes(thumbnails.CAPTION_INK), {strip[i:i + 3] for i in range(0, len(strip), 3)})

    def test_every_place_with_a_scene_is_named_as_the_story_names_it(self):
        # Every word of its caption is one a player reads elsewhere in the
        # sample (its lines, titles and texts, the signs painted in its
        # scenes), never its scene folder's name ("DOLLANSAPT"); the caption
        # fits the strip.
        def words(text):
            return {w.upper() for w in re.findall(r"[A-Za-z0-9']+", text)}
        read = set()
        for folder, _, files in os.walk(DATA):
            if "test" in os.path.relpath(folder, DATA).split(os.sep):
                continue
            for name in files:
                if name.endswith(".txt") and name != "thumbs.txt":
                    with open(os.path.join(folder, name), encoding="latin-1") as f:
                        for line in f.read().splitlines():
                            value = line.partition("=")[2].strip()
                            if " " in value:
                                read |= words(value)
        for layout in stage.LAYOUTS.values():
            for label in layout.stage().labels:
                read |= words(label.text)
        named = 0
        for (case, scene, viewpoint), _ in saves.all_thumbs().items():
            folder = os.path.join(DATA, "scenes", *([scene] if case == "allCases" else [case, scene]))
            path = os.path.join(folder, "scene.txt")
            if not os.path.exists(path) or not sample_files.get(sample_files.read_path(path),
                                                                f"viewpoints.{viewpoint}.background"):
                continue
            text = thumbnails.caption(case, scene, viewpoint)
            self.assertLessEqual(words(text), read, text)
            self.assertLessEqual(text_size(text, 1)[0], saves.THUMB_SIZE[0] - 8, text)
            named += 1
        self.assertGreaterEqual(named, 15)

    def test_a_place_without_a_scene_keeps_its_colour(self):
        name, colour = saves.THUMBS[("allCases", "office", "vp_desk")]
        with open(sample_files.fixture_path(f"textures/menu/thumbnails/{name}"), "rb") as f:
            _, _, rows = decode_bmp(f.read())
        self.assertEqual(set(rows[0][i:i + 3] for i in range(0, len(rows[0]), 3)), {bytes(reversed(colour))})


if __name__ == "__main__":
    unittest.main()
