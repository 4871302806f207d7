"""What the riverbank's two locks that the brass key opens show and give
once they are open (hotspots.py holds the locks themselves), and what the
harbour shows once the warehouse door's cut scene has opened it.

- The boathouse across the water ("vp02"): once its cut scene has played
  ("evt_boathouse_opened"), the landing's picture shows its doors open on
  the boat inside, as the movie does: the sprite "boathouse_open" of the
  viewpoint's display group (BOATHOUSE_PICTURE, drawn over the shut door's
  pixels alone, transparent elsewhere, so that whatever stands before the
  door still shows), drawn through the general hotspot "boathouse_open"
  that takes the shut door's place. Looking says why the detective goes no
  further ("boathouse_inside": the water lies between); the case log notes
  the open boathouse.
- The wall safe (both viewpoints, like the safe): once the key has opened it
  ("evt_safe_opened"), a folded paper lies inside, the sprite
  "safe_contents" (SAFE_PICTURES, one a viewpoint), drawn through the
  general hotspot "safe_open" that takes the shut safe's place until the
  paper is taken: looking says what it is ("safe_inside"), taking it adds
  the document "permit" (the mooring permit, PERMIT) and raises
  "evt_safe_emptied"; then the safe stands open and empty and offers
  nothing more. The case log notes the permit.

- The harbour's warehouse door ("case01/harbour", "vp01"): once its cut
  scene has slid it open ("evt_warehouse_door_used", raised as the movie
  ends), the harbour's picture shows it open as the movie leaves it: the
  sprite "warehouse_open" of the viewpoint's display group
  (WAREHOUSE_PICTURE, over the shut door's pixels alone: the dark store
  inside, crates on its floor and the edge of the slid leaf), drawn
  through the door's own hotspot, which still leads in.

Lines: tones as long as their subtitles take to read (line_motion), with
their subtitles, gestures and lip sync (VO_SUBTITLES, LINE_MOTIONS)."""

import math
import tempfile

from . import item_tiles, line_motion, media, riverbank
from .drawing import Canvas
from .layouts import sprite

FOLDER = "scenes/case01/riverbank"
BOATHOUSE_OPENED = "evt_boathouse_opened"
SAFE_OPENED = "evt_safe_opened"
SAFE_EMPTIED = "evt_safe_emptied"
PERMIT = "permit"

BOATHOUSE_PICTURE = "boathouse_open.tga"
SAFE_PICTURES = {riverbank.SAFE_VIEWPOINT: f"safe_contents_{riverbank.SAFE_VIEWPOINT}.tga"}
# Inside the open boathouse, as its cut scene shows it.
INSIDE = (22, 20, 18)
BOAT = (150, 40, 32)
# How much of the door's width each open leaf still covers, seen nearly
# edge on.
LEAF_SHARE = 0.14
# The folded paper on the safe's floor (x0, x1, y0, y1 from the safe's
# lower left corner on the wall's plane, its face just before the safe's
# dark opening, whose floor lies 8 up).
PAPER_RECT = (18, 72, 9, 24)
PAPER = (236, 230, 212)
PAPER_LINE = (150, 146, 134)

RATE = 22050
LINES = {
    "boathouse_inside": (1044.0, "The doors stand open on a boat. No way across the water from here."),
    "safe_inside": (1080.0, "A folded paper in the safe: a mooring permit."),
}
VO_SUBTITLES = [(line, text) for line, (_, text) in LINES.items()]
LINE_MOTIONS = [(line, line_motion.seconds(text)) for line, (_, text) in LINES.items()]

LOG_ENTRIES = [
    (1, "boathouse", "The brass key opened the boathouse: a boat lies inside.", f"script[e[{BOATHOUSE_OPENED}]]"),
    (1, "safe", "The wall safe held a mooring permit made out to W. Wade.", f"script[e[{SAFE_EMPTIED}]]"),
]
INVENTORY_ITEMS = [(PERMIT, [("type", "documents"),
                             ("sprite", item_tiles.sprite_of(PERMIT))])]


BOATHOUSE_OPEN = [
    ("type", "general"), ("id", "boathouse_open"), ("enabled", f"script[event[{BOATHOUSE_OPENED}]]"),
    ("display", [("memberid", "boathouse_open"), ("visible", f"script[event[{BOATHOUSE_OPENED}]]")]),
    ("boundary", None),
    ("data", [
        ("multicursor", [("position", None), ("look", [("enabled", "script[true]")]),
                         ("collect", [("enabled", "script[false]")]), ("use", [("enabled", "script[false]")]),
                         ("analyze", [("enabled", "script[false]")])]),
        ("objectofinterest", [("id", "boathouse"), ("radius", "150")]),
        ("voiceovers", [("look", "boathouse_inside|tarno")]),
    ]),
]
SAFE_FULL = f"event[{SAFE_OPENED}]&!event[{SAFE_EMPTIED}]"
SAFE_OPEN = [
    ("type", "general"), ("id", "safe_open"), ("enabled", f"script[{SAFE_FULL}]"),
    ("display", [("memberid", "safe_contents"), ("visible", f"script[{SAFE_FULL}]")]),
    ("boundary", None),
    ("data", [
        ("multicursor", [("position", None), ("operatingid", PERMIT), ("look", [("enabled", "script[true]")]),
                         ("collect", [("enabled", "script[true]"), ("doneevents", SAFE_EMPTIED)]),
                         ("use", [("enabled", "script[false]")]), ("analyze", [("enabled", "script[false]")])]),
        ("objectofinterest", [("id", "safe"), ("radius", "150")]),
        ("voiceovers", [("look", "safe_inside|tarno")]),
    ]),
]
# The landing's hotspots; the safe's is shared with the yard, whose picture
# shows the whole wall too (hotspots.with_the_wall_of).
RIVERBANK_VP02_HOTSPOTS = [BOATHOUSE_OPEN, SAFE_OPEN]
# Each of them -> the lock's hotspot whose place it takes, never live at once.
TAKES_OVER = {"boathouse_open": "boathouse", "safe_open": "safe"}


def boathouse_picture():
    """The open doors over the shut door's pixels of the landing's picture:
    the leaves at the sides as the picture colours the door, the dark
    inside between them with the boat's bow, transparent wherever the
    picture shows anything else. Also its place on the screen."""
    view = riverbank.view(riverbank.VIEWPOINT_PICTURES["vp02"])
    picture = view.picture
    x0, _, x1, _ = picture.bounds_of("boathouse")
    width = x1 - x0

    def colour_at(x, y, u, v):
        if u < LEAF_SHARE or u > 1.0 - LEAF_SHARE:
            return picture.run_at(x, y)[4]
        if abs(u - LEAF_SHARE) < 1.5 / width or abs(u - 1.0 + LEAF_SHARE) < 1.5 / width:
            return (40, 25, 15)
        if v > 0.62 and abs(u - 0.5) < (v - 0.62) * 1.1:
            return BOAT
        return INSIDE
    return picture.overlay("boathouse", colour_at)


WAREHOUSE_OPENED = "evt_warehouse_door_used"
WAREHOUSE_PICTURE = "warehouse_open.tga"
WAREHOUSE_MEMBER = "warehouse_open"
CRATE = (150, 110, 60)
CRATE_LINE = (110, 80, 40)
# The crates inside, in the door's own share of its width (u) and height
# (v, from the top): (u0, u1, v0, v1).
CRATES = [(0.12, 0.42, 0.72, 1.0), (0.5, 0.8, 0.76, 1.0), (0.2, 0.46, 0.5, 0.72)]
# The slid leaf's edge still shows at the door's far side.
LEAF_EDGE = 0.92


def warehouse_picture():
    """The open warehouse door over the shut door's pixels of the harbour's
    picture, transparent wherever the picture shows anything else, and its
    place on the screen."""
    from . import harbour
    picture = harbour.LAYOUT.view("vp01").picture

    def colour_at(x, y, u, v):
        if u > LEAF_EDGE:
            return picture.run_at(x, y)[4]
        colour = INSIDE
        for cu0, cu1, cv0, cv1 in CRATES:
            if cu0 <= u < cu1 and cv0 <= v < cv1:
                colour = CRATE_LINE if abs(v - (cv0 + cv1) / 2) < 0.012 else CRATE
        return colour
    return picture.overlay("warehouse_door", colour_at)


def harbour_display_group():
    """The harbour's display group: the open warehouse door."""
    (x, y), _ = warehouse_picture()
    return [("id", "displaygroup"),
            ("sprites", [("1", [("id", WAREHOUSE_MEMBER), ("texture", WAREHOUSE_PICTURE), ("position", f"{x}|{y}")])])]


# What the warehouse door's hotspot adds: it draws the open door once its
# cut scene has played.
WAREHOUSE_DOOR_DISPLAY = [("display", [("memberid", WAREHOUSE_MEMBER),
                                       ("visible", f"script[event[{WAREHOUSE_OPENED}]]")])]


def safe_picture(viewpoint):
    """The folded paper lying in the open safe as the viewpoint shows it,
    and its place on the screen."""
    view = riverbank.view(riverbank.VIEWPOINT_PICTURES[viewpoint])
    sx0, sx1, sy0, sy1 = riverbank.WALL_ITEMS["safe"]
    px0, px1, py0, py1 = PAPER_RECT
    z = riverbank.ROOM_HALF - 1 - 15.5
    corners = [view.camera.project((sx0 + x, sy0 + y, z)) for x in (px0, px1) for y in (py0, py1)]
    left, top = int(math.floor(min(p[0] for p in corners))), int(math.floor(min(p[1] for p in corners)))
    right, bottom = int(math.ceil(max(p[0] for p in corners))), int(math.ceil(max(p[1] for p in corners)))
    width, height = max(4, right - left), max(3, bottom - top)
    canvas = Canvas(width, height, PAPER)
    canvas.rect(0, height // 2, width, 1, PAPER_LINE)
    canvas.rect(width // 5, max(1, height // 4), width * 3 // 5, 1, PAPER_LINE)
    return (left, top), canvas.tga()


def sprites(viewpoint):
    """The display group's sprites of the viewpoint: the open boathouse at
    the landing, the safe's paper at both."""
    out = []
    if viewpoint == "vp02":
        (x, y), _ = boathouse_picture()
        out.append([("id", "boathouse_open"), ("texture", BOATHOUSE_PICTURE), ("position", f"{x}|{y}")])
    if viewpoint in SAFE_PICTURES:
        (x, y), _ = safe_picture(viewpoint)
        out.append([("id", "safe_contents"), ("texture", SAFE_PICTURES[viewpoint]), ("position", f"{x}|{y}")])
    return out


def write(data):
    data.write_bytes(f"{FOLDER}/{BOATHOUSE_PICTURE}", boathouse_picture()[1])
    data.write_bytes(f"scenes/case01/harbour/{WAREHOUSE_PICTURE}", warehouse_picture()[1])
    for viewpoint, name in SAFE_PICTURES.items():
        data.write_bytes(f"{FOLDER}/{name}", safe_picture(viewpoint)[1])
    with tempfile.TemporaryDirectory() as work:
        for line, (frequency, text) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1,
                                                                     line_motion.seconds(text), frequency))
