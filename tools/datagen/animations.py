"""//animations/, //dataroot/phonemes/ and //dataroot/lipsync/: sample clips,
phoneme pose clips and a lip-sync line, built field by field from the clip
and lip-sync layouts (little-endian; strings as a 32-bit unit count, the
UTF-16 units and a zero unit).

Current clips (".kva1"): name, track count, key count, then per track the
name, its hash (rotate left 7, add each unit), the track's key count and
three arrays (scale x, y, z; rotation x, y, z, w; position x, y, z), each
behind a 1-byte present flag.

Older clips (".kva"): 8 header bytes, a skipped 32-bit word, track count,
key count, then per track a byte-length name (with its zero byte), one
32-bit value and the keys interleaved (scale, rotation, position).

"det_idle", "det_walk", "det_run", "det_stairs_up" and "det_stairs_down"
animate every frame of meshes/detective.kvm1 over 31 keys (one second):
each frame turns back and forth about its own axis, and "Biped" moves.
"det_wave.kva" is an older clip of the hand and the head.

"phonemes/ma/" holds the 27 pose clips of head type "ma": one "BN_Head"
track of one key, pose i turning the head by 0.02 * (i + 1) radians about
x and lifting it to y = 0.52.

"lipsync/line01.dat" is the text form of one line: one "Phoneme_Oat" track
of two keys at 0 and 500 ms, weights 0 and 100 percent. "lipsync/test/
line01.bin" is the same line in the binary form, which holds the tracks as
loaded: times in seconds, weights 0..1 and the leading zero key; a seed of
the lip-sync fuzz target.
"""

import math
import struct

from .meshes import name_hash

DETECTIVE_FRAMES = {
    # name: bind translation
    "Biped": (0.0, 0.0, 0.0),
    "Biped_Spine": (0.0, 1.0, 0.0),
    "BN_Head": (0.0, 0.5, 0.0),
    "Biped_R_Hand": (0.4, 0.0, 0.0),
    "Detective_Body": (0.0, 0.0, 0.0),
    "Detective_Badge": (0.1, 1.2, -0.2),
}
AXES = {"Biped": (0, 1, 0), "Biped_Spine": (1, 0, 0), "BN_Head": (0, 1, 0), "Biped_R_Hand": (0, 0, 1),
        "Detective_Body": (0, 1, 0), "Detective_Badge": (0, 0, 1)}
KEYS = 31

# clip: (largest turn in radians, Biped's travel per second (x, y, z))
CLIPS = {
    "det_idle": (0.05, (0.0, 0.0, 0.0)),
    "det_walk": (0.3, (0.0, 0.0, 1.2)),
    "det_run": (0.6, (0.0, 0.0, 3.0)),
    "det_stairs_up": (0.35, (0.0, 0.6, 0.9)),
    "det_stairs_down": (0.35, (0.0, -0.6, 0.9)),
}

POSES = ["Phoneme_Bump", "Phoneme_Cage", "Phoneme_Church", "Phoneme_Earth", "Phoneme_Eat", "Phoneme_Fave",
         "Phoneme_If", "Phoneme_New", "Phoneme_Oat", "Phoneme_Ox", "Phoneme_Roar", "Phoneme_Size",
         "Phoneme_Though", "Phoneme_Told", "Phoneme_Wet", "Viseme_Blink", "Viseme_EB_Down", "Viseme_EB_Up",
         "Viseme_Anger", "Viseme_Disgust", "Viseme_Frown", "Viseme_Happy", "Viseme_Sad", "Viseme_Smile",
         "Viseme_Squint", "Viseme_Surprise", "Viseme_Tightlipped"]


def u32(v):
    return struct.pack("<I", v)


def i32(v):
    return struct.pack("<i", v)


def floats(*values):
    return struct.pack(f"<{len(values)}f", *values)


def string(text):
    units = text.encode("utf-16-le")
    return u32(len(units) // 2) + units + b"\x00\x00"


def quaternion(axis, angle):
    s = math.sin(angle / 2)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(angle / 2))


def track(name, scales, rotations, positions):
    """One current-format track; a None array is stored as absent."""
    count = max(len(a) for a in (scales or [], rotations or [], positions or []))
    out = string(name) + u32(name_hash(name)) + i32(count)
    for array in (scales, rotations, positions):
        out += b"\x01" if array is not None else b"\x00"
        if array is not None:
            out += b"".join(floats(*key) for key in array)
    return out


def current_clip(name, key_count, tracks):
    return string(name) + u32(len(tracks)) + u32(key_count) + b"".join(tracks)


def older_clip(key_count, tracks):
    """tracks: (name, [(scale, rotation, position)] * key_count)."""
    out = b"KVA " + u32(1) + u32(0) + u32(len(tracks)) + u32(key_count)
    for name, keys in tracks:
        data = name.encode("latin-1") + b"\x00"
        out += u32(len(data)) + data + u32(0)
        for scale, rotation, position in keys:
            out += floats(*scale, *rotation, *position)
    return out


def detective_clip(name, turn, travel):
    tracks = []
    for frame, bind in DETECTIVE_FRAMES.items():
        rotations, positions = [], []
        for k in range(KEYS):
            phase = 2 * math.pi * k / (KEYS - 1)
            rotations.append(quaternion(AXES[frame], turn * math.sin(phase)))
            if frame == "Biped":
                t = k / 30
                positions.append((travel[0] * t, travel[1] * t + 0.02 * math.sin(2 * phase), travel[2] * t))
            else:
                positions.append(bind)
        tracks.append(track(frame, [(1.0, 1.0, 1.0)] * KEYS, rotations, positions))
    return current_clip(name, KEYS, tracks)


def wave_clip():
    keys = 16
    tracks = []
    for frame, axis, turn in (("Biped_R_Hand", (0, 0, 1), 0.8), ("BN_Head", (0, 1, 0), 0.2)):
        bind = DETECTIVE_FRAMES[frame]
        tracks.append((frame, [((1.0, 1.0, 1.0), quaternion(axis, turn * math.sin(math.pi * k / (keys - 1))), bind)
                               for k in range(keys)]))
    return older_clip(keys, tracks)


def pose_clip(index):
    rotation = quaternion((1, 0, 0), 0.02 * (index + 1))
    return older_clip(1, [("BN_Head", [((1.0, 1.0, 1.0), rotation, (0.0, 0.52, 0.0))])])


LINE01 = [
    ("sound", "line01.ogg"),
    ("phonemes", [
        ("oat", [("id", "Phoneme_Oat"), ("numkeys", "2"), ("times", "0|500"), ("values", "0|100")]),
    ]),
]


def lipsync_binary(tracks):
    """tracks: (pose name, pose index, [(seconds, weight)])."""
    out = i32(len(tracks))
    for name, index, keys in tracks:
        out += string(name) + u32(name_hash(name)) + i32(index) + i32(len(keys))
        out += floats(*[t for t, _ in keys]) + floats(*[w for _, w in keys])
    return out


def write(data):
    for name, (turn, travel) in CLIPS.items():
        data.write_bytes(f"animations/{name}.kva1", detective_clip(name, turn, travel))
    data.write_bytes("animations/det_wave.kva", wave_clip())
    for index, pose in enumerate(POSES):
        data.write_bytes(f"phonemes/ma/{pose}.kva", pose_clip(index))
    data.write_proplist("lipsync/line01.dat", LINE01)
    data.fixtures.write_bytes("lipsync/test/line01.bin",
                              lipsync_binary([("Phoneme_Oat", POSES.index("Phoneme_Oat"), [(0, 0), (0, 0), (0.5, 1)])]))
