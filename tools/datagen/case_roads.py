"""The line that keeps each case on its own roads (roads.py checks the
roads): "door_other_case", what the detective says at the riverbank door of
a room that another case than the first reaches (the Hadrow bedroom from
case 2's hotel room, the Selbrey kitchen from case 3's hallway, the post
store from case 4's hotel room): the riverbank is the first case's
(rooms.case_door); and "door_other_building", what he says in the first
case at a door of such a room that leads further into its own case's
building (the Hadrow bedroom's to the hotel room, the Selbrey kitchen's to
the hallway, the post store's to the hotel room). A door's denial line
raises no event, so it may be said again and again.

It is a tone as long as its subtitle takes to read (line_motion.seconds),
with its subtitle (VO_SUBTITLES) and its gesture and lip-sync files
(LINE_MOTIONS)."""

import tempfile

from . import line_motion, media

RATE = 22050
# line id: (frequency, subtitle)
LINES = {
    "door_other_case": (612.0, "The riverbank is another case. Not now."),
    "door_other_building": (628.0, "That way leads into another case. Not now."),
}
VO_SUBTITLES = [(line, text) for line, (_, text) in LINES.items()]
LINE_MOTIONS = [(line, line_motion.seconds(text)) for line, (_, text) in LINES.items()]


def write(data):
    with tempfile.TemporaryDirectory() as work:
        for line, (frequency, text) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1,
                                                                     line_motion.seconds(text), frequency))
