"""Small scenes of one or more rooms (the rooms a solved lock leads into,
the warehouse, the cases' first scenes), laid out on a stage (stage.py) so
that each viewpoint's background is its room seen through its camera.

A Room is a scene: its spaces are rooms of the same size side by side
(space k centred at x = SPACING * k), each shown by one viewpoint with its
own camera "cam0<k + 1>" from the open front. A space has a floor, three
walls, furniture after its theme along the back wall, and labelled doors:
space 0 the scene's exits on the right wall (the hotspot "exit_" + the
last part of the scene it leads to), every other space a door on its left
wall back to space 0, which has one door on its left wall per other space
(the hotspot "to_" + the viewpoint it leads to). The walkable floor (drawn
lighter) keeps clear of the furniture; the player starts at the door he
comes through: a door out to another scene puts him before that scene's
door back ("arrivalpos", Room.arrival). Extras add a hotspot to a space, over a thing they add or
over one of the scene's other characters; a click on one walks the player
to its point of interest ("evidence.txt"): the thing's middle (the
character's head) and the nearest ground point of the space's walkable
floor before it where the detective stands apart from the scene's other
characters (stage.clear_of); a click on a character walks him there
unless he stands within the person radius of it. Each character stands in
a hole of the floor, with waypoints round it (navigation.with_people).

A Room is the scene's layout (stage.Layout): made, it can be found by its
scene id."""

from . import lighting, stage
from .navigation import areas_file, numbers, waypoints_file, with_people
from .stage import box, ground, panel_x, panel_z

SPACING = 2000
HALF = 350
WALL_HEIGHT = 300
WALKABLE = (-300, 300, -330, 120)  # x0, x1, z0, z1 about a space's centre
DOOR_Z = (-290, -130)
DOOR_STEP = 280  # between the doors of one wall
DOOR_HEIGHT = 220
FRONT = -1000  # how far the floor and side walls reach toward the camera
CAMERA_EYE = (0, 380, -900)
CAMERA_TARGET = (0, 50, 100)
# How high over a space the lamp that casts the player's shadow hangs.
OVERHEAD_HEIGHT = 3000
SIGN = (252, 248, 232)
# The signs' letters: black, so that their one-pixel strokes still read
# when the display magnifies the frame (drawing.as_drawn).
DARK = (0, 0, 0)
# The sign over a door: how far it reaches past the door's sides, its
# bottom and top over the floor; every sign's name in letters of one size.
SIGN_REACH = 16
SIGN_SPAN = (DOOR_HEIGHT + 16, DOOR_HEIGHT + 72)
SIGN_SCALE = 1
# The riverbank's viewpoint where the puzzles that lead into rooms are.
BACK_TO_PUZZLES = ("case01/riverbank", "vp02", "RIVERBANK")
# The riverbank's yard, whose wall holds puzzles that lead into rooms too,
# usable before the steps to the landing open (once the yard's table is
# searched): the rooms those puzzles open lead back to the yard, so that no
# door passes the steps' gate.
BACK_TO_THE_WALL = ("case01/riverbank", "vp01", "RIVERBANK")
# The lines the detective says at a door that leads into another case's
# places (case_roads.py writes them): at the riverbank's door, and at a door
# further into another case's building.
OTHER_CASE_LINE = "door_other_case"
OTHER_BUILDING_LINE = "door_other_building"


def case_door(exit_, case, line=OTHER_CASE_LINE):
    """A door (scene id, viewpoint, label) that leads on only while case is
    played; in the other cases the detective says line at it."""
    scene, viewpoint, label = exit_[:3]
    return (scene, viewpoint, label, (f"script[state[sta_selectedcase]=={case}]", f"{line}|tarno"))


# The riverbank's door of the rooms that other cases than the first reach:
# the riverbank is the first case's.
CASE1_BACK_TO_PUZZLES = case_door(BACK_TO_PUZZLES, 1)
CASE1_BACK_TO_THE_WALL = case_door(BACK_TO_THE_WALL, 1)


def lighter(colour, amount):
    return tuple(max(0, min(255, c + amount)) for c in colour)


class Space:
    """One room of a scene: its viewpoint, background file, close-up file,
    furniture theme (from the viewpoint's name when not given), the label of
    the door that leads into it and its wall colour (the scene's when not
    given)."""

    def __init__(self, viewpoint, background, closeups=None, theme=None, label=None, wall=None):
        self.viewpoint, self.background, self.closeups = viewpoint, background, closeups
        self.theme = theme or theme_of(viewpoint)
        self.label = label or self.theme.upper().replace("_", " ")
        self.wall = wall


class Extra:
    """A hotspot in a space (entry: its entry, whose boundary and action
    cursor position are placed over its target): over the thing named after
    its id that build(stage, x) adds for the space centred at x, or over the
    character standing at person."""

    def __init__(self, viewpoint, entry, build=None, person=None):
        self.viewpoint, self.entry, self.build, self.person = viewpoint, entry, build, person

    @property
    def ident(self):
        return dict(self.entry)["id"]


class Room(stage.Layout):
    """exits: (scene id, viewpoint, label) of the doors out, with a fourth
    (condition, denial line) for a door that leads on only while its
    condition holds (case_door); npcs: the other characters' entries of
    "characters.npcs" (name, entry); arrivals: by scene id, the ground
    point (x, z) of that scene where the door out to it puts the player,
    for a scene that is not a Room (one that is gives the point before its
    door back here, arrival())."""

    def __init__(self, scene_id, spaces, wall, floor, exits=(BACK_TO_PUZZLES,), mesh="room.kvm", closeups=None,
                 pictures=None, extras=(), npcs=(), displays=None, arrivals=None):
        super().__init__(scene_id)
        self.arrivals = dict(arrivals or {})
        # The function that gives, by viewpoint, the sprites of the
        # viewpoint's display group (drawn through the hotspots that name
        # them), once the room's views can be drawn.
        self.displays = displays
        self.spaces, self.wall, self.floor = spaces, wall, floor
        self.exits = list(exits)
        self.mesh, self.closeups, self.pictures = mesh, closeups or {}, pictures or {}
        self.extras, self.npcs = list(extras), list(npcs)
        self.folder = "scenes/" + scene_id
        self._stage = None
        self._views = {}

    # The layout.

    def centre(self, k):
        return SPACING * k

    def door_id(self, k):
        """The hotspot of the door into space k from another space."""
        return f"to_{self.spaces[k].viewpoint}"

    def doors(self, k):
        """(hotspot id, wall side, door index on that wall, label, target
        scene or None, target viewpoint, walk target)."""
        ox = self.centre(k)
        left = (ox + WALKABLE[0] + 20, sum(DOOR_Z) / 2)
        right = (ox + WALKABLE[1] - 20, sum(DOOR_Z) / 2)
        if k == 0:
            found = [("exit_" + scene.split("/")[-1], 1, i, label, scene, viewpoint,
                      (right[0], right[1] + DOOR_STEP * i)) for i, (scene, viewpoint, label, *_) in enumerate(self.exits)]
            for j in range(1, len(self.spaces)):
                found.append((self.door_id(j), -1, j - 1, self.spaces[j].label, None, self.spaces[j].viewpoint,
                              (left[0], left[1] + DOOR_STEP * (j - 1))))
            return found
        return [(self.door_id(0), -1, 0, self.spaces[0].label, None, self.spaces[0].viewpoint, left)]

    def stage(self):
        if self._stage is None:
            s = stage.Stage()
            for k, space in enumerate(self.spaces):
                self.build_space(s, k, space)
            self._stage = s
        return self._stage

    def build_space(self, s, k, space):
        ox = self.centre(k)
        x0, x1, z0, z1 = WALKABLE
        # The floor: the walkable part drawn lighter, the rest darker; one
        # ground under the whole space, out to the camera.
        floor = ground(ox + x0, ox + x1, z0, z1, 0, lighter(self.floor, 18))
        rest = [(ox - HALF, ox + x0, FRONT, HALF), (ox + x1, ox + HALF, FRONT, HALF), (ox + x0, ox + x1, z1, HALF),
                (ox + x0, ox + x1, FRONT, z0)]
        for a, b, c, d in rest:
            floor += ground(a, b, c, d, 0, self.floor)
        s.add(f"floor{k}", floor, frame="WG_Floor")
        wall = space.wall or self.wall
        s.add(f"walls{k}", panel_z(ox - HALF, ox + HALF, 0, WALL_HEIGHT, HALF, wall)
              + panel_x(FRONT, HALF, 0, WALL_HEIGHT, ox - HALF, lighter(wall, 12), 1)
              + panel_x(FRONT, HALF, 0, WALL_HEIGHT, ox + HALF, lighter(wall, -12), -1), frame="Walls")
        # Skirting along the three walls.
        skirting = lighter(wall, -40)
        s.add(f"skirting{k}", panel_z(ox - HALF, ox + HALF, 0, 12, HALF - 1, skirting)
              + panel_x(FRONT, HALF, 0, 12, ox - HALF + 1, skirting, 1)
              + panel_x(FRONT, HALF, 0, 12, ox + HALF - 1, skirting, -1), frame=None)
        THEMES[space.theme](s, ox)
        for ident, side, index, label, _, _, _ in self.doors(k):
            door(s, ident, ox, side, index, label)
        for extra in self.extras:
            if extra.viewpoint == space.viewpoint and extra.build is not None:
                extra.build(s, ox)

    def camera_entry(self, k):
        ox = self.centre(k)
        eye = (CAMERA_EYE[0] + ox, CAMERA_EYE[1], CAMERA_EYE[2])
        target = (CAMERA_TARGET[0] + ox, CAMERA_TARGET[1], CAMERA_TARGET[2])
        return [("position", numbers(eye)), ("target", numbers(target)), ("fovx", "1.2"), ("znear", "10"),
                ("zfar", "10000")]

    def view(self, viewpoint):
        k = [space.viewpoint for space in self.spaces].index(viewpoint)
        if viewpoint not in self._views:
            top = lighter(self.spaces[k].wall or self.wall, -30)
            self._views[viewpoint] = self.stage().render(stage.camera_of(self.camera_entry(k)), top)
        return self._views[viewpoint]

    # The scene's files.

    def waypoints(self):
        found = []
        for k in range(len(self.spaces)):
            middle = self.middle(k)
            names = [f"wp_{self.spaces[k].viewpoint}_{ident}" for ident, *_ in self.doors(k)]
            for name, (ident, side, index, label, scene, viewpoint, target) in zip(names, self.doors(k)):
                links = [f"wp_{self.spaces[k].viewpoint}_middle"]
                if scene is None:
                    j = [s.viewpoint for s in self.spaces].index(viewpoint)
                    back = [d for d in self.doors(j) if d[5] == self.spaces[k].viewpoint][0]
                    links.append(f"wp_{viewpoint}_{back[0]}")
                found.append((name, target, None, links))
            found.append((f"wp_{self.spaces[k].viewpoint}_middle", middle, None, names))
        return found

    def middle(self, k):
        """The middle waypoint of space k: before the middle of its floor, or
        the nearest point to it where the detective, arriving there, stands
        clear of the characters the space shows."""
        ox = self.centre(k)
        people = self.people(k)
        if not people:
            return (ox, -100)
        clear = stage.clear_of(self.view(self.spaces[k].viewpoint), people)
        return stage.stand_point(self.walkable_floor(k), [], ox, -100, clear=clear)

    def start_waypoint(self, k):
        """The waypoint at the door the player comes in by: the first exit
        for space 0, the door from space 0 for the others; the middle of a
        space without doors."""
        doors = self.doors(k)
        return f"wp_{self.spaces[k].viewpoint}_{doors[0][0] if doors else 'middle'}"

    def scene_file(self):
        viewpoints = []
        for k, space in enumerate(self.spaces):
            entry = [("background", space.background), ("depthmesh", self.mesh), ("camera", [("id", f"cam0{k + 1}")]),
                     ("hotspots", f"hotspots_{space.viewpoint}"), ("startwaypoint", self.start_waypoint(k)),
                     ("startdirection", numbers([-1, 0, 0] if k == 0 else [1, 0, 0])),
                     ("shadowcaster", f"overhead{k + 1}")]
            if space.closeups:
                entry.append(("closeups", space.closeups))
            sprites = self.displays().get(space.viewpoint) if self.displays is not None else None
            if sprites:
                entry.append(("displaygroup", [("id", "displaygroup"),
                                               ("sprites", [(str(i + 1), e) for i, e in enumerate(sprites)])]))
            viewpoints.append((space.viewpoint, entry))
        return [
            ("defaultviewpoint", self.spaces[0].viewpoint),
            ("characters", [("player", [("tarno", [("data", "tarno.txt")])]), ("npcs", self.npcs)]),
            ("viewpoints", viewpoints),
        ]

    def lights(self):
        """The riverbank's sun lights the player; a lamp high over each
        space, switched off, casts his shadow down onto the floor, short
        enough to stay clear of the walls from every place he walks."""
        sun = [entry for entry in lighting.LIGHTS if entry[0] == "sun"]
        return sun + [lighting.shadow_light(f"overhead{k + 1}", (self.centre(k), OVERHEAD_HEIGHT, -100))
                      for k in range(len(self.spaces))]

    def target(self, viewpoint, ident):
        for extra in self.extras:
            if extra.viewpoint == viewpoint and extra.ident == ident and extra.person is not None:
                return ("person", extra.person)
        # Doors are seen askew on the side walls: their outline fits them.
        return ("outline" if ident.startswith(("exit_", "to_")) else "thing", ident)

    def walkable_floor(self, k):
        """The walkable outline of space k (none of its floor is an obstacle)."""
        x0, x1, z0, z1 = WALKABLE
        ox = self.centre(k)
        return [[(ox + x0, z0), (ox + x1, z0), (ox + x1, z1), (ox + x0, z1)]]

    def interest(self, k, extra):
        """The evidence entry of an extra's point of interest."""
        clear = stage.clear_of(self.view(self.spaces[k].viewpoint), self.people(k))
        if extra.person is not None:
            x, _, z = extra.person
            ground = stage.stand_point(self.walkable_floor(k), [], x, z - stage.INTEREST_FRONT, clear=clear)
            return [("coords", numbers((x, 160, z))), ("vcoords", numbers(ground))]
        return stage.thing_interest(self.stage(), extra.ident, self.walkable_floor(k), [], clear,
                                    self.view(self.spaces[k].viewpoint))

    def people(self, k):
        """Where the scene's other characters shown in space k stand."""
        viewpoint = self.spaces[k].viewpoint
        found = []
        for _, entry in self.npcs:
            values = dict(entry)
            if viewpoint in values.get("viewpoints", viewpoint).split("|"):
                found.append(tuple(float(v) for v in values["position"].split("|")))
        return found

    def evidence(self):
        """(ident, entry) of every extra's point of interest, made once: the
        placing of the hotspots may move a ground point (restand)."""
        if getattr(self, "_evidence", None) is None:
            self._evidence = {extra.ident: self.interest(k, extra) for k, space in enumerate(self.spaces)
                              for extra in self.extras if extra.viewpoint == space.viewpoint}
        return list(self._evidence.items())

    def restand(self, viewpoint, ident, keep):
        """A ground point before the extra's thing where the detective's
        figure keeps clear of keep, as interest() picks one."""
        k = [space.viewpoint for space in self.spaces].index(viewpoint)
        extra = next((e for e in self.extras if e.viewpoint == viewpoint and e.ident == ident), None)
        if extra is None or extra.person is not None:
            return None
        view = self.view(viewpoint)
        apart = stage.clear_of(view, self.people(k))

        def clear(x, z):
            figure = stage.figure_rect(view.camera, x, z, stage.FIGURE_RADIUS + stage.STOP_DISTANCE)
            return apart(x, z) and not any(stage.rects_overlap(figure, rect) for rect in keep)
        try:
            return stage.thing_ground(self.stage(), ident, self.walkable_floor(k), [], clear, view)
        except ValueError:
            return None

    def arrival(self, scene, viewpoint):
        """Where the door out to scene's viewpoint puts the player: before
        that viewpoint's door back into this scene when scene is a Room with
        one, the point arrivals gives, or None (the viewpoint's start)."""
        if scene in self.arrivals:
            return self.arrivals[scene]
        other = stage.LAYOUTS.get(scene)
        if not isinstance(other, Room):
            return None
        j = [s.viewpoint for s in other.spaces].index(viewpoint)
        back = [door for door in other.doors(j) if door[4] == self.scene_id]
        return back[0][6] if back else None

    def hotspots(self, k):
        viewpoint = self.spaces[k].viewpoint
        entries = []
        gates = {"exit_" + exit_[0].split("/")[-1]: exit_[3] for exit_ in self.exits if len(exit_) > 3}
        for ident, side, index, label, scene, target_viewpoint, target in self.doors(k):
            navigate = [("enabled", "script[true]")]
            if ident in gates and k == 0:
                condition, line = gates[ident]
                navigate.append(("conditional", [("condition", condition), ("unsatisfied", line)]))
            if scene is not None:
                navigate.append(("sceneid", scene))
                arrival = self.arrival(scene, target_viewpoint)
                if arrival is not None:
                    navigate.append(("arrivalpos", numbers(arrival)))
            navigate += [("viewpointid", target_viewpoint), ("targetpos", numbers(target)),
                         ("cursordirection", "right" if side > 0 else "left")]
            entries.append([("type", "navigate"), ("id", ident), ("enabled", "script[true]"), ("boundary", None),
                            ("data", []), ("typedata", [("navigate", navigate)])])
        entries += [stage.with_interest(extra.entry, extra.ident,
                                        stage.INTEREST_RADIUS if extra.person is None else stage.PERSON_RADIUS)
                    for extra in self.extras if extra.viewpoint == viewpoint]
        self.evidence()
        return self.place(viewpoint, [(str(i + 1), entry) for i, entry in enumerate(entries)], self._evidence)

    def write(self, data):
        folder = self.folder
        data.write_proplist(f"{folder}/scene.txt", self.scene_file())
        data.write_proplist(f"{folder}/cameras.txt", [(f"cam0{k + 1}", self.camera_entry(k))
                                                      for k in range(len(self.spaces))])
        data.write_bytes(f"{folder}/{self.mesh}", self.stage().depth_mesh())
        data.write_proplist(f"{folder}/lights_low.txt", self.lights())
        x0, x1, z0, z1 = WALKABLE
        # Each character stands in a hole of the floor (navigation.with_people).
        people = [(name, tuple(float(v) for v in dict(entry)["position"].split("|"))) for name, entry in self.npcs]
        areas, waypoints = with_people([
            (f"PS0{k + 1}(WG_Floor)(cam0{k + 1})",
             [self.centre(k) + x0, z0, self.centre(k) + x1, z0, self.centre(k) + x1, z1, self.centre(k) + x0, z1])
            for k in range(len(self.spaces))], self.waypoints(), [(name, (p[0], p[2])) for name, p in people])
        data.write_proplist(f"{folder}/navigation.txt", areas_file(areas))
        data.write_proplist(f"{folder}/waypoints.txt", waypoints_file(waypoints))
        painted = {id(label) for space in self.spaces for label in self.view(space.viewpoint).painted}
        for label in self.stage().labels:
            if id(label) not in painted:
                raise ValueError(f"{self.scene_id}: {label.text!r} on {label.thing} does not read where it shows")
        for k, space in enumerate(self.spaces):
            data.write_bytes(f"{folder}/{space.background}", self.view(space.viewpoint).picture.tga())
            data.write_proplist(f"{folder}/hotspots_{space.viewpoint}.txt", self.hotspots(k))
        # After the hotspots: placing their cursors may move a ground point.
        if self.extras:
            data.write_proplist(f"{folder}/evidence.txt", self.evidence())
        for file, entries in self.closeups.items():
            data.write_proplist(f"{folder}/{file}", entries)
        for file, content in self.pictures.items():
            # A picture costly to draw comes as the function that draws it.
            data.write_bytes(f"{folder}/{file}", content() if callable(content) else content)


def door(s, ident, ox, side, index, label):
    """A door in the left (side -1) or right (side 1) wall with its label
    on a sign above it; doors on one wall stand DOOR_STEP apart toward the back."""
    x = ox + side * (HALF - 1)
    za, zb = DOOR_Z[0] + DOOR_STEP * index, DOOR_Z[1] + DOOR_STEP * index
    faces = panel_x(za - 10, zb + 10, 0, DOOR_HEIGHT + 10, x, (200, 195, 180), -side)
    faces += panel_x(za, zb, 0, DOOR_HEIGHT, x - side, (96, 62, 38), -side)
    faces += panel_x(za + 15 if side > 0 else zb - 30, za + 30 if side > 0 else zb - 15, 100, 115, x - 2 * side,
                     (220, 190, 90), -side)
    faces += panel_x(za - SIGN_REACH, zb + SIGN_REACH, *SIGN_SPAN, x, SIGN, -side)
    s.add(ident, faces, frame=None)
    s.label(ident, (x - 3 * side, sum(SIGN_SPAN) / 2, (za + zb) / 2), label, DARK, zb - za + 2 * SIGN_REACH,
            SIGN_SCALE, along=(0, 0, 1), smallest=SIGN_SCALE)


# Furniture after the theme of a space, along its back wall (z beyond the
# walkable floor's back edge) and in its back corners.
BACK = HALF - 5


def bed(s, ox, x0, colour=(170, 60, 60)):
    s.add("bed", box(ox + x0, ox + x0 + 180, 0, 45, 150, BACK, (110, 75, 50), top=(235, 235, 225))
          + box(ox + x0 + 10, ox + x0 + 170, 45, 55, 165, 260, colour)
          + box(ox + x0, ox + x0 + 180, 0, 110, BACK - 15, BACK, (110, 75, 50)))


def nightstand(s, ox, x0):
    s.add("nightstand", box(ox + x0, ox + x0 + 50, 0, 55, BACK - 55, BACK, (110, 75, 50)))


def table_and_chair(s, ox, x0):
    legs = []
    for lx, lz in ((x0, 170), (x0 + 100, 170), (x0, 260), (x0 + 100, 260)):
        legs += box(ox + lx, ox + lx + 8, 0, 72, lz, lz + 8, (100, 70, 45))
    s.add("table", box(ox + x0, ox + x0 + 108, 72, 78, 170, 268, (100, 70, 45), top=(150, 110, 70)) + legs)
    s.add("chair", box(ox + x0 + 120, ox + x0 + 165, 0, 45, 200, 245, (120, 80, 50))
          + box(ox + x0 + 160, ox + x0 + 165, 45, 100, 200, 245, (120, 80, 50)))


def wardrobe(s, ox, x0):
    s.add("wardrobe", box(ox + x0, ox + x0 + 110, 0, 210, BACK - 60, BACK, (120, 85, 55))
          + panel_z(ox + x0 + 54, ox + x0 + 56, 10, 200, BACK - 61, (60, 40, 25)))


def window(s, ox, x0):
    s.add("window", panel_z(ox + x0, ox + x0 + 150, 110, 240, HALF - 1, (220, 220, 215))
          + panel_z(ox + x0 + 8, ox + x0 + 142, 118, 232, HALF - 2, (40, 60, 100))
          + panel_z(ox + x0 + 72, ox + x0 + 78, 118, 232, HALF - 3, (220, 220, 215)), frame=None)


def bedroom(s, ox):
    bed(s, ox, -330)
    nightstand(s, ox, -140)
    wardrobe(s, ox, 200)
    window(s, ox, -40)


def kitchen(s, ox):
    s.add("counter", box(ox - 330, ox + 80, 0, 90, BACK - 70, BACK, (200, 200, 195), top=(120, 120, 125)))
    s.add("sink", panel_z(ox - 200, ox - 90, 60, 88, BACK - 71, (90, 90, 100)), frame=None)
    s.add("fridge", box(ox + 150, ox + 250, 0, 190, BACK - 80, BACK, (230, 230, 235))
          + panel_z(ox + 230, ox + 236, 90, 150, BACK - 81, (120, 120, 120)))
    window(s, ox, -290)


def kitbath(s, ox):
    s.add("bath", box(ox - 330, ox - 160, 0, 60, 160, BACK, (235, 235, 240), top=(120, 170, 200)))
    s.add("sink", box(ox - 60, ox + 20, 60, 90, BACK - 55, BACK, (235, 235, 240))
          + box(ox - 30, ox - 10, 0, 60, BACK - 40, BACK - 20, (200, 200, 205)))
    s.add("counter", box(ox + 100, ox + 330, 0, 90, BACK - 70, BACK, (180, 150, 110), top=(110, 110, 115)))


# The post boxes on the wall: 4 rows of 5, numbered from the top left as the
# close-up of them numbers them (1201 on); box 1207 (BOX_1207) is a thing
# of its own, which its puzzle opens.
BOX_1207 = "box1207"


def mailboxes(s, ox):
    faces = panel_z(ox - 330, ox + 60, 40, 240, HALF - 1, (120, 110, 90))
    opened = []
    for row in range(4):
        for col in range(5):
            bx, by = ox - 322 + col * 76, 50 + (3 - row) * 47
            door = panel_z(bx, bx + 70, by, by + 40, HALF - 2, (170, 160, 130))
            door += panel_z(bx + 25, bx + 45, by + 26, by + 32, HALF - 3, (60, 60, 60))
            if 1201 + row * 5 + col == 1207:
                opened = door
            else:
                faces += door
    s.add("mailboxes", faces, frame=None)
    s.add(BOX_1207, opened, frame=None)
    s.add("counter", box(ox + 110, ox + 330, 0, 100, 200, 290, (90, 100, 130), top=(160, 150, 130)))


def dead_body(s, ox):
    """The bed the body lies on at the left, its right side free for the
    detective to stand at, the nightstand in the right corner."""
    bed(s, ox, -330, (120, 120, 160))
    nightstand(s, ox, 270)
    window(s, ox, 100)


def stairs_bedroom(s, ox):
    steps = []
    for k in range(7):
        steps += box(ox + 20 + 44 * k, ox + 64 + 44 * k, 0, 32 * (k + 1), BACK - 90, BACK, (150, 120, 90))
    s.add("stairs", steps)
    bed(s, ox, -330, (90, 130, 90))


def living(s, ox):
    s.add("sofa", box(ox - 330, ox - 120, 0, 45, 250, BACK, (90, 110, 150))
          + box(ox - 330, ox - 120, 45, 90, BACK - 20, BACK, (80, 100, 140)))
    table_and_chair(s, ox, 40)
    window(s, ox, -90)


def hall(s, ox):
    s.add("coat_rack", box(ox - 220, ox - 210, 0, 180, BACK - 20, BACK - 10, (80, 60, 40))
          + box(ox - 250, ox - 180, 170, 180, BACK - 25, BACK - 5, (80, 60, 40)))
    s.add("cupboard", box(ox + 60, ox + 260, 0, 120, BACK - 55, BACK, (130, 95, 60)))


def hotel(s, ox):
    bed(s, ox, -330, (160, 140, 80))
    table_and_chair(s, ox, 120)
    window(s, ox, -100)


def guestroom(s, ox):
    """A hotel room whose back right corner is left free (for a guest book's
    stand there): the bed at the left, the table and its chair left of the
    middle under the window."""
    bed(s, ox, -330, (160, 140, 80))
    table_and_chair(s, ox, -110)
    window(s, ox, -140)


def store(s, ox):
    crates = []
    for cx, cz, height in ((-330, 220, 100), (-230, 240, 100), (-330, 220, 200), (200, 240, 100), (120, 200, 90)):
        # A crate stands on the floor or on the crate below it.
        crates += box(ox + cx, ox + cx + 100, max(0, height - 100), height, cz, cz + 100, (160, 120, 70),
                      top=(185, 145, 90))
    s.add("crates", crates)
    shelves = box(ox - 150, ox + 100, 0, 240, BACK - 45, BACK, (110, 110, 115))
    for k in range(4):
        shelves += panel_z(ox - 145, ox + 95, 40 + 60 * k, 46 + 60 * k, BACK - 46, (150, 150, 155))
    s.add("shelves", shelves)


def office(s, ox):
    """The precinct's desk in the right corner at the back, short of the
    case board on the right wall."""
    s.add("desk", box(ox + 170, ox + 310, 0, 75, 170, 260, (110, 80, 50), top=(140, 100, 65)))


THEMES = {"bedroom": bedroom, "kitchen": kitchen, "kitbath": kitbath, "mailboxes": mailboxes,
          "dead_body": dead_body, "stairs_bedroom": stairs_bedroom, "living": living, "hall": hall, "hotel": hotel,
          "guestroom": guestroom,
          "store": store, "office": office}


def theme_of(viewpoint):
    name = viewpoint[3:] if viewpoint.startswith("vp_") else viewpoint
    for theme in ("stairs_bedroom", "dead_body", "bedroom", "kitbath", "kitchen", "mailboxes"):
        if theme in name:
            return theme
    return "hall" if name == "start" else "living"
