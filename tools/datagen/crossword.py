"""The crossword puzzle's data, drawn here in flat distinct colours.

The grid: twelve 15-letter words across, one in each of rows 1 to 12
(ACROSS, numbered by row), and one down word along column 1 from row 1 to
row 13 (DOWN), 181 letter cells in all. Cells are CELL_SIZE pixels from
GRID_ORIGIN, which is what the puzzle's click mapping assumes.

- textures/puzzles/crossword/crossword_layout.txt: "groups.g01-background"
  (group "crossword_puzzle": an 800 x 600 picture of PAPER_COLOUR with the
  letter cells white, the others BLOCK_COLOUR, grid lines LINE_COLOUR, the
  title "CROSSWORD" above the grid and the CLUES below it in two columns,
  each clue numbered and followed by its words' lengths), "g02-backbutton"
  (the general back button at BACK_POSITION), "g03-selection" (a cell-sized
  SELECTION_COLOUR sprite, scaled by the game to the selected word),
  "g04-coords" (the cells' x and y), "g05-circle1" .. "g08-circle4"
  (CIRCLE_SIZE discs of CIRCLE_COLOURS labelled with their number, at
  CIRCLE_POSITIONS) and "g09-fold" (a group with one FOLD_SIZE picture of
  FOLD_COLOUR labelled "FOLD" at FOLD_POSITION).
- crossword_puzzle_grid.txt: one key "row_column" per letter cell, its
  across and down word numbers.
- crossword_puzzle_entries.txt: "across" and "down", each word's first
  cell, size, answer, level (LEVELS; the others have none) and the
  selection sprite's place.
- sounds/4cw01_tn.ogg: the solved line, SOLVED_SECONDS long, with its
  subtitle.
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "crossword" (a newspaper
  left on the bank, NEWSPAPER_BOUNDS at NEWSPAPER_POSITION): using it sets
  ACTIVATION_STATE, which opens the puzzle.
"""

import tempfile

from . import contributions, media
from .drawing import Canvas, face_and_ink, labelled_button, text_advance, text_size
from .layouts import sprite

FOLDER = "textures/puzzles/crossword"
LAYOUT = f"{FOLDER}/crossword_layout.txt"
GRID = f"{FOLDER}/crossword_puzzle_grid.txt"
ENTRIES = f"{FOLDER}/crossword_puzzle_entries.txt"
BACKGROUND = f"{FOLDER}/background.tga"
ACTIVATION_STATE = "sta_crosswordpuzzle_active"

SIZE = 15
GRID_ORIGIN = (187, 28)
CELL_SIZE = (26, 25)
PAPER_COLOUR = (0xD8, 0xD0, 0xB8)
BLOCK_COLOUR = (0x20, 0x20, 0x30)
LINE_COLOUR = (0x80, 0x80, 0x80)
CELL_COLOUR = (0xFF, 0xFF, 0xFF)
SELECTION_COLOUR = (0xFF, 0xE0, 0x00)
# Top right, as every puzzle's: the solved line's subtitle covers the
# bottom 100 rows while the player leaves.
BACK_POSITION = (740, 20)
CIRCLE_SIZE = (60, 60)
CIRCLE_COLOURS = [(0xC8, 0x30, 0x30), (0x40, 0xC0, 0x40), (0x40, 0x60, 0xE0), (0xE0, 0x80, 0x20)]
CIRCLE_POSITIONS = [(620, 40), (620, 120), (620, 200), (620, 280)]
FOLD_SIZE = (160, 80)
FOLD_COLOUR = (0x90, 0x40, 0x90)
FOLD_POSITION = (600, 420)

NEWSPAPER_BOUNDS = (0, 0, 60, 40)
NEWSPAPER_POSITION = (650, 320)
RIVERBANK_VP02_HOTSPOTS = [
    contributions.use_hotspot("crossword", NEWSPAPER_BOUNDS, NEWSPAPER_POSITION, (680, 280), ACTIVATION_STATE)]

DOWN = "HARBOURMASTER"
ACROSS = [
    "HEADQUARTERSMAP", "ANCHORCHAINLINK", "RIVERBANKMUDDLE", "BOATHOUSEKEEPER", "OVERTURNEDBOATS",
    "UNDERWATERCABLE", "ROPEBURNSONHAND", "MOONLIGHTSHADOW", "ALIBIWITHHOLDER", "SANDCASTLEGATES",
    "TOMBSTONESQUARE", "EVIDENCELOCKERS",
]
# ("across" or "down", number): (clue, the answer split into its words)
CLUES = {
    ("across", 1): ("HQ WALL CHART", "HEADQUARTERS MAP"),
    ("across", 2): ("MOORING RING", "ANCHOR CHAIN LINK"),
    ("across", 3): ("MESS ON A SHORE", "RIVERBANK MUDDLE"),
    ("across", 4): ("BOAT SHED MINDER", "BOATHOUSE KEEPER"),
    ("across", 5): ("CAPSIZED HULLS", "OVERTURNED BOATS"),
    ("across", 6): ("SUNKEN WIRE", "UNDERWATER CABLE"),
    ("across", 7): ("MARKS ON A SAILOR'S PALM", "ROPE BURNS ON HAND"),
    ("across", 8): ("NIGHT SILHOUETTE", "MOONLIGHT SHADOW"),
    ("across", 9): ("SUSPECT WHO WON'T SAY WHERE HE WAS", "ALIBI WITHHOLDER"),
    ("across", 10): ("WAYS INTO A BEACH FORT", "SANDCASTLE GATES"),
    ("across", 11): ("CEMETERY PLAZA", "TOMBSTONE SQUARE"),
    ("across", 12): ("WHERE PROOF IS KEPT", "EVIDENCE LOCKERS"),
    ("down", 1): ("HE RUNS THE PORT", "HARBOUR MASTER"),
}
TEXT_COLOUR = (0x30, 0x30, 0x30)
TEXT_SCALE = 2
TITLE_TOP = 6
# The clue columns below the grid, clear of the fold picture: left x, width.
CLUE_COLUMNS = [(6, 288), (302, 288)]
CLUE_TOP = 412
CLUE_PITCH = 17
# Across 1 .. LEFT_CLUES in the left column, the others and the down word right.
LEFT_CLUES = 7
# ("across" or "down", number): level
LEVELS = {("across", 11): "novice", ("across", 12): "Standard"}

SOLVED_LINE = "4cw01_tn"
SOLVED_SECONDS = 5.5
RATE = 22050
VO_SUBTITLES = [(SOLVED_LINE, "Twelve words across, and the harbour master running down.")]


def cell_x(column):
    return GRID_ORIGIN[0] + CELL_SIZE[0] * (column - 1)


def cell_y(row):
    return GRID_ORIGIN[1] + CELL_SIZE[1] * (row - 1)


def grid():
    """{(row, column): (across number, down number)} of every letter cell."""
    assert len(ACROSS) == 12 and all(len(word) == SIZE for word in ACROSS)
    assert len(DOWN) == len(ACROSS) + 1 and all(word[0] == DOWN[i] for i, word in enumerate(ACROSS))
    cells = {}
    for row in range(1, len(ACROSS) + 1):
        for column in range(1, SIZE + 1):
            cells[(row, column)] = (row, 0)
    for row in range(1, len(DOWN) + 1):
        cells[(row, 1)] = (cells.get((row, 1), (0, 0))[0], 1)
    return cells


def entry(name, number, column, row, width, height, answer):
    fields = [("column", str(column)), ("row", str(row)), ("width", str(width)), ("height", str(height)),
              ("answer", answer)]
    if (name, number) in LEVELS:
        fields.append(("level", LEVELS[(name, number)]))
    return (str(number), fields + [("x", str(cell_x(column))), ("y", str(cell_y(row)))])


def entries():
    across = [entry("across", row, 1, row, SIZE, 1, word) for row, word in enumerate(ACROSS, 1)]
    down = [entry("down", 1, 1, 1, 1, len(DOWN), DOWN)]
    return [("across", across), ("down", down)]


def clue_text(name, number):
    """The clue followed by its words' lengths: "HQ WALL CHART (12,3)"."""
    clue, words = CLUES[(name, number)]
    return "%s (%s)" % (clue, ",".join(str(len(word)) for word in words.split()))


def printed_clues():
    """Every clue as the screen prints it, its number first."""
    return tuple(f"{number} {clue_text(name, number)}" for name, number in CLUES)


def wrap(text, letters):
    """The text broken at spaces into lines of at most letters characters."""
    lines = [""]
    for word in text.split():
        if lines[-1] and len(lines[-1]) + 1 + len(word) > letters:
            lines.append("")
        lines[-1] = (lines[-1] + " " + word).lstrip()
    return lines


def clue_lines(width, heading, name, numbers):
    """A column's lines under its heading, (indent in letters, text) each: a
    clue starts with its number, its further lines are indented past it."""
    letters = (width + TEXT_SCALE) // text_advance(TEXT_SCALE)
    lines = [(0, heading)] if heading else []
    for number in numbers:
        label = "%d " % number
        for i, line in enumerate(wrap(clue_text(name, number), letters - len(label))):
            lines.append((0, label + line) if i == 0 else (len(label), line))
    return lines


def clue_columns():
    """[(x, lines)] of the two clue columns."""
    (left, left_width), (right, right_width) = CLUE_COLUMNS
    across = range(1, len(ACROSS) + 1)
    return [(left, clue_lines(left_width, "ACROSS", "across", across[:LEFT_CLUES])),
            (right, clue_lines(right_width, "", "across", across[LEFT_CLUES:])
             + clue_lines(right_width, "DOWN", "down", [1]))]


def background():
    canvas = Canvas(800, 600, PAPER_COLOUR)
    width, height = CELL_SIZE
    canvas.rect(cell_x(1) - 1, cell_y(1) - 1, width * SIZE + 1, height * SIZE + 1, LINE_COLOUR)
    cells = grid()
    for row in range(1, SIZE + 1):
        for column in range(1, SIZE + 1):
            colour = CELL_COLOUR if (row, column) in cells else BLOCK_COLOUR
            canvas.rect(cell_x(column), cell_y(row), width - 1, height - 1, colour)
    title = "CROSSWORD"
    canvas.centred_text(title, TEXT_SCALE, TEXT_COLOUR, cx=cell_x(1) + width * SIZE / 2,
                        cy=TITLE_TOP + text_size(title, TEXT_SCALE)[1] / 2)
    for x, lines in clue_columns():
        for i, (indent, line) in enumerate(lines):
            canvas.text(x + indent * text_advance(TEXT_SCALE), CLUE_TOP + i * CLUE_PITCH, line, TEXT_SCALE,
                        TEXT_COLOUR)
    return canvas.tga()


def circle(number):
    canvas = Canvas(*CIRCLE_SIZE)
    half = CIRCLE_SIZE[0] / 2
    face, letters = face_and_ink(CIRCLE_COLOURS[number - 1], str(number), 3)
    canvas.disc(half, half, half - 1, face)
    canvas.centred_text(str(number), 3, letters)
    return canvas.tga()


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    groups = [
        ("g01-background", [
            ("id", "crossword_puzzle"),
            ("sprites", [("s01-back", sprite("background", "background.tga"))]),
        ]),
        ("g02-backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
        ("g03-selection", sprite("selection", "selection.tga")),
        ("g04-coords", [("x", "|".join(str(cell_x(c)) for c in range(1, SIZE + 1))),
                        ("y", "|".join(str(cell_y(r)) for r in range(1, SIZE + 1)))]),
    ]
    for number, (x, y) in enumerate(CIRCLE_POSITIONS, 1):
        groups.append((f"g0{number + 4}-circle{number}",
                       sprite(f"circle{number}", f"circle{number}.tga", position=f"{x}|{y}")))
    groups.append(("g09-fold", [
        ("id", "fold"),
        ("sprites", [("s01", sprite("fold_pic", "fold.tga", position="%d|%d" % FOLD_POSITION))]),
    ]))
    return [("groups", groups)]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_proplist(GRID, [(f"{row}_{column}", f"{a}|{d}") for (row, column), (a, d) in sorted(grid().items())])
    data.write_proplist(ENTRIES, entries())
    data.write_bytes(BACKGROUND, background())
    data.write_bytes(f"{FOLDER}/selection.tga", Canvas(*CELL_SIZE, SELECTION_COLOUR).tga())
    for number in range(1, 5):
        data.write_bytes(f"{FOLDER}/circle{number}.tga", circle(number))
    data.write_bytes(f"{FOLDER}/fold.tga", labelled_button(FOLD_SIZE, FOLD_COLOUR, "FOLD"))
    with tempfile.TemporaryDirectory() as work:
        data.write_bytes(f"sounds/{SOLVED_LINE}.ogg",
                         media.encode_sound(work, "libvorbis", RATE, 1, SOLVED_SECONDS, 392.0))
