"""Every action a hotspot of the sample offers answers: the scenes' and the
close-ups' hotspots whose action cursor opens (general and interview ones)
play a line or a cut scene for each enabled action, or change something
(raise an event, set a state, hand over or take an item). A line has its
sound and its subtitle. The close-ups that show evidence are looked at
through hotspots of their own."""

import unittest

from datagen import sample_files
from datagen.sample_files import get, groups

ACTIONS = ("look", "collect", "use", "analyze")
# The actions whose press plays a line or a cut scene of the hotspot's lists.
SPOKEN = ("look", "use")
# The MAP note's close-up is examined by its own line, whose end shows the
# clue map.
BARE_CLOSE_UPS = {"cu_map_note"}


def hotspot_files():
    """(data path, hotspot entry, close-up id or None) of every hotspot."""
    for relative in sample_files.walk("scenes", ".txt"):
        name = relative.rsplit("/", 1)[-1]
        if relative.startswith("scenes/test/"):
            continue
        if name.startswith("hotspots"):
            for _, entry in groups(sample_files.read(relative)):
                yield relative, entry, None
        elif name.startswith("closeups"):
            for _, closeup in groups(sample_files.read(relative)):
                for _, entry in groups(get(closeup, "hotspots", [])):
                    yield relative, entry, get(closeup, "id")


def offered(record):
    """Whether an action record's button can be enabled: anything but a
    script that is false whatever the game holds."""
    enabled = get(record, "enabled", "script[true]") if isinstance(record, list) else "script[true]"
    return enabled.replace(" ", "").lower() != "script[false]"


class HotspotActionTest(unittest.TestCase):
    def test_every_offered_action_plays_a_line_or_changes_something(self):
        seen = 0
        subtitles = dict(sample_files.read("scenes/vo_subtitles.txt"))
        for relative, entry, closeup in hotspot_files():
            if get(entry, "type", "").lower() not in ("general", "interview"):
                continue
            ident = get(entry, "id")
            cursor = get(entry, "data.multicursor")
            self.assertIsInstance(cursor, list, f"{relative} {ident}: its action cursor")
            item = get(cursor, "operatingid", "")
            for action in ACTIONS:
                record = get(cursor, action)
                if not offered(record):
                    continue
                where = f"{relative} {closeup or ''} {ident} {action}"
                seen += 1
                line = get(entry, f"data.voiceovers.{action}") if action in SPOKEN else None
                movie = get(entry, f"data.cutscenes.{action}") if action in SPOKEN else None
                changes = isinstance(record, list) and (get(record, "doneevents") or get(record, "statechanges"))
                # Collect and analyze add the operating item, use puts it in hand.
                hands = bool(item) and action in ("collect", "analyze", "use")
                self.assertTrue(line or movie or changes or hands, f"{where}: answers nothing")
                if line:
                    ids = line.split("|")
                    for spoken in [ids[0]] + ids[2:3]:
                        base = spoken.split(".")[0]
                        sound = spoken if "." in spoken else f"{spoken}.ogg"
                        self.assertTrue(sample_files.exists(f"sounds/{sound}"), f"{where}: {sound}")
                        if closeup is not None:
                            self.assertIn(base, subtitles, f"{where}: the subtitle of {base}")
        self.assertGreater(seen, 40)

    def test_close_ups_that_show_evidence_have_it_looked_at(self):
        for relative in sample_files.walk("scenes", ".txt"):
            if not relative.rsplit("/", 1)[-1].startswith("closeups") or relative.startswith("scenes/test/"):
                continue
            for _, closeup in groups(sample_files.read(relative)):
                ident = get(closeup, "id")
                if ident in BARE_CLOSE_UPS:
                    continue
                spots = groups(get(closeup, "hotspots", []))
                self.assertTrue(spots, f"{relative} {ident}: nothing to examine")
                for _, spot in spots:
                    self.assertTrue(get(spot, "data.voiceovers.look"), f"{relative} {ident} {get(spot, 'id')}")

    def test_the_body_is_examined_at_its_face_glass_and_stain_and_the_glass_taken(self):
        closeups = groups(sample_files.read("scenes/case02/hotel_room/closeups_dead_body.txt"))
        body = next(entry for _, entry in closeups if get(entry, "id") == "cu_2st07")
        spots = {get(spot, "id"): spot for _, spot in groups(get(body, "hotspots", []))}
        self.assertEqual(set(spots), {"face", "glass", "stain"})
        subtitles = dict(sample_files.read("scenes/vo_subtitles.txt"))
        for ident, spot in spots.items():
            line = get(spot, "data.voiceovers.look")
            self.assertTrue(subtitles.get(line), ident)
            for action in ("use", "analyze"):
                self.assertFalse(offered(get(spot, f"data.multicursor.{action}")), f"{ident} {action}")
            # Only the glass is taken: the tumbler, an item of case 2 (the
            # close-up is shared with case 1's gallery, where it is not).
            collect = get(spot, "data.multicursor.collect")
            self.assertEqual(offered(collect), ident == "glass", ident)
        glass = spots["glass"]
        self.assertEqual(get(glass, "data.multicursor.operatingid"), "tumbler")
        self.assertIn("state[sta_selectedcase]==2", get(glass, "data.multicursor.collect.enabled"))
        items = dict(groups(get(sample_files.read("textures/pda/inventory/inventory_items.txt"), "items.case2")))
        self.assertIn("tumbler", items)


if __name__ == "__main__":
    unittest.main()
