"""//scenes/case01/riverbank: the walking data of the sample scene and its
depth mesh, at the engine's scale (1 unit = 1 cm; the engine's walking
constants: stop within 4, near notices at 30 and 40).

"riverbank.kvm" (older mesh format): the root "Room"; the ground
"WG_Floor" (y = 0, x -500..100, z -500..500); the ground "WG_Stairs"
(x 100..500, z -500..500): flat at y = 0 up to x = STAIR_FOOT_X, a ramp up
to y = STAIR_HEIGHT at x = STAIR_HEAD_X, then the landing; the wall "Wall"
(z = 500, x -500..500, 300 high).

"navigation.txt": walkable area "PS01(WG_Floor)(cam01)" (x -500..100),
walkable area "PS02(WG_Stairs)(cam02)" (x 100..500) and the obstacle
"OB01(WG_Floor)" (x and z -300..-100, inside the first area). Keys carry
the ground and camera in parentheses; "coords" are x0|z0|x1|z1... of the
closed outline.

"waypoints.txt": wp_door (-400, 400), wp_mid (0, 0), wp_bottom (200, -200,
"bottomstair", at the foot of the stairs) and wp_top (400, -400,
"topstair", on the landing), linked both ways in a chain door - mid -
bottom - top."""

from .meshes import IDENTITY, NO_FACE, i32, material, older_frame, older_mesh, u32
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
    ("wp_mid", (0, 0), None, ["wp_door", "wp_bottom"]),
    ("wp_bottom", (200, -200), "bottomstair", ["wp_mid", "wp_top"]),
    ("wp_top", (400, -400), "topstair", ["wp_bottom"]),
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


def adjacency(indices):
    """Per face and edge (a, b), the face holding the edge (b, a), else none."""
    faces = [indices[i:i + 3] for i in range(0, len(indices), 3)]
    owner = {}
    for f, face in enumerate(faces):
        for k in range(3):
            owner[(face[k], face[(k + 1) % 3])] = f
    return [owner.get((face[(k + 1) % 3], face[k]), NO_FACE) for face in faces for k in range(3)]


def strip_ground(xs, z0, z1, height=ground_height):
    """A ground of quads between the x values, each point at the ground's
    height, normals up (format 7: position and normal)."""
    up = (0.0, 1.0, 0.0)
    vertices = []
    for x in xs:
        y = height(x)
        vertices.append((float(x), y, float(z0)) + up)
        vertices.append((float(x), y, float(z1)) + up)
    indices = []
    for q in range(len(xs) - 1):
        a, b, c, d = 2 * q, 2 * q + 1, 2 * q + 3, 2 * q + 2
        indices += [a, b, c, a, c, d]
    faces = len(indices) // 3
    return older_mesh([material(diffuse=(0.5, 0.5, 0.5, 1))], 7, vertices, indices, [(0, faces, 0, len(vertices))],
                      adjacency=adjacency(indices))


def riverbank_room():
    none = 0xFFFF
    h = ROOM_HALF
    floor = strip_ground([-h, SPLIT_X], -h, h)
    stairs = strip_ground([SPLIT_X, STAIR_FOOT_X, STAIR_HEAD_X, h], -h, h)
    wall = older_mesh([material(diffuse=(0.8, 0.7, 0.6, 1))], 1,
                      [(-h, 0.0, h), (-h, WALL_HEIGHT, h), (h, WALL_HEIGHT, h), (h, 0.0, h)],
                      [0, 1, 2, 0, 2, 3], [(0, 2, 0, 4)])
    frames = [older_frame(1, IDENTITY, IDENTITY, none, 2, 0, "Room"),
              older_frame(2, IDENTITY, IDENTITY, 3, none, 0x8001, "WG_Floor", floor),
              older_frame(3, IDENTITY, IDENTITY, 4, none, 0x8001, "WG_Stairs", stairs),
              older_frame(4, IDENTITY, IDENTITY, none, none, 1, "Wall", wall)]
    return b"KVM " + u32(1) + i32(len(frames)) + i32(0) + b"".join(frames)


def flat_room():
    """A depth mesh of the same size without stairs: the ground "WG_Floor"
    (y = 0, x and z -500..500) and the wall "Wall" (z = 500)."""
    none = 0xFFFF
    h = ROOM_HALF
    floor = strip_ground([-h, h], -h, h, lambda x: 0.0)
    wall = older_mesh([material(diffuse=(0.8, 0.7, 0.6, 1))], 1,
                      [(-h, 0.0, h), (-h, WALL_HEIGHT, h), (h, WALL_HEIGHT, h), (h, 0.0, h)],
                      [0, 1, 2, 0, 2, 3], [(0, 2, 0, 4)])
    frames = [older_frame(1, IDENTITY, IDENTITY, none, 2, 0, "Room"),
              older_frame(2, IDENTITY, IDENTITY, 3, none, 0x8001, "WG_Floor", floor),
              older_frame(3, IDENTITY, IDENTITY, none, none, 1, "Wall", wall)]
    return b"KVM " + u32(1) + i32(len(frames)) + i32(0) + b"".join(frames)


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
    data.write_bytes(f"{FOLDER}/riverbank.kvm", riverbank_room())
