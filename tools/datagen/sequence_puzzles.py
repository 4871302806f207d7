"""The puzzles solved by one order of clicks, drawn here in flat colours and
labelled, with the sounds and movies they play and the small scenes their
cut scenes lead to.

Keypad ("textures/puzzles/keypad/keypad_layout.txt", KEYPAD_STATE):
- "groups.g01-background": the group "keypad_background": a KEYPAD_SIZE
  picture of KEYPAD_COLOUR labelled "KEYPAD", scaled KEYPAD_SCALE times to
  the screen, the display's frame DISPLAY_BOUNDS and, for every key of KEYS,
  its face (KEY_SIZE, KEY_COLOUR, labelled) at its place, and the note
  KEYPAD_NOTE taped beside the keys, which gives the door's KEYPAD_CODE
  (puzzle_clues.py);
- "groups.g02-backbutton": "back_btn" at KEYPAD_BACK with the general back
  button pictures;
- "groups.g03-buttons.buttons": one entry per key: "id", "position", the
  hit area "activearea" (its face, in screen coordinates) and the pressed
  face "sprite" (KEY_PRESSED, labelled);
- "groups.g04-display.sprites": 70 sprites "dsp_0" + position + "_" +
  digit, DIGIT_SIZE pictures of DIGIT_COLOUR labelled with the digit, at
  DISPLAY_FIRST + (position - 1) * DIGIT_STEP, all in "digit_<d>.tga".
- Sounds: the key click "sounds/blip.wav" (the camera shutter of
  game_characters), "sounds/entry.mp2" (the lock, ENTRY_SECONDS) and the buzz "sounds/buzz.mp2" (the profiler's); the hint line
  "hi04_tn" and the case line "2ls08_tn" with their subtitles.
- Movie "movies/Secret_Apt_Door.bik" towards the scene
  "case01/quellardsecretapt" (viewpoint "vp_start").

Desktop ("textures/puzzles/pc_desktop/layout.txt", DESKTOP_STATE):
- "groups.g04-puzzle": the group "pc_desktop_picture": a DESKTOP_SIZE
  picture of DESKTOP_COLOUR labelled "PC DESKTOP" scaled DESKTOP_SCALE
  times, the body (BODY_SIZE scaled BODY_SCALE at BODY_POSITION) and the
  fields' strip FIELDS_BOUNDS, and the note DESKTOP_NOTE stuck beside the
  body, which gives the DESKTOP_PASSWORD (puzzle_clues.py);
- "groups.g06-puzzle_buttons": the seven body points of POINTS (POINT_SIZE,
  POINT_COLOUR, hilighted and disabled POINT_LIT, each labelled with the
  letter it adds, POINT_LETTERS) in the order the screen keeps them, then
  "folder" (FOLDER_BOUNDS, labelled);
- "groups.g05-puzzle_textareas": the seven fields FIELD_FIRST + i *
  FIELD_STEP, FIELD_SIZE each;
- "groups.g01-backbutton": "back_btn" at DESKTOP_BACK;
- "groups.g08-roster": the group "roster" at ROSTER_POSITION: a ROSTER_SIZE
  picture of ROSTER_COLOUR labelled "ROSTER" scaled ROSTER_SCALE times.
- Sounds "sounds/pw_correct.ogg" and "pw_wrong.ogg" (PASSWORD_SOUNDS); the
  lines "hi09_tn" and "2ls08a_tn" with their subtitles (the case line
  "2ls08_tn" is the keypad's).

Photos ("textures/puzzles/selbreyphotopuzzle/SBPuzzle_layout.txt",
PHOTO_STATE):
- "g01-background": a PHOTOS_SIZE picture of PHOTOS_COLOUR labelled
  "HOLIDAY PHOTOS" (in letters small enough to stay clear of the minimized
  PDA bar, which this puzzle leaves up) scaled PHOTOS_SCALE times;
- "g03-Buttons": the seven photos of PHOTOS, each a PHOTO_SIZE picture of
  its colour labelled with its holiday, shown unscaled, grey (PHOTO_USED)
  while disabled; every label in the same letters (the largest that the
  longest fits); each photo's date (PHOTO_DATES) stamped in its corner,
  their order the order the photos are clicked in (puzzle_clues.py);
- "g02-backbutton": "back_btn" at PHOTOS_BACK.
- The hint line "hi18_tn" with its subtitle; the movie
  "movies/selbreyapt_draweropen.bik" towards "case03/selbrey"
  ("vp_kitbath").

Harp ("textures/puzzles/harppuzzle/layout.txt", HARP_STATE):
- "groups.g01-background": the group "harp_background": a HARP_SIZE picture
  of HARP_COLOUR labelled "HARP" scaled HARP_SCALE times, the twenty
  strings (STRINGS_PICTURE scaled STRING_SCALE at STRINGS_POSITION, string
  k 8 pixels wide centred at x STRINGS_POSITION + (k - 1) * STRING_STEP + 8) and the start
  button's face START_BOUNDS;
- "groups.g03-yellow_strings", "g04-green_strings", "g05-red_strings":
  twenty groups each, string k's light a LIGHT_SIZE picture of the colour
  (LIGHT_COLOURS) scaled STRING_SCALE times over the string;
- "groups.g06-polygons": 21 unfilled polygons: "harp01" .. "harp20" each
  STRING_AREA wide over its string, then "start" over START_BOUNDS;
- "groups.startbutton": the start light (START_LIT, labelled);
- "groups.g02-backbutton": "back_btn" at HARP_BACK.
- Notes "textures/puzzles/harppuzzle/1.ogg" .. "20.ogg" and "01.ogg" ..
  "09.ogg", NOTE_SECONDS each, string k at note_frequency(k); the opening
  line "2sh01_tn" and the hint "hi12_tn" with their subtitles; the movie
  "movies/Harp_Puzzle.bik" towards "case02/hadrow_upstairs"
  ("vp_bedroom"), whose close-up "cu_2sh10" (the harp's opened compartment,
  closeup_pictures.py) opens with
  "sta_cu_2sh10_visible".

The riverbank gets one general hotspot per puzzle (HOTSPOTS), over its
thing at the viewpoint that shows it (hotspots.hotspots_of): using it sets
the puzzle's activation state. Every target
scene of SCENES is a room of its own colours (rooms.py, TARGET_ROOMS) with
a door back to the riverbank's puzzles (the Selbrey kitchen, which the
holiday photos on the yard's wall open, to the yard: rooms.BACK_TO_THE_WALL);
"case03/selbrey" has a second door,
down to the building's hallway ("case03/brownstone", HALLWAY), and
"case02/hadrow_upstairs" one to the hotel room, each leading on only in its
own case (ROOM_EXTRAS).
"""

import tempfile

from . import closeup_pictures, media, rooms
from .drawing import (WHITE, Canvas, Shown, as_drawn, common_scale, label_colour, labelled_button, readable_face, rgba,
                      text_pixels, text_size)
from .puzzle_clues import note
from .layouts import sprite, state

RATE = 22050

KEYPAD_FOLDER = "textures/puzzles/keypad"
KEYPAD_STATE = "sta_keypadpuzzle_active"
KEYPAD_SIZE = (200, 150)
KEYPAD_SCALE = 4
KEYPAD_COLOUR = (0x28, 0x30, 0x48)
KEYPAD_BACK = (740, 20)
KEY_SIZE = (80, 60)
KEY_COLOUR = (0x50, 0x58, 0x70)
KEY_PRESSED = (0xE0, 0xA0, 0x30)
# id: (label, x, y)
KEYS = {
    "1": ("1", 280, 200), "2": ("2", 370, 200), "3": ("3", 460, 200),
    "4": ("4", 280, 270), "5": ("5", 370, 270), "6": ("6", 460, 270),
    "7": ("7", 280, 340), "8": ("8", 370, 340), "9": ("9", 460, 340),
    "clear": ("CLR", 280, 410), "0": ("0", 370, 410), "enter": ("ENT", 460, 410),
}
DISPLAY_BOUNDS = (256, 100, 298, 64)
DISPLAY_COLOUR = (0x08, 0x10, 0x08)
DISPLAY_FIRST = (262, 108)
DIGIT_STEP = 41
DIGIT_SIZE = (36, 48)
DIGIT_COLOUR = (0x30, 0xE0, 0x60)
ENTRY_SECONDS = 0.6
KEYPAD_MOVIE = "Secret_Apt_Door.bik"
# The door's code (the game's own), and the note taped beside the keypad
# that gives it (puzzle_clues.py): KEYPAD_NOTE_SIZE at KEYPAD_NOTE_POSITION,
# left of the keys.
KEYPAD_CODE = "5180956"
KEYPAD_NOTE = "note.tga"
KEYPAD_NOTE_SIZE = (176, 110)
KEYPAD_NOTE_POSITION = (56, 210)

DESKTOP_FOLDER = "textures/puzzles/pc_desktop"
DESKTOP_STATE = "sta_pcdesktoppuzzle_active"
DESKTOP_SIZE = (200, 150)
DESKTOP_SCALE = 4
DESKTOP_COLOUR = (0x20, 0x40, 0x40)
DESKTOP_BACK = (740, 20)
BODY_SIZE = (100, 160)
BODY_SCALE = 2
BODY_POSITION = (300, 100)
BODY_COLOUR = (0xEC, 0xC8, 0xAC)
POINT_SIZE = (24, 24)
POINT_COLOUR = (0xD0, 0x20, 0x20)
POINT_LIT = (0xF0, 0xE0, 0x20)
# The password (the game's own) and the letter each body point adds, which
# its button shows; a note stuck to the screen (DESKTOP_NOTE_SIZE at
# DESKTOP_NOTE_POSITION, right of the body) gives the password
# (puzzle_clues.py).
DESKTOP_PASSWORD = "DORVEDA"
POINT_LETTERS = {"rshoulder": "D", "lshoulder": "D", "head": "O", "upper_arm": "R", "thumb": "V",
                 "index_finger": "E", "abdomen": "A"}
DESKTOP_NOTE = "note.tga"
DESKTOP_NOTE_SIZE = (176, 110)
DESKTOP_NOTE_POSITION = (560, 120)
POINT_INK = (0xFF, 0xFF, 0xFF)
# id: top-left corner, in the order of the screen's button list
POINTS = {
    "rshoulder": (330, 170), "lshoulder": (446, 170), "head": (388, 110), "upper_arm": (306, 230),
    "thumb": (296, 340), "index_finger": (480, 340), "abdomen": (388, 280),
}
# Above the bottom 100 pixels, where the puzzle's lines show their subtitles.
FOLDER_BOUNDS = (40, 420, 100, 60)
FOLDER_COLOUR = (0xC0, 0xA0, 0x40)
# The fields the body points fill, read as they are pressed: below the
# body, above the bottom 100 pixels too.
FIELDS_BOUNDS = (296, 436, 212, 40)
FIELDS_COLOUR = (0x10, 0x10, 0x10)
FIELD_FIRST = (300, 440)
FIELD_STEP = 30
FIELD_SIZE = (24, 32)
ROSTER_SIZE = (125, 95)
ROSTER_SCALE = 4
ROSTER_POSITION = (150, 60)
ROSTER_COLOUR = (0x20, 0x50, 0x90)
# name: (seconds, frequency)
PASSWORD_SOUNDS = {"pw_correct": (0.5, 660.0), "pw_wrong": (0.4, 150.0)}

PHOTO_FOLDER = "textures/puzzles/selbreyphotopuzzle"
PHOTO_STATE = "sta_selbreyphotopuzzle_active"
PHOTOS_SIZE = (200, 150)
PHOTOS_SCALE = 4
PHOTOS_COLOUR = (0x40, 0x30, 0x28)
PHOTOS_BACK = (740, 20)
PHOTO_SIZE = (160, 100)
PHOTO_USED = (0x60, 0x60, 0x60)
# id: (label, top-left corner on screen, colour), alphabetically
PHOTOS = {
    "birthday": ("BIRTHDAY", (40, 130), (0xE0, 0x60, 0xA0)),
    "christmas": ("CHRISTMAS", (225, 130), (0x20, 0x90, 0x30)),
    "easter": ("EASTER", (410, 130), (0xD0, 0xD0, 0x60)),
    "halloween": ("HALLOWEEN", (595, 130), (0xE0, 0x70, 0x10)),
    "july4th": ("JULY 4TH", (132, 300), (0x30, 0x40, 0xC0)),
    "thanksgiving": ("THANKSGIVING", (317, 300), (0x90, 0x50, 0x20)),
    "valentine": ("VALENTINE", (502, 300), (0xC0, 0x10, 0x30)),
}
PHOTO_MOVIE = "selbreyapt_draweropen.bik"
# The date each photo was taken, stamped in its corner as a camera stamps
# it (STAMP_COLOUR on a STAMP_PLATE): in the order of their dates they are
# the order of the year the puzzle asks for, the birthday last.
PHOTO_DATES = {"valentine": "FEB 14", "easter": "APR 20", "july4th": "JUL 4", "halloween": "OCT 31",
               "thanksgiving": "NOV 27", "christmas": "DEC 25", "birthday": "DEC 30"}
STAMP_COLOUR = (0xFF, 0xA0, 0x30)
STAMP_PLATE = (0x18, 0x14, 0x10)
STAMP_SCALE = 2

HARP_FOLDER = "textures/puzzles/harppuzzle"
HARP_STATE = "sta_harppuzzle_active"
HARP_SIZE = (200, 150)
HARP_SCALE = 4
HARP_COLOUR = (0x38, 0x20, 0x18)
HARP_BACK = (740, 20)
STRINGS_PICTURE = (100, 75)
STRING_SCALE = 4
STRINGS_POSITION = (200, 150)
STRING_STEP = 20
STRING_COLOUR = (0xC8, 0xC8, 0xC8)
STRING_AREA = 16
LIGHT_SIZE = (3, 75)
LIGHT_COLOURS = {"yellow": (0xF0, 0xE0, 0x30), "green": (0x30, 0xD0, 0x40), "red": (0xE0, 0x30, 0x30)}
# Beside the strings, above the bottom 100 rows where the opening line
# shows its subtitle while the player reaches for start.
START_BOUNDS = (60, 270, 100, 60)
START_COLOUR = (0x50, 0x40, 0x30)
START_LIT = (0xF0, 0xC0, 0x40)
NOTE_SECONDS = 0.6
HARP_MOVIE = "Harp_Puzzle.bik"
HARP_CLOSEUP_STATE = "sta_cu_2sh10_visible"


def note_frequency(string):
    return 196.0 * 2 ** ((string - 1) / 12)


# line id: (seconds, frequency, subtitle)
LINES = {
    "hi04_tn": (1.0, 392.0, "Seven digits open the door. ENT tries them, CLR starts again."),
    "2ls08_tn": (1.0, 415.0, "Locked behind a code. Somebody wanted privacy."),
    "hi09_tn": (1.0, 440.0, "The body points spell the password, one letter each."),
    "2ls08a_tn": (1.0, 466.0, "We're in. The staff roster is coming up."),
    "hi18_tn": (1.0, 494.0, "The photos follow the year. Start with the first holiday."),
    "2sh01_tn": (1.0, 523.0, "A harp. Someone practised the same tune over and over."),
    "hi12_tn": (1.0, 554.0, "Play back the notes the harp played, in the same order."),
}
VO_SUBTITLES = [(line, text) for line, (_, _, text) in LINES.items()]

# Target scenes: id: (viewpoint, wall colour, floor colour). The keypad's
# "case01/quellardsecretapt" is the painting module's scene, which has the
# viewpoint "vp_start".
SCENES = {
    "case03/selbrey": ("vp_kitbath", (0x30, 0x50, 0x30), (0x20, 0x30, 0x20)),
    "case02/hadrow_upstairs": ("vp_bedroom", (0x30, 0x30, 0x50), (0x20, 0x20, 0x30)),
}
# The save screen's pictures of the target scenes (gathered by saves.py).
SAVE_THUMBNAILS = [((scene_id.split("/")[0], scene_id.split("/")[1], viewpoint),
                    (scene_id.replace("/", "_") + f"_{viewpoint}.bmp", wall))
                   for scene_id, (viewpoint, wall, _) in SCENES.items()]

# puzzle state: (hotspot id, x)
HOTSPOTS = {
    KEYPAD_STATE: ("keypad", 250),
    DESKTOP_STATE: ("desktop", 350),
    PHOTO_STATE: ("photos", 450),
    HARP_STATE: ("harp", 550),
}
HOTSPOT_SIZE = (50, 40)
HOTSPOT_Y = 105


def hotspot(state, ident, x):
    width, height = HOTSPOT_SIZE
    return [
        ("type", "general"), ("id", ident), ("enabled", "script[true]"),
        ("boundary", [("type", "rectangle"), ("coords", f"0|0|{width}|{height}"), ("position", f"{x}|{HOTSPOT_Y}")]),
        ("data", [
            ("multicursor", [
                ("position", f"{x + 30}|{HOTSPOT_Y + 80}"),
                ("look", [("enabled", "script[false]")]),
                ("collect", [("enabled", "script[false]")]),
                ("use", [("enabled", "script[true]"), ("statechanges", f"{state}|boolean|true")]),
                ("analyze", [("enabled", "script[false]")]),
            ]),
            ("objectofinterest", [("id", ident)]),
        ]),
    ]


RIVERBANK_VP02_HOTSPOTS = [hotspot(state, ident, x) for state, (ident, x) in HOTSPOTS.items()]


def screen_picture(size, colour, label, magnified, scale=2):
    """A screen's picture, magnified on the screen, titled at its top."""
    canvas = Canvas(*size, colour, shown=Shown(magnified))
    canvas.centred_text(label, scale, (0xF0, 0xF0, 0xE0), cy=10)
    return canvas.tga()


def photos_background():
    """The photos' screen, titled in small letters: the minimized PDA bar
    stays up over this puzzle, and a wider title would run under it."""
    return screen_picture(PHOTOS_SIZE, PHOTOS_COLOUR, "HOLIDAY PHOTOS", PHOTOS_SCALE, scale=1)


def rectangle_coords(x, y, width, height):
    return f"{x}|{y}|{x + width}|{y}|{x + width}|{y + height}|{x}|{y + height}"


def keypad_layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    x, y, width, height = DISPLAY_BOUNDS
    faces = [("s01-back", sprite("background", "background.tga", scale=f"{KEYPAD_SCALE}|{KEYPAD_SCALE}")),
             ("s02-display", sprite("display", "display.tga", position=f"{x}|{y}")),
             ("s03-note", sprite("note", KEYPAD_NOTE, position="%d|%d" % KEYPAD_NOTE_POSITION))]
    faces += [(f"k{i:02d}-{ident}", sprite(f"key_{ident}", f"key_{ident}.tga", position=f"{kx}|{ky}"))
              for i, (ident, (_, kx, ky)) in enumerate(KEYS.items())]
    keys = [(f"b{i:02d}", [("id", ident), ("position", f"{kx}|{ky}"),
                           ("activearea", rectangle_coords(kx, ky, *KEY_SIZE)),
                           ("sprite", sprite(f"pressed_{ident}", f"pressed_{ident}.tga"))])
            for i, (ident, (_, kx, ky)) in enumerate(KEYS.items())]
    digits = []
    for position in range(1, 8):
        dx = DISPLAY_FIRST[0] + (position - 1) * DIGIT_STEP
        for digit in range(10):
            ident = f"dsp_0{position}_{digit}"
            digits.append((ident, sprite(ident, f"digit_{digit}.tga", position=f"{dx}|{DISPLAY_FIRST[1]}")))
    return [("groups", [
        ("g01-background", [("id", "keypad_background"), ("sprites", faces)]),
        ("g02-backbutton", back_button() + [("position", "%d|%d" % KEYPAD_BACK)]),
        ("g03-buttons", [("buttons", keys)]),
        ("g04-display", [("sprites", digits)]),
    ])]


def write_keypad(data, work):
    data.write_proplist(f"{KEYPAD_FOLDER}/keypad_layout.txt", keypad_layout())
    data.write_bytes(f"{KEYPAD_FOLDER}/background.tga", screen_picture(KEYPAD_SIZE, KEYPAD_COLOUR, "KEYPAD", KEYPAD_SCALE))
    data.write_bytes(f"{KEYPAD_FOLDER}/display.tga", Canvas(*DISPLAY_BOUNDS[2:], DISPLAY_COLOUR).tga())
    data.write_bytes(f"{KEYPAD_FOLDER}/{KEYPAD_NOTE}", note(KEYPAD_NOTE_SIZE, [("DOOR CODE", 2), (KEYPAD_CODE, 3)]).tga())
    for ident, (label, _, _) in KEYS.items():
        data.write_bytes(f"{KEYPAD_FOLDER}/key_{ident}.tga", labelled_button(KEY_SIZE, KEY_COLOUR, label))
        data.write_bytes(f"{KEYPAD_FOLDER}/pressed_{ident}.tga", labelled_button(KEY_SIZE, KEY_PRESSED, label))
    for digit in range(10):
        data.write_bytes(f"{KEYPAD_FOLDER}/digit_{digit}.tga", labelled_button(DIGIT_SIZE, DIGIT_COLOUR, str(digit)))
    data.write_bytes("sounds/entry.mp2", media.encode_sound(work, "mp2", RATE, 1, ENTRY_SECONDS, 523.0))


def body_picture():
    canvas = Canvas(*BODY_SIZE, shown=Shown(BODY_SCALE))
    canvas.disc(50, 18, 14, BODY_COLOUR)
    canvas.rect(20, 36, 60, 14, BODY_COLOUR)
    canvas.rect(30, 36, 40, 70, BODY_COLOUR)
    canvas.rect(4, 40, 16, 90, BODY_COLOUR)
    canvas.rect(80, 40, 16, 90, BODY_COLOUR)
    canvas.rect(32, 106, 14, 54, BODY_COLOUR)
    canvas.rect(54, 106, 14, 54, BODY_COLOUR)
    canvas.centred_text("BODY", 1, (0x10, 0x08, 0x04), cy=70)
    return canvas.tga()


def point_picture(ident, lit=False):
    """The body point's button picture, its letter on it."""
    return f"point_{ident}_lit.tga" if lit else f"point_{ident}.tga"


def desktop_layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    x, y, _, _ = FIELDS_BOUNDS
    picture = [("id", "pc_desktop_picture"), ("sprites", [
        ("s01-back", sprite("background", "background.tga", scale=f"{DESKTOP_SCALE}|{DESKTOP_SCALE}")),
        ("s02-body", sprite("body", "body.tga", scale=f"{BODY_SCALE}|{BODY_SCALE}",
                            position="%d|%d" % BODY_POSITION)),
        ("s03-fields", sprite("fields", "fields.tga", position=f"{x}|{y}")),
        ("s04-note", sprite("note", DESKTOP_NOTE, position="%d|%d" % DESKTOP_NOTE_POSITION)),
    ])]
    buttons = [(f"b{i:02d}-{ident}", [("id", ident), ("position", f"{px}|{py}"), ("states", [
        ("st01", state("n", "sprite", sprite(f"{ident}_n", point_picture(ident)))),
        ("st02", state("h", "sprite", sprite(f"{ident}_h", point_picture(ident, lit=True)))),
        ("st03", state("x", "sprite", sprite(f"{ident}_x", point_picture(ident, lit=True)))),
    ])]) for i, (ident, (px, py)) in enumerate(POINTS.items())]
    fx, fy, _, _ = FOLDER_BOUNDS
    buttons.append(("b07-folder", [("id", "folder"), ("position", f"{fx}|{fy}"), ("states", [
        ("st01", state("n", "sprite", sprite("folder_n", "folder.tga"))),
        ("st02", state("x", "sprite", sprite("folder_x", "folder_x.tga"))),
    ])]))
    width, height = FIELD_SIZE
    fields = [(f"t{i:02d}", [("coords", f"{FIELD_FIRST[0] + i * FIELD_STEP}|{FIELD_FIRST[1]}|{width}|{height}")])
              for i in range(7)]
    roster = [("id", "roster"), ("position", "%d|%d" % ROSTER_POSITION), ("sprites", [
        ("s01-roster", sprite("roster_sheet", "roster.tga", scale=f"{ROSTER_SCALE}|{ROSTER_SCALE}"))])]
    return [("groups", [
        ("g01-backbutton", back_button() + [("position", "%d|%d" % DESKTOP_BACK)]),
        ("g04-puzzle", picture),
        ("g05-puzzle_textareas", fields),
        ("g06-puzzle_buttons", buttons),
        ("g08-roster", roster),
    ])]


def write_desktop(data, work):
    data.write_proplist(f"{DESKTOP_FOLDER}/layout.txt", desktop_layout())
    data.write_bytes(f"{DESKTOP_FOLDER}/background.tga", screen_picture(DESKTOP_SIZE, DESKTOP_COLOUR, "PC DESKTOP", DESKTOP_SCALE))
    data.write_bytes(f"{DESKTOP_FOLDER}/body.tga", body_picture())
    data.write_bytes(f"{DESKTOP_FOLDER}/fields.tga", Canvas(*FIELDS_BOUNDS[2:], FIELDS_COLOUR).tga())
    for ident, letter in POINT_LETTERS.items():
        data.write_bytes(f"{DESKTOP_FOLDER}/{point_picture(ident)}", labelled_button(POINT_SIZE, POINT_COLOUR, letter))
        data.write_bytes(f"{DESKTOP_FOLDER}/{point_picture(ident, lit=True)}",
                         labelled_button(POINT_SIZE, POINT_LIT, letter))
    data.write_bytes(f"{DESKTOP_FOLDER}/{DESKTOP_NOTE}",
                     note(DESKTOP_NOTE_SIZE, [("PASSWORD", 2), (DESKTOP_PASSWORD, 3)], paper=(0xF4, 0xE8, 0x80)).tga())
    data.write_bytes(f"{DESKTOP_FOLDER}/folder.tga", labelled_button(FOLDER_BOUNDS[2:], FOLDER_COLOUR, "FOLDER"))
    data.write_bytes(f"{DESKTOP_FOLDER}/folder_x.tga", labelled_button(FOLDER_BOUNDS[2:], (0x60, 0x60, 0x60), "FOLDER"))
    roster = Canvas(*ROSTER_SIZE, ROSTER_COLOUR, shown=Shown(ROSTER_SCALE))
    roster.centred_text("ROSTER", 2, (0xF0, 0xF0, 0xE0), cy=12)
    data.write_bytes(f"{DESKTOP_FOLDER}/roster.tga", roster.tga())
    for name, (seconds, frequency) in PASSWORD_SOUNDS.items():
        data.write_bytes(f"sounds/{name}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))


def photos_layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    buttons = [(f"b{i:02d}-{ident}", [("id", ident), ("position", "%d|%d" % corner), ("states", [
        ("st01", state("n", "sprite", sprite(f"{ident}_n", f"{ident}.tga"))),
        ("st02", state("x", "sprite", sprite(f"{ident}_x", f"{ident}_used.tga"))),
    ])]) for i, (ident, (_, corner, _)) in enumerate(PHOTOS.items())]
    return [
        ("g01-background", sprite("background", "background.tga", scale=f"{PHOTOS_SCALE}|{PHOTOS_SCALE}")),
        ("g02-backbutton", back_button() + [("position", "%d|%d" % PHOTOS_BACK)]),
        ("g03-Buttons", buttons),
    ]


def write_photos(data, work):
    data.write_proplist(f"{PHOTO_FOLDER}/SBPuzzle_layout.txt", photos_layout())
    data.write_bytes(f"{PHOTO_FOLDER}/background.tga", photos_background())
    scale = common_scale([label for label, _, _ in PHOTOS.values()], *PHOTO_SIZE, edge=2)
    for ident, (label, _, colour) in PHOTOS.items():
        data.write_bytes(f"{PHOTO_FOLDER}/{ident}.tga", photo(colour, label, scale, PHOTO_DATES[ident]).tga())
        data.write_bytes(f"{PHOTO_FOLDER}/{ident}_used.tga", photo(PHOTO_USED, label, scale, PHOTO_DATES[ident]).tga())


def photo(colour, label, scale, date, edge=2):
    """A photo: its colour, a white edge, its holiday in the middle (as a
    labelled button draws it) and its date stamped in the bottom right
    corner."""
    strength = as_drawn(text_pixels(0, 0, label, scale))
    letters = label_colour(colour, strength)
    width, height = PHOTO_SIZE
    canvas = Canvas(width, height, readable_face(rgba(colour), letters, strength))
    canvas.frame(edge, WHITE)
    canvas.centred_text(label, scale, letters, cy=height * 0.4)
    stamp_width, stamp_height = text_size(date, STAMP_SCALE)
    plate = (stamp_width + 8, stamp_height + 8)
    left, top = width - edge - 4 - plate[0], height - edge - 4 - plate[1]
    canvas.rect(left, top, *plate, STAMP_PLATE)
    canvas.text(left + 4, top + 4, date, STAMP_SCALE, STAMP_COLOUR)
    return canvas


def harp_layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    sx, sy = STRINGS_POSITION
    left = [sx + (k - 1) * STRING_STEP for k in range(1, 21)]
    height = STRINGS_PICTURE[1] * STRING_SCALE
    x, y, width, tall = START_BOUNDS
    background = [("id", "harp_background"), ("sprites", [
        ("s01-back", sprite("background", "background.tga", scale=f"{HARP_SCALE}|{HARP_SCALE}")),
        ("s02-strings", sprite("strings", "strings.tga", scale=f"{STRING_SCALE}|{STRING_SCALE}",
                               position=f"{sx}|{sy}")),
        ("s03-start", sprite("start_face", "start.tga", position=f"{x}|{y}")),
    ])]
    groups = [("g01-background", background), ("g02-backbutton", back_button() + [("position", "%d|%d" % HARP_BACK)])]
    for i, colour in enumerate(LIGHT_COLOURS):
        lights = [(f"l{k:02d}", [("id", f"{colour}_{k:02d}"), ("position", f"{left[k - 1] + 2}|{sy}"), ("sprites", [
            ("s01", sprite(f"{colour}_{k:02d}_light", f"light_{colour}.tga",
                           scale=f"{STRING_SCALE}|{STRING_SCALE}"))])]) for k in range(1, 21)]
        groups.append((f"g0{i + 3}-{colour}_strings", lights))
    areas = []
    for k in range(1, 21):
        ax = left[k - 1] + 8 - STRING_AREA // 2
        areas.append((f"p{k:02d}", [("type", "polygon"), ("id", f"area{k:02d}"), ("buttonid", f"harp{k:02d}"),
                                    ("coords", rectangle_coords(ax, sy, STRING_AREA, height)),
                                    ("filled", "false")]))
    areas.append(("p21", [("type", "polygon"), ("id", "area_start"), ("buttonid", "start"),
                          ("coords", rectangle_coords(x, y, width, tall)), ("filled", "false")]))
    groups.append(("g06-polygons", areas))
    groups.append(("startbutton", sprite("start_light", "start_lit.tga", position=f"{x}|{y}", relativez="5")))
    return [("groups", groups)]


def strings_picture():
    canvas = Canvas(*STRINGS_PICTURE)
    for k in range(20):
        canvas.rect(k * STRING_STEP // STRING_SCALE + 1, 0, 2, STRINGS_PICTURE[1], STRING_COLOUR)
    return canvas.tga()


def write_harp(data, work):
    data.write_proplist(f"{HARP_FOLDER}/layout.txt", harp_layout())
    data.write_bytes(f"{HARP_FOLDER}/background.tga", screen_picture(HARP_SIZE, HARP_COLOUR, "HARP", HARP_SCALE))
    data.write_bytes(f"{HARP_FOLDER}/strings.tga", strings_picture())
    data.write_bytes(f"{HARP_FOLDER}/start.tga", labelled_button(START_BOUNDS[2:], START_COLOUR, "START"))
    data.write_bytes(f"{HARP_FOLDER}/start_lit.tga", labelled_button(START_BOUNDS[2:], START_LIT, "START"))
    for colour, rgb in LIGHT_COLOURS.items():
        data.write_bytes(f"{HARP_FOLDER}/light_{colour}.tga", Canvas(*LIGHT_SIZE, rgb).tga())
    for string in range(1, 21):
        note = media.encode_sound(work, "libvorbis", RATE, 1, NOTE_SECONDS, note_frequency(string))
        data.write_bytes(f"{HARP_FOLDER}/{string}.ogg", note)
        if string < 10:
            data.write_bytes(f"{HARP_FOLDER}/{string:02d}.ogg", note)


HARP_CLOSEUPS = [
    ("bedroom", [
        ("id", "cu_2sh10"),
        ("triggerstate", HARP_CLOSEUP_STATE),
        ("openedevent", "evt_cu_2sh10_opened"),
        ("displaygroup", [
            ("id", "cu_2sh10_group"),
            ("sprites", [closeup_pictures.background_sprite("cu_2sh10")]),
        ]),
        ("hotspots", closeup_pictures.evidence_hotspots("cu_2sh10")),
    ]),
]

# Each target scene's room: its close-ups (file: entries) and pictures, and
# its doors besides the one back to the riverbank.
# Case 2 reaches the Hadrow bedroom from its hotel room, and case 3 the
# Selbrey kitchen from its hallway: there their riverbank door leads on only
# in the first case, whose place the riverbank is, and another door leads
# back, only in its own case: in the first case (after the harp or the
# holiday photos) it leads no further into the other case's building.
ROOM_EXTRAS = {
    "case02/hadrow_upstairs": {"closeups": {"closeups_vp_bedroom.txt": HARP_CLOSEUPS},
                               "pictures": {"cu_2sh10_bg.tga": closeup_pictures.drawn("cu_2sh10")},
                               "exits": [rooms.CASE1_BACK_TO_PUZZLES,
                                         rooms.case_door(("case02/hotel_room", "vp01", "HOTEL"), 2,
                                                         rooms.OTHER_BUILDING_LINE)]},
    "case03/selbrey": {"exits": [rooms.CASE1_BACK_TO_THE_WALL,
                                 rooms.case_door(("case03/brownstone", "vp01", "HALL"), 3,
                                                 rooms.OTHER_BUILDING_LINE)]},
}


def target_room(scene_id, viewpoint, wall, floor):
    extras = ROOM_EXTRAS.get(scene_id, {})
    closeups = extras.get("closeups", {})
    space = rooms.Space(viewpoint, f"bg_{scene_id.split('/')[1]}.tga", next(iter(closeups), None))
    return rooms.Room(scene_id, [space], wall, floor, exits=extras.get("exits", [rooms.BACK_TO_PUZZLES]),
                      closeups=closeups, pictures=extras.get("pictures"))


TARGET_ROOMS = [target_room(scene_id, *values) for scene_id, values in SCENES.items()]


def write(data):
    with tempfile.TemporaryDirectory() as work:
        write_keypad(data, work)
        write_desktop(data, work)
        write_photos(data, work)
        write_harp(data, work)
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
    for room in TARGET_ROOMS:
        room.write(data)
