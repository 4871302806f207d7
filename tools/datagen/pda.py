"""The PDA's sample data under //textures/pda/ and its message sound.

- "pda_layout.txt": the full PDA (its group stands at (100, 100)). A
  background picture PDA_SIZE, its label beside the drag handle and a pale
  screen (SCREEN_RECT) under the panels, where the log's, the directory's
  and the messages' dark letters read well; the drag handle "dragbutton";
  the scroll-bar group "scrollbar" with the buttons "up", "down" and "bar"
  (lit, and greyed while disabled, when the content fits its area) and the
  places of both forms (regular: scroll area 137 high at y 85; map and
  log: 152 high at y 70) with the scroll bar of each; the main menu
  "mainmenu" with the six buttons MENU_BUTTONS, each with n, o, d and x
  pictures; and one case picture per case, shown by its "display" script.
- "pda_minimized_layout.txt": the bar "layout" at MIN_HOME with its
  "blinkers" (icons "icon_map", "icon_phone", "icon_evidence") and the
  buttons "move" and "maximize". The bar rests at the top left, inside the
  bounds its handle drags it in (DRAG_BOUNDS) and clear of the bottom 100
  pixels, where every subtitle is shown (SUBTITLE_TOP), and of the sample's
  hotspots and the buttons of the screens it stays on (the surveillance
  tapes' controls, the profiling computer's back button).
- "log_layout.txt": the log's layout, which the log does not read.
- "logdata.txt": the case log of the four cases (see LOG, and the entries
  other modules add, LOG_ENTRIES); the fixtures' copy adds TEST_LOG.
- "//sounds/message.mp2": the message chime, MESSAGE_SECONDS of a tone.

Every picture is drawn here, with its label in the small capitals of the
pictures' lettering (LABEL_DESIGN at LABEL_SIZE: drawing.SMALL_LETTERS), so
a screenshot shows which element is which.
"""

import tempfile

from . import contributions
from .drawing import (MIN_CONTRAST, MIN_MARGIN, SMALL_LETTERS, SMALL_WIDE, Canvas, as_drawn, contrast, ink,
                      readable_face, rgba, text_pixels, text_size)
from .images import TOP_FIRST, tga_header
from .media import encode_sound
from .shell import BUTTON_COLOURS

FOLDER = "textures/pda"

PDA_SIZE = (460, 300)
PDA_COLOUR = (48, 56, 64, 255)
PDA_LABEL_AT = (240, 8)
# The panels' screen (x, y, width, height), the scroll area of the map's and
# the log's form, and its colour.
SCREEN_RECT = (171, 70, 248, 152)
SCREEN_COLOUR = (200, 214, 188, 255)
FRAME_COLOUR = (200, 200, 200, 255)
LABEL_COLOUR = (255, 255, 255, 255)
DRAG_SIZE = (180, 18)
DRAG_POSITION = (10, 4)
DRAG_COLOUR = (90, 90, 40, 255)
ARROW_SIZE = (16, 16)
BAR_SIZE = (16, 20)
SCROLL_COLOUR = (40, 120, 40, 255)
# The scroll buttons' face while the content fits the scroll area and they
# do nothing.
SCROLL_OFF_COLOUR = (96, 96, 96, 255)
SCROLL_BUTTONS = {"up": (ARROW_SIZE, "^"), "down": (ARROW_SIZE, "V"), "bar": (BAR_SIZE, "=")}
SCROLL_X = 425
# Form: (up y, bar y, down y, bar area height, scroll area height).
SCROLL_FORMS = {"regular": (85, 101, 206, 105, 137), "map": (70, 86, 206, 120, 152)}
SCROLL_INCREMENT = 10
MENU_BUTTONS = ("map", "inventory", "phone", "log", "menu", "exit")
MENU_SIZE = (130, 28)
MENU_LEFT, MENU_TOP, MENU_STEP = 20, 70, 34
MENU_COLOURS = BUTTON_COLOURS
CASE_SIZE = (100, 40)
CASE_POSITION = (320, 14)
CASE_COLOURS = {1: (150, 60, 60, 255), 2: (60, 60, 150, 255), 3: (60, 130, 70, 255), 4: (130, 100, 40, 255)}

MIN_SIZE = (170, 70)
MIN_HOME = (20, 10)
# Where the bar's handle may drag its top left (x, y, width, height), and the
# top of the subtitle strip.
DRAG_BOUNDS = (0, 5, 630, 487)
SUBTITLE_TOP = 500
MIN_COLOUR = (30, 40, 70, 255)
ICON_SIZE = (20, 20)
ICONS = {"icon_map": ((8, 40), (200, 160, 0, 255), "M"), "icon_phone": ((34, 40), (0, 200, 80, 255), "P"),
         "icon_evidence": ((60, 40), (180, 50, 180, 255), "E")}
MOVE_SIZE = (20, 70)
MOVE_POSITION = (150, 0)
MAXIMIZE_SIZE = (40, 24)
MAXIMIZE_POSITION = (100, 6)

MESSAGE_SECONDS = 0.3
MESSAGE_TONE = 880.0

# The event of the detective's first meeting with case 1's witness: the end
# of the witness's first greeting raises it (interview_play). The case log,
# the chief's phone message, the map's precinct tag and the profiling
# computer's witness test wait for it.
WITNESS_MET = "evt_witness_intro_done"

# The events of the case log that other modules raise in play: the rope and
# the knife handed over by the witness (interview_play), the ledger read
# with the harbour master, the porter's and the landlady's answers (the
# case_calls interviews' done events), the tumbler taken (closeup_pictures)
# and the letterboxes looked at (case_openings: a look line's played event).
ROPE_SEEN = "evt_rope_seen"
KNIFE_SEEN = "evt_knife_seen"

# Case log: (case, key, text, events). An entry's time is the latest of its
# "e[...]" events, so every entry names its events inside "script[...]".
LOG = [
    (1, "l01", "Case opened: a body was found on the riverbank.", "script[state[sta_selectedcase]==1]"),
    (1, "l02", "Met the witness, Edwin Venn, by the river wall.", f"script[e[{WITNESS_MET}]]"),
    (1, "l03", "Venn handed over his mooring rope, cut at the jetty.", f"script[e[{ROPE_SEEN}]]"),
    (1, "l04", "Venn found a knife in the grass by the path.", f"script[e[{KNIFE_SEEN}]]"),
    (1, "l05", "Rope and knife both came from Venn: he knows more than he says.",
     f"script[e[{ROPE_SEEN}]&e[{KNIFE_SEEN}]]"),
    (1, "l06", "The harbour's ledger: Wade took the boat out at two.", "script[e[evt_hale_h3_done]]"),
    (2, "l01", "Case opened: a guest lies dead in room 214 of the Hotel Marlowe.",
     "script[state[sta_selectedcase]==2]"),
    (2, "l02", "The night porter: room service went up near midnight, nobody after.",
     "script[e[evt_porter_p1_done]]"),
    (2, "l03", "A tumbler lay by his hand. It smells bitter.", "script[e[evt_tumbler_taken]]"),
    (3, "l01", "Case opened: the Selbreys have left their Hollis Street flat.",
     "script[state[sta_selectedcase]==3]"),
    (3, "l02", "One name on the letterboxes is scratched out.",
     "script[e[evt_letterbox_brownstone_letterbox_played]]"),
    (3, "l03", "The landlady: Selbrey kept the holiday photos locked away.", "script[e[evt_landlady_g1_done]]"),
    (4, "l01", "Fourth case: a guest of the Grand Arden is dead.", "script[true]"),
]
# The tests' entries of case 1, added to the log in the fixtures' copy: one
# at the same time as the meeting (equal times keep the file's order), a
# bare expression of two events (its time from the second alone) and one
# whose event never occurs.
TEST_LOG = [
    (1, "t1", "Filed the same hour as the meeting.", f"script[e[{WITNESS_MET}]]"),
    (1, "t2", "Both seen, timed by the knife alone.", f"e[{ROPE_SEEN}]&e[{KNIFE_SEEN}]"),
    (1, "t3", "Never listed.", "script[e[evt_log_never]]"),
]


LABEL_INSET = 4
# A picture's label: the small capitals, letters 10 pixels high, 8 apart (a
# picture too low to hold them with the plate's margin above and below
# them inside its frame is refused: smaller ones would not read).
LABEL_DESIGN, LABEL_SIZE = SMALL_LETTERS, SMALL_WIDE


def label_text(label):
    """The label as the small capitals write it: in capitals, a character
    they lack as "?"."""
    return "".join(ch if ch in LABEL_DESIGN else "?" for ch in label.upper())


def label_fits(size, label, frame=True):
    """Whether the label fits a picture of that size inside its frame with
    the plate's margin round it."""
    width, height = size
    text_width, text_height = text_size(label_text(label), LABEL_SIZE, LABEL_DESIGN)
    room = int(frame) + MIN_MARGIN
    return LABEL_INSET + text_width <= width - room and text_height + 2 * room <= height


def label_ink(colour):
    """The letters of a picture's label on the colour: LABEL_COLOUR or dark."""
    return ink(colour, light=LABEL_COLOUR)


def picture(size, colour, label="", frame=True, ink=None):
    """A 32-bit picture of one colour with a light frame and its label,
    drawn in the small capitals (LABEL_DESIGN) from the top left corner
    (inset 4), in the ink that reads on the colour (drawing.ink). A label
    that would not fit, or that does not read on its plate with a margin
    (drawing.Canvas), is refused."""
    return picture_canvas(size, colour, label, frame, ink).tga()


def picture_canvas(size, colour, label="", frame=True, ink=None):
    """The canvas of picture(), its letters in ink when given."""
    if not label_fits(size, label, frame):
        raise ValueError(f"label {label!r} does not fit a picture of {size}")
    letters = ink or label_ink(colour)
    if label and contrast(letters, colour) < MIN_CONTRAST:
        raise ValueError(f"label {label!r} reads at {contrast(letters, colour):.2f}:1 on {colour}")
    width, height = size
    text = label_text(label)
    y0 = (height - text_size(text, LABEL_SIZE, LABEL_DESIGN)[1]) // 2 if height < 30 else 4
    if text:
        # Thin letters show mixed with the face on the player's display:
        # a face they would not read on there is moved until they do.
        colour = readable_face(rgba(colour), letters, as_drawn(text_pixels(0, 0, text, LABEL_SIZE, LABEL_DESIGN)))
    canvas = Canvas(width, height, colour)
    if frame:
        canvas.frame(1, FRAME_COLOUR)
    if text:
        canvas.text(LABEL_INSET, y0, text, LABEL_SIZE, letters, design=LABEL_DESIGN)
    return canvas


def pda_back():
    """The PDA's face: its colour, a light frame, its label clear of the drag
    handle and the panels' pale screen."""
    canvas = Canvas(*PDA_SIZE, PDA_COLOUR)
    canvas.frame(1, FRAME_COLOUR)
    canvas.text(*PDA_LABEL_AT, "PDA", 2, LABEL_COLOUR)
    canvas.rect(*SCREEN_RECT, SCREEN_COLOUR)
    return canvas.tga()


def sprite(ident, texture, **keys):
    return [("id", ident), ("texture", texture)] + list(keys.items())


def button(ident, position, pictures, **keys):
    states = [(f"st{i + 1:02d}", [("statetype", letter), ("objecttype", "sprite")]
               + sprite(f"{ident}_{letter}", texture))
              for i, (letter, texture) in enumerate(pictures)]
    return [("id", ident), ("position", f"{position[0]}|{position[1]}")] + list(keys.items()) + [("states", states)]


def scroll_spec(form):
    _, _, _, area, window = SCROLL_FORMS[form]
    return [("downarrowid", "down"), ("uparrowid", "up"), ("barid", "bar"), ("barheight", str(BAR_SIZE[1])),
            ("barareaheight", str(area)), ("contentheight", str(window)), ("contentstartpos", "0|0"),
            ("scrollareaheight", str(window)), ("scrollincrement", str(SCROLL_INCREMENT))]


def scroll_coords(form):
    up, bar, down, _, _ = SCROLL_FORMS[form]
    return [("up", f"{SCROLL_X}|{up}"), ("bar", f"{SCROLL_X}|{bar}|1|1"), ("down", f"{SCROLL_X}|{down}")]


def pda_layout():
    background = [("id", "background"), ("relativez", "0"),
                  ("sprites", [("s01-back", sprite("back", "pda_back.tga"))])]
    drag = [("buttons", [("b01", button("dragbutton", DRAG_POSITION, [("n", "drag.tga"), ("o", "drag.tga")],
                                        relativez="10"))])]
    scroll = [("id", "scrollbar"), ("relativez", "20"), ("buttons", [
        (f"b{i + 1:02d}-{ident}", button(ident, (SCROLL_X, y), [("n", f"scroll_{ident}.tga"),
                                                                ("x", f"scroll_{ident}_x.tga")]))
        for i, (ident, y) in enumerate((("up", 85), ("down", 206), ("bar", 101)))
    ])]
    menu = [("id", "mainmenu"), ("relativez", "10"), ("buttons", [
        (f"b{i + 1:02d}-{name}",
         button(name, (MENU_LEFT, MENU_TOP + i * MENU_STEP), [(letter, f"menu_{name}_{letter}.tga")
                                                               for letter in MENU_COLOURS]))
        for i, name in enumerate(MENU_BUTTONS)])]
    cases = [(f"c{number:02d}", sprite("case_display", f"case{number:02d}.tga",
                                       position=f"{CASE_POSITION[0]}|{CASE_POSITION[1]}", relativez="10",
                                       display=f"script[state[sta_selectedcase]=={number}]"))
             for number in CASE_COLOURS]
    groups = [("g01-background", background), ("g02-active_case", cases), ("g03-mainmenu", menu),
              ("g03b-dragbutton", drag), ("g04-scrollbar", scroll),
              ("g04b-scrollbarcoords_regular", scroll_coords("regular")),
              ("g04c-scrollbarcoords_map", scroll_coords("map"))]
    return [("groups", groups), ("misc", [("scrollbarspecs", scroll_spec("regular")),
                                          ("scrollbarspecs_map", scroll_spec("map"))])]


def minimized_layout():
    icons = [(f"s{i + 1:02d}", sprite(ident, f"{ident}.tga", position=f"{at[0]}|{at[1]}"))
             for i, (ident, (at, _, _)) in enumerate(ICONS.items())]
    layout = [("id", "layout"), ("position", f"{MIN_HOME[0]}|{MIN_HOME[1]}"),
              ("sprites", [("s01-back", sprite("minback", "min_back.tga"))]),
              ("groups", [("g01-blinkers", [("id", "blinkers"), ("relativez", "10"), ("sprites", icons)])]),
              ("buttons", [("b01-move", button("move", MOVE_POSITION, [("n", "min_move.tga")], relativez="10")),
                           ("b02-maximize", button("maximize", MAXIMIZE_POSITION,
                                                   [("n", "min_maximize_n.tga"), ("o", "min_maximize_o.tga")],
                                                   relativez="10"))])]
    return [("groups", [("g01-layout", layout)])]


def log_layout():
    return [("log", [("title", "Case log"), ("font", "tahoma10black")])]


def log_data(extra=()):
    cases = {}
    for number, key, text, events in LOG + contributions.gather("LOG_ENTRIES") + list(extra):
        cases.setdefault(number, []).append((key, [("text", text), ("events", events)]))
    return [(f"case0{number}", entries) for number, entries in cases.items()]


def write(data):
    data.write_bytes(f"{FOLDER}/pda_back.tga", pda_back())
    data.write_bytes(f"{FOLDER}/drag.tga", picture(DRAG_SIZE, DRAG_COLOUR, "DRAG"))
    for ident, (size, label) in SCROLL_BUTTONS.items():
        data.write_bytes(f"{FOLDER}/scroll_{ident}.tga", picture(size, SCROLL_COLOUR, label, frame=False))
        data.write_bytes(f"{FOLDER}/scroll_{ident}_x.tga", picture(size, SCROLL_OFF_COLOUR, label, frame=False))
    for name in MENU_BUTTONS:
        for letter, colour in MENU_COLOURS.items():
            data.write_bytes(f"{FOLDER}/menu_{name}_{letter}.tga", picture(MENU_SIZE, colour, name))
    for number, colour in CASE_COLOURS.items():
        data.write_bytes(f"{FOLDER}/case{number:02d}.tga", picture(CASE_SIZE, colour, f"CASE {number}"))
    data.write_proplist(f"{FOLDER}/pda_layout.txt", pda_layout())

    data.write_bytes(f"{FOLDER}/min_back.tga", picture(MIN_SIZE, MIN_COLOUR, "PDA"))
    for ident, (_, colour, letter) in ICONS.items():
        data.write_bytes(f"{FOLDER}/{ident}.tga", picture(ICON_SIZE, colour, letter))
    data.write_bytes(f"{FOLDER}/min_move.tga", picture(MOVE_SIZE, DRAG_COLOUR, ":"))
    data.write_bytes(f"{FOLDER}/min_maximize_n.tga", picture(MAXIMIZE_SIZE, MENU_COLOURS["n"], "OPEN"))
    data.write_bytes(f"{FOLDER}/min_maximize_o.tga", picture(MAXIMIZE_SIZE, MENU_COLOURS["o"], "OPEN"))
    data.write_proplist(f"{FOLDER}/pda_minimized_layout.txt", minimized_layout())

    data.write_proplist(f"{FOLDER}/log_layout.txt", log_layout())
    data.write_proplist(f"{FOLDER}/logdata.txt", log_data())
    data.fixtures.write_proplist(f"{FOLDER}/logdata.txt", log_data(TEST_LOG))

    with tempfile.TemporaryDirectory() as work:
        data.write_bytes("sounds/message.mp2", encode_sound(work, "mp2", 48000, 1, MESSAGE_SECONDS, MESSAGE_TONE))
