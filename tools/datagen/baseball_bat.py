"""The baseball bat puzzle's data, drawn here in flat distinct colours.

- textures/puzzles/baseball_bat/bat_puzzle_layout.txt: "groups" holds
  "g01-background" (group "bat_table": BACKGROUND_SIZE picture of
  BACKGROUND_COLOUR labelled "BASEBALL BAT", scaled BACKGROUND_SCALE times to
  the 800 x 600 screen), "g02-backbutton" (the button "back_btn" at
  BACK_POSITION) and "g03-pieces": the seven FRAGMENTS "piece1" .. "piece7"
  of the bat, each a FRAGMENT_SIZE picture of its colour labelled "N", every
  one but the last with its broken end (BREAK_COLOUR, cracked) OVERLAP wide
  at its right: the next fragment lies over it in the whole bat, so that
  the pictures show the order, the overlap and which lies on top
  (puzzle_clues.py). Every
  fragment has four orientations ("rotations"), all showing that picture
  with a hit polygon covering it and the fragment's solved offset from
  "piece1" (SOLVED: the bat lies left to right, its fragments overlapping
  by OVERLAP). "piece4" must lie over "piece3" ("overpiece" 3 in each
  orientation); no other fragment names one.
- sounds/3wh02_tn.ogg: the detective's comment on the whole bat, with its
  subtitle in "scenes/vo_subtitles.txt" (the hint "hi13_tn" is the room
  service puzzle's).
- The riverbank (at the viewpoint that shows its thing: hotspots.hotspots_of)
  holds the general hotspot "bat" (BAT_BOUNDS at
  BAT_POSITION): using it sets ACTIVATION_STATE.
- The evidence item "3wh02" (the whole bat), its picture item_tiles'.
"""

import tempfile

from . import contributions, item_tiles, media
from .drawing import WHITE, Canvas, Shown, as_drawn, label_colour, label_scale, readable_face, rgba, text_pixels
from .layouts import sprite

FOLDER = "textures/puzzles/baseball_bat"
LAYOUT = f"{FOLDER}/bat_puzzle_layout.txt"
ACTIVATION_STATE = "sta_baseballbatpuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x24, 0x40, 0x2C)
BACK_POSITION = (740, 20)

FRAGMENT_SIZE = (60, 40)
OVERLAP = 10
FRAGMENTS = {
    "piece1": (0xC0, 0x80, 0x40),
    "piece2": (0xD0, 0x90, 0x50),
    "piece3": (0xB0, 0x60, 0x30),
    "piece4": (0xE0, 0xB0, 0x70),
    "piece5": (0x8C, 0x60, 0x40),
    "piece6": (0xD8, 0xA0, 0x60),
    "piece7": (0x90, 0x50, 0x28),
}
SOLVED = {ident: ((FRAGMENT_SIZE[0] - OVERLAP) * i, 0) for i, ident in enumerate(FRAGMENTS)}
OVER_PIECES = {"piece4": 3}
# The raw, splintered wood of a fragment's broken right end, and its cracks.
BREAK_COLOUR = (0xF4, 0xE8, 0xC8)
CRACK_COLOUR = (0x60, 0x40, 0x20)

RATE = 22050
# line id: (seconds, frequency, subtitle)
LINES = {
    "3wh02_tn": (1.0, 330.0, "The seven pieces make one bat again."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

BAT_BOUNDS = (0, 0, 60, 40)
BAT_POSITION = (150, 155)
RIVERBANK_VP02_HOTSPOTS = [
    contributions.use_hotspot("bat", BAT_BOUNDS, BAT_POSITION, (180, 135), ACTIVATION_STATE)]

ITEM = "3wh02"
INVENTORY_ITEMS = [(ITEM, [("type", "evidence"),
                           ("sprite", item_tiles.sprite_of(ITEM))])]


def picture_file(ident):
    """The fragment's picture: "fragment" + its number ("piece3": "fragment3.tga")."""
    return "fragment" + ident[len("piece"):] + ".tga"


def fragment(index):
    """Fragment index (0 first): its colour, a white edge, its number in the
    part the next fragment leaves shown, and its broken end."""
    width, height = FRAGMENT_SIZE
    colour = list(FRAGMENTS.values())[index]
    label = str(index + 1)
    shown = width - OVERLAP
    scale = label_scale(label, shown, height, edge=2)
    strength = as_drawn(text_pixels(0, 0, label, scale))
    letters = label_colour(colour, strength)
    canvas = Canvas(width, height, readable_face(rgba(colour), letters, strength))
    canvas.frame(2, WHITE)
    if index < len(FRAGMENTS) - 1:
        canvas.rect(shown, 0, OVERLAP, height, BREAK_COLOUR)
        for y in range(0, height, 6):
            canvas.rect(shown + (y // 6) % 3 * 3, y, 3, 3, CRACK_COLOUR)
    canvas.centred_text(label, scale, letters, cx=shown / 2 + 1)
    return canvas


def break_faults():
    """Every fragment but the last shows its broken end over the columns the
    next one covers in the whole bat, and no fragment shows one elsewhere."""
    width, height = FRAGMENT_SIZE
    faults = []
    idents = list(FRAGMENTS)
    for index, ident in enumerate(idents):
        picture = fragment(index)
        raw = {x for x in range(width) if any(picture.rows[y][x][:3] in (BREAK_COLOUR, CRACK_COLOUR)
                                              for y in range(height))}
        if index == len(idents) - 1:
            if raw:
                faults.append(f"{ident}, the last, shows a broken end")
            continue
        covered = set(range(SOLVED[idents[index + 1]][0] - SOLVED[ident][0], width))
        if raw != covered:
            faults.append(f"{ident}'s broken end is not what {idents[index + 1]} covers")
    return faults


def background():
    canvas = Canvas(*BACKGROUND_SIZE, BACKGROUND_COLOUR, shown=Shown(BACKGROUND_SCALE))
    canvas.centred_text("BASEBALL BAT", 2, (0xF0, 0xF0, 0xE0), cy=12)
    return canvas.tga()


def orientation(ident, turn):
    width, height = FRAGMENT_SIZE
    entry = [("id", f"{ident}_r{turn}"), ("sprites", [("s01", sprite(f"{ident}_r{turn}", picture_file(ident)))]),
             ("polygon", f"0|0|{width}|0|{width}|{height}|0|{height}"), ("solvedpos", "%d|%d" % SOLVED[ident])]
    if ident in OVER_PIECES:
        entry.append(("overpiece", str(OVER_PIECES[ident])))
    return entry


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    pieces = [(f"f{i + 1:02d}", [("id", ident), ("rotations", [(f"r{turn}", orientation(ident, turn))
                                                               for turn in range(4)])])
              for i, ident in enumerate(FRAGMENTS)]
    return [("groups", [
        ("g01-background", [
            ("id", "bat_table"),
            ("sprites", [("s01-back", sprite("background", "background.tga",
                                             scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}"))]),
        ]),
        ("g02-backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
        ("g03-pieces", pieces),
    ])]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    for i, ident in enumerate(FRAGMENTS):
        data.write_bytes(f"{FOLDER}/{picture_file(ident)}", fragment(i).tga())
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
