"""The map puzzle's data and the close-up line that shows the map, drawn here
in flat distinct colours.

- textures/puzzles/map_puzzle/map_puzzle.txt: "groups.g01-background" (group
  "map_background": a BACKGROUND_SIZE picture of BACKGROUND_COLOUR labelled
  "MAP", scaled BACKGROUND_SCALE times to the 800 x 600 screen) and "clues",
  the four CLUES in order, each a group holding one CLUE_SIZE picture of its
  colour and label at its position, shown while its "show" script holds: a
  test of its clue event.
- The riverbank's vp01 close-up "cu_map_note" (RIVERBANK_VP01_CLOSEUPS),
  opened by CLOSEUP_STATE: the note pinned to the brick wall, its sketch of
  the beach with the sandcastle and a cross (closeup_pictures.py), and the
  voice-over "1ce09_tn", whose end raises "evt_1ce09_tn_sounddone", which
  shows the map for four seconds. sounds/1ce09_tn.ogg lasts LINE_SECONDS,
  with its subtitle. The riverbank's vp01 holds the general hotspot
  "map_note" (NOTE_BOUNDS at NOTE_POSITION): using it sets CLOSEUP_STATE.
  The note hangs on the wall that vp02 shows as well: vp02 holds the same
  hotspot and close-up.
- The riverbank witness's interview gains the topic TOPIC ("The beach"),
  open once she has told about the body: its "conf" answer (good) speaks the three lines CLUE_LINES one after
  another, each showing the map with its clue while it plays; its "empa"
  answer (bad) speaks one line. Lines are tones of their lengths in
  TOPIC_LINES, with their subtitles in the interview's subtitle list.
"""

import tempfile

from . import closeup_pictures, contributions, interview_play, interviews, media
from .drawing import Canvas, labelled_button
from .layouts import sprite

FOLDER = "textures/puzzles/map_puzzle"
LAYOUT = f"{FOLDER}/map_puzzle.txt"
ACTIVATION_STATE = "sta_mappuzzle_active"

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
BACKGROUND_COLOUR = (0x50, 0x70, 0x90)

CLUE_SIZE = (80, 60)
# group id: (x, y, colour, label, show script)
CLUES = {
    "clue_sandcastle": (100, 100, (0xE0, 0xC0, 0x60), "SAND", "event[evt_mappuzzle_sandcastle]"),
    "clue_gate": (500, 100, (0xC0, 0x30, 0x30), "GATE", "event[evt_mappuzzle_gate]"),
    "clue_tombstone": (100, 400, (0x70, 0x70, 0x70), "TOMB", "event[evt_mappuzzle_tombstone]"),
    "clue_zammaro": (500, 400, (0x30, 0xA0, 0x40), "ZAM", "event[evt_mappuzzle_zammaro]"),
}

SCENE_FOLDER = "scenes/case01/riverbank"
CLOSEUP_STATE = "sta_cu_map_note_open"
CLOSEUP_EVENT = "evt_cu_map_note_opened"
CLOSEUP_LINE = "1ce09_tn"
RATE = 22050
LINE_SECONDS = 1.5
LINE_FREQUENCY = 698.0
VO_SUBTITLES = [(CLOSEUP_LINE, "A sketch of the beach, with a cross drawn in.")]

RIVERBANK_VP01_CLOSEUPS = [
    ("map_note", [
        ("id", "cu_map_note"),
        ("triggerstate", CLOSEUP_STATE),
        ("openedevent", CLOSEUP_EVENT),
        ("voiceover", CLOSEUP_LINE),
        ("displaygroup", [
            ("id", "cu_map_note_group"),
            ("sprites", [closeup_pictures.background_sprite("cu_map_note")]),
        ]),
    ]),
]


NOTE_BOUNDS = (0, 0, 60, 40)
NOTE_POSITION = (600, 60)
RIVERBANK_VP01_HOTSPOTS = [
    contributions.use_hotspot("map_note", NOTE_BOUNDS, NOTE_POSITION, (630, 160), CLOSEUP_STATE)]
RIVERBANK_VP02_HOTSPOTS = RIVERBANK_VP01_HOTSPOTS
RIVERBANK_VP02_CLOSEUPS = RIVERBANK_VP01_CLOSEUPS

TOPIC = ("t7", "The beach")
# The clue lines start CLUE_STEP seconds apart, so that the map closes
# between them.
CLUE_LINES = ["113_2A2_CH", "114_2A2_IL", "115_2A2_FG"]
CLUE_STEP = 2.5
# line id: (seconds, frequency, subtitle)
TOPIC_LINES = {
    "113_2A2_CH": (1.5, 523.0, "He came up from the beach by the old gate."),
    "114_2A2_IL": (1.5, 554.0, "Past the tombstone at the chapel wall."),
    "115_2A2_FG": (1.5, 587.0, "And on to the Zammaro place."),
    "wit_t7_empa01": (0.6, 622.0, "The beach is the beach."),
}


def topic():
    key, _ = TOPIC
    clues = [(line, CLUE_STEP * i) for i, line in enumerate(CLUE_LINES)]
    return interview_play.added_topic(key, clues, [(f"wit_{key}_empa01", 0)])


def background():
    canvas = Canvas(*BACKGROUND_SIZE, BACKGROUND_COLOUR)
    canvas.centred_text("MAP", 2, (0xF0, 0xF0, 0xE0), cy=12)
    return canvas.tga()


def layout():
    clues = [(ident, [("id", ident), ("position", f"{x}|{y}"), ("show", f"script[{show}]"),
                      ("sprites", [("s01", sprite(f"{ident}_pic", f"{ident}.tga"))])])
             for ident, (x, y, _, _, show) in CLUES.items()]
    return [
        ("groups", [
            ("g01-background", [
                ("id", "map_background"),
                ("sprites", [("s01-back", sprite("background", "background.tga",
                                                 scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}"))]),
            ]),
        ]),
        ("clues", clues),
    ]


def write(data):
    data.write_proplist(LAYOUT, layout())
    data.write_bytes(f"{FOLDER}/background.tga", background())
    for ident, (_, _, colour, label, _) in CLUES.items():
        data.write_bytes(f"{FOLDER}/{ident}.tga", labelled_button(CLUE_SIZE, colour, label))
    data.write_bytes(f"{SCENE_FOLDER}/cu_map_note_bg.tga", closeup_pictures.picture("cu_map_note"))
    data.extend_proplist(f"interviews/{interviews.DATA_FILE}", [("topics", [topic()])])
    subtitles = [(f"{TOPIC[0]}_name", TOPIC[1])] + [(line, text) for line, (_, _, text) in TOPIC_LINES.items()]
    data.extend_proplist(f"interviews/{interviews.SUBTITLES_FILE}", subtitles)
    with tempfile.TemporaryDirectory() as work:
        data.write_bytes(f"sounds/{CLOSEUP_LINE}.ogg",
                         media.encode_sound(work, "libvorbis", RATE, 1, LINE_SECONDS, LINE_FREQUENCY))
        for line, (seconds, frequency, _) in TOPIC_LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
