"""//characters/, //gestures/ and the gesture clips of //animations/.

"characters/detective.txt" is the engine part of the detective's
description: mesh "detective.kvm1", type "Player", no "gender" and no
"headtype" (a male "ma" head by default), one idle clip and four move clips
with their speeds.

"gestures/line01.gk" is the gesture script of the sample line: one key that
starts "ma_wave.kva1" on the character "Detective" 1.5 s after the start,
with a two-value curve (too short: the default curve plays the clip once).

"animations/ma_M/ma_wave.kva1" and "animations/ma_F/ma_wave.kva1" are the
male and female wave: 16 keys (16 / 30 s) turning "Biped_R_Hand" about z up
to 0.8 rad (male) or 0.4 rad (female) and back.

"meshes/test/detective.kvsv" is a shadow cache of the sample detective (a
count, then the volume record of "Detective_Body" over its welded vertices),
a seed of the cache's fuzz target; the program writes its own caches.
"""

import math

from .animations import DETECTIVE_FRAMES, current_clip, quaternion, track
from .meshes import DETECTIVE_BODY_SUBSETS, DETECTIVE_BODY_WELD, welded_faces
from .records import i32, shadow_volume_record

WAVE_KEYS = 16
WAVE_TURNS = {"M": 0.8, "F": 0.4}

DETECTIVE = [
    ("mesh", "detective.kvm1"),
    ("type", "Player"),
    ("animations", [
        ("idle", [
            ("idle01", [("file", "det_idle.kva1")]),
        ]),
        ("move", [
            ("walk", [("file", "det_walk.kva1"), ("movespeed", "1.2")]),
            ("run", [("file", "det_run.kva1"), ("movespeed", "3.0")]),
            ("stairsup", [("file", "det_stairs_up.kva1"), ("movespeed", "0.9")]),
            ("stairsdown", [("file", "det_stairs_down.kva1"), ("movespeed", "0.9")]),
        ]),
    ]),
]

LINE01 = [
    ("keys", [
        ("wave", [("time", "1500"), ("character", "Detective"), ("type", "ma_wave.kva1"), ("curve", "0|0")]),
    ]),
]


def wave_clip(letter):
    turn = WAVE_TURNS[letter]
    rotations = [quaternion((0, 0, 1), turn * math.sin(math.pi * k / (WAVE_KEYS - 1))) for k in range(WAVE_KEYS)]
    hand = track("Biped_R_Hand", [(1.0, 1.0, 1.0)] * WAVE_KEYS, rotations,
                 [DETECTIVE_FRAMES["Biped_R_Hand"]] * WAVE_KEYS)
    return current_clip(f"ma_{letter}_wave", WAVE_KEYS, [hand])


def write(data):
    data.write_proplist("characters/detective.txt", DETECTIVE)
    data.write_proplist("gestures/line01.gk", LINE01)
    for letter in WAVE_TURNS:
        data.write_bytes(f"animations/ma_{letter}/ma_wave.kva1", wave_clip(letter))
    data.fixtures.write_bytes("meshes/test/detective.kvsv", detective_cache())


def detective_cache():
    # The body's two faces and the head's, welded: vertices 4..7 become 3, 2, 6, 7.
    faces = welded_faces(DETECTIVE_BODY_SUBSETS, DETECTIVE_BODY_WELD)
    assert faces == [(0, 3, 2), (0, 2, 1), (3, 7, 6), (3, 6, 2)]
    return i32(1) + shadow_volume_record("Detective_Body", faces)
