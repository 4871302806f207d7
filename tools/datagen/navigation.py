"""//scenes/case01/riverbank: the walking data of the sample scene, at the
engine's scale (1 unit = 1 cm; the engine's walking constants: stop within
4, near notices at 30 and 40).

The depth mesh "riverbank.kvm" (riverbank.py) holds the grounds named here:
"WG_Floor" (y = 0, x -500..100, z -500..500) and "WG_Stairs" (x 100..500,
z -500..500): flat at y = 0 up to x = STAIR_FOOT_X, a ramp up to
y = STAIR_HEIGHT at x = STAIR_HEAD_X, then the landing; and the wall "Wall"
(z = 500, x -500..500, WALL_HEIGHT high).

"navigation.txt": the walkable area "PS01(WG_Stairs)(cam01)", the yard
(x -500..100) as far toward the camera as the yard's picture shows its floor
(z from YARD_FRONT_Z), widened east over the steps toward the wall's east end
(WALL_STRIP_Z), where the detective stands before the things hung on the
wall there (the keypad, the photos, the MAP note and the PO box): its ground
is the steps' mesh, and the yard is flat at height 0; "PS02(WG_Stairs)(cam02)", the floor the landing's
viewpoint walks: the steps and the landing (x 100..500) and the yard's two
strips beside them that hold things of that viewpoint, its front before the
bench (z below -400; where the steps rise, east of STAIR_FOOT_X, it keeps
EDGE_MARGIN back from their front edge, so that the detective's body and
shadow stay on the steps instead of reaching down their front) and its back
along the wall (z above 400, east of WEST_END_X), with a bay down from the back strip (WITNESS_BAY) round the
place where the detective questions the witness, whom the landing's picture
shows too; and the obstacle
"OB01(WG_Floor)" (x and z -310..-90, the table with a figure's reach
round it). The yard's outline leaves
out POST_STRIP, the strip of its floor from its front edge to the table
and along the table's east side that the iron post on the grass before
the yard hides from the yard's camera, as wide as the detective's figure:
a figure there would be cut by the post from head to foot, which the
picture shows standing at the table's corner, and seem to walk through
it. (An obstacle would close the strip
to the landing's floor too, which reaches there before the bench.) Keys
carry the ground and
camera in parentheses; "coords" are x0|z0|x1|z1... of the closed outline.
The landing's area is one outline: two areas of a camera that meet would
block every straight walk across their common edge. Its ground is the
steps' mesh; over the yard's strips the ground is flat at height 0, the
height the walk controller takes where no ground mesh lies under a point.

"waypoints.txt": wp_door (-400, 400), wp_mid (0, 0), wp_bottom (200, -200,
"bottomstair", at the foot of the stairs) and wp_top (400, -400,
"topstair", on the landing) and wp_landing (450, 250, the landing's far
end, by the boathouse), linked both ways in a chain door - mid - bottom -
top - landing; wp_front (-50, -420), linked to wp_mid, is the one the yard
in front of the obstacle sees (the walk of a point that sees no waypoint
fails). A walk along the landing keeps to it: without wp_landing, the
waypoint nearest its far end would be the foot of the steps. wp_bench
(150, -430) and wp_wall (120, 450), at the foot of the steps, are those the
landing's strips of the yard see (wp_bench clear of the corner where the
front strip steps back from the edge of the steps, so that the walk from
the landing's top stair reaches it straight): wp_bench linked to wp_top, wp_bottom and
wp_front, wp_wall to wp_landing, wp_bottom and wp_bay (-130, 440), above
the witness's bay, so that a walk from the landing to the bench or the wall
goes straight across the steps. The yard before the table, left of the
post's strip, is reached round the table: wp_east (-10, -60) and wp_west
(-340, -60) behind its corners, wp_table (-330, -340) before its west
corner, the one the yard before the table sees, in a chain wp_front -
wp_east - wp_west - wp_table, with wp_east linked to wp_mid and wp_west to
wp_door."""

from .proplist import vector

FOLDER = "scenes/case01/riverbank"

ROOM_HALF = 500
WALL_HEIGHT = 300
SPLIT_X = 100
STAIR_FOOT_X = 200
STAIR_HEAD_X = 400
STAIR_HEIGHT = 150
# The yard's picture shows its floor from here back (its camera looks down
# over the bench in front of the landing, out of its view).
YARD_FRONT_Z = -430
# The landing's viewpoint walks the yard's strip along the wall east of this
# (the wall's west end: the detective stands before the RIVER sign too);
# west of the witness's bay the strip keeps behind WEST_STRIP_Z, so that the
# yard's door waypoint, the yard's start, lies off the landing's floor.
WEST_END_X = -500
WEST_STRIP_Z = 420
# The yard's floor reaches, along the wall, over the steps to the east end
# of the wall: its east edge runs from the yard's front corner at the foot of
# the steps to the wall's east end WALL_STRIP_Z before the wall, so that a
# straight walk from anywhere in the yard reaches the things hung there.
WALL_STRIP_Z = 400
# How far the landing's floor keeps back from the front edge of the
# steps and the landing, where they stand above the grass.
EDGE_MARGIN = 70
# The bay of the landing's floor that reaches from the strip along the wall
# down to where the detective questions the witness, as at the yard (x0,
# x1, its front z).
WITNESS_BAY = (-200, -60, 220)

# The post's strip (x, z corners, from the yard's front edge along its
# east side to behind the table, then down inside the table's obstacle):
# the floor points before the table's back where the detective's figure
# (stage.figure_rect) would overlap, in the yard's picture, the iron post
# before the yard (riverbank.POST), and 2 more on each side. Behind the
# table the post's top shows below his knees: he is seen behind it.
POST_STRIP = [(-181, YARD_FRONT_Z), (-74, YARD_FRONT_Z), (-32, -85), (-105, -85), (-105, -290), (-171, -290)]

AREAS = [
    ("PS01(WG_Stairs)(cam01)", [-500, YARD_FRONT_Z] + [v for x, z in POST_STRIP[:1] + POST_STRIP[:0:-1] for v in (x, z)]
     + [SPLIT_X, YARD_FRONT_Z, ROOM_HALF, WALL_STRIP_Z, ROOM_HALF, 500, -500, 500]),
    ("PS02(WG_Stairs)(cam02)", [-300, -500, STAIR_FOOT_X, -500, STAIR_FOOT_X, -500 + EDGE_MARGIN,
                                500, -500 + EDGE_MARGIN, 500, 500, WEST_END_X, 500, WEST_END_X, WEST_STRIP_Z]
     + [WITNESS_BAY[0], WEST_STRIP_Z, WITNESS_BAY[0], WITNESS_BAY[2], WITNESS_BAY[1], WITNESS_BAY[2], WITNESS_BAY[1], 400]
     + [100, 400, 100, -400, -300, -400]),
    # The table (riverbank.TABLE, x and z -280..-120) with a figure's reach
    # round it (stage.FIGURE_RADIUS): a figure standing outside keeps clear
    # of it, so that no part of him is drawn in the table.
    ("OB01(WG_Floor)", [-310, -310, -90, -310, -90, -90, -310, -90]),
]

WAYPOINTS = [
    ("wp_door", (-400, 400), None, ["wp_mid", "wp_west"]),
    ("wp_mid", (0, 0), None, ["wp_door", "wp_bottom", "wp_front", "wp_east"]),
    ("wp_bottom", (200, -200), "bottomstair", ["wp_mid", "wp_top", "wp_bench", "wp_wall"]),
    ("wp_top", (400, -400), "topstair", ["wp_bottom", "wp_landing", "wp_bench"]),
    ("wp_landing", (450, 250), None, ["wp_top", "wp_wall"]),
    ("wp_front", (-50, -420), None, ["wp_mid", "wp_bench", "wp_east"]),
    ("wp_bench", (150, -430), None, ["wp_top", "wp_bottom", "wp_front"]),
    ("wp_wall", (120, 450), None, ["wp_landing", "wp_bottom", "wp_bay"]),
    ("wp_bay", (-130, 440), None, ["wp_wall"]),
    ("wp_east", (-10, -60), None, ["wp_front", "wp_mid", "wp_west"]),
    ("wp_west", (-340, -60), None, ["wp_east", "wp_door", "wp_table"]),
    ("wp_table", (-330, -340), None, ["wp_west"]),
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
