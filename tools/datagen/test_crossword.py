import unittest

from datagen import crossword


class CrosswordTest(unittest.TestCase):
    def test_grid_holds_181_letter_cells_inside_15_by_15(self):
        cells = crossword.grid()
        self.assertEqual(len(cells), 181)
        self.assertTrue(all(1 <= row <= 15 and 1 <= column <= 15 for row, column in cells))

    def test_words_cover_exactly_their_cells_and_agree_where_they_cross(self):
        cells = crossword.grid()
        letters = {}
        lists = dict(crossword.entries())
        for name, index in (("across", 0), ("down", 1)):
            for number, fields in lists[name]:
                fields = dict(fields)
                column, row = int(fields["column"]), int(fields["row"])
                width, height = int(fields["width"]), int(fields["height"])
                self.assertEqual(len(fields["answer"]), width * height)
                for p, letter in enumerate(fields["answer"]):
                    at = (row, column + p) if name == "across" else (row + p, column)
                    self.assertEqual(cells[at][index], int(number), (name, number, at))
                    self.assertEqual(letters.setdefault(at, letter), letter, at)
        self.assertEqual(set(letters), set(cells))

    def test_cell_coordinates_match_the_click_mapping(self):
        # The game maps a click to column 1 + (x - 187) // 26, row 1 + (y - 28) // 25.
        for n in range(1, 16):
            x, y = crossword.cell_x(n), crossword.cell_y(n)
            for dx, dy in ((0, 0), (25, 24)):
                self.assertEqual(1 + (x + dx - 187) // 26, n)
                self.assertEqual(1 + (y + dy - 28) // 25, n)


if __name__ == "__main__":
    unittest.main()
