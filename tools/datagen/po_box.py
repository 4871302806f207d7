"""The post-office box puzzle's data, drawn here in flat distinct colours.

- textures/puzzles/pobox/POBox_layout.txt: "g01-background" (the sprite
  "background": BACKGROUND_SIZE picture of BACKGROUND_COLOUR scaled
  BACKGROUND_SCALE times to the screen, the box's door DOOR_RECT (screen
  pixels) of DOOR_COLOUR labelled "PO BOX 1207", and a pointer above each
  dial), "g02-dials" (the four dials "dial1" .. "dial4", dial i's group at
  dial_position(i); its "sprite" the DIAL_SIZE picture "dial.tga" turning
  about its middle, and its "button" a clear DIAL_SIZE area
  "dial_hit.tga") and "backbutton" (the button "back_btn" at BACK_POSITION,
  the general back-button pictures).
- dial.tga: a disc of DIAL_COLOUR with the digits 0 to 9 round its rim,
  digit k a tenth of a turn further counter-clockwise than k - 1, so that
  the dial turned by -36 degrees per digit shows the digit at the top, and
  a MARK_COLOUR dot of MARK_RADIUS inside the 0, MARK_DISTANCE from the
  middle. The combination the box opens on is the game's own (its code),
  COMBINATION: the receipt of the box's rent gives it, once its three
  pieces are laid in (receipt.py, puzzle_clues.py).
- movies/UPS_BoxCorvell.bik: the box opening (drawn by story_movies.py), which
  leads to "case04/upsstore" at "vp_mailboxesleft", where
  "sta_cu_4mb02_visible" opens the close-up "cu_4mb02" (the open box;
  puzzle_scenes.py).
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "pobox" (POBOX_BOUNDS at
  POBOX_POSITION): using it sets ACTIVATION_STATE.
- In the store, box 1207 (rooms.BOX_1207) is drawn open once the puzzle is
  solved (SOLVED): the display group's OPEN_MEMBER through the general
  hotspot over the box, whose look says OPEN_LINE.
"""

import math
import tempfile

from . import line_motion, media, puzzle_scenes, rooms
from .drawing import Canvas, Shown
from .layouts import sprite, state

FOLDER = "textures/puzzles/pobox"
LAYOUT = f"{FOLDER}/POBox_layout.txt"
ACTIVATION_STATE = "sta_poboxpuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x20, 0x28, 0x40)
DOOR_RECT = (120, 120, 680, 440)
DOOR_COLOUR = (0x60, 0x68, 0x78)
POINTER_COLOUR = (0xF0, 0xF0, 0xF0)
BACK_POSITION = (740, 20)

DIAL_SIZE = (96, 96)
DIAL_COLOUR = (0xC8, 0xA8, 0x50)
DIGIT_COLOUR = (0x20, 0x18, 0x08)
DIGIT_DISTANCE = 33
MARK_COLOUR = (0xD0, 0x20, 0x20)
MARK_RADIUS = 5
MARK_DISTANCE = 14

# The dials' digits that open the box, left to right (the middle two also
# open it swapped).
COMBINATION = "2581"

MOVIE = "UPS_BoxCorvell.bik"
# Case 4 reaches the store from its hotel room: there the riverbank door
# leads on only in the first case (to the yard, whose wall holds the PO box),
# and a door leads back to the hotel only in the fourth.
SOLVED = "evt_poboxpuzzle_solved"
# Once opened, box 1207 stands open on the store's wall, as its cut scene
# left it: the sprite OPEN_MEMBER of the viewpoint's display group
# (OPEN_PICTURE: the dark inside with a parcel and letters, over the box's
# door alone) drawn through the hotspot over the box, which then says what
# lies inside ("box1207_open").
STORE_VIEWPOINT = "vp_mailboxesleft"
OPEN_MEMBER = "box1207_open"
OPEN_PICTURE = "box1207_open.tga"
INSIDE = (22, 20, 18)
PARCEL = (0xB0, 0x88, 0x58)
LETTERS = (0xF0, 0xE8, 0xD0)
OPEN_LINE = "box1207_open"
LINES = {OPEN_LINE: (1120.0, "Box 1207 stands open: letters and a parcel inside.")}
VO_SUBTITLES = [(line, text) for line, (_, text) in LINES.items()]
LINE_MOTIONS = [(line, line_motion.seconds(text)) for line, (_, text) in LINES.items()]
OPEN_BOX = [
    ("type", "general"), ("id", rooms.BOX_1207), ("enabled", f"script[event[{SOLVED}]]"),
    ("display", [("memberid", OPEN_MEMBER), ("visible", f"script[event[{SOLVED}]]")]),
    ("boundary", None),
    ("data", [
        ("multicursor", [("position", None), ("look", [("enabled", "script[true]")]),
                         ("collect", [("enabled", "script[false]")]), ("use", [("enabled", "script[false]")]),
                         ("analyze", [("enabled", "script[false]")])]),
        ("voiceovers", [("look", f"{OPEN_LINE}|tarno")]),
    ]),
]


def open_box_picture():
    """The open box over its door's pixels of the store's picture,
    transparent elsewhere, and its place on the screen."""
    def colour_at(x, y, u, v):
        if v > 0.45 and u < 0.5:
            return LETTERS
        if v > 0.3 and u >= 0.55:
            return PARCEL
        return INSIDE
    return TARGET.view(STORE_VIEWPOINT).picture.overlay(rooms.BOX_1207, colour_at)


def store_displays():
    (x, y), _ = open_box_picture()
    return {STORE_VIEWPOINT: [[("id", OPEN_MEMBER), ("texture", OPEN_PICTURE), ("position", f"{x}|{y}")]]}


TARGET = puzzle_scenes.small_scene("case04/upsstore", STORE_VIEWPOINT, (0x48, 0x50, 0x60), (0x30, 0x30, 0x38),
                                   "cu_4mb02", "sta_cu_4mb02_visible",
                                   exits=[rooms.case_door(("case04/victimshotel", "vp01", "HOTEL"), 4,
                                                          rooms.OTHER_BUILDING_LINE)],
                                   back=rooms.CASE1_BACK_TO_THE_WALL,
                                   extras=[rooms.Extra(STORE_VIEWPOINT, OPEN_BOX)],
                                   pictures={OPEN_PICTURE: lambda: open_box_picture()[1]},
                                   displays=store_displays)
SAVE_THUMBNAILS = [puzzle_scenes.save_thumbnail(TARGET)]

POBOX_BOUNDS = (0, 0, 60, 40)
POBOX_POSITION = (450, 200)
RIVERBANK_VP02_HOTSPOTS = [[
    ("type", "general"), ("id", "pobox"), ("enabled", "script[true]"),
    ("boundary", [("type", "rectangle"), ("coords", "%d|%d|%d|%d" % POBOX_BOUNDS),
                  ("position", "%d|%d" % POBOX_POSITION)]),
    ("data", [
        ("multicursor", [
            ("position", "480|170"),
            ("look", [("enabled", "script[false]")]),
            ("collect", [("enabled", "script[false]")]),
            ("use", [("enabled", "script[true]"), ("statechanges", f"{ACTIVATION_STATE}|boolean|true")]),
            ("analyze", [("enabled", "script[false]")]),
        ]),
        ("objectofinterest", [("id", "pobox")]),
    ]),
]]


def dial_position(index):
    """Screen place of the group of dial index (0 to 3)."""
    return (200 - DIAL_SIZE[0] // 2 + index * 140, 300 - DIAL_SIZE[1] // 2)


def background():
    width, height = BACKGROUND_SIZE
    canvas = Canvas(width, height, BACKGROUND_COLOUR, shown=Shown(BACKGROUND_SCALE))
    x0, y0, x1, y1 = (v // BACKGROUND_SCALE for v in DOOR_RECT)
    canvas.rect(x0, y0, x1 - x0, y1 - y0, DOOR_COLOUR)
    canvas.centred_text("PO BOX 1207", 2, (0xF0, 0xF0, 0xE0), cx=100, cy=y0 + 10)
    for index in range(4):
        x, y = dial_position(index)
        cx, tip = (x + DIAL_SIZE[0] // 2) // BACKGROUND_SCALE, y // BACKGROUND_SCALE
        canvas.polygon([(cx - 3, tip - 4), (cx + 3, tip - 4), (cx, tip)], POINTER_COLOUR)
    return canvas.tga(24)


def dial_picture():
    width, height = DIAL_SIZE
    cx, cy = width / 2, height / 2
    canvas = Canvas(width, height)
    canvas.disc(cx, cy, width / 2, DIAL_COLOUR + (255,))
    for digit in range(10):
        angle = math.radians(36 * digit)
        canvas.centred_text(str(digit), 2, DIGIT_COLOUR + (255,), cx=cx - DIGIT_DISTANCE * math.sin(angle),
                            cy=cy - DIGIT_DISTANCE * math.cos(angle))
    canvas.disc(cx, cy - MARK_DISTANCE, MARK_RADIUS, MARK_COLOUR + (255,))
    return canvas.tga()


def dial_entry(index):
    x, y = dial_position(index)
    width, height = DIAL_SIZE
    middle = f"{width // 2}|{height // 2}"
    return [
        ("id", f"dial{index + 1}"), ("position", f"{x}|{y}"),
        ("sprite", sprite(f"dial{index + 1}_picture", "dial.tga", center=middle, position=middle)),
        ("button", [("id", f"dial{index + 1}_btn"), ("states", [
            ("st01", state("n", "sprite", sprite(f"dial{index + 1}_hit", "dial_hit.tga"))),
        ])]),
    ]


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    return [
        ("g01-background", sprite("background", "background.tga", scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}")),
        ("g02-dials", [(f"d{index + 1}", dial_entry(index)) for index in range(4)]),
        ("backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
    ]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    data.write_bytes(f"{FOLDER}/dial.tga", dial_picture())
    data.write_bytes(f"{FOLDER}/dial_hit.tga", Canvas(*DIAL_SIZE).tga())
    puzzle_scenes.write_scene(data, TARGET)
    with tempfile.TemporaryDirectory() as work:
        for line, (frequency, text) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", 22050, 1,
                                                                     line_motion.seconds(text), frequency))
