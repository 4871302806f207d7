"""What the sample's pictures show as the game goes on: things taken from
close-ups are gone from them, doors and locks opened stay open in their
places and on the save's pictures (shown_states.py)."""

import unittest
from unittest import mock

from datagen import closeup_pictures, sample_files, shown_states, stage
from datagen.shown_states import Facts

DATA = sample_files.path("")


class TakenThingsTest(unittest.TestCase):
    def test_every_take_clears_its_thing_from_the_close_up(self):
        # The drawer's letter in every case, the glass by the body in case 2.
        self.assertEqual(shown_states.check_takes(DATA), 5)

    def test_a_take_whose_thing_stays_drawn_fails(self):
        # The drawer's close-up as written, its letter's hotspot no longer
        # drawing the letter: the letter, in the picture, stays.
        entries = shown_states.closeup_entries(DATA)
        folder, drawer = next((f, e) for f, e in entries if sample_files.get(e, "id") == "cu_drawer")

        def without_display(entry):
            if not isinstance(entry, list):
                return entry
            return [(k, without_display(v)) for k, v in entry if k != "display"]
        for changed, expected in (([(folder, without_display(drawer))], "still shown once taken"),):
            with mock.patch.object(shown_states, "closeup_entries", lambda root: changed):
                with self.assertRaisesRegex(ValueError, expected):
                    shown_states.check_takes(DATA)

    def test_the_glass_stays_in_case_1_s_gallery(self):
        entries = shown_states.closeup_entries(DATA)
        folder, body = next((f, e) for f, e in entries if sample_files.get(e, "id") == "cu_2st07")
        whole = shown_states.drawn_closeup("cu_2st07", set())
        taken = ["evt_tumbler_taken"]
        self.assertEqual(shown_states.closeup_picture(folder, body, Facts(taken, {"sta_selectedcase": 1})), whole)
        self.assertNotEqual(shown_states.closeup_picture(folder, body, Facts(taken, {"sta_selectedcase": 2})), whole)


class OpenedThingsTest(unittest.TestCase):
    def test_every_opening_shows_open_in_its_place_and_on_the_save_s_picture(self):
        shown_states.check_openings(DATA, stage.LAYOUTS)

    def test_a_door_drawn_shut_after_its_cut_scene_fails(self):
        # The harbour as it was: nothing draws the warehouse door open.
        original = shown_states.Place.__init__

        def untied(self, root, scene_id, viewpoint):
            original(self, root, scene_id, viewpoint)
            self.ties = [tie for tie in self.ties if tie[0] != "warehouse_open"]
        with mock.patch.object(shown_states.Place, "__init__", untied):
            with self.assertRaisesRegex(ValueError, "warehouse_door: shown shut after evt_warehouse_door_used"):
                shown_states.check_openings(DATA, stage.LAYOUTS)

    def test_each_way_a_place_looks_has_one_save_picture_and_one_script(self):
        thumbs = sample_files.read("textures/menu/thumbnails/thumbs.txt")
        place = shown_states.Place(DATA, "case01/riverbank", "vp02")
        events = place.events()
        self.assertEqual(events, ["evt_boathouse_opened", "evt_safe_emptied", "evt_safe_opened"])
        pictures = {}
        for raised in range(1 << len(events)):
            facts = Facts([e for k, e in enumerate(events) if raised >> k & 1])
            name = shown_states.chosen_thumbnail(thumbs, "case01", "riverbank", "vp02", facts)
            self.assertEqual(pictures.setdefault(place.shown(facts), name), name)
        # Shut or open boathouse, safe shut, full or emptied.
        self.assertEqual(len(set(pictures.values())), 6)


if __name__ == "__main__":
    unittest.main()
