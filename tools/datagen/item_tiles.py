"""The pictures of the PDA inventory's items: every item of every case is
drawn here as a small picture of the thing, every witness's and expert's
card as a likeness of the person.

- "textures/pda/inventory/item_<key>.tga": one TILE_SIZE picture per key of
  TILES, the size of the inventory's grid box (inventory.BOX_SIZE), which
  the item's group covers from the box's corner: the picture fills its
  cell. Items are opaque, on a backdrop of their kind, edged in the grid
  box's edge colour.
- sprite_of(key): an item entry's "sprite": the picture whole through
  "texturecoords", so that the held-item cursor built from the same entry
  holds it by its middle.

A card shows the person's head and shoulders as the cut scenes draw him
(opening.figure in his people.Person clothes, hat and colours), drawn at
twice the tile's size and averaged down; the people heard only on the
radio or the phone wear the figures people.CARD_PEOPLE gives them.

check_tiles refuses what does not show a thing: a picture of one plain
colour or of few colours (the old plain squares), a picture with letters
(a label in place of the thing), one that leaves part of its cell
uncovered, and two pictures that differ in too few pixels to tell apart.
"""

from collections import Counter

from . import people
from .drawing import Canvas
from .inventory import BOX_EDGE, BOX_SIZE
from .layouts import sprite

FOLDER = "textures/pda/inventory"
TILE_SIZE = BOX_SIZE
# Backdrops by kind of item.
EVIDENCE_BACK = (46, 54, 64)
PAPER_BACK = (58, 50, 44)
CARD_BACK = (120, 136, 150)
EDGE = BOX_EDGE[:3]
# The least number of colours a picture shows, the most of it one colour
# may cover, and the least share of pixels in which two pictures differ.
LEAST_COLOURS = 4
MOST_OF_ONE_COLOUR = 0.8
LEAST_DIFFERENCE = 0.1

PAPER = (236, 232, 216)
INK_LINE = (110, 110, 120)
BLOOD = (150, 20, 20)
BRASS = (206, 166, 60)
BRASS_SHADE = (140, 100, 36)


def texture_of(key):
    return f"item_{key}.tga"


def sprite_of(key):
    width, height = TILE_SIZE
    return sprite(key, texture_of(key), texturecoords=f"0|0|{width - 1}|{height - 1}")


def tile(back):
    canvas = Canvas(*TILE_SIZE, back)
    return canvas


def edged(canvas):
    canvas.frame(1, EDGE)
    return canvas


def brass_key():
    c = tile(EVIDENCE_BACK)
    c.disc(14, 22, 9, BRASS)
    c.disc(14, 22, 4, EVIDENCE_BACK)
    c.rect(22, 19, 24, 6, BRASS)
    c.rect(22, 23, 24, 2, BRASS_SHADE)
    for x, depth in ((34, 7), (39, 5), (43, 8)):
        c.rect(x, 25, 3, depth, BRASS)
    c.rect(8, 17, 3, 3, (240, 214, 130))
    return c


def rope():
    c = tile(EVIDENCE_BACK)
    rope_, shade = (176, 140, 84), (112, 82, 46)
    for radius, colour in ((18, rope_), (15, shade), (14, rope_), (11, shade), (10, rope_), (7, shade),
                           (6, EVIDENCE_BACK)):
        c.disc(25, 23, radius, colour, squash=0.85)
    c.polygon([(38, 30), (42, 28), (51, 40), (47, 42)], rope_)
    c.polygon([(46, 40), (51, 40), (52, 44), (46, 44)], (210, 190, 150))
    return c


def knife():
    c = tile(EVIDENCE_BACK)
    c.polygon([(5, 26), (32, 16), (34, 16), (34, 28), (12, 28)], (206, 210, 220))
    c.polygon([(5, 26), (12, 28), (34, 28), (34, 25)], (150, 156, 168))
    c.rect(33, 14, 3, 17, (90, 90, 96))
    c.rect(36, 18, 14, 9, (104, 62, 30))
    c.rect(36, 24, 14, 3, (74, 42, 20))
    for x in (40, 46):
        c.rect(x, 21, 2, 2, (220, 200, 150))
    for x, y, r in ((18, 23, 2), (24, 21, 2), (27, 25, 1.5)):
        c.disc(x, y, r, BLOOD)
    return c


def matchbook():
    c = tile(EVIDENCE_BACK)
    cover, dark = (226, 118, 36), (150, 70, 20)
    for i, x in enumerate(range(15, 40, 4)):
        c.rect(x, 7, 2, 16, (230, 214, 170))
        c.rect(x - 1, 5, 4, 4, (190, 30, 30))
    c.rect(11, 20, 32, 20, cover)
    c.rect(11, 33, 32, 5, dark)
    c.rect(13, 35, 28, 1, (70, 60, 60))
    c.disc(27, 26, 4, (250, 220, 120))
    c.disc(27, 26, 2, cover)
    return c


def boat_photo():
    c = tile(PAPER_BACK)
    c.rect(7, 5, 40, 35, (246, 244, 236))
    c.rect(10, 8, 34, 27, (120, 160, 210))
    c.rect(10, 23, 34, 12, (50, 80, 120))
    c.polygon([(13, 24), (41, 24), (37, 31), (17, 31)], (120, 70, 40))
    c.rect(21, 17, 10, 7, (236, 236, 226))
    c.rect(29, 11, 2, 6, (60, 50, 40))
    c.rect(10, 31, 34, 1, (160, 190, 220))
    return c


def polaroid():
    c = tile(PAPER_BACK)
    c.rect(10, 3, 34, 40, (248, 248, 240))
    c.rect(13, 6, 28, 27, (28, 30, 56))
    c.rect(17, 15, 20, 18, (96, 70, 60))
    c.rect(21, 19, 7, 9, (250, 220, 110))
    c.rect(30, 19, 5, 9, (70, 60, 80))
    c.rect(15, 8, 24, 5, (220, 30, 30))
    for x in range(17, 38, 4):
        c.rect(x, 10, 2, 1, (255, 170, 160))
    return c


def receipt_piece(number):
    """A torn piece of till receipt: the first with the shop's heading, the
    second with priced lines, the third with the total and its rule; each
    torn along its own edges."""
    c = tile(EVIDENCE_BACK)
    paper = (244, 242, 230)
    if number == 1:
        outline = [(12, 3), (42, 3), (42, 33), (38, 37), (33, 33), (28, 38), (22, 34), (17, 38), (12, 34)]
    elif number == 2:
        outline = [(12, 8), (18, 4), (24, 8), (30, 4), (36, 8), (42, 5), (42, 36), (36, 40), (30, 36), (24, 41),
                   (18, 37), (12, 41)]
    else:
        outline = [(12, 10), (17, 6), (22, 10), (27, 6), (32, 10), (37, 6), (42, 10), (42, 42), (12, 42)]
    c.polygon(outline, paper)
    if number == 1:
        c.rect(16, 7, 22, 4, (40, 40, 50))
        rows = (15, 20, 25)
    elif number == 2:
        rows = (13, 18, 23, 28)
    else:
        rows = (14, 19)
    for y in rows:
        c.rect(16, y, 13, 2, INK_LINE)
        c.rect(32, y, 6, 2, INK_LINE)
    if number == 3:
        c.rect(16, 25, 22, 1, (40, 40, 50))
        c.rect(16, 29, 10, 3, (40, 40, 50))
        c.rect(30, 29, 8, 3, (40, 40, 50))
        c.rect(16, 35, 22, 1, (40, 40, 50))
    return c


def cigar_bands():
    c = tile(EVIDENCE_BACK)
    gold, red, dark = (214, 172, 60), (170, 36, 36), (120, 90, 30)
    for cx in (12, 27, 42):
        c.disc(cx, 23, 9, gold, squash=1.6)
        c.disc(cx, 23, 5, EVIDENCE_BACK, squash=2.2)
        c.rect(cx - 9, 21, 4, 5, red)
        c.rect(cx + 6, 21, 4, 5, red)
        c.rect(cx - 1, 8, 2, 3, dark)
    return c


def alarm_panel():
    c = tile(EVIDENCE_BACK)
    c.rect(10, 4, 34, 37, (180, 184, 188))
    c.rect(10, 38, 34, 3, (120, 124, 130))
    c.rect(14, 8, 26, 7, (30, 50, 40))
    for row in range(3):
        for col in range(3):
            c.rect(15 + col * 8, 18 + row * 6, 6, 4, (90, 94, 100))
    c.disc(37, 11, 2, (60, 20, 20))
    c.disc(31, 11, 2, (40, 200, 80))
    return c


def records():
    c = tile(PAPER_BACK)
    folder, shade = (214, 182, 110), (170, 140, 80)
    c.rect(9, 10, 36, 30, shade)
    c.rect(11, 5, 30, 30, (246, 244, 236))
    for y in range(9, 30, 4):
        c.rect(14, y, 22, 1, INK_LINE)
    c.rect(8, 14, 38, 27, folder)
    c.rect(8, 11, 14, 4, folder)
    c.rect(14, 22, 26, 8, (250, 246, 230))
    c.rect(16, 25, 22, 2, (40, 60, 120))
    return c


def bat():
    c = tile(EVIDENCE_BACK)
    wood, grip = (200, 160, 104), (60, 40, 30)
    c.polygon([(8, 40), (12, 36), (46, 6), (51, 11), (17, 42), (12, 44)], wood)
    c.polygon([(8, 40), (12, 36), (20, 31), (23, 35), (14, 43), (12, 44)], grip)
    c.disc(8, 42, 3, grip)
    for x, y, r in ((42, 12, 2.5), (46, 11, 1.5), (38, 17, 1.5)):
        c.disc(x, y, r, BLOOD)
    return c


def permit():
    c = tile(PAPER_BACK)
    c.rect(9, 3, 36, 40, (232, 240, 226))
    c.rect(11, 5, 32, 36, (60, 120, 80))
    c.rect(12, 6, 30, 34, (232, 240, 226))
    c.rect(15, 9, 24, 4, (60, 120, 80))
    for y in (17, 21, 25):
        c.rect(15, y, 24, 1, INK_LINE)
    c.disc(33, 33, 5, (40, 70, 170))
    c.disc(33, 33, 3, (232, 240, 226))
    c.rect(15, 33, 12, 1, (40, 40, 60))
    return c


def letter():
    c = tile(PAPER_BACK)
    c.polygon([(6, 16), (30, 8), (34, 34), (10, 42)], (200, 184, 150))
    c.rect(17, 4, 30, 38, (246, 242, 226))
    for y in range(9, 32, 4):
        c.rect(20, y, 18 + (y % 3) * 2, 1, (50, 60, 130))
    c.polygon([(31, 34), (33, 40), (35, 36), (37, 40), (39, 34), (38, 34), (37, 37), (35, 33), (33, 37),
               (32, 34)], (50, 60, 130))
    return c


def autopsy():
    c = tile(PAPER_BACK)
    c.rect(10, 4, 34, 39, (130, 90, 54))
    c.rect(12, 8, 30, 33, (240, 240, 236))
    c.rect(21, 3, 12, 6, (170, 172, 180))
    body = (120, 124, 140)
    c.disc(27, 14, 3, body)
    c.rect(25, 17, 5, 11, body)
    c.rect(20, 18, 4, 1, body)
    c.rect(31, 18, 4, 1, body)
    c.rect(25, 28, 2, 8, body)
    c.rect(28, 28, 2, 8, body)
    c.rect(15, 38, 24, 1, INK_LINE)
    c.rect(36, 10, 4, 1, (200, 30, 30))
    c.rect(37, 9, 2, 3, (200, 30, 30))
    return c


def tumbler():
    c = tile(EVIDENCE_BACK)
    glass, rim, liquid = (170, 196, 210), (226, 238, 244), (190, 130, 40)
    c.polygon([(15, 6), (39, 6), (36, 40), (18, 40)], glass)
    c.polygon([(17, 22), (37, 22), (36, 37), (18, 37)], liquid)
    c.rect(15, 5, 24, 2, rim)
    c.rect(18, 37, 18, 4, (130, 156, 170))
    c.rect(19, 9, 2, 24, rim)
    c.rect(20, 24, 14, 1, (226, 176, 80))
    return c


def portrait(person, back):
    """The person's head and shoulders as the cut scenes draw him, drawn
    twice the tile's size and averaged down."""
    from .opening import figure  # imported late: the cut-scene module draws the people
    width, height = TILE_SIZE
    big = Canvas(2 * width, 2 * height, back)
    s = person.height / 180.0
    # The top of his hat a little under the picture's top edge.
    top = 186 if person.hat in ("fedora", "peakedcap") else 178
    figure(big, width, int(round(6 + top * s)), person)
    c = Canvas(width, height, back)
    for y in range(height):
        for x in range(width):
            block = [big.rows[2 * y + dy][2 * x + dx] for dy in (0, 1) for dx in (0, 1)]
            c.rows[y][x] = tuple(int(round(sum(p[i] for p in block) / 4)) for i in range(3)) + (255,)
    return c


def card(name, back):
    def draw():
        person = people.PEOPLE.get(name) or people.CARD_PEOPLE[name]
        return portrait(person, back)
    return draw


# key -> the drawing of its picture (a Canvas before its edge).
TILES = {
    "brasskey": brass_key, "rope": rope, "knife": knife, "matchbook": matchbook, "photo": boat_photo,
    "3pm17": polaroid, "3tc07": lambda: receipt_piece(1), "3tc08": lambda: receipt_piece(2),
    "3tc09": lambda: receipt_piece(3), "1cn05": cigar_bands, "1cs03": alarm_panel, "2ls08": records,
    "3wh02": bat, "permit": permit, "letter": letter, "autopsy": autopsy, "tumbler": tumbler,
    "venn": card("venn", (150, 170, 190)), "hale": card("hale", (190, 176, 150)),
    "wade": card("wade", (160, 186, 160)), "dunn": card("dunn", (196, 160, 160)),
    "expertcl": card("expertcl", (200, 150, 150)), "expertre": card("expertre", (150, 170, 210)),
    "expertsu": card("expertsu", (150, 200, 160)), "expertme": card("expertme", (110, 120, 150)),
}


def tile_faults(key, canvas):
    """Why a picture does not show a thing in its cell, or None."""
    if (canvas.width, canvas.height) != TILE_SIZE:
        return f"{key}: {canvas.width} x {canvas.height}, not the cell's {TILE_SIZE}"
    if canvas.texts:
        return f"{key}: carries letters {[text[0] for text in canvas.texts]}"
    pixels = [p for row in canvas.rows for p in row]
    if any(p[3] != 255 for p in pixels):
        return f"{key}: leaves part of its cell uncovered"
    counts = Counter(pixels)
    if len(counts) < LEAST_COLOURS:
        return f"{key}: {len(counts)} colours"
    colour, most = counts.most_common(1)[0]
    if most > MOST_OF_ONE_COLOUR * len(pixels):
        return f"{key}: {most} of {len(pixels)} pixels of {colour[:3]}"
    return None


def difference(a, b):
    """The share of pixels in which two pictures differ."""
    pairs = [(p, q) for row_a, row_b in zip(a.rows, b.rows) for p, q in zip(row_a, row_b)]
    return sum(p != q for p, q in pairs) / len(pairs)


def check_tiles(drawn):
    """Refuses (ValueError) the pictures that do not show their thing, and
    any two that look alike."""
    for key, canvas in drawn.items():
        fault = tile_faults(key, canvas)
        if fault:
            raise ValueError(fault)
    keys = list(drawn)
    for i, a in enumerate(keys):
        for b in keys[i + 1:]:
            if difference(drawn[a], drawn[b]) < LEAST_DIFFERENCE:
                raise ValueError(f"{a} and {b} look alike")


def drawn_tiles():
    return {key: edged(draw()) for key, draw in TILES.items()}


def write(data):
    drawn = drawn_tiles()
    check_tiles(drawn)
    for key, canvas in drawn.items():
        data.write_bytes(f"{FOLDER}/{texture_of(key)}", canvas.tga())
