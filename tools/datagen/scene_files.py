"""//scenes/case01/riverbank: the scene's description, its cameras and its
decal.

"scene.txt": default viewpoint "vp01"; three default states (a string, a
boolean, a number); the player "tarno" (no start position: the viewpoint's
start waypoint places him) and the witness "venn" on the yard
(riverbank.WITNESS_POSITION), shown in both viewpoints (the landing's
picture shows the yard too); the viewpoints "vp01" (camera "cam01", start
waypoint "wp_door", start facing +x, shadow blend 0.4), "vp02" (camera
"cam02", start waypoint "wp_top"), "vp03" (camera "cam03", start waypoint
"wp_alley3b") and "vp04" (camera "cam04", start waypoint "wp_alley4"), all
over the depth mesh "riverbank.kvm", with the shadow casters "sky_cam01"
to "sky_cam04" (lighting.py); one interview cut "cut01" (camera
"cam_cut01", its own background).

"cameras.txt": riverbank.CAMERAS: "cam01" and "cam02" look at the two halves
of the floor (walkable areas of navigation.txt), "cam03" and "cam04" at the
alley, "cam_cut01" is a close shot of the witness; positions in the depth
mesh's root-frame coordinates, 1 unit = 1 cm. The depth mesh and the
backgrounds "bg_vp01.tga" to "bg_vp04.tga" and "bg_cut01.tga" come from
riverbank.py.

"vp01" has one decal, "post": the tall iron post before the yard
(riverbank.POST) cut out of the yard's picture (opaque where the post
shows, clear round it) and laid at the same place (DECAL_POSITION), so
that it is drawn again over the characters: the post stands nearer the
camera than any floor the detective walks, and he is always behind it.
Standing at PLAYER_TEST_POSITION he has it before his left foot.

The hotspot files, the evidence list and the display group of "vp01" (its
"displaygroup" key) come from hotspots.py.
"""

from .drawing import Canvas
from .hotspots import display_group
from .navigation import numbers
from .game_characters import facing
from .riverbank import CAMERAS, INTERVIEW_STAND, WITNESS_POSITION, WITNESS_SHOWN, view

FOLDER = "scenes/case01/riverbank"
# Where the frame tests stand the player (x, z); the decal covers his left
# foot there.
PLAYER_TEST_POSITION = (-50, 0)
DECAL_RECT = view("bg_vp01.tga").rect("post")
DECAL_POSITION = DECAL_RECT[:2]

# The witness stands turned to where the detective questions him, as his
# interview pose turns him (game_characters.interviewee).
_EYE = [float(v) for v in dict(dict(CAMERAS)["cam_cut01"])["position"].split("|")]
WITNESS_FACING = tuple(round(v, 3) for v in facing(WITNESS_POSITION, INTERVIEW_STAND, _EYE))
WITNESS_FACING = (WITNESS_FACING[0], 0, WITNESS_FACING[1])

SCENE = [
    ("defaultviewpoint", "vp01"),
    ("defaultstates", [
        ("1", [("id", "sta_riverbank_tide"), ("type", "string"), ("value", "low")]),
        ("2", [("id", "sta_riverbank_boat_seen"), ("type", "boolean"), ("value", "false")]),
        ("3", [("id", "sta_riverbank_visits"), ("type", "number"), ("value", "2")]),
    ]),
    ("characters", [
        ("player", [
            ("tarno", [("data", "tarno.txt")]),
        ]),
        ("npcs", [
            ("venn", [("data", "venn.txt"), ("position", numbers(WITNESS_POSITION)),
                       ("direction", numbers(WITNESS_FACING)), ("viewpoints", "|".join(WITNESS_SHOWN)),
                       ("active", "script[true]")]),
        ]),
    ]),
    ("viewpoints", [
        ("vp01", [("background", "bg_vp01.tga"), ("depthmesh", "riverbank.kvm"), ("camera", [("id", "cam01")]),
                  ("hotspots", "hotspots_vp01"), ("startwaypoint", "wp_door"),
                  ("startdirection", numbers([1, 0, 0])), ("shadowcaster", "sky_cam01"), ("shadowblend", "0.4"),
                  ("decals", [
                      ("post", [("id", "post"), ("texture", "decal_post.tga"),
                                ("position", numbers(DECAL_POSITION))]),
                  ]),
                  ("displaygroup", display_group("vp01")), ("closeups", "closeups_vp01.txt")]),
        ("vp02", [("background", "bg_vp02.tga"), ("depthmesh", "riverbank.kvm"), ("camera", [("id", "cam02")]),
                  ("hotspots", "hotspots_vp02"), ("startwaypoint", "wp_top"), ("shadowcaster", "sky_cam02"),
                  ("displaygroup", display_group("vp02")), ("closeups", "closeups_vp02.txt")]),
        ("vp03", [("background", "bg_vp03.tga"), ("depthmesh", "riverbank.kvm"), ("camera", [("id", "cam03")]),
                  ("hotspots", "hotspots_vp03"), ("startwaypoint", "wp_alley3b"), ("shadowcaster", "sky_cam03"),
                  ("displaygroup", display_group("vp03")), ("closeups", "closeups_vp02.txt")]),
        ("vp04", [("background", "bg_vp04.tga"), ("depthmesh", "riverbank.kvm"), ("camera", [("id", "cam04")]),
                  ("hotspots", "hotspots_vp04"), ("startwaypoint", "wp_alley4"), ("shadowcaster", "sky_cam04"),
                  ("displaygroup", display_group("vp04")), ("closeups", "closeups_vp02.txt")]),
    ]),
    ("cuts", [
        ("1", [("id", "cut01"), ("camera", "cam_cut01"), ("background", "bg_cut01.tga")]),
    ]),
]

def decal():
    """The post's pixels of the yard's picture, clear round them."""
    x, y, width, height = DECAL_RECT
    picture = view("bg_vp01.tga").picture
    canvas = Canvas(width, height)
    spans = picture.spans_of("post")
    for row in range(height):
        for x0, x1 in spans[y + row]:
            for px in range(x0, x1):
                colour = picture.run_at(px, y + row)[4]
                canvas.rows[row][px - x] = tuple(colour) + (255,)
    return canvas.tga()


def write(data):
    data.write_proplist(f"{FOLDER}/scene.txt", SCENE)
    data.write_proplist(f"{FOLDER}/cameras.txt", CAMERAS)
    data.write_bytes(f"{FOLDER}/decal_post.tga", decal())
