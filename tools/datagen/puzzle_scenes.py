"""Small scenes that a solved lock puzzle's cut scene leads to: one room
(rooms.py) of one viewpoint, the player alone, a door back to the
riverbank's "vp02" where the puzzles are, and one close-up that the cut
scene's closing state opens (fading in from the black the cut scene
leaves).

small_scene(...) makes one; write_scene(data, room) writes its folder
"scenes/<scene id>/" (rooms.Room.write): its background "bg_room.tga", the
depth mesh "room.kvm", the close-up file "closeups.txt" (entry "closeup",
closeup_pictures.opened_closeup: the trigger state, opened event "evt_" +
close-up id + "_opened", its back button returning to the scene) and the
close-up's picture "<close-up id>.tga", what the lock opened
(closeup_pictures.py). The scenes have no title card."""

from . import closeup_pictures, rooms


def small_scene(scene_id, viewpoint, wall, floor, closeup_id, state, exits=(), back=rooms.BACK_TO_PUZZLES,
                extras=(), pictures=None, displays=None):
    """A scene's room: its id ("case01/dollansapt"), the viewpoint's name,
    the room's wall and floor colours, the close-up's id and trigger state,
    and doors besides the one back to the riverbank (back); extras,
    pictures and displays as rooms.Room takes them."""
    return rooms.Room(scene_id, [rooms.Space(viewpoint, "bg_room.tga", "closeups.txt")], wall, floor,
                      exits=[back] + list(exits),
                      closeups={"closeups.txt": [("closeup", closeup_pictures.opened_closeup(closeup_id, state))]},
                      pictures={f"{closeup_id}.tga": closeup_pictures.drawn(closeup_id), **(pictures or {})},
                      extras=extras, displays=displays)


def save_thumbnail(room):
    """The save screen's picture of the room's viewpoint (SAVE_THUMBNAILS):
    a picture of its wall colour."""
    case, _, name = room.scene_id.partition("/")
    viewpoint = room.spaces[0].viewpoint
    return ((case, name, viewpoint), (f"{case}_{name}_{viewpoint}.bmp", room.wall))


def write_scene(data, room):
    room.write(data)
