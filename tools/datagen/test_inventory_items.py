"""Every item the sample's inventory can hold, read back from data/, is
named when the pointer rests on it (a tooltip of its own under its key)
and says what it is when looked at (a description under its key)."""

import unittest

from datagen import sample_files


class InventoryItemsTest(unittest.TestCase):
    def test_every_item_has_a_tooltip_and_a_description(self):
        items = sample_files.read("textures/pda/inventory/inventory_items.txt")
        keys = [key for _, case in sample_files.groups(sample_files.get(items, "items"))
                for key, _ in sample_files.groups(case)]
        self.assertIn("matchbook", keys)
        tooltips = {key: value for key, value in sample_files.read("assets/tooltips.txt") if isinstance(value, str)}
        descriptions = dict(sample_files.groups(sample_files.read("textures/pda/inventory/inventory_descriptions.txt")))
        for key in keys:
            with self.subTest(item=key):
                self.assertTrue(tooltips.get(key), "no tooltip")
                self.assertIn(key, descriptions, "no description")
        # The tooltip manager knows a tooltip by its text and refuses a second
        # one of the same text.
        texts = [tooltips[key] for key in keys if key in tooltips]
        self.assertEqual(sorted(set(texts)), sorted(texts))


if __name__ == "__main__":
    unittest.main()
