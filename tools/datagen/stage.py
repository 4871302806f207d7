"""A scene's 3-D layout in the generator's own terms, and what is made from
it: the depth mesh the game walks and picks on, and each viewpoint's
background seen through that viewpoint's camera (raster.py), so that the
picture shows exactly the floor, walls and objects of the mesh.

A Stage holds named things, each a list of flat faces (a list of world
points and a colour). A thing may belong to a frame of the depth mesh
(frame names beginning "WG_" are grounds the game walks on, kept with
normals and face adjacency); a thing without a frame is drawn only (far
scenery, painted details lying on a surface). Builders below make boxes,
panels and grounds shaded by a fixed light from above, so that the faces of
a box read apart. Positions are in centimetres: x to the right, y up, z away
from the viewpoint cameras."""

import math

from . import bodies, multicursor, people
from .meshes import IDENTITY, NO_FACE, i32, material, older_frame, older_mesh, u32
from .raster import HEIGHT, WIDTH, Camera, Picture, cross, dot, sub, unit

LIGHT = unit((-0.35, 1.0, -0.55))
NO_FRAME_ID = 0xFFFF


def shade(colour, normal):
    """The colour of a face turned toward normal under the fixed light."""
    k = 0.62 + 0.38 * max(0.0, dot(unit(normal), LIGHT))
    return tuple(min(255, int(round(c * k))) for c in colour)


def face(points, colour, normal=None):
    """A face in its shaded colour; the normal defaults to the winding's
    (counter-clockwise seen from the side it faces, y up)."""
    if normal is None:
        normal = cross(sub(points[2], points[1]), sub(points[0], points[1]))
    return (list(points), shade(colour, normal))


def box(x0, x1, y0, y1, z0, z1, colour, top=None):
    """A closed block without its bottom face; top, when given, colours the
    upper face."""
    return [
        face([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], top or colour, (0, 1, 0)),
        face([(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)], colour, (0, 0, -1)),
        face([(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)], colour, (0, 0, 1)),
        face([(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)], colour, (-1, 0, 0)),
        face([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], colour, (1, 0, 0)),
    ]


def ground(x0, x1, z0, z1, y, colour):
    return [face([(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)], colour, (0, 1, 0))]


def panel_z(x0, x1, y0, y1, z, colour, facing=-1):
    """An upright rectangle in the plane z, facing -z (or +z)."""
    return [face([(x0, y0, z), (x0, y1, z), (x1, y1, z), (x1, y0, z)], colour, (0, 0, facing))]


def panel_x(z0, z1, y0, y1, x, colour, facing=1):
    """An upright rectangle in the plane x, facing +x (or -x)."""
    return [face([(x, y0, z0), (x, y1, z0), (x, y1, z1), (x, y0, z1)], colour, (facing, 0, 0))]


def upright(points_xy, z, colour, facing=-1):
    """A flat upright shape given by (x, y) points in the plane z, wound as
    panel_z winds its faces (counter-clockwise seen from -z), whatever order
    the points come in: the game draws the depth mesh with
    the face culling the shadow pass leaves behind, which keeps faces of
    that winding only."""
    points_xy = list(points_xy)
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points_xy, points_xy[1:] + points_xy[:1]))
    if area > 0:
        points_xy = points_xy[::-1]
    return [face([(x, y, z) for x, y in points_xy], colour, (0, 0, facing))]


class Thing:
    def __init__(self, name, faces, frame):
        self.name, self.faces, self.frame = name, faces, frame

    def points(self):
        return [p for points, _ in self.faces for p in points]


class Label:
    """Text painted on a thing where the anchor point shows: letters of the
    largest scale from largest down to smallest whose line fits the width
    (world units, along the surface's direction along) that the thing has
    there and reads there (drawing.text_faults: its contrast, and a plate of
    one colour round it). A label not judged (a name scratched out on
    purpose) needs only to fit."""

    def __init__(self, thing, anchor, text, colour, width, largest, along, smallest=1, judged=True):
        self.thing, self.anchor, self.text, self.colour = thing, anchor, text, colour
        self.width, self.largest, self.along = width, largest, along
        self.smallest, self.judged = smallest, judged


# The frames of the depth mesh that hold a scene's backdrop rather than
# things a player looks at: its walls, water, grass, buildings and quays.
BACKDROP_FRAMES = {"Wall", "Walls", "WallEnds", "Grass", "River", "Water", "Ground", "Buildings", "Quay", "Pier",
                   "Boathouse"}


class Stage:
    def __init__(self):
        self.things = []
        self.labels = []
        # The names of the things drawn only that are backdrop too (the far
        # bank, its trees).
        self.backdrop = set()

    def is_backdrop(self, thing):
        """Whether the Thing is backdrop: a ground he walks, one of the
        BACKDROP_FRAMES, a skirting board, or named in backdrop."""
        frame = thing.frame or ""
        return (frame.startswith("WG_") or frame in BACKDROP_FRAMES or thing.name.startswith("skirting")
                or thing.name in self.backdrop)

    def add(self, name, faces, frame="Props"):
        thing = Thing(name, faces, frame)
        self.things.append(thing)
        return thing

    def label(self, name, anchor, text, colour, width, largest=3, along=(1, 0, 0), smallest=1, judged=True):
        self.labels.append(Label(name, anchor, text, colour, width, largest, along, smallest, judged))

    def bounds(self, name):
        """((x0, y0, z0), (x1, y1, z1)) round every face of the named things."""
        pts = [p for t in self.things if t.name == name for p in t.points()]
        if not pts:
            raise KeyError(name)
        return (tuple(min(p[i] for p in pts) for i in range(3)), tuple(max(p[i] for p in pts) for i in range(3)))

    def centre(self, name):
        low, high = self.bounds(name)
        return tuple((low[i] + high[i]) / 2.0 for i in range(3))

    # The depth mesh.

    def frame_names(self):
        names = []
        for thing in self.things:
            if thing.frame is not None and thing.frame not in names:
                names.append(thing.frame)
        return names

    def depth_mesh(self):
        """The older mesh format: the root "Room" and one frame per frame
        name, in the order of their first things, as the root's children."""
        names = self.frame_names()
        frames = [older_frame(1, IDENTITY, IDENTITY, NO_FRAME_ID, 2 if names else NO_FRAME_ID, 0, "Room")]
        for i, name in enumerate(names):
            faces = [f for t in self.things if t.frame == name for f in t.faces]
            is_ground = name.startswith("WG_")
            sibling = i + 3 if i + 1 < len(names) else NO_FRAME_ID
            frames.append(older_frame(i + 2, IDENTITY, IDENTITY, sibling, NO_FRAME_ID, 0x8001 if is_ground else 1, name,
                                      frame_mesh(faces, is_ground)))
        return b"KVM " + u32(1) + i32(len(frames)) + i32(0) + b"".join(frames)

    # Pictures.

    def render(self, camera, backdrop, paint=None):
        """The View of the stage through the camera over the backdrop (a
        colour, or a function of the row); paint(picture, camera), when
        given, draws flat details over the backdrop before the things."""
        picture = Picture(backdrop)
        if paint is not None:
            paint(picture, camera)
        for thing in self.things:
            for points, colour in thing.faces:
                picture.polygon(camera, points, colour, thing.name)
        view = View(self, camera, picture)
        view.painted = [label for label in self.labels if view.paint_label(label)]
        return view


def adjacency(indices):
    """Per face and edge (a, b), the face holding the edge (b, a), else none."""
    faces = [indices[i:i + 3] for i in range(0, len(indices), 3)]
    owner = {}
    for f, corners in enumerate(faces):
        for k in range(3):
            owner[(corners[k], corners[(k + 1) % 3])] = f
    return [owner.get((corners[(k + 1) % 3], corners[k]), NO_FACE) for corners in faces for k in range(3)]


def frame_mesh(faces, is_ground):
    """One frame's mesh: the faces as triangle fans over shared vertices;
    grounds carry an up normal per vertex and their face adjacency."""
    index_of, vertices, indices = {}, [], []
    for points, _ in faces:
        corners = []
        for p in points:
            key = tuple(float(v) for v in p)
            if key not in index_of:
                index_of[key] = len(vertices)
                vertices.append(key + ((0.0, 1.0, 0.0) if is_ground else ()))
            corners.append(index_of[key])
        for k in range(1, len(corners) - 1):
            indices += [corners[0], corners[k], corners[k + 1]]
    count = len(indices) // 3
    colour = (0.5, 0.5, 0.5, 1) if is_ground else (0.8, 0.7, 0.6, 1)
    return older_mesh([material(diffuse=colour)], 7 if is_ground else 1, vertices, indices,
                      [(0, count, 0, len(vertices))], adjacency=adjacency(indices) if is_ground else None)


# The moves (pixels) tried from a label's anchor, the least first.
NUDGES = sorted(((dx, dy) for dx in range(-6, 7) for dy in range(-6, 7)), key=lambda d: (abs(d[0]) + abs(d[1]), d))


class View:
    """A stage seen through one camera: its picture, where things show and
    the labels painted on them (painted)."""

    def __init__(self, stage, camera, picture):
        self.stage, self.camera, self.picture = stage, camera, picture
        self.painted = []
        # (thing, (x0, y0, x1, y1)) round the letters of each painted label.
        self.lettering = []
        self._masks = None

    def paint_label(self, label):
        """Paints the label where its anchor shows its thing; whether it
        showed, fitted and read."""
        from .drawing import text_size
        x, y = self.camera.project(label.anchor)
        if not (0 <= x < WIDTH and 0 <= y < HEIGHT) or self.picture.name_at(int(x), int(y)) != label.thing:
            return False
        ends = [self.camera.project(tuple(label.anchor[i] + sign * label.along[i] * label.width / 2.0
                                          for i in range(3))) for sign in (-1, 1)]
        room = abs(ends[1][0] - ends[0][0])
        for scale, design in self.label_sizes(label):
            width, height = text_size(label.text, scale, design)
            if width > room:
                continue
            # Centred on the anchor, or moved the least that lets it read
            # (a sign seen askew is lower at its far end).
            for dx, dy in NUDGES:
                left, top = int(round(x - width / 2)) + dx, int(round(y - height / 2)) + dy
                if not label.judged or not self.label_faults(label, left, top, scale, design):
                    self.picture.text(left, top, label.text, scale, label.colour, design)
                    self.lettering.append((label.thing, (left, top, left + width, top + height)))
                    return True
                if not label.judged:
                    break
        return False

    @staticmethod
    def label_sizes(label):
        """The (scale, design) a label is tried at, the largest first: the
        5 x 7 letters from largest down while they stand MIN_CAP_HEIGHT or
        more, then the small capitals (drawing.small_lettering) at
        SMALL_WIDE and SMALL_NARROW (8 and 6 pixels a letter, the narrow as
        wide as the letters at 1), both 10 pixels high; none smaller. A label not judged (a name
        scratched out) keeps to the letters: it is painted at the first size
        that fits, whatever lies round it. A label that fits none is not
        painted in that picture."""
        from .drawing import MIN_CAP_HEIGHT, small_lettering, text_size
        scales = range(label.largest, label.smallest - 1, -1)
        sizes = [(scale, None) for scale in scales if text_size("A", scale)[1] >= MIN_CAP_HEIGHT]
        if label.smallest <= 2 and label.judged:
            sizes += small_lettering(label.text)
        return sizes

    def label_faults(self, label, left, top, scale, design=None):
        """What would keep the label's letters at (left, top) from reading on
        the picture (drawing.text_faults), judged on a window of the picture
        round them."""
        from .drawing import Letters, Shown, letter_rects, text_faults, text_size, units
        width, height = text_size(label.text, scale, design)
        letters = Letters(set(), units(scale))
        reach = letters.margin() + 1
        x0, y0 = max(0, left - reach), max(0, top - reach)
        x1, y1 = min(WIDTH, left + width + reach), min(HEIGHT, top + height + reach)
        rows = [[self.picture.run_at(px, py)[4] + (255,) for px in range(x0, x1)] for py in range(y0, y1)]
        for rx, ry, w, h in letter_rects(left, top, label.text, scale, design):
            for py in range(max(ry, y0), min(ry + h, y1)):
                for px in range(max(rx, x0), min(rx + w, x1)):
                    rows[py - y0][px - x0] = tuple(label.colour) + (255,)
                    letters.pixels.add((px - x0, py - y0))
        box = (left - x0, top - y0, left + width - x0, top + height - y0)
        # The window's edges inside the picture are no edge of it: the
        # window reaches past the margin.
        faults, misplaced = text_faults(rows, x1 - x0, y1 - y0, label.text, tuple(label.colour) + (255,), box,
                                        letters, Shown())
        return faults + misplaced

    def mask(self, name):
        """The Mask of the named thing's visible pixels (None where none
        shows)."""
        if self._masks is None:
            self._masks = {}
        if name not in self._masks:
            spans = self.picture.spans_of(name)
            self._masks[name] = Mask(spans) if any(spans) else None
        return self._masks[name]

    def looked_at(self):
        """{name: Mask} of the things of the picture that a player looks
        at: all but the backdrop (the walkable grounds, the walls, water,
        grass and buildings round them, skirting boards, far scenery: Stage.is_backdrop)
        and the surfaces that fill much of the picture."""
        names = []
        for thing in self.stage.things:
            if thing.name in names or self.stage.is_backdrop(thing):
                continue
            names.append(thing.name)
        found = {}
        for name in names:
            mask = self.mask(name)
            if mask is not None and mask.area < LARGE * WIDTH * HEIGHT:
                found[name] = mask
        return found

    def farther(self, name, rect, depth):
        """How many of the named thing's pixels in the rectangle (x0, y0, x1,
        y1; a pixel lies in it where its middle does) show it farther from
        the camera than depth (along the view): those a figure nearer than
        that, drawn over the picture, hides. The game draws the depth
        mesh, so a figure behind a thing is hidden where the thing is
        nearer; a thing drawn only lies on a surface of the mesh, whose
        depth its pixels share."""
        idents = {i for i, known in self.picture.names.items() if known == name}
        q = 1.0 / depth
        x0, x1 = max(0, math.ceil(rect[0] - 0.5)), min(WIDTH, math.ceil(rect[2] - 0.5))
        y0, y1 = max(0, math.ceil(rect[1] - 0.5)), min(HEIGHT, math.ceil(rect[3] - 0.5))
        count = 0
        for y in range(y0, y1):
            for run in self.picture.rows[y]:
                if run[5] not in idents or run[1] <= x0 or run[0] >= x1:
                    continue
                lo, hi, a, b = max(run[0], x0), min(run[1], x1), run[2], run[3]
                # The pixels x of [lo, hi) where a + b x < q, the inverse
                # depth of the thing there less than the figure's.
                if b == 0.0:
                    count += hi - lo if a < q else 0
                elif b > 0.0:
                    count += max(0, min(hi, math.ceil((q - a) / b)) - lo)
                else:
                    count += max(0, hi - max(lo, math.floor((q - a) / b) + 1))
        return count

    def rect(self, name):
        """The hotspot rectangle (x, y, width, height) round the named
        thing's visible pixels."""
        bounds = self.picture.bounds_of(name)
        if bounds is None:
            raise ValueError(f"{name} does not show")
        x0, y0, x1, y1 = bounds
        return (x0, y0, x1 - x0, y1 - y0)

    def outline(self, name):
        """The convex outline (picture points, clockwise on the screen) round
        the named thing's visible pixels."""
        points = []
        for y, spans in enumerate(self.picture.spans_of(name)):
            if spans:
                left, right = spans[0][0], spans[-1][1]
                points += [(left, y), (right, y), (left, y + 1), (right, y + 1)]
        if not points:
            raise ValueError(f"{name} does not show")
        return convex_hull(points)

    def person_rect(self, position, height=180.0, half_width=35.0):
        """The rectangle round a person standing at position (feet)."""
        x, y, z = position
        corners = [(x + dx, y + dy, z + dz) for dx in (-half_width, half_width) for dy in (0.0, height + 10.0)
                   for dz in (-20.0, 20.0)]
        points = [self.camera.project(c) for c in corners]
        x0, y0 = min(p[0] for p in points), min(p[1] for p in points)
        x1, y1 = max(p[0] for p in points), max(p[1] for p in points)
        return (int(x0), int(y0), int(round(x1 - x0)), int(round(y1 - y0)))


# A thing covering more than this share of a picture is a surface (a wall,
# the water, a lawn), not a thing the player looks at.
LARGE = 0.08


class Mask:
    """The pixels of a thing as a picture shows it: per row its spans."""

    def __init__(self, spans):
        self.rows = {y: row for y, row in enumerate(spans) if row}
        self.area = sum(x1 - x0 for row in self.rows.values() for x0, x1 in row)
        ys = list(self.rows)
        self.bounds = (min(x0 for row in self.rows.values() for x0, _ in row), min(ys),
                       max(x1 for row in self.rows.values() for _, x1 in row), max(ys) + 1)

    def count(self, rect):
        """How many of the pixels lie in the rectangle (x0, y0, x1, y1);
        pixel (x, y) lies in it where x0 <= x + 0.5 < x1 (likewise y)."""
        if not rects_overlap(self.bounds, rect):
            return 0
        x0, x1 = math.ceil(rect[0] - 0.5), math.ceil(rect[2] - 0.5)
        found = 0
        for y in range(max(self.bounds[1], math.ceil(rect[1] - 0.5)), min(self.bounds[3], math.ceil(rect[3] - 0.5))):
            for a, b in self.rows.get(y, ()):
                found += max(0, min(b, x1) - max(a, x0))
        return found


# Points of interest. A hotspot's point of interest is the middle of its
# thing and a ground point on the walkable floor of its viewpoint before the
# thing; a click on the hotspot walks the player there unless he already
# stands within INTEREST_RADIUS of it (then he only turns), and the walk
# ends within the steering's stop distance of a point that lies on the floor.
INTEREST_RADIUS = 100
# How far a ground point keeps inside its floor's outline and outside its
# obstacles, and how far before its thing (toward the cameras, which look
# along +z) it is wanted.
INTEREST_MARGIN = 30
INTEREST_FRONT = 70
# A thing the detective walks to is not hidden behind him: he stands
# beside it as the viewpoint's camera sees it, hiding at most HIDDEN_SHARE
# of its hotspot, within STAND_REACH of its middle (or STAND_SLACK beyond
# the nearest floor before it, where furniture keeps him off).
HIDDEN_SHARE = 0.1
STAND_REACH = INTEREST_FRONT + 40
STAND_SLACK = 50
# Where things crowd the floor he may stand up to STAND_FARTHER beyond that.
STAND_FARTHER = 50

# Figures. Every character of the sample wears a body of bodies.py, built
# as people.py describes him, the detective's the tallest: a circle of
# FIGURE_RADIUS round a character's feet holds his body however he turns,
# and the detective's head lies between HEAD_SPAN's heights, within its
# reach of his upright axis. The steering
# stops a walk within STOP_DISTANCE of its target, so the detective's
# walk to a point ends apart from a character standing at least APART
# from it: their bodies do not reach into each other.
FIGURES = [bodies.build_of(person, {}) for person in people.PEOPLE.values()]
FIGURE_RADIUS = max(bodies.reach(build) for build in FIGURES)
FIGURE_HEIGHT = max(bodies.top(build) for build in FIGURES)
HEAD_SPAN = bodies.head(bodies.build_of(people.DETECTIVE, {}))
STOP_DISTANCE = 4.0
APART = 2 * FIGURE_RADIUS + STOP_DISTANCE
# A click on a person walks the detective to where he questions him unless
# he already stands this near that place: he always faces the person from
# there, seen apart from him, and an interview's camera shows them both.
PERSON_RADIUS = 30


def figure_rect(camera, x, z, radius=FIGURE_RADIUS, floor=0.0):
    """The picture's rectangle (x0, y0, x1, y1) round a figure standing at
    (x, z) on the floor at height floor, radius round his feet."""
    points = [camera.project((x + dx, floor + y, z + dz)) for dx in (-radius, radius) for dz in (-radius, radius)
              for y in (0.0, FIGURE_HEIGHT)]
    return (min(p[0] for p in points), min(p[1] for p in points), max(p[0] for p in points),
            max(p[1] for p in points))


def figures_apart(camera, walker, person):
    """Whether the detective walking to walker (x, z) ends apart from a
    character standing at person (x, z): their feet APART, and the picture
    shows the two figures side by side, wherever the walk stops."""
    if ((walker[0] - person[0]) ** 2 + (walker[1] - person[1]) ** 2) ** 0.5 < APART:
        return False
    a = figure_rect(camera, walker[0], walker[1], FIGURE_RADIUS + STOP_DISTANCE)
    b = figure_rect(camera, person[0], person[1])
    return a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1]


def clear_of(view, people):
    """The test of stand_point that keeps the detective apart from the
    characters standing at people ((x, y, z) feet) as the view shows them."""
    return lambda x, z: all(figures_apart(view.camera, (x, z), (p[0], p[2])) for p in people)


def inside(outline, x, z):
    """Even-odd test of (x, z) against the outline [(x, z), ...]."""
    if not outline:
        return False
    result = False
    # Each side from the corner before to the corner (the last corner's
    # side back to the first comes first: the parity is the same).
    x0, z0 = outline[-1]
    for x1, z1 in outline:
        if (z0 <= z < z1) or (z1 <= z < z0):
            if x < x0 + (z - z0) * (x1 - x0) / (z1 - z0):
                result = not result
        x0, z0 = x1, z1
    return result


def outlines(areas):
    """[(x, z), ...] outlines of navigation.txt's coordinate lists."""
    return [list(zip(coords[0::2], coords[1::2])) for coords in areas]


def stand_point(areas, obstacles, x, z, margin=INTEREST_MARGIN, step=10, clear=None):
    """The point of a step-unit grid nearest (x, z) that lies, with every
    point margin away from it along x and z, inside one of the areas and
    outside every obstacle (outlines), and that clear (x, z), when given,
    accepts."""
    for px, pz in floor_points(areas, obstacles, x, z, margin, step):
        if clear is None or clear(px, pz):
            return px, pz
    raise ValueError(f"no floor for ({x}, {z})")


def floor_points(areas, obstacles, x, z, margin=INTEREST_MARGIN, step=10):
    """Every point of a step-unit grid that lies, with every point margin
    away from it along x and z, inside one of the areas and outside every
    obstacle, nearest (x, z) first (the first in x, then z, order among
    points as near)."""
    def fits(px, pz):
        probes = [(px, pz), (px - margin, pz), (px + margin, pz), (px, pz - margin), (px, pz + margin)]
        return (any(all(inside(area, a, b) for a, b in probes) for area in areas)
                and not any(inside(o, a, b) for o in obstacles for a, b in probes))
    xs = [p[0] for area in areas for p in area]
    zs = [p[1] for area in areas for p in area]
    grid = [((px - x) ** 2 + (pz - z) ** 2, i, px, pz)
            for i, (px, pz) in enumerate((px, pz) for px in range(int(min(xs)), int(max(xs)) + 1, step)
                                         for pz in range(int(min(zs)), int(max(zs)) + 1, step))]
    grid.sort()
    key = (repr(areas), repr(obstacles), margin, step)
    if key not in FITTING:
        FITTING[key] = {(px, pz) for _, _, px, pz in grid if fits(px, pz)}
    fitting = FITTING[key]
    return [(px, pz) for _, _, px, pz in grid if (px, pz) in fitting]


# The grid points that fit each floor, by its outlines, margin and step.
FITTING = {}


def thing_ground(stage, name, areas, obstacles, clear=None, view=None):
    """The ground point (x, z) before the thing on the floor (that clear,
    when given, accepts: see stand_point). With the view that shows the
    thing, the point lies beside the thing as the view sees it: the
    detective standing there hides at most HIDDEN_SHARE of it and of every
    other thing the view shows (View.looked_at) but those that carry it (a
    bed the body lies on, carriers) and none of any lettering, in front of
    it or behind it (hidden_by), and he stands within
    STAND_REACH of its middle, or, where the floor keeps him farther off,
    within STAND_SLACK of the nearest point before it, or where things
    crowd the floor up to STAND_FARTHER beyond that; a thing with no such
    point is an error."""
    middle = tuple(round(v) for v in stage.centre(name))
    front = stand_point(areas, obstacles, middle[0], middle[2] - INTEREST_FRONT, clear=clear)
    if view is None or view.mask(name) is None:
        return front
    reach = max(STAND_REACH, math.dist(front, (middle[0], middle[2])) + STAND_SLACK)
    hides = hidden_by(view)
    carrying = set(carriers(stage, name))

    def beside(reach):
        def test(x, z):
            if math.dist((x, z), (middle[0], middle[2])) > reach or (clear is not None and not clear(x, z)):
                return False
            shares, letters = hides(x, z)
            return max((v for k, v in shares.items() if k not in carrying), default=0.0) <= HIDDEN_SHARE and not letters
        return test
    for extra in range(0, STAND_FARTHER + 1, 10):
        try:
            return stand_point(areas, obstacles, middle[0], middle[2] - INTEREST_FRONT, clear=beside(reach + extra))
        except ValueError:
            pass
    raise ValueError(f"no ground point for {name} within {reach + STAND_FARTHER:g} of it where the detective hides "
                     f"at most {HIDDEN_SHARE:g} of every thing and none of any lettering")


def hidden_by(view):
    """The function of (x, z) that tells, for the detective standing there
    as the view shows him (wherever his walk there stops), the share he
    hides of each thing the view shows that he hides some of ({name:
    share}), and whether he hides any of its lettering (hiding)."""
    if getattr(view, "hides", None) is None:
        view.hides = hiding(view)
    return view.hides


def figure_depth(camera, x, z, radius=FIGURE_RADIUS + STOP_DISTANCE, floor=0.0):
    """The least depth along the view of a figure standing at (x, z), radius
    round his feet: where he comes nearest the camera."""
    return min(camera.view((x + dx, floor + y, z + dz))[2] for dx in (-radius, radius) for dz in (-radius, radius)
               for y in (0.0, FIGURE_HEIGHT))


def hiding(view):
    """hidden_by's function: he hides the pixels of a thing inside his
    figure's rectangle where he comes nearer the camera than the thing
    shows there (View.farther), whether he stands before it or behind it."""
    things = view.looked_at()
    known = {}

    def hides(x, z):
        if (x, z) not in known:
            known[(x, z)] = judged(x, z)
        return known[(x, z)]

    def judged(x, z):
        height = ground_height(view.stage.things, x, z)
        figure = figure_rect(view.camera, x, z, FIGURE_RADIUS + STOP_DISTANCE, height)
        depth = figure_depth(view.camera, x, z, floor=height)
        shares = {}
        for thing, mask in things.items():
            if rects_overlap(mask.bounds, figure):
                hidden = view.farther(thing, figure, depth)
                if hidden:
                    shares[thing] = hidden / mask.area
        letters = any(rects_overlap(figure, rect) and view.farther(
            thing, (max(rect[0], figure[0]), max(rect[1], figure[1]), min(rect[2], figure[2]), min(rect[3], figure[3])),
            depth) for thing, rect in view.lettering)
        return shares, letters
    return hides


def label_rects(view, name):
    """The picture's rectangles (x0, y0, x1, y1) round the labels painted
    on the named thing, each its anchor's width along the thing and a
    line of letters high."""
    found = []
    for label in view.stage.labels:
        if label.thing != name:
            continue
        ends = [view.camera.project(tuple(label.anchor[i] + sign * label.along[i] * label.width / 2.0
                                          for i in range(3))) for sign in (-1, 1)]
        y = view.camera.project(label.anchor)[1]
        found.append((min(e[0] for e in ends), y - 8, max(e[0] for e in ends), y + 8))
    return found


def thing_interest(stage, name, areas, obstacles, clear=None, view=None):
    """The evidence entry of a thing: its middle and the ground point before
    it on the floor (beside it as the view, when given, shows it)."""
    middle = tuple(round(v) for v in stage.centre(name))
    ground = thing_ground(stage, name, areas, obstacles, clear, view)
    return [("coords", "|".join(str(v) for v in middle)), ("vcoords", "|".join(str(v) for v in ground))]


def with_interest(entry, ident, radius=INTEREST_RADIUS):
    """The hotspot entry with its point of interest ident at radius: in its
    data list, replacing one it had."""
    out = []
    for key, value in entry:
        if key == "data":
            value = [(k, v) for k, v in value if k != "objectofinterest"]
            value.append(("objectofinterest", [("id", ident), ("radius", str(radius))]))
        out.append((key, value))
    return out


LAYOUTS = {}


class Layout:
    """A scene laid out on a stage, found in LAYOUTS by its scene id: its
    stage, the view of each viewpoint, and what each hotspot of a viewpoint
    stands over (target): ("thing", name), ("outline", name) for a floor,
    or ("person", feet) for a character standing there."""

    def __init__(self, scene_id):
        self.scene_id = scene_id
        LAYOUTS[scene_id] = self

    def stage(self):
        raise NotImplementedError

    def view(self, viewpoint):
        raise NotImplementedError

    def target(self, viewpoint, ident):
        return ("thing", ident)

    def scenery(self, viewpoint):
        """The things that a hotspot stands over at another viewpoint, which
        the viewpoint's picture shows though none of its hotspots does:
        name -> why."""
        return {}

    def water(self):
        """The names of the things that are water: their surfaces are no
        floor that anything stands on."""
        return ()

    def where(self, viewpoint, ident):
        """The placement of a hotspot for placed()."""
        kind, what = self.target(viewpoint, ident)
        view = self.view(viewpoint)
        if kind == "person":
            return view.person_rect(what)
        return view.outline(what) if kind == "outline" else what

    def shown(self, viewpoint, ident):
        """The Mask of what the hotspot stands over as the viewpoint's
        picture draws it: its thing's pixels, or the rectangle round a
        person."""
        kind, what = self.target(viewpoint, ident)
        view = self.view(viewpoint)
        if kind == "person":
            return rect_mask(where_rect(view, view.person_rect(what)))
        return view.mask(what)

    def carriers(self, viewpoint, name):
        """carriers() of the named thing on the layout's stage."""
        return carriers(self.stage(), name)

    def read_against(self, viewpoint, own, targets, shown):
        """[(name, Mask, clickable)] of what a player reads an action cursor
        of the thing own against as the viewpoint's picture draws it: every
        thing he looks at (View.looked_at) but the thing and its carriers,
        the persons and things the viewpoint's hotspots stand over (targets
        and their Masks shown) and the lettering painted on other things;
        clickable for those a player may take the cursor for, the things
        and persons a hotspot stands over, here or, for its scenery, at
        another viewpoint."""
        view = self.view(viewpoint)
        skip = {own} | (set(self.carriers(viewpoint, own)) if isinstance(own, str) else set())
        clickable = {what for kind, what in targets if kind == "thing"} | set(self.scenery(viewpoint))
        found = {name: (mask, name in clickable) for name, mask in view.looked_at().items() if name not in skip}
        for (kind, what), mask in zip(targets, shown):
            name = what if kind != "person" else f"the person at {what}"
            if mask is not None and what != own and name not in skip and kind != "outline":
                found.setdefault(name, (mask, True))
        out = [(name, mask, click) for name, (mask, click) in found.items()]
        out += [(f"{thing}'s lettering", rect_mask(rect), False) for thing, rect in view.lettering if thing != own]
        return out

    def place(self, viewpoint, entries, evidence=None):
        """Hotspot entries (key, entry) placed over their targets, each
        action cursor beside its thing, clear of the detective where a
        click on the thing brings him (the ground point of its entry of
        evidence, a mapping of evidence ids to entries, when given), and
        read as the thing's (cursor_faults) against every other thing of
        the picture and its lettering; a cursor that cannot be is an
        error."""
        view = self.view(viewpoint)
        idents = [dict(entry)["id"] for _, entry in entries]
        wheres = [self.where(viewpoint, ident) for ident in idents]
        targets = [self.target(viewpoint, ident) for ident in idents]
        shown = [self.shown(viewpoint, ident) for ident in idents]
        out = []
        for i, ((key, entry), where) in enumerate(zip(entries, wheres)):
            standing = stands_at(entry, evidence)
            own = targets[i][1]
            others = self.read_against(viewpoint, own, targets, shown)
            try:
                try:
                    out.append((key, placed(entry, view, where, self.figure(view, standing), shown[i], others)))
                except ValueError:
                    # Where he stands leaves the cursor no place: he stands
                    # clear of the cursor's place beside the thing instead.
                    ident = dict(dict(dict(entry).get("data", [])).get("objectofinterest", [])).get("id")
                    if standing is None or ident is None:
                        raise
                    x, y, side = cursor_place(where_rect(view, where), [], shown[i], others)
                    point = self.restand(viewpoint, idents[i], cursor_cover((x, y), side))
                    if point is None:
                        raise
                    evidence[ident] = [(k, "|".join(str(v) for v in point) if k == "vcoords" else v)
                                       for k, v in evidence[ident]]
                    out.append((key, placed(entry, view, where, self.figure(view, point), shown[i], others)))
            except ValueError as error:
                raise ValueError(f"{self.scene_id} {viewpoint} {idents[i]}: {error}") from None
        return out

    @staticmethod
    def figure(view, standing):
        """[the rectangle round the detective standing at standing (x, z)]
        as the view shows him, or [] where he stands nowhere."""
        if standing is None:
            return []
        return [figure_rect(view.camera, *standing, FIGURE_RADIUS + STOP_DISTANCE,
                            ground_height(view.stage.things, *standing))]

    def restand(self, viewpoint, ident, keep):
        """Another ground point (x, z) for the hotspot ident, where the
        detective's figure keeps clear of the rectangles keep (where its
        action cursor opens); None where the layout has none."""
        return None


# How far (world units) a carried thing's box may reach out of its carrier's.
CARRIED = 4.0


def carriers(stage, name):
    """The things that the named one rests on or hangs from: another thing
    whose box holds its box (grown by CARRIED), or on whose top it stands.
    A player reads a thing and its carrier as one: its action cursor may
    open over the table it lies on, and the detective at it may stand
    before that table."""
    low, high = stage.bounds(name)
    found = []
    for other in sorted({t.name for t in stage.things if t.name != name}):
        olow, ohigh = stage.bounds(other)
        inside = all(olow[i] - CARRIED <= low[i] and high[i] <= ohigh[i] + CARRIED for i in range(3))
        resting = (abs(low[1] - ohigh[1]) <= CARRIED and olow[0] <= low[0] and high[0] <= ohigh[0]
                   and olow[2] <= low[2] and high[2] <= ohigh[2])
        if inside or resting:
            found.append(other)
    return found


def convex_hull(points):
    """The hull of the points, from the leftmost, without collinear points."""
    points = sorted(set(points))

    def turn(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    def half(seq):
        out = []
        for p in seq:
            while len(out) >= 2 and turn(out[-2], out[-1], p) <= 0:
                out.pop()
            out.append(p)
        return out

    lower, upper = half(points), half(reversed(points))
    return lower[:-1] + upper[:-1]


def camera_of(entry):
    """A raster camera from a "cameras.txt" entry of the generator's own
    lists: position, target, fovx and the optional upvector."""
    values = dict(entry)

    def numbers(key):
        return tuple(float(v) for v in str(values[key]).split("|"))

    up = numbers("upvector") if "upvector" in values else (0.0, 1.0, 0.0)
    return Camera(numbers("position"), numbers("target"), float(values["fovx"]), up, float(values["znear"]))


def one_action_hotspot(ident, action, done=(), data=()):
    """A general hotspot whose action cursor offers the one action (with the
    done list's entries), with further data entries; its boundary and action
    cursor are placed over its thing."""
    cursor = [("position", None)]
    for name in ("look", "collect", "use", "analyze"):
        cursor.append((name, [("enabled", "script[true]" if name == action else "script[false]")]
                       + (list(done) if name == action else [])))
    return [("type", "general"), ("id", ident), ("enabled", "script[true]"), ("boundary", None),
            ("data", [("multicursor", cursor)] + list(data))]


def look_hotspot(ident, line):
    """A hotspot that only looks, the detective saying the line."""
    return one_action_hotspot(ident, "look", data=[("voiceovers", [("look", f"{line}|tarno")])])


def use_hotspot(ident, state):
    """A hotspot whose one action, use, sets the boolean state."""
    return one_action_hotspot(ident, "use", done=[("statechanges", f"{state}|boolean|true")])


def boundary(rect):
    """The hotspot entry's "boundary" list for a rectangle (x, y, width, height)."""
    x, y, width, height = rect
    return [("type", "rectangle"), ("coords", f"0|0|{width}|{height}"), ("position", f"{x}|{y}")]


def ground_height(things, x, z):
    """The height of the walkable ground (the "WG_" frames) at (x, z)."""
    heights = [0.0]
    for thing in things:
        if thing.frame is None or not thing.frame.startswith("WG_"):
            continue
        for points, _ in thing.faces:
            if not inside([(p[0], p[2]) for p in points], x + 0.01, z + 0.01):
                continue
            a, b, c = points[0], points[1], points[2]
            normal = cross(sub(c, a), sub(b, a))
            heights.append(a[1] - (normal[0] * (x - a[0]) + normal[2] * (z - a[2])) / normal[1])
    return max(heights)


def where_rect(view, where):
    """The rectangle (x0, y0, x1, y1) round a placement of placed()."""
    if isinstance(where, str):
        where = view.rect(where)
    if isinstance(where, list):
        return (min(p[0] for p in where), min(p[1] for p in where), max(p[0] for p in where),
                max(p[1] for p in where))
    x, y, width, height = where
    return (x, y, x + width, y + height)


def stands_at(entry, evidence):
    """Where (x, z) a click on the hotspot entry brings the detective: the
    ground point of its point of interest in evidence; None for a door or
    without evidence."""
    values = dict(entry)
    if evidence is None or values.get("type") == "navigate":
        return None
    ident = dict(dict(values.get("data", [])).get("objectofinterest", [])).get("id")
    point = dict(evidence.get(ident, [])).get("vcoords")
    return tuple(float(v) for v in point.split("|")) if point else None


def with_cursor(data, keys):
    """The hotspot's data list with its action cursor opening by keys (its
    position, and its orientation when it has one)."""
    out = []
    for k, v in data:
        if k == "multicursor":
            v = [(ck, cv) for ck, cv in v if ck not in ("position", "orientation", "side")]
            v = keys + v
        out.append((k, v))
    return out


def placed(entry, view, where, avoid=(), own=None, others=()):
    """The hotspot entry with its boundary over where (a thing's name: the
    rectangle round its pixels; a rectangle (x, y, width, height); or an
    outline, a list of points) and, when it opens the action cursor, the
    cursor beside it (cursor_place: clear of avoid, read as the thing's,
    own its Mask, against others)."""
    if isinstance(where, str):
        where = view.rect(where)
    if isinstance(where, list):
        x0, y0 = min(p[0] for p in where), min(p[1] for p in where)
        shape = [("type", "polygon"), ("coords", "|".join(f"{x - x0}|{y - y0}" for x, y in where)),
                 ("position", f"{x0}|{y0}")]
    else:
        shape = boundary(where)
    rect = where_rect(view, where)
    out = []
    for key, value in entry:
        if key == "boundary":
            value = shape
        elif key == "data" and any(k == "multicursor" for k, _ in value):
            value = with_cursor(value, cursor_keys(rect, avoid, own, others))
        out.append((key, value))
    return out


# The action cursor opens beside its thing (multicursor.py has its
# pieces): level with the thing's middle as far as the game lets it open
# (multicursor.OPEN_LOWEST) and CURSOR_GAP or more to its right, its buttons
# bowed toward it, or else to its left (the "left" orientation), never over
# the thing, the detective where a click on it brings him, the minimized
# PDA bar or a close-up's back button, nor with a button's tooltip over any
# of them; at most CURSOR_REACH from the thing's side; and read by a
# player as the thing's (cursor_faults). Of the places that fit, the
# nearest wins; where none fits, placing it is an error.
CURSOR_GAP = 6
CURSOR_REACH = 60
# A cursor keeps this many pixels from every thing but its own.
CURSOR_CLEARANCE = 4
# A button within this many pixels of another thing a player may click,
# and no farther from it than from its own thing, reads as that thing's.
BUTTON_NEAR = 25
# Held clear of every cursor: the minimized PDA bar (its home and size,
# pda.py) and a close-up's back button (the game puts its 40 x 40 there).
PDA_BAR = (20, 10, 190, 80)
CLOSEUP_BACK = (750, 50, 790, 90)


def rects_overlap(a, b):
    """Whether rectangles (x0, y0, x1, y1) share a pixel."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def rect_mask(rect):
    """The Mask of the pixels of a rectangle (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = (int(math.floor(v)) for v in rect)
    return Mask([[] for _ in range(max(0, y0))] + [[(max(0, x0), x1)] for _ in range(max(0, y0), y1)])


def cursor_cover(position, side):
    """What the opened cursor and its tooltips may cover: rectangles."""
    return multicursor.pieces(position, side) + multicursor.tooltip_reach(position, side)


def cursor_gap(position, side, thing):
    """How far the opened cursor's pieces lie from the thing's rectangle,
    and whether they stand level with some of it."""
    x0, y0, x1, y1 = multicursor.extent(position, side)
    dx = max(0, thing[0] - x1, x0 - thing[2])
    return dx, y0 < thing[3] and thing[1] < y1


class Coverage:
    """How many pixels of some Masks lie in a rectangle, read from a
    summed-area table of the picture."""

    def __init__(self, masks):
        from itertools import accumulate
        rows = [bytearray(WIDTH) for _ in range(HEIGHT)]
        for mask in masks:
            for y, spans in mask.rows.items():
                if 0 <= y < HEIGHT:
                    for x0, x1 in spans:
                        x0, x1 = max(0, x0), min(WIDTH, x1)
                        if x1 > x0:
                            rows[y][x0:x1] = b"\x01" * (x1 - x0)
        table = [[0] * (WIDTH + 1)]
        for row in rows:
            above = table[-1]
            table.append([a + b for a, b in zip(above, accumulate(row, initial=0))])
        self.table = table
        self.empty = not any(mask.area for mask in masks)

    def count(self, rect):
        if self.empty:
            return 0
        x0, y0, x1, y1 = (min(max(int(math.ceil(v - 0.5)), 0), limit)
                          for v, limit in zip(rect, (WIDTH, HEIGHT, WIDTH, HEIGHT)))
        if x1 <= x0 or y1 <= y0:
            return 0
        t = self.table
        return t[y1][x1] - t[y0][x1] - t[y1][x0] + t[y0][x0]


def mask_distance(mask, rects, bound=math.inf):
    """The least distance in pixels between the Mask's pixels and the
    rectangles (0 where they meet); bound or more when it is that far at
    least."""
    best = bound
    for rx0, ry0, rx1, ry1 in rects:
        bx0, by0, bx1, by1 = mask.bounds
        if math.hypot(max(0, rx0 - bx1, bx0 - rx1), max(0, ry0 - by1, by0 - ry1)) >= best:
            continue
        for y, spans in mask.rows.items():
            dy = max(0, ry0 - (y + 1), y - ry1)
            if dy >= best:
                continue
            for x0, x1 in spans:
                d = math.hypot(max(0, rx0 - x1, x0 - rx1), dy)
                if d < best:
                    best = d
    return best


def mask_middle(mask):
    """The middle of the Mask's box."""
    x0, y0, x1, y1 = mask.bounds
    return ((x0 + x1) / 2, (y0 + y1) / 2)


def cursor_faults(position, side, own, others, coverage=None, each_button=True):
    """What keeps a player from reading the action cursor opened at
    position on the side as its own thing's (own, a Mask), against the
    other things and lettering of the picture (others, (name, Mask,
    clickable)): one it comes within CURSOR_CLEARANCE pixels of; one he may
    click (clickable) as near to it as its own; one such whose pixels lie
    between them, on the line from the middle of the cursor's pieces to the
    middle of its thing. coverage: a Coverage of the clickable others'
    Masks, when made; each_button: also a button as near such a thing as
    its own thing. Empty when the cursor reads as its thing's."""
    pieces = multicursor.pieces(position, side)
    clickable = [(name, mask) for name, mask, click in others if click]
    if coverage is None:
        coverage = Coverage([mask for _, mask in clickable])
    c = CURSOR_CLEARANCE
    grown = [(x0 - c, y0 - c, x1 + c, y1 + c) for x0, y0, x1, y1 in pieces]
    faults = [f"touches {name}" for name, mask, _ in others
              if rects_overlap(mask.bounds, (min(g[0] for g in grown), min(g[1] for g in grown),
                                             max(g[2] for g in grown), max(g[3] for g in grown)))
              and any(mask.count(rect) for rect in grown)]
    mine = mask_distance(own, pieces)
    faults += [f"lies as near {name} as its own thing" for name, mask in clickable
               if mask_distance(mask, pieces, mine + 1e-9) <= mine]
    # A player reads a button level with its thing (within BUTTON_NEAR
    # of its rows) by what lies nearest
    # it: one as near another thing he may click as its own, within
    # BUTTON_NEAR, reads as that thing's, however near its own some other
    # piece of the cursor lies.
    ox0, oy0, ox1, oy1 = own.bounds
    for button, label in zip(pieces[:5] if each_button else [], multicursor.NAMES):
        if not (button[1] < oy1 + BUTTON_NEAR and oy0 - BUTTON_NEAR < button[3]):
            continue
        near = min(mask_distance(own, [button]), BUTTON_NEAR)
        faults += [f"has its {label} button as near {name} as its own thing" for name, mask in clickable
                   if mask_distance(mask, [button], near + 1e-9) <= near]
    x0, y0 = min(p[0] for p in pieces), min(p[1] for p in pieces)
    x1, y1 = max(p[2] for p in pieces), max(p[3] for p in pieces)
    (ax, ay), (bx, by) = ((x0 + x1) / 2, (y0 + y1) / 2), mask_middle(own)
    steps = int(max(abs(bx - ax), abs(by - ay))) + 1
    for k in range(steps + 1):
        px, py = math.floor(ax + (bx - ax) * k / steps), math.floor(ay + (by - ay) * k / steps)
        pixel = (px, py, px + 1, py + 1)
        if any(rects_overlap(pixel, piece) for piece in pieces) or own.count(pixel):
            continue
        if coverage.count(pixel):
            faults += [f"has {name} between it and its thing" for name, mask in clickable if mask.count(pixel)]
            break
    return list(dict.fromkeys(faults))


def cursor_place(thing, avoid=(), own=None, others=(), reach=CURSOR_REACH, each_button=True):
    """(x, y, side) where the action cursor opens for the thing's rectangle
    (x0, y0, x1, y1): clear of it and of avoid (rectangles) and read as
    the thing's (own, its Mask: the rectangle's pixels when None) against
    others ((name, Mask or rectangle, clickable), clickable True when left
    out); ValueError where no place within reach is."""
    own = own if own is not None else rect_mask(thing)
    others = [(item[0], item[1] if isinstance(item[1], Mask) else rect_mask(item[1]),
               item[2] if len(item) > 2 else True) for item in others]
    coverage = Coverage([m for _, m, click in others if click])
    avoid = list(avoid) + [PDA_BAR]
    top, lowest = multicursor.ACTION_CURSOR_TOP, multicursor.OPEN_LOWEST
    ideal = int(min(max((thing[1] + thing[3]) / 2 - multicursor.HEIGHT / 2, top), lowest))
    fitting = []
    for side in (0, 1):
        left, _, right, _ = multicursor.extent((0, 0), side)
        for y in sorted({ideal, lowest} | set(range(top, lowest + 1, 4)), key=lambda v: abs(v - ideal)):
            if abs(y - ideal) > 120:
                break
            for gap in range(CURSOR_GAP, reach + 1, 2):
                x = thing[2] + gap - left if side == 0 else thing[0] - gap - right
                x0, y0, x1, y1 = multicursor.extent((x, y), side)
                if x0 < 0 or x1 > WIDTH:
                    break
                if not (y0 < thing[3] and thing[1] < y1):
                    continue
                cover = cursor_cover((x, y), side)
                if any(rects_overlap(c, r) for c in cover for r in [thing] + avoid):
                    continue
                fitting.append((gap + abs(y - ideal) / 4 + 12 * side, (x, y, side)))
    fitting.sort()
    nearest = {}
    for _, (x, y, side) in fitting:
        faults = cursor_faults((x, y), side, own, others, coverage, each_button)
        if not faults:
            return x, y, side
        nearest.setdefault(side, (x, y, faults))
    if not nearest:
        raise ValueError(f"no place beside {thing} for the action cursor clear of it and of {avoid}")
    raise ValueError(f"no place beside {thing} where the action cursor reads as its own: " + "; ".join(
        f"the nearest on side {side}, ({x}, {y}), {', '.join(faults)}" for side, (x, y, faults) in sorted(nearest.items())))


def cursor_keys(thing, avoid=(), own=None, others=(), each_button=True):
    """The "multicursor" keys that open the cursor beside the thing."""
    x, y, side = cursor_place(thing, avoid, own, others, each_button=each_button)
    return [("position", f"{x}|{y}")] + ([("orientation", "left")] if side == 1 else [])
