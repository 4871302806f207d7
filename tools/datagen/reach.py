"""The check that the detective reaches every thing of the sample from
wherever he stands: a click on a thing walks him to the ground point of its
point of interest, and its action cursor opens when that walk ends, within
the steering's 4 units of the point. A walk that cannot get there never
ends, and the click brings nothing.

check(root) models the game's walk on the written data: for every scene and
viewpoint, the floor of the viewpoint's camera (its walkable areas, less
the obstacles), the waypoints the navigation enables for it (on that floor,
or linked to one on it) and every hotspot with a point of interest. From
every place he can stand there (a GRID-unit grid of the floor and the
floor's waypoints) the walk to the ground point goes straight when the line
between them crosses no edge of the floor or of an obstacle; otherwise, as
the navigation plans it, along the chain of links that the path finder
gives from the waypoint nearest its position that it sees to the one
nearest the point that sees it, heading each time for the farthest corner
of that chain in sight and planning again from there. It fails where either sees no
waypoint, where the links do not join the two, or where no corner ahead is
in sight. A ground point off the floor or inside an obstacle fails at
once.

Each failure names the scene, the viewpoint, the hotspot, its point and
why, with the places it fails from (the first few and their count).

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

from .raster import HEIGHT, WIDTH, cross, dot, sub
from .sample_files import get, groups, read_path
from .stage import INTEREST_RADIUS, PDA_BAR, inside

# The spacing of the standing places tried, in floor units.
GRID = 40
# The places listed for a failing point.
SHOWN = 4
# The most corners a walk turns at before it is taken for one that never ends.
LEGS = 16
# A floor click that leaves him farther than this from the floor point
# clicked has not brought him there: a click on a thing within it counts
# him at the thing (he only turns).
SHORT = INTEREST_RADIUS
# The picture's points a floor click is tried at: every PIXELS pixels along
# both axes.
PIXELS = 8


def crosses(a, b, c, d):
    """Whether the segments ab and cd cross at a point inside both."""
    def side(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    d1, d2, d3, d4 = side(c, d, a), side(c, d, b), side(a, b, c), side(a, b, d)
    return d1 * d2 < 0 and d3 * d4 < 0


class Floor:
    """The floor a viewpoint's camera walks: areas, obstacles, the waypoints
    the navigation enables for it, and their links."""

    def __init__(self, navigation, waypoints, camera):
        self.areas, self.obstacles = [], []
        # The ids of the areas and obstacles, in the same order.
        self.area_ids, self.obstacle_ids = [], []
        for key, entry in groups(navigation):
            values = [float(v) for v in get(entry, "coords").split("|")]
            outline = list(zip(values[0::2], values[1::2]))
            if key.startswith("PS"):
                if key.rsplit("(", 1)[-1].rstrip(")").lower() == camera.lower():
                    self.areas.append(outline)
                    self.area_ids.append(key)
            else:
                self.obstacles.append(outline)
                self.obstacle_ids.append(key)
        self.edges = [(o[i - 1], o[i]) for o in self.areas + self.obstacles for i in range(len(o))]
        self.points = {}
        self.links = {}
        for name, entry in groups(waypoints):
            x, z = (float(v) for v in get(entry, "coords").split("|"))
            self.points[name] = (x, z)
            self.links[name] = [n for n in (get(entry, "links") or "").split("|") if n]
        self.on_floor = [n for n, at in self.points.items() if self.stands(*at)]
        self.seen, self.routes = {}, {}
        first = set(self.on_floor)
        self.enabled = first | {n for n in self.points if first & set(self.links[n])}

    def stands(self, x, z):
        """Whether he can stand at (x, z): on the floor, off every obstacle."""
        return any(inside(a, x, z) for a in self.areas) and not any(inside(o, x, z) for o in self.obstacles)

    def clear(self, a, b):
        """Whether the segment ab crosses no edge of the floor or an obstacle."""
        x0, x1, z0, z1 = min(a[0], b[0]), max(a[0], b[0]), min(a[1], b[1]), max(a[1], b[1])
        return not any(crosses(a, b, c, d) for c, d in self.edges
                       if max(c[0], d[0]) >= x0 and min(c[0], d[0]) <= x1 and max(c[1], d[1]) >= z0
                       and min(c[1], d[1]) <= z1)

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

    def places(self):
        """The grid's points where he can stand, and the floor's waypoints."""
        xs = [x for area in self.areas for x, _ in area]
        zs = [z for area in self.areas for _, z in area]
        found = [self.points[n] for n in self.on_floor]
        for x in range(int(min(xs)) + GRID // 2, int(max(xs)), GRID):
            for z in range(int(min(zs)) + GRID // 2, int(max(zs)), GRID):
                if self.stands(x, z):
                    found.append((float(x), float(z)))
        return found

    def seen_waypoint(self, at):
        """The waypoint the navigation picks for a point: the nearest enabled
        one on the floor that it sees; None when it sees none."""
        if at in self.seen:
            return self.seen[at]
        seeing = [n for n in self.on_floor if n in self.enabled and self.clear(at, self.points[n])]
        picked = min(seeing, key=lambda n: (self.points[n][0] - at[0]) ** 2 + (self.points[n][1] - at[1]) ** 2,
                     default=None)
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


def why_not(floor, place, point, end):
    """Why the walk from place does not reach point, whose waypoint is end;
    None when it does. As the navigation does every frame, the walk plans
    the route from the waypoint its position sees to end and heads for the
    farthest corner of it (or the point) in sight; it fails where it finds
    none to head for."""
    at = place
    for _ in range(LEGS):
        if floor.clear(at, point):
            return None
        start = floor.seen_waypoint(at)
        if start is None:
            return f"({at[0]:g}, {at[1]:g}) sees no waypoint"
        if end is None:
            return "the point sees no waypoint"
        chain = floor.route(start, end)
        if chain is None:
            return f"no links join {start} to {end}"
        corners = [floor.points[n] for n in chain]
        ahead = next((c for c in reversed(corners) if c != at and floor.clear(at, c)), None)
        if ahead is None:
            return f"the walk sees no way on at ({at[0]:g}, {at[1]:g})"
        at = ahead
    return f"the walk goes round in circles at ({at[0]:g}, {at[1]:g})"


def check_viewpoint(floor, hotspots, evidence, where):
    """The failures of a viewpoint's things, as texts."""
    problems = []
    places = None
    for _, hotspot in groups(hotspots):
        ident = get(hotspot, "data.objectofinterest.id")
        if ident is None:
            continue
        name = f"{where} {get(hotspot, 'id')}"
        entry = evidence.get(ident)
        if entry is None or get(entry, "vcoords") is None:
            problems.append(f"{name}: no ground point for {ident}")
            continue
        point = tuple(float(v) for v in get(entry, "vcoords").split("|"))
        if not floor.stands(*point):
            problems.append(f"{name}: its point {point} lies off the floor or in an obstacle")
            continue
        if places is None:
            places = floor.places()
        end = floor.seen_waypoint(point)
        failed = {}
        for place in places:
            reason = why_not(floor, place, point, end)
            if reason is not None:
                failed.setdefault(reason, []).append(place)
        for reason, froms in failed.items():
            shown = ", ".join(f"({x:g}, {z:g})" for x, z in froms[:SHOWN])
            problems.append(f"{name}: its point {point} is not reached from {len(froms)} places ({shown}"
                            f"{' ...' if len(froms) > SHOWN else ''}): {reason}")
    return problems


def check(root):
    """Every failure of the data folder at root (empty when every thing is
    reached from everywhere)."""
    problems = []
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
        for viewpoint, entry in groups(get(scene, "viewpoints") or []):
            camera = get(entry, "camera.id")
            listed = get(entry, "hotspots")
            if camera is None or listed is None or not os.path.exists(os.path.join(folder, listed + ".txt")):
                continue
            floor = Floor(navigation, waypoints, camera)
            hotspots = read_path(os.path.join(folder, listed + ".txt"))
            problems += check_viewpoint(floor, hotspots, evidence, f"{scene_id} {viewpoint}")
    return problems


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
