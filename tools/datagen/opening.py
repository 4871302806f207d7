"""What a new game shows before the first case is chosen: the opening cut
scene and the case selection's backdrop, and the check that every movie a
player can reach is the sample's own and no test's fixture.

- movies/000_all.bik: the opening, FRAMES frames at RATE per second of
  SIZE (the whole screen), drawn here in flat colours with captions in the
  5 x 7 letters of drawing.py. Its three shots (SHOTS, each a first frame and
  a caption): the riverbank at dawn, a man lying on the cobbles below the
  river wall with the witness looking on from the steps, the sun rising over
  the far bank; the precinct's office, the desk phone ringing under the wall
  clock; the riverbank again in the morning light, the body taken away (the
  riverbank scene holds none), the detective walking in from the left to
  where it lay, the witness still on the steps. The rows from PICTURE_HEIGHT down are
  black, so the subtitle bar (the bottom 100 rows of the screen) lies on
  black. Frame k of the movie is frame(k); encode() says how it is stored.
- Its subtitles (SUBTITLES, added to movies/cutscenes_subtitles.txt by
  cutscenes.py, with the times at which its later shots begin, "shots"):
  two lines to a shot, the first shown as the shot begins, the second added
  under it a second later, both read (reading_end) before the next shot
  begins or the player cuts the movie ten frames before its end, so that
  the player never waits on a shot for them.
- textures/caseselection/cs_back.tga: the case selection's backdrop, the
  precinct's own background picture (the scene the case selection opens
  over after the opening and from the precinct's case board).

Runs after every module that writes scenes or movies: check_movies (below)
looks at everything they wrote, and cutscenes.check_lines refuses a movie
that tells the story without lines."""

import os
import tempfile

from . import cutscenes, media, people, precinct, proplist
from .drawing import Canvas, rgb_row, text_size
from .meshes import TEXTURE_COLOURS

MOVIE = "000_all.bik"
SIZE = (800, 600)
RATE = 6
# Shots: (first frame, caption). Each caption names the place its picture
# shows; case 1 itself begins only when the case selection opens it.
SHOTS = [(0, "THE RIVERBANK, DAWN"), (36, "THE PRECINCT"), (72, "THE RIVERBANK, SUNRISE")]
FRAMES = 118
KEY_INTERVAL = 36
# The cut-scene player ends a movie this many frames before its last.
PLAYER_CUT = 10
PICTURE_HEIGHT = 500
CAPTION_SCALE = 4
CAPTION_AT = (24, 20)
CAPTION_INK = (255, 255, 255)
CAPTION_SHADOW = (0, 0, 0)
CAPTION_PAD = 6

FONT = "tahoma10"
# (seconds after the start, text, appended under the line before).
LINES = [
    (0.5, "Dawn at the river. A man lies still on the cobbles below the wall.", False),
    (1.5, "Edwin Venn found him on his way to the boats, and ran for a telephone.", True),
    (6.0, "At the precinct the desk phone rings before the coffee is made.", False),
    (7.0, "A body at the riverbank. The detective is called out.", True),
    (12.0, "At sunrise the detective arrives. The body has gone to the morgue.", False),
    (13.0, "Case 1 waits on the precinct's case board. Choose it to begin.", True),
]
# The game's reading rule: a subtitle stays up at least READ_BASE plus
# READ_PER_CHARACTER a character at full brightness, from the end of the
# bar's FADE_IN (or from when it was put into a bar already up).
READ_BASE, READ_PER_CHARACTER, FADE_IN = 0.5, 0.05, 0.3


def reading_end(lines, i, shot_start):
    """When line i of lines (time, text, added), in a shot beginning at
    shot_start whose first line brings the bar up, has been read."""
    time, text, _ = lines[i]
    first = min(t for t, _, _ in lines if t >= shot_start)
    return max(time, first + FADE_IN) + READ_BASE + READ_PER_CHARACTER * len(text)


def shot_times(starts):
    """The subtitle entry's "shots": the seconds at which the later shots
    begin."""
    return "|".join(f"{start:g}" for start in starts[1:])


SUBTITLES = [
    ("opening", [
        ("movie", MOVIE),
        ("fonts", [("plain", FONT)]),
        ("shots", shot_times([first / RATE for first, _ in SHOTS])),
        ("subtitles", [(f"l{i + 1:02d}", [("time", f"{time:g}"), ("subtitle", text), ("font", "plain")]
                        + ([("action", "add")] if added else []))
                       for i, (time, text, added) in enumerate(LINES)]),
    ]),
]

# Colours.
NIGHT_SKY = (40, 50, 110)
DAWN_GLOW = (240, 150, 90)
MORNING_SKY = (110, 150, 210)
MORNING_GLOW = (250, 210, 150)
SUN = (255, 215, 120)
FAR_BANK = (34, 56, 46)
TREE = (26, 44, 36)
RIVER = (50, 72, 112)
GLINT = (235, 175, 115)
COPING = (150, 140, 130)
BRICK = (140, 62, 46)
MORTAR = (110, 48, 36)
COBBLES = (112, 106, 100)
COBBLE_LINE = (92, 88, 84)
# The man found dead (not one of the people of the scenes).
COAT = (44, 48, 64)
SKIN = (214, 178, 150)
HAT = (30, 30, 36)
POST = (40, 40, 46)
LAMP = (255, 232, 150)
# The detective's coat and hat, on the office's coat stand as on him.
DETECTIVE_COAT = people.DETECTIVE.coat
DETECTIVE_HAT = people.DETECTIVE.hat_colour
# The badge the detective wears on his chest, the colour of its texture in
# his 3-D figure (blue, green, red, alpha there).
BADGE = tuple(TEXTURE_COLOURS["badge.tga"][2::-1])
STEPS = (170, 166, 158)
WALL = precinct.PRECINCT_WALL
FLOOR = precinct.PRECINCT_GROUND
DESK = (110, 76, 46)
PHONE = (20, 20, 24)
WINDOW = (120, 150, 190)
CLOCK_FACE = (236, 232, 216)
RING = (250, 230, 120)
BLACK = (0, 0, 0)

# The dead man's trousers and hair.
TROUSERS = (58, 54, 50)
HAIR = (70, 50, 36)
SUN_RADIUS = 38
LAMP_X = 90
WITNESS_X, WITNESS_FOOT = 712, 318
# The detective walks in from the left and stops where the man's feet lay.
WALK_FROM, WALK_TO, WALK_FRAMES = -30, 200, 30
HORIZON = 200
WATER_TOP, WATER_BOTTOM = 214, 292
WALL_TOP, WALL_BOTTOM = 300, 380
BODY = (300, 420)


def shot_of(k):
    """The index of the shot frame k belongs to."""
    return max(i for i, (first, _) in enumerate(SHOTS) if first <= k)


def sky_colours(top, glow):
    """The sky's colour in each row above the horizon."""
    return [tuple(int(round(top[c] + (glow[c] - top[c]) * y / (HORIZON - 1))) for c in range(3)) + (255,)
            for y in range(HORIZON)]


def figure(canvas, x, foot, person, stride=0):
    """A standing person (people.Person) seen from the front, feet at (x,
    foot), in his clothes, colours and hat; stride moves the legs apart. His
    height and girth scale the figure against the detective's."""
    assert stride >= 0, "a stride apart crosses the legs over each other"
    s, g = person.height / 180.0, person.girth
    figures = canvas.__dict__.setdefault("figures", [])
    figures.append((x, foot, person, stride))

    def at(value):
        return int(round(foot - value * s))

    def wide(value):
        return value * g
    hem = 50 if person.coat_length == "long" else 86
    canvas.rect(int(x - wide(10)) - stride, at(60), int(wide(9)), at(6) - at(60), person.trousers)
    canvas.rect(int(x + 1) + stride, at(60), int(wide(9)), at(6) - at(60), person.trousers)
    canvas.rect(int(x - wide(11)) - stride, at(6), int(wide(10)), foot - at(6), person.shoes)
    canvas.rect(int(x + 1) + stride, at(6), int(wide(10)), foot - at(6), person.shoes)
    bottom = wide(22 if person.coat_length == "long" else 19)
    canvas.polygon([(x - bottom, at(hem)), (x + bottom, at(hem)), (x + wide(16), at(140)), (x - wide(16), at(140))],
                   person.coat)
    for left in (x - wide(26), x + wide(18)):
        canvas.rect(int(left), at(136), int(wide(8)), at(82) - at(136), person.coat)
        canvas.rect(int(left) + 1, at(82), int(wide(8)) - 2, at(74) - at(82), person.skin)
    if person.badge:
        canvas.rect(int(x + wide(5)), at(122), 5, 5, BADGE)
    canvas.disc(x, at(158), 17 * s, person.hair)
    canvas.disc(x, at(156), 16 * s, person.skin)
    hat, trim = person.hat_colour, person.trim
    if person.hat == "fedora":
        canvas.rect(int(x - 24 * s), at(174), int(48 * s), at(168) - at(174), hat)
        canvas.rect(int(x - 14 * s), at(190), int(28 * s), at(174) - at(190), hat)
        canvas.rect(int(x - 14 * s), at(178), int(28 * s), at(174) - at(178), trim)
    elif person.hat == "flatcap":
        canvas.disc(x, at(172), 18 * s, hat, squash=0.5)
        canvas.rect(int(x - 4 * s), at(172), int(26 * s), at(167) - at(172), hat)
    elif person.hat == "watchcap":
        canvas.disc(x, at(170), 17 * s, hat, squash=0.8)
        canvas.rect(int(x - 18 * s), at(171), int(36 * s), at(164) - at(171), trim)
    elif person.hat == "peakedcap":
        canvas.rect(int(x - 20 * s), at(184), int(40 * s), at(176) - at(184), hat)
        canvas.rect(int(x - 16 * s), at(176), int(32 * s), at(169) - at(176), trim)
        canvas.rect(int(x - 12 * s), at(169), int(24 * s), at(166) - at(169), trim)


def figure_parts(x, foot, person, stride):
    """Where the parts of a figure drawn by figure() show: part name -> (the
    pixels that must show its colour, that colour). The legs show apart in
    a row of the knees: legs() reads them there."""
    s, g = person.height / 180.0, person.girth

    def at(value):
        return int(round(foot - value * s))

    def block(cx, cy):
        return [(cx + dx, cy + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
    left_arm, right_arm = int(x - g * 26), int(x + g * 18)
    hand_row = (at(82) + at(74)) // 2
    return {
        "head": (block(int(x), at(150)), person.skin),
        "left arm": ([(left_arm + 1, at(120)), (left_arm + 1, at(100))], person.coat),
        "right arm": ([(right_arm + int(g * 8) - 2, at(120)), (right_arm + int(g * 8) - 2, at(100))], person.coat),
        "left hand": ([(left_arm + 3, hand_row), (left_arm + 4, hand_row)], person.skin),
        "right hand": ([(right_arm + 3, hand_row), (right_arm + 4, hand_row)], person.skin),
    }


def legs_shown(canvas, x, foot, person, stride):
    """How many legs show apart in the figure's knee row: the runs of its
    trousers' colour across the figure's width."""
    s, g = person.height / 180.0, person.girth
    y = int(round(foot - 30 * s))
    if not 0 <= y < canvas.height:
        return 0
    trousers = tuple(person.trousers[:3])
    runs, inside = 0, False
    for column in range(int(x - g * 12) - stride - 2, int(x + g * 12) + stride + 3):
        here = 0 <= column < canvas.width and tuple(canvas.rows[y][column][:3]) == trousers
        runs += here and not inside
        inside = here
    return runs


def missing_parts(canvas):
    """What the figures drawn on the canvas (figure()) lack as its pixels now
    stand: one text for each part of a figure that does not show (a leg
    hidden behind the other, an arm, a hand or the head covered), none when
    every figure shows whole. A figure that crosses the picture's side (as
    it walks in or out) is not judged."""
    problems = []
    for x, foot, person, stride in getattr(canvas, "figures", []):
        reach = person.girth * 30 + stride
        if x - reach < 0 or x + reach >= canvas.width:
            continue  # walking in or out across the picture's edge
        for part, (pixels, colour) in figure_parts(x, foot, person, stride).items():
            shown = [p for p in pixels if 0 <= p[0] < canvas.width and 0 <= p[1] < canvas.height
                     and tuple(canvas.rows[p[1]][p[0]][:3]) == tuple(colour[:3])]
            if len(shown) < len(pixels):
                problems.append(f"{person.name} at {x}: no {part}")
        legs = legs_shown(canvas, x, foot, person, stride)
        if legs != 2:
            problems.append(f"{person.name} at {x}: {legs} legs")
    return problems


def check_figures(canvas, where):
    """Raises ValueError unless every figure on the canvas shows whole."""
    problems = missing_parts(canvas)
    if problems:
        raise ValueError(f"{where}: " + "; ".join(problems))


def riverbank_still(morning):
    """The riverbank without what moves: sky, far bank, river, wall, steps
    and yard, the lamp and, at dawn, the man lying on the cobbles (by the
    morning he has been taken away)."""
    canvas = Canvas(*SIZE, BLACK)
    for y, colour in enumerate(sky_colours(MORNING_SKY if morning else NIGHT_SKY,
                                           MORNING_GLOW if morning else DAWN_GLOW)):
        canvas.rect(0, y, SIZE[0], 1, colour)
    canvas.rect(0, HORIZON - 8, SIZE[0], WATER_TOP - HORIZON + 8, FAR_BANK)
    for i, tree_x in enumerate(range(20, SIZE[0], 70)):
        canvas.disc(tree_x, HORIZON - 12 - 6 * (i % 3), 26, TREE)
    canvas.rect(0, WATER_TOP, SIZE[0], WATER_BOTTOM - WATER_TOP, RIVER)
    canvas.rect(0, WATER_BOTTOM, SIZE[0], WALL_TOP - WATER_BOTTOM, COPING)
    canvas.rect(0, WALL_TOP, SIZE[0], WALL_BOTTOM - WALL_TOP, BRICK)
    for row, y in enumerate(range(WALL_TOP + 16, WALL_BOTTOM, 16)):
        canvas.rect(0, y, SIZE[0], 2, MORTAR)
        for x in range(24 * (row % 2), SIZE[0], 48):
            canvas.rect(x, y - 16, 2, 16, MORTAR)
    canvas.rect(0, WALL_BOTTOM, SIZE[0], PICTURE_HEIGHT - WALL_BOTTOM, COBBLES)
    for y in range(WALL_BOTTOM + 14, PICTURE_HEIGHT, 18):
        canvas.rect(0, y, SIZE[0], 2, COBBLE_LINE)
    # The steps up to the landing, at the right.
    for i in range(6):
        canvas.rect(660 + 12 * i, WALL_TOP - 10 + 15 * i, SIZE[0] - 660 - 12 * i, 15, STEPS)
        canvas.rect(660 + 12 * i, WALL_TOP - 10 + 15 * i, SIZE[0] - 660 - 12 * i, 2, COBBLE_LINE)
    # The lamp, still lit at dawn.
    canvas.rect(LAMP_X - 4, 230, 8, 250, POST)
    canvas.rect(LAMP_X - 16, 214, 32, 20, POST)
    canvas.rect(LAMP_X - 12, 218, 24, 12, COPING if morning else LAMP)
    if not morning:
        lying_man(canvas)
    return canvas


def lying_man(canvas):
    """The man on the cobbles, face down, his arm out and his hat beside him."""
    x, y = BODY
    canvas.rect(x - 70, y + 8, 76, 9, TROUSERS)
    canvas.rect(x - 66, y + 19, 72, 9, TROUSERS)
    canvas.rect(x - 84, y + 6, 16, 12, HAT)
    canvas.rect(x - 80, y + 18, 16, 12, HAT)
    canvas.polygon([(x, y + 2), (x + 150, y - 2), (x + 160, y + 30), (x + 4, y + 34)], COAT)
    canvas.rect(x + 70, y + 30, 56, 9, COAT)
    canvas.rect(x + 126, y + 30, 14, 9, SKIN)
    canvas.disc(x + 178, y + 14, 17, SKIN)
    canvas.disc(x + 178, y + 9, 17, HAIR, squash=0.6)
    canvas.disc(x + 240, y + 44, 22, HAT, squash=0.4)
    canvas.rect(x + 230, y + 30, 20, 12, HAT)


def riverbank(k, morning):
    """The riverbank in frame k of its shot: the sun rises behind the far
    bank's trees and the glints on the water drift."""
    canvas = copy_of(still(("riverbank", morning), lambda: riverbank_still(morning)))
    colours = sky_colours(MORNING_SKY if morning else NIGHT_SKY, MORNING_GLOW if morning else DAWN_GLOW)
    sun_x, sun_y = 590, (150 if morning else 214) - k
    for y in range(max(0, int(sun_y - SUN_RADIUS)), min(HORIZON, int(sun_y + SUN_RADIUS) + 1)):
        dy = (y + 0.5 - sun_y) / SUN_RADIUS
        if abs(dy) > 1.0:
            continue
        dx = SUN_RADIUS * (1.0 - dy * dy) ** 0.5
        row = canvas.rows[y]
        for x in range(int(round(sun_x - dx)), int(round(sun_x + dx))):
            if row[x] == colours[y]:
                row[x] = SUN + (255,)
    for i in range(9):
        glint_x = 540 + ((i * 37 + k * 5) % 110) - 10 * (i % 2)
        canvas.rect(glint_x, WATER_TOP + 8 + 8 * i, 26 - 2 * i, 3, GLINT)
    return canvas


def office_still():
    """The precinct's office: wall, floor, window, the CASES board, the wall
    clock at six and the desk."""
    canvas = Canvas(*SIZE, BLACK)
    canvas.rect(0, 0, SIZE[0], 330, WALL)
    canvas.rect(0, 330, SIZE[0], PICTURE_HEIGHT - 330, FLOOR)
    canvas.rect(80, 70, 180, 140, (220, 220, 220))
    canvas.rect(88, 78, 164, 124, WINDOW)
    canvas.rect(166, 78, 8, 124, (220, 220, 220))
    canvas.rect(520, 60, 200, 150, (60, 70, 90))
    for i in range(3):
        canvas.rect(536 + 62 * i, 100, 46, 90, (220, 200, 150))
    canvas.text(580, 72, "CASES", 3, (240, 236, 220))
    canvas.disc(390, 110, 46, (30, 30, 34))
    canvas.disc(390, 110, 40, CLOCK_FACE)
    canvas.rect(388, 78, 4, 32, PHONE)
    canvas.rect(388, 110, 4, 30, PHONE)
    # The coat stand with the detective's hat and coat.
    canvas.rect(716, 220, 8, 260, POST)
    canvas.rect(700, 470, 40, 10, POST)
    canvas.polygon([(704, 236), (736, 236), (746, 380), (694, 380)], DETECTIVE_COAT)
    canvas.rect(696, 214, 48, 6, DETECTIVE_HAT)
    canvas.rect(706, 198, 28, 16, DETECTIVE_HAT)
    canvas.rect(200, 300, 400, 30, (140, 100, 64))
    canvas.rect(210, 330, 380, 120, DESK)
    canvas.rect(350, 270, 100, 30, PHONE)
    canvas.disc(400, 286, 9, (90, 90, 96))
    return canvas


def office(k):
    """The office in frame k: the phone rings, its handset jumping and RING
    showing beside it on every other pair of frames."""
    canvas = copy_of(still("office", office_still))
    ringing = (k // 2) % 2 == 0
    canvas.rect(340, 250 if ringing else 256, 120, 16, PHONE)
    if ringing:
        canvas.text(260, 230, "RING", 3, RING)
        canvas.text(470, 230, "RING", 3, RING)
    return canvas


_stills = {}


def still(key, draw):
    if key not in _stills:
        _stills[key] = draw()
    return _stills[key]


def copy_of(canvas):
    """A copy of a still to draw a frame on; it remembers the still, whose
    rows it mostly keeps, for frame_bytes."""
    copied = Canvas(0, 0)
    copied.width, copied.height = canvas.width, canvas.height
    copied.rows = [list(row) for row in canvas.rows]
    copied.copied_from = canvas
    return copied


def caption(canvas, text):
    """The shot's caption on a dark plate, so it reads over any sky."""
    x, y = CAPTION_AT
    width, height = text_size(text, CAPTION_SCALE)
    canvas.rect(x - CAPTION_PAD, y - CAPTION_PAD, width + 2 * CAPTION_PAD, height + 2 * CAPTION_PAD, CAPTION_SHADOW)
    canvas.text(x, y, text, CAPTION_SCALE, CAPTION_INK)


def frame(k):
    """Frame k of the opening as a Canvas."""
    shot = shot_of(k)
    first, text = SHOTS[shot]
    if shot == 0:
        canvas = riverbank(k, morning=False)
        figure(canvas, WITNESS_X, WITNESS_FOOT, people.WITNESS)
    elif shot == 1:
        canvas = office(k - first)
    else:
        step = k - first
        canvas = riverbank(step, morning=True)
        walked = min(step, WALK_FRAMES)
        figure(canvas, WALK_FROM + (WALK_TO - WALK_FROM) * walked // WALK_FRAMES, 478, people.DETECTIVE,
               stride=0 if walked == WALK_FRAMES else (6 if step % 4 < 2 else 1))
        figure(canvas, WITNESS_X, WITNESS_FOOT, people.WITNESS)
    caption(canvas, text)
    return canvas


def frame_bytes(canvas):
    """The canvas as raw RGB (the movie has no alpha), top row first. A
    frame drawn on a copy of a still takes the still's bytes for each row
    that still holds the still's pixels (the stills are never drawn on)."""
    still = getattr(canvas, "copied_from", None)
    if still is None:
        return b"".join(map(rgb_row, canvas.rows))
    if still not in _still_bytes:
        _still_bytes[still] = [rgb_row(row) for row in still.rows]
    return b"".join(known if row == kept else rgb_row(row)
                    for row, kept, known in zip(canvas.rows, still.rows, _still_bytes[still]))


# The RGB rows of each still, by its canvas.
_still_bytes = {}


def encode(work):
    """The movie, lossless and without sound: run-length rows in a QuickTime
    container, a frame coding only the rows that differ from the frame
    before (most of a shot stands still: a tenth of what coding every frame
    whole costs), a key frame at the start of every shot."""
    pictures = os.path.join(work, "opening.rgb")
    with open(pictures, "wb") as f:
        for k in range(FRAMES):
            canvas = frame(k)
            check_figures(canvas, f"{MOVIE} frame {k}")
            f.write(frame_bytes(canvas))
    target = os.path.join(work, "opening")
    media.ffmpeg(["-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "%dx%d" % SIZE, "-r", str(RATE), "-i", pictures]
                 + media.BITEXACT
                 + ["-c:v", "qtrle", "-g", str(KEY_INTERVAL), "-pix_fmt", "rgb24", "-f", "mov", target])
    with open(target, "rb") as f:
        return f.read()


# ---- The check that no movie a player can reach is a test's fixture.

MOVIE_FOLDER = "movies"
FIXTURE_FOLDER = "movies/test"


def movies_named(text):
    """Every word of text (a data file) that names a movie: the runs of
    name characters ending in ".bik"."""
    found, word = [], ""
    for ch in text + "\n":
        if ch.isalnum() or ch in "_-/.":
            word += ch
            continue
        if word.lower().endswith(".bik"):
            found.append(word)
        word = ""
    return found


def is_test_path(relative):
    return "test" in relative.split("/")[:-1]


def check_movies(data, shell_movies):
    """Raises ValueError when a movie a player can reach is a test fixture:
    a movie the shell plays (shell_movies, names under //dataroot/movies/),
    a live cut-scene table names or a scene's file names is a fixture's name
    (under movies/test/, or a movie the fixture subtitles belong to), or any
    movie of the sample holds the same bytes as a fixture under movies/test/
    of the tests' tree (data.fixtures)."""
    root = data.root
    reachable = set(shell_movies)
    movie_files = {}
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if is_test_path(relative):
                continue
            if name.lower().endswith(".bik"):
                movie_files[relative] = path
            elif name.endswith(".txt") and relative != "movies/cutscenes_subtitles.txt":
                with open(path, encoding="utf-8", errors="replace") as f:
                    reachable.update(movies_named(f.read()))
    for relative, entries in data.shared.items():
        if not is_test_path(relative):
            reachable.update(movies_named(proplist.dumps(entries).decode("utf-8", errors="replace")))
    fixture_names = {movie.lower() for movie in cutscenes.FIXTURE_SUBTITLE_MOVIES}
    problems = [f"a player reaches the test movie {name}" for name in sorted(reachable)
                if name.lower().startswith("test/") or name.lower() in fixture_names]
    fixtures = {}
    fixture_root = data.fixtures.path(FIXTURE_FOLDER)
    for name in sorted(os.listdir(fixture_root)) if os.path.isdir(fixture_root) else []:
        with open(os.path.join(fixture_root, name), "rb") as f:
            fixtures.setdefault(f.read(), f"{FIXTURE_FOLDER}/{name}")
    for relative, path in sorted(movie_files.items()):
        with open(path, "rb") as f:
            same = fixtures.get(f.read())
        if same is not None:
            problems.append(f"{relative} is the test fixture {same}")
    if problems:
        raise ValueError("; ".join(problems))


def write(data):
    with open(data.path(f"{precinct.FOLDER}/bg_precinct.tga"), "rb") as f:
        data.write_bytes("textures/caseselection/cs_back.tga", f.read())
    with tempfile.TemporaryDirectory() as work:
        data.write_bytes(f"{MOVIE_FOLDER}/{MOVIE}", encode(work))
    check_movies(data, cutscenes.SHELL_MOVIES + [MOVIE, "Dovrek_Logo.bik"])
    # Every movie written by now: each tells the story in lines or is named
    # silent.
    cutscenes.check_lines(data)
