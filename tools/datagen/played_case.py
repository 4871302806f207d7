"""What a player meets on his way through the sample case that the scene
modules leave to others.

SAVE_THUMBNAILS (gathered by saves.py): the save screen's picture of every
viewpoint a case is played at, so that a save made anywhere in the case
shows, and later lists, a picture of its place: the riverbank's "vp01" and
"vp02", the harbour's and the warehouse's "vp01", and the precinct's
"vp01" (outside a case, so under "allCases").

"gestures/harbour_go.gk" and "lipsync/harbour_go.dat": the motion of the
detective's line when he takes the riverbank's exit to the harbour, as
for the drawer's line: a wave at once, and "Phoneme_Oat" opened and closed
over the line's three seconds; the same for the lines other modules list
(LINE_MOTIONS, (line, seconds)). An exit's line is lip-synced with the
phoneme poses of head type "tn" whoever speaks it, so "phonemes/tn/" holds
the 27 poses, the same head turns as those of "ma" (animations.py).
"""

from . import animations, contributions, hotspots, voice_lines

# (case group, scene, viewpoint) -> (file, colour as red, green, blue)
SAVE_THUMBNAILS = [
    (("case01", "riverbank", "vp01"), ("case01_riverbank_vp01.bmp", (0x60, 0xA0, 0xE0))),
    (("case01", "riverbank", "vp02"), ("case01_riverbank_vp02.bmp", (0x80, 0xC0, 0xF0))),
    (("case01", "harbour", "vp01"), ("case01_harbour_vp01.bmp", (0x30, 0x60, 0x90))),
    (("case01", "warehouse", "vp01"), ("case01_warehouse_vp01.bmp", (0x70, 0x60, 0x50))),
    (("allCases", "precinct", "vp01"), ("precinct_vp01.bmp", (0x50, 0x50, 0x70))),
]

HARBOUR_LINE = "harbour_go"


def lipsync(line, seconds):
    """The line's mouth: "Phoneme_Oat" opened and closed over its length."""
    milliseconds = int(seconds * 1000)
    times = [0, milliseconds // 4, milliseconds // 2, 3 * milliseconds // 4, milliseconds]
    return [
        ("sound", f"{line}.ogg"),
        ("phonemes", [
            ("oat", [("id", "Phoneme_Oat"), ("numkeys", str(len(times))),
                     ("times", "|".join(str(t) for t in times)), ("values", "0|100|0|100|0")]),
        ]),
    ]


def write(data):
    for index, pose in enumerate(animations.POSES):
        data.write_bytes(f"phonemes/tn/{pose}.kva", animations.pose_clip(index))
    for line, seconds in [(HARBOUR_LINE, hotspots.line_seconds(HARBOUR_LINE))] + contributions.gather("LINE_MOTIONS"):
        data.write_proplist(f"gestures/{line}.gk", voice_lines.DRAWER_GESTURE)
        data.write_proplist(f"lipsync/{line}.dat", lipsync(line, seconds))
