"""The name-entry overlay's data and the riverbank hotspot that opens it,
drawn here in flat distinct colours.

- textures/expertcomputer/ec_background.tga: the expert computer's screen,
  a BACKGROUND_SIZE picture of SCREEN_COLOUR labelled "EXPERT COMPUTER",
  scaled BACKGROUND_SCALE times to the 800 x 600 screen.
- textures/puzzles/vorstane/layout.txt: "background" is that picture
  (built under //textures/expertcomputer); "puzzlebg.easy" and
  "puzzlebg.hard" are the panels PANEL_SIZE scaled PANEL_SCALE times at
  PANEL_POSITION, labelled "SURNAME" and, on the easy one, the hint
  "STARTS WITH V"; "button" is the template of the field buttons, a
  FIELD_SIZE box of FIELD_COLOUR, lighter under the pointer; "fields" holds
  eight selection marks "mark0" .. "mark7", FIELD_SIZE frames of
  MARK_COLOUR, each with its "position" (FIELDS); "backbutton" is the
  button "back_btn" at BACK_POSITION with the general back-button pictures
  (voice_lines.py). The letters are drawn in "OCRA18" by the puzzle.
- sounds/2re22_le.ogg, 2re22c_le.ogg, hi11_tn.ogg, 2re22a_le.ogg: the
  first opening's line, the later easy line, the easy hint and the solved
  line, with their subtitles in "scenes/vo_subtitles.txt".
- The research result "2ls08" (the name's records), type "reports", its
  picture item_tiles'.
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "vorstane"
  (NOTE_BOUNDS at NOTE_POSITION): using it sets ACTIVATION_STATE, which
  lays the overlay over the scene.
"""

import tempfile

from . import item_tiles, media
from .drawing import Canvas, Shown, labelled_button
from .layouts import sprite, state

FOLDER = "textures/puzzles/vorstane"
LAYOUT = f"{FOLDER}/layout.txt"
BACKGROUND_FILE = "textures/expertcomputer/ec_background.tga"
ACTIVATION_STATE = "sta_vorstanepuzzle_active"
# The surname the overlay takes (the game's own), which the riverbank's
# name plate shows (riverbank.py).
NAME = "VORSTANE"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
SCREEN_COLOUR = (0x10, 0x30, 0x38)
PANEL_SIZE = (100, 40)
PANEL_SCALE = 4
PANEL_POSITION = (200, 220)
HARD_COLOUR = (0x20, 0x50, 0x60)
EASY_COLOUR = (0x20, 0x60, 0x50)
BACK_POSITION = (740, 20)

FIELD_SIZE = (34, 34)
FIELD_COLOUR = (0x08, 0x10, 0x18)
FIELD_OVER_COLOUR = (0x20, 0x38, 0x48)
MARK_COLOUR = (0xF0, 0xC0, 0x20)
FIELDS = [(220 + 45 * v, 300) for v in range(8)]

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "2re22_le": (3.0, 330.0, "Type the surname from the plate and I will pull its records."),
    "2re22c_le": (3.0, 349.0, "The surname starts with a V and ends with an E."),
    "hi11_tn": (3.0, 392.0, "Click a box, then type the letters one by one."),
    "2re22a_le": (3.0, 523.0, "Vorstane, as on the plate. The records go to your PDA."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

ITEM = "2ls08"
INVENTORY_ITEMS = [(ITEM, [("type", "reports"),
                           ("sprite", item_tiles.sprite_of(ITEM))])]

NOTE_BOUNDS = (0, 0, 40, 30)
NOTE_POSITION = (40, 500)
RIVERBANK_VP02_HOTSPOTS = [[
    ("type", "general"), ("id", "vorstane"), ("enabled", "script[true]"),
    ("boundary", [("type", "rectangle"), ("coords", "%d|%d|%d|%d" % NOTE_BOUNDS),
                  ("position", "%d|%d" % NOTE_POSITION)]),
    ("data", [
        ("multicursor", [
            ("position", "60|450"),
            ("look", [("enabled", "script[false]")]),
            ("collect", [("enabled", "script[false]")]),
            ("use", [("enabled", "script[true]"), ("statechanges", f"{ACTIVATION_STATE}|boolean|true")]),
            ("analyze", [("enabled", "script[false]")]),
        ]),
        ("objectofinterest", [("id", "vorstane")]),
    ]),
]]


def screen():
    canvas = Canvas(*BACKGROUND_SIZE, SCREEN_COLOUR, shown=Shown(BACKGROUND_SCALE))
    canvas.centred_text("EXPERT COMPUTER", 1, (0x80, 0xE0, 0xE0), cy=8)
    return canvas.tga()


def panel(colour, hint):
    canvas = Canvas(*PANEL_SIZE, colour, shown=Shown(PANEL_SCALE))
    canvas.frame(1, (0x80, 0xE0, 0xE0))
    canvas.centred_text("SURNAME", 1, (0xF0, 0xF0, 0xF0), cy=7)
    if hint:
        canvas.centred_text(hint, 1, (0xFF, 0xF0, 0x80), cy=34)
    return canvas.tga()


def mark():
    canvas = Canvas(*FIELD_SIZE)
    canvas.frame(3, MARK_COLOUR)
    return canvas.tga()


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    panel_at = "%d|%d" % PANEL_POSITION
    scale = f"{PANEL_SCALE}|{PANEL_SCALE}"
    return [
        ("background", sprite("background", "ec_background.tga", scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}")),
        ("puzzlebg", [
            ("easy", sprite("puzzlebg", "panel_easy.tga", position=panel_at, scale=scale, relativez="5")),
            ("hard", sprite("puzzlebg", "panel_hard.tga", position=panel_at, scale=scale, relativez="5")),
        ]),
        ("button", [("id", "field"), ("relativez", "10"), ("states", [
            ("st01", state("n", "sprite", sprite("field_n", "field_n.tga"))),
            ("st02", state("o", "sprite", sprite("field_o", "field_o.tga"))),
        ])]),
        # A mark's "position" places it and tells the puzzle where its field lies.
        ("fields", [(f"f{v}", sprite(f"mark{v}", "mark.tga", position=f"{x}|{y}", relativez="20"))
                    for v, (x, y) in enumerate(FIELDS)]),
        ("backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION), ("relativez", "10")]),
    ]


def write(data):
    data.write_bytes(BACKGROUND_FILE, screen())
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/panel_easy.tga", panel(EASY_COLOUR, "STARTS WITH V"))
    data.write_bytes(f"{FOLDER}/panel_hard.tga", panel(HARD_COLOUR, None))
    data.write_bytes(f"{FOLDER}/field_n.tga", labelled_button(FIELD_SIZE, FIELD_COLOUR, ""))
    data.write_bytes(f"{FOLDER}/field_o.tga", labelled_button(FIELD_SIZE, FIELD_OVER_COLOUR, ""))
    data.write_bytes(f"{FOLDER}/mark.tga", mark())
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
