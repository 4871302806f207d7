"""The save and load screens' data, drawn here.

- textures/white.bmp: WHITE_SIZE white 24-bit BMP (the save-name field's
  cursor bar).
- textures/menu/save_screen_layout.txt: group "save_screen" with
  "g01-background" (the main menu's back picture scaled to 800 x 600, at
  relative z -30, under the black frames at -20 and the thumbnails at -10),
  "g02-buttons" ("save" and "cancel", menu buttons as on the main menu, each
  with labelled pictures "button_<id>_<state>.tga" of its own, with
  active areas in screen coordinates) and "g03-black_background" (a black
  frame behind the thumbnail at THUMB_AT).
- textures/menu/load_screen_layout.txt: group "load_screen" with the same
  background, "g02-buttons" ("load", "cancel", "up_arrow", "down_arrow",
  the arrows ARROW_SIZE pictures showing an arrow head),
  "g03-black_background" and "g04-selection_brackets": six bracket sprites
  around the slot pictures (SLOTS), each with the "activearea" of its slot.
- textures/menu/thumbnails/thumbs.txt (thumbs_list, written by
  thumbnails.py): per case group ("case01", and
  "allCases" for scenes outside a case) a group per scene and in it a group
  per viewpoint with its "image" (and, for a place that changes, what is
  drawn over it under "overlays": each a script, a picture and its
  position, drawn in order while its script holds); the THUMB_SIZE pictures themselves
  (thumbnails.py draws each from its viewpoint's background once the scenes
  are written) and riverbank_body.bmp, the load screen's stand-in picture.
  THUMBS names places without a scene, for the screens' tests, which keep
  their one colour: they and their pictures go to the tests' fixtures, whose
  thumbs.txt (THUMBS and the sample's) the tests read in the sample's stead.
- The save screen's background carries the box of the description field
  (NAME_BOX: its frame NAME_MARGIN outside the field's FIELD_AT and
  FIELD_SIZE, dark inside so that the field's white letters read) and the
  word NAME_WORD above it.
"""

from . import contributions
from .images import bmp
from .drawing import Canvas, labelled_button, text_size
from .shell import BACK_SIZE, BUTTON_COLOURS, BUTTON_SIZE, LABELS, menu_screen, sprite

WHITE_SIZE = (4, 4)
# The pictures fill their slots on the load screen down to just above the
# save's name, which the game writes 262 - 65 pixels below a slot's top.
THUMB_SIZE = (232, 174)
THUMB_AT = (265, 95)
SLOTS = ((25, 65), (265, 65), (505, 65), (25, 315), (265, 315), (505, 315))
# (case group, scene, viewpoint) -> (file, colour as red, green, blue)
THUMBS = {
    ("case01", "riverbank", "vp_bank"): ("case01_riverbank_bank.bmp", (40, 160, 60)),
    ("case01", "riverbank", "vp_bridge"): ("case01_riverbank_bridge.bmp", (60, 60, 200)),
    ("allCases", "office", "vp_desk"): ("office_desk.bmp", (200, 120, 40)),
}
RIVERBANK_BODY = ("riverbank_body.bmp", (120, 40, 40))
SAVE_BUTTONS = {"save": (300, 400), "cancel": (300, 460)}
LOAD_BUTTONS = {"load": (560, 540), "cancel": (40, 540), "up_arrow": (760, 100), "down_arrow": (760, 400)}
ARROW_SIZE = (30, 40)
# The save screen's description field (placed by the game) and the box drawn
# round it: the frame NAME_MARGIN outside the field, NAME_WORD in white
# letters of scale 2 above the frame.
FIELD_AT = (293, 328)
FIELD_SIZE = (215, 18)
# The frame stands far enough out that the field's letters keep the plate's
# margin (drawing.MIN_MARGIN) inside it.
NAME_MARGIN = 6
NAME_FRAME = 2
NAME_WORD = "DESCRIPTION"
NAME_WORD_GAP = 4
NAME_INSIDE = (16, 20, 36)
NAME_INK = (255, 255, 255)


def solid_bmp(size, colour):
    width, height = size
    red, green, blue = colour
    row = bytes([blue, green, red]) * width
    return bmp(width, height, rows=[row] * height)


def area(x, y, width, height):
    return f"{x}|{y}|{x + width}|{y}|{x + width}|{y + height}|{x}|{y + height}"


def background(extra=()):
    scale = f"{800 / BACK_SIZE[0]:g}|{600 / BACK_SIZE[1]:g}"
    sprites = [("s01-back", sprite("back", "main_menu_back.tga", scale=scale))] + list(extra)
    return [("id", "background"), ("relativez", "-30"), ("sprites", sprites)]


def name_box_place():
    """The top left of the name box's picture on the screen and its size."""
    word_height = text_size(NAME_WORD, 2)[1]
    x = FIELD_AT[0] - NAME_MARGIN
    y = FIELD_AT[1] - NAME_MARGIN - NAME_WORD_GAP - word_height
    width = FIELD_SIZE[0] + 2 * NAME_MARGIN
    height = FIELD_AT[1] + FIELD_SIZE[1] + NAME_MARGIN - y
    return (x, y), (width, height)


def name_box():
    """The word above a framed dark box, the box NAME_MARGIN round the field."""
    return name_box_canvas().tga()


def check_save_screen():
    """The save screen's word over the menu's background where it stands:
    it reads with its margin."""
    screen = menu_screen()
    (x, y), _ = name_box_place()
    screen.place(name_box_canvas(), x, y)
    screen.check_texts()


def name_box_canvas():
    (x, y), (width, height) = name_box_place()
    canvas = Canvas(width, height)
    canvas.text(0, 0, NAME_WORD, 2, NAME_INK)
    top = FIELD_AT[1] - NAME_MARGIN - y
    canvas.rect(0, top, width, height - top, NAME_INK)
    canvas.rect(NAME_FRAME, top + NAME_FRAME, width - 2 * NAME_FRAME, height - top - 2 * NAME_FRAME, NAME_INSIDE)
    return canvas


def black_background(at, size):
    x, y = at
    scale = f"{(size[0] + 8) / WHITE_SIZE[0]:g}|{(size[1] + 8) / WHITE_SIZE[1]:g}"
    return [("id", "black_background"), ("relativez", "-20"),
            ("sprites", [("s01-black", sprite("black", "black.bmp", position=f"{x - 4}|{y - 4}", scale=scale))])]


def buttons(places, size=BUTTON_SIZE):
    """Buttons with pictures of their own, "button_<id>_<state>.tga"."""
    entries = []
    width, height = size
    for i, (name, (x, y)) in enumerate(places.items()):
        states = [(f"st{j + 1:02d}", [("type", letter)] + sprite(f"{name}_{letter}", f"button_{name}_{letter}.tga"))
                  for j, letter in enumerate(BUTTON_COLOURS)]
        entries.append((f"b{i + 1:02d}-{name}", [("id", name), ("position", f"{x}|{y}"),
                                                  ("activearea", area(x, y, width, height)), ("states", states)]))
    return entries


def save_layout():
    (x, y), _ = name_box_place()
    box = ("s02-namebox", sprite("namebox", "save_namebox.tga", position=f"{x}|{y}"))
    return [("save_screen", [("g01-background", background([box])),
                             ("g02-buttons", buttons(SAVE_BUTTONS)),
                             ("g03-black_background", black_background(THUMB_AT, THUMB_SIZE))])]


def load_layout():
    load_buttons = buttons({k: v for k, v in LOAD_BUTTONS.items() if "arrow" not in k})
    arrows = buttons({k: v for k, v in LOAD_BUTTONS.items() if "arrow" in k}, ARROW_SIZE)
    arrows = [(f"b{len(load_buttons) + i + 1:02d}-{key.split('-', 1)[1]}", entry) for i, (key, entry) in enumerate(arrows)]
    width, height = THUMB_SIZE
    brackets = []
    for i, (x, y) in enumerate(SLOTS):
        scale = f"{(width + 8) / WHITE_SIZE[0]:g}|{(height + 8) / WHITE_SIZE[1]:g}"
        brackets.append((f"sb{i + 1:02d}", sprite(f"bracket_{i}", "bracket.bmp", position=f"{x - 4}|{y - 4}",
                                                   scale=scale, relativez="-15")
                         + [("activearea", area(x, y, width, height))]))
    blacks = [(f"s{i + 1:02d}-black", sprite(f"black_{i}", "black.bmp", position=f"{x}|{y}",
                                             scale=f"{width / WHITE_SIZE[0]:g}|{height / WHITE_SIZE[1]:g}"))
              for i, (x, y) in enumerate(SLOTS)]
    return [("load_screen", [("g01-background", background()),
                             ("g02-buttons", load_buttons + arrows),
                             ("g03-black_background", [("id", "black_background"), ("relativez", "-20"),
                                                       ("sprites", blacks)]),
                             ("g04-selection_brackets", brackets)])]


def all_thumbs():
    """The sample's pictures, those the modules add (SAVE_THUMBNAILS)."""
    return dict(contributions.gather("SAVE_THUMBNAILS"))


def tests_thumbs():
    """THUMBS, then the sample's pictures."""
    return {**THUMBS, **all_thumbs()}


def thumbs_list(thumbs, overlays=None):
    """thumbs.txt's entries; overlays: (case, scene, viewpoint) -> what the
    save screen draws over the place's picture, (script, file, (x, y)) each,
    in order (thumbnails.py)."""
    groups = {}
    for (case, scene, viewpoint), (name, _) in thumbs.items():
        more = (overlays or {}).get((case, scene, viewpoint), [])
        entry = [("image", name)]
        if more:
            entry.append(("overlays", [(f"o{k + 1:02d}", [("when", when), ("image", image),
                                                          ("position", f"{x}|{y}")])
                                       for k, (when, image, (x, y)) in enumerate(more)]))
        groups.setdefault(case, {}).setdefault(scene, []).append((viewpoint, entry))
    return [(case, [(scene, views) for scene, views in scenes.items()]) for case, scenes in groups.items()]


def arrow_button(colour, up):
    """An ARROW_SIZE button face with a white edge and an arrow head."""
    width, height = ARROW_SIZE
    canvas = Canvas(width, height, colour)
    canvas.frame(2, (255, 255, 255))
    tip, base = (10, 30) if up else (30, 10)
    canvas.polygon([(width / 2, tip), (width - 6, base), (6, base)], (255, 255, 255))
    return canvas.tga()


def button_pictures():
    """File name under textures/menu -> picture, for every button of both screens."""
    pictures = {}
    for letter, colour in BUTTON_COLOURS.items():
        for name in ("save", "load", "cancel"):
            pictures[f"button_{name}_{letter}.tga"] = labelled_button(BUTTON_SIZE, colour, LABELS[name])
        for name in ("up_arrow", "down_arrow"):
            pictures[f"button_{name}_{letter}.tga"] = arrow_button(colour, name == "up_arrow")
    return pictures


def write(data):
    for name, picture in button_pictures().items():
        data.write_bytes(f"textures/menu/{name}", picture)
    data.write_bytes("textures/white.bmp", solid_bmp(WHITE_SIZE, (255, 255, 255)))
    data.write_bytes("textures/menu/black.bmp", solid_bmp(WHITE_SIZE, (0, 0, 0)))
    data.write_bytes("textures/menu/bracket.bmp", solid_bmp(WHITE_SIZE, (255, 255, 0)))
    check_save_screen()
    data.write_bytes("textures/menu/save_namebox.tga", name_box())
    data.write_proplist("textures/menu/save_screen_layout.txt", save_layout())
    data.write_proplist("textures/menu/load_screen_layout.txt", load_layout())
