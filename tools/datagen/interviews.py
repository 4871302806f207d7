"""The riverbank witness's interview and the shared interview interface.

"interviews/int_riverbank_witness.txt" (the data list; every data file is
named after its interview id): the fonts "witness" and "detective", the
characters "w" (the scene's witness) and "d" (the detective), and five topics
(TOPICS): each with its title id, level 1, a condition, its skill levels,
done and viewed events and a "modes" list with one good and one bad mode;
a topic with an answer that bargains for an item is offered once the
detective holds it (ROPE_HELD, MATCHBOOK_HELD).
"interviews/int_riverbank_witness_subtitles.txt": the topic titles.
"interviews/int_harbour_master.txt" and its subtitles: the harbour master's
three topics (HARBOUR_TOPICS) in the same form, events "evt_hale_..." (his
sequences: the harbour_interview module). None of the topics is hidden by
the skill: a row that is not offered counts as open, and the meter could
not fill.
"interviews/pocketobjects.txt": one voice line taking the badge out.
LIST_KEYS are the "data" and "subtitles" keys of the witness's entry in
"interviews/interviews.txt" (written with the riverbank's hotspots).

"textures/interview/interview_layout.txt", every picture drawn here with its
label:
- "groups.interface": the panel "interview_back.tga" (INTERFACE_SIZE, its
  title at TITLE_AT, clear of the buttons) and the buttons "btn_exit" and
  "btn_drag";
- "groups.modes": the five mode buttons MODES in a row at MODES_TOP (below
  the seventh topic row, which the list shows whole), their
  names in capitals, with a picture of each state (MODE_COLOURS: normal,
  under the pointer, pressed, and grey while the mode cannot be chosen);
- "groups.meter.sprites": "bg" (a dark disc, centred), "top" (a frame open
  over the gauges: transparent within TOP_OPENING of its centre, which the
  gauges, centred 2 units to its right, stay inside), "redglow" and
  "greenglow" (rings over the frame, outside the gauges);
- "groups.scrollbar": the arrows "btnarrowup", "btnarrowdn" and the bar
  "btnbar" at SCROLL_X, lit, and greyed while disabled, when the topics fit
  the list;
- "misc.topicbutton" + n, o, h, x: a topic row's left cap, middle (stretched
  twelve times by the game) and right cap (moved 135 to the right by the
  game), one colour per state: ROW_WIDTH in all, wide enough for the
  longest title (TITLE_ROOM) and short enough that a row of level 2 in the
  expert's notepad stays clear of the scroll bar;
- "misc.checkmark" and "misc.hourglass": two small signs.
The gauge textures "meter_good.tga" and "meter_bad.tga" are flat GOOD_COLOUR
and BAD_COLOUR. TOOLTIPS are the five mode tooltips of "assets/tooltips.txt";
FONTS_ADDED the two row fonts (white and grey) of the fonts list.
"""

import math

from .drawing import Canvas, labelled_button
from .fonts import SMALL, font_advance
from .images import TOP_FIRST, tga_header
from .pda import FRAME_COLOUR, LABEL_DESIGN, LABEL_SIZE, picture, sprite

INTERVIEW = "int_riverbank_witness"
DATA_FILE = f"{INTERVIEW}.txt"
SUBTITLES_FILE = f"{INTERVIEW}_subtitles.txt"
LIST_KEYS = [("data", DATA_FILE), ("subtitles", SUBTITLES_FILE)]
# The harbour master's interview: its data and subtitles are named the same way.
HARBOUR_INTERVIEW = "int_harbour_master"
FOLDER = "textures/interview"

FONTS_ADDED = [("Friz_Quad_TT_8", 13, SMALL, "white"), ("Friz_Quad_TT_8_grey", 13, SMALL, "grey")]
MODES = [("mode_conf", "Confront"), ("mode_decp", "Deceive"), ("mode_flat", "Flatter"),
         ("mode_stra", "Straight"), ("mode_empa", "Empathy")]
TOOLTIPS = [(ident, text) for ident, text in MODES]

# A topic whose answer bargains for an item is offered only once the
# detective holds that item: the witness's rope comes with his good answer
# on the body (which raises ROPE_EVENT), the harbour master's matchbook with
# the witness's good answer on the boat's owner (OWNER_DONE). Asked earlier,
# the bargaining would turn every later talk away until the item is given,
# and the rope comes only from the witness's own answers.
ROPE_EVENT = "evt_witness_rope_seen"
ROPE_HELD = f"script[event[{ROPE_EVENT}]]"
OWNER_DONE = "evt_witness_t9_done"
MATCHBOOK_HELD = f"script[event[{OWNER_DONE}]]"
# Topic key: (title, condition, skill levels). "The river" has an answer
# that bargains for the rope. Every other topic is offered from the start
# or after an answer of the same talk, so that the talk after the bargain
# can fill the meter whatever else the detective has done.
TOPICS = [
    ("t1", "The body", "script[true]", "1|1|1"),
    ("t2", "The river", ROPE_HELD, "1|1|1"),
    ("t3", "The table", "script[true]", "1|1|1"),
    ("t4", "Last night", "script[true]", "1|1|1"),
    ("t5", "The boat", "script[true]", "1|1|1"),
]
HARBOUR_TOPICS = [
    ("h1", "The moorings", "script[true]", "1|1|1"),
    ("h2", "Boats last night", MATCHBOOK_HELD, "1|1|1"),
    ("h3", "The ledger", "script[event[evt_hale_matchbook]]", "1|1|1"),
]


def list_keys(interview):
    """The "data" and "subtitles" keys of an interview's entry in "interviews/interviews.txt"."""
    return [("data", f"{interview}.txt"), ("subtitles", f"{interview}_subtitles.txt")]

# Once the topic list has scrolled, the game keeps the list's top at
# TOPIC_TOP in the interface; seven rows, 30 apart, fill its band of
# TOPIC_BAND. The mode buttons sit below the seventh row (ROW_HEIGHT
# high), and the panel holds them.
TOPIC_TOP = 45
TOPIC_BAND = 180
ROW_HEIGHT = 22
MODE_SIZE = (60, 20)
MODES_TOP = TOPIC_TOP + TOPIC_BAND + ROW_HEIGHT + 5
INTERFACE_SIZE = (380, MODES_TOP + MODE_SIZE[1] + 8)
INTERFACE_COLOUR = (60, 52, 44, 255)
TITLE = "INTERVIEW"
TITLE_AT = (240, 8)
TITLE_COLOUR = (230, 210, 170)
BUTTON_COLOUR = (90, 70, 40, 255)
MODE_STEP = 64
# By state letter: normal, under the pointer, pressed, disabled.
MODE_COLOURS = {"n": (90, 70, 40), "o": (140, 110, 60), "d": (60, 45, 25), "x": (70, 70, 70)}
SCROLL_X = 345
ARROW_SIZE = (16, 16)
BAR_SIZE = (16, 22)
SCROLL_COLOUR = (40, 120, 40, 255)
# The scroll buttons' face while the topics fit the list and they do
# nothing.
SCROLL_OFF_COLOUR = (150, 150, 150, 255)
SCROLL_BUTTONS = {"up": (ARROW_SIZE, "^"), "down": (ARROW_SIZE, "v"), "bar": (BAR_SIZE, "=")}
METER_SIZE = 76
METER_BACK = (30, 30, 30, 255)
METER_FRAME = (150, 130, 90, 255)
TOP_OPENING = 34
GOOD_COLOUR = (0, 200, 0, 255)
BAD_COLOUR = (200, 0, 0, 255)
GLOW_RED = (255, 80, 80, 255)
GLOW_GREEN = (80, 255, 80, 255)
# Topic row pieces (width, height): the middle is stretched twelve times,
# the right cap moved 135 to the right of its place, so a row is 152 wide.
CAP_LEFT = (3, ROW_HEIGHT)
MIDDLE = (12, ROW_HEIGHT)
CAP_RIGHT = (5, ROW_HEIGHT)
RIGHT_CAP_X = CAP_LEFT[0] + 12 * MIDDLE[0] - 135
ROW_WIDTH = RIGHT_CAP_X + 135 + CAP_RIGHT[0]
# The title's text area stands 15 into the row; the font of the rows.
TITLE_X = 15
ROW_FONT_SCALE = 2
TITLE_ROOM = CAP_LEFT[0] + 12 * MIDDLE[0] - TITLE_X
ROW_COLOURS = {"n": (70, 80, 110, 255), "o": (90, 100, 140, 255), "h": (110, 90, 30, 255),
               "x": (80, 80, 80, 255)}


def flat(size, colour):
    width, height = size
    red, green, blue, alpha = colour
    return tga_header(width, height, 32, 2, TOP_FIRST | 8) + bytes([blue, green, red, alpha]) * (width * height)


def round_picture(colour, inner, outer):
    """A METER_SIZE square: colour between radius inner and outer of its
    centre, transparent elsewhere."""
    body = bytearray()
    middle = METER_SIZE / 2
    red, green, blue, alpha = colour
    for y in range(METER_SIZE):
        for x in range(METER_SIZE):
            r = math.hypot(x + 0.5 - middle, y + 0.5 - middle)
            body += bytes([blue, green, red, alpha]) if inner <= r < outer else bytes(4)
    return tga_header(METER_SIZE, METER_SIZE, 32, 2, TOP_FIRST | 8) + bytes(body)


def button(ident, position, texture, disabled=None):
    """A button showing one picture in its four states, or, when texture
    holds "{}", the picture of each state letter; disabled, when given, is
    the picture of the disabled state."""
    states = [(f"st{i + 1:02d}", [("statetype", letter), ("objecttype", "sprite")]
               + sprite(f"{ident}_{letter}", disabled if letter == "x" and disabled else texture.format(letter)))
              for i, letter in enumerate("nodx")]
    return [("id", ident), ("position", f"{position[0]}|{position[1]}"), ("relativez", "10"), ("states", states)]


def title_fits(title):
    """Whether a topic title fits its row in the rows' font."""
    return len(title) * font_advance("Friz_Quad_TT_8") <= TITLE_ROOM


def panel():
    """The interview's panel: its colour, a light frame and its title."""
    canvas = Canvas(*INTERFACE_SIZE, INTERFACE_COLOUR)
    canvas.frame(1, FRAME_COLOUR)
    canvas.text(*TITLE_AT, TITLE, LABEL_SIZE, TITLE_COLOUR, design=LABEL_DESIGN)
    return canvas.tga()


def centred(ident, texture):
    half = METER_SIZE // 2
    return sprite(ident, texture, center=f"{half}|{half}")


def layout():
    interface = [
        ("sprites", [("s01", sprite("back", "interview_back.tga"))]),
        ("buttons", [
            ("b01", button("btn_drag", (5, 5), "drag.tga")),
            ("b02", button("btn_exit", (330, 5), "exit.tga")),
        ]),
    ]
    modes = [("id", "modes"), ("relativez", "10"), ("buttons", [
        (f"b{i + 1:02d}", button(ident, (10 + MODE_STEP * i, MODES_TOP), ident + "_{}.tga"))
        for i, (ident, _) in enumerate(MODES)])]
    meter = [("sprites", [
        ("bg", centred("bg", "meter_back.tga")),
        ("top", centred("top", "meter_top.tga")),
        ("redglow", centred("redglow", "meter_redglow.tga")),
        ("greenglow", centred("greenglow", "meter_greenglow.tga")),
    ])]
    scrollbar = [
        ("sprites", [("s01", sprite("track", "scroll_track.tga", position=f"{SCROLL_X}|40"))]),
        ("buttons", [
            (ident, button(ident, (SCROLL_X, y), f"scroll_{name}.tga", f"scroll_{name}_x.tga"))
            for ident, name, y in (("btnarrowup", "up", 40), ("btnarrowdn", "down", 246), ("btnbar", "bar", 56))
        ]),
    ]
    misc = [(f"topicbutton{letter}", [
        ("s01", sprite("left_cap", f"topic_{letter}_left.tga")),
        ("s02", sprite("middle", f"topic_{letter}_middle.tga", position=f"{CAP_LEFT[0]}|0")),
        ("s03", sprite("right_cap", f"topic_{letter}_right.tga", position=f"{RIGHT_CAP_X}|0")),
    ]) for letter in "noxh"]
    misc += [("checkmark", sprite("checkmark", "checkmark.tga")),
             ("hourglass", sprite("hourglass", "hourglass.tga"))]
    return [("groups", [("interface", interface), ("modes", modes), ("meter", meter),
                        ("scrollbar", scrollbar)]), ("misc", misc)]


def data_list(witness, detective, topic_list=None, prefix="evt_witness"):
    topics = []
    for key, _, condition, skills in (TOPICS if topic_list is None else topic_list):
        topics.append((key, [
            ("name", f"{key}_name"), ("level", "1"), ("dependencies", condition), ("skilllevels", skills),
            ("doneevent", f"{prefix}_{key}_done"), ("viewedevent", f"{prefix}_{key}_viewed"),
            ("modes", [("conf", [("type", "good")]), ("empa", [("type", "bad")])]),
        ]))
    return [("type", "regular"),
            ("fonts", [("witness", "tahoma10"), ("detective", "tahoma10")]),
            ("characters", [("w", witness), ("d", detective)]),
            ("topics", topics)]


def write(data):
    from .hotspots import witness_name

    # The witness's data, subtitles and the pocket objects are shared files:
    # other modules add their records (the interview_play module its
    # sequences).
    data.extend_proplist(f"interviews/{DATA_FILE}", data_list(witness_name(), "tarno"))
    data.extend_proplist(f"interviews/{SUBTITLES_FILE}", [(f"{key}_name", title) for key, title, _, _ in TOPICS])
    data.extend_proplist(f"interviews/{HARBOUR_INTERVIEW}.txt",
                         data_list("hale", "tarno", HARBOUR_TOPICS, "evt_hale"))
    data.extend_proplist(f"interviews/{HARBOUR_INTERVIEW}_subtitles.txt",
                         [(f"{key}_name", title) for key, title, _, _ in HARBOUR_TOPICS])
    data.extend_proplist("interviews/pocketobjects.txt", [
        ("witness_badge", [("anim", "det_badge.kva1"), ("object", "badge")]),
    ])
    data.write_proplist(f"{FOLDER}/interview_layout.txt", layout())

    pictures = {
        "interview_back.tga": panel(),
        "drag.tga": picture((200, 18), BUTTON_COLOUR, "drag"),
        "exit.tga": picture((44, 18), BUTTON_COLOUR, "exit"),
        **{f"scroll_{name}{suffix}.tga": picture(size, colour, label, frame=False)
           for name, (size, label) in SCROLL_BUTTONS.items()
           for suffix, colour in (("", SCROLL_COLOUR), ("_x", SCROLL_OFF_COLOUR))},
        "scroll_track.tga": flat((ARROW_SIZE[0], 222), (30, 60, 30, 255)),
        "meter_back.tga": round_picture(METER_BACK, 0, METER_SIZE / 2),
        "meter_top.tga": round_picture(METER_FRAME, TOP_OPENING, METER_SIZE / 2),
        "meter_redglow.tga": round_picture(GLOW_RED, TOP_OPENING, METER_SIZE / 2),
        "meter_greenglow.tga": round_picture(GLOW_GREEN, TOP_OPENING, METER_SIZE / 2),
        "meter_good.tga": flat((8, 8), GOOD_COLOUR),
        "meter_bad.tga": flat((8, 8), BAD_COLOUR),
        "checkmark.tga": picture((18, 18), (30, 120, 30, 255), "v"),
        "hourglass.tga": picture((18, 18), (120, 100, 30, 255), "x"),
    }
    for ident, text in MODES:
        for letter, colour in MODE_COLOURS.items():
            pictures[f"{ident}_{letter}.tga"] = labelled_button(MODE_SIZE, colour, text.upper())
    for letter, colour in ROW_COLOURS.items():
        pictures[f"topic_{letter}_left.tga"] = flat(CAP_LEFT, colour)
        pictures[f"topic_{letter}_middle.tga"] = flat(MIDDLE, colour)
        pictures[f"topic_{letter}_right.tga"] = flat(CAP_RIGHT, colour)
    for name, content in pictures.items():
        data.write_bytes(f"{FOLDER}/{name}", content)
