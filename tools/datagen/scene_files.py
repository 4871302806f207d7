"""//scenes/case01/riverbank: the scene's description, its cameras, its depth
mesh and its backgrounds.

"scene.txt": default viewpoint "vp01"; three default states (a string, a
boolean, a number); the player "tarno" (no start position: the viewpoint's
start waypoint places him) and the witness "venn", shown only in "vp01";
the viewpoints "vp01" (camera "cam01", start waypoint "wp_door",
start facing +x, shadow blend 0.4) and "vp02" (camera "cam02", start waypoint
"wp_top"), both over the depth mesh "riverbank.kvm", with the shadow casters
"lamp_cam01" and "sun"; one interview cut "cut01" (camera "cam_cut01", its
own background).

"cameras.txt": "cam01" and "cam02" look at the two halves of the floor
(walkable areas of navigation.txt), "cam_cut01" is a close shot; positions in
the depth mesh's root-frame coordinates, 1 unit = 1 cm.

"riverbank.kvm", the depth mesh, comes from navigation.py.

"bg_vp01.tga", "bg_vp02.tga", "bg_cut01.tga": 800 x 600 drawings of the
riverbank (backgrounds.py), each in its own pair of sky and ground colours
(SKY_AND_GROUND, blue, green, red).

The player's shadow in "vp01" is cast by the point light "lamp_cam01" (the
shadow volumes need a light with a position; the directional "sun" has
none), falling toward the camera.

"venn" stands behind the wall's right end (WITNESS_POSITION), on the level
of the stairs' landing so that the landing does not hide his legs: seen
from "cam01" the wall hides the left half of him.

"vp01" has one decal, "post" (DECAL_SIZE, opaque DECAL_COLOUR, blue, green,
red, at DECAL_POSITION on the screen), over the lower left of the player
standing at PLAYER_TEST_POSITION facing the camera.

The hotspot files, the evidence list and the display group of "vp01" (its
"displaygroup" key) come from hotspots.py.
"""

from . import backgrounds
from .hotspots import DISPLAY_GROUP
from .images import TOP_FIRST, tga_header
from .proplist import vector

FOLDER = "scenes/case01/riverbank"
SKY_AND_GROUND = {
    "bg_vp01.tga": ((0xE0, 0xA0, 0x60), (0x30, 0x70, 0x40)),
    "bg_vp02.tga": ((0xF0, 0xC0, 0x80), (0x20, 0x50, 0x60)),
    "bg_cut01.tga": ((0x90, 0x60, 0x30), (0x40, 0x40, 0x80)),
}
# Picture name -> its drawing (backgrounds.py).
BACKGROUNDS = {"bg_vp01.tga": backgrounds.riverbank_vp01, "bg_vp02.tga": backgrounds.riverbank_vp02,
               "bg_cut01.tga": backgrounds.riverbank_cut01}

FULL_SCREEN = (800, 600)
WITNESS_POSITION = (540, 150, 600)
# Where the frame tests stand the player (x, z), and the screen rectangle of
# the decal that covers part of him there.
PLAYER_TEST_POSITION = (-200, 0)
DECAL_SIZE = (12, 30)
DECAL_POSITION = (388, 290)
DECAL_COLOUR = (0xC0, 0x20, 0xA0)


def numbers(values):
    return vector([str(v) for v in values])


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
                       ("direction", numbers([0, 0, -1])), ("viewpoints", "vp01"),
                       ("active", "script[true]")]),
        ]),
    ]),
    ("viewpoints", [
        ("vp01", [("background", "bg_vp01.tga"), ("depthmesh", "riverbank.kvm"), ("camera", [("id", "cam01")]),
                  ("hotspots", "hotspots_vp01"), ("startwaypoint", "wp_door"),
                  ("startdirection", numbers([1, 0, 0])), ("shadowcaster", "lamp_cam01"), ("shadowblend", "0.4"),
                  ("decals", [
                      ("post", [("id", "post"), ("texture", "decal_post.tga"),
                                ("position", numbers(DECAL_POSITION))]),
                  ]),
                  ("displaygroup", DISPLAY_GROUP), ("closeups", "closeups_vp01.txt")]),
        ("vp02", [("background", "bg_vp02.tga"), ("depthmesh", "riverbank.kvm"), ("camera", [("id", "cam02")]),
                  ("hotspots", "hotspots_vp02"), ("startwaypoint", "wp_top"), ("shadowcaster", "sun")]),
    ]),
    ("cuts", [
        ("1", [("id", "cut01"), ("camera", "cam_cut01"), ("background", "bg_cut01.tga")]),
    ]),
]

CAMERAS = [
    ("cam01", [("position", numbers([-200, 600, -1200])), ("target", numbers([-200, 0, 0])), ("fovx", "1.2"),
               ("znear", "10"), ("zfar", "10000")]),
    ("cam02", [("position", numbers([300, 600, -1200])), ("target", numbers([300, 0, 0])), ("fovx", "1.2"),
               ("znear", "10"), ("zfar", "10000"), ("upvector", numbers([0, 1, 0]))]),
    ("cam_cut01", [("position", numbers([0, 170, -300])), ("target", numbers([-200, 160, 300])), ("fovx", "0.8"),
                   ("znear", "10"), ("zfar", "5000")]),
]


def decal():
    width, height = DECAL_SIZE
    return tga_header(width, height, 24, 2, TOP_FIRST) + bytes(DECAL_COLOUR) * (width * height)


def write(data):
    data.write_proplist(f"{FOLDER}/scene.txt", SCENE)
    data.write_proplist(f"{FOLDER}/cameras.txt", CAMERAS)
    for name, (sky, ground) in SKY_AND_GROUND.items():
        data.write_bytes(f"{FOLDER}/{name}", BACKGROUNDS[name](sky, ground))
    data.write_bytes(f"{FOLDER}/decal_post.tga", decal())
