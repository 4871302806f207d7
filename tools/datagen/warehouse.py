"""The third scene of the first case, "case01/warehouse" (//scenes/case01/
warehouse/), a bare store room reached from the harbour by the cut scene of
its "warehouse_door" and left back to it through an exit; its title card is the "case01/warehouse" entry
of "scenes/scenes.txt".

"scene.txt": one viewpoint "vp01" (camera "cam01", start waypoint
"wp_gate", start facing -x, shadow caster "sun") over a flat room of the
riverbank's size ("warehouse.kvm", navigation.flat_room) and a background
over the whole screen (WAREHOUSE_WALL over WAREHOUSE_FLOOR, blue, green,
red; the precinct's drawing); the player "tarno" and no other character
(an empty "characters.npcs").

"lights_low.txt": the riverbank's lights. "navigation.txt",
"waypoints.txt": the whole floor walkable for "cam01"; "wp_gate" (400, 0)
linked to "wp_crates" (-200, 200).

"hotspots_vp01.txt": "exit_harbour" (navigate) back to "case01/harbour" at
its "vp01": the right edge of the picture, walk target (450, 0)."""

from . import backgrounds, lighting, navigation, scene_files

FOLDER = "scenes/case01/warehouse"
SCENE_ID = "case01/warehouse"
WAREHOUSE_WALL = (0x30, 0x38, 0x40)
WAREHOUSE_FLOOR = (0x28, 0x28, 0x28)

numbers = scene_files.numbers

SCENE = [
    ("defaultviewpoint", "vp01"),
    ("characters", [
        ("player", [
            ("tarno", [("data", "tarno.txt")]),
        ]),
        ("npcs", []),
    ]),
    ("viewpoints", [
        ("vp01", [("background", "bg_warehouse.tga"), ("depthmesh", "warehouse.kvm"), ("camera", [("id", "cam01")]),
                  ("hotspots", "hotspots_vp01"), ("startwaypoint", "wp_gate"),
                  ("startdirection", numbers([-1, 0, 0])), ("shadowcaster", "sun")]),
    ]),
]

CAMERAS = [
    ("cam01", [("position", numbers([0, 600, -1200])), ("target", numbers([0, 0, 0])), ("fovx", "1.2"),
               ("znear", "10"), ("zfar", "10000")]),
]

AREAS = [("PS01(WG_Floor)(cam01)", [-500, -500, 500, -500, 500, 500, -500, 500])]
WAYPOINTS = [
    ("wp_gate", (400, 0), None, ["wp_crates"]),
    ("wp_crates", (-200, 200), None, ["wp_gate"]),
]

HOTSPOTS = [
    ("1", [
        ("type", "navigate"), ("id", "exit_harbour"), ("enabled", "script[true]"),
        ("boundary", [("type", "rectangle"), ("coords", numbers([0, 0, 60, 300])), ("position", numbers([740, 150]))]),
        ("data", []),
        ("typedata", [
            ("navigate", [
                ("enabled", "script[true]"),
                ("sceneid", "case01/harbour"),
                ("viewpointid", "vp01"),
                ("targetpos", numbers([450, 0])),
                ("cursordirection", "right"),
            ]),
        ]),
    ]),
]


def write(data):
    data.write_proplist(f"{FOLDER}/scene.txt", SCENE)
    data.write_proplist(f"{FOLDER}/cameras.txt", CAMERAS)
    data.write_bytes(f"{FOLDER}/warehouse.kvm", navigation.flat_room())
    data.write_bytes(f"{FOLDER}/bg_warehouse.tga", backgrounds.precinct(WAREHOUSE_WALL, WAREHOUSE_FLOOR))
    data.write_proplist(f"{FOLDER}/lights_low.txt", lighting.LIGHTS)
    data.write_proplist(f"{FOLDER}/navigation.txt", navigation.areas_file(AREAS))
    data.write_proplist(f"{FOLDER}/waypoints.txt", navigation.waypoints_file(WAYPOINTS))
    data.write_proplist(f"{FOLDER}/hotspots_vp01.txt", HOTSPOTS)
