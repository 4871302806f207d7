"""Where the sample's action cursors open, read back from data/: beside
their things and clear of what the player must see while choosing."""

import os
import unittest

from datagen import WRITERS  # noqa: F401  (importing the writers registers every scene's layout)
from datagen import multicursor, stage
from datagen.test_scene_layouts import (boundary_points, drawn_things, evidence_of, get, ground_height, read_proplist,
                                        scenes, walk_target)


def cursor_of(hotspot):
    """(position, side) of the hotspot's action cursor, or None."""
    position = get(hotspot, "data.multicursor.position")
    if not position:
        return None
    side = get(hotspot, "data.multicursor.orientation") or get(hotspot, "data.multicursor.side") or ""
    return tuple(float(v) for v in position.split("|")), 1 if side.lower() == "left" else 0


def rect_of(points):
    return (min(p[0] for p in points), min(p[1] for p in points), max(p[0] for p in points),
            max(p[1] for p in points))


def figure(camera, things, x, z):
    """The rectangle round the detective standing at (x, z) on the floor,
    within the steering's stop distance of it."""
    height = ground_height(things, x, z)
    r = stage.FIGURE_RADIUS + stage.STOP_DISTANCE
    return rect_of([camera.project((x + dx, height + y, z + dz)) for dx in (-r, r) for dz in (-r, r)
                    for y in (0.0, stage.FIGURE_HEIGHT)])


def cursors():
    """(where, hotspot's rectangle, position, side, rectangles the cursor
    must keep clear of, its own thing's Mask, [(name, Mask, clickable)] of
    what a player reads it against) of every action cursor of the sample's
    scenes and close-ups: a scene's things and persons as its picture draws
    them, and their lettering (Layout.read_against); a close-up's as its
    hotspots' rectangles."""
    for scene_id, folder, scene in scenes():
        cameras = dict(read_proplist(os.path.join(folder, "cameras.txt")))
        evidence = evidence_of(folder)
        layout = stage.LAYOUTS[scene_id]
        things = layout.stage().things
        for viewpoint, entry in get(scene, "viewpoints"):
            camera = stage.camera_of(cameras[get(entry, "camera.id")])
            hotspots = [h for _, h in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt"))]
            idents = [get(h, "id") for h in hotspots]
            targets = [layout.target(viewpoint, ident) for ident in idents]
            shown = [layout.shown(viewpoint, ident) for ident in idents]
            for hotspot, (_, own), mask in zip(hotspots, targets, shown):
                cursor = cursor_of(hotspot)
                if cursor is None:
                    continue
                target = walk_target(hotspot, evidence)
                clear = [stage.PDA_BAR] + ([figure(camera, things, *target[0])] if target else [])
                rect = rect_of(boundary_points(hotspot))
                yield ((f"{scene_id} {viewpoint} {get(hotspot, 'id')}", rect) + cursor
                       + (clear, mask if mask is not None else stage.rect_mask(rect),
                          layout.read_against(viewpoint, own, targets, shown)))
            if get(entry, "closeups"):
                for _, closeup in read_proplist(os.path.join(folder, get(entry, "closeups"))):
                    inside = [h for _, h in get(closeup, "hotspots") or []]
                    for hotspot in inside:
                        cursor = cursor_of(hotspot)
                        if cursor is not None:
                            rect = rect_of(boundary_points(hotspot))
                            yield ((f"{scene_id} {get(closeup, 'id')} {get(hotspot, 'id')}", rect) + cursor
                                   + ([stage.PDA_BAR, stage.CLOSEUP_BACK], stage.rect_mask(rect),
                                      neighbours(inside, hotspot)))


def neighbours(hotspots, hotspot):
    """[(id, Mask, True)] of the rectangles of the other hotspots of the
    same close-up."""
    return [(get(h, "id"), stage.rect_mask(rect_of(boundary_points(h))), True) for h in hotspots
            if h is not hotspot and get(h, "id") != get(hotspot, "id")]


class ActionCursorPlaceTest(unittest.TestCase):
    maxDiff = None

    def test_every_cursor_opens_beside_its_thing_clear_of_it_and_of_the_detective(self):
        # In every scene and viewpoint and every close-up.
        seen = set()
        faults = {}
        for where, thing, position, side, clear, own, others in cursors():
            seen.add(where.split()[-1])
            with self.subTest(where):
                cover = stage.cursor_cover(position, side)
                x0, y0, x1, y1 = multicursor.extent(position, side)
                self.assertTrue(0 <= x0 and x1 <= 800 and y0 >= multicursor.ACTION_CURSOR_TOP and y1 <= 600)
                # Neither a button nor a button's tooltip over the thing, the
                # detective where he stands, the PDA bar or a back button.
                for rect in [thing] + clear:
                    self.assertFalse(any(stage.rects_overlap(c, rect) for c in cover), rect)
                # Beside it: level with some of it.
                gap, level = stage.cursor_gap(position, side, thing)
                self.assertTrue(level, (y0, y1, thing))
            # Near its side, and read as its thing's: nearer it than any
            # other thing a player may click, no such thing between the two,
            # touching no other thing or lettering.
            found = faults.setdefault(where, [])
            if gap > stage.CURSOR_REACH:
                found.append(f"{gap} from its thing")
            found += stage.cursor_faults(position, side, own, others, each_button=not where.split()[1].startswith("cu_"))
        self.assertEqual({where: found for where, found in faults.items() if found}, {})
        # The things the players met with cursors far off, over other things
        # or nearer other things: the alley's cigar box, the floor safe, the
        # experts' radio sets, the ledger, the yard's table, the RIVER sign,
        # the witness, the hotel body's glass, the cabinet, the lock box's
        # photo.
        self.assertLessEqual({"stain", "noticeboard", "box1207", "witness", "table", "letterbox", "cigarbox",
                              "floorsafe", "ledger", "sign", "drawer"}, seen)

    def test_a_cursor_reads_as_its_things_or_finds_no_place(self):
        # A thing at (300, 200)-(360, 260) and its cursor opened on its right
        # 6 pixels off, against another thing put where the player would
        # misread it.
        thing = (300, 200, 360, 260)
        own = stage.rect_mask(thing)
        x, y, side = stage.cursor_place(thing)
        self.assertEqual(side, 0)
        x0, y0, x1, y1 = multicursor.extent((x, y), side)
        button = multicursor.pieces((x, y), side)[2]
        cases = [
            # what, the other thing, clickable, the fault named
            ("nothing near", (700, 500, 720, 520), True, None),
            ("under a button", (button[0] + 5, button[1] + 5, button[0] + 15, button[1] + 15), False, "touches"),
            ("lettering within the clearance", (x1 + 2, 240, x1 + 40, 250), False, "touches"),
            ("lettering off the cursor's reach", (x1 + 20, 240, x1 + 60, 250), False, None),
            ("a clickable thing as near as its own", (x1 + 6, 120, x1 + 40, 160), True, "lies as near"),
            ("a thing farther off, not clickable", (x1 + 6, 120, x1 + 40, 160), False, None),
            ("a clickable thing beyond its own", (thing[0] - 60, 100, thing[0] - 50, 400), True, None),
            # The TAKE button, level with the thing, bows away from it: a
            # thing 20 pixels past it reads as the button's.
            ("a clickable thing nearer a level button than its own", (button[2] + 20, button[1], button[2] + 40,
                                                                       button[3]), True, "has its TAKE button"),
            ("the same thing past the reach of a button", (button[2] + 30, button[1], button[2] + 50, button[3]), True,
             None),
        ]
        for what, rect, clickable, fault in cases:
            with self.subTest(what):
                found = stage.cursor_faults((x, y), side, own, [("other", stage.rect_mask(rect), clickable)])
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(f.startswith(fault) for f in found), found)
        # Opened far from its thing, past a thin post between the two.
        far = (x + 40, y)
        post = stage.rect_mask((thing[2] + 20, 100, thing[2] + 24, 400))
        found = stage.cursor_faults(far, side, own, [("post", post, True)])
        self.assertIn("has post between it and its thing", found)
        # Where every place beside the thing touches another, there is no
        # place: no cursor is better than one that reads as another's.
        walls = [("left", (thing[0] - 200, 0, thing[0] - 8, 600)), ("right", (thing[2] + 8, 0, thing[2] + 200, 600))]
        with self.assertRaisesRegex(ValueError, "no place beside .* where the action cursor reads as its own"):
            stage.cursor_place(thing, [], own, walls)

    def test_the_game_opens_a_cursor_no_lower_than_its_highest_low_point(self):
        # A point below the lowest opens there; x is kept.
        self.assertEqual(multicursor.opened_at((600, 450)), (600, 300))
        self.assertEqual(multicursor.extent((600, 450), 0), (600, 300, 681, 566))
        self.assertEqual(multicursor.extent((10, 60), 1), (10, 60, 88, 326))

    def test_a_thing_low_on_the_floor_gets_its_cursor_level_with_it(self):
        # A thing below the lowest opening (the stain on the bed's cover):
        # the cursor opens as low as the game lets it, beside the thing.
        cases = [
            # thing, what to keep clear of, side expected
            ((640, 430, 740, 470), [], 1),   # too near the right edge: left
            ((300, 430, 360, 470), [], 0),   # room on the right: right
            ((300, 430, 360, 470), [(362, 250, 480, 560)], 1),  # the detective on the right
        ]
        for thing, clear, side in cases:
            with self.subTest(thing=thing, clear=clear):
                x, y, got = stage.cursor_place(thing, clear)
                self.assertEqual(got, side)
                self.assertEqual(y, multicursor.OPEN_LOWEST)
                gap, level = stage.cursor_gap((x, y), side, thing)
                self.assertTrue(level)
                self.assertLessEqual(gap, stage.CURSOR_GAP + 40)
                for rect in [thing] + clear:
                    self.assertFalse(any(stage.rects_overlap(c, rect) for c in stage.cursor_cover((x, y), side)))

    def test_a_tooltip_of_a_cursor_left_of_its_thing_stops_short_of_it(self):
        # A thing too near the right edge, as tall as every tooltip's row.
        x, y, side = stage.cursor_place((400, 40, 800 - 20, 580))
        self.assertEqual(side, 1)
        reach = max(r[2] for r in multicursor.tooltip_reach((x, y), side))
        self.assertLessEqual(reach, 400)


if __name__ == "__main__":
    unittest.main()
