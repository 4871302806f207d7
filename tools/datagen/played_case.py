"""What a player meets on his way through the sample case that the scene
modules leave to others.

SAVE_THUMBNAILS (gathered by saves.py): the save screen's picture of every
viewpoint a case is played at, so that a save made anywhere in the case
shows, and later lists, a picture of its place: the riverbank's "vp01" and
"vp02", the harbour's and the warehouse's "vp01", and the precinct's
"vp01" (outside a case, so under "allCases").

An exit's line (the detective's "harbour_go" when he takes the riverbank's
exit to the harbour, whose gesture and lip-sync files voice_lines writes)
is lip-synced with the phoneme poses of head type "tn" whoever speaks it, so
"phonemes/tn/" holds the 27 poses, the same head turns as those of "ma"
(animations.py).
"""

from . import animations

# (case group, scene, viewpoint) -> (file, colour as red, green, blue)
SAVE_THUMBNAILS = [
    (("case01", "riverbank", "vp01"), ("case01_riverbank_vp01.bmp", (0x60, 0xA0, 0xE0))),
    (("case01", "riverbank", "vp02"), ("case01_riverbank_vp02.bmp", (0x80, 0xC0, 0xF0))),
    (("case01", "riverbank", "vp03"), ("case01_riverbank_vp03.bmp", (0x70, 0xB0, 0xE8))),
    (("case01", "riverbank", "vp04"), ("case01_riverbank_vp04.bmp", (0x68, 0xA8, 0xE0))),
    (("case01", "harbour", "vp01"), ("case01_harbour_vp01.bmp", (0x30, 0x60, 0x90))),
    (("case01", "warehouse", "vp01"), ("case01_warehouse_vp01.bmp", (0x70, 0x60, 0x50))),
    (("allCases", "precinct", "vp01"), ("precinct_vp01.bmp", (0x50, 0x50, 0x70))),
]


def write(data):
    for index, pose in enumerate(animations.POSES):
        data.write_bytes(f"phonemes/tn/{pose}.kva", animations.pose_clip(index))
