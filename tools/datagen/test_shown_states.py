"""What the sample's pictures show as the game goes on: things taken from
close-ups are gone from them, doors and locks opened stay open in their
places and on the save's pictures (shown_states.py)."""

import unittest
from unittest import mock

from datagen import WRITERS  # noqa: F401  (importing the writers registers every scene's layout)
from datagen import closeup_pictures, sample_files, shown_states, stage
from datagen.shown_states import Facts

DATA = sample_files.path("")


def untied(member):
    """A patch under which no place draws the display member through its
    hotspots."""
    original = shown_states.Place.__init__

    def init(self, root, scene_id, viewpoint):
        original(self, root, scene_id, viewpoint)
        self.ties = [tie for tie in self.ties if tie[0] != member]
    return mock.patch.object(shown_states.Place, "__init__", init)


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
        for changed, expected in (([(folder, without_display(drawer))], "the thing comes back once its case closes"),):
            with mock.patch.object(shown_states, "closeup_entries", lambda root: changed):
                with self.assertRaisesRegex(ValueError, expected):
                    shown_states.check_takes(DATA)

    def test_the_glass_lies_in_case_1_s_gallery_until_it_is_taken_and_never_comes_back(self):
        entries = shown_states.closeup_entries(DATA)
        folder, body = next((f, e) for f, e in entries if sample_files.get(e, "id") == "cu_2st07")
        whole = shown_states.drawn_closeup("cu_2st07", set())
        bare = shown_states.drawn_closeup("cu_2st07", {"glass"})
        self.assertEqual(shown_states.closeup_picture(folder, body, Facts((), {"sta_selectedcase": 1})), whole)
        # Taken in case 2, it is gone there, once case 2 is closed (no case
        # played, while the closing call still shows the close-up) and in
        # every case after.
        taken = ["evt_tumbler_taken"]
        for case in (2, 0, 1, 3, 4):
            self.assertEqual(shown_states.closeup_picture(folder, body, Facts(taken, {"sta_selectedcase": case})),
                             bare, case)

    def test_a_thing_that_lies_there_again_once_its_case_closes_fails(self):
        # The glass as it was: shown again unless case 2 is played, so that
        # the case's close brought it back under its closing call.
        entries = shown_states.closeup_entries(DATA)
        folder, body = next((f, e) for f, e in entries if sample_files.get(e, "id") == "cu_2st07")
        tied = "script[!(event[evt_tumbler_taken]&state[sta_selectedcase]==2)]"

        def tied_to_the_case(entry):
            if not isinstance(entry, list):
                return entry
            return [(k, tied if k == "visible" and "evt_tumbler_taken" in v else tied_to_the_case(v))
                    for k, v in entry]
        with mock.patch.object(shown_states, "closeup_entries", lambda root: [(folder, tied_to_the_case(body))]):
            with self.assertRaisesRegex(ValueError, "cu_2st07 glass, taken in case 2: the thing comes back once its "
                                                    "case closes; .*comes back in case 1"):
                shown_states.check_takes(DATA)


class OpenedThingsTest(unittest.TestCase):
    def test_every_opening_shows_open_in_its_place_and_on_the_save_s_picture(self):
        shown_states.check_openings(DATA, stage.LAYOUTS)

    def test_a_door_drawn_shut_after_its_cut_scene_fails(self):
        # The harbour as it was: nothing draws the warehouse door open.
        with untied("warehouse_open"):
            with self.assertRaisesRegex(ValueError, "warehouse_door: shown shut after evt_warehouse_door_used"):
                shown_states.check_openings(DATA, stage.LAYOUTS)

    def test_a_stand_in_drawn_shut_or_missing_from_the_save_s_picture_fails(self):
        # The lock box on the alley's table: its hotspot no longer draws
        # it open; or the save's list loses its overlay.
        with untied("lockbox_open"):
            with self.assertRaisesRegex(ValueError, "vp03 lockbox: shown shut after evt_cu_1fd03_opened"):
                shown_states.check_openings(DATA, stage.LAYOUTS)
        read = sample_files.read_path

        def without_overlay(path):
            entries = read(path)
            if not path.endswith("thumbs.txt"):
                return entries

            def strip(entry):
                if not isinstance(entry, list):
                    return entry
                return [(k, strip(v)) for k, v in entry
                        if not (isinstance(v, list) and "lockbox_open" in str(dict(v).get("image", "")))]
            return strip(entries)
        with mock.patch.object(sample_files, "read_path", without_overlay):
            with self.assertRaisesRegex(ValueError, "vp03 lockbox: the save's picture is shut"):
                shown_states.check_openings(DATA, stage.LAYOUTS)

    def test_the_save_s_picture_draws_the_overlays_whose_scripts_hold(self):
        # The alley by the yard at the start and with everything opened: the base
        # picture and the overlays in order, as the scene shows it.
        thumbs = sample_files.read("textures/menu/thumbnails/thumbs.txt")
        folder = sample_files.path("textures/menu/thumbnails")
        place = shown_states.Place(DATA, "case01/riverbank", "vp03")
        events = place.events()
        self.assertGreaterEqual(len(events), 5)
        start = shown_states.save_picture(folder, thumbs, "case01", "riverbank", "vp03", Facts())
        everything = shown_states.save_picture(folder, thumbs, "case01", "riverbank", "vp03", Facts(events))
        self.assertNotEqual(start, everything)
        height = len(shown_states.thumbnail_of(place, Facts()))
        self.assertEqual(start[:height], shown_states.thumbnail_of(place, Facts()))
        self.assertEqual(everything[:height], shown_states.thumbnail_of(place, Facts(events)))


if __name__ == "__main__":
    unittest.main()
