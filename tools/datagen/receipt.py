"""The receipt puzzle's data and the riverbank hotspots that lead to it,
drawn here in flat distinct colours.

- textures/puzzles/receipt/receipt_layout.txt: "puzzle.background" is the
  sprite "background", a BACKGROUND_SIZE picture of a desk under a lamp,
  titled "RECEIPT", scaled BACKGROUND_SCALE times to the 800 x 600 screen;
  "puzzle.sprites" holds the receipt "paper" (PAPER_SIZE at
  PAPER_POSITION: the post store's receipt for the rent of PO box 1207,
  its heading and its foot printed, and the three gaps its torn-off pieces
  left, dark, where they go) and the six PIECES sprites "1a" .. "3b",
  each a PIECE_SIZE scrap of the receipt printed with its PIECE_TEXTS
  line at its (x, y) over its gap, visible only once its piece's added
  event is set ("script[event[...]]", evaluated when the screen is
  built); "backbutton" is the button "back_btn" at BACK_POSITION with the
  general back-button pictures (voice_lines.py). Whole, the receipt reads
  BOX 1207, CODE and the PO box's combination (po_box.py), PAID: where
  the player learns the combination (puzzle_clues.py).
- sounds/hi15_tn.ogg, 3tc08_tn.ogg: the hint line and the solved comment,
  with their subtitles in "scenes/vo_subtitles.txt".
- The evidence items "3tc07", "3tc08" and "3tc09" (the three missing
  pieces), their pictures item_tiles'.
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "receipt"
  (RECEIPT_BOUNDS at RECEIPT_POSITION), whose use sets ACTIVATION_STATE,
  and the target "hs_lamptarget" (LAMP_BOUNDS at LAMP_POSITION), which
  accepts the three pieces: using one there raises
  "evt_used_<item>_hs_lamptarget", which the puzzle counts as added, and
  opens the receipt, where the piece shows in its place. A target's line
  raises its played event each time it plays (refused, with a failure line,
  from the second time on), so the lamp, which takes three pieces, answers
  with the receipt instead.
"""

import tempfile

from . import item_tiles, media, po_box
from .drawing import Canvas, Shown
from .layouts import sprite

FOLDER = "textures/puzzles/receipt"
LAYOUT = f"{FOLDER}/receipt_layout.txt"
ACTIVATION_STATE = "sta_receiptpuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
DESK_COLOUR = (0x4A, 0x34, 0x22)
LIGHT_COLOUR = (0xE8, 0xD8, 0x90)
PAPER_COLOUR = (0xF0, 0xF0, 0xE8)
BACK_POSITION = (740, 20)

PIECE_SIZE = (100, 40)
# sprite id: (x, y, colour); "Na" and "Nb" show piece N, a scrap of the
# receipt's paper a shade of its own, so that its torn edges show.
PIECES = {
    "1a": (200, 200, (0xF4, 0xF0, 0xDC)),
    "1b": (200, 240, (0xF4, 0xF0, 0xDC)),
    "2a": (350, 200, (0xEC, 0xEC, 0xE4)),
    "2b": (350, 240, (0xEC, 0xEC, 0xE4)),
    "3a": (500, 200, (0xF8, 0xF4, 0xE8)),
    "3b": (500, 240, (0xF8, 0xF4, 0xE8)),
}
# What each scrap prints: the box, the code that opens it, what was paid.
PIECE_TEXTS = {"1a": "BOX", "1b": "1207", "2a": "CODE", "2b": po_box.COMBINATION, "3a": "PAID", "3b": "12 00"}
PIECE_EDGE = (0xB0, 0xA8, 0x90)
INK = (0x20, 0x20, 0x30)
TEXT_SCALE = 2
# The receipt's paper on the screen (x, y, width, height), the gaps its
# pieces left (the pieces' places), its heading and its foot.
PAPER = (160, 160, 480, 160)
GAP_COLOUR = (0x5A, 0x44, 0x2C)
HEADING, FOOT = "POST STORE", "THANK YOU"
ITEMS = {"3tc07": 1, "3tc08": 2, "3tc09": 3}

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "hi15_tn": (3.0, 370.0, "Two pieces are still missing. The lamp shows where they fit."),
    "3tc08_tn": (3.0, 440.0, "The three pieces fit. The receipt is whole again."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

INVENTORY_ITEMS = [(item, [("type", "evidence"), ("sprite", item_tiles.sprite_of(item))])
                   for item in ITEMS]

RECEIPT_BOUNDS = (0, 0, 50, 30)
RECEIPT_POSITION = (420, 40)
LAMP_BOUNDS = (0, 0, 40, 40)
LAMP_POSITION = (700, 60)
RIVERBANK_VP02_HOTSPOTS = [
    [
        ("type", "general"), ("id", "receipt"), ("enabled", "script[true]"),
        ("boundary", [("type", "rectangle"), ("coords", "%d|%d|%d|%d" % RECEIPT_BOUNDS),
                      ("position", "%d|%d" % RECEIPT_POSITION)]),
        ("data", [
            ("multicursor", [
                ("position", "445|110"),
                ("look", [("enabled", "script[false]")]),
                ("collect", [("enabled", "script[false]")]),
                ("use", [("enabled", "script[true]"), ("statechanges", f"{ACTIVATION_STATE}|boolean|true")]),
                ("analyze", [("enabled", "script[false]")]),
            ]),
            ("objectofinterest", [("id", "receipt")]),
        ]),
    ],
    [
        ("type", "target"), ("id", "hs_lamptarget"), ("enabled", "script[true]"),
        ("boundary", [("type", "rectangle"), ("coords", "%d|%d|%d|%d" % LAMP_BOUNDS),
                      ("position", "%d|%d" % LAMP_POSITION)]),
        ("data", [("objectofinterest", [("id", "lamp")]), ("voiceovers", [("look", "lamp_look|tarno")])]),
        ("typedata", [
            ("target", [("enabled", "script[true]"), ("satisfied", "|".join(ITEMS)),
                        ("statechanges", f"{ACTIVATION_STATE}|boolean|true")]),
        ]),
    ],
]


def background():
    canvas = Canvas(*BACKGROUND_SIZE, DESK_COLOUR, shown=Shown(BACKGROUND_SCALE))
    canvas.disc(100, 75, 70, LIGHT_COLOUR, squash=0.8)
    canvas.centred_text("RECEIPT", 2, (0xF0, 0xF0, 0xE0), cy=9)
    return canvas.tga()


def paper():
    """The receipt with its three pieces torn off: the heading and the foot
    printed, a dark gap where each piece goes."""
    left, top, width, height = PAPER
    canvas = Canvas(width, height, PAPER_COLOUR)
    for x, y, _ in PIECES.values():
        canvas.rect(x - left, y - top, *PIECE_SIZE, GAP_COLOUR)
    gaps_top = min(y for _, y, _ in PIECES.values()) - top
    gaps_bottom = max(y for _, y, _ in PIECES.values()) + PIECE_SIZE[1] - top
    canvas.centred_text(HEADING, TEXT_SCALE, INK, cy=gaps_top / 2)
    canvas.centred_text(FOOT, TEXT_SCALE, INK, cy=(gaps_bottom + height) / 2)
    return canvas


def piece_file(ident):
    return f"scrap_{ident}.tga"


def scrap(ident):
    """A piece's half: its paper, its torn edge and its printed words."""
    colour = PIECES[ident][2]
    canvas = Canvas(*PIECE_SIZE, colour)
    width, height = PIECE_SIZE
    # The torn sides, a ragged line down each edge.
    for y in range(0, height, 4):
        for x in (0, width - 2):
            canvas.rect(x + (y // 4) % 2, y, 1, 2, PIECE_EDGE)
    canvas.centred_text(PIECE_TEXTS[ident], TEXT_SCALE, INK)
    return canvas


def gap_faults():
    """The receipt shows a gap at every piece's place, and each piece fills
    its gap."""
    left, top, _, _ = PAPER
    picture = paper()
    faults = []
    for ident, (x, y, _) in PIECES.items():
        inside = {picture.rows[y - top + dy][x - left + dx][:3] for dy in range(PIECE_SIZE[1])
                  for dx in range(PIECE_SIZE[0])}
        if inside != {GAP_COLOUR}:
            faults.append(f"no gap where piece {ident} goes")
    return faults


def piece_sprite(ident, x, y):
    item = next(name for name, number in ITEMS.items() if ident.startswith(str(number)))
    number = ITEMS[item]
    return sprite(ident, piece_file(ident), position=f"{x}|{y}",
                  visible=f"script[event[evt_receiptpuzzle_piece{number}_added]]")


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    return [
        ("puzzle", [
            ("background", sprite("background", "background.tga", scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}")),
            ("sprites", [("s00-paper", sprite("paper", "paper.tga", position="%d|%d" % PAPER[:2]))]
             + [(f"s{i + 1:02d}-{ident}", piece_sprite(ident, x, y))
                for i, (ident, (x, y, _)) in enumerate(PIECES.items())]),
        ]),
        ("backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
    ]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    data.write_bytes(f"{FOLDER}/paper.tga", paper().tga())
    for ident in PIECES:
        data.write_bytes(f"{FOLDER}/{piece_file(ident)}", scrap(ident).tga())
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
