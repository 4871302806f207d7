"""Voice lines of the sample case and the close-up of "vp01".

Voice lines (//sounds/, tones of their own pitch, each long enough to read
its subtitle):
    drawer01.ogg       3.0 s, the drawer's look line at skills 1 and 2
    drawer01_easy.ogg  2.8 s, the same line at skill 0
    door01.wav         2.6 s, a line named with its extension
    cu_drawer_vo.ogg   3.2 s, the close-up's voice-over
    cu_letter01.ogg    2.6 s, the look line of the close-up's hotspot
Every line a character speaks in a scene (scene_lines(): the hotspots'
look, use, target and exit lines, the interviewees' no-item lines and the
lines other modules list in LINE_MOTIONS) has its gesture and lip-sync
file (line_motion). "door01" has neither, so its
speaker plays one of the fallback clips "animations/SS_M/SS_X1_AL.kva1",
"SS_Y1_AR.kva1", "SS_A1_AB.kva1" (16 keys turning "Biped_R_Hand" about x, y
or z).

The close-ups' evidence lines (closeup_pictures.evidence_lines(): the look
lines of the hotspots over what each close-up shows) are written here too,
tones of their lengths from EVIDENCE_FREQUENCY up.

"scenes/vo_subtitles.txt": the subtitle of each line by base id (door01
has none).

DRAWER_HOTSPOT is the general hotspot "drawer" of vp01 (hotspots.py): its
look line is "drawer01|tarno|drawer01_easy", its use sets CLOSEUP_STATE;
DRAWER_EVIDENCE its point of interest.

The close-up file "scenes/case01/riverbank/closeups_vp01.txt" holds one
close-up, "cu_drawer", opened by the state CLOSEUP_STATE: the open drawer
with the letter in it over the screen ("cu_drawer_bg.tga") and the looping
movie "cu_drawer.bik" of its swaying handle over the handle (both drawn by
closeup_pictures.py), one general hotspot "cu_letter" round the letter and
its envelope whose look plays "cu_letter01" and whose collect adds the
item LETTER_ITEM (once: it raises LETTER_TAKEN); the letter and envelope
are the sprite "cu_drawer_cu_letter" over the bare drawer, which the
hotspot shows until the letter is taken (then the hotspot goes dead too),
and the
voice-overs "cu_drawer_lead_in" (silent, no subtitle: it outlasts the
fade-in, see closeup_pictures.LEAD_IN_SECONDS) and "cu_drawer_vo". The back button "textures/back_btn_layout.txt" is a 40 x 40
button "back_btn" of BACK_COLOURS by state, labelled "BACK"."""

import math
import tempfile

from . import closeup_pictures, contributions, harbour, hotspots, line_motion, media
from .drawing import labelled_button
from .animations import DETECTIVE_FRAMES, current_clip, quaternion, track
from .layouts import sprite, state

RATE = 22050
# name: (seconds, frequency)
LINES = {
    "drawer01.ogg": (3.0, 523.0),
    "drawer01_easy.ogg": (2.8, 659.0),
    "cu_drawer_vo.ogg": (3.2, 784.0),
    "cu_letter01.ogg": (2.6, 880.0),
}
WAV_LINE = ("door01.wav", 2.6, 392.0)
# The close-ups' evidence lines (closeup_pictures.EVIDENCE): tones from this
# pitch up, one step apart.
EVIDENCE_FREQUENCY = 420.0

SUBTITLES = [
    ("drawer01", "The top drawer sticks halfway. Something lies inside it."),
    ("drawer01_easy", "The top drawer sticks. Try opening it."),
    ("cu_drawer_vo", "A letter, folded twice, beside the cutlery tray."),
    ("cu_letter01", "Signed W: the boat goes out at two. Keep the key."),
]

# The close-ups whose voice-overs start with a silent lead-in (their
# subtitles wait for the fade-in): the drawer and the MAP note.
LEAD_INS = ["cu_drawer", "cu_map_note"]

FALLBACK_CLIPS = {"SS_X1_AL": (1, 0, 0), "SS_Y1_AR": (0, 1, 0), "SS_A1_AB": (0, 0, 1)}
FALLBACK_KEYS = 16


def scene_lines():
    """(line id, seconds) of every line a character speaks in a scene."""
    from . import precinct  # imported here: precinct reaches this module through scene_files
    lines = [(name[:-4], seconds) for name, (seconds, _) in LINES.items() if name.startswith("drawer01")]
    lines += [(name, hotspots.line_seconds(name)) for name in hotspots.LINES]
    lines += [("hale_noitem", harbour.LINE_SECONDS)]
    lines += [(name, precinct.LINE_SECONDS) for name in precinct.LINES]
    listed = {line for line, _ in lines}
    lines += [(line, seconds) for line, seconds in contributions.gather("LINE_MOTIONS") if line not in listed]
    return lines

SCENE_FOLDER = "scenes/case01/riverbank"
CLOSEUP_FILE = "closeups_vp01.txt"
CLOSEUP_STATE = "sta_cu_drawer_open"
CLOSEUP_EVENT = "evt_cu_drawer_opened"
# The letter in the drawer: its inventory item, which collecting it adds
# once, and the event that records it taken.
LETTER_ITEM = "letter"
LETTER_TAKEN = "evt_letter_taken"
BACK_COLOURS = {"n": (0x18, 0x60, 0x18), "o": (0x40, 0xC0, 0x40), "d": (0x10, 0x40, 0x10),
                "x": (0x48, 0x48, 0x48)}

CLOSEUPS = [
    ("drawer", [
        ("id", "cu_drawer"),
        ("triggerstate", CLOSEUP_STATE),
        ("openedevent", CLOSEUP_EVENT),
        ("voiceover", closeup_pictures.lead_in("cu_drawer") + "|cu_drawer_vo"),
        ("displaygroup", [
            ("id", "cu_drawer_group"),
            ("sprites", closeup_pictures.closeup_sprites("cu_drawer")),
            ("anims", [closeup_pictures.movie_anim("cu_drawer")]),
        ]),
        ("hotspots", [
            ("h01", [
                ("type", "general"),
                ("id", "cu_letter"),
                # The letter lies in the drawer, drawn and looked at, until
                # it is taken.
                ("enabled", closeup_pictures.still_there("cu_drawer", "cu_letter")),
            ] + closeup_pictures.takeable_display("cu_drawer", "cu_letter") + [
                ("boundary", [("type", "polygon"),
                              ("coords", "|".join("%d|%d" % p for p in closeup_pictures.LETTER_OUTLINE)),
                              ("position", "0|0")]),
                ("data", [
                    ("multicursor", closeup_pictures.closeup_cursor("cu_drawer", "cu_letter") + [
                                     ("operatingid", LETTER_ITEM),
                                     ("look", [("enabled", "script[true]")]),
                                     ("collect", [("enabled", f"script[!event[{LETTER_TAKEN}]]"),
                                                  ("doneevents", LETTER_TAKEN)]),
                                     ("use", [("enabled", "script[false]")]),
                                     ("analyze", [("enabled", "script[false]")])]),
                    ("voiceovers", [("look", "cu_letter01")]),
                ]),
            ]),
        ]),
    ]),
]


# The general hotspot "drawer" of vp01: looking plays the drawer's line,
# using opens the close-up.
DRAWER_HOTSPOT = [
    ("type", "general"), ("id", "drawer"), ("enabled", "script[true]"),
    ("boundary", [("type", "rectangle"), ("coords", "0|0|80|60"), ("position", "120|420")]),
    ("data", [
        ("multicursor", [
            ("position", "160|380"),
            ("look", [("enabled", "script[true]")]),
            ("collect", [("enabled", "script[false]")]),
            ("use", [("enabled", "script[true]"), ("statechanges", f"{CLOSEUP_STATE}|boolean|true")]),
            ("analyze", [("enabled", "script[false]")]),
        ]),
        ("objectofinterest", [("id", "drawer"), ("radius", "100")]),
        ("voiceovers", [("look", "drawer01|tarno|drawer01_easy")]),
    ]),
]


def back_button():
    return [("id", "back_btn"), ("states", [
        (f"st0{i + 1}", state(letter, "sprite", sprite(f"back_btn_{letter}", f"back_btn_{letter}.tga")))
        for i, letter in enumerate(BACK_COLOURS)])]


# Pieces scattered at random and lifted as they are picked stack up to
# about 10,000 (the puzzles' scatter stack): the back button of such a
# puzzle stands above them, so no piece ever covers its name.
ABOVE_SCATTERED_PIECES = 20000


def scatter_back_button(position):
    """The back button of a puzzle whose pieces are scattered over the screen."""
    return back_button() + [("position", "%d|%d" % position), ("relativez", str(ABOVE_SCATTERED_PIECES))]


def fallback_clip(name, axis):
    rotations = [quaternion(axis, 0.5 * math.sin(math.pi * k / (FALLBACK_KEYS - 1))) for k in range(FALLBACK_KEYS)]
    hand = track("Biped_R_Hand", [(1.0, 1.0, 1.0)] * FALLBACK_KEYS, rotations,
                 [DETECTIVE_FRAMES["Biped_R_Hand"]] * FALLBACK_KEYS)
    return current_clip(name, FALLBACK_KEYS, [hand])


def write(data):
    with tempfile.TemporaryDirectory() as work:
        for name, (seconds, frequency) in LINES.items():
            data.write_bytes(f"sounds/{name}", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
        for k, (line, seconds, _) in enumerate(closeup_pictures.evidence_lines()):
            data.write_bytes(f"sounds/{line}.ogg",
                             media.encode_sound(work, "libvorbis", RATE, 1, seconds, EVIDENCE_FREQUENCY + 20.0 * k))
        closeup_pictures.write_movie(data, "cu_drawer", work)
        for closeup in LEAD_INS:
            data.write_bytes(f"sounds/{closeup_pictures.lead_in(closeup)}.ogg",
                             media.encode_sound(work, "libvorbis", RATE, 1, closeup_pictures.LEAD_IN_SECONDS, 0.0))
    name, seconds, frequency = WAV_LINE
    data.write_bytes(f"sounds/{name}", media.tone_wav(RATE, 1, seconds, frequency))
    for line, seconds in scene_lines():
        line_motion.write(data, line, seconds)
    for clip, axis in FALLBACK_CLIPS.items():
        data.write_bytes(f"animations/SS_M/{clip}.kva1", fallback_clip(clip, axis))
    from . import precinct  # imported here: precinct reaches this module through scene_files
    subtitles = (SUBTITLES + hotspots.SUBTITLES + [(name, text) for name, (_, text) in harbour.HARBOUR_LINES.items()]
                 + precinct.SUBTITLES)
    subtitles += contributions.gather("VO_SUBTITLES")
    subtitles += [(line, text) for line, _, text in closeup_pictures.evidence_lines()]
    data.write_proplist("scenes/vo_subtitles.txt", subtitles)

    data.write_proplist(f"{SCENE_FOLDER}/{CLOSEUP_FILE}", CLOSEUPS + contributions.gather("RIVERBANK_VP01_CLOSEUPS"))
    data.write_bytes(f"{SCENE_FOLDER}/cu_drawer_bg.tga", closeup_pictures.picture("cu_drawer"))
    for name, draw in closeup_pictures.takeable_pictures("cu_drawer").items():
        data.write_bytes(f"{SCENE_FOLDER}/{name}", draw())
    data.write_proplist("textures/back_btn_layout.txt", back_button())
    for letter, colour in BACK_COLOURS.items():
        data.write_bytes(f"textures/back_btn_{letter}.tga", labelled_button((40, 40), colour, "BACK"))
