import pathlib
import re
import unittest

from datagen import hotspots, solved_puzzles

DATA = pathlib.Path(__file__).resolve().parents[2] / "data"


class SolvedPuzzlesTest(unittest.TestCase):
    def test_each_solved_puzzle_leads_into_a_viewpoint_of_its_room(self):
        for ident, (_, scene, viewpoint) in solved_puzzles.OPENED.items():
            text = (DATA / "scenes" / scene / "scene.txt").read_text()
            self.assertRegex(text, rf"\n\t{viewpoint}\n", ident)

    def test_a_close_up_that_records_a_solution_opens_in_its_room(self):
        for ident, (test, scene, _) in solved_puzzles.OPENED.items():
            event = re.fullmatch(r"event\[(evt_cu_\w+_opened)\]", test)
            if event is None:
                continue
            found = [path for path in (DATA / "scenes" / scene).glob("closeups*.txt")
                     if f"openedevent={event.group(1)}\n" in path.read_text()]
            self.assertTrue(found, ident)

    def test_every_puzzle_hotspot_of_the_riverbank_knows_its_solution_or_keeps_it(self):
        ids = [dict(entry)["id"] for viewpoint in hotspots.VIEWPOINTS
               for _, entry in hotspots.hotspots_of(viewpoint, hotspots.witness_name())]
        for ident in list(solved_puzzles.OPENED) + list(solved_puzzles.SPENT):
            self.assertIn(ident, ids)
        for ident in solved_puzzles.OPENED:
            self.assertIn(solved_puzzles.opened_id(ident), ids)


if __name__ == "__main__":
    unittest.main()
