"""The expert computer's screen under //textures/expertcomputer/, drawn here
in flat colours with legible labels.

- "interface_layout.txt": "experts.crimelab", "experts.research" and
  "experts.surveillance" each hold their department's "background" (a
  BACKGROUND_SIZE picture of the department's colour, labelled with its
  name, scaled BACKGROUND_SCALE times to the 800 x 600 screen),
  "itemdisplay" (the ITEM_BOX the result icon is centred in, labelled
  "RESULT"), "profile" and "evidence" (PANEL_SIZE panels at PANEL_POSITION
  labelled "NAME", "AGE", "OCCUPATION" or "ITEM", "LOCATION" just above the
  result fields; the surveillance labels stand 13 further left, over its
  profile fields). "animations" holds the five blinking lights (LIGHT_SIZE
  discs of LIGHT_COLOURS at LIGHTS); "lines" is a white line every
  LINE_STEP rows over the item box, shown at a quarter blend once an icon is
  shown.
- "icons_results.txt": the result icons of RESULT_ICONS by id, each a
  picture of its colour with its label; "texturecoords" (inclusive corners)
  give the icon's size, and the icon without them fills the whole box.
"""

from .drawing import SMALL_LETTERS, SMALL_WIDE
from .drawing import Canvas, Shown, as_drawn, label_colour, label_scale, readable_face, rgba, text_pixels
from .layouts import sprite

FOLDER = "textures/expertcomputer"
LAYOUT = f"{FOLDER}/interface_layout.txt"
ICONS = f"{FOLDER}/icons_results.txt"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
# section -> (label, screen colour, panel colour, label colour)
DEPARTMENTS = {
    "crimelab": ("CRIME LAB", (0x50, 0x18, 0x18), (0x20, 0x08, 0x08), (0xF0, 0xA0, 0xA0)),
    "research": ("RESEARCH", (0x18, 0x28, 0x58), (0x08, 0x0C, 0x28), (0xA0, 0xC0, 0xF0)),
    "surveillance": ("SURVEILLANCE", (0x18, 0x48, 0x20), (0x08, 0x20, 0x0C), (0xA0, 0xF0, 0xA8)),
}
# The icon box of the screen: corner and size.
ITEM_BOX = (530, 175, 200, 160)
ITEM_BOX_COLOUR = (0x10, 0x10, 0x10)
ITEM_BOX_EDGE = (0xC0, 0xC0, 0xC0)
# The panels behind the result fields.
PANEL_POSITION = (240, 170)
PANEL_SIZE = (270, 165)
# label -> screen y of its top; x is the field's left edge. The labels are
# drawn in the small capitals at LABEL_SCALE, 10 pixels high.
PROFILE_LABELS = (("NAME", 187), ("AGE", 239), ("OCCUPATION", 288))
EVIDENCE_LABELS = (("ITEM", 186), ("LOCATION", 263))
LABEL_SCALE = SMALL_WIDE
FIELD_X = 267
SURVEILLANCE_FIELD_X = 254

LIGHT_SIZE = (16, 16)
LIGHT_COLOURS = ((0xFF, 0x30, 0x30), (0x30, 0xFF, 0x30), (0xFF, 0xC0, 0x20), (0x30, 0x90, 0xFF),
                 (0xFF, 0xFF, 0xFF))
LIGHTS = [(560 + 36 * i, 120) for i in range(5)]
LINE_STEP = 4

# id -> (label, colour, texturecoords or None for the whole box)
RESULT_ICONS = {
    "knife_cl": ("KNIFE", (0xC0, 0xC0, 0xD0), "0|0|100|80"),
    "rope_cl": ("ROPE", (0xB0, 0x90, 0x50), "0|0|100|80"),
    "matchbook_re": ("MATCHES", (0xB0, 0x40, 0x28), "0|0|100|80"),
    "photo_su": ("PHOTO", (0x70, 0x70, 0xA0), "0|0|100|80"),
    "venn_su": ("VENN", (0x78, 0x5A, 0xA0), "0|0|80|100"),
    "records_re": ("RECORDS", (0x40, 0x80, 0x80), None),
}


def background(label, colour, text_colour):
    canvas = Canvas(*BACKGROUND_SIZE, colour, shown=Shown(BACKGROUND_SCALE))
    canvas.frame(2, text_colour)
    canvas.centred_text(label, 1, text_colour, cy=10)
    return canvas.tga()


def item_display():
    canvas = Canvas(*ITEM_BOX[2:], ITEM_BOX_COLOUR)
    canvas.frame(2, ITEM_BOX_EDGE)
    canvas.centred_text("RESULT", LABEL_SCALE, ITEM_BOX_EDGE, cy=ITEM_BOX[3] - 10, design=SMALL_LETTERS)
    return canvas.tga()


def panel(colour, text_colour, labels, field_x):
    canvas = Canvas(*PANEL_SIZE, colour)
    canvas.frame(1, text_colour)
    for text, y in labels:
        canvas.text(field_x - PANEL_POSITION[0], y - PANEL_POSITION[1], text, LABEL_SCALE, text_colour,
                    design=SMALL_LETTERS)
    return canvas.tga()


def light(colour):
    canvas = Canvas(*LIGHT_SIZE)
    canvas.disc(LIGHT_SIZE[0] / 2, LIGHT_SIZE[1] / 2, LIGHT_SIZE[0] / 2, colour)
    return canvas.tga()


def lines():
    canvas = Canvas(*ITEM_BOX[2:])
    for y in range(0, ITEM_BOX[3], LINE_STEP):
        canvas.rect(0, y, ITEM_BOX[2], 1, (0xFF, 0xFF, 0xFF))
    return canvas.tga()


def icon_size(coords):
    if coords is None:
        return ITEM_BOX[2:]
    x1, y1, x2, y2 = (int(v) for v in coords.split("|"))
    return x2 - x1 + 1, y2 - y1 + 1


def icon(label, colour, coords, scale):
    size = icon_size(coords)
    letters = label_colour(colour)
    canvas = Canvas(*size, readable_face(rgba(colour), letters, as_drawn(text_pixels(0, 0, label, scale))))
    canvas.frame(2, (0xFF, 0xFF, 0xFF))
    canvas.centred_text(label, scale, letters)
    return canvas.tga()


def icon_scale():
    """One size for every result icon's name: the largest that each fits."""
    return min(label_scale(label, *icon_size(coords), edge=2) for label, _, coords in RESULT_ICONS.values())


def layout():
    at = "%d|%d" % PANEL_POSITION
    sections = []
    for key in DEPARTMENTS:
        sections.append((key, [
            ("background", sprite("background", f"{key}_bg.tga",
                                  scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}")),
            ("itemdisplay", sprite("itemdisplay", "itemdisplay.tga", position="%d|%d" % ITEM_BOX[:2])),
            ("profile", sprite("profile", f"{key}_profile.tga", position=at)),
            ("evidence", sprite("evidence", f"{key}_evidence.tga", position=at)),
        ]))
    return [
        ("experts", sections),
        ("animations", [(f"a{i + 1:02d}", sprite(f"light{i + 1}", f"light{i + 1}.tga", position="%d|%d" % spot))
                        for i, spot in enumerate(LIGHTS)]),
        ("lines", sprite("lines", "lines.tga", position="%d|%d" % ITEM_BOX[:2])),
    ]


def icons():
    entries = []
    for ident, (_, _, coords) in RESULT_ICONS.items():
        keys = {"texturecoords": coords} if coords else {}
        entries.append((ident, sprite(ident, f"icons/{ident}.tga", **keys)))
    return entries


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_proplist(ICONS, icons())
    for key, (label, colour, panel_colour, text_colour) in DEPARTMENTS.items():
        field_x = SURVEILLANCE_FIELD_X if key == "surveillance" else FIELD_X
        data.write_bytes(f"{FOLDER}/{key}_bg.tga", background(label, colour, text_colour))
        data.write_bytes(f"{FOLDER}/{key}_profile.tga", panel(panel_colour, text_colour, PROFILE_LABELS, field_x))
        data.write_bytes(f"{FOLDER}/{key}_evidence.tga", panel(panel_colour, text_colour, EVIDENCE_LABELS, FIELD_X))
    data.write_bytes(f"{FOLDER}/itemdisplay.tga", item_display())
    for i, colour in enumerate(LIGHT_COLOURS):
        data.write_bytes(f"{FOLDER}/light{i + 1}.tga", light(colour))
    data.write_bytes(f"{FOLDER}/lines.tga", lines())
    scale = icon_scale()
    for ident, (label, colour, coords) in RESULT_ICONS.items():
        data.write_bytes(f"{FOLDER}/icons/{ident}.tga", icon(label, colour, coords, scale))
