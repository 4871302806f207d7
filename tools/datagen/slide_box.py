"""The slide box puzzle's data, drawn here in flat distinct colours.

- textures/puzzles/sliderbox/lockbox_puzzle_layout.txt: "groups" holds
  "g01-background" (group "sliderbox_background": BACKGROUND_SIZE picture
  of BACKGROUND_COLOUR scaled BACKGROUND_SCALE times to the screen, titled
  "LOCK BOX" as the bench and the box name it, with the box BOX_RECT (in
  screen pixels) of BOX_COLOUR, its edge BOX_EDGE wide, labelled "LOCK
  BOX", filling the screen under the title and left of the
  back button, and a GROOVE_COLOUR groove under each bar's whole travel,
  GROOVE_MARGIN round it), "g02-backbutton" (the button "back_btn" at
  BACK_POSITION, the general back-button pictures) and "g03-pieces", the
  two BARS:
  - "vbar", "vertical", at VBAR_POSITION, solved at stop 1: a VBAR_SIZE
    picture of BAR_COLOUR labelled "V" with the arrows "up" at its top and
    "down" at its bottom;
  - "hbar", "horizontal", at HBAR_POSITION, solved at stop 2: a HBAR_SIZE
    picture of BAR_COLOUR labelled "H BAR" with the arrows "left" at its
    left end and "right" at its right end.
  A bar's group stands at the game's stops (STOPS: screen places of its
  origin); its picture and arrows lie BAR_OFFSET from the origin, so that
  the bars reach across the box. Each arrow is an ARROW_SIZE button:
  ARROW_COLOUR with a white triangle pointing its way ("arrow_<id>_n.tga"),
  greyed when disabled ("arrow_<id>_x.tga", DISABLED_COLOUR). The bars are
  drawn half transparent by the puzzle, over their grooves: their white
  labels read on them at every stop (check_screen). Each bar carries a
  BRASS notch NOTCH along its travel from its picture's start, and the
  background group holds, for each bar, a brass pointer
  ("pointer_<bar>.tga", POINTER_SIZE) beside its groove whose tip points
  where the notch stands at the bar's solving stop: the stop that frees
  the lid shows on the box (puzzle_clues.py).
- sounds/slide.wav: SLIDE_SECONDS of a tone.
- sounds/hi07_tn.ogg, 2st14_tn.ogg: the hint and case lines, with their
  subtitles in "scenes/vo_subtitles.txt".
- movies/LockBox_Open.bik: the box opening (drawn by story_movies.py),
  which leads to "case01/dollansapt" at
  "vp_bedroom", where "sta_cu_1fd03_visible" opens the close-up "cu_1fd03"
  (the open box; puzzle_scenes.py).
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "lockbox" (LOCKBOX_BOUNDS
  at LOCKBOX_POSITION): using it sets ACTIVATION_STATE.
"""

import tempfile

from . import media, puzzle_scenes
from .drawing import WHITE, Canvas, Screen, Shown, label_scale
from .layouts import sprite, state

FOLDER = "textures/puzzles/sliderbox"
LAYOUT = f"{FOLDER}/lockbox_puzzle_layout.txt"
ACTIVATION_STATE = "sta_slideboxpuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x3A, 0x2A, 0x20)
# The box (screen pixels, on the background's texels) and its darker edge.
BOX_RECT = (32, 80, 728, 568)
BOX_EDGE = 8
BOX_COLOUR = (0x46, 0x30, 0x1C)
GROOVE_COLOUR = (0x06, 0x04, 0x02)
GROOVE_MARGIN = 8
BACK_POSITION = (740, 20)

BAR_COLOUR = (0x00, 0x00, 0x00)
BAR_EDGE = (0x60, 0x60, 0x70)
BAR_LABEL = (0xFF, 0xFF, 0xFF)
BAR_BLEND = 0.5
ARROW_COLOUR = (0x20, 0x80, 0x40)
DISABLED_COLOUR = (0x60, 0x60, 0x60)
ARROW_SIZE = (24, 24)
VBAR_SIZE = (48, 300)
HBAR_SIZE = (400, 48)
# The game's stops of a bar's origin: x of a horizontal bar, y of a
# vertical one.
STOPS = {"horizontal": (18, 56, 95), "vertical": (98, 139, 179)}
VBAR_POSITION = (600, STOPS["vertical"][1])
HBAR_POSITION = (STOPS["horizontal"][1], 400)
# Where a bar's picture lies from its group's origin.
BAR_OFFSET = {"horizontal": (52, 0), "vertical": (0, 0)}
# id: (type, position, solving stop, picture size, label, arrows (id, x, y) on the picture)
BARS = {
    "vbar": ("vertical", VBAR_POSITION, 1, VBAR_SIZE, "V",
             [("up", 12, 4), ("down", 12, VBAR_SIZE[1] - 28)]),
    "hbar": ("horizontal", HBAR_POSITION, 2, HBAR_SIZE, "H BAR",
             [("left", 4, 12), ("right", HBAR_SIZE[0] - 28, 12)]),
}

# The brass notch across each bar (its start along the bar's travel from the
# picture's edge, and its width) and the brass pointers on the box that
# show where it stands at the bar's solving stop, POINTER_GAP off the
# groove.
BRASS = (0xFF, 0xD8, 0x50)
NOTCH = (40, 6)
POINTER_SIZE = (16, 14)
POINTER_GAP = 2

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


def travel(ident):
    """The screen rectangle (x0, y0, x1, y1) that the bar's picture covers at
    one stop or another."""
    kind, (x, y), _, (width, height), _, _ = BARS[ident]
    dx, dy = BAR_OFFSET[kind]
    first, last = STOPS[kind][0], STOPS[kind][-1]
    if kind == "horizontal":
        return (first + dx, y + dy, last + dx + width, y + dy + height)
    return (x + dx, first + dy, x + dx + width, last + dy + height)


def background():
    width, height = BACKGROUND_SIZE
    canvas = Canvas(width, height, BACKGROUND_COLOUR, shown=Shown(BACKGROUND_SCALE))
    s = BACKGROUND_SCALE
    x0, y0, x1, y1 = (v // s for v in BOX_RECT)
    canvas.rect(x0, y0, x1 - x0, y1 - y0, shade(BOX_COLOUR, 0.7))
    edge = BOX_EDGE // s
    canvas.rect(x0 + edge, y0 + edge, x1 - x0 - 2 * edge, y1 - y0 - 2 * edge, BOX_COLOUR)
    for ident in BARS:
        gx0, gy0, gx1, gy1 = travel(ident)
        m = GROOVE_MARGIN
        left, top = (gx0 - m) // s, (gy0 - m) // s
        canvas.rect(left, top, -(-(gx1 + m) // s) - left, -(-(gy1 + m) // s) - top, GROOVE_COLOUR)
    canvas.centred_text("LOCK BOX", 1, (0xF0, 0xE0, 0xC0), cx=(x0 + x1) / 2, cy=y0 + edge + 6)
    canvas.centred_text("LOCK BOX", 2, (0xF0, 0xE0, 0xC0), cx=BACKGROUND_SIZE[0] / 2, cy=10)
    return canvas


def shade(colour, amount):
    return tuple(min(255, int(round(c * amount))) for c in colour)


def notch_at(ident, stop):
    """The screen coordinate along the bar's travel of its notch's middle
    at stop (x of a horizontal bar, y of a vertical one)."""
    kind = BARS[ident][0]
    offset = BAR_OFFSET[kind][0 if kind == "horizontal" else 1]
    return STOPS[kind][stop] + offset + NOTCH[0] + NOTCH[1] / 2


def pointer(ident):
    """(picture, its screen place) of the bar's pointer: a triangle beside
    the groove, its tip at the notch's place at the solving stop."""
    kind, (x, y), solved, _, _, _ = BARS[ident]
    width, height = POINTER_SIZE
    at = notch_at(ident, solved)
    gx0, gy0, _, _ = travel(ident)
    if kind == "horizontal":
        canvas = Canvas(width, height)
        canvas.polygon([(0, 0), (width, 0), (width / 2, height)], BRASS)
        return canvas, (int(at - width / 2), gy0 - GROOVE_MARGIN - POINTER_GAP - height)
    canvas = Canvas(height, width)
    canvas.polygon([(0, 0), (height, width / 2), (0, width)], BRASS)
    return canvas, (gx0 - GROOVE_MARGIN - POINTER_GAP - height, int(at - width / 2))


def pointer_faults():
    """Each bar's pointer points at its notch's place at its solving stop,
    and at no other stop's."""
    faults = []
    for ident, (kind, _, solved, _, _, _) in BARS.items():
        canvas, (x, y) = pointer(ident)
        tip = x + canvas.width / 2 if kind == "horizontal" else y + canvas.height / 2
        if abs(tip - notch_at(ident, solved)) > 1:
            faults.append(f"{ident}'s pointer misses its solving stop")
        if any(abs(tip - notch_at(ident, stop)) <= NOTCH[1] for stop in range(3) if stop != solved):
            faults.append(f"{ident}'s pointer also meets another stop")
    return faults


def bar_picture(size, label):
    canvas = Canvas(*size, BAR_COLOUR)
    canvas.frame(2, BAR_EDGE)
    start, width = NOTCH
    if size[0] > size[1]:
        canvas.rect(start, 0, width, size[1], BRASS)
    else:
        canvas.rect(0, start, size[0], width, BRASS)
    # The largest letters that fit: the bar is drawn half transparent, and
    # only broad strokes keep their colour on the player's display.
    canvas.centred_text(label, label_scale(label, *size, edge=2, largest=5), BAR_LABEL)
    return canvas


def check_screen():
    """The box with both bars, half transparent over their grooves, at each
    of their stops: every text reads on its plate."""
    for stop in range(3):
        screen = Screen()
        screen.place(background(), 0, 0, BACKGROUND_SCALE)
        for ident, (kind, (x, y), _, size, label, _) in BARS.items():
            dx, dy = BAR_OFFSET[kind]
            if kind == "horizontal":
                x = STOPS[kind][stop]
            else:
                y = STOPS[kind][stop]
            screen.place(bar_picture(size, label), x + dx, y + dy, blend=BAR_BLEND)
        screen.check_texts()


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
    """The arrow's button at (x, y) of its bar's group."""
    return [("id", direction), ("position", f"{x}|{y}"), ("relativez", "5"), ("states", [
        ("st01", state("n", "sprite", sprite(f"arrow_{direction}_n", f"arrow_{direction}_n.tga"))),
        ("st02", state("x", "sprite", sprite(f"arrow_{direction}_x", f"arrow_{direction}_x.tga"))),
    ])]


def bar_entry(ident):
    kind, (x, y), solved, _, _, arrows = BARS[ident]
    dx, dy = BAR_OFFSET[kind]
    return [
        ("id", ident), ("type", kind), ("position", f"{x}|{y}"), ("solved", str(solved)),
        ("sprites", [("s01-bar", sprite(f"{ident}_picture", f"{ident}.tga", position=f"{dx}|{dy}"))]),
        ("buttons", [(f"b{i + 1:02d}-{arrow}", arrow_button(arrow, ax + dx, ay + dy))
                     for i, (arrow, ax, ay) in enumerate(arrows)]),
    ]


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    return [("groups", [
        ("g01-background", [
            ("id", "sliderbox_background"),
            ("sprites", [("s01-back", sprite("background", "background.tga",
                                             scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}"))]
             + [(f"s02-pointer-{ident}", sprite(f"pointer_{ident}", f"pointer_{ident}.tga",
                                                 position="%d|%d" % pointer(ident)[1])) for ident in BARS]),
        ]),
        ("g02-backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
        ("g03-pieces", [(f"p{i + 1:02d}-{ident}", bar_entry(ident)) for i, ident in enumerate(BARS)]),
    ])]


def write(data):
    data.write_proplist(LAYOUT, layout())
    check_screen()
    data.write_bytes(f"{FOLDER}/background.tga", background().tga(24))
    for ident in BARS:
        data.write_bytes(f"{FOLDER}/pointer_{ident}.tga", pointer(ident)[0].tga())
    for ident, (_, _, _, size, label, arrows) in BARS.items():
        data.write_bytes(f"{FOLDER}/{ident}.tga", bar_picture(size, label).tga(24))
        for arrow, _, _ in arrows:
            data.write_bytes(f"{FOLDER}/arrow_{arrow}_n.tga", arrow_picture(arrow, ARROW_COLOUR))
            data.write_bytes(f"{FOLDER}/arrow_{arrow}_x.tga", arrow_picture(arrow, DISABLED_COLOUR))
    data.write_bytes("sounds/slide.wav", media.tone_wav(RATE, 1, SLIDE_SECONDS, 330.0))
    puzzle_scenes.write_scene(data, TARGET)
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
