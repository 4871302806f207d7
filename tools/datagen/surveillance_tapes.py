"""The surveillance tape puzzle's data and the interview topic that opens
it, drawn here in flat distinct colours.

- textures/puzzles/surveillance_tapes/layout.txt:
  - "background": a BACKGROUND_SIZE picture scaled BACKGROUND_SCALE times to
    the screen: the console, the dark picture area (AREA, the rectangle
    where a drag starts) and the title "SURVEILLANCE TAPES" low in the
    bottom band (TITLE_CENTRE_Y);
  - "overlay": the strip of tape numbers 1 to 6 on the indicator's row,
    each centred in its indicator place (INDICATOR_X), above the subtitle
    strip (SUBTITLE_TOP), so that no line shown there covers them;
  - "arrows.a01", "arrows.a02": the buttons "select_left" and
    "select_right" (labelled "PREV" and "NEXT") at ARROW_POSITIONS;
  - "trackingdialog": the TRACKING_SIZE picture "TRACKING OK" at
    TRACKING_POSITION, above the layers (relative z 20);
  - "indicator": an INDICATOR_SIZE yellow frame round the current tape's
    number, first at tape 1's place;
  - "trackedmarks": one TRACKED_SIZE green light per tape at its number's
    right (TRACKED_OFFSET from its indicator place), which the game shows
    once that tape is tracked;
  - "framecontrolbtns": three buttons "b1" .. "b3", each a pressed ("on",
    ON_COLOUR) and a released ("off", OFF_COLOUR) CONTROL_SIZE picture
    labelled "LAYER n", CONTROL_STEP apart in one row;
  - "framecontrols": six controls "framecontrol1" .. "framecontrol6" at
    CONTROL_POSITION: the row lies in the band above the picture area, right
    of the minimized PDA bar's home and clear of the subtitle strip, where
    the witness's line that opens the tapes still shows;
  - "layers": six tapes of three sprites each, LAYER_SIZE pictures scaled
    LAYER_SCALE times: layer 1 the camera's view (WALL_COLOURS by tape, a
    FLOOR_COLOUR floor, a shut DOOR and the label "CAM n" on a BAND_COLOUR
    plate) with the marks of where the figure stood, his SHADOW on the
    floor and his FOOTPRINTS from the door to it, and the frame's empty
    slot (SLOT_COLOUR, rows BAND_TOP down) that the stamp fills; layer 2 a
    figure of FIGURE_COLOUR (FIGURE_BODY) on a transparent ground; layer 3
    the timestamp band (BAND_COLOUR, rows BAND_TOP down) "TAPE n 0214".
    Laid on one another the three make one legible picture, the figure on
    his shadow and the stamp in its slot, so that the pictures themselves
    show where each layer belongs (puzzle_clues.py). Each picture lies
    LAYER_MARGIN (left, top) inside a transparent border of its sprite: the
    game places a layer's top left anywhere from START_X to START_X + 199 and
    from START_Y to START_Y + 199 (a run of random numbers), and the margin
    keeps every such start of the picture inside the picture area (AREA),
    clear of the console and of the LAYER buttons above it;
  - "backbutton": the general back button at BACK_POSITION.
- sounds/4re31_le.ogg: the solved line, SOLVED_SECONDS long, with its
  subtitle in "scenes/vo_subtitles.txt".
- The riverbank witness's interview gains the topic TOPIC ("The tapes"),
  open once she has told about the body: its "conf" answer (good) speaks one line and then sets ACTIVATION_STATE,
  which opens the puzzle over the interview; its "empa" answer (bad) speaks
  one line. Lines are tones of LINES' lengths with their subtitles.
"""

import tempfile

from . import interview_play, interviews, media
from .drawing import Canvas, Shown, labelled_button, text_size
from .layouts import sprite, state

FOLDER = "textures/puzzles/surveillance_tapes"
LAYOUT = f"{FOLDER}/layout.txt"
ACTIVATION_STATE = "sta_surveillancetapepuzzle_active"
TAPES = 6
LAYERS = 3

BACKGROUND_SIZE = (200, 150)
BACKGROUND_SCALE = 4
# The title's middle row on the screen.
TITLE_CENTRE_Y = 556
CONSOLE_COLOUR = (0x28, 0x2C, 0x34)
SCREEN_COLOUR = (0x08, 0x10, 0x0C)
TITLE_COLOUR = (0xC8, 0xD0, 0xD8)
# x, y, width, height on the screen, edges included.
AREA = (124, 45, 665, 425)

INDICATOR_X = [279, 373, 467, 559, 650, 752]
INDICATOR_Y = 477
INDICATOR_SIZE = (34, 22)
INDICATOR_COLOUR = (0xF0, 0xD0, 0x30)
INDICATOR_BORDER = 2
STRIP_POSITION = (276, 477)
STRIP_SIZE = (514, 22)
STRIP_COLOUR = (0x18, 0x18, 0x20)
TRACKED_SIZE = (5, 6)
TRACKED_OFFSET = (26, 8)
TRACKED_COLOUR = (0x30, 0xC0, 0x50)

# The arrows and the back button stay above the bottom 100 pixels, where a
# line's subtitle shows (the witness's line that opens the tapes plays on
# over them).
SUBTITLE_TOP = 500
ARROW_SIZE = (44, 26)
ARROW_POSITIONS = {"select_left": (180, 472), "select_right": (228, 472)}
ARROW_LABELS = {"select_left": "PREV", "select_right": "NEXT"}
ARROW_COLOURS = {"n": (0x30, 0x50, 0x90), "o": (0x50, 0x70, 0xC0), "d": (0x20, 0x30, 0x60),
                 "x": (0x50, 0x50, 0x50)}

TRACKING_SIZE = (220, 40)
TRACKING_POSITION = (560, 420)
TRACKING_COLOUR = (0x30, 0xA0, 0x40)

CONTROL_SIZE = (200, 20)
CONTROL_STEP = 202
CONTROL_POSITION = (194, 12)
OFF_COLOUR = (0x40, 0x40, 0x48)
ON_COLOUR = (0x30, 0xC0, 0x50)

LAYER_SIZE = (120, 80)
LAYER_SCALE = 2
# The transparent border before a layer's picture, in its own pixels (left,
# top), and the range of the places the game starts a layer's top left at
# (x from START_X, y from START_Y, each of START_SPAN places).
LAYER_MARGIN = (14, 26)
START_X, START_Y, START_SPAN = 100, 0, 200
WALL_COLOURS = [(0x50, 0x60, 0x78), (0x70, 0x58, 0x48), (0x48, 0x70, 0x58), (0x68, 0x50, 0x70),
                (0x70, 0x70, 0x48), (0x48, 0x68, 0x70)]
FLOOR_COLOUR = (0x38, 0x34, 0x30)
FLOOR_TOP = 50
# The shut door (x, y, width, height in the layer's own pixels), its frame,
# panels and handle: a wall the figure could not have stood in.
DOOR = (88, 16, 18, 34)
DOOR_COLOUR = (0x28, 0x20, 0x18)
DOOR_FRAME_COLOUR = (0x18, 0x14, 0x10)
DOOR_PANEL_COLOUR = (0x3C, 0x30, 0x24)
DOOR_HANDLE = (90, 34)
HANDLE_COLOUR = (0xC8, 0xB0, 0x40)
# The marks the figure left on the camera's view of the room: his shadow
# (centre x, y and half-width; squashed flat on the floor), which his feet
# cover but for its rim when the layers lie on one spot, and the wet prints
# of his steps from the door to it. FIGURE_BODY's feet stand at its middle.
SHADOW = (60, 61, 11)
SHADOW_SQUASH = 0.3
SHADOW_COLOUR = (0x1C, 0x1A, 0x18)
FOOTPRINTS = [(94, 51), (89, 54), (84, 54), (79, 57), (74, 57), (69, 60)]
PRINT_COLOUR = (0x78, 0x88, 0x98)
# The empty slot at the foot of the camera's frame, where the timestamp
# band goes (BAND_TOP down).
SLOT_COLOUR = (0x04, 0x04, 0x04)
LABEL_COLOUR = (0xF0, 0xF0, 0xF0)
FIGURE_COLOUR = (0xE0, 0x40, 0x40)
# The figure's body in the layer's own pixels (x, y, width, height), its
# head a disc above it.
FIGURE_BODY = (54, 34, 12, 26)
BAND_TOP = 66
BAND_COLOUR = (0x10, 0x10, 0x10)
STAMP_COLOUR = (0xF0, 0xE0, 0x60)

# Left of the picture area, below the minimized PDA bar's home (the bar is
# hidden under the interview that opens the tapes, and stays so).
BACK_POSITION = (42, 424)

RATE = 22050
SOLVED_LINE = "4re31_le"
SOLVED_SECONDS = 2.0
VO_SUBTITLES = [(SOLVED_LINE, "Camera six. There he is, on the night of the murder.")]

TOPIC = ("t8", "The tapes")
# line id: (seconds, frequency, subtitle)
LINES = {
    "wit_t8_conf01": (1.0, 587.0, "The hotel lent me its tapes. Line them up yourself."),
    "wit_t8_empa01": (0.6, 622.0, "Tapes? Ask the hotel."),
}


def arrow(ident):
    states = [(f"st0{i + 1}", state(letter, "sprite", sprite(f"{ident}_{letter}", f"{ident}_{letter}.tga")))
              for i, letter in enumerate(ARROW_COLOURS)]
    x, y = ARROW_POSITIONS[ident]
    return [("id", ident), ("position", f"{x}|{y}"), ("states", states)]


def layer_name(tape, layer):
    return f"tape{tape + 1}_layer{layer + 1}"


def layout():
    from .voice_lines import back_button  # imported late: voice_lines imports the scene modules
    x, y = STRIP_POSITION
    buttons = [(f"b{b + 1}", [
        ("on", sprite(f"control{b + 1}_on", f"control{b + 1}_on.tga", position=f"{CONTROL_STEP * b}|0")),
        ("off", sprite(f"control{b + 1}_off", f"control{b + 1}_off.tga", position=f"{CONTROL_STEP * b}|0")),
    ]) for b in range(LAYERS)]
    controls = [(f"c{t + 1}", [("id", f"framecontrol{t + 1}"), ("position", "%d|%d" % CONTROL_POSITION)])
                for t in range(TAPES)]
    scale = f"{LAYER_SCALE}|{LAYER_SCALE}"
    layers = [(f"t{t + 1}", [(f"l{k + 1}", sprite(layer_name(t, k), f"{layer_name(t, k)}.tga", scale=scale))
                             for k in range(LAYERS)]) for t in range(TAPES)]
    return [
        ("background", sprite("background", "background.tga", scale=f"{BACKGROUND_SCALE}|{BACKGROUND_SCALE}")),
        ("overlay", sprite("overlay", "overlay.tga", position=f"{x}|{y}")),
        ("arrows", [("a01", arrow("select_left")), ("a02", arrow("select_right"))]),
        ("trackingdialog", sprite("trackingdialog", "tracking.tga", position="%d|%d" % TRACKING_POSITION,
                                  relativez="20")),
        ("indicator", sprite("indicator", "indicator.tga", position=f"{INDICATOR_X[0]}|{INDICATOR_Y}")),
        ("trackedmarks", [(f"m{t + 1}", sprite(f"tracked{t + 1}", "tracked.tga",
                                               position=f"{x + TRACKED_OFFSET[0]}|{INDICATOR_Y + TRACKED_OFFSET[1]}"))
                          for t, x in enumerate(INDICATOR_X)]),
        ("framecontrolbtns", buttons),
        ("framecontrols", controls),
        ("layers", layers),
        ("backbutton", back_button() + [("position", "%d|%d" % BACK_POSITION)]),
    ]


def background():
    canvas = Canvas(*BACKGROUND_SIZE, CONSOLE_COLOUR, shown=Shown(BACKGROUND_SCALE))
    left, top, width, height = AREA
    s = BACKGROUND_SCALE
    canvas.rect(left // s, top // s, (left + width) // s - left // s + 1, (top + height) // s - top // s + 1,
                SCREEN_COLOUR)
    canvas.centred_text("SURVEILLANCE TAPES", 1, TITLE_COLOUR, cy=TITLE_CENTRE_Y / BACKGROUND_SCALE)
    return canvas.tga()


def overlay():
    canvas = Canvas(*STRIP_SIZE, STRIP_COLOUR)
    for t, x in enumerate(INDICATOR_X):
        canvas.centred_text(str(t + 1), 2, LABEL_COLOUR, cx=x + INDICATOR_SIZE[0] / 2 - STRIP_POSITION[0])
    return canvas.tga()


def indicator():
    # A frame: the number inside shows through.
    canvas = Canvas(*INDICATOR_SIZE)
    canvas.frame(INDICATOR_BORDER, INDICATOR_COLOUR)
    return canvas.tga()


class Inset:
    """Draws on a canvas shifted by an offset."""

    def __init__(self, canvas, dx, dy):
        self.canvas, self.dx, self.dy = canvas, dx, dy

    def rect(self, x, y, width, height, colour):
        self.canvas.rect(x + self.dx, y + self.dy, width, height, colour)

    def disc(self, cx, cy, radius, colour, squash=1.0):
        self.canvas.disc(cx + self.dx, cy + self.dy, radius, colour, squash)

    def text(self, x, y, text, scale, colour):
        self.canvas.text(x + self.dx, y + self.dy, text, scale, colour)


def layer_canvas(tape, k):
    """Layer k of the tape: its picture inside the transparent margin."""
    width, height = LAYER_SIZE
    left, top = LAYER_MARGIN
    canvas = Canvas(width + left, height + top, shown=Shown(LAYER_SCALE))
    picture = Inset(canvas, left, top)
    if k == 0:
        picture.rect(0, 0, width, height, WALL_COLOURS[tape])
        picture.rect(0, FLOOR_TOP, width, height - FLOOR_TOP, FLOOR_COLOUR)
        # The door, shut: its frame, its panel and its handle.
        x, y, w, h = DOOR
        picture.rect(x - 1, y - 1, w + 2, h + 1, DOOR_FRAME_COLOUR)
        picture.rect(x, y, w, h, DOOR_COLOUR)
        picture.rect(x + 3, y + 3, w - 6, h // 2 - 4, DOOR_PANEL_COLOUR)
        picture.rect(x + 3, y + h // 2 + 1, w - 6, h // 2 - 4, DOOR_PANEL_COLOUR)
        hx, hy = DOOR_HANDLE
        picture.rect(hx, hy, 2, 2, HANDLE_COLOUR)
        # Where the figure stood: his wet footprints from the door to the
        # spot, and his shadow on the floor under his feet.
        for fx, fy in FOOTPRINTS:
            picture.rect(fx, fy, 3, 2, PRINT_COLOUR)
        cx, cy, radius = SHADOW
        picture.disc(cx, cy, radius, SHADOW_COLOUR, squash=SHADOW_SQUASH)
        # The slot of the frame that the timestamp band fills.
        picture.rect(0, BAND_TOP, width, height - BAND_TOP, SLOT_COLOUR)
        # The camera's name on the dark plate of its overlay.
        label = f"CAM {tape + 1}"
        picture.rect(2, 2, text_size(label, 1)[0] + 4, text_size(label, 1)[1] + 4, BAND_COLOUR)
        picture.text(4, 4, label, 1, (0xFF, 0xFF, 0xFF))
    elif k == 1:
        x, y, w, h = FIGURE_BODY
        picture.rect(x, y, w, h, FIGURE_COLOUR)
        picture.disc(x + w / 2, y - 6, 6, FIGURE_COLOUR)
    else:
        picture.rect(0, BAND_TOP, width, height - BAND_TOP, BAND_COLOUR)
        picture.text(4, BAND_TOP + 4, f"TAPE {tape + 1} 0214", 1, STAMP_COLOUR)
    return canvas


def layer(tape, k):
    return layer_canvas(tape, k).tga()


def mark_faults(canvas_of=layer_canvas):
    """What keeps a tape's pictures from showing where its layers belong
    (canvas_of(tape, k): layer k's canvas): laid on one spot the figure's
    feet stand on his shadow, which shows round them, and the stamp fills
    the frame's slot; the figure moved into the doorway (centred in it, his
    feet on its sill) leaves the shadow bare."""
    def pixels(canvas, keep):
        return {(x, y) for y, row in enumerate(canvas.rows) for x, p in enumerate(row) if keep(p)}

    door_x, door_y, door_width, door_height = DOOR
    body_x, body_y, body_width, body_height = FIGURE_BODY
    dx = door_x + door_width // 2 - (body_x + body_width // 2)
    dy = door_y + door_height - (body_y + body_height)
    left, top = LAYER_MARGIN
    slot = {(left + x, top + y) for y in range(BAND_TOP, LAYER_SIZE[1]) for x in range(LAYER_SIZE[0])}
    faults = []
    for t in range(TAPES):
        room = canvas_of(t, 0)
        shadow = pixels(room, lambda p: p[:3] == SHADOW_COLOUR)
        figure = pixels(canvas_of(t, 1), lambda p: p[3])
        feet_row = max(y for _, y in figure)
        under_feet = {(x, feet_row + 1) for x, y in figure if y == feet_row}
        if not under_feet <= shadow:
            faults.append(f"tape {t + 1}: the figure's feet stand on no shadow")
        if not shadow - figure:
            faults.append(f"tape {t + 1}: no shadow shows round his feet")
        if {(x + dx, y + dy) for x, y in figure | under_feet} & shadow:
            faults.append(f"tape {t + 1}: the figure in the doorway stands on the shadow too")
        if pixels(room, lambda p: p[:3] == SLOT_COLOUR) != slot or pixels(canvas_of(t, 2), lambda p: p[3]) != slot:
            faults.append(f"tape {t + 1}: the stamp does not fill the frame's slot")
    return faults


def topic():
    key, _ = TOPIC
    return interview_play.added_topic(key, [(f"wit_{key}_conf01", 0)], [(f"wit_{key}_empa01", 0)],
                                      [("statechanges", f"{ACTIVATION_STATE}|boolean|true")])


def write(data):
    data.write_proplist(LAYOUT, layout())
    pictures = {
        "background.tga": background(),
        "overlay.tga": overlay(),
        "indicator.tga": indicator(),
        "tracked.tga": Canvas(*TRACKED_SIZE, TRACKED_COLOUR).tga(),
        "tracking.tga": labelled_button(TRACKING_SIZE, TRACKING_COLOUR, "TRACKING OK"),
    }
    for ident, label in ARROW_LABELS.items():
        for letter, colour in ARROW_COLOURS.items():
            pictures[f"{ident}_{letter}.tga"] = labelled_button(ARROW_SIZE, colour, label)
    for b in range(LAYERS):
        pictures[f"control{b + 1}_on.tga"] = labelled_button(CONTROL_SIZE, ON_COLOUR, f"LAYER {b + 1}")
        pictures[f"control{b + 1}_off.tga"] = labelled_button(CONTROL_SIZE, OFF_COLOUR, f"LAYER {b + 1}")
    for t in range(TAPES):
        for k in range(LAYERS):
            pictures[f"{layer_name(t, k)}.tga"] = layer(t, k)
    for name, content in pictures.items():
        data.write_bytes(f"{FOLDER}/{name}", content)

    data.extend_proplist(f"interviews/{interviews.DATA_FILE}", [("topics", [topic()])])
    subtitles = [(f"{TOPIC[0]}_name", TOPIC[1])] + [(line, text) for line, (_, _, text) in LINES.items()]
    data.extend_proplist(f"interviews/{interviews.SUBTITLES_FILE}", subtitles)
    with tempfile.TemporaryDirectory() as work:
        data.write_bytes(f"sounds/{SOLVED_LINE}.ogg",
                         media.encode_sound(work, "libvorbis", RATE, 1, SOLVED_SECONDS, 440.0))
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
