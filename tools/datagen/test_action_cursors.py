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
    must keep clear of, {name: Mask} of the picture's other things and
    their lettering) of every action cursor of the sample's scenes and
    close-ups: a scene's things as its picture draws them, a close-up's
    as its hotspots' rectangles."""
    for scene_id, folder, scene in scenes():
        cameras = dict(read_proplist(os.path.join(folder, "cameras.txt")))
        evidence = evidence_of(folder)
        layout = stage.LAYOUTS[scene_id]
        things = layout.stage().things
        for viewpoint, entry in get(scene, "viewpoints"):
            camera = stage.camera_of(cameras[get(entry, "camera.id")])
            hotspots = [h for _, h in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt"))]
            shown = drawn_things(layout, viewpoint, hotspots)
            lettering = layout.view(viewpoint).lettering
            for hotspot in hotspots:
                cursor = cursor_of(hotspot)
                if cursor is None:
                    continue
                target = walk_target(hotspot, evidence)
                clear = [stage.PDA_BAR] + ([figure(camera, things, *target[0])] if target else [])
                own = layout.target(viewpoint, get(hotspot, "id"))[1]
                others = {name: mask for name, mask in shown.items() if name != own}
                others.update({f"{name}'s lettering {k}": stage.rect_mask(rect)
                               for k, (name, rect) in enumerate(lettering) if name != own})
                yield (f"{scene_id} {viewpoint} {get(hotspot, 'id')}", rect_of(boundary_points(hotspot))) + cursor + (
                    clear, others)
            if get(entry, "closeups"):
                for _, closeup in read_proplist(os.path.join(folder, get(entry, "closeups"))):
                    inside = [h for _, h in get(closeup, "hotspots") or []]
                    for hotspot in inside:
                        cursor = cursor_of(hotspot)
                        if cursor is not None:
                            yield ((f"{scene_id} {get(closeup, 'id')} {get(hotspot, 'id')}",
                                    rect_of(boundary_points(hotspot))) + cursor
                                   + ([stage.PDA_BAR, stage.CLOSEUP_BACK], neighbours(inside, hotspot)))


def neighbours(hotspots, hotspot):
    """{id: Mask} of the rectangles of the other hotspots of the same
    picture."""
    return {get(h, "id"): stage.rect_mask(rect_of(boundary_points(h))) for h in hotspots
            if h is not hotspot and get(h, "id") != get(hotspot, "id")}


class ActionCursorPlaceTest(unittest.TestCase):
    maxDiff = None

    def test_every_cursor_opens_beside_its_thing_clear_of_it_and_of_the_detective(self):
        # In every scene and viewpoint and every close-up.
        seen = set()
        faults = {}
        for where, thing, position, side, clear, others in cursors():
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
            # Near its side, and over none of the picture's other things
            # and their lettering.
            found = faults.setdefault(where, [])
            if gap > stage.CURSOR_REACH:
                found.append(f"{gap} from its thing")
            pieces = multicursor.pieces(position, side)
            found += [f"over {ident}" for ident, mask in others.items() if any(mask.count(p) for p in pieces)]
        self.assertEqual({where: found for where, found in faults.items() if found}, {})
        # The things the players met with cursors far off or over them.
        self.assertLessEqual({"stain", "noticeboard", "box1207", "witness", "table", "letterbox"}, seen)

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
