"""//scenes/case01/riverbank: the walking data of the sample scene on the floor
of "room.kvm" (ground frame "WG_Floor", x and z -5..5).

"navigation.txt": walkable area "PS01(WG_Floor)(cam01)" (x -5..1), walkable
area "PS02(WG_Floor)(cam02)" (x 1..5) and the obstacle "OB01(WG_Floor)"
(x and z -3..-1, inside the first area). Keys carry the ground and camera
in parentheses; "coords" are x0|z0|x1|z1... of the closed outline.

"waypoints.txt": wp_door (-4, 4), wp_mid (0, 0), wp_bottom (2, -2,
"bottomstair", just beyond cam01's area) and wp_top (4, -4, "topstair"),
linked both ways in a chain door - mid - bottom - top."""

from .proplist import vector

FOLDER = "scenes/case01/riverbank"

AREAS = [
    ("PS01(WG_Floor)(cam01)", [-5, -5, 1, -5, 1, 5, -5, 5]),
    ("PS02(WG_Floor)(cam02)", [1, -5, 5, -5, 5, 5, 1, 5]),
    ("OB01(WG_Floor)", [-3, -3, -1, -3, -1, -1, -3, -1]),
]

WAYPOINTS = [
    ("wp_door", (-4, 4), None, ["wp_mid"]),
    ("wp_mid", (0, 0), None, ["wp_door", "wp_bottom"]),
    ("wp_bottom", (2, -2), "bottomstair", ["wp_mid", "wp_top"]),
    ("wp_top", (4, -4), "topstair", ["wp_bottom"]),
]


def numbers(values):
    return vector([str(v) for v in values])


def write(data):
    data.write_proplist(f"{FOLDER}/navigation.txt",
                        [(key, [("coords", numbers(coords))]) for key, coords in AREAS])
    entries = []
    for name, position, stair, links in WAYPOINTS:
        group = [("coords", numbers(position))]
        if stair is not None:
            group.append(("class", stair))
        group.append(("links", vector(links)))
        entries.append((name, group))
    data.write_proplist(f"{FOLDER}/waypoints.txt", entries)
