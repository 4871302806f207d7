"""//textures/test/layout/: a sample screen layout and its pictures, for the
layout builder's tests (fixtures: data.fixtures, not part of the sample).

"layout.txt" is a property list whose "groups" list describes one screen
group "screen" using every element kind: sprites with and without
"texturecoords" (two naming the same picture, one naming a picture that does
not exist), nested groups whose "visible" is a script, buttons with sprite,
shape and group state objects, the three buttons of a scroll bar, and a
rectangle, a polygon and a Bezier path. "scrollbar" gives the dimensions and buttons of
that scroll bar: bar 20 long in an area of 120 (travel 100), content 400
long in a window of 100 (range 300).

Pictures are 24-bit TGA files, rows stored top first:
- "panel.tga", 32 x 16: the left half (x < 16) PANEL_LEFT, the right half
  PANEL_RIGHT;
- "knob.tga", 8 x 8, all KNOB.
Colours are given as (red, green, blue).
"""

from .images import TOP_FIRST, tga_header

FOLDER = "textures/test/layout"
PANEL_SIZE = (32, 16)
PANEL_LEFT = (0x30, 0x60, 0xC0)
PANEL_RIGHT = (0xC0, 0x60, 0x30)
KNOB_SIZE = (8, 8)
KNOB = (0x20, 0xD0, 0x40)


def tga(width, height, colour_at):
    body = bytearray()
    for y in range(height):
        for x in range(width):
            red, green, blue = colour_at(x, y)
            body += bytes([blue, green, red])
    return tga_header(width, height, 24, 2, TOP_FIRST) + bytes(body)


def sprite(ident, texture, **keys):
    return [("id", ident), ("texture", texture)] + list(keys.items())


def state(letter, kind, entries):
    return [("statetype", letter), ("objecttype", kind)] + entries


def knob_button(ident, position, **keys):
    return [("id", ident), ("position", position)] + list(keys.items()) + [
        ("states", [("st01", state("n", "sprite", sprite(ident + "_n", "knob.tga")))]),
    ]


def layout():
    screen = [
        ("id", "screen"),
        ("position", "100|50"),
        ("relativez", "3"),
        ("screenonly", "a key the builder does not read"),
        ("sprites", [
            ("s01-back", sprite("back", "panel.tga", relativez="5")),
            ("s02-corner", sprite("corner", "panel.tga", texturecoords="16|0|23|7", position="0|40",
                                  relativez="1")),
            ("s03-lost", sprite("lost", "absent.tga", position="0|60")),
        ]),
        ("groups", [
            ("g01-shown", [("id", "shown"), ("position", "200|0"),
                           ("visible", "script[state[sta_layout_shown]]"),
                           ("sprites", [("s01", sprite("dot", "knob.tga"))])]),
            ("g02-hidden", [("id", "hidden"), ("position", "200|20"),
                            ("visible", "SCRIPT[state[sta_layout_hidden]]"),
                            ("sprites", [("s01", sprite("dot", "knob.tga"))])]),
        ]),
        ("buttons", [
            ("b01-ok", [
                ("id", "ok"), ("position", "300|0"), ("mouseorder", "5"),
                ("states", [
                    ("st01", state("n", "sprite", sprite("ok_n", "knob.tga"))),
                    ("st02", state("o", "shape", [("type", "rectangle"), ("id", "ok_o"),
                                                  ("coords", "0|0|8|8"), ("filled", "true"),
                                                  ("fillcolor", "1|1|0|1")])),
                    ("st03", state("D", "group", [("id", "ok_d"),
                                                  ("sprites", [("s01", sprite("ok_d_dot", "knob.tga",
                                                                              position="1|1"))])])),
                ]),
            ]),
            ("b02-up", knob_button("up", "400|0")),
            ("b03-down", knob_button("down", "400|112")),
            ("b04-bar", knob_button("bar", "400|10")),
        ]),
        ("shapes", [
            ("sh01-box", [("type", "rectangle"), ("id", "box"), ("coords", "0|0|20|10"),
                          ("position", "0|100"), ("filled", "1"), ("fillcolor", "1|1|0|0"),
                          ("relativez", "-1")]),
            ("sh02-tri", [("type", "Polygon"), ("id", "tri"), ("coords", "0|0|10|0|5|8|99"),
                          ("position", "40|100"), ("strokecolor", "1|0|0|1")]),
            ("sh03-curve", [("type", "bezier"), ("id", "curve"), ("coords", "0|0|10|0|20|10|30|10"),
                            ("position", "80|100")]),
        ]),
    ]
    bars = [
        ("downarrowid", "down"),
        ("uparrowid", "up"),
        ("barid", "bar"),
        ("barheight", "20"),
        ("barareaheight", "120"),
        ("contentheight", "400"),
        ("contentstartpos", "10|20"),
        ("scrollareaheight", "100"),
        ("scrollincrement", "10"),
    ]
    return [("groups", [("g01-screen", screen)]), ("scrollbar", bars)]


def write(data):
    width, height = PANEL_SIZE
    data.fixtures.write_bytes(f"{FOLDER}/panel.tga",
                              tga(width, height, lambda x, y: PANEL_LEFT if x < width // 2 else PANEL_RIGHT))
    data.fixtures.write_bytes(f"{FOLDER}/knob.tga", tga(*KNOB_SIZE, lambda x, y: KNOB))
    data.fixtures.write_proplist(f"{FOLDER}/layout.txt", layout())
