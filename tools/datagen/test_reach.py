"""The reach check: a small scene written to a temporary folder, laid out
to fail in each way the check names, and the sample as generated; the floor
clicks' check on a strip of floor seen by one camera, walkable in part."""

import os
import tempfile
import unittest

from datagen import WRITERS  # noqa: F401  (importing the writers registers every scene's layout)
from datagen import reach, sample_files, stage
from datagen.proplist import dumps
from datagen.raster import Camera

# An L of floor: a room (x 0..400, z 0..200) and a corridor up from its
# east end (x 300..400, z 200..600), a crate in the room (x 150..250, z
# 50..150), waypoints round the crate and at the corridor's top.
FLOOR = "0|0|400|0|400|600|300|600|300|200|0|200"
CRATE = "150|50|250|50|250|150|150|150"
WAYPOINTS = {"wp_west": ("50|100", "wp_front|wp_back"), "wp_front": ("200|20", "wp_west|wp_east"),
             "wp_back": ("200|180", "wp_west|wp_east"), "wp_east": ("350|100", "wp_front|wp_back|wp_top"),
             "wp_top": ("350|550", "wp_east")}
# The corridor's waypoint linked to nothing.
UNLINKED = dict(WAYPOINTS, wp_top=("350|550", ""), wp_east=("350|100", "wp_front|wp_back"))
# The crate's west and east ends linked straight through it.
THROUGH = {"wp_west": ("50|100", "wp_east"), "wp_east": ("350|100", "wp_west|wp_top"), "wp_top": ("350|550", "wp_east")}
# A strip 14 units wide off the room's west side (z 153..167), between two
# rows of the check's grid, its mouth too narrow for any waypoint to see
# along it.
STRIP = "0|0|400|0|400|600|300|600|300|200|0|200|0|167|-300|167|-300|153|0|153"
# The corridor drawn out far past where a walk up it ends in time.
LONG = "0|0|400|0|400|3000|300|3000|300|200|0|200"
# The player's walk as the sample's: "movespeed" 28, 336 units a second.
PLAYER = [("animations", [("move", [("walk", [("file", "walk.kva1"), ("movespeed", "28")])])])]


def write_scene(root, point, waypoints=WAYPOINTS, floor=FLOOR):
    """A scene "room" of one viewpoint whose one thing, a box, has its ground
    point at point ("x|z"), the box just beyond it; its player walks as the
    sample's."""
    folder = os.path.join(root, "scenes", "room")
    os.makedirs(folder)
    os.makedirs(os.path.join(root, "characters"))

    def put(name, entries, where=folder):
        with open(os.path.join(where, name), "wb") as f:
            f.write(dumps(entries))
    put("player.txt", PLAYER, os.path.join(root, "characters"))
    put("scene.txt", [("characters", [("player", [("detective", [("data", "player.txt")])])]),
                      ("viewpoints", [("vp01", [("camera", [("id", "cam01")]), ("hotspots", "hotspots_vp01")])])])
    put("navigation.txt", [("PS01(WG_Floor)(cam01)", [("coords", floor)]), ("OB01(WG_Floor)", [("coords", CRATE)])])
    put("waypoints.txt", [(name, [("coords", at), ("links", links)]) for name, (at, links) in waypoints.items()])
    x, z = point.split("|")
    put("evidence.txt", [("box", [("coords", f"{x}|50|{float(z) + 10:g}"), ("vcoords", point)])])
    put("hotspots_vp01.txt", [("1", [("type", "general"), ("id", "box"),
                                     ("data", [("objectofinterest", [("id", "box"), ("radius", "100")])])])])


class ReachTest(unittest.TestCase):
    def problems(self, point, **layout):
        with tempfile.TemporaryDirectory() as root:
            write_scene(root, point, **layout)
            return reach.check(root)

    def test_a_point_reached_round_the_crate_and_up_the_corridor_passes(self):
        # From everywhere round the crate and up the corridor the walk turns
        # at the waypoints, and ends in time.
        self.assertEqual(self.problems("200|30"), [])
        self.assertEqual(self.problems("330|580"), [])

    def test_each_way_a_walk_fails_is_named(self):
        cases = [
            ("a point in the crate", "200|100", {}, "lies off the floor or in an obstacle"),
            ("a point off the floor", "100|400", {}, "lies off the floor or in an obstacle"),
            ("the corridor's waypoint linked to nothing", "330|580", {"waypoints": UNLINKED},
             "no links join wp_west to wp_top"),
            ("only the corridor's waypoint, which a point under the crate does not see", "200|30",
             {"waypoints": {"wp_top": ("350|550", "")}}, "the point sees no waypoint"),
            ("the link between the crate's ends running through it", "330|580", {"waypoints": THROUGH},
             "the walk sees no way on"),
            # Every place in the strip: a grid of the floor alone never
            # stands in it.
            ("a narrow strip that no waypoint sees into", "200|30", {"floor": STRIP}, "the place sees no waypoint"),
            ("a corridor too long to walk in time", "200|30", {"floor": LONG}, "opens its cursor after"),
        ]
        for name, point, layout, reason in cases:
            with self.subTest(name):
                problems = self.problems(point, **layout)
                self.assertTrue(problems)
                self.assertTrue(all(p.startswith("room vp01 box: ") for p in problems), problems)
                self.assertTrue(any(reason in p for p in problems), problems)

    def test_the_failing_places_are_counted_and_the_first_named(self):
        # The room's places west of the crate's reach do not reach a point
        # at the top of the corridor once its waypoint is linked to nothing.
        problem = next(p for p in self.problems("330|580", waypoints=UNLINKED) if "wp_west" in p)
        self.assertRegex(problem, r"is not reached from \d+ places \(\(\d+(\.\d+)?, \d+(\.\d+)?\), .* \.\.\.\): ")
        # The strip's places, all of them inside it.
        problem = next(p for p in self.problems("200|30", floor=STRIP) if "the place sees no waypoint" in p)
        self.assertRegex(problem, r"\(\(-\d+(\.\d+)?, 1[56]\d(\.\d+)?\), ")

    def test_the_longest_walk_is_named_with_where_it_starts(self):
        # From the far end of the long corridor, turning round at the start.
        problem = next(p for p in self.problems("200|30", floor=LONG) if "opens its cursor" in p)
        self.assertRegex(problem, r"the walk from \(3\d\d(\.\d+)?, 29\d\d(\.\d+)?\) to its point \(200, 30\) opens its "
                                  r"cursor after \d+\.\d s, over the 5\.7 s the model allows")

    def test_the_sample_reaches_every_thing_from_everywhere_in_time(self):
        self.assertEqual(reach.check(sample_files.DATA), [])


# A strip of floor (x -400..400, z 0..300) seen from before its middle; its
# west half walkable, unless a layout says otherwise.
COBBLES, SAND = (140, 135, 125), (190, 170, 120)
WEST_HALF = "-400|0|0|0|0|300|-400|300"
WHOLE = "-400|0|400|0|400|300|-400|300"
# An obstacle over most of the east half.
CRATE_EAST = "40|10|360|10|360|290|40|290"


class Strip:
    """The layout of the strip: its ground things (name, x0, x1, colour)
    on a stage and the one view of it."""

    def __init__(self, grounds):
        self.floor = stage.Stage()
        for name, x0, x1, colour in grounds:
            self.floor.add(name, stage.ground(x0, x1, 0, 300, 0, colour), frame="WG_Floor")
        self.picture = self.floor.render(Camera((0, 300, -500), (0, 0, 150), 1.2), (100, 150, 220))

    def stage(self):
        return self.floor

    def view(self, viewpoint):
        return self.picture

    def water(self):
        return ()


def write_strip(root, area, obstacle=None, hotspot=None):
    """The scene "strip": its viewpoint's camera walks area; hotspot, a
    picture rectangle (x, y, width, height), takes the clicks inside it."""
    folder = os.path.join(root, "scenes", "strip")
    os.makedirs(folder)

    def put(name, entries):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(dumps(entries))
    put("scene.txt", [("viewpoints", [("vp01", [("camera", [("id", "cam01")]), ("hotspots", "hotspots_vp01")])])])
    bounds = [("PS01(WG_Floor)(cam01)", [("coords", area)])]
    put("navigation.txt", bounds + ([("OB01(WG_Floor)", [("coords", obstacle)])] if obstacle else []))
    put("waypoints.txt", [("wp_west", [("coords", "-200|150"), ("links", "")])])
    hotspots = [] if hotspot is None else [("1", [("type", "navigate"), ("id", "exit_east"), (
        "boundary", stage.boundary(hotspot))])]
    put("hotspots_vp01.txt", hotspots)


class FloorClickTest(unittest.TestCase):
    def problems(self, grounds, area, obstacle=None, hotspot=None):
        layout = Strip(grounds)
        if hotspot == "east":
            hotspot = layout.picture.rect("east")
        with tempfile.TemporaryDirectory() as root:
            write_strip(root, area, obstacle, hotspot)
            return reach.check_floor(root, {"strip": layout})

    def test_a_floor_drawn_alike_past_the_walkable_floors_edge_stops_him_short(self):
        # One ground, or two drawn alike: a click on the east half walks him
        # to the west half's edge, up to 400 units short.
        for grounds in ([("strip", -400, 400, COBBLES)], [("west", -400, 0, COBBLES), ("east", 0, 400, COBBLES)]):
            with self.subTest(grounds[-1][0]):
                problems = self.problems(grounds, WEST_HALF)
                self.assertEqual(len(problems), 1, problems)
                self.assertRegex(problems[0], rf"^strip vp01 {grounds[-1][0]}: a click on its floor, drawn as the "
                                 r"floor he walks on, at \d+ of the picture's points \(x \d+\.\.\d+, y \d+\.\.\d+\) "
                                 r"stops him up to (3[5-9]\d|400) units short of it, where no hotspot takes the "
                                 r"click: at \(\d+, \d+\) he is sent to \(\d+, \d+\) and stops at \(0, \d+\) on "
                                 r"the edge of PS01\(WG_Floor\)\(cam01\)$")

    def test_a_floor_inside_a_wide_obstacle_stops_him_short_at_its_edge(self):
        problems = self.problems([("strip", -400, 400, COBBLES)], WHOLE, obstacle=CRATE_EAST)
        self.assertEqual(len(problems), 1, problems)
        self.assertRegex(problems[0], r"stops him up to 1\d\d units short of it, .* on the edge of OB01\(WG_Floor\)$")

    def test_a_floor_he_is_brought_to_shown_apart_or_taken_by_a_hotspot_passes(self):
        cases = [
            ("the floor walkable whole", [("strip", -400, 400, COBBLES)], WHOLE, None, None),
            ("the east half drawn as sand", [("west", -400, 0, COBBLES), ("east", 0, 400, SAND)], WEST_HALF, None,
             None),
            ("an exit over the east half", [("west", -400, 0, COBBLES), ("east", 0, 400, COBBLES)], WEST_HALF, None,
             "east"),
            ("a crate no wider than he reaches past", [("strip", -400, 400, COBBLES)], WHOLE,
             "150|100|250|100|250|200|150|200", None),
        ]
        for name, grounds, area, obstacle, hotspot in cases:
            with self.subTest(name):
                self.assertEqual(self.problems(grounds, area, obstacle, hotspot), [])

    def test_every_floor_of_the_sample_drawn_as_walkable_brings_him_there(self):
        self.assertEqual(reach.check_floor(sample_files.DATA, stage.LAYOUTS), [])


if __name__ == "__main__":
    unittest.main()
