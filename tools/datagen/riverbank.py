"""The riverbank's layout (stage.py): what its depth mesh "riverbank.kvm"
holds and its backgrounds show, around the walking data of navigation.py.

- The cobbled yard, "WG_Floor" (x -500..100); the ground "WG_Stairs" (x 100..500): cobbles up to
  STAIR_FOOT_X, stone steps ("steps") up to STAIR_HEAD_X and the wooden
  landing at STAIR_HEIGHT. Both walkable.
- The brick "Wall" at z = 500 along the back, with its stretch west of the
  yard (WEST_STRETCH), and the things hung on it (WALL_ITEMS), each in the
  picture of one viewpoint: over the yard the painting and the hotel
  window at its west end and the RIVER sign above the steps' foot, behind
  the witness; along the alley the
  safe, keypad and photos ("vp03") and the PO box, the MAP note and the
  VORSTANE name plate ("vp04"); grass round the yard and in front of it
  ("Grass"); the river right of the landing ("River") with the boat, and
  the boathouse across it; the quay's side and coping beside the landing
  with the mooring bollard and the lamp.
- vp01's things: the tall iron post on the grass before the yard (POST),
  nearer the yard's camera than any floor the detective walks, drawn again
  over him as the viewpoint's decal (scene_files.py); the table over the
  obstacle OB01, the cabinet at the yard's west edge over OB02 (CABINET, all
  of it the thing "drawer", its top drawer holding the letter), the
  signpost of the path that leaves the yard to the harbour (HARBOUR_SIGNPOST,
  at the left); the steps at the right lead to vp02, the alley's cobbles by
  the yard at the top left ("alley_yard") to vp03.
- vp02's things: the bench in front of the landing (BENCH_ITEMS: two of
  the experts' radio sets), the harp behind it (HARP), the boat, the
  bollard, the boathouse door and the lamp; the YARD board, its arrow
  pointing left, on the iron post at the left (YARD_SIGN) leads back to
  vp01: it hangs below the yard's camera's view, so only the landing shows
  it. The wall's things over the yard, the cabinet and the table show far
  off (LANDING_SCENERY).
- The alley ("WG_Alley") along the wall's west stretch (ALLEY_Z), and its
  two tables before it (TRESTLES, TRESTLE_ITEMS: the other radio sets and
  the puzzles' small things, the bat among them), seen by "vp03" (by the
  yard) and "vp04" (the west end), neither of which the yard's or the
  landing's camera sees: ALLEY_EXITS lie over its parts "alley_yard" (back
  to the yard) and "alley_split" (between the two).
- Beyond the wall, drawn only: the river's far stretch, the far bank and
  its trees under the sky.

Each thing a player clicks stands far enough from the others that its
action cursor, with its tooltips, opens on bare ground or wall beside it,
and the detective walking to it leaves every thing and lettering in view.

CAMERAS are the riverbank's "cameras.txt": "cam01" looks down on the yard
from above the grass before it, so that the bench in front of the landing
and the harp beside it lie below its view (nothing there is a hotspot of
"vp01"); "cam02" looks at the landing from further back; "cam03" and "cam04"
(ALLEY_CAMERAS) look at the wall's west stretch over the alley's tables.
The interview cut's camera
looks at the witness (WITNESS_POSITION) and the detective questioning him
(INTERVIEW_STAND) from the yard. Every hotspot of the riverbank is
placed over its thing as its viewpoint's camera sees it (hotspots.py):
HOTSPOT_THINGS names the thing when it is not the hotspot's id, the
witness's hotspot stands over him, the way up to the landing follows the
outline of the steps and the way back stands over the yard's floor that the landing shows, its
YARD board on it (landing_way_back). A thing that is a hotspot at one
viewpoint is one at each viewpoint whose picture shows it, but for
LANDING_SCENERY."""

from . import solved_puzzles, stage
from .navigation import (FOLDER, ROOM_HALF, SPLIT_X, STAIR_FOOT_X, STAIR_HEAD_X, STAIR_HEIGHT, WALL_HEIGHT,
                         ground_height, numbers)
from .stage import box, face, ground, panel_x, panel_z, upright

WATER_Y = -60
DARK = (30, 30, 30)
PAPER = (235, 230, 210)
COBBLES = (150, 138, 118)
STEP = (172, 166, 150)
PLANKS = (140, 100, 62)
GRASS = (78, 128, 64)
BRICK = (150, 82, 62)
WATER = (52, 96, 140)
WOOD = (120, 80, 46)

# vp01: the table stands over the obstacle OB01 (x and z -300..-100); the
# witness on the yard near the wall, facing the viewpoint.
TABLE = (-280, -120, -280, -120)
WITNESS_POSITION = (150, 0, 300)
# Where the detective stands to question the witness (x, z): a step to the
# witness's side and before him, so that the interview cut shows the two
# apart, the witness turned toward the camera, both in the left part of the
# screen, clear of the interview window on the right, and a walk to him
# from the yard ends facing him.
INTERVIEW_STAND = (WITNESS_POSITION[0] + 90, WITNESS_POSITION[2] - 80)
# Where his talk puts the interview window (x, y): where a call to him from
# the PDA's phone puts it (the game places every call's window there), so
# that the cut his talks select, in person or by phone, shows him beside it.
INTERVIEW_WINDOW = (300, 150)
# How far right of the witness the interview cut aims (x), and its width
# (fovx): the witness and the detective at his side whole in the screen's
# part left of the window.
CUT_AIM = 250
CUT_FOVX = 0.9

# The x the alley's cameras stand at, looking at the wall's west stretch.
ALLEY_CAMERAS = {"cam03": -1650, "cam04": -2450}

CAMERAS = [
    ("cam01", [("position", numbers([-200, 600, -880])), ("target", numbers([-200, 0, 320])), ("fovx", "1.2"),
               ("znear", "10"), ("zfar", "10000")]),
    ("cam02", [("position", numbers([300, 600, -1200])), ("target", numbers([300, 0, 0])), ("fovx", "1.2"),
               ("znear", "10"), ("zfar", "10000"), ("upvector", numbers([0, 1, 0]))]),
    ("cam03", [("position", numbers([ALLEY_CAMERAS["cam03"], 380, -400])),
               ("target", numbers([ALLEY_CAMERAS["cam03"], 100, 500])), ("fovx", "1.15"), ("znear", "10"),
               ("zfar", "10000")]),
    ("cam04", [("position", numbers([ALLEY_CAMERAS["cam04"], 380, -400])),
               ("target", numbers([ALLEY_CAMERAS["cam04"], 100, 500])), ("fovx", "1.15"), ("znear", "10"),
               ("zfar", "10000")]),
    ("cam_cut01", [("position", numbers([WITNESS_POSITION[0] + 50, 150, WITNESS_POSITION[2] - 665])),
                   ("target", numbers([WITNESS_POSITION[0] + CUT_AIM, 120, WITNESS_POSITION[2] - 34])),
                   ("fovx", f"{CUT_FOVX:g}"),
                   ("znear", "10"), ("zfar", "5000")]),
]

# The signpost of the path to the harbour (x, z), on the grass at the
# path's near side, before the alley as the yard sees it, clear of the way
# into the alley above it and of the cabinet's action cursor beside it:
# its board, arrow and lettering wholly inside the yard's picture, and
# out of the landing's.
HARBOUR_SIGNPOST = (-560, -170)

# The cabinet (x0, x1, z0, z1) at the yard's west edge, toward its front,
# over the obstacle OB02: the detective stands at its east side, and its
# action cursor opens on the bare cobbles between it and the table.
CABINET = (-540, -440, -420, -360)

# The tall iron post before the yard, on the grass nearer its camera than
# the walkable floor: x0, x1, z0, z1 and height. Seen from "cam01" it
# stands before the left foot of a player at (-50, 0).
POST = (-151, -143, -538, -530, 368)

# Things hung on the wall: name -> (x0, x1, y0, y1). Over the yard hang
# the sign, the painting and the hotel window, far apart, so that each
# action cursor opens on the bare wall beside its thing; the others hang on
# the wall's west stretch beyond the yard (WEST_STRETCH), out of the yard's
# and the landing's pictures, where the alley's two viewpoints show them.
# All of them hang higher than the detective's head as the pictures show
# him before the wall.
WALL_ITEMS = {
    "sign": (260, 380, 240, 295),
    "painting": (-530, -420, 175, 285),
    "hotelwindow": (-400, -300, 150, 290),
    "safe": (-1856, -1753, 195, 285),
    "keypad": (-1562, -1503, 205, 275),
    "photos": (-1312, -1209, 185, 290),
    "pobox": (-2979, -2854, 165, 290),
    "map_note": (-2656, -2586, 215, 285),
}
# The wall's west stretch and the alley along its foot (x0, x1; the alley's
# z0, z1): cobbles the detective walks, seen by "vp03" (its east part, by
# the yard) and "vp04" (its west end). The alley's part by the yard
# (ALLEY_YARD_X) is the way between the yard and "vp03", that between the
# two viewpoints' floors (ALLEY_SPLIT_X) the way between them.
WEST_STRETCH = (-3400, -500)
ALLEY_Z = (200, 490)
ALLEY_YARD_X = -1150
ALLEY_SPLIT_X = (-2230, -2090)
LABELS = {"sign": "RIVER", "hotelwindow": "HOTEL", "photos": "PHOTOS", "map_note": "MAP", "pobox": "PO BOX"}
# The name plates (PLATE_COLOUR, width and height) that the names of the
# things without a plain face of their own stand on, where they are written
# (label_at); the yard's camera, the nearer, reads them.
NAME_PLATES = {"hotelwindow": (92, 40), "photos": (100, 40), "pobox": (119, 40)}
PLATE_COLOUR = (252, 248, 236)
# The letters of the names, signs and screens on light faces: black, so that their
# one-pixel strokes read as the display draws them (drawing.as_drawn).
LABEL_INK = (0, 0, 0)
# The board that points from the landing back to the yard, on the front of
# the iron post (POST), to the right of it: x0, x1, y0, y1 and its face's z.
# Low on the post, below the yard's camera's view, above the landing's
# bench as the landing's camera sees it, clear of the radio sets on it.
YARD_SIGN = (POST[0] + 1, POST[0] + 131, 75, 120, POST[2] - 6)
# The bench in front of the landing, outside the walkable floor, its top at
# BENCH_TOP: name -> (x0, x1, height, colour, label): the experts' radio
# sets, two by two, each pair with bare room on either side.
BENCH_Z = (-650, -585)
BENCH_TOP = 80
BENCH_RANGE = (-120, 540)
BENCH_ITEMS = {
    "expert_cl": (234, 278, 35, (60, 90, 150), "LAB"),
    "expert_re": (286, 330, 35, (60, 120, 110), "RES"),
}
# The trestle table before the alley (outside its floor, its top at
# BENCH_TOP), with the puzzles' small things: (z0, z1), name -> (x0, x1,
# height, colour, label), and where its stretches stand (x0, x1), one in
# each alley viewpoint's picture.
TRESTLE_Z = (70, 150)
TRESTLE_ITEMS = {
    "cigarbox": (-1881, -1836, 28, (150, 60, 40), "CIGAR"),
    "lockbox": (-1830, -1785, 28, (90, 90, 110), "LOCK"),
    "floorsafe": (-1662, -1620, 40, (70, 75, 80), "SAFE"),
    "desktop": (-1615, -1562, 60, (50, 50, 60), "PC"),
    "expert_su": (-2691, -2654, 35, (110, 80, 140), "SUR"),
    "expert_me": (-2640, -2603, 35, (120, 85, 50), "MED"),
    "tolmebox": (-2490, -2453, 28, (120, 85, 45), "BOX"),
    "receipt": (-2447, -2410, 2, PAPER, ""),
    "roomservice_receipt": (-2308, -2272, 2, (245, 215, 215), ""),
    "crossword": (-2158, -2122, 3, (225, 225, 225), ""),
}
TRESTLES = [(-1990, -1400), (-2760, -2110)]
# The brass name plate on the wall's west stretch (x0, x1, y0, y1).
NAME_PLATE = (-2400, -2290, 215, 265)
# The boat on the river beside the landing (x0, x1, z0, z1), below the
# boathouse as the landing's picture shows it, clear of the action cursor
# of the boathouse's door, and above the subtitle bar at the picture's
# foot, so that a line spoken there leaves it to be clicked.
BOAT = (580, 720, -520, -220)
# The harp behind the landing's bench (x, z).
HARP = (46, -560)
# The bat lies across the first table, at its east end (x0, x1).
BAT = (-1439, -1398)

HOTSPOT_THINGS = {"hs_lamptarget": "lamp", "exit_vp02": "steps", "exit_vp01": "yard_sign"}
# The ways over the alley's cobbles, by viewpoint: id -> the part they stand
# over.
ALLEY_EXITS = {"vp01": {"exit_vp03": "alley_yard"},
               "vp03": {"exit_vp01": "alley_yard", "exit_vp04": "alley_split"},
               "vp04": {"exit_vp03": "alley_split"}}
# The alley's parts beyond a way's own that a viewpoint's picture shows
# past it, at the picture's edge: the way's hotspot stands over them too,
# so that a click there takes the way rather than walking him to the edge
# of a floor that the picture shows going on.
ALLEY_EXITS_BEYOND = {("vp01", "exit_vp03"): ("alley_east",)}
# The landing's way back to the yard stands over the yard's floor as the
# landing's picture shows it (landing_way_back), not only its YARD board;
# clear by WAY_BACK_MARGIN pixels of the witness, the harp and the bench.
# STEPS_LEFT_OUT: the picture's row down to which the top of the steps
# shows beyond the landing's floor.
LANDING_WAY_BACK = ("vp02", "exit_vp01")
WAY_BACK_MARGIN = 3
STEPS_LEFT_OUT = 242
# Where the detective walks to take them (x, z), and where he comes into
# "vp03" from "vp04".
ALLEY_WAYS = {"vp01": (-460, 420), "vp03": (-1230, 420), "vp03_west": (-2020, 400), "vp04": (-2300, 400),
              "vp04_arrival": (-2000, 380)}
# The viewpoints that show the witness, and the one that shows the safe.
WITNESS_VIEWPOINTS = ("vp01", "vp02")
# The viewpoints the scene shows him at: those whose pictures show him, and
# the alley's far end, whose radio sets' talks make the scene build its cuts
# there, so that a call to him made from there cuts to him and not to the
# steps without him. The alley's camera looks away from him.
WITNESS_SHOWN = WITNESS_VIEWPOINTS + ("vp04",)
SAFE_VIEWPOINT = "vp03"
# A solved puzzle's way into what it opened lies over the puzzle's thing.
HOTSPOT_THINGS.update({solved_puzzles.opened_id(ident): ident for ident in solved_puzzles.OPENED})
# What the brass key opened lies where its lock did (opened_locks.py).
HOTSPOT_THINGS.update({"boathouse_open": "boathouse", "safe_open": "safe"})
CHARACTER_HOTSPOTS = {"witness": "venn", "witness_tapes": "venn"}
# The yard's things that the landing's picture shows at its left, where no
# hotspot of the landing stands over them.
LANDING_SCENERY = {
    "table": "on the yard, the way back to vp01: searched before the steps open, and used there",
    "sign": "on the wall across the yard, far off: read and looked at from the yard",
    "painting": "on the wall across the yard, far off: opened from the yard",
    "hotelwindow": "on the wall across the yard, far off: opened from the yard",
}
OUTLINED = {"steps", "alley_yard", "alley_split"}


def wall_item(s, name, x0, x1, y0, y1):
    z = ROOM_HALF - 1
    label_at = ((x0 + x1) / 2, (y0 + y1) / 2, z - 3)
    if name == "safe":
        # The safe stands open in the picture; the door sprite (hotspots.py)
        # covers it while it is shut.
        faces = box(x0, x1, y0, y1, z - 14, z + 1, (90, 92, 98))
        faces += panel_z(x0 + 8, x1 - 8, y0 + 8, y1 - 8, z - 15, (25, 25, 30))
    elif name == "painting":
        faces = panel_z(x0, x1, y0, y1, z, (110, 80, 30)) + panel_z(x0 + 10, x1 - 10, y0 + 10, y1 - 10, z - 1,
                                                                     (70, 120, 150))
        faces += panel_z(x0 + 30, x1 - 60, y0 + 20, y0 + 70, z - 2, (60, 110, 50))
    elif name == "hotelwindow":
        faces = panel_z(x0, x1, y0, y1, z, (225, 225, 220)) + panel_z(x0 + 8, x1 - 8, y0 + 8, y1 - 8, z - 1,
                                                                       (40, 50, 90))
        faces += panel_z((x0 + x1) / 2 - 4, (x0 + x1) / 2 + 4, y0 + 8, y1 - 8, z - 2, (225, 225, 220))
        # The name plate across the window's foot.
        label_at = ((x0 + x1) / 2, y0 + 32, z - 4)
    elif name == "pobox":
        faces = panel_z(x0, x1, y0, y1, z, (150, 120, 60))
        plate = NAME_PLATES[name][1] + 4
        width, height = (x1 - x0 - 16) / 2, (y1 - y0 - 16 - plate) / 3
        for row in range(3):
            for col in range(2):
                bx, by = x0 + 8 + col * width, y0 + 8 + row * height
                faces += panel_z(bx + 3, bx + width - 3, by + 3, by + height - 3, z - 1, (190, 160, 80))
        label_at = ((x0 + x1) / 2, y1 - 4 - plate / 2, z - 3)
    elif name == "keypad":
        faces = panel_z(x0, x1, y0, y1, z, (60, 60, 70))
        for row in range(3):
            for col in range(3):
                kx, ky = x0 + 8 + col * 16, y0 + 8 + row * 20
                faces += panel_z(kx, kx + 12, ky, ky + 14, z - 1, (200, 200, 190))
    elif name == "photos":
        faces = panel_z(x0, x1, y0, y1, z, PLATE_COLOUR)
        width = (x1 - x0 - 12) / 3
        plate = NAME_PLATES[name][1] + 4
        for k, tint in enumerate(((170, 120, 90), (90, 130, 170), (150, 160, 90))):
            px = x0 + 6 + k * width
            faces += panel_z(px + 3, px + width - 3, y0 + 4 + plate, y1 - 8, z - 1, tint)
        label_at = ((x0 + x1) / 2, y0 + 2 + plate / 2, z - 3)
    else:
        faces = panel_z(x0, x1, y0, y1, z, {"sign": (40, 90, 60), "map_note": PAPER}[name])
    if name in NAME_PLATES:
        w, h = NAME_PLATES[name]
        faces += panel_z(label_at[0] - w / 2, label_at[0] + w / 2, label_at[1] - h / 2, label_at[1] + h / 2,
                         label_at[2] + 1, PLATE_COLOUR)
    s.add(name, faces)
    if name in LABELS:
        colour = PAPER if name == "sign" else LABEL_INK
        s.label(name, label_at, LABELS[name], colour, x1 - x0 - 10, 2)


def bench(s, name, zs, xs, items):
    """A bench (or table) of that name, x0..x1 by z0..z1, its top at
    BENCH_TOP, with the items on it."""
    z0, z1 = zs
    x0, x1 = xs
    legs = []
    for lx in (x0 + 10, x1 - 20):
        for lz in (z0 + 8, z1 - 18):
            legs += box(lx, lx + 10, 0, BENCH_TOP - 6, lz, lz + 10, WOOD)
    s.add(name, box(x0, x1, BENCH_TOP - 6, BENCH_TOP, z0, z1, WOOD, top=(165, 120, 72)) + legs)
    for name, (ix0, ix1, height, colour, label) in items.items():
        if height <= 3:
            # Papers lying flat, a little askew, with lines of writing.
            iz0, iz1 = z0 + 12, z1 - 12
            top = BENCH_TOP + height
            faces = [face([(ix0, top, iz0 + 4), (ix0 + 4, top, iz1), (ix1, top, iz1 - 4), (ix1 - 4, top, iz0)],
                          colour, (0, 1, 0))]
            for k in range(3):
                za, zb = iz0 + 10 + 10 * k, iz0 + 13 + 10 * k
                faces.append(face([(ix0 + 8, top + 0.5, za), (ix0 + 8, top + 0.5, zb), (ix1 - 10, top + 0.5, zb),
                                   (ix1 - 10, top + 0.5, za)], (90, 90, 90), (0, 1, 0)))
            s.add(name, faces, frame=None)
            continue
        # Shallow boxes: their sides, which the landing's camera sees
        # askew, keep clear of their neighbours'.
        iz0, iz1 = z0 + 20, (z1 - 22 if name == "desktop" else z0 + 32)
        if name == "desktop":
            faces = box(ix0 + 18, ix1 - 18, BENCH_TOP, BENCH_TOP + 10, iz0 + 10, iz1 - 10, DARK)
            faces += box(ix0, ix1, BENCH_TOP + 10, BENCH_TOP + height, iz0 + 15, iz0 + 25, colour)
            faces += panel_z(ix0 + 4, ix1 - 4, BENCH_TOP + 14, BENCH_TOP + height - 4, iz0 + 14, (170, 210, 230))
            s.add(name, faces)
            # The name on its screen.
            s.label(name, ((ix0 + ix1) / 2, BENCH_TOP + 10 + (height - 10) / 2, iz0 + 13), label, LABEL_INK,
                    ix1 - ix0 - 8, 2)
            continue
        s.add(name, box(ix0, ix1, BENCH_TOP, BENCH_TOP + height, iz0, iz1, colour))
        s.label(name, ((ix0 + ix1) / 2, BENCH_TOP + height / 2, iz0 - 1), label, (255, 255, 255), ix1 - ix0, 2)


def steps(s):
    """WG_Stairs: the cobbles before the steps, the steps, the landing."""
    h = ROOM_HALF
    s.add("steps_foot", ground(SPLIT_X, STAIR_FOOT_X, -h, h, 0, COBBLES), frame="WG_Stairs")
    faces = []
    count = 8
    run = (STAIR_HEAD_X - STAIR_FOOT_X) / count
    for k in range(count):
        xa, xb = STAIR_FOOT_X + k * run, STAIR_FOOT_X + (k + 1) * run
        ya, yb = ground_height(xa), ground_height(xb)
        colour = STEP if k % 2 == 0 else tuple(c - 22 for c in STEP)
        faces.append(face([(xa, ya, -h), (xa, ya, h), (xb, yb, h), (xb, yb, -h)], colour, (-(yb - ya), run, 0)))
    for k in range(5):
        xa = STAIR_HEAD_X + k * (h - STAIR_HEAD_X) / 5
        xb = STAIR_HEAD_X + (k + 1) * (h - STAIR_HEAD_X) / 5
        faces += ground(xa, xb, -h, h, STAIR_HEIGHT, PLANKS if k % 2 == 0 else tuple(c - 15 for c in PLANKS))
    s.add("steps", faces, frame="WG_Stairs")


def wall(s):
    h = ROOM_HALF
    s.add("wall", panel_z(-h, h, 0, WALL_HEIGHT, h, BRICK), frame="Wall")
    # Its coping, and its stretch west of the yard.
    s.add("wall_top", ground(WEST_STRETCH[0], h, h, h + 30, WALL_HEIGHT, (170, 150, 130))
          + panel_z(WEST_STRETCH[0], -h, 0, WALL_HEIGHT, h, BRICK) + panel_x(h, h + 30, 0, WALL_HEIGHT, h, (130, 70, 55)),
          frame="WallEnds")
    for name, (x0, x1, y0, y1) in WALL_ITEMS.items():
        wall_item(s, name, x0, x1, y0, y1)


def quay(s):
    """The side of the steps toward the viewpoints and the quay wall down
    to the river, with its coping."""
    h = ROOM_HALF
    side = [(STAIR_FOOT_X, 0), (STAIR_HEAD_X, STAIR_HEIGHT), (h, STAIR_HEIGHT), (h, 0)]
    s.add("quay", upright(side, -h, (128, 124, 116)) + panel_x(-h, h, WATER_Y, 0, h, (110, 106, 100))
          + panel_x(-h, h, 0, STAIR_HEIGHT, h + 30, (120, 116, 108))
          + ground(h, h + 30, -h, h, STAIR_HEIGHT, (185, 180, 170))
          + panel_z(h, h + 30, WATER_Y, STAIR_HEIGHT, -h, (118, 114, 106)), frame="Quay")


def name_plate(s):
    """The brass name plate on the wall's west stretch, by the MAP note."""
    z = ROOM_HALF - 1
    x0, x1, y0, y1 = NAME_PLATE
    s.add("vorstane", panel_z(x0, x1, y0, y1, z, (190, 160, 70)) + panel_z(x0 + 6, x1 - 6, y0 + 6, y1 - 6, z - 1,
                                                                             (236, 214, 130)), frame=None)
    s.label("vorstane", ((x0 + x1) / 2, (y0 + y1) / 2, z - 2), "VORSTANE", LABEL_INK, x1 - x0 - 12, 2)


def surroundings(s):
    h = ROOM_HALF
    s.add("grass", ground(-4000, -h, -3000, h, 0, GRASS) + ground(-h, h + 30, -3000, -h, 0, GRASS), frame="Grass")
    # The path to the harbour, leaving the yard to the west.
    s.add("path", ground(-2500, -h, -100, 100, 0.5, (170, 150, 110)), frame="WG_Path")
    s.add("river", ground(h + 30, 4000, -3000, 6000, WATER_Y, WATER)
          + ground(-4000, h + 30, 2200, 6000, WATER_Y, WATER), frame="River")


def boat(s):
    bx0, bx1, bz0, bz1 = BOAT
    outline = [(bx0, bz0 + 60), ((bx0 + bx1) / 2, bz0), (bx1, bz0 + 60), (bx1, bz1), (bx0, bz1)]
    top, keel = WATER_Y + 45, WATER_Y - 5
    hull = []
    for (xa, za), (xb, zb) in zip(outline, outline[1:] + outline[:1]):
        hull.append(face([(xa, keel, za), (xa, top, za), (xb, top, zb), (xb, keel, zb)], (170, 45, 35),
                         (zb - za, 0, -(xb - xa))))
    hull.append(face([(x, top - 8, z) for x, z in outline], (125, 88, 52), (0, 1, 0)))
    hull += box(bx0 + 20, bx1 - 20, top - 8, top + 2, bz1 - 60, bz1 - 40, (150, 110, 70))
    s.add("boat", hull, frame="Boat")


def boathouse(s):
    """Across the water, on stilts, its door toward the landing."""
    x0, x1, z0, z1 = 640, 980, 330, 780
    mid = (x0 + x1) / 2
    faces = box(x0, x1, WATER_Y + 30, 330, z0, z1, (116, 84, 54))
    faces += [face([(x0 - 20, 330, z0 - 20), (mid, 430, z0 - 20), (mid, 430, z1 + 20), (x0 - 20, 330, z1 + 20)],
                   (90, 50, 40), (-1, 1.7, 0)),
              face([(x1 + 20, 330, z0 - 20), (x1 + 20, 330, z1 + 20), (mid, 430, z1 + 20), (mid, 430, z0 - 20)],
                   (90, 50, 40), (1, 1.7, 0)),
              face([(x0 - 20, 330, z0 - 20), (x1 + 20, 330, z0 - 20), (mid, 430, z0 - 20)], (100, 60, 45), (0, 0, -1))]
    for sx in (x0 + 10, x1 - 20):
        faces += box(sx, sx + 10, WATER_Y - 10, WATER_Y + 30, z0, z0 + 10, WOOD)
    s.add("boathouse_walls", faces, frame="Boathouse")
    # Its name over the left of its front, clear of the door's action
    # cursor on the door's right.
    s.label("boathouse_walls", (x0 + 110, 300, z0 - 1), "BOATHOUSE", (240, 230, 200), 200, 2)
    s.add("boathouse", panel_z(x0 + 90, x0 + 230, WATER_Y + 40, 260, z0 - 1, (70, 45, 30))
          + panel_z(x0 + 158, x0 + 162, WATER_Y + 40, 260, z0 - 2, (40, 25, 15)), frame=None)


def quay_things(s):
    h = ROOM_HALF
    s.add("mooring", box(h + 8, h + 24, STAIR_HEIGHT, STAIR_HEIGHT + 38, -232, -216, (45, 45, 48)))
    s.add("lamp", box(h + 10, h + 20, STAIR_HEIGHT, STAIR_HEIGHT + 110, -480, -470, (40, 50, 45))
          + box(h + 2, h + 28, STAIR_HEIGHT + 110, STAIR_HEIGHT + 140, -488, -462, (240, 220, 130)))


# The signpost's board: its bottom and top over the ground.
SIGNPOST_BOARD = (100, 145)


def signpost(x, z, arrow):
    """A post with a board and an arrow pointing left (arrow -1) or right
    (1)."""
    low, high = SIGNPOST_BOARD
    faces = box(x - 5, x + 5, 0, high + 5, z - 5, z + 5, WOOD)
    bx0, bx1 = x - 70, x + 70
    faces += box(bx0, bx1, low, high, z - 9, z - 5, (230, 215, 160))
    base, tip = (bx0, bx0 - 25) if arrow < 0 else (bx1, bx1 + 25)
    faces += upright([(base, low), (tip, (low + high) / 2), (base, high)], z - 7, (230, 215, 160))
    return faces


def vp01_things(s):
    x0, x1, z0, z1 = TABLE
    legs = []
    for lx, lz in ((x0 + 6, z0 + 6), (x1 - 14, z0 + 6), (x0 + 6, z1 - 14), (x1 - 14, z1 - 14)):
        legs += box(lx, lx + 8, 0, 72, lz, lz + 8, WOOD)
    s.add("table", box(x0, x1, 72, 80, z0, z1, WOOD, top=(160, 112, 66)) + legs)
    # The cabinet west of the yard: three drawers, the top one with the
    # letter. The whole cabinet is the hotspot "drawer": a player points at
    # the cabinet, not at one handle.
    cx0, cx1, cz0, cz1 = CABINET
    s.add("drawer", box(cx0, cx1, 0, 110, cz0, cz1, (110, 70, 45)))
    s.add("drawer", panel_z(cx0 + 8, cx1 - 8, 8, 36, cz0 - 1, (135, 90, 58))
          + panel_z(cx0 + 8, cx1 - 8, 40, 68, cz0 - 1, (135, 90, 58)), frame=None)
    s.add("drawer", panel_z(cx0 + 8, cx1 - 8, 74, 102, cz0 - 1, (150, 104, 66))
          + panel_z((cx0 + cx1) / 2 - 6, (cx0 + cx1) / 2 + 6, 84, 92, cz0 - 2, (220, 190, 90)), frame=None)
    x0, x1, z0, z1, height = POST
    s.add("post", box(x0, x1, 0, height, z0, z1, (60, 66, 70)))
    x, z = HARBOUR_SIGNPOST
    s.add("exit_harbour", signpost(x, z, -1))
    s.label("exit_harbour", (x, sum(SIGNPOST_BOARD) / 2, z - 9), "HARBOUR", LABEL_INK, 130, 2)


def yard_sign(s):
    """The board back to the yard: an arrow pointing left, toward the yard,
    painted at its left end and YARD beside it."""
    x0, x1, y0, y1, z = YARD_SIGN
    s.add("yard_sign", box(x0, x1, y0, y1, z, z + 4, (230, 215, 160)))
    mid, tip, barb = (y0 + y1) / 2, x0 + 8, x0 + 26
    arrow = upright([(tip, mid), (barb, y1 - 8), (barb, mid + 4), (x0 + 40, mid + 4), (x0 + 40, mid - 4),
                     (barb, mid - 4), (barb, y0 + 8)], z - 1, DARK)
    s.add("yard_sign", arrow, frame=None)
    text_x0 = x0 + 44
    s.label("yard_sign", ((text_x0 + x1) / 2, mid, z - 2), "YARD", LABEL_INK, x1 - text_x0 - 6, 2)


def alley(s):
    """The alley along the wall's west stretch, its tables with the puzzles'
    things and the bat: the cobbles by the yard (the way between the yard
    and "vp03"), those of "vp03", the way between the two viewpoints and
    those of "vp04"."""
    z0, z1 = ALLEY_Z
    s.add("alley_yard", ground(ALLEY_YARD_X, -ROOM_HALF, z0, z1, 0.5, COBBLES), frame="WG_Alley")
    s.add("alley_east", ground(ALLEY_SPLIT_X[1], ALLEY_YARD_X, z0, z1, 0.5, COBBLES), frame="WG_Alley")
    s.add("alley_split", ground(ALLEY_SPLIT_X[0], ALLEY_SPLIT_X[1], z0, z1, 0.5, COBBLES), frame="WG_Alley")
    s.add("alley_west", ground(WEST_STRETCH[0], ALLEY_SPLIT_X[0], z0, z1, 0.5, COBBLES), frame="WG_Alley")
    for k, xs in enumerate(TRESTLES):
        bench(s, f"trestle{k + 1}", TRESTLE_Z, xs, {name: item for name, item in TRESTLE_ITEMS.items()
                                                   if xs[0] <= item[0] and item[1] <= xs[1]})
    name_plate(s)
    x0, x1 = BAT
    z0, z1 = TRESTLE_Z
    s.add("bat", box(x0 + 4, x1 - 4, BENCH_TOP, BENCH_TOP + 12, z0 + 22, z1 - 4, (205, 165, 100))
          + box(x0 + 7, x1 - 7, BENCH_TOP, BENCH_TOP + 8, z0 + 4, z0 + 22, (90, 60, 35)))


def vp02_things(s):
    bench(s, "bench", BENCH_Z, BENCH_RANGE, BENCH_ITEMS)
    yard_sign(s)
    # The harp stands behind the bench, between the YARD board and the radio
    # sets.
    hx, hz = HARP
    faces = upright([(hx - 45, 0), (hx + 45, 0), (hx + 40, 20), (hx - 5, 160), (hx - 45, 150)], hz, (170, 130, 50))
    faces += upright([(hx - 30, 20), (hx + 30, 20), (hx - 5, 140), (hx - 32, 135)], hz - 1, (60, 40, 20))
    for k in range(6):
        sx = hx - 26 + 9 * k
        faces += upright([(sx, 22), (sx + 2, 22), (sx + 2, 135 - 4 * k), (sx, 135 - 4 * k)], hz - 2, (240, 230, 200))
    s.add("harp", faces)
    quay_things(s)
    boat(s)
    boathouse(s)


def far_bank(s):
    """Beyond the wall, drawn only: the far bank and its trees."""
    s.add("far_bank", ground(-8000, 9000, 3600, 9000, 0, (70, 110, 60)), frame=None)
    for k in range(24):
        x = -6000 + 600 * k + (k * 370) % 300
        r = 180 + (k * 131) % 110
        z = 4200 + 150 * (k % 3)
        crown = [(x + r * c, 260 + r * 0.9 + r * 0.9 * sn) for c, sn in
                 ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7))]
        s.add("trees", upright([(x - 25, 0), (x + 25, 0), (x + 25, 300), (x - 25, 300)], z, (90, 62, 36))
              + upright(crown, z - 10, (44, 106, 52)), frame=None)


def build():
    s = stage.Stage()
    h = ROOM_HALF
    s.add("yard", ground(-h, SPLIT_X, -h, h, 0, COBBLES), frame="WG_Floor")
    steps(s)
    wall(s)
    quay(s)
    surroundings(s)
    vp01_things(s)
    vp02_things(s)
    alley(s)
    far_bank(s)
    s.backdrop |= {"far_bank", "trees"}
    return s


STAGE = build()


def sky(top, bottom):
    """A gradient from top, at the picture's top row, to bottom at its
    middle and below."""
    def colour(y):
        t = min(1.0, y / 300.0)
        return tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
    return colour


def sun_and_clouds(picture, camera):
    picture.disc(660, 60, 34, (255, 244, 190))
    for cx, cy, r in ((150, 80, 55), (205, 70, 45), (255, 84, 50), (470, 50, 40), (515, 44, 35)):
        picture.disc(cx, cy, r, (248, 248, 250), squash=0.45)


DAY = sky((110, 160, 225), (190, 215, 240))
DUSK = sky((48, 96, 144), (200, 140, 110))
# Picture file -> the camera it is seen through.
PICTURES = {"bg_vp01.tga": "cam01", "bg_vp02.tga": "cam02", "bg_vp03.tga": "cam03", "bg_vp04.tga": "cam04",
            "bg_cut01.tga": "cam_cut01"}
VIEWPOINT_PICTURES = {"vp01": "bg_vp01.tga", "vp02": "bg_vp02.tga", "vp03": "bg_vp03.tga", "vp04": "bg_vp04.tga"}
VIEWS = {}


def view(picture):
    """The view shown by a picture file, made once; the interview cut is
    seen at dusk."""
    if picture not in VIEWS:
        camera = PICTURES[picture]
        backdrop, paint = (DUSK, None) if camera.startswith("cam_cut") else (DAY, sun_and_clouds)
        VIEWS[picture] = STAGE.render(stage.camera_of(dict(CAMERAS)[camera]), backdrop, paint)
    return VIEWS[picture]


class Riverbank(stage.Layout):
    def stage(self):
        return STAGE

    def view(self, viewpoint):
        return view(VIEWPOINT_PICTURES[viewpoint])

    def target(self, viewpoint, ident):
        if ident in ALLEY_EXITS.get(viewpoint, {}):
            return ("outline", ALLEY_EXITS[viewpoint][ident])
        if (viewpoint, ident) == LANDING_WAY_BACK:
            return ("outline", "yard")
        if ident in CHARACTER_HOTSPOTS:
            return ("person", WITNESS_POSITION)
        thing = HOTSPOT_THINGS.get(ident, ident)
        return ("outline" if thing in OUTLINED else "thing", thing)

    def scenery(self, viewpoint):
        return LANDING_SCENERY if viewpoint == "vp02" else {}

    def restand(self, viewpoint, ident, keep):
        """A ground point before the thing on the viewpoint's floor, as
        hotspots.py picks it, where the detective's figure keeps clear of
        keep."""
        from . import hotspots
        kind, thing = self.target(viewpoint, ident)
        if kind != "thing":
            return None
        view = self.view(viewpoint)
        apart = hotspots.clear_of_the_witness(viewpoint)

        def clear(x, z):
            figure = stage.figure_rect(view.camera, x, z, stage.FIGURE_RADIUS + stage.STOP_DISTANCE,
                                       stage.ground_height(STAGE.things, x, z))
            return apart(x, z) and not any(stage.rects_overlap(figure, rect) for rect in keep)
        try:
            return stage.thing_ground(STAGE, thing, *hotspots.floor(viewpoint), clear, view)
        except ValueError:
            return None

    def water(self):
        return ("river",)

    def where(self, viewpoint, ident):
        """As a layout places it, but a floor's outline keeps beside the
        witness, on the side that leaves more of it: the landing's picture
        shows the yard's far corner, whose exit leads back to "vp01", behind
        him, and the yard's the steps; a click on him must not be taken by
        the exit."""
        if (viewpoint, ident) == LANDING_WAY_BACK:
            return landing_way_back(self.view(viewpoint))
        placed = super().where(viewpoint, ident)
        kind = self.target(viewpoint, ident)[0]
        if kind == "person":
            return below_the_wall(self.view(viewpoint), placed)
        if kind != "outline":
            return placed
        beyond = ALLEY_EXITS_BEYOND.get((viewpoint, ident), ())
        if beyond:
            view = self.view(viewpoint)
            placed = stage.convex_hull(list(placed) + [p for name in beyond for p in view.outline(name)])
        x, y, width, height = self.view(viewpoint).person_rect(WITNESS_POSITION)
        if not any(x <= px <= x + width and y <= py <= y + height for px, py in placed):
            return placed
        left = clip_left_of(placed, x - 1)
        right = [(-px, py) for px, py in clip_left_of([(-px, py) for px, py in placed], -(x + width + 1))]
        return max(left, right, key=lambda outline: abs(sum(
            a[0] * b[1] - b[0] * a[1] for a, b in zip(outline, outline[1:] + outline[:1]))) if outline else 0)


def landing_way_back(view):
    """The landing's way back to the yard as its picture shows it: the
    yard's floor at the left, with the alley's mouth beyond it and the
    steps' foot, and the top of the steps beyond the witness, where the
    landing's floor does not reach (a click there would stop him at its
    edge); it goes round the witness and stops short of the harp and the
    bench before them (each kept WAY_BACK_MARGIN pixels off), so that a
    click on any of them is theirs. Its YARD board lies on the yard's
    floor."""
    m = WAY_BACK_MARGIN
    wx, wy, ww, wh = view.person_rect(WITNESS_POSITION)
    hx, hy, hw, _ = view.rect("harp")
    bench = view.rect("bench")[1] - m
    yx, yy, _, _ = view.rect("yard")
    steps = view.outline("steps")
    top = min(y for _, y in steps)
    beyond = wx + ww + m
    # The steps' right edge at the top and at STEPS_LEFT_OUT, and the steps'
    # foot's right edge below that.
    top_right = max(x for x, y in steps if y <= top + 3)
    low_right = edge_x(steps, STEPS_LEFT_OUT, max)
    foot = [p for p in view.outline("steps_foot") if p[0] > wx and STEPS_LEFT_OUT < p[1] < bench]
    foot_low = edge_x(view.outline("steps_foot"), bench, max)
    return ([(yx, yy), (wx - m, yy), (wx - m, wy + wh + m), (beyond, wy + wh + m), (beyond, top - 1),
             (top_right + 1, top - 1), (low_right, STEPS_LEFT_OUT), (beyond + 5, STEPS_LEFT_OUT)]
            + sorted(foot, key=lambda p: p[1])
            + [(foot_low, bench), (hx + hw + m, bench), (hx + hw + m, hy - m), (hx - m, hy - m), (hx - m, bench),
               (yx, bench)])


def edge_x(outline, y, pick):
    """pick (min or max) of the x where the outline's edges cross row y."""
    found = []
    for (ax, ay), (bx, by) in zip(outline, outline[1:] + outline[:1]):
        if min(ay, by) <= y <= max(ay, by) and ay != by:
            found.append(round(ax + (bx - ax) * (y - ay) / (by - ay)))
    return pick(found)


def below_the_wall(view, rect):
    """The person's rectangle cut below the things hung on the wall that it
    reaches into (the landing sees the painting just above the witness's
    head), so that a click on them is theirs."""
    x, y, width, height = rect
    top = y
    for name in WALL_ITEMS:
        if view.picture.bounds_of(name) is None:
            continue
        tx, ty, tw, th = view.rect(name)
        if tx < x + width and x < tx + tw and ty < y + height and y < ty + th:
            top = max(top, ty + th)
    return (x, top, width, height - (top - y))


def clip_left_of(outline, x):
    """The convex outline [(x, y), ...] cut to its part left of x."""
    out = []
    for (ax, ay), (bx, by) in zip(outline, outline[1:] + outline[:1]):
        if ax <= x:
            out.append((ax, ay))
        if (ax <= x) != (bx <= x):
            out.append((x, round(ay + (by - ay) * (x - ax) / (bx - ax))))
    return out


LAYOUT = Riverbank("case01/riverbank")


def write(data):
    data.write_bytes(f"{FOLDER}/riverbank.kvm", STAGE.depth_mesh())
    for picture in PICTURES:
        data.write_bytes(f"{FOLDER}/{picture}", view(picture).picture.tga())
