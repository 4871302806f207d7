"""The slide box puzzle's data, drawn here in flat distinct colours.

- textures/puzzles/sliderbox/lockbox_puzzle_layout.txt: "groups" holds
  "g01-background" (group "sliderbox_background": BACKGROUND_SIZE picture
  of BACKGROUND_COLOUR scaled BACKGROUND_SCALE times to the screen, titled
  "LOCK BOX" as the bench and the box name it, with the box BOX_RECT (in
  screen pixels) of BOX_COLOUR labelled "LOCK BOX"),
  "g02-backbutton" (the button "back_btn" at BACK_POSITION, the general
  back-button pictures) and "g03-pieces", the two BARS:
  - "vbar", "vertical", at VBAR_POSITION, solved at stop 1: a VBAR_SIZE
    picture of BAR_COLOUR labelled "V" with the arrows "up" at its top and
    "down" at its bottom;
  - "hbar", "horizontal", at HBAR_POSITION, solved at stop 2: a HBAR_SIZE
    picture of BAR_COLOUR labelled "H BAR" with the arrows "left" at its
    left end and "right" at its right end.
  Each arrow is an ARROW_SIZE button: ARROW_COLOUR with a white triangle
  pointing its way ("arrow_<id>_n.tga"), greyed when disabled
  ("arrow_<id>_x.tga", DISABLED_COLOUR). The bars are drawn half
  transparent by the puzzle.
- sounds/slide.wav: SLIDE_SECONDS of a tone.
- sounds/hi07_tn.ogg, 2st14_tn.ogg: the hint and case lines, with their
  subtitles in "scenes/vo_subtitles.txt".
- movies/LockBox_Open.bik: the box opening (drawn by story_movies.py),
  which leads to "case01/dollansapt" at
  "vp_bedroom", where "sta_cu_1fd03_visible" opens the close-up "cu_1fd03"
  (the open box; puzzle_scenes.py).
- The riverbank's vp02 holds the general hotspot "lockbox" (LOCKBOX_BOUNDS
  at LOCKBOX_POSITION): using it sets ACTIVATION_STATE.
"""

import tempfile

from . import media, puzzle_scenes
from .drawing import Canvas, WHITE
from .layouts import sprite, state

FOLDER = "textures/puzzles/sliderbox"
LAYOUT = f"{FOLDER}/lockbox_puzzle_layout.txt"
ACTIVATION_STATE = "sta_slideboxpuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x3A, 0x2A, 0x20)
BOX_RECT = (8, 80, 352, 352)
BOX_COLOUR = (0x70, 0x50, 0x30)
BACK_POSITION = (740, 20)

BAR_COLOUR = (0xC8, 0xC8, 0xD8)
ARROW_COLOUR = (0x20, 0x80, 0x40)
DISABLED_COLOUR = (0x60, 0x60, 0x60)
ARROW_SIZE = (24, 24)
VBAR_SIZE = (24, 160)
HBAR_SIZE = (160, 24)
VBAR_POSITION = (300, 139)
HBAR_POSITION = (56, 300)
# id: (type, position, solving stop, picture size, label, arrows (id, x, y))
BARS = {
    "vbar": ("vertical", VBAR_POSITION, 1, VBAR_SIZE, "V", [("up", 0, 0), ("down", 0, VBAR_SIZE[1] - 24)]),
    "hbar": ("horizontal", HBAR_POSITION, 2, HBAR_SIZE, "H BAR", [("left", 0, 0), ("right", HBAR_SIZE[0] - 24, 0)]),
}

SLIDE_SECONDS = 0.3
RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "hi07_tn": (1.0, 523.0, "Every bar has one stop that frees the lid."),
    "2st14_tn": (1.0, 554.0, "A lock box with sliding bars. Three stops each."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

MOVIE = "LockBox_Open.bik"
TARGET = puzzle_scenes.small_scene("case01/dollansapt", "vp_bedroom", (0x50, 0x40, 0x60), (0x30, 0x28, 0x20),
                                   "cu_1fd03", "sta_cu_1fd03_visible")
SAVE_THUMBNAILS = [puzzle_scenes.save_thumbnail(TARGET)]

LOCKBOX_BOUNDS = (0, 0, 60, 40)
LOCKBOX_POSITION = (250, 250)
RIVERBANK_VP02_HOTSPOTS = [[
    ("type", "general"), ("id", "lockbox"), ("enabled", "script[true]"),
    ("boundary", [("type", "rectangle"), ("coords", "%d|%d|%d|%d" % LOCKBOX_BOUNDS),
                  ("position", "%d|%d" % LOCKBOX_POSITION)]),
    ("data", [
        ("multicursor", [
            ("position", "280|220"),
            ("look", [("enabled", "script[false]")]),
            ("collect", [("enabled", "script[false]")]),
            ("use", [("enabled", "script[true]"), ("statechanges", f"{ACTIVATION_STATE}|boolean|true")]),
            ("analyze", [("enabled", "script[false]")]),
        ]),
        ("objectofinterest", [("id", "lockbox")]),
    ]),
]]


def background():
    width, height = BACKGROUND_SIZE
    canvas = Canvas(width, height, BACKGROUND_COLOUR)
    x0, y0, x1, y1 = (v // BACKGROUND_SCALE for v in BOX_RECT)
    canvas.rect(x0, y0, x1 - x0, y1 - y0, BOX_COLOUR)
    canvas.centred_text("LOCK BOX", 1, (0xF0, 0xE0, 0xC0), cx=(x0 + x1) / 2, cy=y0 + 6)
    canvas.centred_text("LOCK BOX", 2, (0xF0, 0xE0, 0xC0), cx=BACKGROUND_SIZE[0] / 2, cy=10)
    return canvas.tga(24)


def bar_picture(size, label):
    canvas = Canvas(*size, BAR_COLOUR)
    canvas.frame(2, (0x40, 0x40, 0x50))
    canvas.centred_text(label, 2, (0x20, 0x20, 0x30))
    return canvas.tga(24)


def arrow_picture(direction, colour):
    width, height = ARROW_SIZE
    canvas = Canvas(width, height, colour)
    canvas.frame(1, WHITE)
    points = {
        "up": [(12, 5), (19, 17), (5, 17)],
        "down": [(5, 7), (19, 7), (12, 19)],
        "left": [(5, 12), (17, 5), (17, 19)],
        "right": [(7, 5), (19, 12), (7, 19)],
    }[direction]
    canvas.polygon(points, WHITE)
    return canvas.tga(24)


def arrow_button(direction, x, y):
    return [("id", direction), ("position", f"{x}|{y}"), ("relativez", "5"), ("states", [
        ("st01", state("n", "sprite", sprite(f"arrow_{direction}_n", f"arrow_{direction}_n.tga"))),
        ("st02", state("x", "sprite", sprite(f"arrow_{direction}_x", f"arrow_{direction}_x.tga"))),
    ])]


def bar_entry(ident):
    kind, (x, y), solved, _, _, arrows = BARS[ident]
    return [
        ("id", ident), ("type", kind), ("position", f"{x}|{y}"), ("solved", str(solved)),
        ("sprites", [("s01-bar", sprite(f"{ident}_picture", f"{ident}.tga"))]),
        ("buttons", [(f"b{i + 1:02d}-{arrow}", arrow_button(arrow, ax, ay))
                     for i, (arrow, ax, ay) in enumerate(arrows)]),
    ]


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    return [("groups", [
        ("g01-background", [
            ("id", "sliderbox_background"),
            ("sprites", [("s01-back", sprite("background", "background.tga",
                                             scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}"))]),
        ]),
        ("g02-backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
        ("g03-pieces", [(f"p{i + 1:02d}-{ident}", bar_entry(ident)) for i, ident in enumerate(BARS)]),
    ])]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    for ident, (_, _, _, size, label, arrows) in BARS.items():
        data.write_bytes(f"{FOLDER}/{ident}.tga", bar_picture(size, label))
        for arrow, _, _ in arrows:
            data.write_bytes(f"{FOLDER}/arrow_{arrow}_n.tga", arrow_picture(arrow, ARROW_COLOUR))
            data.write_bytes(f"{FOLDER}/arrow_{arrow}_x.tga", arrow_picture(arrow, DISABLED_COLOUR))
    data.write_bytes("sounds/slide.wav", media.tone_wav(RATE, 1, SLIDE_SECONDS, 330.0))
    puzzle_scenes.write_scene(data, TARGET)
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
