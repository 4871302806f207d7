"""The check that the detective reaches every thing of the sample from
wherever he stands, soon: a click on a thing walks him to the ground point
of its point of interest, turns him toward the thing and opens its action
cursor. A walk that cannot get there never ends, and the click brings
nothing; a walk of more than LIMIT seconds leaves the player thinking the
click was lost.

check(root) models the game's walk on the written data, with the game's own
tests of a straight line and of a point on the floor (crossing.py): for
every scene and viewpoint, the floor of the viewpoint's camera (its
walkable areas, less the obstacles), the waypoints the navigation enables
for it (on that floor, or linked to one on it) and every hotspot with a
point of interest.

The places he can stand there (Floor.places): a GRID-unit grid of the
floor, points along every edge of it and of its obstacles EDGE_STEP apart,
PUSH inside (the steering pushes him that far off an edge after every
step, so he never stands on one: a place exactly on an edge is no place he
walks to), and, exactly where they lie, the floor's waypoints (a viewpoint
is entered at one), the points where doors from other scenes bring him,
and the ground points of the viewpoint's things (where a walk to one
ends). Between them the grid and the edge points meet every strip of the
floor, however narrow.

From every place the walk to a ground point goes as the navigation steers
it: straight when the navigation's IsSegmentClear passes the line; else
along the chain of links that the path finder gives from the waypoint
nearest its position that it sees to the one nearest the point that sees
it, heading each time for the farthest corner of that chain the steering
sees (crossing.Outlines.seen) and planning again from there. A chain that
takes a waypoint of one end of a flight of stairs and its partner at the
other walks as the game splits it: to the stairs, up or down them at the
stairs' speed, then on. It fails where either sees no waypoint, where the
links do not join the two, or where no corner ahead is in sight. A ground
point off the floor or inside an obstacle fails at once.

How long it takes (walk_time): the turn into the walk from the worst
facing (the turn-into-walk clip up to its hand-over, the rest turned on
the spot at the steering's rate), every leg at its gait's speed (the
player's character file: "movespeed" times 12), every corner turned while
he walks on (on the spot as far as the next leg is too short for it), the
turn toward the thing at the end (the turn clip its angle
chooses, to its third-last key) and the action cursor's fade-in. It must
stay within LIMIT less MARGIN, the room kept for what the model leaves
out (the frames between the click and the first step, the ramp up to
speed, the pushes off edges); the README gives the walks measured in the
game against it.

Each failure names the scene, the viewpoint, the hotspot, its point and
why, with the places it fails from (the first few and their count), or the
longest walk and where it starts.

check_floor(root, layouts) models the walk a click on the open floor
starts, for every viewpoint of a scene laid out on a stage (stage.LAYOUTS):
the picker meets the ground the picture shows at the point clicked, the
navigation moves that floor point onto the floor of the viewpoint's camera
(the nearest point of its walkable areas) and out of the obstacles, and the
walk ends there. Where the picture draws the floor as it draws the floor he
walks on (the colour of its walkable part) and no hotspot takes the click,
that walk must bring him within SHORT of the point clicked: farther off he
stops at an edge that nothing in the picture shows, short of the floor he
was sent to, and goes no further however often it is clicked. Each failure
names the scene, the viewpoint and the ground thing clicked, how many of
the picture's points fail and where they lie, how far short he stops at
worst, and that walk: the point clicked, its floor point and the edge (the
walkable area or the obstacle) he stops at."""

import math
import os

from .crossing import Outlines, contains, rounded
from .game_characters import CLIP_KEYS, CLIP_RATE
from .raster import HEIGHT, WIDTH, cross, dot, segment_meet, sub
from .sample_files import get, groups, read_path
from .stage import INTEREST_RADIUS, PDA_BAR, inside

# The grid's spacing and the edge points' spacing, in floor units, and how
# far inside the floor the edge points lie.
GRID = 30
EDGE_STEP = 10
PUSH = 0.05
# The places listed for a failing point.
SHOWN = 4
# The most corners a walk turns at before it is taken for one that never ends.
LEGS = 16
# The halvings that find where along a leg the next corner comes in sight.
CUTS = 7
# A floor click that leaves him farther than this from the floor point
# clicked has not brought him there: a click on a thing within it counts
# him at the thing (he only turns).
SHORT = INTEREST_RADIUS
# The picture's points a floor click is tried at: every PIXELS pixels along
# both axes.
PIXELS = 8

# A walk from anywhere in a picture to any of its things opens the thing's
# cursor within LIMIT seconds; the model's own sum stays MARGIN below it.
LIMIT = 6.0
MARGIN = 0.3
# The steering's turn rates (radians a second) by gait: walking, and on stairs.
WALK_TURN = 0.7 * math.pi
STAIRS_TURN = 0.8 * math.pi
# A walk-turn plays no clip up to this angle: the steering turns him on the spot.
WALK_TURN_FREE = 0.785
# The game's degrees: 180 / 3.14.
DEGREES = 57.3248
# The steering stops within this of a walk's target; the game's gaits.
STOP = 4.0
WALK, STAIRS_UP, STAIRS_DOWN = 1, 3, 4
# The action cursor fades in in this many steps, a frame each at 60 frames
# a second (each at least 0.015 s).
FADE = 10 / 60.0


def walk_turn(angle, rate=WALK_TURN):
    """Seconds from the click until the walk heads along its way, for a
    way angle radians off his facing: the turn-into-walk clip to its
    hand-over at 70 percent, its facing turned in step with its keys, then
    the rest on the spot at the steering's rate."""
    angle = abs(angle)
    if angle <= WALK_TURN_FREE:
        return angle / rate
    degrees = angle * DEGREES
    keys = CLIP_KEYS["Turn-Walk_%s-CW_M.kva1" % ("45" if degrees < 60 else "90" if degrees < 110 else "135")]
    handover = math.floor(keys * 0.7)
    return handover / CLIP_RATE + angle * (1.0 - handover / (keys - 1)) / rate


def turn_towards(angle):
    """Seconds the turn toward a thing angle radians off his facing takes:
    its turn clip to its third-last key; none under 20 degrees."""
    degrees = abs(angle) * DEGREES
    if degrees < 20:
        return 0.0
    keys = CLIP_KEYS["Turn-%s-CW_M.kva1" % ("45" if degrees < 60 else "90" if degrees < 140 else "180")]
    return (keys - 2) / CLIP_RATE


def angle_between(a, b):
    """The unsigned angle between two directions (x, z)."""
    la, lb = math.hypot(*a), math.hypot(*b)
    if la == 0 or lb == 0:
        return 0.0
    return math.acos(max(-1.0, min(1.0, (a[0] * b[0] + a[1] * b[1]) / (la * lb))))


def direction(a, b):
    return (b[0] - a[0], b[1] - a[1])


# The steering's speeds by gait where no character gives them.
DEFAULT_GAITS = {1: 48.0, 2: 132.0, 3: 36.0, 4: 36.0}


class Speeds:
    """The player's speeds by gait, from his character file: each move
    clip's "movespeed" times 12, in the order walk, run, stairs up, stairs
    down."""

    def __init__(self, root, scene):
        player = get(scene, "characters.player") or []
        data = get(player[0][1], "data") if player else None
        path = os.path.join(root, "characters", data) if data else None
        moves = get(read_path(path), "animations.move") if path and os.path.exists(path) else None
        speeds = [float(get(entry, "movespeed", "0")) * 12.0 for _, entry in moves or []]
        # Without a character the steering walks its default gaits.
        self.by_gait = dict(DEFAULT_GAITS)
        self.by_gait.update({gait: speeds[gait - 1] for gait in (1, 2, 3, 4) if gait - 1 < len(speeds)})

    def of(self, gait):
        return self.by_gait.get(gait, 0.0)


class Floor:
    """The floor a viewpoint's camera walks: areas, obstacles, the waypoints
    the navigation enables for it, and their links, as the game reads them."""

    def __init__(self, navigation, waypoints, camera):
        self.areas, self.obstacles = [], []
        # The ids of the areas and obstacles, in the same order.
        self.area_ids, self.obstacle_ids = [], []
        for key, entry in groups(navigation):
            values = [float(v) for v in get(entry, "coords").split("|")]
            outline = [rounded(p) for p in zip(values[0::2], values[1::2])]
            if key.startswith("PS"):
                if key.rsplit("(", 1)[-1].rstrip(")").lower() == camera.lower():
                    self.areas.append(outline)
                    self.area_ids.append(key)
            else:
                self.obstacles.append(outline)
                self.obstacle_ids.append(key)
        self.edges = Outlines(self.areas + self.obstacles)
        self.points, self.links, self.stair_class, order = {}, {}, {}, []
        for name, entry in groups(waypoints):
            x, z = (float(v) for v in get(entry, "coords").split("|")[:2])
            self.points[name] = rounded((x, z))
            self.links[name] = [n for n in (get(entry, "links") or "").split("|") if n]
            kind = (get(entry, "class") or "").lower()
            self.stair_class[name] = 1 if kind == "topstair" else 2 if kind == "bottomstair" else 0
            order.append(name)
        # As the navigation sets its camera: on the floor, then one link beyond.
        first = {n for n in order if any(contains(a, self.points[n]) for a in self.areas)}
        self.enabled = first | {n for n in order if first & set(self.links[n])}
        # The waypoints a route may start or end at, in file order.
        self.on_floor = [n for n in order if n in first]
        self.seen, self.routes = {}, {}

    def stands(self, x, z):
        """Whether he can stand at (x, z): on the floor, off every obstacle."""
        return (any(contains(a, (x, z)) for a in self.areas)
                and not any(contains(o, (x, z)) for o in self.obstacles))

    def clear(self, a, b):
        """The navigation's IsSegmentClear."""
        return self.edges.clear(a, b)

    def sent_to(self, x, z):
        """Where a walk to (x, z) ends, as the navigation corrects its
        target: the point itself on the floor; off every area the nearest
        point of their outlines; inside an obstacle the nearest point of
        its outline. With the id of the area or obstacle whose edge
        stopped it (None for the point itself)."""
        at, edge = (x, z), None
        if not any(inside(a, x, z) for a in self.areas):
            found = min((nearest_point(a, x, z) + (ident,) for a, ident in zip(self.areas, self.area_ids)),
                        default=None)
            if found is not None:
                at, edge = found[1], found[2]
        for outline, ident in zip(self.obstacles, self.obstacle_ids):
            if inside(outline, *at):
                at, edge = nearest_point(outline, *at)[1], ident
        return at, edge

    def places(self, extra=()):
        """Where he can stand: the grid, the edge points, the waypoints on the
        floor and the extra points (arrivals, ground points) that lie on it."""
        xs = [x for area in self.areas for x, _ in area]
        zs = [z for area in self.areas for _, z in area]
        found = [self.points[n] for n in self.on_floor]
        found += [rounded(p) for p in extra]
        x0, z0 = math.floor(min(xs)) + GRID / 2, math.floor(min(zs)) + GRID / 2
        for i in range(int((max(xs) - x0) // GRID) + 1):
            for k in range(int((max(zs) - z0) // GRID) + 1):
                found.append(self.pushed((x0 + i * GRID, z0 + k * GRID)))
        for outline, inward in [(a, 1) for a in self.areas] + [(o, -1) for o in self.obstacles]:
            turn = inward if signed_area(outline) > 0 else -inward
            for a, b in zip(outline, outline[1:] + outline[:1]):
                length = math.dist(a, b)
                if length == 0:
                    continue
                # The normal toward the floor's side of the edge.
                nx, nz = -(b[1] - a[1]) / length * turn, (b[0] - a[0]) / length * turn
                count = max(1, math.ceil(length / EDGE_STEP))
                for j in range(count + 1):
                    t = min(max(j / count, 0.5 / length), 1 - 0.5 / length)
                    found.append((a[0] + (b[0] - a[0]) * t + nx * PUSH, a[1] + (b[1] - a[1]) * t + nz * PUSH))
        unique = list(dict.fromkeys(found))
        return [p for p in unique if self.stands(*p)]

    def pushed(self, point):
        """The point moved PUSH off an edge it lies within 2 PUSH of, toward the
        floor, as the steering moves him after a step."""
        x, z = point
        for outline, inward in [(a, 1) for a in self.areas] + [(o, -1) for o in self.obstacles]:
            turn = inward if signed_area(outline) > 0 else -inward
            for a, b in zip(outline, outline[1:] + outline[:1]):
                ex, ez = b[0] - a[0], b[1] - a[1]
                length2 = ex * ex + ez * ez
                if length2 == 0:
                    continue
                t = ((x - a[0]) * ex + (z - a[1]) * ez) / length2
                if not 0 <= t <= 1:
                    continue
                if (x - a[0] - t * ex) ** 2 + (z - a[1] - t * ez) ** 2 < (2 * PUSH) ** 2:
                    length = math.sqrt(length2)
                    x, z = x - ez / length * turn * PUSH, z + ex / length * turn * PUSH
        return (x, z)

    def seen_waypoint(self, at):
        """The waypoint the navigation picks for a point: the nearest enabled
        one on the floor that the point sees (the first in file order of
        equally near ones); None when it sees none."""
        if at in self.seen:
            return self.seen[at]
        picked = None
        for name in sorted(self.on_floor, key=lambda n: math.dist(self.points[n], at)):
            if name in self.enabled and self.clear(at, self.points[name]):
                picked = name
                break
        self.seen[at] = picked
        return picked

    def route(self, start, end):
        """The chain of waypoints the path finder gives from start to end;
        None when the links do not join them."""
        if start not in self.routes:
            self.routes[start] = self.sweep(start)
        row, records = self.routes[start]
        if end not in row:
            return None
        chain, via = [end], row[end][1]
        while via >= 0:
            chain.append(records[via][0])
            via = records[via][1]
        return chain[::-1] if len(chain) > 1 else [start]

    def sweep(self, source):
        """The path finder's table row of source: per waypoint reached, its
        cost and the record it is reached through, and the records (each a
        waypoint and the record before it). As the game's path finder
        builds it: sweep after sweep of the waypoints reached last, a
        waypoint lowered after its own sweep keeping the paths it gave."""
        def links(name):
            return [(t, math.dist(self.points[name], self.points[t])) for t in self.links[name]
                    if t in self.points and t in self.enabled]
        row, records, visited, latest = {source: (0.0, -1)}, [(source, -1)], {source}, {}
        frontier, source_path = [], 0
        for t, cost in links(source):
            frontier.append(t)
            row[t] = (cost, source_path)
            if t == source:
                source_path = len(records)
                records.append((source, row[source][1]))
        while frontier:
            sweep, frontier, marked = frontier, [], set()
            for u in sweep:
                visited.add(u)
                expansion = latest.get(u, -1)
                if expansion < 0 or records[expansion][1] != row[u][1]:
                    expansion = latest[u] = len(records)
                    records.append((u, row[u][1]))
                for t, cost in links(u):
                    c = row[u][0] + cost
                    if t not in row or row[t][0] > c:
                        row[t] = (c, expansion)
                    if t not in visited and t not in marked:
                        marked.add(t)
                        frontier.append(t)
        return row, records

    def stairs(self, chain):
        """The flight of stairs the walk controller finds on a chain: the
        first waypoint of a stair class linked to one of the other class
        that the chain also takes, and that one; None without."""
        for name in chain:
            kind = self.stair_class.get(name, 0)
            if kind == 0:
                continue
            for other in self.links[name]:
                if self.stair_class.get(other, 0) == (2 if kind == 1 else 1) and other in chain:
                    return name, other
        return None


def signed_area(outline):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(outline, outline[1:] + outline[:1])) / 2


class Walk:
    """A walk as the model finds it: its corners from the place on, the
    gait of each stretch, or why it fails."""

    def __init__(self):
        self.corners, self.gaits, self.turns, self.failure = [], [], [], None


def side_of(point, a, b):
    """LVector2::SideOfLine: 1, -1 or 0 by the sign of the cross product."""
    cross = (a[0] - b[0]) * (point[1] - b[1]) - (point[0] - b[0]) * (a[1] - b[1])
    return 1 if cross > 0 else -1 if cross < 0 else 0


def meet(a, b, c, d, ray=False):
    """Where the segment ab meets cd (the ray from c through d, for ray),
    ends included; None where they do not."""
    met = segment_meet(a, b, c, d)
    if met is None:
        return None
    t, u = met
    if 0 <= t <= 1 and 0 <= u and (ray or u <= 1):
        return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
    return None


def visible_point(floor, start, a, b):
    """The point of the route's segment from a to b that the steering heads
    for from start (FindVisiblePoint_MP): b itself when it sees it; else,
    of a, the segment's crossings with the floor's and the obstacles'
    edges and the points where the lines from start past an outline's
    corners within the triangle (start, a, b) meet the segment, the last
    that it sees, keeping, once one is seen, to one side of the line from
    start to a; None when it sees none."""
    seen = floor.edges.seen
    if seen(start, b):
        return b
    # Only the edges and corners within the triangle's box can count.
    x0, x1 = min(start[0], a[0], b[0]) - 1, max(start[0], a[0], b[0]) + 1
    z0, z1 = min(start[1], a[1], b[1]) - 1, max(start[1], a[1], b[1]) + 1
    crossings = [p for ex0, ex1, ez0, ez1, (c, d) in floor.edges.edges
                 if ex1 >= x0 and ex0 <= x1 and ez1 >= z0 and ez0 <= z1
                 for p in [meet(a, b, c, d)] if p is not None and min(math.dist(p, e) for e in (a, b, c, d)) > 1e-4]
    corners = [p for outline in floor.edges.outlines for p in outline
               if x0 <= p[0] <= x1 and z0 <= p[1] <= z1 and contains([start, a, b], p)]
    best, found = a, seen(start, a)
    if not crossings and not corners and not found:
        return None
    side = side_of(start, a, b)
    for crossing in crossings:
        if found and side_of(crossing, start, a) != side:
            continue
        if seen(start, crossing):
            best, found = crossing, True
    for corner in corners:
        if found and side_of(corner, start, a) != side:
            continue
        projection = meet(a, b, start, corner, ray=True)
        if projection is not None and seen(start, projection):
            best, found = projection, True
    return best if found else None


def leg(floor, at, target, end):
    """The corners of the walk from at to target, whose waypoint is end, or
    why it fails. Every frame of a walk the navigation plans the route from
    the waypoint its position sees to the one the target sees (reporting a
    failure where either sees none); it heads straight for the target when
    IsSegmentClear passes the line, else for the point of the route that
    the steering sees on its last segment that has one (visible_point).
    The model plans again where he gets to."""
    corners, place = [], at
    for _ in range(LEGS):
        start = floor.seen_waypoint(at)
        if start is None:
            return corners, "the place sees no waypoint" if not corners else f"({at[0]:g}, {at[1]:g}) sees no waypoint"
        if end is None:
            return corners, "the point sees no waypoint"
        if floor.clear(at, target):
            corners.append(target)
            return cut(floor, place, corners), None
        chain = floor.route(start, end)
        if chain is None:
            return corners, f"no links join {start} to {end}"
        route = [at] + [floor.points[n] for n in chain] + [target]
        ahead = None
        for k in range(len(route) - 1, 0, -1):
            ahead = visible_point(floor, at, route[k - 1], route[k])
            if ahead is not None:
                break
        if ahead is None or math.dist(ahead, at) < STOP:
            return corners, ("the walk sees no way on from the place" if not corners else
                             f"the walk sees no way on at ({at[0]:g}, {at[1]:g})")
        corners.append(ahead)
        if ahead == target:
            return cut(floor, place, corners), None
        at = ahead
    return corners, f"the walk goes round in circles at ({at[0]:g}, {at[1]:g})"


def cut(floor, place, corners):
    """The corners with each one brought back along the way to it to where
    the steering, planning every frame, first sees the next: there it
    turns toward it."""
    out, at = [], place
    for k, corner in enumerate(corners):
        if k + 1 < len(corners) and floor.edges.seen(at, corners[k + 1]) is False:
            low, high = 0.0, 1.0
            nxt = corners[k + 1]
            for _ in range(CUTS):
                middle = (low + high) / 2
                point = (at[0] + (corner[0] - at[0]) * middle, at[1] + (corner[1] - at[1]) * middle)
                if floor.edges.seen(point, nxt) and floor.seen_waypoint(point) is not None:
                    high = middle
                else:
                    low = middle
            corner = (at[0] + (corner[0] - at[0]) * high, at[1] + (corner[1] - at[1]) * high)
        out.append(corner)
        at = corner
    return out


def walk(floor, place, point):
    """The Walk from place to point, split at a flight of stairs as the walk
    controller splits it."""
    found = Walk()
    end = floor.seen_waypoint(point)
    start = floor.seen_waypoint(place)
    chain = floor.route(start, end) if start is not None and end is not None else None
    flight = floor.stairs(chain) if chain else None
    stretches = [(point, end, WALK)]
    if flight is not None:
        entry, exit_ = flight
        down = floor.stair_class[entry] == 1
        stretches = [(floor.points[entry], entry, WALK), (floor.points[exit_], exit_,
                                                          STAIRS_DOWN if down else STAIRS_UP), (point, end, WALK)]
    at = place
    for target, target_end, gait in stretches:
        corners, failure = leg(floor, at, target, target_end)
        found.corners += corners
        found.gaits += [gait] * len(corners)
        # Where a stretch begins the walk controller starts the next one: the
        # turn into it is the steering's or a walk-turn's (the stairs).
        found.turns.append(len(found.corners) - len(corners))
        if failure is not None:
            found.failure = failure
            return found
        at = target
    return found


def walk_time(floor, speeds, place, walked, thing):
    """Seconds from the click at place until the cursor of the thing at
    thing (x, z) opens, along the Walk walked. At a corner the steering
    turns him while he walks on, as long as the next stretch is long enough
    to turn in at his speed; what it is too short for he turns on the spot.
    Where a stretch of the walk begins (the stairs, the way on after them)
    he turns on the spot, into the stairs by a walk-turn."""
    seconds = walk_turn(math.pi)
    at, facing = place, None
    for k, (corner, gait) in enumerate(zip(walked.corners, walked.gaits)):
        heading = direction(at, corner)
        length = math.hypot(*heading)
        if length == 0:
            continue
        speed = speeds.of(gait)
        stairs = gait in (STAIRS_UP, STAIRS_DOWN)
        rate = STAIRS_TURN if stairs else WALK_TURN
        if facing is not None:
            turned = angle_between(facing, heading)
            if k in walked.turns:
                seconds += walk_turn(turned, rate) if stairs else turned / rate
            else:
                seconds += max(0.0, turned / rate - length / speed)
        seconds += length / speed
        at, facing = corner, heading
    if facing is not None:
        seconds += turn_towards(angle_between(facing, direction(at, thing)))
    return seconds + FADE


def check_viewpoint(floor, speeds, hotspots, evidence, where, arrivals=()):
    """The failures of a viewpoint's things, as texts, and the longest walk
    to each thing: {hotspot id: (seconds, place)}."""
    problems, longest = [], {}
    places = None
    things = []
    for _, hotspot in groups(hotspots):
        ident = get(hotspot, "data.objectofinterest.id")
        if ident is None:
            continue
        name = f"{where} {get(hotspot, 'id')}"
        entry = evidence.get(ident)
        if entry is None or get(entry, "vcoords") is None:
            problems.append(f"{name}: no ground point for {ident}")
            continue
        point = rounded(tuple(float(v) for v in get(entry, "vcoords").split("|")))
        middle = [float(v) for v in (get(entry, "coords") or "0|0|0").split("|")]
        radius = float(get(hotspot, "data.objectofinterest.radius", "0"))
        if not floor.stands(*point):
            problems.append(f"{name}: its point {point} lies off the floor or in an obstacle")
            continue
        things.append((get(hotspot, "id"), name, point, (middle[0], middle[2]), radius))
    if not things:
        return problems, longest
    places = floor.places(list(arrivals) + [point for _, _, point, _, _ in things])
    for ident, name, point, thing, radius in things:
        failed, worst = {}, (0.0, None)
        for place in places:
            if math.dist(place, point) <= radius:
                continue
            walked = walk(floor, place, point)
            if walked.failure is not None:
                failed.setdefault(walked.failure, []).append(place)
                continue
            seconds = walk_time(floor, speeds, place, walked, thing)
            if seconds > worst[0]:
                worst = (seconds, place)
        for reason, froms in failed.items():
            shown = ", ".join(f"({x:g}, {z:g})" for x, z in froms[:SHOWN])
            problems.append(f"{name}: its point ({point[0]:g}, {point[1]:g}) is not reached from {len(froms)} places "
                            f"({shown}{' ...' if len(froms) > SHOWN else ''}): {reason}")
        longest[ident] = worst
        if worst[0] > LIMIT - MARGIN:
            x, z = worst[1]
            problems.append(f"{name}: the walk from ({x:g}, {z:g}) to its point ({point[0]:g}, {point[1]:g}) opens "
                            f"its cursor after {worst[0]:.1f} s, over the {LIMIT - MARGIN:g} s the model allows")
    return problems, longest


def arrivals_into(root, scene_id):
    """{viewpoint: [(x, z), ...]} of where doors of other scenes bring the
    detective into the scene."""
    found = {}
    scenes = os.path.join(root, "scenes")
    for folder, _, files in os.walk(scenes):
        if "scene.txt" not in files:
            continue
        for _, entry in groups(get(read_path(os.path.join(folder, "scene.txt")), "viewpoints") or []):
            listed = get(entry, "hotspots")
            path = os.path.join(folder, f"{listed}.txt") if listed else None
            if path is None or not os.path.exists(path):
                continue
            for _, hotspot in groups(read_path(path)):
                navigate = get(hotspot, "typedata.navigate")
                at = get(navigate, "arrivalpos") if navigate else None
                if at and get(navigate, "sceneid") == scene_id:
                    found.setdefault(get(navigate, "viewpointid"), []).append(
                        tuple(float(v) for v in at.split("|")[:2]))
    return found


def survey(root):
    """(problems, {(scene, viewpoint): {hotspot id: (seconds, place)}}) of the
    data folder at root."""
    problems, times = [], {}
    scenes = os.path.join(root, "scenes")
    for folder, _, files in sorted(os.walk(scenes)):
        scene_id = os.path.relpath(folder, scenes).replace(os.sep, "/")
        if "scene.txt" not in files or "navigation.txt" not in files or scene_id.startswith("test"):
            continue
        scene = read_path(os.path.join(folder, "scene.txt"))
        navigation = read_path(os.path.join(folder, "navigation.txt"))
        waypoints = read_path(os.path.join(folder, "waypoints.txt"))
        evidence_file = os.path.join(folder, "evidence.txt")
        evidence = dict(groups(read_path(evidence_file))) if os.path.exists(evidence_file) else {}
        speeds = Speeds(root, scene)
        arrivals = arrivals_into(root, scene_id)
        for viewpoint, entry in groups(get(scene, "viewpoints") or []):
            camera = get(entry, "camera.id")
            listed = get(entry, "hotspots")
            if camera is None or listed is None or not os.path.exists(os.path.join(folder, listed + ".txt")):
                continue
            floor = Floor(navigation, waypoints, camera)
            hotspots = read_path(os.path.join(folder, listed + ".txt"))
            found, longest = check_viewpoint(floor, speeds, hotspots, evidence, f"{scene_id} {viewpoint}",
                                             arrivals.get(viewpoint, []))
            problems += found
            times[(scene_id, viewpoint)] = longest
    return problems, times


def check(root):
    """Every failure of the data folder at root (empty when every thing is
    reached soon from everywhere)."""
    return survey(root)[0]


def nearest_point(outline, x, z):
    """(distance, point) of the point of the outline's edges nearest (x, z)."""
    best = None
    for (ax, az), (bx, bz) in zip(outline[-1:] + outline[:-1], outline):
        dx, dz = bx - ax, bz - az
        length2 = dx * dx + dz * dz
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length2))
        point = (ax + t * dx, az + t * dz)
        distance = math.dist(point, (x, z))
        if best is None or distance < best[0]:
            best = (distance, point)
    return best


def hotspot_shapes(hotspots):
    """The picture outlines of the hotspots of a hotspot file that have a
    boundary, whatever their state: each takes the clicks inside it."""
    shapes = []
    for _, hotspot in groups(hotspots):
        kind, coords = get(hotspot, "boundary.type"), get(hotspot, "boundary.coords")
        if kind is None or coords is None:
            continue
        values = [float(v) for v in coords.split("|")]
        x, y = (float(v) for v in (get(hotspot, "boundary.position") or "0|0").split("|")[:2])
        if kind.lower() == "rectangle":
            left, top, width, height = (values + [0.0] * 4)[:4]
            outline = [(left, top), (left + width, top), (left + width, top + height), (left, top + height)]
        else:
            outline = list(zip(values[0::2], values[1::2]))
        shapes.append([(px + x, py + y) for px, py in outline])
    return shapes


def floor_point(camera, thing, px, py):
    """(x, z) where the ray from the camera through the middle of the
    picture's pixel (px, py) meets the thing's faces first; None when it
    meets none."""
    sx = ((px + 0.5) * 2.0 / WIDTH - 1.0) / camera.x_scale
    sy = (1.0 - (py + 0.5) * 2.0 / HEIGHT) / camera.y_scale
    ray = tuple(camera.forward[i] + sx * camera.right[i] + sy * camera.up[i] for i in range(3))
    best = None
    for points, _ in thing.faces:
        normal = cross(sub(points[1], points[0]), sub(points[2], points[0]))
        facing = dot(normal, ray)
        if abs(facing) < 1e-9:
            continue
        t = dot(normal, sub(points[0], camera.eye)) / facing
        if t <= 0.0 or (best is not None and t >= best[0]):
            continue
        hit = tuple(camera.eye[i] + t * ray[i] for i in range(3))
        # Inside the face as seen along its normal's largest axis.
        axis = max(range(3), key=lambda i: abs(normal[i]))
        u, v = (i for i in range(3) if i != axis)
        if inside([(p[u], p[v]) for p in points], hit[u], hit[v]):
            best = (t, (hit[0], hit[2]))
    return None if best is None else best[1]


def check_floor_view(floor, view, grounds, shapes, where):
    """The failures of the floor clicks of one viewpoint's picture, as
    texts: grounds maps the names of the walkable grounds' things to them."""
    picture = view.picture
    tried = []
    for py in range(PIXELS // 2, HEIGHT, PIXELS):
        for x0, x1, _, _, colour, ident in picture.rows[py]:
            name = picture.names[ident]
            if name not in grounds:
                continue
            for px in range(x0 + (-x0) % PIXELS, x1, PIXELS):
                if PDA_BAR[0] <= px < PDA_BAR[2] and PDA_BAR[1] <= py < PDA_BAR[3]:
                    continue
                if any(inside(shape, px + 0.5, py + 0.5) for shape in shapes):
                    continue
                point = floor_point(view.camera, grounds[name], px, py)
                if point is not None:
                    tried.append((name, colour, px, py, point) + floor.sent_to(*point))
    walked = {colour for _, colour, _, _, point, stop, _ in tried if stop == point}
    failed = {}
    for name, colour, px, py, point, stop, edge in tried:
        short = math.dist(point, stop)
        if colour in walked and short > SHORT:
            failed.setdefault(name, []).append((short, px, py, point, stop, edge))
    problems = []
    for name, clicks in failed.items():
        short, px, py, (x, z), (sx, sz), edge = max(clicks)
        xs, ys = [c[1] for c in clicks], [c[2] for c in clicks]
        problems.append(f"{where} {name}: a click on its floor, drawn as the floor he walks on, at {len(clicks)} of "
                        f"the picture's points (x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}) stops him up to "
                        f"{short:.0f} units short of it, where no hotspot takes the click: at ({px}, {py}) he is "
                        f"sent to ({x:.0f}, {z:.0f}) and stops at ({sx:.0f}, {sz:.0f}) on the edge of {edge}")
    return problems


def check_floor(root, layouts):
    """Every failure of the floor clicks of the data folder at root, for the
    scenes that layouts (scene id -> stage.Layout) lay out (empty when a
    click on any floor drawn as walkable brings him there)."""
    problems = []
    scenes = os.path.join(root, "scenes")
    for scene_id, layout in sorted(layouts.items()):
        folder = os.path.join(scenes, *scene_id.split("/"))
        if not all(os.path.exists(os.path.join(folder, name))
                   for name in ("scene.txt", "navigation.txt", "waypoints.txt")):
            continue
        scene = read_path(os.path.join(folder, "scene.txt"))
        navigation = read_path(os.path.join(folder, "navigation.txt"))
        waypoints = read_path(os.path.join(folder, "waypoints.txt"))
        water = set(layout.water())
        grounds = {thing.name: thing for thing in layout.stage().things
                   if (thing.frame or "").startswith("WG_") and thing.name not in water}
        for viewpoint, entry in groups(get(scene, "viewpoints") or []):
            camera = get(entry, "camera.id")
            listed = get(entry, "hotspots")
            if camera is None or listed is None or not os.path.exists(os.path.join(folder, listed + ".txt")):
                continue
            floor = Floor(navigation, waypoints, camera)
            if not floor.areas:
                continue
            shapes = hotspot_shapes(read_path(os.path.join(folder, listed + ".txt")))
            problems += check_floor_view(floor, layout.view(viewpoint), grounds, shapes, f"{scene_id} {viewpoint}")
    return problems


def write(data):
    from . import stage
    problems = check(data.root)
    if problems:
        raise ValueError("a thing the detective cannot reach: " + "; ".join(problems))
    problems = check_floor(data.root, stage.LAYOUTS)
    if problems:
        raise ValueError("a floor a click does not bring the detective to: " + "; ".join(problems))


if __name__ == "__main__":
    import sys
    from .sample_files import DATA
    found, times = survey(sys.argv[1] if len(sys.argv) > 1 else DATA)
    for (scene_id, viewpoint), longest in sorted(times.items()):
        if longest:
            ident, (seconds, place) = max(longest.items(), key=lambda item: item[1][0])
            print(f"{scene_id} {viewpoint}: {len(longest)} things, the longest walk {seconds:.1f} s "
                  f"(to {ident} from ({place[0]:g}, {place[1]:g}))")
    print("\n".join(found) or "every thing reached")
