"""The map puzzle's data and the close-up line that shows the map, drawn here
in flat colours.

- textures/puzzles/map_puzzle/map_puzzle.txt: "groups.g01-background" (group
  "map_background": the map, a MAP_SIZE picture shown unscaled over the
  800 x 600 screen: a sheet on a table with the river, the beach and the
  sandcastle, the wall with the old gate, the chapel with its tombstone and
  the Zammaro place, each named, and the dotted way between them) and
  "clues", the four CLUES in order, each a group holding one CLUE_SIZE tag
  of its colour naming its place, pinned beside it at its position, shown
  while its "show" script holds: a test of its clue event.
- The riverbank's vp01 close-up "cu_map_note" (RIVERBANK_VP01_CLOSEUPS),
  opened by CLOSEUP_STATE: the note pinned to the brick wall, its sketch of
  the beach with the sandcastle and a cross (closeup_pictures.py), and,
  after a silent lead-in that outlasts the fade-in, the voice-over
  "1ce09_tn", whose end raises "evt_1ce09_tn_sounddone", which
  shows the map for four seconds. sounds/1ce09_tn.ogg lasts LINE_SECONDS,
  with its subtitle. The riverbank holds the general hotspot "map_note"
  (NOTE_BOUNDS at NOTE_POSITION) at the viewpoint that shows the note on
  the alley's wall (hotspots.hotspots_of): using it sets CLOSEUP_STATE;
  the landing's and the alley's viewpoints list its close-up.
- The riverbank witness's interview gains the topic TOPIC ("The beach"),
  open once she has told about the body: its "conf" answer (good) speaks the three lines CLUE_LINES one after
  another, each showing the map with its clue while it plays; its "empa"
  answer (bad) speaks one line. Lines are tones of their lengths in
  TOPIC_LINES, with their subtitles in the interview's subtitle list.
"""

import tempfile

from . import closeup_pictures, contributions, interview_play, interviews, media
from .closeup_pictures import bar, paper, shade
from .drawing import Canvas, Screen, ink
from .layouts import sprite

FOLDER = "textures/puzzles/map_puzzle"
LAYOUT = f"{FOLDER}/map_puzzle.txt"
ACTIVATION_STATE = "sta_mappuzzle_active"

# The map: a sheet of paper on a table, drawn whole at the screen's size
# (MAP_SIZE, unscaled), in the style of the MAP note's sketch: the river at
# the top, the beach under it with the sandcastle, the stone wall with the
# old gate, the chapel with its tombstone at the lower left and the Zammaro
# place at the lower right, each named in pencil, a dotted path from one to
# the next (the witness's way up from the beach).
MAP_SIZE = (800, 600)
TABLE = (0x4A, 0x34, 0x22)
SHEET = (24, 16, 752, 568)
MAP_PAPER = (0xEE, 0xE2, 0xC0)
WATER = (0x90, 0xA8, 0xC0)
SAND = (0xE8, 0xD8, 0xA0)
GRASS = (0xC4, 0xD2, 0x9C)
STONE = (0x90, 0x88, 0x80)
PENCIL = (0x2C, 0x2C, 0x34)
MARK = (0xC0, 0x20, 0x20)
SHORE_Y, WALL_Y = 150, 262
# Where each place stands on the map (the middle of its drawing).
PLACES = {"sandcastle": (170, 192), "gate": (600, WALL_Y), "tombstone": (300, 400), "zammaro": (620, 400)}

CLUE_SIZE = (160, 30)
# Each clue is a tag pinned beside its place, named, in its colour; it shows
# once its clue is found (its "show" script tests its clue event). The map's
# places and tags keep above y 500, where the subtitle bar of the lines that
# show the map lies over it. Every tag lies on the map, CLUE_MARGIN inside
# its land (LAND), and clear of the names printed on it (check_clues).
# group id: (x, y, colour, label, show script)
CLUES = {
    "clue_sandcastle": (236, 190, (0xE0, 0xC0, 0x60), "SANDCASTLE", "event[evt_mappuzzle_sandcastle]"),
    "clue_gate": (584, 284, (0xE0, 0x70, 0x60), "OLD GATE", "event[evt_mappuzzle_gate]"),
    "clue_tombstone": (240, 452, (0xA8, 0xA8, 0xB8), "TOMBSTONE", "event[evt_mappuzzle_tombstone]"),
    "clue_zammaro": (545, 466, (0x80, 0xC0, 0x80), "ZAMMARO", "event[evt_mappuzzle_zammaro]"),
}
# The map's land inside the sheet's border (x0, y0, x1, y1), and how far
# inside it every tag keeps.
LAND = (SHEET[0] + 16, SHEET[1] + 50, SHEET[0] + SHEET[2] - 16, SHEET[1] + SHEET[3] - 16)
CLUE_MARGIN = 8

SCENE_FOLDER = "scenes/case01/riverbank"
CLOSEUP_STATE = "sta_cu_map_note_open"
CLOSEUP_EVENT = "evt_cu_map_note_opened"
CLOSEUP_LINE = "1ce09_tn"
RATE = 22050
LINE_SECONDS = 1.5
LINE_FREQUENCY = 698.0
VO_SUBTITLES = [(CLOSEUP_LINE, "A sketch of the beach, with a cross drawn in.")]

RIVERBANK_VP01_CLOSEUPS = [
    ("map_note", [
        ("id", "cu_map_note"),
        ("triggerstate", CLOSEUP_STATE),
        ("openedevent", CLOSEUP_EVENT),
        ("voiceover", closeup_pictures.lead_in("cu_map_note") + "|" + CLOSEUP_LINE),
        ("displaygroup", [
            ("id", "cu_map_note_group"),
            ("sprites", [closeup_pictures.background_sprite("cu_map_note")]),
        ]),
    ]),
]


NOTE_BOUNDS = (0, 0, 60, 40)
NOTE_POSITION = (600, 60)
RIVERBANK_VP01_HOTSPOTS = [
    contributions.use_hotspot("map_note", NOTE_BOUNDS, NOTE_POSITION, (630, 160), CLOSEUP_STATE)]
RIVERBANK_VP02_HOTSPOTS = RIVERBANK_VP01_HOTSPOTS
RIVERBANK_VP02_CLOSEUPS = RIVERBANK_VP01_CLOSEUPS

TOPIC = ("t7", "The beach")
# The clue lines start CLUE_STEP seconds apart, so that the map closes
# between them.
CLUE_LINES = ["113_2A2_CH", "114_2A2_IL", "115_2A2_FG"]
CLUE_STEP = 2.5
# line id: (seconds, frequency, subtitle)
TOPIC_LINES = {
    "113_2A2_CH": (1.5, 523.0, "He came up from the beach by the old gate."),
    "114_2A2_IL": (1.5, 554.0, "Past the tombstone at the chapel wall."),
    "115_2A2_FG": (1.5, 587.0, "And on to the Zammaro place."),
    "wit_t7_empa01": (0.6, 622.0, "The beach is the beach."),
}


def topic():
    key, _ = TOPIC
    clues = [(line, CLUE_STEP * i) for i, line in enumerate(CLUE_LINES)]
    return interview_play.added_topic(key, clues, [(f"wit_{key}_empa01", 0)])


def shore(y, left, right, amplitude, step):
    """The points of a wavy edge from right to left at about height y."""
    points = [(x, y + (amplitude if (x // step) % 2 else -amplitude)) for x in range(right, left, -step)]
    return points + [(left, y)]


def dotted(canvas, start, end, dots):
    (x0, y0), (x1, y1) = start, end
    for k in range(1, dots):
        t = k / dots
        canvas.rect(int(x0 + (x1 - x0) * t) - 2, int(y0 + (y1 - y0) * t) - 2, 5, 4, PENCIL)


def background():
    """The map, drawn whole; every name printed on it clear of the drawings
    round it."""
    canvas = Canvas(*MAP_SIZE, TABLE)
    paper(canvas, SHEET, MAP_PAPER)
    x0, y0, w, h = SHEET
    left, right, bottom = x0 + 16, x0 + w - 16, y0 + h - 16
    canvas.centred_text("CLUE MAP", 3, PENCIL, cx=400, cy=y0 + 26)
    # Land, the beach and the river, from the bottom up.
    canvas.rect(left, y0 + 50, right - left, bottom - y0 - 50, GRASS)
    canvas.polygon([(left, y0 + 50), (right, y0 + 50)] + shore(WALL_Y - 10, left, right, 6, 40), SAND)
    canvas.polygon([(left, y0 + 50), (right, y0 + 50)] + shore(SHORE_Y - 40, left, right, 10, 50), WATER)
    canvas.centred_text("RIVER", 2, (0x18, 0x20, 0x40), cx=400, cy=y0 + 74)
    canvas.centred_text("BEACH", 2, PENCIL, cx=400, cy=SHORE_Y + 20)
    # The stone wall between the beach and the land, the old gate in it.
    gx, gy = PLACES["gate"]
    canvas.rect(left, gy - 6, gx - 34 - left, 12, STONE)
    canvas.rect(gx + 34, gy - 6, right - gx - 34, 12, STONE)
    for post in (gx - 34, gx + 22):
        canvas.rect(post, gy - 26, 12, 40, shade(STONE, 0.7))
    bar(canvas, (gx - 22, gy - 20), (gx + 22, gy - 20), 6, shade(STONE, 0.7))
    for k in range(4):
        canvas.rect(gx - 18 + 11 * k, gy - 17, 3, 28, (0x60, 0x40, 0x28))
    canvas.text(gx + 50, gy - 46, "OLD GATE", 2, PENCIL)
    # The sandcastle with its flag.
    sx, sy = PLACES["sandcastle"]
    castle = (0xB0, 0x90, 0x50)
    canvas.rect(sx - 35, sy, 70, 30, castle)
    for x, top in ((sx - 35, sy - 20), (sx - 6, sy - 28), (sx + 23, sy - 20)):
        canvas.rect(x, top, 12, sy - top, castle)
    canvas.rect(sx, sy - 46, 2, 18, PENCIL)
    canvas.rect(sx + 2, sy - 46, 12, 8, MARK)
    canvas.text(sx - 58, sy + 34, "SANDCASTLE", 2, PENCIL)
    # The chapel, its cross and the tombstone at its wall.
    cx, cy = 170, 392
    canvas.polygon([(cx - 50, cy - 20), (cx, cy - 60), (cx + 50, cy - 20)], (0x80, 0x50, 0x40))
    canvas.rect(cx - 44, cy - 20, 88, 60, (0xD8, 0xD0, 0xC0))
    canvas.rect(cx - 10, cy + 10, 20, 30, (0x60, 0x40, 0x28))
    canvas.rect(cx - 2, cy - 86, 4, 28, PENCIL)
    canvas.rect(cx - 10, cy - 78, 20, 4, PENCIL)
    canvas.text(cx - 40, cy + 50, "CHAPEL", 2, PENCIL)
    tx, ty = PLACES["tombstone"]
    canvas.disc(tx, ty - 14, 14, STONE)
    canvas.rect(tx - 14, ty - 14, 28, 30, STONE)
    canvas.rect(tx - 2, ty - 18, 4, 20, shade(STONE, 0.6))
    canvas.rect(tx - 8, ty - 12, 16, 4, shade(STONE, 0.6))
    canvas.text(tx - 20, ty + 24, "TOMB", 2, PENCIL)
    # The Zammaro place: a house with its roof and door.
    zx, zy = PLACES["zammaro"]
    canvas.polygon([(zx - 70, zy - 20), (zx, zy - 70), (zx + 70, zy - 20)], (0x90, 0x30, 0x28))
    canvas.rect(zx - 60, zy - 20, 120, 60, (0xE0, 0xC8, 0x98))
    canvas.rect(zx - 12, zy + 6, 24, 34, (0x60, 0x40, 0x28))
    for wx in (zx - 46, zx + 24):
        canvas.rect(wx, zy - 8, 22, 18, (0x70, 0x90, 0xB0))
    canvas.text(zx - 42, zy + 44, "ZAMMARO", 2, PENCIL)
    # The way up from the beach, and a cross where it ends.
    stops = [(sx + 40, sy + 10), (gx, gy + 20), (tx + 20, ty - 10), (zx - 70, zy + 10)]
    for a, b in zip(stops, stops[1:]):
        dotted(canvas, a, b, 14)
    # The north arrow.
    nx, ny = right - 40, y0 + 100
    canvas.polygon([(nx, ny - 26), (nx + 10, ny), (nx - 10, ny)], PENCIL)
    canvas.centred_text("N", 2, PENCIL, cx=nx, cy=ny + 14)
    return canvas


def clue_tag(colour, label):
    """A clue's tag: a card of its colour with a dark edge, a red pin at its
    left and the place's name."""
    width, height = CLUE_SIZE
    canvas = Canvas(width, height, colour)
    canvas.frame(2, PENCIL)
    canvas.disc(16, height // 2, 6, MARK)
    canvas.centred_text(label, 2, ink(colour), cx=(width + 28) / 2, cy=height / 2)
    return canvas


def check_clues():
    """The map with every tag pinned on it, as the puzzle shows it once every
    clue is found: each tag on the land, CLUE_MARGIN inside it, and every
    name, printed or on a tag, reading clear of the others."""
    screen = Screen(*MAP_SIZE)
    screen.place(background(), 0, 0)
    x0, y0, x1, y1 = LAND
    for ident, (x, y, colour, label, _) in CLUES.items():
        width, height = CLUE_SIZE
        if x - CLUE_MARGIN < x0 or y - CLUE_MARGIN < y0 or x + width + CLUE_MARGIN > x1 or y + height > 500:
            raise ValueError(f"{ident} does not lie on the map")
        screen.place(clue_tag(colour, label), x, y)
    screen.check_texts()


def layout():
    clues = [(ident, [("id", ident), ("position", f"{x}|{y}"), ("show", f"script[{show}]"),
                      ("sprites", [("s01", sprite(f"{ident}_pic", f"{ident}.tga"))])])
             for ident, (x, y, _, _, show) in CLUES.items()]
    return [
        ("groups", [
            ("g01-background", [
                ("id", "map_background"),
                ("sprites", [("s01-back", sprite("background", "background.tga"))]),
            ]),
        ]),
        ("clues", clues),
    ]


def write(data):
    data.write_proplist(LAYOUT, layout())
    check_clues()
    data.write_bytes(f"{FOLDER}/background.tga", background().tga(24))
    for ident, (_, _, colour, label, _) in CLUES.items():
        data.write_bytes(f"{FOLDER}/{ident}.tga", clue_tag(colour, label).tga(24))
    data.write_bytes(f"{SCENE_FOLDER}/cu_map_note_bg.tga", closeup_pictures.picture("cu_map_note"))
    data.extend_proplist(f"interviews/{interviews.DATA_FILE}", [("topics", [topic()])])
    subtitles = [(f"{TOPIC[0]}_name", TOPIC[1])] + [(line, text) for line, (_, _, text) in TOPIC_LINES.items()]
    data.extend_proplist(f"interviews/{interviews.SUBTITLES_FILE}", subtitles)
    with tempfile.TemporaryDirectory() as work:
        data.write_bytes(f"sounds/{CLOSEUP_LINE}.ogg",
                         media.encode_sound(work, "libvorbis", RATE, 1, LINE_SECONDS, LINE_FREQUENCY))
        for line, (seconds, frequency, _) in TOPIC_LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
