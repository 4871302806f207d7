import unittest

from datagen import contributions, expert_computer, experts, hotspots, opened_locks, riverbank, solved_puzzles
from datagen.test_scene_layouts import boundary_points, covered


def rectangle(hotspot):
    """The box round the hotspot's boundary (a rectangle x, y, width,
    height, or a polygon)."""
    boundary = dict(dict(hotspot)["boundary"])
    coords = [int(v) for v in boundary["coords"].split("|")]
    left, top = (int(v) for v in boundary["position"].split("|"))
    if boundary["type"] == "rectangle":
        x, y, width, height = coords
        return left + x, top + y, left + x + width, top + y + height
    xs, ys = coords[0::2], coords[1::2]
    return left + min(xs), top + min(ys), left + max(xs), top + max(ys)


def strings(entries):
    for key, value in entries:
        if isinstance(value, list):
            yield from strings(value)
        else:
            yield key, value


class HotspotsTest(unittest.TestCase):
    def test_no_two_hotspots_of_a_riverbank_viewpoint_overlap(self):
        for viewpoint in hotspots.VIEWPOINTS:
            with self.subTest(viewpoint):
                self.no_two_overlap(viewpoint)

    def no_two_overlap(self, viewpoint):
        placed = riverbank.LAYOUT.place(viewpoint, hotspots.hotspots_of(viewpoint, hotspots.witness_name()))
        # Compared by the pixels each takes: a polygon's box may reach round
        # another hotspot that it leaves to itself.
        spots = [(dict(entry)["id"], rectangle(entry), covered(boundary_points(entry))) for _, entry in placed]
        # A puzzle's hotspot and the way into what it opened lie over the
        # same thing, never live at once.
        twins = {frozenset((ident, solved_puzzles.opened_id(ident))) for ident in solved_puzzles.OPENED}
        # The witness, and the witness while his tapes are unsolved.
        twins.add(frozenset(("witness", "witness_tapes")))
        # A lock the brass key opens, and what it shows open.
        twins |= {frozenset(pair) for pair in opened_locks.TAKES_OVER.items()}
        for i, (first, a, a_area) in enumerate(spots):
            for second, b, b_area in spots[i + 1:]:
                if frozenset((first, second)) in twins:
                    continue
                self.assertFalse(a_area & b_area, f"{first} {a} overlaps {second} {b}")

    def test_each_expert_hotspot_reaches_a_listed_expert_interview(self):
        listed = dict(contributions.gather("INTERVIEW_LIST"))
        for entry in experts.RIVERBANK_VP02_HOTSPOTS:
            fields = dict(entry)
            ident = dict(dict(fields["typedata"])["interview"])["interviewid"]
            self.assertEqual(dict(listed[ident])["data"], f"{ident}.txt")


class RecordsTest(unittest.TestCase):
    def test_every_line_and_text_an_expert_names_has_its_subtitle(self):
        for ident, letters, topics in experts.EXPERTS:
            data = experts.data_list(ident, letters, topics)
            self.assertEqual(dict(data)["type"], "expert")
            known = dict(experts.subtitles(letters, topics))
            spoken = {line for line, _, _ in experts.lines(letters, topics)}
            for key, value in strings(data):
                if key == "sounds":
                    self.assertIn(value, spoken, ident)
                if key in ("subtitle", "name", "collected", "occupation"):
                    self.assertIn(value, known, f"{ident} {key}={value}")
                if key == "image":
                    self.assertIn(value, expert_computer.RESULT_ICONS, ident)


if __name__ == "__main__":
    unittest.main()
