"""Low-polygon people for the sample case, in centimetres (1 unit = 1 cm):
feet on y = 0, the face toward -z, the right side toward +x.

A body is a skinned mesh of closed blocks (eight corners each, the top face
may be narrower or wider than the bottom one), every block carried whole by
one bone and coloured by one material. Each block face has its own four
vertices (flat shading); the weld map joins a block's vertices that share a
place, so the welded triangles of every block close up and the shadow
volume built from them pairs every edge. Blocks never share corners with
one another.

The frame tree of a person:

    Biped
      Biped_Spine              the waist, SPINE_HEIGHT above the feet
        BN_Neck
          BN_Head
        Biped_R_UpperArm       right shoulder
          Biped_R_Hand         right wrist; props are held here
        Biped_L_UpperArm
          Biped_L_Hand
      Biped_R_Thigh            right hip
      Biped_L_Thigh
      <body frame>             the skinned mesh (identity)
      <badge frame>            optional static mesh on the chest

A build may give the person a girth (the body's breadth and depth against
the detective's, the head kept), a long coat (its skirt hangs from each
thigh to the knee, so that it swings with the legs) and a hat on the head
(people.HATS); parts without a colour in the build's colours are left out.

Clips turn frames about their own places and move only "Biped", so the
sample's clips pose these bodies as they pose the small test character.

The neck and the head lie along their frames' x axis, as the bones of a
biped do: their frames' x runs up the body, y toward its left (-x) and z
toward its back (HEAD_AXES). The interview's look-at turns the neck about its x (the head
turns aside) and the head about the neck's y (it nods); with the body's
axes they would tilt the head back and sideways instead.
"""

from .meshes import (IDENTITY, Frame, bone, material, mesh_record, subset, translation, vertex_buffer,
                     welded_faces)

SKINNED_KIND = 1


class Build:
    """Proportions of one person: every height is scaled by height / 180,
    breadths and depths of the body (not of the head) by girth as well."""

    def __init__(self, height, colours, girth=1.0, coat_length="short", hat=None):
        self.k = height / 180.0
        self.colours = colours  # part -> texture file
        self.girth, self.coat_length, self.hat = girth, coat_length, hat

    def y(self, value):
        return value * self.k

    def w(self, value):
        return value * self.k * self.girth


def build_of(person, colours):
    """The build of a people.Person, its parts coloured by colours."""
    return Build(person.height, colours, person.girth, person.coat_length, person.hat)


# The rows of the neck's and the head's turn in the body: their x, y and z
# axes (see above).
HEAD_AXES = ((0.0, 1.0, 0.0), (-1.0, 0.0, 0.0), (0.0, 0.0, 1.0))
TURNED = {"BN_Neck", "BN_Head"}


def turned(rows, place):
    """The matrix of a frame turned by rows (its axes) standing at place."""
    return tuple(v for row in rows for v in (*row, 0.0)) + (*place, 1.0)


def transposed(rows):
    return tuple(tuple(rows[c][r] for c in range(3)) for r in range(3))


def times(place, rows):
    """The row vector place times the 3 x 3 matrix rows."""
    return tuple(sum(place[k] * rows[k][c] for k in range(3)) for c in range(3))


def axes_of(name):
    return HEAD_AXES if name in TURNED else ((1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0))


def joints(build):
    """Bone -> (parent, place of the joint in the body)."""
    y = build.y
    return {
        "Biped": (None, (0.0, 0.0, 0.0)),
        "Biped_Spine": ("Biped", (0.0, y(95), 0.0)),
        "BN_Neck": ("Biped_Spine", (0.0, y(148), 0.0)),
        "BN_Head": ("BN_Neck", (0.0, y(156), 0.0)),
        "Biped_R_UpperArm": ("Biped_Spine", (y(22), y(144), 0.0)),
        "Biped_R_Hand": ("Biped_R_UpperArm", (y(23), y(84), 0.0)),
        "Biped_L_UpperArm": ("Biped_Spine", (-y(22), y(144), 0.0)),
        "Biped_L_Hand": ("Biped_L_UpperArm", (-y(23), y(84), 0.0)),
        "Biped_R_Thigh": ("Biped", (y(9), y(93), 0.0)),
        "Biped_L_Thigh": ("Biped", (-y(9), y(93), 0.0)),
    }


def blocks(build):
    """(bone, part, (x0, x1), (y0, y1), (z0, z1), top inset in x): the body's
    blocks; the top face is narrower by the inset on each side (wider when
    negative)."""
    y, w = build.y, build.w
    out = []
    for side, sign in (("R", 1), ("L", -1)):
        def xs(a, b):
            return (min(sign * w(a), sign * w(b)), max(sign * w(a), sign * w(b)))
        thigh, arm, hand = f"Biped_{side}_Thigh", f"Biped_{side}_UpperArm", f"Biped_{side}_Hand"
        out += [
            (thigh, "shoes", xs(4, 15), (0.0, y(8)), (-w(16), w(6)), 0.0),
            (thigh, "trousers", xs(4.5, 14.5), (y(8), y(92)), (-w(6), w(6)), -w(1)),
            (arm, "coat", xs(17, 27), (y(100), y(146)), (-w(5.5), w(5.5)), 0.0),
            (arm, "skin", xs(19, 26), (y(72), y(100)), (-w(4.5), w(4.5)), 0.0),
            (hand, "skin", xs(19.5, 25.5), (y(66), y(86)), (-w(4), w(4)), 0.0),
        ]
        if build.coat_length == "long":
            # The coat's skirt over the thigh, from the hip to below the knee.
            out.append((thigh, "coat", xs(1, 16.5), (y(46), y(93)), (-w(8.5), w(8.5)), w(1)))
    out += [
        ("Biped_Spine", "coat", (-w(17), w(17)), (y(70), y(100)), (-w(11), w(11)), w(1)),
        ("Biped_Spine", "coat", (-w(18), w(18)), (y(100), y(148)), (-w(11), w(11)), -w(3)),
        ("BN_Neck", "skin", (-y(5), y(5)), (y(146), y(158)), (-y(5), y(5)), 0.0),
        ("BN_Head", "skin", (-y(9.5), y(9.5)), (y(156), y(178)), (-y(11), y(10)), y(1)),
        ("BN_Head", "skin", (-y(1.5), y(1.5)), (y(164), y(170)), (-y(14), -y(10.5)), 0.0),
    ]
    if build.hat is None:
        out.append(("BN_Head", "hair", (-y(10), y(10)), (y(172), y(181)), (-y(9), y(11)), y(2)))
    else:
        # Under a hat the hair shows at the back and the sides.
        out.append(("BN_Head", "hair", (-y(10), y(10)), (y(165), y(175)), (-y(6), y(11)), 0.0))
        out += [("BN_Head", part, (-y(a), y(a)), (y(b0), y(b1)), (y(c0), y(c1)), y(inset))
                for part, a, (b0, b1), (c0, c1), inset in HAT_BLOCKS[build.hat]]
    return out


# Each hat's blocks on the head: (part, half width, (y0, y1), (z0, z1), top
# inset), in the body of the 180 cm detective (the face toward -z).
HAT_BLOCKS = {
    "fedora": [("hat", 11.5, (175.5, 177.5), (-11.5, 11.0), 0.0),
               ("hat", 9.5, (177.5, 187.0), (-9.5, 10.5), 1.5),
               ("trim", 9.8, (177.5, 180.0), (-9.8, 10.8), 0.0)],
    "flatcap": [("hat", 10.5, (174.0, 180.0), (-11.5, 10.5), -0.5),
                ("hat", 8.0, (174.0, 175.5), (-16.5, -11.5), 0.0)],
    "watchcap": [("hat", 10.3, (170.0, 184.0), (-10.3, 10.8), 2.5),
                 ("trim", 10.6, (169.5, 174.0), (-10.6, 11.1), 0.0)],
    "peakedcap": [("trim", 10.2, (173.5, 178.5), (-10.8, 10.6), 0.0),
                  ("hat", 11.5, (178.5, 183.5), (-12.5, 12.0), -1.0),
                  ("trim", 8.0, (173.5, 175.0), (-17.0, -10.8), 0.0)],
}


def reach(build):
    """How far the body reaches on the floor from the line through its
    feet's place: the farthest block corner from that line, so that a
    circle of this radius round the feet holds the body however it turns."""
    return max(max(abs(v) for v in x) ** 2 + max(abs(v) for v in z) ** 2
               for _, _, x, _, z, _ in blocks(build)) ** 0.5


def head(build):
    """The head's blocks' lowest and highest y and farthest reach from the
    body's upright axis: (y0, y1, reach)."""
    found = [(y, x, z) for bone_name, _, x, y, z, _ in blocks(build) if bone_name == "BN_Head"]
    return (min(y[0] for y, _, _ in found), max(y[1] for y, _, _ in found),
            max(max(abs(v) for v in x) ** 2 + max(abs(v) for v in z) ** 2 for _, x, z in found) ** 0.5)


def top(build):
    """The height of the top of the body."""
    return max(y[1] for _, _, _, y, _, _ in blocks(build))


def corners(x, y, z, inset):
    """The block's eight corners: bit 0 picks x, bit 1 y, bit 2 z."""
    out = []
    for i in range(8):
        top = i & 2
        dx = inset if top else 0.0
        out.append((x[1] - dx if i & 1 else x[0] + dx, y[1] if top else y[0], z[1] if i & 4 else z[0]))
    return out


# Each face: its four corners in order round the face, and its outward axis.
FACES = [((0, 4, 6, 2), (-1, 0, 0)), ((1, 3, 7, 5), (1, 0, 0)), ((0, 1, 5, 4), (0, -1, 0)),
         ((2, 6, 7, 3), (0, 1, 0)), ((0, 2, 3, 1), (0, 0, -1)), ((4, 5, 7, 6), (0, 0, 1))]
UVS = [(0, 1), (1, 1), (1, 0), (0, 0)]


def sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def unit(v):
    length = dot(v, v) ** 0.5
    return tuple(c / length for c in v)


def block_faces(points):
    """Four vertices (place, normal, uv) and two triangles (local indices)
    per face; a triangle's (b - a) x (c - a) points out of the block."""
    vertices, triangles = [], []
    for quad, axis in FACES:
        p = [points[i] for i in quad]
        normal = unit(cross(sub(p[1], p[0]), sub(p[2], p[0])))
        if dot(normal, axis) < 0:
            p.reverse()
            normal = tuple(-c for c in normal)
        base = len(vertices)
        vertices += [(q, normal, uv) for q, uv in zip(p, UVS)]
        triangles += [(base, base + 1, base + 2), (base, base + 2, base + 3)]
    return vertices, triangles


class Body:
    """The mesh record, its bones and the frame tree of one person."""

    def __init__(self, build, mesh_name, frame_name, badge=None):
        self.build, self.mesh_name, self.frame_name, self.badge = build, mesh_name, frame_name, badge
        self.joints = joints(build)
        vertices, weld, owner = [], [], []
        parts = {}
        for bone_name, part, x, y, z, inset in blocks(build):
            if part not in build.colours:
                continue
            block_vertices, triangles = block_faces(corners(x, y, z, inset))
            base = len(vertices)
            first = {}
            for i, (place, _, _) in enumerate(block_vertices):
                weld.append(first.setdefault(place, base + i))
                owner.append(bone_name)
            vertices += block_vertices
            parts.setdefault(part, []).extend(base + i for t in triangles for i in t)
        self.vertices, self.weld, self.owner = vertices, weld, owner
        # Subsets in the order of the build's colours.
        self.subsets = [(part, parts[part]) for part in build.colours if part in parts]

    def faces(self):
        return welded_faces([indices for _, indices in self.subsets], self.weld)

    def mesh(self):
        data = vertex_buffer(5, [place + normal + uv for place, normal, uv in self.vertices])
        records = [subset(len(indices) // 3, max(indices) + 1, indices, material(self.build.colours[part]))
                   for part, indices in self.subsets]
        all_indices = [i for _, indices in self.subsets for i in indices]
        record = mesh_record(self.mesh_name, 1, 0x11, data, all_indices, records, self.weld)
        bones = []
        for name in self.joints:
            influences = [(v, 1.0) for v, owner in enumerate(self.owner) if owner == name]
            if influences:
                # The inverse of the frame's place and turn in the body.
                back = transposed(axes_of(name))
                place = self.joints[name][1]
                bones.append(bone(name, influences, turned(back, times(tuple(-v for v in place), back))))
        return record + len(bones).to_bytes(4, "little") + b"".join(bones)

    def tree(self):
        frames = {}
        for name, (parent, place) in self.joints.items():
            origin = self.joints[parent][1] if parent else (0.0, 0.0, 0.0)
            # In the parent's axes: the turn relative to the parent's, the
            # place seen along the parent's axes.
            parent_axes = axes_of(parent)
            relative = tuple(times(row, transposed(parent_axes)) for row in axes_of(name))
            local = turned(relative, times(sub(place, origin), transposed(parent_axes)))
            frames[name] = Frame(name, local, turned(axes_of(name), place))
            if parent:
                frames[parent].children.append(frames[name])
        root = frames["Biped"]
        root.children.append(Frame(self.frame_name, IDENTITY, IDENTITY, mesh=self.mesh(), kind=SKINNED_KIND,
                                   faces=self.faces()))
        if self.badge is not None:
            name, place, mesh = self.badge
            root.children.append(Frame(name, translation(*place), translation(*place), mesh=mesh, kind=0))
        return root


def badge(texture, size=6.0):
    """A square plate of the given size, facing -z, centred on its frame."""
    h = size / 2
    normal = (0.0, 0.0, -1.0)
    corners = [((-h, -h, 0.0), (0, 1)), ((h, -h, 0.0), (1, 1)), ((h, h, 0.0), (1, 0)), ((-h, h, 0.0), (0, 0))]
    vertices = vertex_buffer(5, [p + normal + uv for p, uv in corners])
    indices = [0, 3, 2, 0, 2, 1]
    return mesh_record("Badge", 0, 0x11, vertices, indices, [subset(2, 4, indices, material(texture))])
