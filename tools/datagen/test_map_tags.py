"""The map's travel tags read back from data/: a tag whose show condition
waits for events appears once the sample has raised them, so each of those
events is raised by some record of the data (a done, solved, opened or
played event)."""

import re
import unittest

from datagen import sample_files

# Keys whose values name events that the game raises when what they
# describe happens ("|"-separated lists; a delayed event's time is dropped
# by the check, which takes only "evt_" ids).
RAISING_KEYS = ("doneevent", "doneevents", "solvedevent", "openedevent", "playedevent", "events",
                "delayedevent")


def raised_events():
    raised = set()

    def collect(entries):
        for key, value in entries:
            if isinstance(value, list):
                collect(value)
            elif key in RAISING_KEYS:
                raised.update(piece for piece in value.split("|") if piece.startswith("evt_"))

    for relative in sample_files.walk("", ".txt"):
        collect(sample_files.read(relative))
    return raised


class MapTagsTest(unittest.TestCase):
    def test_every_tag_waiting_for_events_can_show(self):
        layout = sample_files.read("textures/pda/map_layout.txt")
        raised = raised_events()
        waited = 0
        for case, entries in sample_files.groups(sample_files.get(layout, "groups.maptags.groups", [])):
            for key, tag in sample_files.groups(sample_files.get(entries, "buttons", [])):
                for event in re.findall(r"\be(?:vent)?\[(\w+)\]", sample_files.get(tag, "show", "")):
                    waited += 1
                    with self.subTest(case=case, tag=key, event=event):
                        self.assertIn(event, raised)
        self.assertGreaterEqual(waited, 1)


if __name__ == "__main__":
    unittest.main()
