"""Every item the sample's inventory can hold, read back from data/, is
named when the pointer rests on it (a tooltip of its own under its key),
says what it is when looked at (a description under its key whose last
variant applies in every state) and shows a
picture of the thing that fills its grid box."""

import os
import unittest
from collections import Counter

from datagen import inventory, item_tiles, profiler, sample_files
from datagen.drawing import Canvas
from datagen.test_images import decode_tga

INVENTORY = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data",
                         "textures", "pda", "inventory")


def item_entries():
    items = sample_files.read("textures/pda/inventory/inventory_items.txt")
    for _, case in sample_files.groups(sample_files.get(items, "items")):
        yield from sample_files.groups(case)


class InventoryItemsTest(unittest.TestCase):
    def test_every_item_has_a_tooltip_and_a_description(self):
        keys = [key for key, _ in item_entries()]
        self.assertIn("matchbook", keys)
        tooltips = {key: value for key, value in sample_files.read("assets/tooltips.txt") if isinstance(value, str)}
        descriptions = dict(sample_files.groups(sample_files.read("textures/pda/inventory/inventory_descriptions.txt")))
        for key in keys:
            with self.subTest(item=key):
                self.assertTrue(tooltips.get(key), "no tooltip")
                self.assertIn(key, descriptions, "no description")
                # LOOK answers in every state: the last variant applies
                # whatever the events.
                variants = sample_files.groups(descriptions[key])
                self.assertIsNone(sample_files.get(variants[-1][1], "active"), "LOOK may show nothing")
        # The tooltip manager knows a tooltip by its text and refuses a second
        # one of the same text.
        texts = [tooltips[key] for key in keys if key in tooltips]
        self.assertEqual(sorted(set(texts)), sorted(texts))


class ItemPicturesTest(unittest.TestCase):
    def test_every_item_shows_a_picture_of_its_own_that_fills_its_box(self):
        pictures = {}
        for key, entry in item_entries():
            with self.subTest(item=key):
                picture = sample_files.get(entry, "sprite")
                with open(os.path.join(INVENTORY, sample_files.get(picture, "texture")), "rb") as f:
                    width, height, size, rows = decode_tga(f.read())
                self.assertEqual((width, height), inventory.BOX_SIZE)
                # The picture is shown whole, from the box's corner.
                self.assertEqual(sample_files.get(picture, "texturecoords"), f"0|0|{width - 1}|{height - 1}")
                pixels = [bytes(row[i:i + size]) for row in rows for i in range(0, len(row), size)]
                self.assertTrue(all(p[3] == 255 for p in pixels), "leaves part of its box uncovered")
                counts = Counter(pixels)
                self.assertGreaterEqual(len(counts), item_tiles.LEAST_COLOURS)
                self.assertLessEqual(counts.most_common(1)[0][1], item_tiles.MOST_OF_ONE_COLOUR * len(pixels))
                pictures[key] = pixels
        self.assertIn("brasskey", pictures)
        self.assertIn("tumbler", pictures)
        keys = sorted(pictures)
        for i, a in enumerate(keys):
            for b in keys[i + 1:]:
                differ = sum(p != q for p, q in zip(pictures[a], pictures[b])) / len(pictures[a])
                self.assertGreaterEqual(differ, item_tiles.LEAST_DIFFERENCE, (a, b))

    def test_the_profiling_terminals_slots_frame_the_pictures(self):
        # The terminal shows a row's item picture 17 pixels in from its
        # slot's corner, inside the slot's 3-pixel frame, left of its texts.
        width, height = item_tiles.TILE_SIZE
        self.assertLessEqual(17 + width, profiler.SLOT_SIZE[0] - 3)
        self.assertLessEqual(17 + height, profiler.SLOT_SIZE[1] - 3)
        self.assertLessEqual(profiler.SLOT_SIZE[0], profiler.TEXT_OFFSET)

    def test_the_check_refuses_what_does_not_show_a_thing(self):
        def plain():
            return Canvas(*item_tiles.TILE_SIZE, (90, 90, 100))

        def labelled():
            canvas = item_tiles.edged(plain())
            canvas.rect(4, 4, 20, 20, (200, 40, 40))
            canvas.text(30, 30, "PH", 1, (255, 255, 255))
            return canvas

        def small():
            canvas = Canvas(32, 32, (40, 40, 40))
            canvas.rect(4, 4, 10, 10, (200, 0, 0))
            canvas.rect(14, 14, 10, 10, (0, 200, 0))
            canvas.rect(20, 2, 10, 10, (0, 0, 200))
            return canvas

        def seethrough():
            canvas = item_tiles.knife()
            canvas.rect(40, 30, 14, 15, (0, 0, 0, 0))
            return canvas
        cases = {"plain": item_tiles.edged(plain()), "letters": labelled(), "small": small(),
                 "uncovered": seethrough()}
        for name, canvas in cases.items():
            with self.subTest(case=name):
                self.assertTrue(item_tiles.tile_faults(name, canvas))
        self.assertIsNone(item_tiles.tile_faults("knife", item_tiles.edged(item_tiles.knife())))
        alike = item_tiles.edged(item_tiles.knife())
        alike.rect(20, 40, 2, 2, (255, 0, 0))
        with self.assertRaises(ValueError):
            item_tiles.check_tiles({"knife": item_tiles.edged(item_tiles.knife()), "other": alike})


if __name__ == "__main__":
    unittest.main()
