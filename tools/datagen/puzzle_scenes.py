"""Small scenes that a solved lock puzzle's cut scene leads to: one
viewpoint over a bare room, the player alone, an exit back to the
riverbank's "vp01", and one close-up that the cut scene's closing state
opens (fading in from the black the cut scene leaves).

small_scene(...) describes one; write_scene(data, scene) writes its folder
"scenes/<scene id>/": "scene.txt" (default viewpoint, the player "tarno",
no other character), "cameras.txt" ("cam01"), the flat depth mesh
("room.kvm"), the background "bg_room.tga" (the precinct's drawing in the
scene's wall and floor colours), the riverbank's lights, the whole floor
walkable ("wp_in" (400, 0) linked to "wp_back" (-200, 200)), the hotspot
file with the navigate hotspot "exit_riverbank" on the right edge, the
close-up file (entry "closeup": the trigger state, opened event
"evt_" + close-up id + "_opened", its back button returning to the scene,
a CLOSEUP_SIZE picture scaled CLOSEUP_SCALE times to the screen) and the
close-up's picture "<close-up id>.tga", its colour labelled with its text.
The scenes have no title card."""

from . import backgrounds, lighting, navigation
from .drawing import Canvas, label_colour
from .layouts import sprite
from .navigation import numbers

CLOSEUP_SIZE = (200, 150)
CLOSEUP_SCALE = 4

CAMERAS = [
    ("cam01", [("position", numbers([0, 600, -1200])), ("target", numbers([0, 0, 0])), ("fovx", "1.2"),
               ("znear", "10"), ("zfar", "10000")]),
]
AREAS = [("PS01(WG_Floor)(cam01)", [-500, -500, 500, -500, 500, 500, -500, 500])]
WAYPOINTS = [
    ("wp_in", (400, 0), None, ["wp_back"]),
    ("wp_back", (-200, 200), None, ["wp_in"]),
]


def small_scene(scene_id, viewpoint, wall, floor, closeup_id, state, colour, text):
    """A scene's description: its id ("case01/dollansapt"), the viewpoint's
    name, the background's wall and floor colours, and the close-up's id,
    trigger state, colour and label."""
    return {"id": scene_id, "viewpoint": viewpoint, "wall": wall, "floor": floor, "closeup": closeup_id,
            "state": state, "colour": colour, "text": text}


def save_thumbnail(scene):
    """The save screen's picture of the scene's viewpoint (SAVE_THUMBNAILS):
    a picture of its wall colour."""
    case, _, name = scene["id"].partition("/")
    return ((case, name, scene["viewpoint"]), (f"{case}_{name}_{scene['viewpoint']}.bmp", scene["wall"]))


def scene_file(scene):
    return [
        ("defaultviewpoint", scene["viewpoint"]),
        ("characters", [("player", [("tarno", [("data", "tarno.txt")])]), ("npcs", [])]),
        ("viewpoints", [
            (scene["viewpoint"], [("background", "bg_room.tga"), ("depthmesh", "room.kvm"),
                                  ("camera", [("id", "cam01")]), ("hotspots", "hotspots_" + scene["viewpoint"]),
                                  ("startwaypoint", "wp_in"), ("startdirection", numbers([-1, 0, 0])),
                                  ("shadowcaster", "sun"), ("closeups", "closeups.txt")]),
        ]),
    ]


def hotspots():
    return [("1", [
        ("type", "navigate"), ("id", "exit_riverbank"), ("enabled", "script[true]"),
        ("boundary", [("type", "rectangle"), ("coords", numbers([0, 0, 60, 300])), ("position", numbers([740, 150]))]),
        ("data", []),
        ("typedata", [("navigate", [("enabled", "script[true]"), ("sceneid", "case01/riverbank"),
                                    ("viewpointid", "vp01"), ("targetpos", numbers([450, 0])),
                                    ("cursordirection", "right")])]),
    ])]


def closeups(scene):
    ident = scene["closeup"]
    return [("closeup", [
        ("id", ident),
        ("triggerstate", scene["state"]),
        ("openedevent", f"evt_{ident}_opened"),
        ("exittoscene", "true"),
        ("displaygroup", [
            ("id", f"{ident}_group"),
            ("sprites", [("s01-bg", sprite(f"{ident}_bg", f"{ident}.tga",
                                           scale=f"{CLOSEUP_SCALE}|{CLOSEUP_SCALE}"))]),
        ]),
    ])]


def closeup_picture(scene):
    canvas = Canvas(*CLOSEUP_SIZE, scene["colour"])
    canvas.frame(3, (0xF0, 0xF0, 0xE0))
    canvas.centred_text(scene["text"], 2, label_colour(scene["colour"]))
    return canvas.tga(24)


def write_scene(data, scene):
    folder = "scenes/" + scene["id"]
    data.write_proplist(f"{folder}/scene.txt", scene_file(scene))
    data.write_proplist(f"{folder}/cameras.txt", CAMERAS)
    data.write_bytes(f"{folder}/room.kvm", navigation.flat_room())
    data.write_bytes(f"{folder}/bg_room.tga", backgrounds.precinct(scene["wall"], scene["floor"]))
    data.write_proplist(f"{folder}/lights_low.txt", lighting.LIGHTS)
    data.write_proplist(f"{folder}/navigation.txt", navigation.areas_file(AREAS))
    data.write_proplist(f"{folder}/waypoints.txt", navigation.waypoints_file(WAYPOINTS))
    data.write_proplist(f"{folder}/hotspots_{scene['viewpoint']}.txt", hotspots())
    data.write_proplist(f"{folder}/closeups.txt", closeups(scene))
    data.write_bytes(f"{folder}/{scene['closeup']}.tga", closeup_picture(scene))
