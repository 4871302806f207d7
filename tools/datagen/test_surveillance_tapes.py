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

    def test_the_tape_numbers_their_frame_and_marks_stay_above_the_subtitle_strip(self):
        # A line's subtitle (the witness's, the closing one) covers the
        # screen from SUBTITLE_TOP down: the numbers, the indicator's frame
        # round the current one and the tracked marks stay above it, right of
        # the arrows, each mark clear of its number and of the frame.
        from datagen.drawing import text_size
        x, y = tapes.STRIP_POSITION
        self.assertLessEqual(y + tapes.STRIP_SIZE[1], tapes.SUBTITLE_TOP)
        self.assertLessEqual(tapes.INDICATOR_Y + tapes.INDICATOR_SIZE[1], tapes.SUBTITLE_TOP)
        self.assertGreater(x, max(ax + tapes.ARROW_SIZE[0] for ax, _ in tapes.ARROW_POSITIONS.values()))
        self.assertLessEqual(x + tapes.STRIP_SIZE[0], 800)
        marks = dict(entries(tapes.layout())["trackedmarks"])
        self.assertEqual(len(marks), tapes.TAPES)
        width, height = text_size("6", 2)
        border = tapes.INDICATOR_BORDER
        for t, ix in enumerate(tapes.INDICATOR_X):
            with self.subTest(tape=t + 1):
                self.assertGreaterEqual(ix, x)
                self.assertLessEqual(ix + tapes.INDICATOR_SIZE[0], x + tapes.STRIP_SIZE[0])
                number_left = ix + tapes.INDICATOR_SIZE[0] / 2 - width / 2
                number_top = tapes.INDICATOR_Y + tapes.INDICATOR_SIZE[1] / 2 - height / 2
                self.assertGreaterEqual(number_top, tapes.INDICATOR_Y + border)
                self.assertLessEqual(number_top + height, tapes.INDICATOR_Y + tapes.INDICATOR_SIZE[1] - border)
                mx, my = (int(v) for v in dict(marks[f"m{t + 1}"])["position"].split("|"))
                self.assertGreaterEqual(mx, number_left + width)
                self.assertLessEqual(mx + tapes.TRACKED_SIZE[0], ix + tapes.INDICATOR_SIZE[0] - border)
                self.assertGreaterEqual(my, tapes.INDICATOR_Y + border)
                self.assertLessEqual(my + tapes.TRACKED_SIZE[1], tapes.SUBTITLE_TOP)

    def test_the_figure_lies_where_the_game_tests_read_it(self):
        # 148, 152 from the second layer's top left, clear of the band.
        x, y, w, h = tapes.FIGURE_BODY
        s = tapes.LAYER_SCALE
        left, top = (m * s for m in tapes.LAYER_MARGIN)
        self.assertTrue(left + x * s <= 148 < left + (x + w) * s and top + y * s <= 152 < top + (y + h) * s)
        self.assertLess(152, top + tapes.BAND_TOP * s)

    def test_the_room_shows_where_the_figure_stood_and_the_stamp_goes(self):
        # The sample's tapes pass; a room without the shadow, or with the
        # shadow in the doorway, or a stamp off its slot, is refused.
        self.assertEqual(tapes.mark_faults(), [])

        def doctored(change):
            def canvas_of(tape, k):
                canvas = tapes.layer_canvas(tape, k)
                if k == change[0]:
                    change[1](canvas)
                return canvas
            return canvas_of

        left, top = tapes.LAYER_MARGIN
        floor = tapes.FLOOR_COLOUR
        door_x, door_y, door_width, door_height = tapes.DOOR
        cases = {
            "stand on no shadow": (0, lambda c: c.disc(left + tapes.SHADOW[0], top + tapes.SHADOW[1],
                                                    tapes.SHADOW[2] + 1, floor, squash=0.4)),
            "in the doorway": (0, lambda c: c.disc(left + door_x + door_width // 2, top + door_y + door_height + 1,
                                                   8, tapes.SHADOW_COLOUR, squash=0.3)),
            "slot": (2, lambda c: c.rect(left, top + tapes.BAND_TOP - 2, tapes.LAYER_SIZE[0], 2, tapes.BAND_COLOUR)),
        }
        for words, change in cases.items():
            with self.subTest(words):
                faults = tapes.mark_faults(doctored(change))
                for t in range(tapes.TAPES):
                    self.assertTrue([f for f in faults if f.startswith(f"tape {t + 1}:") and words in f], faults)

    def test_every_start_place_of_a_layer_keeps_its_picture_inside_the_picture_area(self):
        # The game starts a layer's top left anywhere in a square of places;
        # its drawn pixels, at the corners of that square, stay on the
        # console's screen, the label "CAM n" whole.
        area_left, area_top, area_width, area_height = tapes.AREA
        s = tapes.LAYER_SCALE
        first = (tapes.START_X, tapes.START_Y)
        last = (tapes.START_X + tapes.START_SPAN - 1, tapes.START_Y + tapes.START_SPAN - 1)
        for t in range(tapes.TAPES):
            for k in range(tapes.LAYERS):
                canvas = tapes.layer_canvas(t, k)
                drawn = [(x, y) for y, row in enumerate(canvas.rows) for x, p in enumerate(row) if p[3]]
                x0, y0 = min(x for x, _ in drawn) * s, min(y for _, y in drawn) * s
                x1, y1 = (max(x for x, _ in drawn) + 1) * s, (max(y for _, y in drawn) + 1) * s
                with self.subTest(tape=t + 1, layer=k + 1):
                    self.assertGreaterEqual(first[0] + x0, area_left)
                    self.assertGreaterEqual(first[1] + y0, area_top)
                    self.assertLessEqual(last[0] + x1, area_left + area_width)
                    self.assertLessEqual(last[1] + y1, area_top + area_height)


if __name__ == "__main__":
    unittest.main()
