"""//scenes/case01/riverbank: the walking data of the sample scene, at the
engine's scale (1 unit = 1 cm; the engine's walking constants: stop within
4, near notices at 30 and 40).

The depth mesh "riverbank.kvm" (riverbank.py) holds the grounds named here:
"WG_Floor" (y = 0, x -500..100, z -500..500) and "WG_Stairs" (x 100..500,
z -500..500): flat at y = 0 up to x = STAIR_FOOT_X, a ramp up to
y = STAIR_HEIGHT at x = STAIR_HEAD_X, then the landing; and the wall "Wall"
(z = 500, x -500..500, WALL_HEIGHT high).

"navigation.txt": the walkable area "PS01(WG_Stairs)(cam01)", the yard
(x -500..YARD_EAST_X, over the flat cobbles up to the steps' first step) as
far toward the camera as the yard's picture shows its floor (z from
YARD_FRONT_Z) and back to the wall, widened east behind the witness
(WITNESS_REACH, up the foot of the steps) to where the detective questions
him and reads the RIVER sign, its far corner by the steps cut off
(YARD_CORNER): its ground is the steps' mesh, and the yard is flat at
height 0; "PS02(WG_Stairs)(cam02)", the floor the landing's viewpoint
walks: the steps and the landing (x STAIR_FOOT_X..500, keeping EDGE_MARGIN
back from their front edge, so that the detective's body and shadow stay
on the steps instead of reaching down their front, and back to
LANDING_NORTH_Z, short of the wall), the yard's strip before the bench
(z below -400, where the landing's things are looked at from) and the
cobbles at the steps' foot (x SPLIT_X..LANDING_WEST_X, up to
LANDING_FOOT_Z, short of the witness); "PS03(WG_Alley)(cam03)" and
"PS04(WG_Alley)(cam04)", the alley along the wall's west stretch
(riverbank.py), each the part that its viewpoint's picture shows the
detective whole on; and the obstacles "OB01(WG_Floor)" (x and z
-310..-90, the table with a figure's reach round it) and "OB02(WG_Floor)"
(the cabinet with a figure's reach round it). The yard's outline leaves
out POST_STRIP, the strip of its floor from its front edge to the table
and along the table's east side that the iron post on the grass before
the yard hides from the yard's camera, as wide as the detective's figure:
a figure there would be cut by the post from head to foot, which the
picture shows standing at the table's corner, and seem to walk through
it. (An obstacle would close the strip to the landing's floor too, which
reaches there before the bench.) Keys carry the ground and camera in
parentheses; "coords" are x0|z0|x1|z1... of the closed outline. Each
camera's floor is one outline: two areas of a camera that meet would
block every straight walk across their common edge. Its ground is the
steps' mesh; over the yard's strips the ground is flat at height 0, the
height the walk controller takes where no ground mesh lies under a point.

"waypoints.txt": the waypoints WAYPOINTS names, woven with the witness's
ring, a waypoint off every corner and a grid of waypoints over each floor
into a web (with_people): wp_door (-400, 400, the yard's start, by the
way into the alley), wp_mid (0, 0) in the yard, wp_east, wp_west and
wp_table round the table, wp_front before it; the flight of stairs,
wp_bottom (STAIRS_BOTTOM, "bottomstair") and wp_top (STAIRS_TOP,
"topstair"), off the ways across the steps, linked only to each other
over the flight, so that a walk takes the stairs from one end to the
other or not at all; on the landing wp_ramp, wp_ramp_back, wp_quay and
wp_landing (its far end, by the boathouse), and wp_bench before the
bench; wp_mid linked to wp_ramp, the one way between the yard's web and
the landing's. Every two waypoints that lie on the same cameras' floors
and see each other over them are linked; a waypoint is added only where
one camera's floor lies, so that no link leads a route off its camera's
floor. The alley's floors, which no walk leaves (a way between viewpoints
puts the detective on the floor of the other), hold two waypoints each
and their grid: wp_alley3 (by "vp04") and wp_alley3b (where "vp03"
starts, by the yard), wp_alley4 (where "vp04" starts, by "vp03") and
wp_alley4b. A way within the scene puts him on the first waypoint of the
other viewpoint's floor along the web, so each floor's waypoint nearest
the way to the other floor stands beside that way; the links wp_door -
wp_alley3b and wp_alley3 - wp_alley4, over the alley's cobbles between
the floors, let the scene find the way to each viewpoint from the others
(as when a map trip or a load puts the player there).

The witness stands in a hole of the floor (with_people, as every character
of the sample does): an obstacle round his feet, and waypoints round it
("wp_venn_1" ...) linked to those they see."""

import math

from .proplist import vector
from .raster import segment_meet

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
# The yard's floor reaches east over the flat cobbles at the foot of the
# steps, up to this, short of their first step.
YARD_EAST_X = STAIR_FOOT_X - 10
# Beside the witness it reaches further, up the foot of the steps, to where
# the detective questions him and, behind him, to where he reads the RIVER
# sign clear of him: from this z to that, out to this x (z0, x, z1).
WITNESS_REACH = (80, STAIR_FOOT_X + 140, 440)
# Its far corner by the steps is cut off, from the wall at this x to the
# east edge at this z (x, z): no walk from it to the yard's things is too
# long.
YARD_CORNER = (120, 440)
# How far the landing's floor keeps back from the front edge of the
# steps and the landing, where they stand above the grass.
EDGE_MARGIN = 70
# The landing's floor ends toward the wall here, beyond the boathouse's
# ground point and the place where the detective questions the witness,
# and west of LANDING_WEST_X; the steps' foot, there at the yard's level,
# ends before the witness's hole (LANDING_FOOT_Z).
LANDING_NORTH_Z = 300
LANDING_WEST_X = 230
LANDING_FOOT_Z = 230
# The post's strip (x, z corners, from the yard's front edge along its
# east side to behind the table, then down inside the table's obstacle):
# the floor points before the table's back where the detective's figure
# (stage.figure_rect) would overlap, in the yard's picture, the iron post
# before the yard (riverbank.POST), and 2 more on each side. Behind the
# table the post's top shows below his knees: he is seen behind it.
POST_STRIP = [(-181, YARD_FRONT_Z), (-74, YARD_FRONT_Z), (-32, -85), (-105, -85), (-105, -290), (-171, -290)]

AREAS = [
    ("PS01(WG_Stairs)(cam01)", [-500, YARD_FRONT_Z] + [v for x, z in POST_STRIP[:1] + POST_STRIP[:0:-1] for v in (x, z)]
     + [YARD_EAST_X, YARD_FRONT_Z, YARD_EAST_X, WITNESS_REACH[0], WITNESS_REACH[1], WITNESS_REACH[0],
        WITNESS_REACH[1], WITNESS_REACH[2], YARD_EAST_X, WITNESS_REACH[2], YARD_EAST_X, YARD_CORNER[1], YARD_CORNER[0],
        ROOM_HALF, -500, ROOM_HALF]),
    ("PS02(WG_Stairs)(cam02)", [0, -500, STAIR_FOOT_X, -500, STAIR_FOOT_X, -500 + EDGE_MARGIN,
                                ROOM_HALF, -500 + EDGE_MARGIN, ROOM_HALF, LANDING_NORTH_Z, LANDING_WEST_X,
                                LANDING_NORTH_Z, LANDING_WEST_X, LANDING_FOOT_Z, SPLIT_X, LANDING_FOOT_Z, SPLIT_X, -400,
                                0, -400]),
    # The alley along the wall's west stretch (riverbank.py), its part that
    # each of its viewpoints shows whole, behind its table: "cam03" from the
    # way to the yard to the way between the two, "cam04" west of that.
    ("PS03(WG_Alley)(cam03)", [-2080, 210, -1300, 210, -1160, 480, -2180, 480]),
    ("PS04(WG_Alley)(cam04)", [-2800, 210, -1950, 210, -1850, 480, -2990, 480]),
    # The table (riverbank.TABLE, x and z -280..-120) with a figure's reach
    # round it (stage.FIGURE_RADIUS): a figure standing outside keeps clear
    # of it, so that no part of him is drawn in the table.
    ("OB01(WG_Floor)", [-310, -310, -90, -310, -90, -90, -310, -90]),
    # The cabinet (riverbank.CABINET) with a figure's reach round it.
    ("OB02(WG_Floor)", [-570, -460, -410, -460, -410, -300, -570, -300]),
]

# The flight of stairs: its bottom and top waypoints, off the ways between
# the yard's front and the landing, so that a walk takes the stairs only
# from one end to the other.
STAIRS_BOTTOM = (STAIR_FOOT_X + 10, -300)
STAIRS_TOP = (STAIR_HEAD_X - 10, -300)

# The waypoints named here; with_people weaves them, the witness's ring and
# a waypoint before every corner into a web, linking every two that share a
# floor. The links listed are those no shared floor gives: the flight of
# stairs, and the ways between the yard's floor and the alley's two.
WAYPOINTS = [
    ("wp_door", (-400, 400), None, ["wp_alley3b"]),
    ("wp_mid", (0, 0), None, ["wp_ramp"]),
    ("wp_bottom", STAIRS_BOTTOM, "bottomstair", ["wp_top"]),
    ("wp_top", STAIRS_TOP, "topstair", ["wp_bottom"]),
    ("wp_landing", (450, 250), None, []),
    ("wp_quay", (450, -100), None, []),
    ("wp_ramp", (300, -120), None, ["wp_mid"]),
    ("wp_ramp_back", (370, 150), None, []),
    ("wp_front", (-50, -420), None, []),
    ("wp_bench", (150, -460), None, []),
    ("wp_east", (-10, -60), None, []),
    ("wp_west", (-340, -60), None, []),
    ("wp_table", (-330, -340), None, []),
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


# How near a floor's edge a point counts as on the floor, for the cameras it
# lies on.
EDGE_NEAR = 1.0


def _near_edge(outline, p):
    """Whether the point lies within EDGE_NEAR of an edge of the outline."""
    return any(math.dist(p, _foot(p, a, b)) < EDGE_NEAR for a, b in zip(outline, outline[1:] + outline[:1]))


def _outlines(areas):
    """(camera or None, [(x, z), ...]) of each area of a navigation list."""
    found = []
    for key, coords in areas:
        outline = list(zip(coords[0::2], coords[1::2]))
        found.append((key.split("(")[2].split(")")[0] if key.startswith("PS") else None, outline))
    return found


def _crossing(a, b, c, d):
    """(t along ab, point) where the segments ab and cd cross, or None."""
    met = segment_meet(a, b, c, d)
    if met is None:
        return None
    t, u = met
    if 0 <= t <= 1 and 0 <= u <= 1:
        return t, (round(a[0] + t * (b[0] - a[0]), 2), round(a[1] + t * (b[1] - a[1]), 2))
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


def with_people(areas, waypoints, people, level=None):
    """The navigation list areas and the waypoint list waypoints of a scene
    with a hole round each of the people ((name, (x, z)) of the characters
    standing in it), and the waypoints woven into a web: the holes follow
    the areas as obstacles, named after the people; each hole's waypoints
    join the list, and so does a waypoint CORNER_OFFSET out from every
    corner of an obstacle and every corner of a floor that juts into it
    (corner_waypoints), so that a walk round either turns near it, and a
    FILL grid of waypoints wherever none stands near (fill_waypoints), so
    that wherever he stands a waypoint near him sees him. A waypoint is
    added only where the floor of one camera alone lies. Every two
    waypoints that lie on the floors of the same cameras and that a
    straight walk joins on each are then linked both ways (on the same
    level, level (x, z) naming the level a point lies on: the flight of
    stairs between two levels is walked by its own waypoints' link), as
    well as the links listed; a link that would cross a hole is left out.
    The navigation thus finds a way as short as the floor allows from any
    waypoint to any other."""
    outlines = _outlines(areas)
    holes = [(name, hole(x, z)) for name, (x, z) in people]
    # A hole that reaches over a floor's edge, or comes so near it that no
    # figure passes behind it, is cut out of that floor as a notch, a unit
    # wider than the hole and reaching past the edge, its sides square to
    # the edge: the walker never meets a hole's corner with the edge of
    # his floor, nor a sharp wedge of floor between them, where no
    # straight walk gets on.
    areas = list(areas)
    for name, (x, z) in people:
        wider = hole(x, z, HOLE_APOTHEM + 1)
        for i, (key, coords) in enumerate(areas):
            if not key.startswith("PS"):
                continue
            outline = list(zip(coords[0::2], coords[1::2]))
            edges_here = list(zip(outline, outline[1:] + outline[:1]))
            crossed = any(_crossing(a, b, c, d) for a, b in edges_here for c, d in zip(wider, wider[1:] + wider[:1]))
            if not _inside(outline, x, z) and not crossed:
                continue
            nearest = min((_foot((x, z), a, b) for a, b in edges_here), key=lambda f: math.hypot(f[0] - x, f[1] - z))
            distance = math.hypot(nearest[0] - x, nearest[1] - z)
            if not crossed and distance >= HOLE_APOTHEM / math.cos(math.pi / HOLE_SIDES) + 1 + NOTCH_GAP:
                continue
            if distance == 0:
                continue
            # The hole drawn out past the edge: a notch with straight sides.
            reach = distance + HOLE_APOTHEM + 20 if _inside(outline, x, z) else HOLE_APOTHEM + 20
            dx, dz = (nearest[0] - x) / distance, (nearest[1] - z) / distance
            if not _inside(outline, x, z):
                dx, dz = -dx, -dz
            notch = _hull(wider + [(round(px + dx * reach, 2), round(pz + dz * reach, 2)) for px, pz in wider])
            areas[i] = (key, [v for p in _cut(outline, notch) for v in p])
    outlines = _outlines(areas)
    floors = [(camera, outline) for camera, outline in outlines if camera is not None]
    walls = [outline for camera, outline in outlines if camera is None] + [outline for _, outline in holes]

    def edges(outline):
        return zip(outline, outline[1:] + outline[:1])

    def clear(a, b, outline_list):
        return not any(_crosses(a, b, c, d) for outline in outline_list for c, d in edges(outline))

    def on_floor(p):
        return any(_inside(o, *p) for _, o in floors) and not any(_inside(o, *p) for o in walls)

    def passable(a, b, mine):
        # Crossing no edge of the floor or a wall, and every point of the
        # line on the floor and off the walls: a line through an outline's
        # corner crosses no edge but may still lead through it.
        if not clear(a, b, mine) or not clear(a, b, walls):
            return False
        steps = max(1, int(math.dist(a, b) // 5))
        return all(any(_inside(o, a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps) for o in mine)
                   and not any(_inside(o, a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps)
                               for o in walls)
                   for k in range(1, steps))

    cameras = sorted({camera for camera, _ in floors})

    def sides(p):
        """The cameras on whose floor the point lies, or so near its edge
        that the game, which counts some of a floor's edges in it, may take
        it for on the floor."""
        return {camera for camera in cameras if any(_inside(o, *p) or _near_edge(o, p) for c, o in floors
                                                    if c == camera)}

    listed = [(name, position, stair, [link for link in links]) for name, position, stair, links in waypoints]
    at = {name: position for name, position, _, _ in listed}
    # Links across a hole go.
    for entry in listed:
        entry[3][:] = [link for link in entry[3] if clear(entry[1], at[link], [o for _, o in holes])]
    def on_one_floor(p):
        # Where two cameras' floors overlap no waypoint is added: a link
        # from it to one on only one of them would lead the other camera's
        # routes off its floor.
        return on_floor(p) and len(sides(p)) == 1

    for name, (x, z) in people:
        for k in range(HOLE_WAYPOINTS):
            angle = 2 * math.pi * k / HOLE_WAYPOINTS
            point = (round(x + HOLE_RING * math.cos(angle)), round(z + HOLE_RING * math.sin(angle)))
            if on_one_floor(point):
                listed.append((f"wp_{name}_{k + 1}", point, None, []))
                at[listed[-1][0]] = point
    for corner_name, point in corner_waypoints(areas, [p for _, p in people], list(at.values()), on_one_floor):
        listed.append((corner_name, point, None, []))
        at[corner_name] = point
    for fill_name, point in fill_waypoints(areas, list(at.values()), on_one_floor):
        listed.append((fill_name, point, None, []))
        at[fill_name] = point
    height = level or (lambda x, z: 0.0)
    # Every two waypoints on the floors of the same cameras that a straight
    # walk joins on each. (A waypoint off a camera's floor that a link joins
    # to one on it is enabled for that camera, the navigation enabling one
    # link beyond its floor: a route of that camera could lead through it,
    # off its floor. Only the links listed join floors.)
    on = {name: sides(point) for name, point, _, _ in listed}
    pairs = sorted(((math.dist(a[1], b[1]), i, j) for i, a in enumerate(listed) for j, b in enumerate(listed) if i < j))
    for _, i, j in pairs:
        (a, pa, _, la), (b, pb, _, lb) = listed[i], listed[j]
        if b in la or height(*pa) != height(*pb):
            continue
        shared = on[a] & on[b]
        if not shared or on[a] != on[b] or not all(passable(pa, pb, [o for c, o in floors if c == camera])
                                                   for camera in shared):
            continue
        la.append(b)
        lb.append(a)
    holes_areas = [(f"OB_{name}(WG_Floor)", [v for p in outline for v in p]) for name, outline in holes]
    return list(areas) + holes_areas, listed


# How far out from a corner its waypoint stands, along the corner's
# bisector, and how near another waypoint it may stand.
CORNER_OFFSET = 30
CORNER_GAP = 40


def corner_waypoints(areas, people, taken, on_floor):
    """(name, (x, z)) of a waypoint before every corner round which a walk
    turns: each corner of an obstacle (but the people's holes, which have
    their rings) and each corner of a floor that juts into it, CORNER_OFFSET
    out along its bisector, where that lies on a floor, off the obstacles,
    and CORNER_GAP from every waypoint already taken."""
    found = []
    taken = list(taken)
    for key, coords in areas:
        outline = list(zip(coords[0::2], coords[1::2]))
        if len(outline) < 3:
            continue
        floor = key.startswith("PS")
        area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(outline, outline[1:] + outline[:1]))
        count = 0
        for i, p in enumerate(outline):
            before, after = outline[i - 1], outline[(i + 1) % len(outline)]
            if any(math.dist(p, person) < HOLE_RING + CORNER_OFFSET for person in people):
                continue
            u = _unit(p[0] - before[0], p[1] - before[1])
            v = _unit(after[0] - p[0], after[1] - p[1])
            turn = u[0] * v[1] - u[1] * v[0]
            # A floor's corner juts in where its outline turns against its
            # winding; every corner of an obstacle does.
            if floor and (turn > 0) == (area > 0) or abs(turn) < 1e-9 and floor:
                continue
            # Away from an obstacle's corner; into the floor round a floor's.
            out = _unit(u[0] - v[0], u[1] - v[1])
            point = (round(p[0] + out[0] * CORNER_OFFSET), round(p[1] + out[1] * CORNER_OFFSET))
            if not on_floor(point) or any(math.dist(point, t) < CORNER_GAP for t in taken):
                continue
            count += 1
            name = key.split("(")[0].lower()
            found.append((f"wp_{name}_{'c' if floor else ''}{count}", point))
            taken.append(point)
    return found


# The spacing of the waypoints that fill a floor's open stretches, and how
# near another waypoint or an outline's edge they keep.
# The spacing of the waypoints' grid over a floor, how near another
# waypoint one of it may stand, and how far inside the floor.
FILL = 160
FILL_GAP = 100
FILL_MARGIN = 30


def fill_waypoints(areas, taken, on_floor):
    """(name, (x, z)) of waypoints on a FILL grid over each floor, where none
    stands within FILL_GAP: wherever he stands a waypoint lies near him, so
    that the navigation's route sets off toward the point he walks to, not
    away from it."""
    found = []
    taken = list(taken)
    for key, coords in areas:
        if not key.startswith("PS"):
            continue
        outline = list(zip(coords[0::2], coords[1::2]))
        xs, zs = [p[0] for p in outline], [p[1] for p in outline]
        count = 0
        for x in range(int(min(xs)) + FILL // 2, int(max(xs)), FILL):
            for z in range(int(min(zs)) + FILL // 2, int(max(zs)), FILL):
                probes = [(x, z), (x - FILL_MARGIN, z), (x + FILL_MARGIN, z), (x, z - FILL_MARGIN), (x, z + FILL_MARGIN)]
                if not all(on_floor(p) for p in probes) or any(math.dist((x, z), t) < FILL_GAP for t in taken):
                    continue
                count += 1
                found.append((f"wp_{key.split('(')[0].lower()}_f{count}", (x, z)))
                taken.append((x, z))
    return found


def _unit(x, z):
    length = math.hypot(x, z)
    return (x / length, z / length) if length else (0.0, 0.0)


def write(data):
    from .riverbank import WITNESS_POSITION
    areas, waypoints = with_people(AREAS, WAYPOINTS, [("venn", (WITNESS_POSITION[0], WITNESS_POSITION[2]))])
    data.write_proplist(f"{FOLDER}/navigation.txt", areas_file(areas))
    data.write_proplist(f"{FOLDER}/waypoints.txt", waypoints_file(waypoints))
