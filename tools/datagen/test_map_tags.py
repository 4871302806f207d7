"""The map's travel tags read back from data/: a tag whose show condition
waits for events appears once the sample has raised them, so each of those
events is raised by some record of the data (a done, solved, opened or
played event); every tag shows, whole and labelled, in the part of the map
that the PDA's screen shows when the map opens, and leads to a place the
sample has."""

import re
import unittest

from datagen import pda, phone_map, sample_files
from datagen.test_images import decode_tga

# The PDA's scroll area in the map's form clips the map to this width and
# height (the game's figures); the map opens scrolled to its top.
MAP_CLIP = (248, 152)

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

    def test_every_tag_shows_whole_and_labelled_where_the_map_opens(self):
        layout = sample_files.read("textures/pda/pda_layout.txt")
        self.assertEqual(int(sample_files.get(layout, "misc.scrollbarspecs_map.scrollareaheight")), MAP_CLIP[1])
        self.assertEqual(sample_files.get(layout, "misc.scrollbarspecs_map.contentstartpos"), "0|0")
        width, height = MAP_CLIP
        layout = sample_files.read("textures/pda/map_layout.txt")
        seen = 0
        for case, entries in sample_files.groups(sample_files.get(layout, "groups.maptags.groups", [])):
            placed = []
            for key, tag in sample_files.groups(sample_files.get(entries, "buttons", [])):
                where = f"{case} {key}"
                x, y = (int(float(v)) for v in sample_files.get(tag, "position", "0|0").split("|"))
                for _, state in sample_files.groups(sample_files.get(tag, "states", [])):
                    texture = sample_files.get(state, "texture")
                    with open(sample_files.path(f"textures/pda/{texture}"), "rb") as f:
                        w, h, size, rows = decode_tga(f.read())
                    self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height,
                                    f"{where}: {w} x {h} at ({x}, {y}) outside the map's {width} x {height}")
                    # The place's name is written on it, inside its frame.
                    ink = pda.label_ink(phone_map.TAG_COLOUR)
                    label = bytes(reversed(ink[:3])) + bytes([ink[3]])
                    columns = {i for row in rows[1:-1] for i in range(1, w - 1)
                               if row[i * size:(i + 1) * size] == label[:size]}
                    self.assertGreaterEqual(len(columns), w // 3, f"{where}: {texture} is labelled")
                    for other, (ox, oy, ow, oh) in placed:
                        self.assertFalse(x < ox + ow and ox < x + w and y < oy + oh and oy < y + h,
                                         f"{where} covers {other}")
                    placed.append((key, (x, y, w, h)))
                    seen += 1
        self.assertGreaterEqual(seen, 4)

    def test_no_name_is_printed_under_a_tag_that_waits_for_events(self):
        # Before such a tag shows, its spot on the case's map is plain map:
        # a name printed there would read as a tag that does nothing.
        layout = sample_files.read("textures/pda/map_layout.txt")
        waiting = 0
        for case, entries in sample_files.groups(sample_files.get(layout, "groups.maptags.groups", [])):
            back = sample_files.get(entries, "background.sprites.s01.texture")
            with open(sample_files.path(f"textures/pda/{back}"), "rb") as f:
                bw, bh, bsize, brows = decode_tga(f.read())
            for key, tag in sample_files.groups(sample_files.get(entries, "buttons", [])):
                if sample_files.get(tag, "show") == "script[true]":
                    continue
                waiting += 1
                x, y = (int(float(v)) for v in sample_files.get(tag, "position").split("|"))
                w, h = phone_map.TAG_SIZE
                colours = {bytes(brows[row][i * bsize:(i + 1) * bsize])
                           for row in range(y, y + h) for i in range(x, x + w)}
                with self.subTest(case=case, tag=key):
                    self.assertEqual(len(colours), 1, f"{case} {key}: something is printed under it on {back}")
                    # Nothing under it to read on at the bottom of a pulse:
                    # it is selected by the event that shows it, so it is
                    # never new and never pulses.
                    shown_by = re.findall(r"\be(?:vent)?\[(\w+)\]", sample_files.get(tag, "show"))
                    self.assertEqual([sample_files.get(tag, "selectedevent")], shown_by)
        self.assertGreaterEqual(waiting, 1)

    def test_a_map_scrolls_only_when_it_has_more_to_show(self):
        # The map panel scrolls through the height of the map's pictures:
        # every map, shared or a case's own, is as wide as the PDA's screen
        # and no taller, or reaches no lower than its lowest tag, one of
        # which lies below the screen.
        layout = sample_files.read("textures/pda/map_layout.txt")
        maps = [("shared", sample_files.get(layout, "groups.background"), [])]
        for case, entries in sample_files.groups(sample_files.get(layout, "groups.maptags.groups", [])):
            maps.append((case, sample_files.get(entries, "background"),
                         [tag for _, tag in sample_files.groups(sample_files.get(entries, "buttons", []))]))
        for case, background, tags in maps:
            lowest = 0
            for tag in tags:
                y = int(float(sample_files.get(tag, "position", "0|0").split("|")[1]))
                for _, state in sample_files.groups(sample_files.get(tag, "states", [])):
                    with open(sample_files.path(f"textures/pda/{sample_files.get(state, 'texture')}"), "rb") as f:
                        lowest = max(lowest, y + decode_tga(f.read())[1])
            for _, sprite in sample_files.groups(sample_files.get(background, "sprites", [])):
                with self.subTest(map=case, texture=sample_files.get(sprite, "texture")):
                    with open(sample_files.path(f"textures/pda/{sample_files.get(sprite, 'texture')}"), "rb") as f:
                        width, height, *_ = decode_tga(f.read())
                    self.assertEqual(width, MAP_CLIP[0])
                    self.assertLessEqual(height, max(MAP_CLIP[1], lowest),
                                         f"it scrolls {height - MAP_CLIP[1]} pixels past its lowest tag")
        self.assertGreaterEqual(len(maps), 5)

    def test_the_map_check_refuses_a_map_taller_than_its_places(self):
        from datagen.drawing import Screen
        phone_map.check_map_height(Screen(*phone_map.MAP_VIEW), 1)
        for size in [(phone_map.MAP_VIEW[0], 409), (phone_map.MAP_VIEW[0] + 2, phone_map.MAP_VIEW[1])]:
            with self.subTest(size=size), self.assertRaises(ValueError):
                phone_map.check_map_height(Screen(*size), 1)

    def test_every_tag_leads_to_a_place_of_the_sample(self):
        layout = sample_files.read("textures/pda/map_layout.txt")
        for case, entries in sample_files.groups(sample_files.get(layout, "groups.maptags.groups", [])):
            for key, tag in sample_files.groups(sample_files.get(entries, "buttons", [])):
                for _, target in sample_files.groups(sample_files.get(tag, "targets", [])):
                    words = sample_files.get(target, "logic").split("|")
                    with self.subTest(case=case, tag=key, logic=words):
                        self.assertIn(words[0], ("gotoscene", "gotoviewpoint"))
                        scene = sample_files.read(f"scenes/{words[1]}/scene.txt")
                        if words[0] == "gotoviewpoint":
                            self.assertIn(words[2], dict(sample_files.groups(sample_files.get(scene, "viewpoints"))))


if __name__ == "__main__":
    unittest.main()
