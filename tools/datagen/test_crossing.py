"""The game's tests of a straight walk and of a point on the floor, as
crossing.py makes them: a table of cases with the engine's own answers (each
run through the engine's LPolygon and LLine2 when the table was made), and
the double-precision shortcut against the 32-bit arithmetic it stands in
for."""

import random
import unittest

from datagen import crossing

SQUARE = [(0, 0), (100, 0), (100, 100), (0, 100)]
TRIANGLE = [(-404, -126), (96, -441), (431, 19)]


class CrossingTest(unittest.TestCase):
    def test_a_segment_is_blocked_as_the_engine_blocks_it(self):
        # (what, from, to, outline, IsSegmentClear blocks it, the steering's
        # view blocks it), the answers the engine gave.
        cases = [
            ("crossing an edge in its middle", (-50, 50), (50, 50), SQUARE, True, True),
            ("a steep line across two level edges", (50, -50), (50.0001, 150), SQUARE, True, True),
            ("through a corner from outside", (-50, -50), (50, 50), SQUARE, False, False),
            ("grazing a corner only", (-50, 50), (50, -50), SQUARE, False, False),
            ("along an edge", (-50, 0), (150, 0), SQUARE, False, False),
            ("from a point on an edge inward", (50, 0), (50, 50), SQUARE, False, False),
            ("from a point on an edge outward", (50, 0), (50, -50), SQUARE, False, False),
            ("ending on an edge from outside", (50, -50), (50, 0), SQUARE, False, False),
            ("inside, touching nothing", (20, 20), (80, 80), SQUARE, False, False),
            ("from a corner outward", (100, 100), (150, 150), SQUARE, False, False),
            # Exactly, the segment touches the triangle's corner (-404, -126)
            # only; rounded to 32 bits, the crossing falls inside both
            # ranges and IsSegmentClear blocks it. The steering's view
            # leaves out a crossing that near an end.
            ("a touch that the rounding makes a crossing", (-204, -252), (-462, -412), TRIANGLE, True, False),
        ]
        for what, a, b, outline, blocked, unseen in cases:
            with self.subTest(what):
                outlines = crossing.Outlines([outline])
                self.assertEqual(not outlines.clear(a, b), blocked)
                self.assertEqual(not outlines.seen(a, b), unseen)

    def test_a_point_is_on_the_floor_as_the_engine_finds_it(self):
        # A point on the left or the top edge of the square counts as over
        # it; on the right or the bottom edge, or a corner, it does not.
        cases = [((50, 50), True), ((150, 50), False), ((0, 50), True), ((50, 100), True), ((100, 50), False),
                 ((50, 0), False), ((0, 0), False), ((100, 100), False)]
        outline = [crossing.rounded(p) for p in SQUARE]
        for point, inside in cases:
            with self.subTest(point=point):
                self.assertEqual(crossing.contains(outline, point), inside)

    def test_the_double_precision_shortcut_answers_as_32_bit_arithmetic(self):
        # Segments from and to points on the outlines' edges and corners and
        # near them, where the rounding decides, and anywhere.
        rng = random.Random(7)
        outlines = [SQUARE, TRIANGLE, [(-500, -430), (-181, -430), (-171, -290), (-105, -290), (-105, -85)]]
        for _ in range(3000):
            outline = rng.choice(outlines)

            def point():
                a = rng.choice(outline)
                b = outline[(outline.index(a) + 1) % len(outline)]
                t = rng.choice([0.0, 0.5, 1.0, rng.random()])
                near = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                return near if rng.random() < 0.6 else (rng.uniform(-600, 600), rng.uniform(-600, 600))
            segment = (crossing.rounded(point()), crossing.rounded(point()))
            edges = crossing.Outlines([outline]).edges
            for exclusive in (False, True):
                fast = any(crossing._meets(edge, segment, exclusive) for *_, edge in edges)
                exact = any(crossing._meets_as(edge, segment, exclusive, crossing.f32, False) for *_, edge in edges)
                self.assertEqual(fast, exact, (segment, outline, exclusive))


if __name__ == "__main__":
    unittest.main()
