"""Binary records and condition texts for the tests of the record readers
and the seeds of the fuzz targets (the tests' fixtures, data.fixtures), each
built here from the record layouts of the binary stream encoding
(little-endian numbers; a string is its 32-bit unit count, the UTF-16 units
and a zero unit):

//meshes/test/        vertex-buffer records: format, stride, count, byte
                      size, then the vertex bytes; shadow-volume records:
                      frame name, edge count, edges (vertex a, vertex b,
                      first face, second face or -1), face count, faces
                      (three vertices); damaged/ holds records whose sizes
                      or counts promise more than the file has.
//scenes/test/        conditions.txt, a property list of script conditions,
                      and *.script, operation records of built conditions.
//dataroot/test/restore/
                      restore blocks: per record the version, handle, handle
                      id and restore id, then the object's body.
//dataroot/test/savegame/
                      save-game files: the inventory record (per subpanel
                      of 16 the item count, then space index and item id
                      per item), then a restore block.
//dataroot/test/selectedcase/
                      save-game files whose selected case is a number no
                      int can hold.
//dataroot/test/inventory/
                      an inventory item list whose only item's picture has
                      an empty id.
//dataroot/test/interview/
                      an interview data list whose only topic has an empty
                      key.
"""

import struct

from .proplist import Comment

# Stride of each vertex format 1..7.
STRIDES = {1: 12, 2: 28, 3: 20, 4: 40, 5: 32, 6: 48, 7: 24}


def i32(value):
    return struct.pack("<i", value)


def f32(value):
    return struct.pack("<f", value)


def string(text):
    return i32(len(text)) + (text + "\0").encode("utf-16-le")


def vertex_record(fmt, vertices, stride=None, count=None, byte_size=None):
    data = b"".join(struct.pack(f"<{len(v)}f", *v) for v in vertices)
    stride = STRIDES[fmt] if stride is None else stride
    count = len(vertices) if count is None else count
    byte_size = len(data) if byte_size is None else byte_size
    return i32(fmt) + i32(stride) + i32(count) + i32(byte_size) + data


def vertex_records():
    quad = [(x, y, 0.0, u, v) for (x, y, u, v) in ((0, 0, 0, 0), (1, 0, 1, 0), (1, 1, 1, 1), (0, 1, 0, 1))]
    lit = [(0.0, 0.0, 0.0, 0.0, 0.0, -1.0), (1.0, 0.0, 0.0, 0.0, 0.0, -1.0), (0.0, 1.0, 0.0, 0.0, 0.0, -1.0)]
    return {
        "quad_uv.vb": vertex_record(3, quad),
        "triangle_normals.vb": vertex_record(7, lit),
        "empty.vb": vertex_record(1, []),
        # 2 GB promised by a 16-byte record.
        "damaged/promises_2gb.vb": vertex_record(1, [], count=178956970, byte_size=2147483640),
        "damaged/cut_data.vb": vertex_record(3, quad)[:-7],
    }


def shadow_volume_record(name, faces):
    """Edges as a volume builds them: a face's directed edge (p, q) closes the
    edge q -> p made earlier by another face, or starts a new one."""
    edges = []
    made = {}
    for index, face in enumerate(faces):
        for k in range(3):
            p, q = face[k], face[(k + 1) % 3]
            if (q, p) in made:
                edge = edges[made[(q, p)]]
                if edge[2] != index and edge[3] == -1:
                    edge[3] = index
                continue
            made.setdefault((p, q), len(edges))
            edges.append([p, q, index, -1])
    body = string(name) + i32(len(edges))
    body += b"".join(struct.pack("<4i", *edge) for edge in edges)
    body += i32(len(faces)) + b"".join(struct.pack("<3i", *face) for face in faces)
    return body


def shadow_volume_records():
    tetrahedron = shadow_volume_record("Body", [(0, 2, 1), (0, 1, 3), (0, 3, 2), (1, 2, 3)])
    return {
        "tetrahedron.volume": tetrahedron,
        "triangle.volume": shadow_volume_record("Tri", [(0, 1, 2)]),
        # 1000 edges promised by a record of two.
        "damaged/edges_past_end.volume": string("Body") + i32(1000) + struct.pack("<8i", 0, 1, 0, -1, 1, 2, 0, -1),
        "damaged/cut_faces.volume": tetrahedron[:-5],
    }


# Conditions as data files write them, from plain tests to the damaged texts
# that once sent the builder into endless recursion or past its stack.
CONDITIONS = [
    ("plain", "event[evt_a]&!state[sta_b]"),
    ("compare", "state[sta_count]>=2|state[sta_name]==Case1"),
    ("arithmetic", "state[sta_count]+1*2-3/4==0"),
    ("grouped", "(e[a]&e[b])|((e[c]&e[d]))"),
    ("constant", "script[true]"),
    ("nested_brackets", "e[a[b[c]]d]"),
    ("self_tag", "(@)"),
    ("self_tag_number", "(@0)"),
    ("deep_and", "&".join(["a"] * 1200)),
    ("deep_parentheses", "(" * 600 + "a" + ")" * 600),
]


# Operation records: opcode, operand count (2 when B is present), operand A,
# operand B; an operand is its type (0 bool, 1 number, 2 string, 3
# operation, -1 absent) and its value.
def op(opcode, a, b=None):
    return i32(opcode) + i32(2 if b is not None else 1) + a + (b if b is not None else b"")


def operand_op(record):
    return i32(3) + record


def operand_str(text):
    return i32(2) + string(text)


def operand_num(value):
    return i32(1) + f32(value)


def operand_bool(value):
    return i32(0) + bytes([1 if value else 0])


ABSENT = i32(-1)


def script_records():
    event_a = op(1, operand_str("evt_a"))
    not_b = op(11, ABSENT, operand_op(op(2, operand_str("sta_b"))))
    count_ge = op(10, operand_op(op(2, operand_str("sta_count"))), operand_op(op(0, operand_num(2.0))))
    chain = op(0, operand_bool(True))
    for _ in range(40):
        chain = op(14, operand_op(chain), operand_op(op(0, operand_bool(True))))
    return {
        "event_and_not_state.script": op(14, operand_op(event_a), operand_op(not_b)),
        "count_at_least.script": count_ge,
        "true.script": op(0, operand_bool(True)),
        "chain40.script": chain,
    }


def restore_header(restore_id, handle=0, handle_id=""):
    return f32(0.0) + struct.pack("<I", handle) + string(handle_id) + string(restore_id)


def restore_blocks():
    no_events = restore_header("eventmanager") + i32(0)
    no_states = restore_header("statemanager") + i32(0)
    clock_0 = restore_header("gameclock") + i32(0) + i32(0)
    events = restore_header("eventmanager") + i32(2) + string("evt_a") + f32(0.0) + string("evt_b") + f32(4.0)
    # A state: time, type (1 boolean, 2 number, 3 string), id, value.
    states = (restore_header("statemanager") + i32(3)
              + f32(1.0) + i32(1) + string("sta_flag") + bytes([1])
              + f32(2.0) + i32(2) + string("sta_count") + f32(3.0)
              + f32(3.0) + i32(3) + string("sta_name") + string("Case1"))
    clock_1 = restore_header("gameclock") + i32(1) + i32(0)
    return {
        "fresh_game.bin": no_events + no_states + clock_0,
        "played.bin": events + states + clock_1,
        # The event manager under a saved handle: a singleton is never filed.
        "handle_on_singleton.bin": restore_header("eventmanager", 0xBB000001, "events") + i32(0),
        # A creator of objects that cannot be restored.
        "not_restorable.bin": restore_header("timer") + i32(0),
    }


def inventory_record(subpanels):
    """subpanels: {index: [(space, item id), ...]}; the others are empty."""
    out = b""
    for index in range(16):
        items = subpanels.get(index, [])
        out += i32(len(items))
        for space, item in items:
            out += i32(space) + string(item)
    return out


def selected_case_save(value):
    """An empty inventory, no events, "sta_selectedcase" at the value, clock 1."""
    selected = (restore_header("statemanager") + i32(1)
                + f32(0.0) + i32(2) + string("sta_selectedcase") + f32(value))
    return (inventory_record({}) + restore_header("eventmanager") + i32(0)
            + selected + restore_header("gameclock") + i32(1) + i32(0))


def save_games():
    blocks = restore_blocks()
    return {
        "game_empty.dat": selected_case_save(1.0),
        # Items of the sample case: case 1 evidence, a crime-lab result in case
        # 1 reports and a witness of case 2.
        "game_items.dat": inventory_record({1: [(0, "knife"), (3, "rope")], 3: [(0, "knife_cl")],
                                            4: [(2, "dunn")]})
        + blocks["played.bin"],
        # A count that promises more items than the file holds.
        "game_short.dat": i32(0) + i32(56) + i32(0) + string("knife"),
    }


def write(data):
    for name, content in vertex_records().items():
        data.fixtures.write_bytes(f"meshes/test/{name}", content)
    for name, content in shadow_volume_records().items():
        data.fixtures.write_bytes(f"meshes/test/{name}", content)
    entries = [Comment(" script conditions, one per key")]
    entries.append(("conditions", CONDITIONS))
    data.fixtures.write_proplist("scenes/test/conditions.txt", entries)
    for name, content in script_records().items():
        data.fixtures.write_bytes(f"scenes/test/{name}", content)
    for name, content in restore_blocks().items():
        data.fixtures.write_bytes(f"test/restore/{name}", content)
    for name, content in save_games().items():
        data.fixtures.write_bytes(f"test/savegame/{name}", content)
    for name, value in (("game_1e10.dat", 1e10), ("game_nan.dat", float("nan")), ("game_minus_3e9.dat", -3e9)):
        data.fixtures.write_bytes(f"test/selectedcase/{name}", selected_case_save(value))
    data.fixtures.write_bytes("test/inventory/empty_sprite_id.txt",
                              b"items\n\tcase1\n\t\tx\n\t\t\tsprite\n\t\t\t\tid=\n\t\t\t\ttexture=item_brasskey.tga\n")
    data.fixtures.write_bytes("test/interview/empty_topic_key.txt", b"topics\n\t=\n")
