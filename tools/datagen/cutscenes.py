"""Cut-scene data: the movies the shell plays, their trigger table and the
subtitles of its movies and the cut-scene tests' fixtures (the subtitle
bar's background is the fonts module's).

- SHELL_MOVIES: the movies the case selection plays (the cases'
  introductions and reviews and the common ending), drawn by
  story_movies.py; the opening a new game plays, "000_all.bik", is drawn
  by opening.py.
- movies/test/cut_lines.bik (LINES_FIXTURE): the cut-scene tests' movie
  with subtitles, CUT_FRAMES frames at CUT_RATE per second (CUT_FRAMES /
  CUT_RATE seconds) of CUT_SIZE, the whole screen: a plain grey whose level
  rises frame by frame from CUT_FIRST_LEVEL to 255, so that a frame number
  can be read back from its picture.
- movies/test/cut_300.bik: LONG_FRAMES frames at LONG_RATE per second of
  LONG_SIZE, plain grey rising from black.
- movies/test/table_<n>.bik for every movie of TABLE_MOVIES: the movies of
  the tests' trigger table, CUT_FRAMES frames at CUT_RATE per second of
  LONG_SIZE, plain grey rising from CUT_FIRST_LEVEL (no test reads their
  pictures; the tests tell them apart by name).
- movies/cutscenes.txt: the sample's trigger table (LIVE_CUTSCENES, empty,
  and every module's CUTSCENES_LIVE).
- movies/test/cutscenes.txt: the tests' entries of every trigger kind
  (CUTSCENES).
- movies/cutscenes_subtitles.txt: the opening's lines (opening.SUBTITLES)
  and those of the other drawn cut scenes (story_movies.subtitles()).
- the fixtures' movies/cutscenes_subtitles.txt, which the tests read in the
  sample's stead: the same lines, then the tests' entries (SUBTITLES): the
  lines of LINES_FIXTURE, plain and with action "add", in font "tahoma10";
  faulty entries under movie names that no road of the sample plays,
  "test_lost_font.bik" (a font id the font manager lacks) and
  "test_no_fonts.bik" (no fonts, no lines). FIXTURE_SUBTITLE_MOVIES names
  the movies of the tests' entries; opening.check_movies makes sure a
  player reaches none of them.

Everything named movies/test/ here is written to the tests' fixtures
(data.fixtures), not to the sample.
"""

import os
import tempfile

from . import media

CUT_SIZE = (800, 600)
# The test movie's size: no player sees it.
LONG_SIZE = (16, 12)
CUT_FIRST_LEVEL = 32
CUT_RATE = 12
CUT_FRAMES = 20
LONG_RATE = 200
LONG_FRAMES = 300
LINES_FIXTURE = "test/cut_lines.bik"
SHELL_MOVIES = ["001_all", "002_all", "003_all", "016_all", "152_all", "252_all", "352_all", "452_all"]
# The tests' trigger table plays movies of its own.
TABLE_MOVIES = {n: f"test/table_{n}.bik" for n in ("001", "002", "003", "016", "152", "252", "352", "452")}

CUTSCENES = [
    ("cs_door", [("triggertype", "event"), ("triggerevent", "evt_door_open"), ("movie", TABLE_MOVIES["001"]),
                 ("doneevents", "evt_after_door|evt_after_door2")]),
    ("cs_door_second", [("triggertype", "event"), ("triggerevent", "evt_door_open"), ("movie", TABLE_MOVIES["002"])]),
    ("cs_state", [("triggertype", "state"), ("triggerstate", "sta_x"), ("movie", TABLE_MOVIES["003"]),
                  ("targetscene", "case01/riverbank"), ("targetvp", "vp_bridge")]),
    ("cs_never", [("triggertype", "state"), ("movie", TABLE_MOVIES["016"])]),
    ("cs_cond", [("triggertype", "event"), ("dependencies", "state[sta_flag]==1"), ("movie", TABLE_MOVIES["152"])]),
    ("cs_interview", [("triggertype", "interview"), ("triggerinterview", "int_barkeep"),
                      ("dependencies", "!event[evt_blocked]"), ("movie", TABLE_MOVIES["252"])]),
    ("cs_interview_nodeps", [("triggertype", "interview"), ("triggerinterview", "int_nodeps"),
                             ("movie", TABLE_MOVIES["352"])]),
    ("cs_map", [("triggertype", "maptag"), ("triggerlocation", "loc_docks"), ("dependencies", "!event[evt_blocked]"),
                ("movie", TABLE_MOVIES["452"])]),
    ("cs_other", [("triggertype", "radio"), ("movie", LINES_FIXTURE)]),
    ("cs_bad_condition", [("triggertype", "event"), ("triggerevent", "evt_bad_condition"),
                          ("dependencies", "(state[sta_flag]==1"), ("movie", TABLE_MOVIES["016"])]),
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


def grey_movie(work, name, frames, rate, size=CUT_SIZE, first_level=CUT_FIRST_LEVEL):
    """A test movie: plain grey frames whose level rises from first_level."""
    width, height = size
    pictures = os.path.join(work, name + ".rgba")
    with open(pictures, "wb") as f:
        for k in range(frames):
            level = first_level + (k * (255 - first_level)) // max(1, frames - 1)
            f.write(bytes([level, level, level, 255]) * (width * height))
    target = os.path.join(work, name)
    media.ffmpeg(["-f", "rawvideo", "-pix_fmt", "rgba", "-s", f"{width}x{height}", "-r", str(rate),
                  "-i", pictures] + media.BITEXACT
                 + ["-c:v", "ffv1", "-g", "5", "-pix_fmt", "bgr0", "-f", "matroska", target])
    with open(target, "rb") as f:
        return f.read()


def write(data):
    from . import contributions, opening, story_movies
    data.write_proplist("movies/cutscenes.txt", LIVE_CUTSCENES + contributions.gather("CUTSCENES_LIVE"))
    data.fixtures.write_proplist("movies/test/cutscenes.txt", CUTSCENES)
    sample_subtitles = opening.SUBTITLES + story_movies.subtitles()
    data.write_proplist("movies/cutscenes_subtitles.txt", sample_subtitles)
    data.fixtures.write_proplist("movies/cutscenes_subtitles.txt", sample_subtitles + SUBTITLES)
    with tempfile.TemporaryDirectory() as work:
        data.fixtures.write_bytes(f"movies/{LINES_FIXTURE}", grey_movie(work, "cut_lines", CUT_FRAMES, CUT_RATE))
        data.fixtures.write_bytes("movies/test/cut_300.bik",
                                  grey_movie(work, "cut_300", LONG_FRAMES, LONG_RATE, LONG_SIZE, first_level=0))
        table = grey_movie(work, "table", CUT_FRAMES, CUT_RATE, LONG_SIZE)
        for name in TABLE_MOVIES.values():
            data.fixtures.write_bytes(f"movies/{name}", table)
