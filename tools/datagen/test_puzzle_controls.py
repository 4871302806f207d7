"""Every puzzle's controls against the subtitle bar, read back from data/.

A puzzle's lines (its opening line, a hint, a comment on a move) put their
subtitle on the bar, which the game places at (0, 500) for every line and
builds from its 16 x 16 texels of "subtitleBG.tga" scaled (50, 6.25): the
bottom 100 rows of the 800 x 600 screen. Whatever a player presses on a
puzzle (a button, a key, a string, a dial, a tile or piece he drags, the
area a drag starts in) may be wanted while a line shows, so none of it lies
under the bar. Each puzzle's controls are read from its layout as the game
builds them: a layout button's area is its normal state's picture at its
position, a shape or polygon its points; pieces the game scatters or slides
are taken over every place they can start from or come to rest at.
"""

import math
import os
import struct
import unittest

from datagen import hotel_window, sample_files
from datagen.sample_files import get, groups

# The subtitle bar (x0, y0, x1, y1): placed at (0, 500), 16 texels scaled
# 50 across and 6.25 down.
BAR_AT = (0.0, 500.0)
BAR_TEXELS = 16
BAR_SCALE = (50.0, 6.25)
BAR = (BAR_AT[0], BAR_AT[1], BAR_AT[0] + BAR_TEXELS * BAR_SCALE[0], BAR_AT[1] + BAR_TEXELS * BAR_SCALE[1])

PUZZLES = "textures/puzzles"


def meets(a, b):
    """Whether the rectangles (x0, y0, x1, y1) share more than an edge."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def pair(text):
    values = [float(v) for v in text.split("|")]
    return values[0], values[1]


def values(text):
    return [float(v) for v in text.split("|") if v.strip()]


def bounds(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def moved(rect, dx, dy):
    return rect[0] + dx, rect[1] + dy, rect[2] + dx, rect[3] + dy


def points_of(text):
    numbers = values(text)
    return list(zip(numbers[0::2], numbers[1::2]))


def picture_size(folder, name):
    """The size of a picture the game finds under the texture root folder,
    or under the general one (the back buttons')."""
    for relative in (f"{folder}/{name}", f"textures/{name}"):
        if sample_files.exists(relative):
            with open(sample_files.path(relative), "rb") as f:
                return struct.unpack("<HH", f.read(18)[12:16])
    raise AssertionError(f"no picture {name} for {folder}")


def sprite_rect(entry, folder, origin=(0.0, 0.0)):
    """The screen rectangle of a layout sprite entry built under origin."""
    x, y = pair(get(entry, "position", "0|0"))
    corners = get(entry, "texturecoords")
    if corners:
        x0, y0, x1, y1 = values(corners)
        width, height = x1 - x0 + 1, y1 - y0 + 1
    else:
        width, height = picture_size(folder, get(entry, "texture"))
    sx, sy = pair(get(entry, "scale", "1|1"))
    left, top = origin[0] + x, origin[1] + y
    return left, top, left + width * sx, top + height * sy


def button_rect(entry, folder, origin=(0.0, 0.0)):
    """A layout button's area: its normal state's picture (the first state
    when none is marked normal) at the button's position."""
    x, y = pair(get(entry, "position", "0|0"))
    states = groups(get(entry, "states", []))
    normal = [state for _, state in states if get(state, "statetype") == "n"] or [states[0][1]]
    return sprite_rect(normal[0], folder, (origin[0] + x, origin[1] + y))


def back_button(layout, key, folder):
    return [("back button", button_rect(get(layout, key), folder))]


def buttons(entries, folder, origin=(0.0, 0.0)):
    return [(get(entry, "id"), button_rect(entry, folder, origin)) for _, entry in groups(entries)]


# One reader a puzzle: (layout file in its folder, reader of the layout that
# answers (name, rectangle) for every control).

def cigar_bands(layout, folder):
    # Bands are the entries of "groups" from the third on, dragged from
    # their places: by their hit polygon, or by their picture without one.
    bands = []
    for _, entry in groups(get(layout, "groups"))[2:]:
        place = (float(get(entry, "x")), float(get(entry, "y")))
        polygon = get(entry, "polygon")
        rect = moved(bounds(points_of(polygon)), *place) if polygon else sprite_rect(get(entry, "sprite"), folder,
                                                                                     place)
        bands.append((get(entry, "id"), rect))
    return back_button(layout, "groups.g02-backbutton", folder) + bands


def painting(layout, folder):
    holes = [control for _, group in groups(get(layout, "puzzle.layout"))
             if get(group, "id") == "painting_buttons"
             for control in buttons(get(group, "buttons"), folder, pair(get(group, "position", "0|0")))]
    return back_button(layout, "puzzle.backbutton", folder) + holes


def keypad(layout, folder):
    keys = [(get(entry, "id"), bounds(points_of(get(entry, "activearea"))))
            for _, entry in groups(get(layout, "groups.g03-buttons.buttons"))]
    return back_button(layout, "groups.g02-backbutton", folder) + keys


# A bar of the slide box rests at three stops of its axis (screen x of a
# horizontal bar, y of a vertical one), the game's.
HORIZONTAL_STOPS = (18.0, 56.0, 95.0)
VERTICAL_STOPS = (98.0, 139.0, 179.0)


def slide_box(layout, folder):
    arrows = []
    for _, bar in groups(get(layout, "groups.g03-pieces")):
        x, y = pair(get(bar, "position"))
        vertical = get(bar, "type", "").lower() == "vertical"
        places = [(x, stop) for stop in VERTICAL_STOPS] if vertical else [(stop, y) for stop in HORIZONTAL_STOPS]
        for place in places:
            arrows += [(f"{get(bar, 'id')} {name} at {place}", rect)
                       for name, rect in buttons(get(bar, "buttons"), folder, place)]
    return back_button(layout, "groups.g02-backbutton", folder) + arrows


def floor_safe(layout, folder):
    arrows = [(f"{get(cube, 'id')} {name}", rect) for _, cube in groups(get(layout, "groups.g03-cubes"))
              for name, rect in buttons(get(cube, "buttons"), folder)]
    return back_button(layout, "groups.g02-backbutton", folder) + arrows


def map_puzzle(layout, folder):
    # The map is only looked at: no button, not even a back button.
    return []


# A crossword cell is 26 across and 25 down from its column's and row's
# coordinates, the game's.
CELL = (26.0, 25.0)


def crossword(layout, folder):
    xs, ys = values(get(layout, "groups.g04-coords.x")), values(get(layout, "groups.g04-coords.y"))
    grid = (min(xs), min(ys), max(xs) + CELL[0], max(ys) + CELL[1])
    return back_button(layout, "groups.g02-backbutton", folder) + [("the grid", grid)]


def receipt(layout, folder):
    # A held piece is used on the receipt by a click anywhere.
    return back_button(layout, "backbutton", folder)


# The tolme box's 7 x 7 cells: the inner 5 x 5 hold the tiles, and a tile
# slides into the four pockets in the middle of the grid's edges.
POCKETS = ((3, 0), (0, 3), (6, 3), (3, 6))


def tolme_box(layout, folder):
    columns = values(get(layout, "groups.g05-gridcoords.columns"))
    rows = values(get(layout, "groups.g05-gridcoords.rows"))
    cells = [(c, r) for c in range(1, 6) for r in range(1, 6)] + list(POCKETS)
    sizes = [(x1 - x0 + 1, y1 - y0 + 1) for key in ("groups.g03-pieces", "groups.g04-easypieces")
             for _, tile in groups(get(layout, key)) for x0, y0, x1, y1 in [values(get(tile, "texturecoords"))]]
    width, height = max(w for w, _ in sizes), max(h for _, h in sizes)
    tiles = [(f"a tile in cell ({c}, {r})", (columns[c], rows[r], columns[c] + width, rows[r] + height))
             for c, r in cells]
    return back_button(layout, "groups.g02-backbutton", folder) + tiles


# Where the room service pieces start (their positions, whole numbers), the
# game's; on skills 1 and 2 each starts turned by any angle about its centre.
ROOM_SERVICE_STARTS = ((100.0, 100.0), (599.0, 399.0))


def room_service(layout, folder):
    (x0, y0), (x1, y1) = ROOM_SERVICE_STARTS
    pieces = []
    for _, piece in groups(get(layout, "groups"))[2:]:
        points = points_of(get(piece, "polygon"))
        cx, cy = pair(get(piece, "center"))
        reach = max(math.hypot(px - cx, py - cy) for px, py in points)
        pieces.append((f"{get(piece, 'id')}, turned anywhere it starts",
                       (x0 + cx - reach, y0 + cy - reach, x1 + cx + reach, y1 + cy + reach)))
    return back_button(layout, "groups.g02-backbutton", folder) + pieces


# Where the bat's fragments start (their positions, whole numbers), the
# game's; they start and stay in their first orientation.
BAT_STARTS = ((50.0, 50.0), (549.0, 449.0))


def baseball_bat(layout, folder):
    (x0, y0), (x1, y1) = BAT_STARTS
    fragments = []
    for _, fragment in groups(get(layout, "groups.g03-pieces")):
        first = groups(get(fragment, "rotations"))[0][1]
        left, top, right, bottom = bounds(points_of(get(first, "polygon")))
        fragments.append((f"{get(fragment, 'id')} anywhere it starts", (x0 + left, y0 + top, x1 + right, y1 + bottom)))
    return back_button(layout, "groups.g02-backbutton", folder) + fragments


def pc_desktop(layout, folder):
    picture = pair(get(layout, "groups.g04-puzzle.position", "0|0"))
    # The fields are not pressed, but read as each press fills one.
    fields = []
    for _, field in groups(get(layout, "groups.g05-puzzle_textareas")):
        x, y, width, height = values(get(field, "coords"))
        fields.append((f"field {get(field, 'coords')}", (x, y, x + width, y + height)))
    return back_button(layout, "groups.g01-backbutton", folder) + buttons(
        get(layout, "groups.g06-puzzle_buttons"), folder, picture) + fields


def harp(layout, folder):
    areas = [(get(entry, "buttonid"), bounds(points_of(get(entry, "coords"))))
             for _, entry in groups(get(layout, "groups.g06-polygons"))]
    return back_button(layout, "groups.g02-backbutton", folder) + areas


def vorstane(layout, folder):
    template = get(layout, "button")
    fields = [(f"field {i}", button_rect([("position", get(field, "position"))] + template, folder))
              for i, (_, field) in enumerate(groups(get(layout, "fields")))]
    return back_button(layout, "backbutton", folder) + fields


def photos(layout, folder):
    return back_button(layout, "g02-backbutton", folder) + buttons(get(layout, "g03-Buttons"), folder)


# A click counts within this of the hotel window's target point, the game's.
HOTEL_TOLERANCE = 4.0


def hotel_window_puzzle(layout, folder):
    x, y = hotel_window.TARGET
    target = (x - HOTEL_TOLERANCE, y - HOTEL_TOLERANCE, x + HOTEL_TOLERANCE + 1, y + HOTEL_TOLERANCE + 1)
    return back_button(layout, "backbutton", folder) + [("the window's target point", target)]


def po_box(layout, folder):
    dials = [(get(dial, "id"), button_rect(get(dial, "button"), folder, pair(get(dial, "position"))))
             for _, dial in groups(get(layout, "g02-dials"))]
    return back_button(layout, "backbutton", folder) + dials


# The tapes' picture area, where a drag of the layers starts, and the area of
# each of a control's three buttons, the game's.
TAPES_AREA = (124.0, 45.0, 124.0 + 665.0, 45.0 + 425.0)
TAPE_CONTROL_BUTTON = (200.0, 20.0)


def surveillance_tapes(layout, folder):
    controls = []
    buttons_list = groups(get(layout, "framecontrolbtns"))
    for _, control in groups(get(layout, "framecontrols")):
        cx, cy = pair(get(control, "position"))
        for name, entry in buttons_list:
            bx, by = pair(get(get(entry, "off"), "position", "0|0"))
            controls.append((f"{get(control, 'id')} {name}", (cx + bx, cy + by, cx + bx + TAPE_CONTROL_BUTTON[0],
                                                               cy + by + TAPE_CONTROL_BUTTON[1])))
    arrows = buttons(get(layout, "arrows"), folder)
    return back_button(layout, "backbutton", folder) + arrows + controls + [("the picture area", TAPES_AREA)]


READERS = {
    "cigar_bands/puzzle_cigarband_layout.txt": cigar_bands,
    "painting/puzzle_painting_layout.txt": painting,
    "keypad/keypad_layout.txt": keypad,
    "sliderbox/lockbox_puzzle_layout.txt": slide_box,
    "floorsafe/floorsafe_puzzle_layout.txt": floor_safe,
    "map_puzzle/map_puzzle.txt": map_puzzle,
    "crossword/crossword_layout.txt": crossword,
    "receipt/receipt_layout.txt": receipt,
    "tolmebox/tolme_layout.txt": tolme_box,
    "roomservice_receipt/receipt_layout.txt": room_service,
    "baseball_bat/bat_puzzle_layout.txt": baseball_bat,
    "pc_desktop/layout.txt": pc_desktop,
    "harppuzzle/layout.txt": harp,
    "vorstane/layout.txt": vorstane,
    "selbreyphotopuzzle/SBPuzzle_layout.txt": photos,
    "hotel_window/layout.txt": hotel_window_puzzle,
    "pobox/POBox_layout.txt": po_box,
    "surveillance_tapes/layout.txt": surveillance_tapes,
}


def controls():
    """(layout, control, rectangle) of every puzzle."""
    for name, reader in READERS.items():
        layout_path = f"{PUZZLES}/{name}"
        folder = os.path.dirname(layout_path)
        for control, rect in reader(sample_files.read(layout_path), folder):
            yield name, control, rect


class PuzzleControlTest(unittest.TestCase):
    def test_the_bar_is_the_screens_bottom_hundred_rows(self):
        self.assertEqual(BAR, (0.0, 500.0, 800.0, 600.0))
        self.assertEqual(picture_size("textures", "subtitleBG.tga"), (BAR_TEXELS, BAR_TEXELS))

    def test_every_puzzle_is_read(self):
        # Eighteen puzzles, each with a layout the readers know.
        self.assertEqual(len(READERS), 18)
        for name in READERS:
            self.assertTrue(sample_files.exists(f"{PUZZLES}/{name}"), name)

    def test_no_control_of_any_puzzle_lies_under_the_subtitle_bar(self):
        found = {}
        for layout, control, rect in controls():
            found[layout] = found.get(layout, 0) + 1
            with self.subTest(puzzle=layout, control=control):
                self.assertFalse(meets(rect, BAR), f"{tuple(round(v) for v in rect)} under the bar {BAR}")
        # Every puzzle but the map has its back button, and all but the
        # receipt (used by a click anywhere) controls of their own.
        self.assertEqual(set(found), set(READERS) - {"map_puzzle/map_puzzle.txt"})
        self.assertEqual({layout for layout, count in found.items() if count < 2}, {"receipt/receipt_layout.txt"})


if __name__ == "__main__":
    unittest.main()
