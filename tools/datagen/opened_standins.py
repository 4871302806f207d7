"""What the riverbank's small stand-ins for the puzzles show once their
puzzle is solved: each is drawn open as its cut scene leaves the real thing
(story_movies.py), at both viewpoints where the picture shows it.

Each stand-in of STANDINS gets a sprite "<thing>_open" in the display group
of every viewpoint whose picture shows it (open_picture: drawn over the
shut thing's pixels where it opens, and the lid, leaf or drawer it swings
or slides out, transparent elsewhere, so the thing's name and whatever
stands before it still show), drawn through the way into what the puzzle
opened (solved_puzzles.opened_hotspot, its "display" added by
display_entry) while the solution's event holds.

How each opens (STANDINS: the kind and the share of the thing's picture,
u0, u1, v0, v1 across and down, that shows the inside):
- "lid": the lock box, the floor safe and the Tolme box: the top shows the
  dark inside (the lock box's letter in it) and the lid stands raised
  behind it, nearly as high as the box;
- "door": the PO box, the painting: the front (below the PO
  box's name) shows the inside, the door swung out to the left; the
  painting's inside is the lit bedroom behind it, the PO box's a parcel;
- "drawer": the holiday photos: the drawer beneath them slid out, open
  on its dark inside;
- "lamp": the keypad: its keys lit green, the lock released;
- "panel": the harp: the panel behind its strings open on the lit
  compartment."""

from . import riverbank, solved_puzzles
from .raster import HEIGHT, WIDTH
from .images import TOP_FIRST, tga_header

INSIDE = (22, 20, 18)
LIT = (232, 196, 120)
PARCEL = (176, 136, 88)
PAPER = (236, 230, 212)
EDGE = (40, 25, 15)
KEY_LIT = (120, 235, 140)
KEY_DARK = (20, 90, 40)

STANDINS = {
    "lockbox": ("lid", (0.0, 1.0, 0.0, 0.3)),
    "tolmebox": ("lid", (0.0, 1.0, 0.0, 0.3)),
    "floorsafe": ("lid", (0.0, 1.0, 0.0, 0.3)),
    "pobox": ("door", (0.1, 0.9, 0.42, 0.94)),
    "painting": ("door", (0.1, 0.9, 0.1, 0.9)),
    "photos": ("drawer", (0.0, 0.0, 0.0, 0.0)),
    "keypad": ("lamp", (0.0, 1.0, 0.0, 1.0)),
    "harp": ("panel", (0.15, 0.75, 0.2, 0.9)),
}
INSIDES = {"painting": LIT, "harp": LIT}


def member(thing):
    return f"{thing}_open"


def texture(thing, viewpoint):
    return f"{thing}_open_{viewpoint}.tga"


def event(thing):
    """The script test that the thing's puzzle is solved."""
    return solved_puzzles.OPENED[thing][0]


def viewpoints(thing):
    """The riverbank's viewpoints whose picture shows the thing."""
    return [vp for vp in riverbank.VIEWPOINT_PICTURES if riverbank.LAYOUT.view(vp).picture.bounds_of(thing) is not None
            and thing not in riverbank.LAYOUT.scenery(vp)]


def shade(colour, k):
    return tuple(max(0, min(255, int(c * k))) for c in colour)


def open_picture(viewpoint, thing):
    """((x, y) of its top left on the screen, TGA) of the open thing."""
    picture = riverbank.LAYOUT.view(viewpoint).picture
    kind, (u0, u1, v0, v1) = STANDINS[thing]
    x0, y0, x1, y1 = picture.bounds_of(thing)
    width, height = x1 - x0, y1 - y0
    inside = INSIDES.get(thing, INSIDE)
    mid = (y0 + y1) // 2
    body = picture.run_at(next(x for x0_, x1_ in picture.spans_of(thing)[mid] for x in range(x0_, x1_)), mid)[4]
    # The area the picture covers: the thing and what it swings out.
    left, top, right, bottom = x0, y0, x1, y1
    lid = leaf = drawer = None
    if kind == "lid":
        lid = (x0 + 1, y0 - max(4, height * 9 // 10), x1 - 1, y0 + 1)
        top = lid[1]
    elif kind in ("door", "panel"):
        w = max(3, width // 6)
        if kind == "door":
            leaf = (x0 - w, y0 + height // 10, x0, y1 - height // 10)
            left = leaf[0]
    elif kind == "drawer":
        drawer = (x0 + width // 20, y1, x1 - width // 20, y1 + max(8, height * 3 // 5))
        bottom = drawer[3]
    left, top = max(0, left), max(0, top)
    right, bottom = min(WIDTH, right), min(HEIGHT, bottom)
    ox0, ox1 = x0 + u0 * width, x0 + u1 * width
    oy0, oy1 = y0 + v0 * height, y0 + v1 * height

    def in_box(box, x, y):
        return box is not None and box[0] <= x < box[2] and box[1] <= y < box[3]

    def colour_at(x, y):
        mine = picture.name_at(x, y) == thing
        if in_box(lid, x, y):
            edge = x in (lid[0], lid[2] - 1) or y == lid[1]
            return EDGE if edge else shade(body, 1.25)
        if in_box(drawer, x, y):
            # Seen from above: the open drawer's dark inside, its front below.
            if y < drawer[1] + (drawer[3] - drawer[1]) * 2 // 5:
                return INSIDE
            edge = y == drawer[3] - 1 or x in (drawer[0], drawer[2] - 1)
            return EDGE if edge else shade(body, 1.15)
        if in_box(leaf, x, y):
            edge = x in (leaf[0], leaf[2] - 1) or y in (leaf[1], leaf[3] - 1)
            return EDGE if edge else shade(body, 0.85)
        if not mine or not (ox0 <= x + 0.5 < ox1 and oy0 <= y + 0.5 < oy1):
            return None
        if kind == "lamp":
            under = picture.run_at(x, y)[4]
            return KEY_LIT if sum(under) > 300 else KEY_DARK
        u, v = (x + 0.5 - ox0) / (ox1 - ox0), (y + 0.5 - oy0) / (oy1 - oy0)
        if thing == "pobox" and 0.2 < u < 0.7 and v > 0.45:
            return PARCEL
        if thing == "lockbox" and 0.25 < u < 0.75 and v > 0.5:
            return PAPER
        return inside

    rows = []
    for y in range(top, bottom):
        row = bytearray()
        for x in range(left, right):
            colour = colour_at(x, y)
            row += bytes(4) if colour is None else bytes((colour[2], colour[1], colour[0], 255))
        rows.append(bytes(row))
    return (left, top), tga_header(right - left, bottom - top, 32, 2, TOP_FIRST | 8) + b"".join(rows)


def sprites(viewpoint):
    """The viewpoint's display sprites of the open stand-ins."""
    out = []
    for thing in STANDINS:
        if viewpoint in viewpoints(thing):
            (x, y), _ = open_picture(viewpoint, thing)
            out.append([("id", member(thing)), ("texture", texture(thing, viewpoint)), ("position", f"{x}|{y}")])
    return out


def display_entry(thing):
    """What the way into the thing's opening adds: it draws the open thing
    while the puzzle is solved. None for a thing drawn otherwise."""
    if thing not in STANDINS:
        return None
    return ("display", [("memberid", member(thing)), ("visible", f"script[{event(thing)}]")])


def write(data):
    for thing in STANDINS:
        for viewpoint in viewpoints(thing):
            data.write_bytes(f"{riverbank.FOLDER}/{texture(thing, viewpoint)}", open_picture(viewpoint, thing)[1])
