"""The floor safe puzzle's data, drawn here in flat distinct colours. The
safe is the small one on the alley's table (its lines say so), and its
screen and its movie are titled so (TITLE, CAPTION); the code keeps its
"floorsafe" ids.

- textures/puzzles/floorsafe/floorsafe_puzzle_layout.txt: "groups" holds
  "g01-background" (group "floorsafe_background": BACKGROUND_SIZE picture
  of BACKGROUND_COLOUR scaled BACKGROUND_SCALE times to the screen, the
  safe's door SAFE_RECT (screen pixels) of SAFE_COLOUR and the title
  TITLE), "g02-backbutton" (the button "back_btn" at BACK_POSITION,
  the general back-button pictures) and "g03-cubes", the five cubes
  "cube1" .. "cube5", cube i in a CELL square at cube_position(i) (the
  cube's group has no place of its own: its members carry screen places):
  - "buttons": the arrows "up", "down", "left", "right" at ARROWS, ARROW_SIZE
    buttons of the slide box's drawing (normal and greyed when disabled);
  - "states": the face sprites "1" .. "6" (FACE_SIZE pictures "face_N.tga"
    of FACE_COLOURS[N] with the digit) and the 48 roll sprites "a_b_v" and
    "a_b_h" ("roll_a_b_v.tga": the two faces' colours split across the
    roll's axis, the face rolling in on the side it comes from, with both
    digits), all at FACE_POSITION and hidden;
  - "indicators": the groups "north", "east", "south", "west" at
    INDICATORS, each with the hidden sprites "ind_1" .. "ind_6"
    (INDICATOR_SIZE pictures "ind_N.tga", the digit on a tile of its face's
    colour).
  The background group also holds the sprite "note" (NOTE_SIZE picture
  NOTE at NOTE_POSITION): a strip of paper on the table under the cubes
  with the number of the COMBINATION under each cube, the tops the safe
  opens on (the game's own, in its code): what the player sets
  (puzzle_clues.py).
- sounds/hi03_tn.ogg, 1ca11_tn.ogg: the hint and case lines, with their
  subtitles in "scenes/vo_subtitles.txt".
- movies/Safe_Open.bik: the safe opening (drawn by story_movies.py), which
  leads to "case01/quellardapt" at "vp_kitchen", where
  "sta_cu_1ca12_visible" opens the close-up "cu_1ca12" (the open safe;
  puzzle_scenes.py).
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "floorsafe" (SAFE_BOUNDS at
  SAFE_HOTSPOT_POSITION): using it sets ACTIVATION_STATE.
"""

import tempfile

from . import media, puzzle_scenes
from .drawing import Canvas, Shown, label_colour
from .layouts import sprite, state
from .slide_box import ARROW_COLOUR, ARROW_SIZE, DISABLED_COLOUR, arrow_picture

FOLDER = "textures/puzzles/floorsafe"
LAYOUT = f"{FOLDER}/floorsafe_puzzle_layout.txt"
ACTIVATION_STATE = "sta_floorsafepuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x28, 0x30, 0x38)
TITLE = "SMALL SAFE"
# The caption of the safe's opening movie (story_movies.py).
CAPTION = "THE SMALL SAFE"
SAFE_RECT = (24, 200, 776, 400)
SAFE_COLOUR = (0x50, 0x58, 0x60)
BACK_POSITION = (740, 20)

CELL = 144
FACE_SIZE = (96, 96)
FACE_POSITION = (24, 24)
INDICATOR_SIZE = (20, 20)
# Arrow id: its place in the cell.
ARROWS = {"up": (60, 0), "down": (60, 120), "left": (0, 60), "right": (120, 60)}
# Side: the indicator group's place in the cell.
INDICATORS = {"north": (92, 2), "east": (122, 92), "south": (32, 122), "west": (2, 32)}
FACE_COLOURS = {
    1: (0xA0, 0x20, 0x20), 2: (0x30, 0x50, 0xC0), 3: (0x40, 0xB8, 0x50),
    4: (0xD0, 0xB0, 0x20), 5: (0x90, 0x40, 0xB0), 6: (0x30, 0xB0, 0xB0),
}
# Faces across from each other on every cube.
OPPOSITE = {1: 3, 3: 1, 2: 4, 4: 2, 5: 6, 6: 5}

# The tops the safe opens on, cube 1 to 5, and the note under the cubes
# that gives them: each number under the middle of its cube, above the
# bottom 100 rows where the lines' subtitles show.
COMBINATION = ("2", "5", "2", "2", "5")
NOTE = "note.tga"
NOTE_SIZE = (700, 56)
NOTE_POSITION = (50, 416)
NOTE_SCALE = 4

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "hi03_tn": (1.0, 587.0, "Four of the cubes roll another cube with them."),
    "1ca11_tn": (1.0, 622.0, "A small safe on the table, five cubes for a lock."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

MOVIE = "Safe_Open.bik"
TARGET = puzzle_scenes.small_scene("case01/quellardapt", "vp_kitchen", (0x60, 0x60, 0x48), (0x38, 0x30, 0x28),
                                   "cu_1ca12", "sta_cu_1ca12_visible")
SAVE_THUMBNAILS = [puzzle_scenes.save_thumbnail(TARGET)]

SAFE_BOUNDS = (0, 0, 60, 40)
SAFE_HOTSPOT_POSITION = (350, 250)
RIVERBANK_VP02_HOTSPOTS = [[
    ("type", "general"), ("id", "floorsafe"), ("enabled", "script[true]"),
    ("boundary", [("type", "rectangle"), ("coords", "%d|%d|%d|%d" % SAFE_BOUNDS),
                  ("position", "%d|%d" % SAFE_HOTSPOT_POSITION)]),
    ("data", [
        ("multicursor", [
            ("position", "380|220"),
            ("look", [("enabled", "script[false]")]),
            ("collect", [("enabled", "script[false]")]),
            ("use", [("enabled", "script[true]"), ("statechanges", f"{ACTIVATION_STATE}|boolean|true")]),
            ("analyze", [("enabled", "script[false]")]),
        ]),
        ("objectofinterest", [("id", "floorsafe")]),
    ]),
]]


def cube_position(index):
    """Screen place of the group of cube index (0 to 4)."""
    return (40 + index * 148, 228)


def roll_names():
    """(first, second, axis) of every roll picture: a and b adjacent faces."""
    return [(a, b, axis) for a in range(1, 7) for b in range(1, 7) if b not in (a, OPPOSITE[a])
            for axis in ("v", "h")]


def background():
    width, height = BACKGROUND_SIZE
    canvas = Canvas(width, height, BACKGROUND_COLOUR, shown=Shown(BACKGROUND_SCALE))
    x0, y0, x1, y1 = (v // BACKGROUND_SCALE for v in SAFE_RECT)
    canvas.rect(x0, y0, x1 - x0, y1 - y0, SAFE_COLOUR)
    canvas.centred_text(TITLE, 2, (0xF0, 0xF0, 0xE0), cx=90, cy=10)
    return canvas.tga(24)


def note():
    """The strip of paper: each number of the combination under its cube."""
    from .puzzle_clues import NOTE_INK, NOTE_PAPER, NOTE_TAPE, TAPE_SIZE
    width, height = NOTE_SIZE
    canvas = Canvas(width, height, NOTE_PAPER)
    for x in (30, width - 30 - TAPE_SIZE[0]):
        canvas.rect(x, 0, TAPE_SIZE[0], TAPE_SIZE[1], NOTE_TAPE)
    for index, digit in enumerate(COMBINATION):
        middle = cube_position(index)[0] + CELL / 2 - NOTE_POSITION[0]
        canvas.centred_text(digit, NOTE_SCALE, NOTE_INK, cx=middle, cy=(height + TAPE_SIZE[1]) / 2)
    return canvas


def face_picture(face):
    canvas = Canvas(*FACE_SIZE, FACE_COLOURS[face])
    canvas.frame(3, (0xF0, 0xF0, 0xF0))
    canvas.centred_text(str(face), 8, label_colour(FACE_COLOURS[face]))
    return canvas.tga(24)


def roll_picture(first, second, axis):
    """Rolls up and left bring the second face in from the top or the left."""
    width, height = FACE_SIZE
    canvas = Canvas(width, height, FACE_COLOURS[first])
    if axis == "v":
        canvas.rect(0, 0, width, height // 2, FACE_COLOURS[second])
        places = ((width / 2, height * 3 / 4), (width / 2, height / 4))
    else:
        canvas.rect(0, 0, width // 2, height, FACE_COLOURS[second])
        places = ((width * 3 / 4, height / 2), (width / 4, height / 2))
    canvas.frame(3, (0xF0, 0xF0, 0xF0))
    for face, (cx, cy) in zip((first, second), places):
        canvas.centred_text(str(face), 4, label_colour(FACE_COLOURS[face]), cx=cx, cy=cy)
    return canvas.tga(24)


def indicator_picture(face):
    """The face's number on a tile of its colour, clear of the tile's edge."""
    canvas = Canvas(*INDICATOR_SIZE, FACE_COLOURS[face])
    canvas.centred_text(str(face), 2, label_colour(FACE_COLOURS[face]))
    return canvas.tga(24)


def at(origin, place):
    return "%d|%d" % (origin[0] + place[0], origin[1] + place[1])


def arrow_button(direction, origin):
    return [("id", direction), ("position", at(origin, ARROWS[direction])), ("states", [
        ("st01", state("n", "sprite", sprite(f"arrow_{direction}_n", f"arrow_{direction}_n.tga"))),
        ("st02", state("x", "sprite", sprite(f"arrow_{direction}_x", f"arrow_{direction}_x.tga"))),
    ])]


def cube_entry(index):
    origin = cube_position(index)
    face_at = at(origin, FACE_POSITION)
    states = [(f"f{face}", sprite(str(face), f"face_{face}.tga", position=face_at, visible="false"))
              for face in range(1, 7)]
    states += [(f"r{a}{b}{axis}", sprite(f"{a}_{b}_{axis}", f"roll_{a}_{b}_{axis}.tga", position=face_at,
                                        visible="false")) for a, b, axis in roll_names()]
    indicators = [(f"i-{side}", [("id", side), ("position", at(origin, place)), ("sprites", [
        (f"n{face}", sprite(f"ind_{face}", f"ind_{face}.tga", visible="false")) for face in range(1, 7)])])
        for side, place in INDICATORS.items()]
    return [("id", f"cube{index + 1}"),
            ("buttons", [(f"b-{direction}", arrow_button(direction, origin)) for direction in ARROWS]),
            ("states", states), ("indicators", indicators)]


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    return [("groups", [
        ("g01-background", [
            ("id", "floorsafe_background"),
            ("sprites", [("s01-back", sprite("background", "background.tga",
                                             scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}")),
                         ("s02-note", sprite("note", NOTE, position="%d|%d" % NOTE_POSITION))]),
        ]),
        ("g02-backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
        ("g03-cubes", [(f"c{index + 1}", cube_entry(index)) for index in range(5)]),
    ])]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    data.write_bytes(f"{FOLDER}/{NOTE}", note().tga())
    for face in range(1, 7):
        data.write_bytes(f"{FOLDER}/face_{face}.tga", face_picture(face))
        data.write_bytes(f"{FOLDER}/ind_{face}.tga", indicator_picture(face))
    for a, b, axis in roll_names():
        data.write_bytes(f"{FOLDER}/roll_{a}_{b}_{axis}.tga", roll_picture(a, b, axis))
    for direction in ARROWS:
        data.write_bytes(f"{FOLDER}/arrow_{direction}_n.tga", arrow_picture(direction, ARROW_COLOUR))
        data.write_bytes(f"{FOLDER}/arrow_{direction}_x.tga", arrow_picture(direction, DISABLED_COLOUR))
    puzzle_scenes.write_scene(data, TARGET)
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
