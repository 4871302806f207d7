"""The profiling terminal's sample data under //textures/profiler/, its three
sounds and the precinct hotspot that opens it.

- "profiler_layout.txt": "groups.g01-background" (the BACK_SIZE picture
  "profiler_back.tga": the title, the analysis slot's frame at SLOT_RECT,
  the word "VIABILITY" left of the viability text at (660, 86) and the
  three column headings); "g02-backbutton" (the button "back_btn" at
  BACK_POSITION, its pictures under "profiler/" since it is built with
  the texture root "//textures"); "g03-profile_strength" (five
  STRENGTH_SIZE sprites "strength0".."strength4" at STRENGTH_POSITION,
  carrying STRENGTH_WORDS); "g04-buttons.buttons" (the button
  "analyze_btn" at ANALYZE_POSITION); "g05-item_slots" (twelve SLOT_SIZE
  frames "slot01".."slot12", four rows a column in the columns of
  COLUMNS from ROW_TOP in steps of ROW_STEP, rows 0..3 left, 4..7 middle,
  8..11 right); "g06-headers" and "g07-entries" (the rows' text areas
  right of their slots: "header01".., "entry01".., the entry 20 below
  its header); "g08-status_phrases" s02, s01 and s04 (PHRASE_SIZE sprites
  at PHRASE_POSITION carrying PHRASES).
- "profile_data.txt": case 1's ten entries (PROFILE), keyed by the item
  ids whose analysis reveals them; the keys' parts before "_" are items of
  the inventory list, which gives the rows' icons.
- "profile_match.txt": the case 1 witness "venn" (type "witnesses" in
  the inventory list) with two tests (MATCHES): a script naming two events
  (viability 90, raising "evt_profiler_venn_suspect") and the plain event
  pda.WITNESS_MET, the detective's first meeting with him (viability 75).
- "//sounds/analyze.mp2", "match.mp2", "buzz.mp2": tones of SOUNDS.
- TERMINAL_HOTSPOT: the precinct's "terminal" (general), whose "use" sets
  "sta_profiler_active".

Every picture is drawn here with its word in the generator's 5 x 7 letters,
so a screenshot shows which element is which.
"""

import tempfile

from .drawing import SMALL_LETTERS, SMALL_WIDE, WHITE, Canvas, face_and_ink, labelled_button
from .media import encode_sound
from .pda import WITNESS_MET
from .shell import BUTTON_COLOURS

FOLDER = "textures/profiler"

BACK_SIZE = (800, 600)
BACK_COLOUR = (24, 32, 48)
PANEL_COLOUR = (40, 52, 72)
TITLE = "PROFILING COMPUTER"
# Above the strength box, clear of the minimized PDA bar at the top left.
TITLE_AT = (400, 14)
SLOT_RECT = (273, 40, 92, 76)
SLOT_COLOUR = (230, 200, 60)
STRENGTH_SIZE = (220, 30)
STRENGTH_POSITION = (400, 40)
STRENGTH_WORDS = ("NO PROFILE", "WEAK", "MODERATE", "STRONG", "VERY STRONG")
STRENGTH_COLOURS = ((80, 80, 80), (150, 60, 40), (170, 130, 30), (50, 120, 50), (40, 170, 120))
VIABILITY_LABEL = (596, 88)
PHRASE_SIZE = (220, 24)
PHRASE_POSITION = (400, 120)
PHRASES = {"s02": ("ANALYZING", (40, 90, 160)), "s01": ("NOTHING NEW", (120, 100, 40)),
           "s04": ("REJECTED", (160, 40, 40))}
ANALYZE_SIZE = (92, 28)
ANALYZE_POSITION = (273, 124)
BACK_BUTTON_SIZE = (100, 30)
BACK_POSITION = (20, 560)
CATEGORIES = ("CHARACTERISTICS", "PERSONALITY", "MOTIVE")
COLUMNS = (20, 280, 540)
HEADING_Y = 168
# A slot frames the item's picture (item_tiles.TILE_SIZE) that the terminal
# puts 17 pixels in from its corner; the rows' texts stand right of it.
SLOT_SIZE = (74, 66)
SLOT_FRAME_COLOUR = (120, 140, 170)
ROW_TOP, ROW_STEP = 190, 95
TEXT_OFFSET = 80

# Case 1's profile: (category, item id, heading, text).
PROFILE = [
    ("characteristics", "knife", "Right-handed", "The cut runs left to right."),
    ("characteristics", "rope", "Strong hands", "The knots were pulled tight by hand."),
    ("characteristics", "knife_cl", "Knows blades", "The edge was kept sharp with care."),
    ("characteristics", "photo", "Local", "Knows the riverbank by night."),
    ("personality", "matchbook", "Smoker", "Keeps matches from the harbour bar."),
    ("personality", "rope_re", "Patient", "Waited for the tide before leaving."),
    ("personality", "photo_su", "Careful", "Stayed out of the pictures."),
    ("motive", "brasskey", "Money", "The safe held the takings."),
    ("motive", "matchbook_cl", "Old debt", "The bar keeps a slate in his name."),
    ("motive", "brasskey_re", "Revenge", "The boathouse was his once."),
]
WITNESS = "venn"
MATCHES = [
    ("m01", [("depend", "script[e[evt_rope_seen]&e[evt_knife_seen]]"), ("viability", "90"),
             ("doneevent", "evt_profiler_venn_suspect")]),
    ("m02", [("depend", WITNESS_MET), ("viability", "75")]),
]
# Sound name: (seconds, tone in Hz).
SOUNDS = {"analyze": (0.6, 520.0), "match": (0.3, 1040.0), "buzz": (0.3, 130.0)}

TERMINAL_HOTSPOT = [
    ("type", "general"), ("id", "terminal"), ("enabled", "script[true]"),
    ("boundary", [("type", "rectangle"), ("coords", "0|0|90|70"), ("position", "600|150")]),
    ("data", [
        ("multicursor", [
            ("position", "645|300"),
            ("look", [("enabled", "script[false]")]),
            ("collect", [("enabled", "script[false]")]),
            ("use", [("enabled", "script[true]"), ("statechanges", "sta_profiler_active|boolean|true")]),
            ("analyze", [("enabled", "script[false]")]),
        ]),
    ]),
]


def slot_position(row):
    return COLUMNS[row // 4], ROW_TOP + (row % 4) * ROW_STEP


def sprite(ident, texture, position):
    return [("id", ident), ("texture", texture), ("position", f"{position[0]}|{position[1]}")]


def button(ident, position, prefix):
    states = [(f"st{i + 1:02d}", [("statetype", letter), ("objecttype", "sprite"), ("id", f"{ident}_{letter}"),
                                  ("texture", f"{prefix}{ident}_{letter}.tga")])
              for i, letter in enumerate(("n", "o"))]
    return [("id", ident), ("position", f"{position[0]}|{position[1]}"), ("states", states)]


def background():
    canvas = Canvas(*BACK_SIZE, BACK_COLOUR)
    canvas.text(*TITLE_AT, TITLE, 2, WHITE)
    x, y, width, height = SLOT_RECT
    canvas.rect(x - 3, y - 3, width + 6, height + 6, SLOT_COLOUR)
    canvas.rect(x, y, width, height, PANEL_COLOUR)
    canvas.text(x + 4, y + 4, "SLOT", SMALL_WIDE, SLOT_COLOUR, design=SMALL_LETTERS)
    canvas.text(*VIABILITY_LABEL, "VIABILITY", SMALL_WIDE, WHITE, design=SMALL_LETTERS)
    for column, heading in zip(COLUMNS, CATEGORIES):
        canvas.rect(column - 6, HEADING_Y - 6, 254, 4 * ROW_STEP + 12, PANEL_COLOUR)
        canvas.text(column, HEADING_Y, heading, SMALL_WIDE, WHITE, design=SMALL_LETTERS)
    return canvas.tga()


def plate(size, colour, text):
    face, letters = face_and_ink(colour, text, 2)
    canvas = Canvas(*size, face)
    canvas.frame(2, WHITE)
    canvas.centred_text(text, 2, letters)
    return canvas.tga()


def slot_picture():
    canvas = Canvas(*SLOT_SIZE, (0, 0, 0, 0))
    canvas.frame(3, SLOT_FRAME_COLOUR)
    return canvas.tga()


def layout():
    strengths = [(f"s{i:02d}", sprite(f"strength{i}", f"strength{i}.tga", STRENGTH_POSITION))
                 for i in range(len(STRENGTH_WORDS))]
    slots = [(f"s{row + 1:02d}", sprite(f"slot{row + 1:02d}", "slot.tga", slot_position(row))) for row in range(12)]
    headers, entries = [], []
    for row in range(12):
        x, y = slot_position(row)
        headers.append((f"h{row + 1:02d}", [("id", f"header{row + 1:02d}"), ("position", f"{x + TEXT_OFFSET}|{y}")]))
        entries.append((f"e{row + 1:02d}", [("id", f"entry{row + 1:02d}"),
                                            ("position", f"{x + TEXT_OFFSET}|{y + 20}")]))
    phrases = [(key, sprite(key, f"phrase_{key}.tga", PHRASE_POSITION)) for key in PHRASES]
    groups = [
        ("g01-background", [("id", "background"), ("sprites", [("s01", sprite("back", "profiler_back.tga", (0, 0)))])]),
        ("g02-backbutton", button("back_btn", BACK_POSITION, "profiler/")),
        ("g03-profile_strength", strengths),
        ("g04-buttons", [("buttons", [("b01", button("analyze_btn", ANALYZE_POSITION, ""))])]),
        ("g05-item_slots", slots),
        ("g06-headers", headers),
        ("g07-entries", entries),
        ("g08-status_phrases", phrases),
    ]
    return [("groups", groups)]


def profile_data():
    categories = {}
    for category, item, heading, text in PROFILE:
        categories.setdefault(category, []).append((item, [("heading", heading), ("text", text)]))
    return [("case01", list(categories.items()))]


def write(data):
    data.write_bytes(f"{FOLDER}/profiler_back.tga", background())
    for i, (word, colour) in enumerate(zip(STRENGTH_WORDS, STRENGTH_COLOURS)):
        data.write_bytes(f"{FOLDER}/strength{i}.tga", plate(STRENGTH_SIZE, colour, word))
    for key, (word, colour) in PHRASES.items():
        data.write_bytes(f"{FOLDER}/phrase_{key}.tga", plate(PHRASE_SIZE, colour, word))
    data.write_bytes(f"{FOLDER}/slot.tga", slot_picture())
    for letter in ("n", "o"):
        colour = BUTTON_COLOURS[letter]
        data.write_bytes(f"{FOLDER}/analyze_btn_{letter}.tga", labelled_button(ANALYZE_SIZE, colour, "ANALYZE"))
        data.write_bytes(f"{FOLDER}/back_btn_{letter}.tga", labelled_button(BACK_BUTTON_SIZE, colour, "BACK"))
    data.write_proplist(f"{FOLDER}/profiler_layout.txt", layout())
    data.write_proplist(f"{FOLDER}/profile_data.txt", profile_data())
    data.write_proplist(f"{FOLDER}/profile_match.txt", [("case01", [(WITNESS, MATCHES)])])
    with tempfile.TemporaryDirectory() as work:
        for name, (seconds, tone) in SOUNDS.items():
            data.write_bytes(f"sounds/{name}.mp2", encode_sound(work, "mp2", 48000, 1, seconds, tone))
