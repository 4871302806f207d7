import unittest

from datagen import crossword, drawing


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

    def test_every_word_has_a_clue_whose_lengths_spell_its_answer(self):
        lists = dict(crossword.entries())
        words = {(name, int(number)): dict(fields)["answer"] for name in lists for number, fields in lists[name]}
        self.assertEqual(set(crossword.CLUES), set(words))
        for key, (_, split) in crossword.CLUES.items():
            self.assertEqual(split.replace(" ", ""), words[key], key)

    def test_clue_lines_fit_their_columns_below_the_grid_and_clear_of_the_fold(self):
        advance = drawing.text_advance(crossword.TEXT_SCALE)
        grid_bottom = crossword.cell_y(crossword.SIZE) + crossword.CELL_SIZE[1]
        widths = dict(crossword.CLUE_COLUMNS)
        fold_left = crossword.FOLD_POSITION[0]
        numbers = []
        for x, lines in crossword.clue_columns():
            for i, (indent, line) in enumerate(lines):
                width, height = drawing.text_size(line, crossword.TEXT_SCALE)
                self.assertLessEqual(indent * advance + width, widths[x], line)
                self.assertLess(x + widths[x], fold_left)
                top = crossword.CLUE_TOP + i * crossword.CLUE_PITCH
                self.assertGreater(top, grid_bottom)
                self.assertLessEqual(top + height, 600, line)
                if indent == 0 and line[0].isdigit():
                    numbers.append(int(line.split()[0]))
        self.assertEqual(numbers, list(range(1, len(crossword.ACROSS) + 1)) + [1])
        (left, left_width), (right, _) = crossword.CLUE_COLUMNS
        self.assertLess(left + left_width, right)


if __name__ == "__main__":
    unittest.main()
