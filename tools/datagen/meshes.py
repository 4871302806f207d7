"""//meshes/: the sample mesh files, built field by field from the two mesh
file formats (all values little-endian; bool 1 byte; strings as a 32-bit
unit count, the UTF-16 units and a zero unit; matrices 16 floats row by row;
material colours r, g, b, a).

"detective.kvm1" (current format) is a character: the frame tree

    Biped
      Biped_Spine            (translation 0, 1, 0)
        BN_Head              (translation 0, 0.5, 0)
        Biped_R_Hand         (translation 0.4, 0, 0)
      Detective_Body         skinned mesh, vertex format 5
      Detective_Badge        static mesh, translation (0.1, 1.2, -0.2)

The skinned mesh "DetectiveBody" holds a body (subset 0, texture
"detective/coat.tga") and a head (subset 1, "detective/face.tga"), eight
vertices facing -z, a weld map (the head's lower corners share the body's
upper ones), adjacency, and the bones "Biped_Spine" (body, and half of the
head's lower corners) and "BN_Head". Both meshes have flags 0x11 (indexed,
visible).

"room.kvm" (older format) is a scene depth mesh: frame 0 "Room" (identity,
no mesh) whose child is the ground "WG_Floor" (y = 0, x and z -5..5, with
adjacency), whose sibling is the wall "Wall" (z = 5).

"detective/*.tga" under //textures are the 2 x 2 single-colour textures the
materials name (TEXTURE_COLOURS, blue, green, red, alpha).
"""

import struct

from .images import TOP_FIRST, tga_header

IDENTITY = (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
NO_FACE = 0xFFFFFFFF
TEXTURE_COLOURS = {
    "coat.tga": (0x30, 0x40, 0x90, 0xFF),
    "face.tga": (0x80, 0xB0, 0xE0, 0xFF),
    "badge.tga": (0x20, 0xC0, 0xE0, 0xFF),
}
VERTEX_STRIDES = {1: 12, 2: 28, 3: 20, 4: 40, 5: 32, 6: 48, 7: 24}


def name_hash(name):
    """HashString(name, 7, case kept): rotate left by 7, add each unit."""
    h = 0
    units = name.encode("utf-16-le")
    for (unit,) in struct.iter_unpack("<H", units):
        h = (((h << 7) | (h >> 25)) + unit) & 0xFFFFFFFF
    return h


def u32(v):
    return struct.pack("<I", v)


def i32(v):
    return struct.pack("<i", v)


def f32(v):
    return struct.pack("<f", v)


def boolean(v):
    return b"\x01" if v else b"\x00"


def string(text):
    units = text.encode("utf-16-le")
    return u32(len(units) // 2) + units + b"\x00\x00"


def matrix(values):
    return b"".join(f32(v) for v in values)


def translation(x, y, z):
    return IDENTITY[:12] + (x, y, z, 1)


def colour(r, g, b, a=1.0):
    return b"".join(f32(v) for v in (r, g, b, a))


def material(texture="", diffuse=(1, 1, 1, 1)):
    # Stored order: ambient, diffuse, emissive, power, specular, texture.
    return (colour(0.2, 0.2, 0.2) + colour(*diffuse) + colour(0, 0, 0) + f32(8.0) + colour(0.5, 0.5, 0.5)
            + string(texture))


def vertex_buffer(fmt, vertices):
    """vertices: one tuple of floats per vertex, in the format's element order."""
    data = b"".join(struct.pack(f"<{len(v)}f", *v) for v in vertices)
    stride = VERTEX_STRIDES[fmt]
    assert len(data) == stride * len(vertices)
    return i32(fmt) + i32(stride) + i32(len(vertices)) + i32(len(data)) + data


def index_buffer(indices, wide=False):
    size = 4 if wide else 2
    data = struct.pack(f"<{len(indices)}{'I' if wide else 'H'}", *indices)
    return i32(2 if wide else 1) + i32(size) + i32(len(indices)) + i32(len(data)) + data


def subset(face_count, vertex_count, indices, mat):
    return u32(face_count) + u32(vertex_count) + index_buffer(indices) + mat


def mesh_record(name, kind, flags, vertices, indices, subsets, weld_map=None, adjacency=()):
    out = f32(1.0) + string(name) + i32(kind) + i32(flags) + vertices + index_buffer(indices)
    out += i32(len(subsets)) + b"".join(subsets)
    out += boolean(weld_map is not None)
    if weld_map is not None:
        out += i32(len(weld_map)) + b"".join(i32(v) for v in weld_map)
    out += i32(len(adjacency)) + b"".join(u32(v) for v in adjacency[0::2])
    return out


def bone(name, influences, offset):
    """influences: (vertex, weight) pairs."""
    return (string(name) + u32(len(influences)) + b"".join(u32(v) for v, _ in influences)
            + b"".join(f32(w) for _, w in influences) + matrix(offset))


class Frame:
    """faces: for a skinned mesh, its triangles over welded vertices (see
    welded_faces), from which its shadow volume is built."""

    def __init__(self, name, local, combined, mesh=None, kind=0, children=(), faces=None):
        self.name, self.local, self.combined = name, local, combined
        self.mesh, self.kind, self.children = mesh, kind, list(children)
        self.faces = faces


def frames_in_order(frame):
    """The frame and everything under it in the order the current format
    stores them: a frame, then its children, then its next sibling."""
    yield frame
    for child in frame.children:
        yield from frames_in_order(child)


def frame_record(frame, sibling_chain=()):
    """The frame, its first child (with that child's siblings) and then its
    own next sibling, as the current format nests them."""
    out = u32(name_hash(frame.name)) + string(frame.name) + boolean(frame.mesh is not None)
    if frame.mesh is not None:
        out += i32(frame.kind) + frame.mesh
    out += matrix(frame.local) + matrix(frame.combined)
    out += boolean(bool(frame.children))
    if frame.children:
        out += frame_record(frame.children[0], frame.children[1:])
    out += boolean(bool(sibling_chain))
    if sibling_chain:
        out += frame_record(sibling_chain[0], sibling_chain[1:])
    return out


# The detective body's subsets (body, head) as index lists of its own
# vertices, and its weld map: the head's lower corners 4 and 5 are the same
# points as the body's upper corners 3 and 2.
DETECTIVE_BODY_SUBSETS = ([0, 3, 2, 0, 2, 1], [4, 7, 6, 4, 6, 5])
DETECTIVE_BODY_WELD = [0, 1, 2, 3, 3, 2, 6, 7]


def welded_faces(subset_indices, weld_map, vertex_starts=None):
    """A mesh's triangles over welded vertices: each subset's own index
    list in subset order, three indices a triangle, each index moved by the
    subset's vertex start (0 in the current format) and put through the
    weld map."""
    starts = vertex_starts or [0] * len(subset_indices)
    faces = []
    for indices, start in zip(subset_indices, starts):
        for f in range(len(indices) // 3):
            faces.append(tuple(weld_map[start + i] for i in indices[3 * f:3 * f + 3]))
    return faces


def detective_body():
    normal = (0.0, 0.0, -1.0)
    corners = [((-0.3, 0.0, 0.0), (0, 1)), ((0.3, 0.0, 0.0), (1, 1)), ((0.15, 1.2, 0.0), (1, 0)),
               ((-0.15, 1.2, 0.0), (0, 0)),
               ((-0.15, 1.2, 0.0), (0, 1)), ((0.15, 1.2, 0.0), (1, 1)), ((0.15, 1.6, 0.0), (1, 0)),
               ((-0.15, 1.6, 0.0), (0, 0))]
    vertices = vertex_buffer(5, [p + normal + uv for p, uv in corners])
    body, head = DETECTIVE_BODY_SUBSETS
    subsets = [subset(2, 4, body, material("detective/coat.tga")),
               subset(2, 8, head, material("detective/face.tga"))]
    weld = DETECTIVE_BODY_WELD
    adjacency = [NO_FACE, 2, 1, 0, NO_FACE, NO_FACE, NO_FACE, NO_FACE, 3, 2, NO_FACE, 0]
    record = mesh_record("DetectiveBody", 1, 0x11, vertices, body + head, subsets, weld, adjacency)
    bones = [bone("Biped_Spine", [(0, 1.0), (1, 1.0), (2, 1.0), (3, 1.0), (4, 0.5), (5, 0.5)],
                  translation(0, -1.0, 0)),
             bone("BN_Head", [(4, 0.5), (5, 0.5), (6, 1.0), (7, 1.0)], translation(0, -1.5, 0))]
    return record + u32(len(bones)) + b"".join(bones)


def detective_badge():
    normal = (0.0, 0.0, -1.0)
    corners = [((-0.05, -0.05, 0.0), (0, 1)), ((0.05, -0.05, 0.0), (1, 1)), ((0.05, 0.05, 0.0), (1, 0)),
               ((-0.05, 0.05, 0.0), (0, 0))]
    vertices = vertex_buffer(5, [p + normal + uv for p, uv in corners])
    indices = [0, 3, 2, 0, 2, 1]
    return mesh_record("Badge", 0, 0x11, vertices, indices, [subset(2, 4, indices, material("detective/badge.tga"))])


def detective():
    spine, head = translation(0, 1.0, 0), translation(0, 0.5, 0)
    hand = translation(0.4, 0, 0)
    badge = translation(0.1, 1.2, -0.2)
    tree = Frame("Biped", IDENTITY, IDENTITY, children=[
        Frame("Biped_Spine", spine, translation(0, 1.0, 0), children=[
            Frame("BN_Head", head, translation(0, 1.5, 0)),
            Frame("Biped_R_Hand", hand, translation(0.4, 1.0, 0)),
        ]),
        Frame("Detective_Body", IDENTITY, IDENTITY, mesh=detective_body(), kind=1),
        Frame("Detective_Badge", badge, badge, mesh=detective_badge(), kind=0),
    ])
    return boolean(True) + frame_record(tree)


def byte_name(text):
    data = text.encode("latin-1") + b"\x00"
    return u32(len(data)) + data


def older_mesh(materials, fmt, vertices, indices, subsets, adjacency=None):
    """subsets: (face start, face count, vertex start, vertex count)."""
    out = u32(len(materials)) + b"".join(materials) + vertex_buffer(fmt, vertices) + index_buffer(indices)
    out += u32(len(subsets))
    for attribute, (face_start, face_count, vertex_start, vertex_count) in enumerate(subsets):
        out += b"".join(u32(v) for v in (attribute, face_start, face_count, vertex_start, vertex_count))
    if adjacency is not None:
        out += b"".join(u32(v) for v in adjacency)
    return out


def older_frame(frame_id, bind, combined, sibling_id, child_id, kind_word, name, mesh=b""):
    return (u32(frame_id) + matrix(bind) + matrix(combined) + i32(0) + u32(sibling_id) + u32(child_id)
            + u32(kind_word) + byte_name(name) + mesh)


def room():
    none = 0xFFFF
    up = (0.0, 1.0, 0.0)
    floor = older_mesh([material(diffuse=(0.5, 0.5, 0.5, 1))], 7,
                       [(-5.0, 0.0, -5.0) + up, (-5.0, 0.0, 5.0) + up, (5.0, 0.0, 5.0) + up, (5.0, 0.0, -5.0) + up],
                       [0, 1, 2, 0, 2, 3], [(0, 2, 0, 4)], adjacency=[NO_FACE, NO_FACE, 1, 0, NO_FACE, NO_FACE])
    wall = older_mesh([material(diffuse=(0.8, 0.7, 0.6, 1))], 1,
                      [(-5.0, 0.0, 5.0), (-5.0, 3.0, 5.0), (5.0, 3.0, 5.0), (5.0, 0.0, 5.0)],
                      [0, 1, 2, 0, 2, 3], [(0, 2, 0, 4)])
    frames = [older_frame(1, IDENTITY, IDENTITY, none, 2, 0, "Room"),
              older_frame(2, IDENTITY, IDENTITY, 3, none, 0x8001, "WG_Floor", floor),
              older_frame(3, IDENTITY, IDENTITY, none, none, 1, "Wall", wall)]
    return b"KVM " + u32(1) + i32(len(frames)) + i32(0) + b"".join(frames)


def texture(bgra):
    return tga_header(2, 2, 32, 2, TOP_FIRST | 8) + bytes(bgra) * 4


def write(data):
    data.write_bytes("meshes/detective.kvm1", detective())
    data.write_bytes("meshes/room.kvm", room())
    for name, bgra in TEXTURE_COLOURS.items():
        data.write_bytes(f"textures/detective/{name}", texture(bgra))
