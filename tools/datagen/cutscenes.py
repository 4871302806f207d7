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
- SILENT_MOVIES: the one list of the movies a player watches full screen
  that carry no lines (the logo and the puzzles' lock openings), each with
  why. Every other movie of movies/ tells the story (the opening, the cases'
  introductions, reviews and endings, the cut-scene table's, the hotspots')
  and has its lines in movies/cutscenes_subtitles.txt: check_lines, run
  once every movie is written, refuses the sample otherwise.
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

from . import contributions, media, sample_files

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


# The movies played full screen that say nothing, by file name under
# movies/, each with why.
SILENT_MOVIES = {
    "Dovrek_Logo.bik": "the logo the program starts with",
    "LockBox_Open.bik": "the lock box's lid rising, its puzzle solved",
    "Safe_Open.bik": "the small safe's door lifting, its puzzle solved",
    "Secret_Apt_Door.bik": "the keypad's door swinging open, its puzzle solved",
    "Painting_Opening.bik": "the painting swinging aside, its puzzle solved",
    "UPS_BoxCorvell.bik": "PO box 1207's door opening, its puzzle solved",
    "selbreyapt_draweropen.bik": "the holiday photos' drawer sliding out, its puzzle solved",
    "Harp_Puzzle.bik": "the panel behind the harp opening, its puzzle solved",
    "OrselApt_Tolme_Box.bik": "the Tolme box's lid lifting, its puzzle solved",
}


def lined_movies(subtitle_entries):
    """The movies (file names, lower case) of a subtitle table's entries
    that have at least one line with a text."""
    found = set()
    for _, entry in subtitle_entries:
        if not isinstance(entry, list):
            continue
        values = dict(entry)
        lines = values.get("subtitles")
        if isinstance(values.get("movie"), str) and isinstance(lines, list) and any(
                isinstance(line, list) and dict(line).get("subtitle") for _, line in lines):
            found.add(values["movie"].lower())
    return found


def movies_without_lines(movies, subtitle_entries, silent):
    """What is amiss with the lines of the movies a player watches full
    screen (movies: file names under movies/; the game finds a movie's
    lines by its name, ignoring case): a movie neither named in silent nor
    given lines by the subtitle table's entries, a movie named silent that
    has lines all the same, and a silent name that no movie bears."""
    lined = lined_movies(subtitle_entries)
    quiet = {name.lower() for name in silent}
    shown = {name.lower() for name in movies}
    problems = [f"the movie {name} tells the story without lines: give it subtitles or name it silent"
                for name in sorted(set(movies), key=str.lower) if name.lower() not in lined | quiet]
    problems += [f"the movie {name} is named silent but has lines" for name in sorted(silent)
                 if name.lower() in lined]
    problems += [f"no movie {name} to be silent" for name in sorted(silent) if name.lower() not in shown]
    return problems


def played_movies(data):
    """The movies a player watches full screen: the files of movies/ itself
    (the scenes' looping movies lie in folders of their own), the shell's
    and the cut-scene table's."""
    folder = data.path("movies")
    names = {name for name in os.listdir(folder) if name.lower().endswith(".bik")}
    names |= {f"{name}.bik" for name in SHELL_MOVIES}
    names |= {dict(entry)["movie"] for _, entry in LIVE_CUTSCENES + contributions.gather("CUTSCENES_LIVE")
              if "movie" in dict(entry)}
    return names


def check_lines(data):
    """Raises ValueError unless every movie a player watches full screen
    has lines in the written subtitle table or is named in SILENT_MOVIES."""
    table = sample_files.read_path(data.path("movies/cutscenes_subtitles.txt"))
    problems = movies_without_lines(played_movies(data), table, SILENT_MOVIES)
    if problems:
        raise ValueError("; ".join(problems))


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
