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
shows too; "PS03(WG_Alley)(cam03)" and "PS04(WG_Alley)(cam04)", the
alley along the wall's west stretch (riverbank.py), each the part that its
viewpoint's picture shows the detective whole on; and the obstacles
"OB01(WG_Floor)" (x and z -310..-90, the table with a figure's reach
round it) and "OB02(WG_Floor)" (the cabinet with a figure's reach round
it, reaching east to the way round the table's west side, wp_west -
wp_table, which stays open, and back far enough that the detective at the
cabinet stands behind it, his shadow on the cobbles). The yard's outline leaves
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
wp_door. The alley's floors, which no walk leaves (a way between
viewpoints puts the detective on the floor of the other), hold two
waypoints each, linked: wp_alley3 (by "vp04") and wp_alley3b (where
"vp03" starts, by the yard), wp_alley4 (where "vp04" starts, by "vp03") and
wp_alley4b. A way within the scene puts him on the first waypoint of the
other viewpoint's floor along the web, so each floor's waypoint nearest the
way to the other floor stands beside that way; the
links wp_door - wp_alley3b and wp_alley3 - wp_alley4, over the alley's
cobbles between the floors, let the scene find the way to each viewpoint
from the others (as when a map trip or a load puts the player there).

The witness stands in a hole of the floor (with_people, as every character
of the sample does): an obstacle round her feet, cut out of the landing's
bay as a notch where it reaches over the bay's edge, and waypoints round it
("wp_venn_1" ...) linked to those they see; the link wp_door - wp_mid, which
passed her, goes."""

import math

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
    # The alley along the wall's west stretch (riverbank.py), its part that
    # each of its viewpoints shows whole, behind its table: "cam03" from the
    # way to the yard to the way between the two, "cam04" west of that.
    ("PS03(WG_Alley)(cam03)", [-2000, 210, -1300, 210, -1160, 480, -2090, 480]),
    ("PS04(WG_Alley)(cam04)", [-2800, 210, -2100, 210, -2230, 480, -2950, 480]),
    # The table (riverbank.TABLE, x and z -280..-120) with a figure's reach
    # round it (stage.FIGURE_RADIUS): a figure standing outside keeps clear
    # of it, so that no part of him is drawn in the table.
    ("OB01(WG_Floor)", [-310, -310, -90, -310, -90, -90, -310, -90]),
    # The cabinet (riverbank.CABINET) with a figure's reach round it.
    ("OB02(WG_Floor)", [-570, -330, -345, -330, -345, -180, -570, -180]),
]

WAYPOINTS = [
    ("wp_door", (-400, 400), None, ["wp_mid", "wp_west", "wp_alley3b"]),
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
    ("wp_alley3", (-2000, 380), None, ["wp_alley3b", "wp_alley4"]),
    ("wp_alley3b", (-1300, 380), None, ["wp_alley3", "wp_door"]),
    ("wp_alley4", (-2350, 380), None, ["wp_alley4b", "wp_alley3"]),
    ("wp_alley4b", (-2650, 350), None, ["wp_alley4"]),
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


# A person stands in a hole of the floor: a polygon of HOLE_SIDES sides
# whose edges keep HOLE_APOTHEM from her feet, at least two figures' reach
# (stage.FIGURE_RADIUS), so that no walk, and no walk's end, brings the
# detective's figure into hers; its corners stay within the distance
# (stage.APART) that every point of interest keeps from a person. Round the
# hole stand HOLE_WAYPOINTS waypoints, HOLE_RING from her feet, far enough
# out that the line between two neighbours passes clear of the hole: a walk
# past her goes round by them.
HOLE_SIDES = 16
HOLE_APOTHEM = 56
HOLE_WAYPOINTS = 6
HOLE_RING = 72
# No figure passes between a hole and the floor's edge nearer than this.
NOTCH_GAP = 56


def _foot(p, a, b):
    """The point of the segment ab nearest p."""
    ax, az = b[0] - a[0], b[1] - a[1]
    length = ax * ax + az * az
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / length))
    return (a[0] + t * ax, a[1] + t * az)


def hole(x, z, apothem=HOLE_APOTHEM):
    """The outline of the hole round feet at (x, z)."""
    reach = apothem / math.cos(math.pi / HOLE_SIDES)
    return [(round(x + reach * math.cos(2 * math.pi * (k + 0.5) / HOLE_SIDES), 2),
             round(z + reach * math.sin(2 * math.pi * (k + 0.5) / HOLE_SIDES), 2)) for k in range(HOLE_SIDES)]


def _crosses(a, b, c, d):
    """Whether the segments ab and cd cross (touching ends do not count)."""
    def side(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    return (side(a, b, c) * side(a, b, d) < 0) and (side(c, d, a) * side(c, d, b) < 0)


def _inside(outline, x, z):
    result = False
    for (x0, z0), (x1, z1) in zip(outline, outline[1:] + outline[:1]):
        if ((z0 <= z < z1) or (z1 <= z < z0)) and x < x0 + (z - z0) * (x1 - x0) / (z1 - z0):
            result = not result
    return result


def _outlines(areas):
    """(camera or None, [(x, z), ...]) of each area of a navigation list."""
    found = []
    for key, coords in areas:
        outline = list(zip(coords[0::2], coords[1::2]))
        found.append((key.split("(")[2].split(")")[0] if key.startswith("PS") else None, outline))
    return found


def _crossing(a, b, c, d):
    """(t along ab, point) where the segments ab and cd cross, or None."""
    rx, rz, sx, sz = b[0] - a[0], b[1] - a[1], d[0] - c[0], d[1] - c[1]
    denominator = rx * sz - rz * sx
    if denominator == 0:
        return None
    t = ((c[0] - a[0]) * sz - (c[1] - a[1]) * sx) / denominator
    u = ((c[0] - a[0]) * rz - (c[1] - a[1]) * rx) / denominator
    if 0 <= t <= 1 and 0 <= u <= 1:
        return t, (round(a[0] + t * rx, 2), round(a[1] + t * rz, 2))
    return None


def _hull(points):
    """The convex hull of the points, counter-clockwise."""
    points = sorted(set(points))

    def half(sequence):
        found = []
        for p in sequence:
            while len(found) >= 2 and ((found[-1][0] - found[-2][0]) * (p[1] - found[-2][1])
                                       - (found[-1][1] - found[-2][1]) * (p[0] - found[-2][0])) <= 0:
                found.pop()
            found.append(p)
        return found
    lower, upper = half(points), half(reversed(points))
    return lower[:-1] + upper[:-1]


def _cut(outline, notch):
    """The outline with the convex notch, which crosses its edges, cut out
    of it: where the outline runs into the notch it follows the notch's
    edge round, on the outline's side, to where it comes out."""
    start = next(i for i, p in enumerate(outline) if not _inside(notch, *p))
    found = []
    entry = None
    count = len(outline)
    for step in range(count):
        p, q = outline[(start + step) % count], outline[(start + step + 1) % count]
        if entry is None:
            found.append(p)
        crossings = sorted((hit[0], hit[1], k) for k in range(len(notch))
                           for hit in [_crossing(p, q, notch[k], notch[(k + 1) % len(notch)])] if hit)
        for _, point, k in crossings:
            if entry is None:
                entry = (point, k)
                continue
            (a, ka), kb = entry, k
            forward = [notch[(ka + 1 + i) % len(notch)] for i in range((kb - ka) % len(notch))]
            backward = [notch[(ka - i) % len(notch)] for i in range((ka - kb) % len(notch))]
            arcs = [arc for arc in (forward, backward) if all(_inside(outline, *v) for v in arc)]
            found += [a] + min(arcs or [forward], key=len) + [point]
            entry = None
    return found


def with_people(areas, waypoints, people):
    """The navigation list areas and the waypoint list waypoints of a scene
    with a hole round each of the people ((name, (x, z)) of the characters
    standing in it): the holes follow the areas as obstacles, named after
    the people; each hole's waypoints join the list, linked round the hole
    to their neighbours and both ways to every waypoint they see on a floor
    they share; a link that would cross a hole is left out."""
    outlines = _outlines(areas)
    holes = [(name, hole(x, z)) for name, (x, z) in people]
    # A hole that reaches over a floor's edge, or comes so near it that no
    # figure passes behind it, is cut out of that floor as a notch, a unit
    # wider than the hole and reaching past the edge: the walker never
    # meets a hole's corner with the edge of his floor, where no straight
    # walk gets on.
    areas = list(areas)
    for name, (x, z) in people:
        wider = hole(x, z, HOLE_APOTHEM + 1)
        for i, (key, coords) in enumerate(areas):
            if not key.startswith("PS"):
                continue
            outline = list(zip(coords[0::2], coords[1::2]))
            edges_here = list(zip(outline, outline[1:] + outline[:1]))
            if _inside(outline, x, z):
                nearest = min((_foot((x, z), a, b) for a, b in edges_here),
                              key=lambda f: math.hypot(f[0] - x, f[1] - z))
                distance = math.hypot(nearest[0] - x, nearest[1] - z)
                if distance >= HOLE_APOTHEM / math.cos(math.pi / HOLE_SIDES) + 1 + NOTCH_GAP:
                    continue
                reach = max(0.0, distance - HOLE_APOTHEM) + 20
                dx, dz = (nearest[0] - x) / distance, (nearest[1] - z) / distance
                notch = _hull(wider + [(round(px + dx * reach, 2), round(pz + dz * reach, 2)) for px, pz in wider])
            elif any(_crossing(a, b, c, d) for a, b in edges_here for c, d in zip(wider, wider[1:] + wider[:1])):
                notch = wider
            else:
                continue
            areas[i] = (key, [v for p in _cut(outline, notch) for v in p])
    outlines = _outlines(areas)
    floors = [(camera, outline) for camera, outline in outlines if camera is not None]
    walls = [outline for camera, outline in outlines if camera is None] + [outline for _, outline in holes]

    def edges(outline):
        return zip(outline, outline[1:] + outline[:1])

    def clear(a, b, outline_list):
        return not any(_crosses(a, b, c, d) for outline in outline_list for c, d in edges(outline))

    def shared_floor(a, b):
        # A straight walk on the floor of every camera that has either end
        # on its floor: both ends on it, the line between them crossing none
        # of its edges. (A camera enables the waypoints one link beyond its
        # floor, and a route of its floor must not lead off it.)
        found = False
        for camera in {camera for camera, _ in floors}:
            mine = [outline for c, outline in floors if c == camera]
            ends = [any(_inside(o, *p) for o in mine) for p in (a, b)]
            if not any(ends):
                continue
            if not all(ends) or not clear(a, b, mine):
                return False
            found = True
        return found

    def on_floor(p):
        return any(_inside(o, *p) for _, o in floors) and not any(_inside(o, *p) for o in walls)

    listed = [(name, position, stair, [link for link in links]) for name, position, stair, links in waypoints]
    at = {name: position for name, position, _, _ in listed}
    # Links across a hole go.
    for entry in listed:
        entry[3][:] = [link for link in entry[3] if clear(entry[1], at[link], [o for _, o in holes])]
    for name, (x, z) in people:
        ring = []
        for k in range(HOLE_WAYPOINTS):
            angle = 2 * math.pi * k / HOLE_WAYPOINTS
            point = (round(x + HOLE_RING * math.cos(angle)), round(z + HOLE_RING * math.sin(angle)))
            if on_floor(point):
                ring.append((f"wp_{name}_{k + 1}", point))
        for ring_name, point in ring:
            # Its neighbours on the ring too, as every waypoint it sees.
            links = []
            for entry in listed:
                if shared_floor(point, entry[1]) and clear(point, entry[1], walls):
                    links.append(entry[0])
                    entry[3].append(ring_name)
            listed.append((ring_name, point, None, links))
            at[ring_name] = point
    holes_areas = [(f"OB_{name}(WG_Floor)", [v for p in outline for v in p]) for name, outline in holes]
    return list(areas) + holes_areas, listed


def write(data):
    from .riverbank import WITNESS_POSITION
    areas, waypoints = with_people(AREAS, WAYPOINTS, [("venn", (WITNESS_POSITION[0], WITNESS_POSITION[2]))])
    data.write_proplist(f"{FOLDER}/navigation.txt", areas_file(areas))
    data.write_proplist(f"{FOLDER}/waypoints.txt", waypoints_file(waypoints))
