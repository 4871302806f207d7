import os
import tempfile
import unittest

from datagen import puzzle_clues
from datagen.drawing import Canvas
from datagen.output import DataFolder


class ClueCheckTest(unittest.TestCase):
    def test_a_puzzle_without_a_clue_and_a_clue_without_its_puzzle_are_refused(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "textures", "puzzles", "newpuzzle"))
            problems = puzzle_clues.check(DataFolder(root))
        self.assertIn("newpuzzle: no clue names where its solution is shown", problems)
        self.assertIn("keypad: a clue of no puzzle", problems)

    def test_a_picture_is_refused_unless_it_was_drawn_with_the_clue(self):
        # A note drawn with the code shows it; a picture drawn without it, or
        # a file no canvas drew, does not.
        cases = {"shown": (["DOOR CODE", "5180956"], []),
                 "left out": (["DOOR CODE"], ["note.tga does not show '5180956'"]),
                 "not a drawing": (None, ["note.tga does not show 'DOOR CODE'", "note.tga does not show '5180956'"])}
        for name, (lines, expected) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                data = DataFolder(root)
                picture = b"not a picture" if lines is None else puzzle_clues.note(
                    (180, 110), [(text, 2) for text in lines]).tga()
                data.write_bytes("note.tga", picture)
                problems = puzzle_clues.Drawn("note.tga", ("DOOR CODE", "5180956")).problems(data)
                self.assertEqual(problems, expected)

    def test_a_clue_wrapped_over_lines_reads_on(self):
        canvas = Canvas(200, 60, (255, 255, 255))
        canvas.text(4, 4, "7 MARKS ON A", 2, (0, 0, 0))
        canvas.text(4, 30, "PALM (4,5,2,4)", 2, (0, 0, 0))
        with tempfile.TemporaryDirectory() as root:
            data = DataFolder(root)
            data.write_bytes("clues.tga", canvas.tga())
            self.assertEqual(puzzle_clues.Drawn("clues.tga", ("7 MARKS ON A PALM (4,5,2,4)",)).problems(data), [])
            self.assertEqual(len(puzzle_clues.Drawn("clues.tga", ("A PALM (4,5,2)",)).problems(data)), 1)


if __name__ == "__main__":
    unittest.main()
