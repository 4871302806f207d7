"""//scenes/case01/riverbank: the walking data of the sample scene, at the
engine's scale (1 unit = 1 cm; the engine's walking constants: stop within
4, near notices at 30 and 40).

The depth mesh "riverbank.kvm" (riverbank.py) holds the grounds named here:
"WG_Floor" (y = 0, x -500..100, z -500..500) and "WG_Stairs" (x 100..500,
z -500..500): flat at y = 0 up to x = STAIR_FOOT_X, a ramp up to
y = STAIR_HEIGHT at x = STAIR_HEAD_X, then the landing; and the wall "Wall"
(z = 500, x -500..500, WALL_HEIGHT high).

"navigation.txt": walkable area "PS01(WG_Floor)(cam01)" (x -500..100),
walkable area "PS02(WG_Stairs)(cam02)" (x 100..500) and the obstacle
"OB01(WG_Floor)" (x and z -300..-100, inside the first area). Keys carry
the ground and camera in parentheses; "coords" are x0|z0|x1|z1... of the
closed outline.

"waypoints.txt": wp_door (-400, 400), wp_mid (0, 0), wp_bottom (200, -200,
"bottomstair", at the foot of the stairs) and wp_top (400, -400,
"topstair", on the landing) and wp_landing (450, 250, the landing's far
end, by the boathouse), linked both ways in a chain door - mid - bottom -
top - landing; wp_front (-50, -420), linked to wp_mid, is the one the yard
in front of the obstacle sees (the walk of a point that sees no waypoint
fails). A walk along the landing keeps to it: without wp_landing, the
waypoint nearest its far end would be the foot of the stairs."""

from .proplist import vector

FOLDER = "scenes/case01/riverbank"

ROOM_HALF = 500
WALL_HEIGHT = 300
SPLIT_X = 100
STAIR_FOOT_X = 200
STAIR_HEAD_X = 400
STAIR_HEIGHT = 150

AREAS = [
    ("PS01(WG_Floor)(cam01)", [-500, -500, 100, -500, 100, 500, -500, 500]),
    ("PS02(WG_Stairs)(cam02)", [100, -500, 500, -500, 500, 500, 100, 500]),
    ("OB01(WG_Floor)", [-300, -300, -100, -300, -100, -100, -300, -100]),
]

WAYPOINTS = [
    ("wp_door", (-400, 400), None, ["wp_mid"]),
    ("wp_mid", (0, 0), None, ["wp_door", "wp_bottom", "wp_front"]),
    ("wp_bottom", (200, -200), "bottomstair", ["wp_mid", "wp_top"]),
    ("wp_top", (400, -400), "topstair", ["wp_bottom", "wp_landing"]),
    ("wp_landing", (450, 250), None, ["wp_top"]),
    ("wp_front", (-50, -420), None, ["wp_mid"]),
]


def numbers(values):
    return vector([str(v) for v in values])


def ground_height(x):
    """The height of the riverbank's ground at x (along the stairs)."""
    if x <= STAIR_FOOT_X:
        return 0.0
    if x >= STAIR_HEAD_X:
        return float(STAIR_HEIGHT)
    return STAIR_HEIGHT * (x - STAIR_FOOT_X) / (STAIR_HEAD_X - STAIR_FOOT_X)


def areas_file(areas):
    return [(key, [("coords", numbers(coords))]) for key, coords in areas]


def waypoints_file(waypoints):
    entries = []
    for name, position, stair, links in waypoints:
        group = [("coords", numbers(position))]
        if stair is not None:
            group.append(("class", stair))
        group.append(("links", vector(links)))
        entries.append((name, group))
    return entries


def write(data):
    data.write_proplist(f"{FOLDER}/navigation.txt", areas_file(AREAS))
    data.write_proplist(f"{FOLDER}/waypoints.txt", waypoints_file(WAYPOINTS))
