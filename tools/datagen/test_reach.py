"""The reach check: a small scene written to a temporary folder, laid out
to fail in each way the check names, and the sample as generated."""

import os
import tempfile
import unittest

from datagen import reach, sample_files
from datagen.proplist import dumps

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


if __name__ == "__main__":
    unittest.main()
