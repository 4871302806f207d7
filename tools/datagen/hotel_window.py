"""The hotel window puzzle's data and the riverbank hotspot that opens it,
drawn here in flat distinct colours.

- textures/puzzles/hotel_window/layout.txt: "background" is the sprite
  "background", a VIEW_SIZE picture of the view out of the window (a night
  sky over a row of buildings, one of them with the red sign "HOTEL" and its
  lit windows), scaled SCALE times to the 800 x 600 screen; "polaroid" is
  the sprite "polaroid", a POLAROID_SIZE picture scaled SCALE times: a white
  frame round the part of the view that lies under it when its top left is
  at the target point (the puzzle's kTargetX, kTargetY = TARGET); "backbutton"
  is the button "back_btn" at BACK_POSITION with the general back-button
  pictures (voice_lines.py).
- sounds/hi17_tn.ogg, 3pm17a_tn.ogg: the easy skill's first-open hint and
  the solved comment, with their subtitles in "scenes/vo_subtitles.txt".
- The evidence item "3pm17" (the polaroid), its picture item_tiles'.
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "hotelwindow"
  (WINDOW_BOUNDS at WINDOW_POSITION): using it sets ACTIVATION_STATE, which
  opens the puzzle.
"""

import tempfile

from . import item_tiles, media
from .drawing import Canvas, Shown
from .layouts import sprite

FOLDER = "textures/puzzles/hotel_window"
LAYOUT = f"{FOLDER}/layout.txt"
ACTIVATION_STATE = "sta_hotelwindowpuzzle_active"

VIEW_SIZE = (200, 150)
SCALE = 4
SKY_COLOUR = (0x10, 0x18, 0x40)
BUILDING_COLOUR = (0x38, 0x38, 0x48)
HOTEL_COLOUR = (0x58, 0x40, 0x30)
SIGN_COLOUR = (0xA8, 0x14, 0x14)
LIT_COLOUR = (0xF0, 0xD0, 0x60)
FRAME_COLOUR = (0xF8, 0xF8, 0xF0)
BACK_POSITION = (740, 20)

# The photo's top left on the screen where it matches the view.
TARGET = (480, 200)
POLAROID_SIZE = (30, 25)
FRAME = 2

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "hi17_tn": (3.0, 349.0, "Hold the photo up to the window and line it up with the view."),
    "3pm17a_tn": (3.0, 466.0, "The photo was taken from this very window."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

ITEM = "3pm17"
INVENTORY_ITEMS = [(ITEM, [("type", "evidence"),
                           ("sprite", item_tiles.sprite_of(ITEM))])]

WINDOW_BOUNDS = (0, 0, 50, 40)
WINDOW_POSITION = (560, 40)
RIVERBANK_VP02_HOTSPOTS = [[
    ("type", "general"), ("id", "hotelwindow"), ("enabled", "script[true]"),
    ("boundary", [("type", "rectangle"), ("coords", "%d|%d|%d|%d" % WINDOW_BOUNDS),
                  ("position", "%d|%d" % WINDOW_POSITION)]),
    ("data", [
        ("multicursor", [
            ("position", "585|120"),
            ("look", [("enabled", "script[false]")]),
            ("collect", [("enabled", "script[false]")]),
            ("use", [("enabled", "script[true]"), ("statechanges", f"{ACTIVATION_STATE}|boolean|true")]),
            ("analyze", [("enabled", "script[false]")]),
        ]),
        ("objectofinterest", [("id", "hotelwindow")]),
    ]),
]]


def view():
    canvas = Canvas(*VIEW_SIZE, SKY_COLOUR, shown=Shown(SCALE))
    for x, top, width in ((0, 70, 40), (44, 55, 30), (150, 60, 50)):
        canvas.rect(x, top, width, VIEW_SIZE[1] - top, BUILDING_COLOUR)
    # The hotel the photo shows, with its sign and lit windows.
    canvas.rect(80, 40, 66, 110, HOTEL_COLOUR)
    canvas.rect(112, 52, 33, 10, SIGN_COLOUR)
    canvas.text(114, 54, "HOTEL", 1, (0xFF, 0xFF, 0xFF))
    for row in range(4):
        for col in range(4):
            canvas.rect(86 + col * 14, 70 + row * 18, 8, 10, LIT_COLOUR if (row + col) % 2 == 0 else SKY_COLOUR)
    canvas.centred_text("VIEW", 2, (0xC0, 0xC0, 0xE0), cy=10)
    return canvas


def polaroid(whole):
    left, top = TARGET[0] // SCALE, TARGET[1] // SCALE
    width, height = POLAROID_SIZE
    canvas = Canvas(width, height, FRAME_COLOUR)
    for y in range(FRAME, height - FRAME):
        canvas.rows[y][FRAME:width - FRAME] = whole.rows[top + y][left + FRAME:left + width - FRAME]
    return canvas.tga()


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    scale = f"{SCALE}|{SCALE}"
    return [
        ("background", sprite("background", "background.tga", scale=scale)),
        ("polaroid", sprite("polaroid", "polaroid.tga", scale=scale, relativez="10")),
        ("backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
    ]


def write(data):
    whole = view()
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", whole.tga())
    data.write_bytes(f"{FOLDER}/polaroid.tga", polaroid(whole))
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
