import unittest

from datagen import surveillance_tapes as tapes


def entries(layout):
    return dict(layout)


class LayoutTest(unittest.TestCase):
    def test_six_tapes_of_three_layers_six_controls_and_three_buttons(self):
        layout = entries(tapes.layout())
        self.assertEqual([len(tape) for _, tape in layout["layers"]], [3] * 6)
        self.assertEqual(len(layout["framecontrols"]), 6)
        self.assertEqual([sorted(dict(button)) for _, button in layout["framecontrolbtns"]], [["off", "on"]] * 3)
        self.assertEqual([dict(arrow)["id"] for _, arrow in layout["arrows"]], ["select_left", "select_right"])
        self.assertEqual(dict(layout["backbutton"])["id"], "back_btn")

    def test_the_controls_and_arrows_lie_outside_the_picture_area(self):
        left, top, width, height = tapes.AREA
        x, y = tapes.CONTROL_POSITION
        # One row above the picture area, inside the screen.
        self.assertLess(y + tapes.CONTROL_SIZE[1], top)
        self.assertGreaterEqual(y, 0)
        self.assertLessEqual(x + tapes.CONTROL_STEP * 2 + tapes.CONTROL_SIZE[0], 800)
        self.assertGreaterEqual(tapes.CONTROL_STEP, tapes.CONTROL_SIZE[0])
        for ax, ay in tapes.ARROW_POSITIONS.values():
            self.assertGreater(ay, top + height)
            # Left of the first indicator place.
            self.assertLess(ax + tapes.ARROW_SIZE[0], tapes.INDICATOR_X[0])

    def test_the_figure_lies_where_the_game_tests_read_it(self):
        # 120, 100 from the second layer's top left, clear of the band.
        x, y, w, h = tapes.FIGURE_BODY
        s = tapes.LAYER_SCALE
        self.assertTrue(x * s <= 120 < (x + w) * s and y * s <= 100 < (y + h) * s)
        self.assertLess(100, tapes.BAND_TOP * s)


if __name__ == "__main__":
    unittest.main()
