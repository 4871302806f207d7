"""Small scenes that a solved lock puzzle's cut scene leads to: one room
(rooms.py) of one viewpoint, the player alone, a door back to the
riverbank's "vp02" where the puzzles are, and one close-up that the cut
scene's closing state opens (fading in from the black the cut scene
leaves).

small_scene(...) makes one; write_scene(data, room) writes its folder
"scenes/<scene id>/" (rooms.Room.write): its background "bg_room.tga", the
depth mesh "room.kvm", the close-up file "closeups.txt" (entry "closeup":
the trigger state, opened event "evt_" + close-up id + "_opened", its back
button returning to the scene, a CLOSEUP_SIZE picture scaled CLOSEUP_SCALE
times to the screen) and the close-up's picture "<close-up id>.tga", its
colour labelled with its text. The scenes have no title card."""

from . import rooms
from .drawing import Canvas, label_colour
from .layouts import sprite

CLOSEUP_SIZE = (200, 150)
CLOSEUP_SCALE = 4


def small_scene(scene_id, viewpoint, wall, floor, closeup_id, state, colour, text, exits=()):
    """A scene's room: its id ("case01/dollansapt"), the viewpoint's name,
    the room's wall and floor colours, the close-up's id, trigger state,
    colour and label, and doors besides the one back to the riverbank."""
    return rooms.Room(scene_id, [rooms.Space(viewpoint, "bg_room.tga", "closeups.txt")], wall, floor,
                      exits=[rooms.BACK_TO_PUZZLES] + list(exits),
                      closeups={"closeups.txt": closeups(closeup_id, state)},
                      pictures={f"{closeup_id}.tga": closeup_picture(colour, text)})


def save_thumbnail(room):
    """The save screen's picture of the room's viewpoint (SAVE_THUMBNAILS):
    a picture of its wall colour."""
    case, _, name = room.scene_id.partition("/")
    viewpoint = room.spaces[0].viewpoint
    return ((case, name, viewpoint), (f"{case}_{name}_{viewpoint}.bmp", room.wall))


def closeups(ident, state):
    return [("closeup", [
        ("id", ident),
        ("triggerstate", state),
        ("openedevent", f"evt_{ident}_opened"),
        ("exittoscene", "true"),
        ("displaygroup", [
            ("id", f"{ident}_group"),
            ("sprites", [("s01-bg", sprite(f"{ident}_bg", f"{ident}.tga",
                                           scale=f"{CLOSEUP_SCALE}|{CLOSEUP_SCALE}"))]),
        ]),
    ])]


def closeup_picture(colour, text):
    canvas = Canvas(*CLOSEUP_SIZE, colour)
    canvas.frame(3, (0xF0, 0xF0, 0xE0))
    canvas.centred_text(text, 2, label_colour(colour))
    return canvas.tga(24)


def write_scene(data, room):
    room.write(data)
