"""The third scene of the first case, "case01/warehouse" (//scenes/case01/
warehouse/), a store room reached from the harbour by the cut scene of its
"warehouse_door" and left back to it through its door; its title card is
the "case01/warehouse" entry of "scenes/scenes.txt".

One room (rooms.py) of one viewpoint "vp01": WAREHOUSE_WALL over
WAREHOUSE_FLOOR, crates and shelves at the back, the player alone, and the
door "exit_harbour" labelled "HARBOUR" back to "case01/harbour" at its
"vp01"."""

from . import harbour, rooms

SCENE_ID = "case01/warehouse"
WAREHOUSE_WALL = (0x40, 0x38, 0x30)
WAREHOUSE_FLOOR = (0x28, 0x28, 0x28)

ROOM = rooms.Room(SCENE_ID, [rooms.Space("vp01", "bg_warehouse.tga", theme="store")], WAREHOUSE_WALL,
                  WAREHOUSE_FLOOR, exits=[("case01/harbour", "vp01", "HARBOUR")], mesh="warehouse.kvm",
                  arrivals={"case01/harbour": harbour.WAREHOUSE_DOOR_STAND})


def write(data):
    ROOM.write(data)
