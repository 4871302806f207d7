"""Cut-scene data: the movies the shell plays, their trigger table and the
subtitles of its movies and the cut-scene tests' fixtures (the subtitle
bar's background is the fonts module's).

- movies/<name>.bik for every name of SHELL_MOVIES: CUT_FRAMES frames at
  CUT_RATE per second (CUT_FRAMES / CUT_RATE seconds) of CUT_SIZE, the
  whole screen: a grey whose level rises frame by frame from
  CUT_FIRST_LEVEL to 255, so a frame number can be read back from its
  picture, and on it the dark figure of a man in a hat standing on the
  ground (a quarter of the frame's level); the top-left quarter of the
  picture is all grey. The opening a new game plays, "000_all.bik", is
  drawn by opening.py.
- movies/test/cut_lines.bik (LINES_FIXTURE): the cut-scene tests' movie
  with subtitles, CUT_FRAMES frames at CUT_RATE per second of CUT_SIZE,
  plain grey rising from CUT_FIRST_LEVEL (no figure, so that no movie a
  player reaches holds the same bytes).
- movies/test/cut_300.bik: LONG_FRAMES frames at LONG_RATE per second of
  LONG_SIZE, plain grey rising from black.
- movies/cutscenes.txt: the sample's trigger table (LIVE_CUTSCENES, empty,
  and every module's CUTSCENES_LIVE).
- movies/test/cutscenes.txt: the tests' entries of every trigger kind
  (CUTSCENES).
- movies/cutscenes_subtitles.txt: the opening's lines (opening.SUBTITLES),
  then the tests' entries (SUBTITLES): the lines of LINES_FIXTURE, plain
  and with action "add", in font "tahoma10"; faulty entries under movie
  names that no road of the sample plays, "test_lost_font.bik" (a font id
  the font manager lacks) and "test_no_fonts.bik" (no fonts, no lines).
  FIXTURE_SUBTITLE_MOVIES names the movies of the tests' entries;
  opening.check_movies makes sure a player reaches none of them.
"""

import os
import tempfile

from . import media
from .drawing import Canvas

CUT_SIZE = (800, 600)
# The test movie's size: no player sees it.
LONG_SIZE = (16, 12)
CUT_FIRST_LEVEL = 32
FIGURE = (1, 1, 1, 255)
CUT_RATE = 12
CUT_FRAMES = 20
LONG_RATE = 200
LONG_FRAMES = 300
LINES_FIXTURE = "test/cut_lines.bik"
SHELL_MOVIES = ["001_all", "002_all", "003_all", "016_all", "152_all", "252_all", "352_all", "452_all"]

CUTSCENES = [
    ("cs_door", [("triggertype", "event"), ("triggerevent", "evt_door_open"), ("movie", "001_all.bik"),
                 ("doneevents", "evt_after_door|evt_after_door2")]),
    ("cs_door_second", [("triggertype", "event"), ("triggerevent", "evt_door_open"), ("movie", "002_all.bik")]),
    ("cs_state", [("triggertype", "state"), ("triggerstate", "sta_x"), ("movie", "003_all.bik"),
                  ("targetscene", "case01/riverbank"), ("targetvp", "vp_bridge")]),
    ("cs_never", [("triggertype", "state"), ("movie", "016_all.bik")]),
    ("cs_cond", [("triggertype", "event"), ("dependencies", "state[sta_flag]==1"), ("movie", "152_all.bik")]),
    ("cs_interview", [("triggertype", "interview"), ("triggerinterview", "int_barkeep"),
                      ("dependencies", "!event[evt_blocked]"), ("movie", "252_all.bik")]),
    ("cs_interview_nodeps", [("triggertype", "interview"), ("triggerinterview", "int_nodeps"),
                             ("movie", "352_all.bik")]),
    ("cs_map", [("triggertype", "maptag"), ("triggerlocation", "loc_docks"), ("dependencies", "!event[evt_blocked]"),
                ("movie", "452_all.bik")]),
    ("cs_other", [("triggertype", "radio"), ("movie", LINES_FIXTURE)]),
    ("cs_bad_condition", [("triggertype", "event"), ("triggerevent", "evt_bad_condition"),
                          ("dependencies", "(state[sta_flag]==1"), ("movie", "016_all.bik")]),
]

# The sample plays its cut scenes from the case selection and the hotspots;
# the live table holds only what other modules add (CUTSCENES_LIVE).
LIVE_CUTSCENES = []

SUBTITLES = [
    ("s01", [
        ("movie", LINES_FIXTURE),
        ("fonts", [("plain", "tahoma10")]),
        ("subtitles", [
            ("l01", [("time", "0.2"), ("subtitle", "First line"), ("font", "plain")]),
            ("l02", [("time", "0.4"), ("subtitle", "Added line"), ("font", "plain"), ("action", "add")]),
            ("l03", [("time", "0.6"), ("subtitle", "Third line"), ("font", "plain")]),
        ]),
    ]),
    ("s02", [
        ("movie", "test_lost_font.bik"),
        ("fonts", [("plain", "tahoma10"), ("lost", "no_such_font")]),
        ("subtitles", [("l01", [("time", "0.1"), ("subtitle", "Lost font"), ("font", "lost")])]),
    ]),
    ("s03", [("movie", "test_no_fonts.bik")]),
]
FIXTURE_SUBTITLE_MOVIES = [LINES_FIXTURE, "test_lost_font.bik", "test_no_fonts.bik"]


def silhouette_runs(size):
    """Per pixel row, (length, inside) runs of a standing figure on a
    horizon line, drawn once and shared by every frame."""
    width, height = size
    canvas = Canvas(width, height, (0, 0, 0, 0))
    canvas.rect(0, height * 3 // 4, width, height - height * 3 // 4, FIGURE)
    cx, foot = width // 2, height * 3 // 4 + height // 20
    unit = height / 600
    canvas.rect(int(cx - 40 * unit), int(foot - 330 * unit), int(80 * unit), int(200 * unit), FIGURE)
    canvas.rect(int(cx - 34 * unit), int(foot - 140 * unit), int(28 * unit), int(140 * unit), FIGURE)
    canvas.rect(int(cx + 6 * unit), int(foot - 140 * unit), int(28 * unit), int(140 * unit), FIGURE)
    canvas.disc(cx, foot - 370 * unit, 34 * unit, FIGURE)
    canvas.rect(int(cx - 60 * unit), int(foot - 402 * unit), int(120 * unit), int(10 * unit), FIGURE)
    rows = []
    for row in canvas.rows:
        runs, start = [], 0
        for x in range(1, width + 1):
            if x == width or (row[x] == FIGURE) != (row[start] == FIGURE):
                runs.append((x - start, row[start] == FIGURE))
                start = x
        rows.append(runs)
    return rows


def grey_movie(work, name, frames, rate, size=CUT_SIZE, figure=True, first_level=CUT_FIRST_LEVEL):
    width, height = size
    runs = silhouette_runs(size) if figure else [[(width, False)]] * height
    pictures = os.path.join(work, name + ".rgba")
    with open(pictures, "wb") as f:
        for k in range(frames):
            level = first_level + (k * (255 - first_level)) // max(1, frames - 1)
            ground = bytes([level, level, level, 255])
            dark = bytes([level // 4, level // 4, level // 4, 255])
            for row in runs:
                f.write(b"".join((dark if inside else ground) * length for length, inside in row))
    target = os.path.join(work, name)
    media.ffmpeg(["-f", "rawvideo", "-pix_fmt", "rgba", "-s", f"{width}x{height}", "-r", str(rate),
                  "-i", pictures] + media.BITEXACT
                 + ["-c:v", "ffv1", "-g", "5", "-pix_fmt", "bgr0", "-f", "matroska", target])
    with open(target, "rb") as f:
        return f.read()


def write(data):
    from . import contributions, opening
    data.write_proplist("movies/cutscenes.txt", LIVE_CUTSCENES + contributions.gather("CUTSCENES_LIVE"))
    data.write_proplist("movies/test/cutscenes.txt", CUTSCENES)
    data.write_proplist("movies/cutscenes_subtitles.txt", opening.SUBTITLES + SUBTITLES)
    with tempfile.TemporaryDirectory() as work:
        movie = grey_movie(work, "cut", CUT_FRAMES, CUT_RATE)
        for name in SHELL_MOVIES:
            data.write_bytes(f"movies/{name}.bik", movie)
        data.write_bytes(f"movies/{LINES_FIXTURE}", grey_movie(work, "cut_lines", CUT_FRAMES, CUT_RATE, figure=False))
        data.write_bytes("movies/test/cut_300.bik",
                         grey_movie(work, "cut_300", LONG_FRAMES, LONG_RATE, LONG_SIZE, figure=False, first_level=0))
