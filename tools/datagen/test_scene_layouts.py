"""The written scenes against their layouts (stage.py): what a player sees in
a viewpoint's background is where he clicks and walks."""

import math
import os
import re
import unittest
from bisect import bisect_right

from datagen import WRITERS  # noqa: F401  (importing the writers registers every scene's layout)
from datagen import closeup_pictures, shown_states, stage
from datagen.lighting import SHADOW_REACH
from datagen.crossing import Outlines
from datagen.navigation import _crosses as crosses
from datagen.stage import inside
from datagen.test_images import decode_tga

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data")
SCENES = os.path.join(DATA, "scenes")


def read_proplist(path):
    """A property-list file as nested (key, value) lists."""
    root = []
    stack = [(-1, root)]
    with open(path, encoding="latin-1") as f:
        for line in f.read().splitlines():
            text = line.strip()
            if not text or text.startswith("//"):
                continue
            depth = len(line) - len(line.lstrip("\t"))
            while stack[-1][0] >= depth:
                stack.pop()
            if "=" in text:
                key, value = text.split("=", 1)
                stack[-1][1].append((key, value))
            else:
                group = []
                stack[-1][1].append((text, group))
                stack.append((depth, group))
    return root


def get(entries, path, default=None):
    for part in path.split("."):
        found = dict(entries) if isinstance(entries, list) else {}
        if part not in found:
            return default
        entries = found[part]
    return entries


def numbers(text):
    return [float(v) for v in text.split("|")]


def scenes():
    """(scene id, folder, scene.txt) of every scene of the sample."""
    for folder, _, files in sorted(os.walk(SCENES)):
        scene_id = os.path.relpath(folder, SCENES).replace(os.sep, "/")
        if "scene.txt" in files and not scene_id.startswith("test"):
            yield scene_id, folder, read_proplist(os.path.join(folder, "scene.txt"))


def boundary_points(entry):
    """The hotspot's hit area as a closed polygon in screen pixels."""
    shape = get(entry, "boundary.type")
    coords = numbers(get(entry, "boundary.coords"))
    px, py = numbers(get(entry, "boundary.position"))
    if shape == "rectangle":
        x, y, w, h = coords
        points = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    else:
        points = list(zip(coords[0::2], coords[1::2]))
    return [(x + px, y + py) for x, y in points]


def covered(points):
    """The pixels whose centres the polygon holds."""
    top, bottom = int(min(p[1] for p in points)), int(max(p[1] for p in points)) + 1
    left, right = int(min(p[0] for p in points)), int(max(p[0] for p in points)) + 1
    found = set()
    for y in range(top, bottom):
        # Where the row of centres crosses the sides, as inside() finds them:
        # a centre is inside when an odd number lie right of it.
        across = sorted(row_crossings(points, y + 0.5))
        found.update((x, y) for x in range(left, right) if (len(across) - bisect_right(across, x + 0.5)) % 2)
    return found


def row_crossings(outline, z):
    """Where the line at z crosses the sides of the outline, each computed
    as stage.inside does."""
    out = []
    x0, z0 = outline[-1]
    for x1, z1 in outline:
        if (z0 <= z < z1) or (z1 <= z < z0):
            out.append(x0 + (z - z0) * (x1 - x0) / (z1 - z0))
        x0, z0 = x1, z1
    return out


def ground_height(things, x, z):
    """The height of the walkable ground (the depth mesh's "WG_" frames) at
    (x, z)."""
    heights = [0.0]
    for thing in things:
        if thing.frame is None or not thing.frame.startswith("WG_"):
            continue
        for points, _ in thing.faces:
            flat = [(p[0], p[2]) for p in points]
            if not inside(flat, x + 0.01, z + 0.01):
                continue
            a, b, c = points[0], points[1], points[2]
            normal = (
                (b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
                (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
                (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]),
            )
            heights.append(a[1] - (normal[0] * (x - a[0]) + normal[2] * (z - a[2])) / normal[1])
    return max(heights)


def depth_surfaces(things):
    """The faces of the depth mesh (things with a frame) for first_surface:
    (frame, a corner, unit normal, the two axes of the plane it is tested
    in, its outline in them, its bounding box)."""
    found = []
    for thing in things:
        if thing.frame is None:
            continue
        for points, _ in thing.faces:
            a, b, c = points[0], points[1], points[2]
            u = [b[i] - a[i] for i in range(3)]
            v = [c[i] - a[i] for i in range(3)]
            normal = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
            length = math.sqrt(sum(n * n for n in normal))
            if length == 0:
                continue
            normal = [n / length for n in normal]
            drop = max(range(3), key=lambda i: abs(normal[i]))
            axes = [i for i in range(3) if i != drop]
            outline = [(p[axes[0]], p[axes[1]]) for p in points]
            box = ([min(p[i] for p in points) for i in range(3)], [max(p[i] for p in points) for i in range(3)])
            found.append((thing.frame, a, normal, axes, outline, box))
    return DepthSurfaces(found)


class DepthSurfaces(list):
    """depth_surfaces' faces, with each face's numbers also laid out flat
    (frame, corner, normal, the two axes, outline, box) for the many rays
    of first_surface."""

    def __init__(self, found):
        super().__init__(found)
        self.flat = [(frame, *corner, *normal, axes[0], axes[1], outline, *low, *high)
                     for frame, corner, normal, axes, outline, (low, high) in found]


def first_surface(surfaces, point, light):
    """Where the ray from the light through the point first meets the depth
    mesh beyond it within the shadow volume's reach: (frame, the point met,
    the upward share of the surface's normal); None when it meets none."""
    d = [point[i] - light[i] for i in range(3)]
    length = math.sqrt(sum(c * c for c in d))
    d = [c / length for c in d]
    end = [point[i] + d[i] * SHADOW_REACH for i in range(3)]
    low = [min(point[i], end[i]) - 1 for i in range(3)]
    high = [max(point[i], end[i]) + 1 for i in range(3)]
    low_x, low_y, low_z = low
    high_x, high_y, high_z = high
    px, py, pz = point
    dx, dy, dz = d
    best = None
    # The sums and products in the order of a loop over the three axes.
    for (frame, cx, cy, cz, nx, ny, nz, axis_a, axis_b, outline,
         box_low_x, box_low_y, box_low_z, box_high_x, box_high_y, box_high_z) in surfaces.flat:
        if (box_high_x < low_x or box_low_x > high_x or box_high_y < low_y or box_low_y > high_y
                or box_high_z < low_z or box_low_z > high_z):
            continue
        facing = nx * dx + ny * dy + nz * dz
        if abs(facing) < 1e-9:
            continue
        t = (nx * (cx - px) + ny * (cy - py) + nz * (cz - pz)) / facing
        if t <= 0.5 or t > SHADOW_REACH or (best is not None and t >= best[0]):
            continue
        met = [px + dx * t, py + dy * t, pz + dz * t]
        if inside(outline, met[axis_a], met[axis_b]):
            best = (t, frame, met, abs(ny))
    return None if best is None else best[1:]


def upright_face_at(surfaces, point, tolerance=3.0):
    """The normal of an upright face of a wall or building of the depth mesh
    (not of its furniture, "Props") that the point lies on (within the
    tolerance of its plane); None when it lies on none."""
    for frame, corner, normal, axes, outline, _ in surfaces:
        if frame == "Props" or abs(normal[1]) > 0.1:
            continue
        if abs(sum(normal[i] * (point[i] - corner[i]) for i in range(3))) > tolerance:
            continue
        if inside(outline, point[axes[0]], point[axes[1]]):
            return normal
    return None


def floor_grid(areas, step):
    """The points of a step-unit grid that lie inside the walkable areas."""
    points = [p for area in areas for p in area]
    for x in range(int(min(p[0] for p in points)), int(max(p[0] for p in points)) + 1, step):
        for z in range(int(min(p[1] for p in points)), int(max(p[1] for p in points)) + 1, step):
            if any(inside(area, x, z) for area in areas):
                yield x, z


def walkable(folder, cameras):
    """The walkable outlines of the cameras, and the obstacles."""
    areas, obstacles = [], []
    for key, entry in read_proplist(os.path.join(folder, "navigation.txt")):
        coords = numbers(get(entry, "coords"))
        outline = list(zip(coords[0::2], coords[1::2]))
        if key.startswith("PS"):
            if key.split("(")[2].split(")")[0] in cameras:
                areas.append(outline)
        else:
            obstacles.append(outline)
    return areas, obstacles


def standing_places(areas, obstacles, step):
    """Where a player stands on the floor: the points of a step-unit grid
    inside the walkable areas, and a unit outside each obstacle's edges
    every 10 units along them, none inside an obstacle."""
    places = list(floor_grid(areas, step))
    for outline in obstacles:
        cx = sum(p[0] for p in outline) / len(outline)
        cz = sum(p[1] for p in outline) / len(outline)
        for (ax, az), (bx, bz) in zip(outline, outline[1:] + outline[:1]):
            count = max(1, int(max(abs(bx - ax), abs(bz - az)) // 10))
            for i in range(count + 1):
                px, pz = ax + (bx - ax) * i / count, az + (bz - az) * i / count
                px += 1.0 if px > cx else -1.0 if px < cx else 0.0
                pz += 1.0 if pz > cz else -1.0 if pz < cz else 0.0
                places.append((px, pz))
    return [(x, z) for x, z in places
            if any(inside(area, x, z) for area in areas) and not any(inside(o, x, z) for o in obstacles)]


def stands_free(surfaces, x, feet, z, radius, height):
    """Whether a figure standing at (x, z) with his feet at feet keeps clear
    of the depth mesh but its floors: no other face's bounding box comes
    within radius of his upright axis between his feet and his head."""
    for frame, _, _, _, _, (low, high) in surfaces:
        if frame.startswith("WG_") or high[1] <= feet + 1.0 or low[1] >= feet + height:
            continue
        dx = max(low[0] - x, 0.0, x - high[0])
        dz = max(low[2] - z, 0.0, z - high[2])
        if dx * dx + dz * dz < radius * radius:
            return False
    return True


def distance_to_segment(p, a, b):
    """The distance from the point p to the segment ab (x, z)."""
    ax, az = b[0] - a[0], b[1] - a[1]
    length = ax * ax + az * az
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / length))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * az)


def enabled_waypoints(waypoints, links, areas):
    """The waypoints the navigation enables for a camera whose floor is
    areas: those on the floor and those linked to one of them."""
    first = {name for name, at in waypoints.items() if any(inside(area, *at) for area in areas)}
    return first | {name for name in waypoints if set(links[name]) & first}


def reached_waypoints(start, enabled, links):
    """The enabled waypoints a walk from start reaches along the links."""
    reached, todo = set(), [start]
    while todo:
        name = todo.pop()
        if name in enabled and name not in reached:
            reached.add(name)
            todo += links[name]
    return reached


def sides(outlines):
    """Every side (a, b) of every outline, in order."""
    return [(outline[i], outline[(i + 1) % len(outline)]) for outline in outlines for i in range(len(outline))]


def drawn_things(layout, viewpoint, hotspots):
    """{thing name: Mask} of the things that the hotspots of the viewpoint
    stand over, as its picture draws them (persons and floors aside)."""
    found = {}
    for hotspot in hotspots:
        kind, target = layout.target(viewpoint, get(hotspot, "id"))
        if kind == "thing" and target not in found:
            mask = layout.view(viewpoint).mask(target)
            if mask is not None:
                found[target] = mask
    return found


def picked_waypoint(waypoints, enabled, areas, edges, x, z):
    """The waypoint the navigation picks for a walk's end at (x, z): the
    nearest enabled one on the floor that sees the point (the first in file
    order of equally near ones); None when none sees it."""
    seeing = [name for name in waypoints if name in enabled
              and any(inside(area, *waypoints[name]) for area in areas)
              and not any(crosses((x, z), waypoints[name], a, b) for a, b in edges)]
    if not seeing:
        return None
    return min(seeing, key=lambda name: (waypoints[name][0] - x) ** 2 + (waypoints[name][1] - z) ** 2)


def shown_characters(scene, viewpoint):
    """(name, (x, z)) of the scene's other characters that the viewpoint
    shows (all but those whose "viewpoints" leave it out)."""
    found = []
    for name, entry in get(scene, "characters.npcs") or []:
        if viewpoint in get(entry, "viewpoints", viewpoint).split("|"):
            x, _, z = numbers(get(entry, "position"))
            found.append((name, (x, z)))
    return found


def walk_target(hotspot, evidence):
    """Where a click on the hotspot walks the detective (x, z), with the
    radius within which he does not walk: its point of interest's ground
    point, or a door's walk target (radius 0); None when it walks nowhere."""
    if get(hotspot, "type") == "navigate":
        target = get(hotspot, "typedata.navigate.targetpos")
        return (tuple(numbers(target)[:2]), 0.0) if target else None
    entry = evidence.get(get(hotspot, "data.objectofinterest.id"))
    if entry is None:
        return None
    return tuple(numbers(get(entry, "vcoords"))), float(get(hotspot, "data.objectofinterest.radius", "0"))


def evidence_of(folder):
    """The scene's evidence list by entry id (empty without one)."""
    path = os.path.join(folder, "evidence.txt")
    return dict(read_proplist(path)) if os.path.exists(path) else {}


def cut_ids(entries):
    """Every camera cut that an interview's data selects: the values of its
    "viewpoints" keys at any depth."""
    found = set()
    for key, value in entries:
        if isinstance(value, list):
            found |= cut_ids(value)
        elif key == "viewpoints":
            found |= {cut for cut in value.split("|") if cut and cut != "-"}
    return found


def head_rect(camera, x, z):
    """The picture's rectangle (x0, y0, x1, y1) round the head of a figure
    standing at (x, z), however he turns it; None when it is not all in
    front of the camera."""
    y0, y1, reach = stage.HEAD_SPAN
    corners = [(x + dx, y, z + dz) for dx in (-reach, reach) for dz in (-reach, reach) for y in (y0, y1)]
    if any(camera.view(c)[2] < camera.near for c in corners):
        return None
    points = [camera.project(c) for c in corners]
    return (min(p[0] for p in points), min(p[1] for p in points), max(p[0] for p in points),
            max(p[1] for p in points))


def never_together(enabled, other):
    """Whether two hotspots' enabled conditions exclude each other: one is
    "script[X]" and the other "script[!X]" or "script[!(X)]", or a term of
    the one's "&" so excludes a term of the other's (a hotspot that takes
    over from another one may lie over the same thing)."""
    inner = [re.fullmatch(r"script\[(.*)\]", text or "") for text in (enabled, other)]
    if not all(inner):
        return False
    a, b = (m.group(1).strip() for m in inner)

    def terms(text):
        return [text] + ([t.strip() for t in text.split("&")] if "(" not in text and "|" not in text else [])
    return any(x == "!" + y or x == f"!({y})" for p, q in ((a, b), (b, a)) for x in terms(p) for y in terms(q))


def arrivals(scene_id):
    """(viewpoint, viewpoint entry, ground point (x, z), why) of every place
    where the detective appears in the scene: each viewpoint's start
    waypoint ("start") and the arrival point of every door of another scene
    into it (that door's id)."""
    folder = os.path.join(SCENES, *scene_id.split("/"))
    scene = read_proplist(os.path.join(folder, "scene.txt"))
    waypoints = dict(read_proplist(os.path.join(folder, "waypoints.txt")))
    viewpoints = dict(get(scene, "viewpoints"))
    found = []
    for viewpoint, entry in viewpoints.items():
        start = get(entry, "startwaypoint")
        if start is not None:
            found.append((viewpoint, entry, tuple(numbers(get(waypoints[start], "coords"))), "start"))
    for other, other_folder, other_scene in scenes():
        for _, entry in get(other_scene, "viewpoints"):
            for _, hotspot in read_proplist(os.path.join(other_folder, get(entry, "hotspots") + ".txt")):
                navigate = get(hotspot, "typedata.navigate")
                at = get(navigate, "arrivalpos") if navigate else None
                if at and get(navigate, "sceneid") == scene_id:
                    viewpoint = get(navigate, "viewpointid")
                    found.append((viewpoint, viewpoints[viewpoint], tuple(numbers(at)),
                                  f"{other} {get(hotspot, 'id')}"))
    return found


# How far a character stands from where the detective arrives: a step
# (floor units) beyond the two figures' touching, and a gap (pixels)
# between their figures in the picture. How near (pixels) the picture
# shows him arriving to the door he came through.
ARRIVAL_STEP = 60
ARRIVAL_GAP = 30
BESIDE_DOOR = 40


def rect_gap(a, b):
    """The distance between two rectangles (x0, y0, x1, y1); 0 where they
    meet."""
    return math.hypot(max(0.0, b[0] - a[2], a[0] - b[2]), max(0.0, b[1] - a[3], a[1] - b[3]))


def rect_of_points(points):
    return (min(p[0] for p in points), min(p[1] for p in points), max(p[0] for p in points),
            max(p[1] for p in points))


def doors_back(scene_id, viewpoint, to_scene):
    """{hotspot id: the ground point before it} of the viewpoint's doors
    that lead to to_scene: its exits and the things whose use plays the cut
    scene into it."""
    folder = os.path.join(SCENES, *scene_id.split("/"))
    entry = get(read_proplist(os.path.join(folder, "scene.txt")), f"viewpoints.{viewpoint}")
    evidence = dict(read_proplist(os.path.join(folder, "evidence.txt"))) if os.path.exists(
        os.path.join(folder, "evidence.txt")) else {}
    found = {}
    for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
        ident = get(hotspot, "id")
        navigate = get(hotspot, "typedata.navigate")
        use = get(hotspot, "data.cutscenes.use", "")
        if navigate and ident.startswith(("exit_", "to_")) and get(navigate, "sceneid") == to_scene:
            found[ident] = tuple(numbers(get(navigate, "targetpos")))
        elif use.split("|")[1:2] == [to_scene] and ident in evidence:
            found[ident] = tuple(numbers(get(evidence[ident], "vcoords")))
    return found


class SceneLayoutTest(unittest.TestCase):
    maxDiff = None

    def test_an_upright_shape_is_wound_as_a_panel_facing_its_way_whatever_order_its_points_come_in(self):
        # The game culls the depth mesh's faces of the other winding once a
        # shadow has been drawn: such a face would let a figure behind it
        # show through.
        def winding(faces):
            points = faces[0][0]
            return stage.unit(stage.cross(stage.sub(points[2], points[1]), stage.sub(points[0], points[1])))
        square = [(0, 0), (10, 0), (10, 10), (0, 10)]
        for facing in (-1, 1):
            panel = winding(stage.panel_z(0, 10, 0, 10, 5, (1, 2, 3), facing))
            for points in (square, square[::-1]):
                self.assertEqual(winding(stage.upright(points, 5, (1, 2, 3), facing)), panel, (facing, points))

    def test_every_hotspot_stands_over_its_thing_as_the_background_shows_it(self):
        seen = 0
        for scene_id, folder, scene in scenes():
            layout = stage.LAYOUTS.get(scene_id)
            self.assertIsNotNone(layout, f"{scene_id} has no layout")
            characters = {name: numbers(get(entry, "position")) for name, entry in get(scene, "characters.npcs")}
            for viewpoint, entry in get(scene, "viewpoints"):
                where = f"{scene_id} {viewpoint}"
                view = layout.view(viewpoint)
                with open(os.path.join(folder, get(entry, "background")), "rb") as f:
                    width, height, size, rows = decode_tga(f.read())
                self.assertEqual((width, height), (800, 600), where)
                for y in range(0, height, 5):
                    for x0, x1, _, _, (red, green, blue), _ in view.picture.rows[y]:
                        self.assertEqual(rows[y][x0 * size:x1 * size], bytes((blue, green, red)) * (x1 - x0),
                                         f"{where}: the background is its layout's picture (row {y})")
                areas = []
                for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
                    ident = get(hotspot, "id")
                    points = boundary_points(hotspot)
                    area = covered(points)
                    kind, target = layout.target(viewpoint, ident)
                    if kind == "person":
                        # Over the character standing there: his feet and his head.
                        self.assertTrue(any(list(map(float, target)) == p for p in characters.values()),
                                        f"{where} {ident}: a character of the scene stands at {target}")
                        for height_above in (0.0, 170.0):
                            x, y = view.camera.project((target[0], target[1] + height_above, target[2]))
                            self.assertTrue(inside(points, x, y), f"{where} {ident}: over the character")
                    else:
                        shown = {(x, y) for y, spans in enumerate(view.picture.spans_of(target))
                                 for x0, x1 in spans for x in range(x0, x1)}
                        over = len(shown & area)
                        self.assertGreater(over, 30, f"{where} {ident}: over {target}")
                        self.assertGreaterEqual(over, 0.8 * len(shown), f"{where} {ident}: round all of {target}")
                        self.assertGreaterEqual(over, 0.25 * len(area), f"{where} {ident}: mostly {target}")
                    enabled = get(hotspot, "enabled")
                    for other, other_area, other_enabled in areas:
                        if not never_together(enabled, other_enabled):
                            self.assertFalse(len(area & other_area), f"{where}: {ident} overlaps {other}")
                    areas.append((ident, area, enabled))
                    seen += 1
        self.assertGreater(seen, 40)

    def test_every_character_stands_on_the_walkable_floor_of_his_viewpoints(self):
        for scene_id, folder, scene in scenes():
            viewpoints = dict(get(scene, "viewpoints"))
            camera = {vp: get(entry, "camera.id") for vp, entry in viewpoints.items()}
            waypoints = {name: numbers(get(entry, "coords")) for name, entry in
                         read_proplist(os.path.join(folder, "waypoints.txt"))}
            standing = [(name, numbers(get(entry, "position")), get(entry, "viewpoints", "|".join(viewpoints)))
                        for name, entry in get(scene, "characters.npcs")]
            for name, (x, _, z), shown in standing:
                areas, obstacles = walkable(folder, {camera[vp] for vp in shown.split("|")})
                # On the floor, or in a notch of its edge cut round him (the
                # floor comes as near his feet as his hole's edges).
                self.assertTrue(any(inside(area, x, z) for area in areas)
                                or min(distance_to_segment((x, z), a, b) for area in areas
                                       for a, b in zip(area, area[1:] + area[:1])) < 2 * stage.FIGURE_RADIUS + 10,
                                f"{scene_id}: {name} at {x}, {z}")
                # In a hole of the floor of his own, whose edges keep the
                # detective's feet two figures' reach from his.
                holes = [o for o in obstacles if inside(o, x, z)]
                self.assertEqual(len(holes), 1, f"{scene_id}: {name} at {x}, {z}")
                edge = min(distance_to_segment((x, z), a, b) for a, b in zip(holes[0], holes[0][1:] + holes[0][:1]))
                self.assertGreaterEqual(edge, 2 * stage.FIGURE_RADIUS, f"{scene_id}: {name} at {x}, {z}")
            # The player comes in at each viewpoint's start waypoint.
            for viewpoint, entry in viewpoints.items():
                x, z = waypoints[get(entry, "startwaypoint")]
                areas, obstacles = walkable(folder, {camera[viewpoint]})
                self.assertTrue(any(inside(area, x, z) for area in areas), f"{scene_id} {viewpoint}: the start")

    def test_every_point_of_the_walkable_floor_sees_a_waypoint(self):
        # A walk from or to a point that sees no waypoint of its camera's
        # floor in a straight line finds no route.
        for scene_id, folder, scene in scenes():
            waypoints = [tuple(numbers(get(entry, "coords"))) for _, entry in
                         read_proplist(os.path.join(folder, "waypoints.txt"))]
            for viewpoint, entry in get(scene, "viewpoints"):
                areas, obstacles = walkable(folder, {get(entry, "camera.id")})
                edges = sides(areas + obstacles)
                seen = [w for w in waypoints if any(inside(area, *w) for area in areas)]
                xs = [x for area in areas for x, _ in area]
                zs = [z for area in areas for _, z in area]
                for x in range(int(min(xs)) + 5, int(max(xs)), 40):
                    for z in range(int(min(zs)) + 5, int(max(zs)), 40):
                        if not any(inside(area, x, z) for area in areas) or any(inside(o, x, z) for o in obstacles):
                            continue
                        self.assertTrue(any(not any(crosses((x, z), w, a, b) for a, b in edges) for w in seen),
                                        f"{scene_id} {viewpoint}: ({x}, {z}) sees no waypoint")

    def test_a_click_on_any_hotspot_walks_the_player_to_its_thing(self):
        # A hotspot other than an exit walks the player to the ground point of
        # its point of interest unless he stands within its radius: that point
        # lies on the floor of the viewpoint's camera (the navigation keeps
        # such a target), where the picture shows him, the waypoint of the
        # camera's floor that the navigation picks for it sees it and the
        # viewpoint's start waypoint reaches that one; the walk stops within the steering's 4 units of it,
        # inside the radius.
        seen = 0
        for scene_id, folder, scene in scenes():
            cameras = dict(read_proplist(os.path.join(folder, "cameras.txt")))
            evidence_file = os.path.join(folder, "evidence.txt")
            evidence = dict(read_proplist(evidence_file)) if os.path.exists(evidence_file) else {}
            listed = read_proplist(os.path.join(folder, "waypoints.txt"))
            waypoints = {name: tuple(numbers(get(entry, "coords"))) for name, entry in listed}
            links = {name: (get(entry, "links") or "").split("|") for name, entry in listed}
            for viewpoint, entry in get(scene, "viewpoints"):
                camera = get(entry, "camera.id")
                view = stage.View(None, stage.camera_of(cameras[camera]), None)
                areas, obstacles = walkable(folder, {camera})
                edges = sides(areas + obstacles)
                enabled = enabled_waypoints(waypoints, links, areas)
                reached = reached_waypoints(get(entry, "startwaypoint"), enabled, links)
                for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
                    if get(hotspot, "type") == "navigate":
                        continue
                    where = f"{scene_id} {viewpoint} {get(hotspot, 'id')}"
                    ident = get(hotspot, "data.objectofinterest.id")
                    self.assertIn(ident, evidence, where)
                    radius = float(get(hotspot, "data.objectofinterest.radius", "0"))
                    self.assertTrue(4.0 < radius <= 200.0, f"{where}: radius {radius}")
                    x, z = numbers(get(evidence[ident], "vcoords"))
                    self.assertTrue(any(inside(area, x, z) for area in areas), f"{where}: ({x}, {z}) on the floor")
                    self.assertFalse(any(inside(o, x, z) for o in obstacles), f"{where}: ({x}, {z}) in an obstacle")
                    feet = view.camera.project((x, ground_height(stage.LAYOUTS[scene_id].stage().things, x, z), z))
                    self.assertTrue(0 <= feet[0] < 800 and 0 <= feet[1] < 600, f"{where}: ({x}, {z}) shows")
                    # The route ends at the waypoint the navigation picks: the
                    # nearest enabled one on the floor that sees the point (the
                    # first in file order of equally near ones), whether the
                    # start reaches it or not.
                    picked = picked_waypoint(waypoints, enabled, areas, edges, x, z)
                    self.assertIsNotNone(picked, f"{where}: ({x}, {z}) sees no waypoint")
                    self.assertIn(picked, reached, f"{where}: ({x}, {z}) ends at {picked}, which the start does not reach")
                    seen += 1
        self.assertGreater(seen, 40)

    def test_a_walk_past_a_person_goes_round_the_hole_she_stands_in(self):
        # Every character stands in a hole of the floor; no link between
        # two waypoints crosses a hole, waypoints on the floor stand round
        # each one, and the viewpoint's start reaches them and every door's
        # and thing's walk target (through the waypoint the navigation picks
        # for it), none of which lies in a hole.
        seen = 0
        for scene_id, folder, scene in scenes():
            evidence = evidence_of(folder)
            listed = read_proplist(os.path.join(folder, "waypoints.txt"))
            waypoints = {name: tuple(numbers(get(entry, "coords"))) for name, entry in listed}
            links = {name: [n for n in (get(entry, "links") or "").split("|") if n] for name, entry in listed}
            for viewpoint, entry in get(scene, "viewpoints"):
                people = shown_characters(scene, viewpoint)
                if not people:
                    continue
                areas, obstacles = walkable(folder, {get(entry, "camera.id")})
                holes = [o for o in obstacles if any(inside(o, *at) for _, at in people)]
                hole_edges = sides(holes)
                edges = sides(areas + obstacles)
                for name, targets in links.items():
                    for other in targets:
                        self.assertFalse(any(crosses(waypoints[name], waypoints[other], a, b) for a, b in hole_edges),
                                         f"{scene_id}: {name} - {other} crosses a person")
                enabled = enabled_waypoints(waypoints, links, areas)
                reached = reached_waypoints(get(entry, "startwaypoint"), enabled, links)
                for person, at in people:
                    if not any(inside(area, *at) for area in areas):
                        continue  # seen beside this camera's floor
                    round_her = [name for name in reached if any(inside(area, *waypoints[name]) for area in areas)
                                 and math.dist(waypoints[name], at) < 100]
                    self.assertGreaterEqual(len(round_her), 2, f"{scene_id} {viewpoint}: round {person}")
                for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
                    walk = walk_target(hotspot, evidence)
                    if walk is None:
                        continue
                    (x, z), _ = walk
                    where = f"{scene_id} {viewpoint} {get(hotspot, 'id')} at ({x}, {z})"
                    self.assertFalse(any(inside(o, x, z) for o in holes), f"{where}: in a person's hole")
                    if not any(inside(area, x, z) for area in areas):
                        continue  # a door's target beyond the floor: the navigation takes the floor's edge
                    picked = picked_waypoint(waypoints, enabled, areas, edges, x, z)
                    self.assertIn(picked, reached, where)
                    seen += 1
        self.assertGreater(seen, 20)

    def test_a_walk_to_a_thing_on_a_wall_stops_in_front_of_it(self):
        # A thing hung on a wall (its point of interest lies on an upright
        # face of a wall of the depth mesh) that a floor of its scene reaches
        # is walked to from every viewpoint whose hotspot names it: the
        # detective's ground point lies before the wall, within a step of the
        # spot under the thing.
        # He stands beside it rather than before it where he would hide it.
        reach = stage.STAND_REACH + stage.STAND_FARTHER
        seen = 0
        for scene_id, folder, scene in scenes():
            evidence = evidence_of(folder)
            surfaces = depth_surfaces(stage.LAYOUTS[scene_id].stage().things)
            floors, _ = walkable(folder, {get(entry, "camera.id") for _, entry in get(scene, "viewpoints")})
            for viewpoint, entry in get(scene, "viewpoints"):
                for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
                    ident = get(hotspot, "data.objectofinterest.id")
                    if get(hotspot, "type") == "navigate" or ident not in evidence:
                        continue
                    thing = numbers(get(evidence[ident], "coords"))
                    wall = upright_face_at(surfaces, thing)
                    near = [(a, b) for a, b in floor_grid(floors, 10) if math.hypot(a - thing[0], b - thing[2]) <= reach
                            and (a - thing[0]) * wall[0] + (b - thing[2]) * wall[2] > 0.0] if wall else []
                    if wall is None or not near:
                        continue
                    x, z = numbers(get(evidence[ident], "vcoords"))
                    where = f"{scene_id} {viewpoint} {get(hotspot, 'id')}: at ({x}, {z}) for {thing}"
                    self.assertLessEqual(math.hypot(x - thing[0], z - thing[2]), reach, where)
                    # On the side of the wall that faces the floor.
                    self.assertGreater((x - thing[0]) * wall[0] + (z - thing[2]) * wall[2], 0.0, where)
                    seen += 1
        # The riverbank's wall from the yard and from the alley, the
        # harbour's warehouse door.
        self.assertGreaterEqual(seen, 8)

    def test_the_detective_at_a_thing_leaves_it_in_view(self):
        # Standing where a click on a thing brings him, the detective hides
        # at most the generator's small share of the pixels of any thing of
        # the viewpoint's picture (its own and every other hotspot's thing,
        # as the picture draws it) and none of any lettering; in every scene
        # and viewpoint. He hides a pixel that his figure covers where he
        # comes nearer the camera than the picture's depth there, whether
        # he stands before the thing's middle or behind it (a long table
        # he stands at the far end of shows its near end over him, its far
        # end under him).
        seen = 0
        faults = {}
        for scene_id, folder, scene in scenes():
            layout = stage.LAYOUTS[scene_id]
            things = layout.stage().things
            cameras = dict(read_proplist(os.path.join(folder, "cameras.txt")))
            evidence = evidence_of(folder)
            for viewpoint, entry in get(scene, "viewpoints"):
                camera = stage.camera_of(cameras[get(entry, "camera.id")])
                view = layout.view(viewpoint)
                hotspots = [h for _, h in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt"))]
                shown = drawn_things(layout, viewpoint, hotspots)
                for hotspot in hotspots:
                    ident = get(hotspot, "id")
                    walk = walk_target(hotspot, evidence)
                    if walk is None or get(hotspot, "type") == "navigate":
                        continue
                    (x, z), _ = walk
                    figure = stage.figure_rect(camera, x, z, stage.FIGURE_RADIUS + stage.STOP_DISTANCE,
                                               ground_height(things, x, z))
                    depth = stage.figure_depth(camera, x, z, floor=ground_height(things, x, z))
                    found = faults.setdefault(f"{scene_id} {viewpoint} {ident}", [])
                    seen += 1
                    for name, mask in shown.items():
                        hidden = view.farther(name, figure, depth)
                        if hidden > stage.HIDDEN_SHARE * mask.area:
                            found.append(f"at ({x}, {z}) hides {hidden / mask.area:.2f} of {name}")
                    for name, rect in view.lettering:
                        under = (max(rect[0], figure[0]), max(rect[1], figure[1]), min(rect[2], figure[2]),
                                 min(rect[3], figure[3]))
                        if stage.rects_overlap(figure, rect) and view.farther(name, under, depth):
                            found.append(f"at ({x}, {z}) hides {name}'s lettering")
        self.assertEqual({where: found for where, found in faults.items() if found}, {})
        # The riverbank's wall, yard, landing and alley, the precinct's
        # boards, the hotel's body, the letterboxes.
        self.assertGreater(seen, 45)

    def test_a_walk_ends_apart_from_every_character_the_viewpoint_shows(self):
        # Figures are not drawn into each other: wherever a click on a
        # hotspot walks the detective (the walk stopping short by the
        # steering's stop distance), he stands outside every character the
        # viewpoint shows by both figures' radii, and the viewpoint's picture
        # shows the two figures apart; so does the waypoint the navigation
        # picks to route him there. At a person he does not walk when he
        # stands within the hotspot's radius of its ground point: all of
        # that lies outside the person too.
        seen = 0
        for scene_id, folder, scene in scenes():
            layout = stage.LAYOUTS[scene_id]
            cameras = dict(read_proplist(os.path.join(folder, "cameras.txt")))
            evidence = evidence_of(folder)
            listed = read_proplist(os.path.join(folder, "waypoints.txt"))
            waypoints = {name: tuple(numbers(get(entry, "coords"))) for name, entry in listed}
            links = {name: (get(entry, "links") or "").split("|") for name, entry in listed}
            for viewpoint, entry in get(scene, "viewpoints"):
                people = shown_characters(scene, viewpoint)
                camera = stage.camera_of(cameras[get(entry, "camera.id")])
                areas, obstacles = walkable(folder, {get(entry, "camera.id")})
                edges = sides(areas + obstacles)
                enabled = enabled_waypoints(waypoints, links, areas)
                for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
                    walk = walk_target(hotspot, evidence)
                    if walk is None:
                        continue
                    (x, z), radius = walk
                    ident = get(hotspot, "id")
                    on_person = layout.target(viewpoint, ident)[0] == "person"
                    picked = picked_waypoint(waypoints, enabled, areas, edges, x, z)
                    for name, at in people:
                        where = f"{scene_id} {viewpoint} {ident} at ({x}, {z}), {name} at {at}"
                        self.assertGreaterEqual(math.dist((x, z), at), stage.APART, where)
                        self.assertTrue(stage.figures_apart(camera, (x, z), at), f"{where}: drawn into each other")
                        if on_person:
                            self.assertGreaterEqual(math.dist((x, z), at) - radius, 2 * stage.FIGURE_RADIUS,
                                                    f"{where}: within the radius {radius}")
                        if picked is not None:
                            self.assertGreaterEqual(math.dist(waypoints[picked], at), 2 * stage.FIGURE_RADIUS,
                                                    f"{where}: the route's last waypoint {picked}")
                        seen += 1
        # The precinct's officer, the riverbank's witness at the yard and the
        # landing, the harbour master and the dock hand.
        self.assertGreater(seen, 35)

    def test_every_object_stands_on_a_floor(self):
        # Nothing that stands on the ground stands beyond it: every object
        # of a scene (a thing of the depth mesh's props or one drawn only)
        # that reaches down to the ground stands, at each of its lowest
        # corners, on an upward face of another thing at that height that
        # is not water. Flat things (panels on walls and doors) hang; a
        # thing with a face at the ground's height under all of it is ground
        # itself (a path, the far bank).
        seen = 0
        for scene_id, _, _ in scenes():
            layout = stage.LAYOUTS[scene_id]
            things = layout.stage().things
            water = set(layout.water())
            floors = [(thing.name, [(p[0], p[2]) for p in points], points[0][1]) for thing in things
                      if thing.name not in water for points, _ in thing.faces
                      if max(p[1] for p in points) - min(p[1] for p in points) < 0.01]
            objects = {}
            for thing in things:
                if thing.frame in ("Props", None):
                    objects.setdefault(thing.name, []).extend(thing.faces)
            for name, faces in objects.items():
                points = [p for face, _ in faces for p in face]
                low = min(p[1] for p in points)
                span = [(min(p[k] for p in points), max(p[k] for p in points)) for k in (0, 2)]
                flat = min(b - a for a, b in span) <= 2.0
                ground = any(all(abs(p[1]) < 0.01 for p in face)
                             and [(min(p[k] for p in face), max(p[k] for p in face)) for k in (0, 2)] == span
                             for face, _ in faces)
                if low > 0.0 or flat or ground:
                    continue
                feet = {(p[0], p[2]) for p in points if p[1] <= low + 0.01}
                mx = sum(f[0] for f in feet) / len(feet)
                mz = sum(f[1] for f in feet) / len(feet)
                for fx, fz in feet:
                    # A corner a little in from the object's outline, so that
                    # a corner on the edge between two floor faces is on one.
                    length = math.hypot(mx - fx, mz - fz) or 1.0
                    px, pz = fx + 0.5 * (mx - fx) / length, fz + 0.5 * (mz - fz) / length
                    self.assertTrue(any(other != name and abs(height - low) < 0.5 and inside(outline, px, pz)
                                        for other, outline, height in floors),
                                    f"{scene_id}: {name} at ({fx}, {low}, {fz}) stands on no floor")
                seen += 1
        self.assertGreater(seen, 40)

    def test_an_interview_shows_both_faces_whole(self):
        # An interview is seen through its viewpoint's camera until its first
        # cut, then through the cuts its sequences select. Through each, the
        # witness's head and the detective's lie inside the picture, and
        # through its cuts clear of the interview window, wherever the
        # detective may stand when it opens: at the ground point of the
        # hotspot that opens it or within that hotspot's radius of it on the
        # floor (he does not walk from there); a close-up's interview where
        # the hotspot that opened the close-up left him.
        listed = dict(read_proplist(os.path.join(DATA, "interviews", "interviews.txt")))
        panel = read_tga_size(os.path.join(DATA, "textures", "interview", "interview_back.tga"))
        seen = set()
        for scene_id, folder, scene in scenes():
            npcs = dict(get(scene, "characters.npcs") or [])
            cuts = {get(entry, "id"): get(entry, "camera") for _, entry in get(scene, "cuts", [])}
            cameras = dict(read_proplist(os.path.join(folder, "cameras.txt")))
            evidence = evidence_of(folder)
            for viewpoint, entry in get(scene, "viewpoints"):
                areas, obstacles = walkable(folder, {get(entry, "camera.id")})
                hotspots = [hotspot for _, hotspot in
                            read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt"))]
                # (interview, window position, the hotspot the detective comes by)
                opened = [(get(h, "typedata.interview.interviewid"), get(h, "typedata.interview.position"), h)
                          for h in hotspots if get(h, "typedata.interview.interviewid")]
                closeups = get(entry, "closeups")
                for _, closeup in read_proplist(os.path.join(folder, closeups)) if closeups else []:
                    trigger = get(closeup, "triggerinterview")
                    if trigger:
                        opened += [(trigger.split("|")[0], get(closeup, "interviewpos"), h) for h in hotspots
                                   if get(closeup, "triggerstate") in (get(h, "data.multicursor.use.statechanges")
                                                                       or "").split("|")]
                for interview, position, hotspot in opened:
                    witness = get(listed.get(interview, []), "witness")
                    if witness not in npcs:
                        continue
                    data = read_proplist(os.path.join(DATA, "interviews", get(listed[interview], "data")))
                    shots = [get(entry, "camera.id")] + sorted({cuts[cut] for cut in cut_ids(data) if cut in cuts})
                    (gx, gz), radius = walk_target(hotspot, evidence)
                    stands = [(gx, gz)] + [(gx + r * math.cos(a * math.pi / 4), gz + r * math.sin(a * math.pi / 4))
                                           for r in (radius / 2, radius) for a in range(8)]
                    stands = [p for p in stands if any(inside(area, *p) for area in areas)
                              and not any(inside(o, *p) for o in obstacles)]
                    wx, _, wz = numbers(get(npcs[witness], "position"))
                    wx0, wy0 = numbers(position)
                    window = (wx0, wy0, wx0 + panel[0], wy0 + panel[1])
                    for shot in shots:
                        camera = stage.camera_of(cameras[shot])
                        for who, (x, z) in [(witness, (wx, wz))] + [("the detective", p) for p in stands]:
                            where = f"{scene_id} {viewpoint} {interview} through {shot}: {who} at ({x:g}, {z:g})"
                            head = head_rect(camera, x, z)
                            self.assertIsNotNone(head, f"{where}: behind the camera")
                            self.assertTrue(0 <= head[0] and head[2] <= 800 and 0 <= head[1] and head[3] <= 600,
                                            f"{where}: the head {head} is cut off")
                            if shot != get(entry, "camera.id"):
                                self.assertFalse(head[0] < window[2] and window[0] < head[2]
                                                 and head[1] < window[3] and window[1] < head[3],
                                                 f"{where}: the head {head} under the window {window}")
                    seen.add((scene_id, viewpoint, interview, get(hotspot, "id")))
        # The riverbank's witness at both viewpoints, the harbour master by
        # his hotspot and by the ledger's close-up, the dock hand.
        self.assertGreaterEqual(len(seen), 5, seen)

    def test_the_yards_camera_shows_no_thing_of_the_landings_bench(self):
        # Nothing on the bench is a hotspot of the yard's viewpoint: the bench
        # lies below that camera's view. The alley's tables and their things
        # show in the alley's two pictures alone, each thing in one.
        layout = stage.LAYOUTS["case01/riverbank"]
        from datagen import riverbank
        for name in ["bench", "harp"] + list(riverbank.BENCH_ITEMS):
            self.assertIsNone(layout.view("vp01").picture.bounds_of(name), name)
            self.assertIsNotNone(layout.view("vp02").picture.bounds_of(name), name)
        for name in ["bat"] + list(riverbank.TRESTLE_ITEMS):
            shown = [vp for vp in ("vp01", "vp02", "vp03", "vp04") if layout.view(vp).picture.bounds_of(name)]
            self.assertIn(shown, (["vp03"], ["vp04"]), name)

    def test_the_detective_before_the_yards_table_stays_clear_of_the_post(self):
        # The yard's picture shows the iron post on the grass before the
        # yard standing at the table's corner, its foot below the picture: a
        # figure on the floor before the table's back that the post covered
        # would seem to walk through it. The floor there keeps clear of it;
        # further back the post's top shows below his knees.
        from datagen import riverbank
        folder = os.path.join(SCENES, "case01", "riverbank")
        areas, obstacles = walkable(folder, {"cam01"})
        camera = stage.camera_of(dict(riverbank.CAMERAS)["cam01"])
        x0, x1, z0, z1, height = riverbank.POST
        corners = [camera.project((x, y, z)) for x in (x0, x1) for y in (0, height) for z in (z0, z1)]
        post = (min(p[0] for p in corners), min(p[1] for p in corners), max(p[0] for p in corners),
                max(p[1] for p in corners))
        table_back = max(z for o in obstacles if inside(o, (riverbank.TABLE[0] + riverbank.TABLE[1]) / 2,
                                                       (riverbank.TABLE[2] + riverbank.TABLE[3]) / 2) for _, z in o)
        checked = 0
        for x in range(-500, 101, 2):
            for z in range(-430, int(table_back), 5):
                if not any(inside(area, x, z) for area in areas) or any(inside(o, x, z) for o in obstacles):
                    continue
                checked += 1
                figure = stage.figure_rect(camera, x, z)
                self.assertTrue(figure[2] <= post[0] or post[2] <= figure[0] or figure[3] <= post[1]
                                or post[3] <= figure[1], (x, z))
        self.assertGreater(checked, 1000)

    def test_every_arrival_shows_the_whole_detective(self):
        # A viewpoint's start waypoint, and the ground point where a door
        # from another scene puts him, is where the detective appears when
        # he arrives: his whole figure stands inside the picture, a clear
        # step from every character the viewpoint shows (his feet a step of
        # ARRIVAL_STEP beyond the figures' touching, and the picture a gap
        # of ARRIVAL_GAP pixels between the two figures): he does not appear
        # in the arms of the desk officer.
        checked = 0
        for scene_id, folder, scene in scenes():
            cameras = dict(read_proplist(os.path.join(folder, "cameras.txt")))
            for viewpoint, entry, arrival, why in arrivals(scene_id):
                camera = stage.camera_of(cameras[get(entry, "camera.id")])
                x0, y0, x1, y1 = stage.figure_rect(camera, *arrival)
                with self.subTest(scene=scene_id, viewpoint=viewpoint, arrival=why):
                    self.assertTrue(0 <= x0 and x1 <= 800 and 0 <= y0 and y1 <= 600,
                                    f"the figure at {arrival} spans ({x0:.0f}, {y0:.0f})-({x1:.0f}, {y1:.0f})")
                    for name, at in shown_characters(scene, viewpoint):
                        self.assertTrue(stage.figures_apart(camera, arrival, at), f"drawn into {name} at {at}")
                        self.assertGreaterEqual(math.dist(arrival, at), stage.APART + ARRIVAL_STEP,
                                                f"a step from {name} at {at}")
                        self.assertGreaterEqual(rect_gap((x0, y0, x1, y1), stage.figure_rect(camera, *at)),
                                                ARRIVAL_GAP, f"drawn beside {name} at {at}")
                checked += 1
        self.assertGreaterEqual(checked, 25)

    def test_a_door_to_another_scene_brings_the_detective_to_the_door_back(self):
        # Through a door into another scene, the detective arrives on that
        # scene's floor before its door that leads back (a door: an exit, or
        # a thing whose use plays the cut scene into this scene), and the
        # picture shows him beside it, his figure within BESIDE_DOOR pixels
        # of its hotspot: he arrives beside the way he came. The rooms
        # that opened locks lead into all come back to the riverbank's
        # puzzles, where the landing's start stands.
        checked = 0
        for scene_id, folder, scene in scenes():
            for viewpoint, entry in get(scene, "viewpoints"):
                for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
                    navigate = get(hotspot, "typedata.navigate")
                    target = get(navigate, "sceneid") if get(hotspot, "type") == "navigate" else None
                    if not target:
                        continue
                    target_viewpoint = get(navigate, "viewpointid")
                    doors = doors_back(target, target_viewpoint, scene_id)
                    if not doors:
                        continue
                    at = get(navigate, "arrivalpos")
                    arrival = tuple(numbers(at)) if at else dict(
                        (vp, point) for vp, _, point, why in arrivals(target) if why == "start")[target_viewpoint]
                    target_folder = os.path.join(SCENES, *target.split("/"))
                    target_entry = get(read_proplist(os.path.join(target_folder, "scene.txt")),
                                       f"viewpoints.{target_viewpoint}")
                    areas, obstacles = walkable(target_folder, {get(target_entry, "camera.id")})
                    camera = stage.camera_of(dict(read_proplist(os.path.join(target_folder, "cameras.txt")))[
                        get(target_entry, "camera.id")])
                    figure = stage.figure_rect(camera, *arrival)
                    shown = {get(h, "id"): rect_of_points(boundary_points(h)) for _, h in read_proplist(
                        os.path.join(target_folder, get(target_entry, "hotspots") + ".txt")) if get(h, "id") in doors}
                    with self.subTest(scene=scene_id, door=get(hotspot, "id"), target=target):
                        near = min(math.dist(arrival, door) for door in doors.values())
                        self.assertLessEqual(near, 60, f"arrives at {arrival}, the doors back stand at {doors}")
                        self.assertLessEqual(min(rect_gap(figure, rect) for rect in shown.values()), BESIDE_DOOR,
                                             f"the figure at {arrival} {figure}, the doors back {shown}")
                        self.assertTrue(any(inside(a, *arrival) for a in areas)
                                        and not any(inside(o, *arrival) for o in obstacles), arrival)
                    checked += 1
        self.assertGreaterEqual(checked, 10)

    def test_a_viewpoint_shows_no_thing_of_interest_that_is_not_its_hotspot(self):
        # A thing that a hotspot stands over somewhere in the scene looks like
        # something to click wherever it is drawn: at each viewpoint whose
        # picture shows it, a hotspot of that viewpoint stands over it, or
        # the layout names it as that viewpoint's scenery.
        seen = 0
        for scene_id, folder, scene in scenes():
            layout = stage.LAYOUTS[scene_id]
            viewpoints = get(scene, "viewpoints")
            over = {}
            for viewpoint, entry in viewpoints:
                over[viewpoint] = set()
                for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
                    kind, target = layout.target(viewpoint, get(hotspot, "id"))
                    if kind == "thing":
                        over[viewpoint].add(target)
            interesting = set().union(*over.values())
            for viewpoint, _ in viewpoints:
                where = f"{scene_id} {viewpoint}"
                picture = layout.view(viewpoint).picture
                scenery = layout.scenery(viewpoint)
                for name in sorted(interesting):
                    shown = sum(x1 - x0 for spans in picture.spans_of(name) for x0, x1 in spans)
                    if name in scenery:
                        self.assertNotIn(name, over[viewpoint], f"{where}: {name} is scenery and a hotspot")
                        self.assertGreater(shown, 0, f"{where}: the scenery {name} shows")
                    elif name not in over[viewpoint]:
                        with self.subTest(where=where, name=name):
                            self.assertEqual(shown, 0, f"{where}: {name} shows, but no hotspot stands over it")
                    seen += 1
                for name in scenery:
                    self.assertIn(name, interesting, f"{where}: the scenery {name} is a thing of interest")
        self.assertGreater(seen, 60)

    def test_an_interviewee_faces_the_detective_questioning_him(self):
        # An interview opens with the witness turned toward his look-at point
        # (talk) or standing as the scene places him (a bargain): both face
        # the ground point where the detective stands.
        characters = os.path.join(DATA, "characters")
        listed = dict(read_proplist(os.path.join(DATA, "interviews", "interviews.txt")))
        seen = 0
        for scene_id, folder, scene in scenes():
            npcs = dict(get(scene, "characters.npcs"))
            evidence_file = os.path.join(folder, "evidence.txt")
            evidence = dict(read_proplist(evidence_file)) if os.path.exists(evidence_file) else {}
            for viewpoint, entry in get(scene, "viewpoints"):
                for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
                    interview = get(hotspot, "typedata.interview.interviewid")
                    witness = get(listed.get(interview, []), "witness")
                    if witness not in npcs:
                        continue
                    wx, _, wz = numbers(get(npcs[witness], "position"))
                    gx, gz = numbers(get(evidence[get(hotspot, "data.objectofinterest.id")], "vcoords"))
                    toward = (gx - wx, gz - wz)
                    data = read_proplist(os.path.join(characters, get(npcs[witness], "data")))
                    lx, _, lz = numbers(get(data, "interview.lookat"))
                    dx, _, dz = numbers(get(npcs[witness], "direction"))
                    where = f"{scene_id} {get(hotspot, 'id')}"
                    for fx, fz in ((lx - wx, lz - wz), (dx, dz)):
                        cosine = (fx * toward[0] + fz * toward[1]) / math.hypot(fx, fz) / math.hypot(*toward)
                        self.assertGreater(cosine, 0.5, f"{where}: faces ({fx}, {fz}), the detective at ({gx}, {gz})")
                    seen += 1
        self.assertGreaterEqual(seen, 3)

    def test_shadow_volumes_end_under_the_ground_wherever_the_player_stands(self):
        # The far end of a shadow volume is open: where it stands above the
        # ground it shows as a shadow that nothing casts.
        for scene_id, folder, scene in scenes():
            lights = dict(read_proplist(os.path.join(folder, "lights_low.txt")))
            things = stage.LAYOUTS[scene_id].stage().things
            for viewpoint, entry in get(scene, "viewpoints"):
                where = f"{scene_id} {viewpoint}"
                light = lights[get(entry, "shadowcaster")]
                self.assertEqual(get(light, "type"), "point", f"{where}: a light with a place casts the shadow")
                lx, ly, lz = numbers(get(light, "position"))
                areas, _ = walkable(folder, {get(entry, "camera.id")})
                for area in areas:
                    for x, z in area + [(sum(p[0] for p in area) / len(area), sum(p[1] for p in area) / len(area))]:
                        head = ground_height(things, x, z) + 180.0
                        reach = math.dist((lx, ly, lz), (x, head, z))
                        end = head - SHADOW_REACH * (ly - head) / reach
                        self.assertLess(end, ground_height(things, x, z), f"{where}: the head at ({x}, {z})")

    def test_the_players_shadow_falls_on_the_floor_he_stands_on(self):
        # The stencil shadow darkens the first surface of the depth mesh that
        # the light's rays reach past the body: from every place of a
        # viewpoint's floor where he stands free of the scenery (obstacles'
        # edges included), that is the floor at his feet's level (his own,
        # up or down its steps, or other ground at that level), never a
        # piece of furniture, a wall, a building or the front of a step or
        # landing. And the floor reaches a stride before him toward the
        # camera at his feet's level: his front foot, and its shadow, never
        # hang over the front edge of a raised floor, whose front the camera
        # sees.
        radius, height = stage.FIGURE_RADIUS, stage.FIGURE_HEIGHT
        body = [(0.0, 0.0, f) for f in (0.3, 0.6, 1.0)]
        body += [(dx * radius * 0.7, dz * radius * 0.7, 0.6) for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1))]
        stride = 2 * radius
        checked = 0
        for scene_id, folder, scene in scenes():
            lights = dict(read_proplist(os.path.join(folder, "lights_low.txt")))
            things = stage.LAYOUTS[scene_id].stage().things
            surfaces = depth_surfaces(things)
            for viewpoint, entry in get(scene, "viewpoints"):
                light = numbers(get(lights[get(entry, "shadowcaster")], "position"))
                areas, obstacles = walkable(folder, {get(entry, "camera.id")})
                for x, z in standing_places(areas, obstacles, 25):
                    feet = ground_height(things, x, z)
                    if not stands_free(surfaces, x, feet, z, radius, height):
                        continue
                    where = f"{scene_id} {viewpoint}: standing at ({x}, {z})"
                    # Straight down a stride before him.
                    below = first_surface(surfaces, (x, feet + 50.0, z - stride), (x, feet + 1000.0, z - stride))
                    self.assertIsNotNone(below, f"{where}: no floor before him")
                    self.assertLess(abs(below[1][1] - feet), 1.0, f"{where}: a drop before him to {below}")
                    for dx, dz, share in body:
                        if not any(inside(area, x + dx, z + dz) for area in areas):
                            continue
                        point = (x + dx, feet + height * share, z + dz)
                        hit = first_surface(surfaces, point, light)
                        self.assertIsNotNone(hit, f"{where}: {point}")
                        frame, at, up = hit
                        if not frame.startswith("WG_"):
                            self.assertGreater(up, 0.7, f"{where}: {point}: the shadow falls on {frame} at {at}")
                            self.assertNotEqual(frame, "Props", f"{where}: {point}: the shadow falls on {at}")
                            self.assertLess(abs(at[1] - feet), 1.0, f"{where}: {point}: the shadow falls to {at}")
                        checked += 1
        self.assertGreater(checked, 20000)

    def test_an_obstacle_keeps_a_figure_clear_of_its_furniture(self):
        # A figure stands outside the obstacles of the floor, so each keeps
        # his reach round the furniture it stands for: no part of him is
        # drawn in a table he stands behind.
        seen = 0
        for scene_id, folder, scene in scenes():
            things = [t for t in stage.LAYOUTS[scene_id].stage().things if t.frame == "Props"]
            _, obstacles = walkable(folder, set())
            for outline in obstacles:
                for thing in things:
                    points = thing.points()
                    if not any(inside(outline, p[0], p[2]) for p in points):
                        continue
                    seen += 1
                    for p in points:
                        edge = min(distance_to_segment((p[0], p[2]), a, b)
                                   for a, b in zip(outline, outline[1:] + outline[:1]))
                        self.assertTrue(inside(outline, p[0], p[2]), f"{scene_id}: {thing.name} at {p}")
                        self.assertGreaterEqual(edge, stage.FIGURE_RADIUS, f"{scene_id}: {thing.name} at {p}")
        self.assertGreater(seen, 0)

    def test_an_interview_shows_the_witness_and_the_detective_apart_clear_of_its_window(self):
        # The interview is seen through its opening's camera cut, or else
        # through the viewpoint's camera; the detective stands at the
        # witness's ground point; the window opens at the hotspot's position.
        panel = read_tga_size(os.path.join(DATA, "textures", "interview", "interview_back.tga"))
        listed = dict(read_proplist(os.path.join(DATA, "interviews", "interviews.txt")))
        seen = 0
        for scene_id, folder, scene in scenes():
            cuts = {get(entry, "id"): get(entry, "camera") for _, entry in get(scene, "cuts", [])}
            cameras = dict(read_proplist(os.path.join(folder, "cameras.txt")))
            evidence = dict(read_proplist(os.path.join(folder, "evidence.txt"))) if os.path.exists(
                os.path.join(folder, "evidence.txt")) else {}
            for viewpoint, entry in get(scene, "viewpoints"):
                for _, hotspot in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt")):
                    interview = get(hotspot, "typedata.interview.interviewid")
                    poi = evidence.get(get(hotspot, "data.objectofinterest.id"))
                    if interview is None or poi is None or interview not in listed:
                        continue
                    data = read_proplist(os.path.join(DATA, "interviews", get(listed[interview], "data")))
                    if (get(data, "type") or "").lower() == "expert":
                        continue
                    opening = get(data, "intros.i1.viewpoints", "")
                    camera = cuts.get(opening.split("|")[0], get(entry, "camera.id"))
                    view = stage.View(None, stage.camera_of(cameras[camera]), None)
                    wx, _, wz = numbers(get(poi, "coords"))
                    gx, gz = numbers(get(poi, "vcoords"))
                    witness = view.person_rect((wx, 0.0, wz))
                    detective = view.person_rect((gx, 0.0, gz))
                    x, y = numbers(get(hotspot, "typedata.interview.position"))
                    window = (x, y, panel[0], panel[1])
                    where = f"{scene_id} {viewpoint} {interview} through {camera}"
                    self.assertFalse(overlap(witness[0::2], detective[0::2]), f"{where}: {witness} {detective}")
                    self.assertFalse(overlap(witness[0::2], window[0::2]) and overlap(witness[1::2], window[1::2]),
                                     f"{where}: {witness} under the window {window}")
                    for x0, _, width, _ in (witness, detective):
                        self.assertTrue(0 <= x0 and x0 + width <= 800, where)
                    seen += 1
        # The riverbank witness, the harbour master and the dock hand.
        self.assertGreaterEqual(seen, 3)

    def test_each_later_cases_first_scene_leads_on_within_its_case(self):
        # The case selection opens cases 2 to 4 in these scenes (the game's
        # case table fixes them); their doors lead to scenes of the same case.
        for scene_id in ("case02/hotel_room", "case03/brownstone", "case04/victimshotel"):
            folder = os.path.join(SCENES, *scene_id.split("/"))
            targets = [get(hotspot, "typedata.navigate.sceneid")
                       for name in sorted(os.listdir(folder)) if name.startswith("hotspots_")
                       for _, hotspot in read_proplist(os.path.join(folder, name))]
            targets = [target for target in targets if target]
            self.assertTrue(targets, scene_id)
            for target in targets:
                self.assertEqual(target.split("/")[0], scene_id.split("/")[0], f"{scene_id} leads to {target}")

    def test_every_label_shows_in_a_picture_of_its_scene(self):
        # A sign, plate or name a scene lays on a thing is read in one of its
        # viewpoints' pictures at least: whole, where the thing shows.
        for scene_id, _, scene in scenes():
            layout = stage.LAYOUTS.get(scene_id)
            if layout is None:
                continue
            painted = [id(label) for viewpoint, _ in get(scene, "viewpoints") for label in layout.view(viewpoint).painted]
            for label in layout.stage().labels:
                self.assertIn(id(label), painted, f"{scene_id}: {label.text} on {label.thing}")

    def test_the_hallways_letterboxes_show_the_names_their_line_counts(self):
        # "Four names on the letterboxes. One of them is scratched out."
        from datagen import case_openings
        self.assertIn("Four names", case_openings.LINES["brownstone_letterbox"][1])
        view = case_openings.BROWNSTONE.view("vp01")
        names = [label.text for label in view.painted if label.thing == "letterbox"]
        self.assertEqual(names[:4], case_openings.LETTERBOX_NAMES)
        self.assertEqual(len(set(names[:4])), 4)
        self.assertEqual(names[4:], [case_openings.SCRATCHED])


class CloseUpLayoutTest(unittest.TestCase):
    def test_every_close_up_shows_its_things_under_its_hotspots_and_its_movie(self):
        seen = set()
        for folder, name in closeup_files():
            for _, entry in read_proplist(os.path.join(folder, name)):
                ident = get(entry, "id")
                where = f"{os.path.relpath(folder, SCENES)} {ident}"
                shown = closeup_pictures.SHOWN.get(ident)
                self.assertIsNotNone(shown, f"{where}: its picture is drawn")
                seen.add(ident)
                # The picture is the screen: unscaled at its top left.
                _, background = get(entry, "displaygroup.sprites")[0]
                self.assertEqual(get(background, "scale", "1|1"), "1|1", where)
                self.assertEqual(get(background, "position", "0|0"), "0|0", where)
                with open(os.path.join(folder, get(background, "texture")), "rb") as f:
                    width, height, size, rows = decode_tga(f.read())
                self.assertEqual((width, height), (800, 600), where)
                # As it first shows: the things that can be taken from it lie
                # over the picture.
                rows = shown_states.closeup_picture(folder, entry, shown_states.Facts())

                def pixel(x, y):
                    return rows[y][x]
                backdrop = tuple(shown.backdrop[:3])
                sampled = [pixel(x, y) for y in range(0, height, 4) for x in range(0, width, 4)]
                self.assertGreater(sum(p != backdrop for p in sampled), 0.2 * len(sampled), f"{where}: drawn on")
                self.assertGreater(len(set(sampled)), 5, f"{where}: in colours of its own")
                for _, hotspot in get(entry, "hotspots", []):
                    spot = get(hotspot, "id")
                    area = covered(boundary_points(hotspot))
                    thing = shown_pixels(shown.things[spot])
                    self.assertGreaterEqual(sum(pixel(x, y) != backdrop for x, y in area), 0.95 * len(area),
                                            f"{where} {spot}: over drawn pixels")
                    self.assertGreaterEqual(len(area & thing), 0.95 * len(thing), f"{where} {spot}: round its thing")
                    self.assertGreaterEqual(len(area & thing), 0.95 * len(area), f"{where} {spot}: its thing only")
                for _, anim in get(entry, "displaygroup.anims", []):
                    movie = shown.movie
                    self.assertEqual(get(anim, "movie"), movie.file, where)
                    with open(os.path.join(folder, movie.file), "rb") as f:
                        w, h = matroska_size(f.read())
                    x, y = (int(v) for v in numbers(get(anim, "position")))
                    self.assertEqual((w, h), movie.size, where)
                    self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height, f"{where}: on the screen")
                    movie_area = shown_pixels([(x, y, w, h)])
                    self.assertLessEqual(shown_pixels(shown.things[movie.thing]), movie_area,
                                         f"{where}: the movie over all of {movie.thing}")
                    # Its first frame is the picture under it, so that it shows
                    # the thing in place; the others move it.
                    frames = movie.frames()
                    step = w * h * 4
                    first = frames[:step]
                    for row in range(h):
                        shown_row = b"".join(bytes(pixel(x + i, y + row)) for i in range(w))
                        drawn_row = b"".join(first[(row * w + i) * 4:(row * w + i) * 4 + 3] for i in range(w))
                        self.assertEqual(drawn_row, shown_row, f"{where}: the movie's row {row}")
                    self.assertTrue(any(frames[k:k + step] != first for k in range(step, len(frames), step)), where)
        self.assertEqual(seen, set(closeup_pictures.SHOWN))


def closeup_files():
    """(folder, file name) of every close-up file of the sample's scenes."""
    for folder, _, files in sorted(os.walk(SCENES)):
        if os.path.relpath(folder, SCENES).startswith("test"):
            continue
        for name in sorted(files):
            if name.startswith("closeups") and name.endswith(".txt"):
                yield folder, name


def shown_pixels(rects):
    return {(x, y) for x0, y0, w, h in rects for y in range(y0, y0 + h) for x in range(x0, x0 + w)}


def ebml(data, pos, end):
    """(id, start, end) of the elements of a Matroska (EBML) span."""
    while pos < end:
        length = 9 - data[pos].bit_length()
        ident = int.from_bytes(data[pos:pos + length], "big")
        pos += length
        length = 9 - data[pos].bit_length()
        size = int.from_bytes(data[pos:pos + length], "big") & ((1 << (7 * length)) - 1)
        pos += length
        if size == (1 << (7 * length)) - 1:  # unknown: to the end of its parent
            size = end - pos
        yield ident, pos, pos + size
        pos += size


def matroska_size(data):
    """The (width, height) of the first video track of a Matroska file."""
    masters = {0x18538067, 0x1654AE6B, 0xAE, 0xE0}  # segment, tracks, track entry, video
    found = {}

    def walk(pos, end):
        for ident, start, stop in ebml(data, pos, end):
            if ident in masters:
                walk(start, stop)
            elif ident in (0xB0, 0xBA):  # pixel width, pixel height
                found.setdefault(ident, int.from_bytes(data[start:stop], "big"))
    walk(0, len(data))
    return found[0xB0], found[0xBA]


def overlap(a, b):
    """Whether the spans (start, length) a and b share a point."""
    return a[0] < b[0] + b[1] and b[0] < a[0] + a[1]


def read_tga_size(path):
    with open(path, "rb") as f:
        width, height, _, _ = decode_tga(f.read())
    return width, height


if __name__ == "__main__":
    unittest.main()
