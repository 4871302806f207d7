"""The game shell's data: the player's folder, cursor lists and pictures, the
inventory items that double as held-item cursors, the main menu's layout
and pictures, the title music and the logo movie.

Everything is drawn here. Pictures are 32-bit TGA files, rows stored top
first, colours given as (red, green, blue, alpha).

- game/: the folder of the player's files (options, save games); empty.
- test/options/: options files for the options reader's fuzz target:
  "saved.options" (skill 2, flags 1 0 1 0 0 1, volume 0.5: 32 bytes) and
  "short.options" (its first 22 bytes).
- textures/cursors.txt: list "cursors" of sprite entries "default", "hand",
  "rollover", "crosshair", "target" and "empty", each a CURSOR_SIZE picture
  of one colour (CURSOR_COLOURS) in the shape of a filled arrow whose tip is
  the top-left texel; "empty" is fully transparent.
- textures/cursors_dir.txt: the eight "go_" cursors, CURSOR_SIZE arrows of
  GO_COLOUR.
- textures/icon_cursors.txt: the sprite "hilight", a HILIGHT_SIZE ring.
- textures/pda/inventory/inventory_items.txt: "items.case1" lists the items
  of ITEMS (the inventory module adds their "type" and the other items);
  each item's "sprite" shows the picture item_tiles draws of it whole
  through "texturecoords", so its hot spot is the middle of the picture.
- textures/menu/main_menu_layout.txt: group "main_menu" with
  "g01-background" (one MENU_BACK picture of BACK_SIZE scaled to 800 x 600)
  and "g02-buttons", the seven MENU_BUTTONS, one under the other from
  BUTTON_TOP in steps of BUTTON_STEP at x BUTTON_LEFT; each has its active
  area in screen coordinates and the four states n, o, d, x, pictures
  "button_<id>_<state>.tga" of BUTTON_SIZE in BUTTON_COLOURS.
- Every button picture carries its button's word of LABELS in the middle
  (drawing.labelled_button); the case folders carry "CASE N" on their tab
  and the closed stamp "CLOSED".
- textures/menu/messagebox_layout.txt: the message box, drawn at the box's
  own origin: "background" (MSGBOX_SIZE of MSGBOX_COLOUR with a white
  edge) and "buttons.ok", "buttons.cancel", "buttons.yes", "buttons.no",
  each MSGBOX_BUTTON_SIZE with the four states n, o, d, x in
  BUTTON_COLOURS ("msgbox_button_<id>_<state>.tga"); ok and yes at MSGBOX_LEFT_BUTTON, cancel and no at
  MSGBOX_RIGHT_BUTTON.
- textures/menu/options_screen_layout.txt: list "groups" with
  "g01-background" (the menu background scaled to 800 x 600, with the
  screen's words on it: its title OPTIONS_TITLE, the name of each toggle's
  row (OPTION_NAMES, each naming what "ON" keeps: the flag that toggle sets
  takes it away) left of the row, and "VOLUME" left of the slider's track,
  VOLUME_TRACK, which the slider runs along),
  "g02-buttons" (menu buttons "save" and "back"), "g03-skill_buttons"
  (menu buttons "easy", "medium", "hard" in that order), all OPT_BUTTON_SIZE
  with states n, o, d, x, h in OPT_COLOURS ("opt_button_<id>_<state>.tga");
  "g04-option_toggles" (six
  entries "toggle0".."toggle5", each an "id" and two engine buttons "on" and
  "off" of TOGGLE_SIZE with the states of OPT_COLOURS, pictures
  "toggle_<id>_<state>.tga", row i at
  TOGGLE_TOP + i * TOGGLE_STEP); "g05-audio_slider" (a SLIDER_SIZE sprite
  of SLIDER_COLOUR at SLIDER_POSITION).
- textures/menu/credits.txt: "credits.images" lists the three
  CREDITS_PICTURES in order (credits_picture: a captioned snapshot of a
  city at night, the harbour at dusk and the riverbank by day);
  "credits.screens" the CREDITS_PAGES, each page's "entries" a list of
  blocks whose keys hold one line each, the last block saying how to leave
  (CREDITS_LEAVE).
- textures/caseselection/caseselection_layout.txt: list "groups" with
  "g01-background" (the 800 x 600 picture "cs_back.tga" of the precinct
  the case selection opens over, written by opening.py),
  "g02-folders" (three CS_FOLDER_SIZE folders at CS_FOLDERS),
  "g03-buttons" (engine buttons "case1_select".."case3_select" of
  CS_SELECT_SIZE and "review1".."review3" of CS_REVIEW_SIZE under each
  folder, states n, o, d, x in BUTTON_COLOURS), "g04-backbutton" (the
  engine button "back", pictures "cs_back_button_<state>.tga" of CS_SELECT_SIZE
  at CS_BACK_POSITION),
  "g05_caseclosed" (a CS_STAMP_SIZE stamp of CS_STAMP_COLOUR on each of the
  three folders at CS_STAMP_OFFSET, right of the folder's "CASE N" and above
  its buttons, visible by the script "script[event[evt_case0N_closed]]")
  and "g06-ledger" with the sprites "case01".."case04" (a
  CS_LEDGER_SIZE picture of CS_LEDGER_COLOURS[N - 1] with the page's words
  CS_LEDGER_LINES[N] (ledger_picture), scaled by CS_LEDGER_SCALE, at
  CS_LEDGER_POSITION).
- sounds/Credits.ogg: CREDITS_SECONDS of a chord of CREDITS_TONES, Ogg
  Vorbis, 44100 Hz stereo.
- sounds/theme.ogg: THEME_SECONDS of a chord, Ogg Vorbis, 44100 Hz stereo.
- movies/Dovrek_Logo.bik: LOGO_FRAMES frames at LOGO_RATE per second
  (LOGO_FRAMES / LOGO_RATE seconds) of LOGO_SIZE (the whole screen), a
  disc of LOGO_COLOUR on black that grows frame by frame.
"""

import math
import os
import tempfile

from . import contributions, media
from .drawing import Canvas, Screen, Shown, common_scale, labelled_button, text_size
from .images import TOP_FIRST, tga_header

CURSOR_SIZE = (16, 16)
CURSOR_COLOURS = {
    "default": (255, 255, 255, 255),
    "hand": (255, 224, 160, 255),
    "rollover": (255, 255, 0, 255),
    "crosshair": (0, 255, 0, 255),
    "target": (255, 0, 0, 255),
    "empty": (0, 0, 0, 0),
}
GO_COLOUR = (0, 192, 255, 255)
GO_CURSORS = ("go_left", "go_right", "go_top", "go_bottom", "go_topleft", "go_topright", "go_bottomleft",
              "go_bottomright")
HILIGHT_SIZE = (24, 24)
HILIGHT_COLOUR = (255, 255, 0, 255)

ITEMS = ("photo", "knife", "matchbook", "rope", "brasskey")

BACK_SIZE = (100, 75)
MENU_BACK_TOP = (20, 30, 60)
MENU_BACK_BOTTOM = (60, 20, 30)
MENU_BUTTONS = ("new_game", "resume_game", "load_game", "save_game", "options", "credits", "quit")
# The words each button's pictures carry, by button id.
LABELS = {
    "new_game": "NEW GAME", "resume_game": "RESUME", "load_game": "LOAD GAME", "save_game": "SAVE GAME",
    "options": "OPTIONS", "credits": "CREDITS", "quit": "QUIT",
    "ok": "OK", "cancel": "CANCEL", "yes": "YES", "no": "NO",
    "save": "SAVE", "load": "LOAD", "back": "BACK", "easy": "EASY", "medium": "MEDIUM", "hard": "HARD",
    "on": "ON", "off": "OFF", "select": "OPEN CASE", "review": "REVIEW",
}
BUTTON_SIZE = (200, 40)
BUTTON_LEFT, BUTTON_TOP, BUTTON_STEP = 300, 150, 50
BUTTON_COLOURS = {
    "n": (64, 64, 160, 255),
    "o": (130, 190, 255, 255),
    "d": (32, 32, 96, 255),
    "x": (80, 80, 80, 255),
}

MSGBOX_SIZE = (257, 200)
MSGBOX_COLOUR = (40, 40, 72, 255)
MSGBOX_BUTTON_SIZE = (80, 24)
MSGBOX_LEFT_BUTTON = (30, 162)
MSGBOX_RIGHT_BUTTON = (147, 162)

OPT_BUTTON_SIZE = (120, 30)
OPT_COLOURS = dict(BUTTON_COLOURS, h=(255, 200, 0, 255))
OPT_BUTTONS = {"save": (500, 530), "back": (660, 530)}
SKILL_BUTTONS = {"easy": (200, 100), "medium": (340, 100), "hard": (480, 100)}
TOGGLE_SIZE = (40, 20)
TOGGLE_ON_X, TOGGLE_OFF_X, TOGGLE_TOP, TOGGLE_STEP = 400, 460, 180, 40
SLIDER_SIZE = (10, 30)
SLIDER_COLOUR = (0, 255, 128, 255)
SLIDER_POSITION = (340, 460)
# The screen's words, white letters of scale 2, each right-aligned
# NAME_GAP left of what it names.
OPTIONS_TITLE = ("OPTIONS", (400, 40))
OPTION_NAMES = ["SUBTITLES", "PDA ANIMATION", "EXTRAS AND AMBIENCE", "MUSIC", "SOUND EFFECTS", "FULL SHADOWS"]
NAME_GAP = 20
NAME_SCALE = 2
# The track under the slider: x from the slider's leftmost to its rightmost
# place, 6 high, across its middle.
VOLUME_TRACK = ((340, SLIDER_POSITION[1] + SLIDER_SIZE[1] // 2 - 3), (325, 6), (40, 90, 70, 255))

# The credits pictures: snapshots of the game's places, each a
# CREDITS_PHOTO_SIZE photograph with a white edge and its caption on a white
# strip at the bottom, drawn CREDITS_MARGIN in from the top left of a
# transparent picture (the credits screen shows its pictures at the screen's
# corner). Around (20, 20) of each photograph there is nothing but its sky.
CREDITS_PICTURES = {
    "credits_city.tga": ("THE CITY", (30, 40, 90)),
    "credits_harbour.tga": ("THE HARBOUR", (240, 170, 110)),
    "credits_riverbank.tga": ("THE RIVERBANK", (140, 190, 240)),
}
CREDITS_PHOTO_SIZE = (200, 150)
CREDITS_MARGIN = 20
CREDITS_EDGE = 4
CREDITS_CAPTION_HEIGHT = 24
# Every page ends with CREDITS_LEAVE, the way back the screen takes: any key
# (a click does nothing there). The pages are equally high, so that the line
# stays in its place from one page to the next.
CREDITS_LEAVE = "Press any key to return"
CREDITS_PAGES = [[["Written by", "The Team"], ["Music", "The Band"], [CREDITS_LEAVE]],
                 [["Thanks", "for playing"], ["See you", "on the next case"], [CREDITS_LEAVE]]]
CS_FOLDER_SIZE = (200, 180)
CS_FOLDER_COLOUR = (200, 170, 110, 255)
CS_FOLDERS = ((50, 150), (300, 150), (550, 150))
CS_SELECT_SIZE = (120, 40)
CS_REVIEW_SIZE = (120, 30)
CS_STAMP_SIZE = (108, 44)
# The stamp's top left on its folder, and the middle of the folder's label.
CS_STAMP_OFFSET = (86, 8)
CS_LABEL_CENTRE = (45, 30)
CS_STAMP_COLOUR = (176, 0, 0, 255)
CS_BACK_POSITION = (660, 540)
CS_LEDGER_SIZE = (100, 75)
CS_LEDGER_SCALE = 6
CS_LEDGER_POSITION = (100, 50)
CS_LEDGER_COLOURS = ((140, 30, 30, 255), (30, 110, 30, 255), (30, 30, 140, 255), (92, 82, 14, 255))
# The words of each case's ledger page, one line each, written large.
CS_LEDGER_LINES = {
    1: ("CASE 1", "CLOSED", "", "WADE THE DOCK", "HAND CONFESSED"),
    2: ("CASE 2", "CLOSED"),
    3: ("CASE 3", "CLOSED"),
    4: ("CASE 4", "CLOSED"),
}
CS_LEDGER_INK = (250, 240, 215)
CREDITS_SECONDS = 1.0
CREDITS_TONES = (196.0, 246.9)

THEME_SECONDS = 2.0
THEME_TONES = (220.0, 277.2, 329.6)
LOGO_SIZE = (800, 600)
LOGO_FRAMES, LOGO_RATE = 15, 10
LOGO_COLOUR = (255, 200, 40)


def tga32(width, height, colour_at):
    body = bytearray()
    for y in range(height):
        for x in range(width):
            red, green, blue, alpha = colour_at(x, y)
            body += bytes([blue, green, red, alpha])
    return tga_header(width, height, 32, 2, TOP_FIRST | 8) + bytes(body)


def arrow(colour):
    """A filled arrow pointing up-left, its tip at (0, 0)."""
    width, height = CURSOR_SIZE
    return tga32(width, height, lambda x, y: colour if x <= y and x + y < width + 4 else (0, 0, 0, 0))


def ring(colour):
    width, height = HILIGHT_SIZE
    mid = (width - 1) / 2

    def at(x, y):
        d = math.hypot(x - mid, y - mid)
        return colour if mid - 3 <= d <= mid else (0, 0, 0, 0)
    return tga32(width, height, at)


def sprite(ident, texture, **keys):
    return [("id", ident), ("texture", texture)] + list(keys.items())


def cursor_list(names, picture_of):
    return [("cursors", [(f"c{i + 1:02d}", sprite(name, picture_of(name))) for i, name in enumerate(names)])]


def inventory():
    from .item_tiles import sprite_of  # imported late: it draws to the inventory's grid box
    entries = [(name, [("sprite", sprite_of(name))]) for name in ITEMS]
    return [("items", [("case1", entries + contributions.gather("INVENTORY_ITEMS"))])]


def menu_layout():
    scale = f"{800 / BACK_SIZE[0]:g}|{600 / BACK_SIZE[1]:g}"
    background = [("id", "background"),
                  ("sprites", [("s01-back", sprite("back", "main_menu_back.tga", scale=scale))])]
    buttons = []
    width, height = BUTTON_SIZE
    for i, name in enumerate(MENU_BUTTONS):
        x, y = BUTTON_LEFT, BUTTON_TOP + i * BUTTON_STEP
        area = f"{x}|{y}|{x + width}|{y}|{x + width}|{y + height}|{x}|{y + height}"
        states = [(f"st{j + 1:02d}", [("type", letter)]
                   + sprite(f"{name}_{letter}", f"button_{name}_{letter}.tga"))
                  for j, letter in enumerate(BUTTON_COLOURS)]
        buttons.append((f"b{i + 1:02d}-{name}", [("id", name), ("position", f"{x}|{y}"), ("activearea", area),
                                                 ("states", states)]))
    return [("main_menu", [("g01-background", background), ("g02-buttons", buttons)])]


def menu_back_at(x, y):
    t = y / (BACK_SIZE[1] - 1)
    top, bottom = MENU_BACK_TOP, MENU_BACK_BOTTOM
    return tuple(int(round(top[c] + (bottom[c] - top[c]) * t)) for c in range(3)) + (255,)


def menu_back():
    return tga32(*BACK_SIZE, menu_back_at)


def menu_screen():
    """The menu screens' background as the screen shows it (scaled to 800 x
    600), to lay their pictures over."""
    width, height = BACK_SIZE
    back = Canvas(width, height)
    back.rows = [[menu_back_at(x, y) for x in range(width)] for y in range(height)]
    screen = Screen()
    screen.place(back, 0, 0, 800 // width)
    return screen


def check_options_words():
    """The options screen's words, white on the menu's background where
    they stand: each reads with its margin."""
    screen = menu_screen()
    for _, text, (x, y) in options_words():
        screen.place(word_picture_canvas(text), x, y)
    screen.check_texts()


def framed(size, colour):
    width, height = size

    def at(x, y):
        edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
        return (255, 255, 255, 255) if edge else colour
    return tga32(width, height, at)


def folder_picture(number):
    """A case folder: a tab at the top left, its case number written on the
    tab, the buttons lying on its face below."""
    width, height = CS_FOLDER_SIZE
    canvas = Canvas(width, height)
    canvas.rect(0, 0, 90, 26, CS_FOLDER_COLOUR)
    canvas.rect(0, 20, width, height - 20, CS_FOLDER_COLOUR)
    canvas.rect(0, 0, 90, 2, (255, 255, 255))
    canvas.rect(0, 0, 2, height, (255, 255, 255))
    canvas.rect(88, 0, 2, 20, (255, 255, 255))
    canvas.rect(88, 20, width - 88, 2, (255, 255, 255))
    canvas.rect(width - 2, 20, 2, height - 20, (255, 255, 255))
    canvas.rect(0, height - 2, width, 2, (255, 255, 255))
    canvas.centred_text(f"CASE {number}", 2, (36, 22, 8), cx=CS_LABEL_CENTRE[0], cy=CS_LABEL_CENTRE[1])
    return canvas.tga()


def ledger_picture(number):
    """A case's ledger page: its colour with a light edge, its lines of
    CS_LEDGER_LINES centred one under the other."""
    canvas = Canvas(*CS_LEDGER_SIZE, CS_LEDGER_COLOURS[number - 1], shown=Shown(CS_LEDGER_SCALE))
    canvas.frame(2, CS_LEDGER_INK)
    lines = CS_LEDGER_LINES[number]
    step = 12
    top = (CS_LEDGER_SIZE[1] - step * len(lines)) / 2 + step / 2
    for i, line in enumerate(lines):
        if line:
            canvas.centred_text(line, 1, CS_LEDGER_INK, cy=top + i * step)
    return canvas.tga()


def stamp_picture():
    canvas = Canvas(*CS_STAMP_SIZE, CS_STAMP_COLOUR)
    canvas.frame(3, (255, 230, 230))
    canvas.centred_text("CLOSED", 2, (255, 255, 255))
    return canvas.tga()


def state_button(name, prefix, position):
    """An engine button: one sprite state per letter of BUTTON_COLOURS."""
    states = [(f"st{j + 1:02d}", [("statetype", letter), ("objecttype", "sprite")]
               + sprite(f"{name}_{letter}", f"{prefix}_{letter}.tga"))
              for j, letter in enumerate(BUTTON_COLOURS)]
    return [("id", name), ("position", f"{position[0]}|{position[1]}"), ("states", states)]


def messagebox_layout():
    places = {"ok": MSGBOX_LEFT_BUTTON, "cancel": MSGBOX_RIGHT_BUTTON, "yes": MSGBOX_LEFT_BUTTON,
              "no": MSGBOX_RIGHT_BUTTON}
    return [("background", sprite("background", "messagebox_back.tga")),
            ("buttons", [(name, state_button(name, f"msgbox_button_{name}", at)) for name, at in places.items()])]


def menu_button(name, prefix, position, size, letters):
    """A menu-screen button: states by "type", its active area on the screen."""
    x, y = position
    width, height = size
    area = f"{x}|{y}|{x + width}|{y}|{x + width}|{y + height}|{x}|{y + height}"
    states = [(f"st{j + 1:02d}", [("type", letter)] + sprite(f"{name}_{letter}", f"{prefix}_{letter}.tga"))
              for j, letter in enumerate(letters)]
    return [("id", name), ("position", f"{x}|{y}"), ("activearea", area), ("states", states)]


def engine_button(name, prefix, position, letters):
    states = [(f"st{j + 1:02d}", [("statetype", letter), ("objecttype", "sprite")]
               + sprite(f"{name}_{letter}", f"{prefix}_{letter}.tga"))
              for j, letter in enumerate(letters)]
    return [("id", name), ("position", f"{position[0]}|{position[1]}"), ("states", states)]


def word_picture(text):
    """The text in white letters on a transparent ground, just its size."""
    return word_picture_canvas(text).tga()


def word_picture_canvas(text):
    width, height = text_size(text, NAME_SCALE)
    canvas = Canvas(width, height)
    canvas.text(0, 0, text, NAME_SCALE, (255, 255, 255))
    return canvas


def options_words():
    """(sprite id, text, top-left corner) of the options screen's words."""
    title, (cx, top) = OPTIONS_TITLE
    words = [("title", title, (cx - text_size(title, NAME_SCALE)[0] // 2, top))]
    for i, name in enumerate(OPTION_NAMES):
        width, height = text_size(name, NAME_SCALE)
        y = TOGGLE_TOP + i * TOGGLE_STEP + (TOGGLE_SIZE[1] - height) // 2
        words.append((f"name{i}", name, (TOGGLE_ON_X - NAME_GAP - width, y)))
    width, height = text_size("VOLUME", NAME_SCALE)
    words.append(("volume", "VOLUME", (SLIDER_POSITION[0] - NAME_GAP - width,
                                       SLIDER_POSITION[1] + (SLIDER_SIZE[1] - height) // 2)))
    return words


def options_layout():
    scale = f"{800 / BACK_SIZE[0]:g}|{600 / BACK_SIZE[1]:g}"
    (track_x, track_y), _, _ = VOLUME_TRACK
    words = [(f"s{i + 3:02d}-{ident}", sprite(ident, f"opt_word_{ident}.tga", position=f"{x}|{y}"))
             for i, (ident, _, (x, y)) in enumerate(options_words())]
    background = [("id", "background"),
                  ("sprites", [("s01-back", sprite("back", "main_menu_back.tga", scale=scale)),
                               ("s02-track", sprite("volume_track", "opt_volume_track.tga",
                                                    position=f"{track_x}|{track_y}"))] + words)]
    buttons = [(f"b{i + 1:02d}-{name}", menu_button(name, f"opt_button_{name}", at, OPT_BUTTON_SIZE,
                                                       OPT_COLOURS))
               for i, (name, at) in enumerate(OPT_BUTTONS.items())]
    skills = [(f"b{i + 1:02d}-{name}", menu_button(name, f"opt_button_{name}", at, OPT_BUTTON_SIZE,
                                                      OPT_COLOURS))
              for i, (name, at) in enumerate(SKILL_BUTTONS.items())]
    toggles = []
    for i in range(6):
        y = TOGGLE_TOP + i * TOGGLE_STEP
        toggles.append((f"t{i + 1:02d}", [("id", f"toggle{i}"),
                                          ("b01-on", engine_button("on", "toggle_on", (TOGGLE_ON_X, y), OPT_COLOURS)),
                                          ("b02-off", engine_button("off", "toggle_off", (TOGGLE_OFF_X, y),
                                                                    OPT_COLOURS))]))
    slider = sprite("slider", "slider.tga", position=f"{SLIDER_POSITION[0]}|{SLIDER_POSITION[1]}")
    return [("groups", [("g01-background", background), ("g02-buttons", buttons), ("g03-skill_buttons", skills),
                        ("g04-option_toggles", toggles), ("g05-audio_slider", slider)])]


def theme_wav(seconds=None, tones=None):
    seconds = THEME_SECONDS if seconds is None else seconds
    tones = THEME_TONES if tones is None else tones
    rate, count = 44100, int(44100 * seconds)
    import struct
    import wave
    frames = bytearray()
    for i in range(count):
        s = sum(math.sin(2 * math.pi * f * i / rate) for f in tones) / len(tones)
        frames += struct.pack("<h", int(round(0.3 * 32767 * s))) * 2
    with tempfile.SpooledTemporaryFile() as f:
        with wave.open(f, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(bytes(frames))
        f.seek(0)
        return f.read()


def logo_movie(work):
    width, height = LOGO_SIZE
    pictures = os.path.join(work, "logo.rgba")
    with open(pictures, "wb") as f:
        for k in range(LOGO_FRAMES):
            radius = 50 + 200 * k / (LOGO_FRAMES - 1)
            canvas = Canvas(width, height, (0, 0, 0, 255))
            canvas.disc(width / 2, height / 2, radius, LOGO_COLOUR)
            f.write(canvas.rgba_bytes())
    target = os.path.join(work, "logo")
    media.ffmpeg(["-f", "rawvideo", "-pix_fmt", "rgba", "-s", f"{width}x{height}", "-r", str(LOGO_RATE),
                  "-i", pictures] + media.BITEXACT
                 + ["-c:v", "ffv1", "-g", "5", "-pix_fmt", "bgr0", "-f", "matroska", target])
    with open(target, "rb") as f:
        return f.read()


def theme_ogg(work, name="theme", seconds=None, tones=None):
    source = os.path.join(work, f"{name}.wav")
    with open(source, "wb") as f:
        f.write(theme_wav(seconds, tones))
    target = os.path.join(work, name)
    media.ffmpeg(["-i", source] + media.BITEXACT + ["-c:a", "libvorbis"] + media.SOUND_ARGS["libvorbis"]
                 + [target])
    with open(target, "rb") as f:
        return f.read()


def options_file(skill, flags, volume):
    import struct
    return struct.pack("<7if", skill, *flags, volume)


def credits_picture(name):
    """A snapshot of one of the case's places with its caption, CREDITS_MARGIN
    in from the top left of a transparent picture."""
    caption, sky = CREDITS_PICTURES[name]
    width, height = CREDITS_PHOTO_SIZE
    photo = Canvas(width, height, sky)
    horizon = 95
    if name == "credits_city.tga":
        photo.disc(160, 30, 12, (240, 240, 210))
        photo.rect(0, horizon, width, height - horizon, (40, 40, 50))
        for left, top, w in ((10, 60, 30), (45, 40, 35), (85, 70, 25), (115, 50, 40), (160, 65, 35)):
            photo.rect(left, top, w, horizon - top, (60, 60, 75))
            for wy in range(top + 6, horizon - 6, 10):
                for wx in range(left + 5, left + w - 5, 9):
                    photo.rect(wx, wy, 4, 5, (250, 220, 110))
    elif name == "credits_harbour.tga":
        photo.disc(150, 80, 18, (250, 210, 90))
        photo.rect(0, horizon - 15, width, height - horizon + 15, (40, 70, 110))
        photo.polygon([(40, 95), (130, 95), (115, 112), (55, 112)], (120, 60, 40))
        photo.rect(84, 45, 3, 50, (80, 50, 30))
        photo.polygon([(88, 48), (88, 90), (118, 90)], (245, 240, 225))
        photo.rect(0, 70, 30, 40, (90, 80, 70))
    else:
        photo.disc(70, 30, 14, (255, 240, 150))
        photo.rect(0, horizon - 20, width, height - horizon + 20, (70, 140, 60))
        photo.polygon([(60, height), (90, horizon - 20), (125, horizon - 20), (160, height)], (60, 110, 170))
        photo.rect(160, 45, 6, 35, (100, 70, 40))
        photo.disc(163, 40, 18, (40, 110, 40))
    photo.rect(0, height - CREDITS_CAPTION_HEIGHT, width, CREDITS_CAPTION_HEIGHT, (255, 255, 255))
    photo.frame(CREDITS_EDGE, (255, 255, 255))
    photo.centred_text(caption, 2, (30, 30, 40), cy=height - CREDITS_CAPTION_HEIGHT / 2 - CREDITS_EDGE / 2)
    canvas = Canvas(width + CREDITS_MARGIN, height + CREDITS_MARGIN)
    for y, row in enumerate(photo.rows):
        canvas.rows[CREDITS_MARGIN + y][CREDITS_MARGIN:] = row
    return canvas.tga()


def credits_list():
    images = [(f"i{i + 1:02d}", [("file", name)]) for i, name in enumerate(CREDITS_PICTURES)]
    screens = []
    for p, page in enumerate(CREDITS_PAGES):
        blocks = [(f"b{j + 1:02d}", [(f"l{k + 1:02d}", line) for k, line in enumerate(block)])
                  for j, block in enumerate(page)]
        screens.append((f"s{p + 1:02d}", [("entries", blocks)]))
    return [("credits", [("images", images), ("screens", screens)])]


def caseselection_layout():
    # The backdrop is the precinct's picture at the screen's size (opening.py).
    background = [("id", "background"), ("sprites", [("s01-back", sprite("back", "cs_back.tga"))])]
    folders = [("id", "folders"),
               ("sprites", [(f"s{i + 1:02d}-folder{i + 1}",
                             sprite(f"folder{i + 1}", f"cs_folder{i + 1}.tga", position=f"{x}|{y}"))
                            for i, (x, y) in enumerate(CS_FOLDERS)])]
    buttons = []
    stamps = []
    for i, (x, y) in enumerate(CS_FOLDERS):
        n = i + 1
        buttons.append((f"b{2 * i + 1:02d}-case{n}_select",
                        engine_button(f"case{n}_select", "cs_select", (x + 40, y + 60), BUTTON_COLOURS)))
        buttons.append((f"b{2 * i + 2:02d}-review{n}",
                        engine_button(f"review{n}", "cs_review", (x + 40, y + 120), BUTTON_COLOURS)))
        dx, dy = CS_STAMP_OFFSET
        stamps.append((f"g{n:02d}-case{n}", [("id", f"closed{n}"), ("position", f"{x + dx}|{y + dy}"),
                                             ("visible", f"script[event[evt_case0{n}_closed]]"),
                                             ("sprites", [("s01", sprite(f"stamp{n}", "cs_stamp.tga"))])]))
    closed = [("id", "caseclosed"), ("relativez", "5"), ("groups", stamps)]
    back = engine_button("back", "cs_back_button", CS_BACK_POSITION, BUTTON_COLOURS)
    scale = f"{CS_LEDGER_SCALE}|{CS_LEDGER_SCALE}"
    position = f"{CS_LEDGER_POSITION[0]}|{CS_LEDGER_POSITION[1]}"
    ledgers = [(f"case0{n}", sprite(f"ledger{n}", f"cs_ledger{n}.tga", scale=scale, position=position))
               for n in range(1, 5)]
    return [("groups", [("g01-background", background), ("g02-folders", folders), ("g03-buttons", buttons),
                        ("g04-backbutton", back), ("g05_caseclosed", closed), ("g06-ledger", ledgers)])]


def write(data):
    data.folder("game")
    saved = options_file(2, (1, 0, 1, 0, 0, 1), 0.5)
    data.fixtures.write_bytes("test/options/saved.options", saved)
    data.fixtures.write_bytes("test/options/short.options", saved[:22])
    for name, colour in CURSOR_COLOURS.items():
        data.write_bytes(f"textures/cursors/{name}.tga", arrow(colour))
    for name in GO_CURSORS:
        data.write_bytes(f"textures/cursors/{name}.tga", arrow(GO_COLOUR))
    data.write_bytes("textures/cursors/hilight.tga", ring(HILIGHT_COLOUR))
    data.write_proplist("textures/cursors.txt", cursor_list(CURSOR_COLOURS, lambda n: f"cursors/{n}.tga"))
    data.write_proplist("textures/cursors_dir.txt", cursor_list(GO_CURSORS, lambda n: f"cursors/{n}.tga"))
    data.write_proplist("textures/icon_cursors.txt", [("hilight", sprite("hilight", "cursors/hilight.tga"))])

    data.extend_proplist("textures/pda/inventory/inventory_items.txt", inventory())

    data.write_bytes("textures/menu/main_menu_back.tga", menu_back())
    for name in MENU_BUTTONS:
        for letter, colour in BUTTON_COLOURS.items():
            data.write_bytes(f"textures/menu/button_{name}_{letter}.tga",
                             labelled_button(BUTTON_SIZE, colour, LABELS[name]))
    data.write_proplist("textures/menu/main_menu_layout.txt", menu_layout())
    data.write_bytes("textures/menu/messagebox_back.tga", framed(MSGBOX_SIZE, MSGBOX_COLOUR))
    for name in ("ok", "cancel", "yes", "no"):
        for letter, colour in BUTTON_COLOURS.items():
            data.write_bytes(f"textures/menu/msgbox_button_{name}_{letter}.tga",
                             labelled_button(MSGBOX_BUTTON_SIZE, colour, LABELS[name]))
    data.write_proplist("textures/menu/messagebox_layout.txt", messagebox_layout())
    for letter, colour in OPT_COLOURS.items():
        for name in list(OPT_BUTTONS) + list(SKILL_BUTTONS):
            data.write_bytes(f"textures/menu/opt_button_{name}_{letter}.tga",
                             labelled_button(OPT_BUTTON_SIZE, colour, LABELS[name]))
        for name in ("on", "off"):
            data.write_bytes(f"textures/menu/toggle_{name}_{letter}.tga",
                             labelled_button(TOGGLE_SIZE, colour, LABELS[name]))
    data.write_bytes("textures/menu/slider.tga", tga32(*SLIDER_SIZE, lambda x, y: SLIDER_COLOUR))
    _, track_size, track_colour = VOLUME_TRACK
    data.write_bytes("textures/menu/opt_volume_track.tga", tga32(*track_size, lambda x, y: track_colour))
    check_options_words()
    for ident, text, _ in options_words():
        data.write_bytes(f"textures/menu/opt_word_{ident}.tga", word_picture(text))
    data.write_proplist("textures/menu/options_screen_layout.txt", options_layout())
    for name in CREDITS_PICTURES:
        data.write_bytes(f"textures/menu/{name}", credits_picture(name))
    data.write_proplist("textures/menu/credits.txt", credits_list())
    for n in range(1, len(CS_FOLDERS) + 1):
        data.write_bytes(f"textures/caseselection/cs_folder{n}.tga", folder_picture(n))
    data.write_bytes("textures/caseselection/cs_stamp.tga", stamp_picture())
    # The case selection's buttons, their words in letters of one size.
    kinds = (("cs_select", CS_SELECT_SIZE, "select"), ("cs_review", CS_REVIEW_SIZE, "review"),
             ("cs_back_button", CS_SELECT_SIZE, "back"))
    scale = min(common_scale([LABELS[label]], *size, edge=2) for _, size, label in kinds)
    for letter, colour in BUTTON_COLOURS.items():
        for prefix, size, label in kinds:
            data.write_bytes(f"textures/caseselection/{prefix}_{letter}.tga",
                             labelled_button(size, colour, LABELS[label], scale=scale))
    for n in CS_LEDGER_LINES:
        data.write_bytes(f"textures/caseselection/cs_ledger{n}.tga", ledger_picture(n))
    data.write_proplist("textures/caseselection/caseselection_layout.txt", caseselection_layout())

    with tempfile.TemporaryDirectory() as work:
        data.write_bytes("sounds/theme.ogg", theme_ogg(work))
        data.write_bytes("sounds/Credits.ogg", theme_ogg(work, "credits", CREDITS_SECONDS, CREDITS_TONES))
        data.write_bytes("movies/Dovrek_Logo.bik", logo_movie(work))
