"""The small "precinct" scene (//scenes/precinct/) that a new game loads
under the case selection: one viewpoint "vp01" seen by the riverbank's
camera "cam01" over the same room mesh, walkable areas, waypoints and
lights, with a background of its own (a room of the station, wall PRECINCT_SKY
over floor PRECINCT_GROUND, blue, green, red; backgrounds.py), the player "tarno" at the start
waypoint "wp_door", no other characters and no hotspots."""

from . import backgrounds, lighting, navigation, scene_files
from .meshes import room
from .proplist import Comment

FOLDER = "scenes/precinct"
PRECINCT_SKY = (0x50, 0x40, 0x30)
PRECINCT_GROUND = (0x20, 0x30, 0x40)

SCENE = [
    ("defaultviewpoint", "vp01"),
    ("characters", [
        ("player", [
            ("tarno", [("data", "tarno.txt")]),
        ]),
    ]),
    ("viewpoints", [
        ("vp01", [("background", "bg_precinct.tga"), ("depthmesh", "precinct.kvm"), ("camera", [("id", "cam01")]),
                  ("hotspots", "hotspots_vp01"), ("startwaypoint", "wp_door"),
                  ("startdirection", scene_files.numbers([1, 0, 0])), ("shadowcaster", "sun")]),
    ]),
]


def write(data):
    data.write_proplist(f"{FOLDER}/scene.txt", SCENE)
    data.write_proplist(f"{FOLDER}/cameras.txt", [entry for entry in scene_files.CAMERAS if entry[0] == "cam01"])
    data.write_bytes(f"{FOLDER}/precinct.kvm", room())
    data.write_bytes(f"{FOLDER}/bg_precinct.tga", backgrounds.precinct(PRECINCT_SKY, PRECINCT_GROUND))
    data.write_proplist(f"{FOLDER}/lights_low.txt", lighting.LIGHTS)
    data.write_proplist(f"{FOLDER}/navigation.txt",
                        [(key, [("coords", navigation.numbers(coords))]) for key, coords in navigation.AREAS])
    waypoints = []
    for name, position, stair, links in navigation.WAYPOINTS:
        group = [("coords", navigation.numbers(position))]
        if stair is not None:
            group.append(("class", stair))
        group.append(("links", navigation.vector(links)))
        waypoints.append((name, group))
    data.write_proplist(f"{FOLDER}/waypoints.txt", waypoints)
    data.write_proplist(f"{FOLDER}/hotspots_vp01.txt", [Comment(" no hotspots")])
