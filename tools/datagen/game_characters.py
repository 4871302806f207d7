"""The game's scene characters: descriptions, the shared eye table, the
clips their actions, turns and gestures play, the hand props, and the
footstep and camera sounds.

Every person of the sample (people.py) wears a figure of his own, a body of
bodies.py built and coloured as people.PEOPLE describes him:
"meshes/tarno.kvm1" the detective's (its skinned body frame
"Detective_Body", and the badge on his chest), "venn.kvm1", "wade.kvm1",
"hale.kvm1" and "rook.kvm1" the others' (MESH_OF), each part textured with
a 2 x 2 image of its colour under "textures/people/" + the person's name.
"meshes/tarno.kvsv" is the detective's shadow cache, as the program would
write it on the first run: the count of frames carrying a skinned mesh,
then per such frame, in frame order, the volume record built from that
mesh's welded triangles (so the game never has to write into the data
folder).

"characters/tarno.txt" is the player: mesh "tarno.kvm1", type "Player",
gender "M", head type "ma", "shadowvolume" "tarno.kvsv", the detective's
idle, its own walk (37 keys) and run (23 keys) clips with the detective's
stairs clips, two ambient gestures of weights 3 and 1 between 4 and 8
seconds, and the seated idle "Chair-idle_M.kva1". "characters/venn.txt"
is the witness (type "NPC", his own figure) with one ambient gesture every
2 to 3 seconds, an interview idle and the points faced when an interview
starts (the riverbank's witness turns half way between the detective
questioning him and the interview cut's camera, interviewee()) and ends
(1000, 0, 0); the harbour's people are described after him, each in his own
figure (harbour.py), and "characters/rook.txt" is the desk officer: the
witness's description in the officer's figure, without an interview. No
file holds "name": the scene adds it from its character entries.

"characters/eyes.txt" names, per character (lower-case name), the frame
used as its own eye ("right") and the one looked at ("left"); "ghost" names
eye frames that no sample mesh has.

Clips ("animations/", current format) hold one "Biped" track at rest; only
their key counts (CLIP_KEYS) matter.

Props ("meshes/"): "camera.kvm1", "cell-phone.kvm1", "police-badge.kvm1"
and "polaroid.kvm1", one frame each with a static two-sided square of PROP_SIZE
(a hand-held size for the 180-unit body) in the plane x = PROP_OFFSET, in
front of the palm (so that the hand placement's quarter turn about y shows
it face on and the hand does not hide it), textured with a 2 x 2 single-colour image of
"textures/props/" (PROP_COLOURS, blue, green, red, alpha).

Sounds: "sounds/footsteps.txt" maps the step ids to "footsteps/gravel.wav"
(440 Hz) and "footsteps/concrete.wav" (1320 Hz), 0.2 s mono tones;
"sounds/blip.wav" is the camera shutter (2000 Hz, 0.1 s). The riverbank's
"sounds.txt" has the default step "concrete" and one gravel area, x from
-500 to 0 and z from -500 to 500 of the ground plane.
"""

import math
from . import bodies, media, people
from .animations import current_clip, track
from .meshes import (IDENTITY, Frame, boolean, frame_record, frames_in_order, material, mesh_record, subset, texture,
                     vertex_buffer)
from .records import i32, shadow_volume_record

# clip file: key count
CLIP_KEYS = {
    "Idle_M_SS_CrossArms.kva1": 60,
    "Pick_ground_M.kva1": 40,
    "Pick_table_M.kva1": 40,
    "camera_out-up_M.kva1": 120,
    "camera_out-middle_M.kva1": 120,
    "camera_out-down_M.kva1": 120,
    "Chair-sitting_M.kva1": 45,
    "Chair-rising_M.kva1": 45,
    "Chair-idle_M.kva1": 31,
    "Cell-Phone_out_M.kva1": 45,
    "Cell-Phone_in_M.kva1": 45,
    "Cell-Phone_idle_M.kva1": 31,
    "Turn-45-CW_M.kva1": 20,
    "Turn-45-CCW_M.kva1": 20,
    "Turn-90-CW_M.kva1": 30,
    "Turn-90-CCW_M.kva1": 30,
    "Turn-180-CW_M.kva1": 45,
    "Turn-180-CCW_M.kva1": 45,
    "Turn-Walk_45-CW_M.kva1": 12,
    "Turn-Walk_45-CCW_M.kva1": 12,
    "Turn-Walk_90-CW_M.kva1": 15,
    "Turn-Walk_90-CCW_M.kva1": 15,
    "Turn-Walk_135-CW_M.kva1": 18,
    "Turn-Walk_135-CCW_M.kva1": 18,
    "tarno_walk.kva1": 37,
    "tarno_run.kva1": 23,
    "tarno_scratch.kva1": 30,
    "tarno_shrug.kva1": 24,
    "venn_interview_idle.kva1": 31,
}

# The turn into a walk that starts every walk the detective is sent on
# ("Turn-Walk_*" clips): he starts forward at 40 percent of the clip and
# the walk takes over at 70 percent (keys at 30 a second). A click that
# sends him somewhere sets him walking within WALK_START seconds, the clip's
# hand-over key, so that he answers the hand at once.
CLIP_RATE = 30
WALK_START = 0.5


def walk_start_seconds(keys):
    """When a turn-into-walk clip of that many keys hands over to the walk."""
    return math.floor(keys * 0.7) / CLIP_RATE


def check_walk_starts():
    for name, keys in CLIP_KEYS.items():
        if name.startswith("Turn-Walk_") and walk_start_seconds(keys) > WALK_START:
            raise ValueError(f"{name}: the walk starts {walk_start_seconds(keys):.2f} s after the click")


# texture: (blue, green, red, alpha)
PROP_COLOURS = {
    "camera.tga": (0x20, 0xE0, 0x20, 0xFF),
    "cell-phone.tga": (0xE0, 0x20, 0xE0, 0xFF),
    "police-badge.tga": (0x20, 0xE0, 0xE0, 0xFF),
    "polaroid.tga": (0xE0, 0xE0, 0x20, 0xFF),
}
PROPS = ["camera", "cell-phone", "police-badge", "polaroid"]
# The props' square: its side, and how far it lies out of the hand frame's
# x = 0 plane, so that it is held in front of the palm, not inside the hand.
PROP_SIZE = 12.0
PROP_OFFSET = -9.0

# sound file: (frequency, seconds)
SOUNDS = {
    "footsteps/gravel.wav": (440.0, 0.2),
    "footsteps/concrete.wav": (1320.0, 0.2),
    "blip.wav": (2000.0, 0.1),
}
RATE = 22050

# Move speeds: the steering walks a clip's "movespeed" times 12 units a
# second: 336 walking, 480 running, 240 on stairs.
TARNO = [
    ("mesh", "tarno.kvm1"),
    ("type", "Player"),
    ("gender", "M"),
    ("headtype", "ma"),
    ("shadowvolume", "tarno.kvsv"),
    ("animations", [
        ("idle", [
            ("idle01", [("file", "det_idle.kva1")]),
        ]),
        ("move", [
            ("walk", [("file", "tarno_walk.kva1"), ("movespeed", "28")]),
            ("run", [("file", "tarno_run.kva1"), ("movespeed", "40")]),
            ("stairsup", [("file", "det_stairs_up.kva1"), ("movespeed", "20")]),
            ("stairsdown", [("file", "det_stairs_down.kva1"), ("movespeed", "20")]),
        ]),
        ("ambient", [
            ("mininterval", "4.0"),
            ("maxinterval", "8.0"),
            ("gestures", [
                ("scratch", [("gesture", "tarno_scratch.kva1"), ("weight", "3")]),
                ("shrug", [("gesture", "tarno_shrug.kva1"), ("weight", "1")]),
            ]),
        ]),
        ("seated", [
            ("anim01", [("file", "Chair-idle_M.kva1")]),
        ]),
    ]),
]

VENN = [
    ("mesh", "venn.kvm1"),
    ("type", "NPC"),
    ("gender", "M"),
    ("headtype", "ma"),
    ("animations", [
        ("idle", [
            ("idle01", [("file", "det_idle.kva1")]),
        ]),
        ("move", [
            ("walk", [("file", "tarno_walk.kva1"), ("movespeed", "10")]),
        ]),
        ("ambient", [
            ("mininterval", "2.0"),
            ("maxinterval", "3.0"),
            ("gestures", [
                ("scratch", [("gesture", "tarno_scratch.kva1"), ("weight", "1")]),
            ]),
        ]),
    ]),
    ("interview", [
        ("idleanim", "venn_interview_idle.kva1"),
        ("lookat", "0|0|-1000"),
        ("donelookat", "1000|0|0"),
    ]),
]

# The desk officer: the witness's description in his own figure, without an
# interview.
ROOK = [("mesh", "rook.kvm1") if key == "mesh" else (key, value) for key, value in VENN if key != "interview"]


def facing(position, stand, eye):
    """The unit facing (x, z) of a witness standing at position, questioned
    by the detective at stand (x, z) and seen through a camera at eye: half
    way between the two, so that he turns to the detective and shows his
    face."""
    def unit(x, z):
        length = math.hypot(x, z)
        return x / length, z / length
    a = unit(stand[0] - position[0], stand[1] - position[2])
    b = unit(eye[0] - position[0], eye[2] - position[2])
    return unit(a[0] + b[0], a[1] + b[1])


def interviewee(base, position, stand, eye, mesh=None):
    """A witness's character file like base (wearing mesh when given) whose
    interview pose turns him by facing(): his "lookat" point lies that way,
    far off, at his feet's height."""
    fx, fz = facing(position, stand, eye)
    lookat = f"{round(position[0] + 1000 * fx)}|0|{round(position[2] + 1000 * fz)}"
    out = []
    for key, value in base:
        if key == "mesh" and mesh is not None:
            value = mesh
        if key == "interview":
            value = [(k, lookat if k == "lookat" else v) for k, v in value]
        out.append((key, value))
    return out


EYES = [
    ("tarno", [("right", "BN_Head"), ("left", "BN_Head")]),
    ("venn", [("right", "BN_Head"), ("left", "BN_Head")]),
    ("hale", [("right", "BN_Head"), ("left", "BN_Head")]),
    ("wade", [("right", "BN_Head"), ("left", "BN_Head")]),
    ("rook", [("right", "BN_Head"), ("left", "BN_Head")]),
    ("ghost", [("right", "BN_Eye_R"), ("left", "BN_Eye_L")]),
]

FOOTSTEPS = [
    ("gravel", "footsteps/gravel.wav"),
    ("concrete", "footsteps/concrete.wav"),
]

SCENE_SOUNDS = [
    ("defaultsound", "concrete"),
    ("sounds", [
        ("area01", [
            ("soundid", "gravel"),
            ("groundmesh", "WG_Floor"),
            ("polygon", [("coords", "-500|-500|0|-500|0|500|-500|500"), ("closed", "true")]),
        ]),
    ]),
]


def rest_clip(name, keys):
    return current_clip(name, keys, [track("Biped", [(1.0, 1.0, 1.0)] * keys, [(0.0, 0.0, 0.0, 1.0)] * keys,
                                           [(0.0, 0.0, 0.0)] * keys)])


BADGE_PLACE = (8.0, 132.0, -11.6)
# Each person's mesh file, named after his character ("tarno" the detective).
MESH_OF = {name: f"{name}.kvm1" for name in people.PEOPLE}


def texture_of(person, part):
    return f"people/{person.name}/{part}.tga"


def colours_of(person):
    """Part -> texture of the person's figure (the hat's parts only with a
    hat)."""
    parts = [part for part in person.colours() if person.hat is not None or part not in ("hat", "trim")]
    return {part: texture_of(person, part) for part in parts}


def body_textures():
    """Texture file -> (blue, green, red, alpha) of every person's parts."""
    found = {}
    for person in people.PEOPLE.values():
        colours = person.colours()
        for part, texture in colours_of(person).items():
            red, green, blue = colours[part]
            found[texture] = (blue, green, red, 0xFF)
    return found


def figure_tree(person):
    """The frame tree of the person's figure: the detective's body frame is
    "Detective_Body" (his shadow cache names it), another's its name's."""
    title = "Detective" if person is people.DETECTIVE else person.name.capitalize()
    badge = (("Detective_Badge", BADGE_PLACE, bodies.badge("detective/badge.tga")) if person.badge else None)
    return bodies.Body(bodies.build_of(person, colours_of(person)), f"{title}Body", f"{title}_Body",
                       badge=badge).tree()


def tarno_tree():
    return figure_tree(people.DETECTIVE)


SKINNED_KIND = 1


def shadow_cache(tree):
    """The volume count, then one volume record per frame carrying a skinned
    mesh, in frame order."""
    skinned = [frame for frame in frames_in_order(tree) if frame.mesh is not None and frame.kind == SKINNED_KIND]
    return i32(len(skinned)) + b"".join(shadow_volume_record(frame.name, frame.faces) for frame in skinned)


def prop(name):
    h = PROP_SIZE / 2
    corners = [(-h, -h), (h, -h), (h, h), (-h, h)]
    uvs = [(0, 1), (1, 1), (1, 0), (0, 0)]
    vertices = vertex_buffer(5, [(PROP_OFFSET, y, z) + (-1.0, 0.0, 0.0) + uv for (y, z), uv in zip(corners, uvs)])
    # Both windings, so that the square shows from either side.
    indices = [0, 3, 2, 0, 2, 1, 0, 2, 3, 0, 1, 2]
    mat = material(f"props/{name}.tga")
    mesh = mesh_record(name, 0, 0x11, vertices, indices, [subset(4, 4, indices, mat)])
    return boolean(True) + frame_record(Frame(name, IDENTITY, IDENTITY, mesh=mesh, kind=0))


def write(data):
    check_walk_starts()
    for name, person in people.PEOPLE.items():
        data.write_bytes(f"meshes/{MESH_OF[name]}", boolean(True) + frame_record(figure_tree(person)))
    data.write_bytes("meshes/tarno.kvsv", shadow_cache(tarno_tree()))
    for name, bgra in body_textures().items():
        data.write_bytes(f"textures/{name}", texture(bgra))
    data.write_proplist("characters/tarno.txt", TARNO)
    from . import riverbank
    eye = dict(dict(riverbank.CAMERAS)["cam_cut01"])["position"].split("|")
    data.write_proplist("characters/venn.txt",
                        interviewee(VENN, riverbank.WITNESS_POSITION, riverbank.INTERVIEW_STAND,
                                    [float(v) for v in eye]))
    data.write_proplist("characters/rook.txt", ROOK)
    data.write_proplist("characters/eyes.txt", EYES)
    for name, keys in CLIP_KEYS.items():
        data.write_bytes(f"animations/{name}", rest_clip(name.split(".")[0], keys))
    for name in PROPS:
        data.write_bytes(f"meshes/{name}.kvm1", prop(name))
    for name, bgra in PROP_COLOURS.items():
        data.write_bytes(f"textures/props/{name}", texture(bgra))
    data.write_proplist("sounds/footsteps.txt", FOOTSTEPS)
    for name, (frequency, seconds) in SOUNDS.items():
        data.write_bytes(f"sounds/{name}", media.tone_wav(RATE, 1, seconds, frequency))
    data.write_proplist("scenes/case01/riverbank/sounds.txt", SCENE_SOUNDS)
