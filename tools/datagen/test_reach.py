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


def write_scene(root, point, waypoints=WAYPOINTS, floor=FLOOR):
    """A scene "room" of one viewpoint whose one thing has its ground point
    at point ("x|z")."""
    folder = os.path.join(root, "scenes", "room")
    os.makedirs(folder)

    def put(name, entries):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(dumps(entries))
    put("scene.txt", [("viewpoints", [("vp01", [("camera", [("id", "cam01")]), ("hotspots", "hotspots_vp01")])])])
    put("navigation.txt", [("PS01(WG_Floor)(cam01)", [("coords", floor)]), ("OB01(WG_Floor)", [("coords", CRATE)])])
    put("waypoints.txt", [(name, [("coords", at), ("links", links)]) for name, (at, links) in waypoints.items()])
    put("evidence.txt", [("box", [("coords", "0|0|0"), ("vcoords", point)])])
    put("hotspots_vp01.txt", [("1", [("type", "general"), ("id", "box"),
                                     ("data", [("objectofinterest", [("id", "box"), ("radius", "100")])])])])


class ReachTest(unittest.TestCase):
    def problems(self, point, **layout):
        with tempfile.TemporaryDirectory() as root:
            write_scene(root, point, **layout)
            return reach.check(root)

    def test_a_point_reached_round_the_crate_and_up_the_corridor_passes(self):
        # From everywhere round the crate and up the corridor the walk turns
        # at the waypoints.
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
             "the walk sees no way on at (50, 100)"),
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
        self.assertRegex(problem, r"is not reached from \d+ places \(\(\d+, \d+\), .* \.\.\.\): ")

    def test_the_sample_reaches_every_thing_from_everywhere(self):
        self.assertEqual(reach.check(sample_files.DATA), [])


if __name__ == "__main__":
    unittest.main()
