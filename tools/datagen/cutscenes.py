"""Cut-scene data: the movies the shell plays, their trigger table and the
subtitles of the opening movie, and the subtitle bar's background.

- movies/<name>.bik for every name of SHELL_MOVIES: CUT_FRAMES frames at
  CUT_RATE per second (CUT_FRAMES / CUT_RATE seconds) of CUT_SIZE, each a
  flat grey whose level rises frame by frame, so a frame number can be read
  back from its picture.
- movies/test/cut_300.bik: LONG_FRAMES frames at LONG_RATE per second.
- movies/cutscenes.txt: the sample's trigger table (LIVE_CUTSCENES, empty).
- movies/test/cutscenes.txt: the tests' entries of every trigger kind
  (CUTSCENES).
- movies/cutscenes_subtitles.txt: the lines of "000_all.bik" (SUBTITLES),
  plain and with action "add", in font "tahoma10"; faulty entries for
  "016_all.bik" (a font id the font manager lacks) and "352_all.bik" (no
  fonts, no lines); an event entry whose condition does not build.
- textures/subtitleBG.tga: 16 x 16 opaque white.
"""

import os
import tempfile

from . import media
from .images import TOP_FIRST, tga_header

CUT_SIZE = (16, 12)
CUT_RATE = 12
CUT_FRAMES = 20
LONG_RATE = 200
LONG_FRAMES = 300
SHELL_MOVIES = ["000_all", "001_all", "002_all", "003_all", "016_all", "152_all", "252_all", "352_all", "452_all"]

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
    ("cs_other", [("triggertype", "radio"), ("movie", "000_all.bik")]),
    ("cs_bad_condition", [("triggertype", "event"), ("triggerevent", "evt_bad_condition"),
                          ("dependencies", "(state[sta_flag]==1"), ("movie", "016_all.bik")]),
]

# The sample plays its cut scenes from the case selection and the hotspots;
# no entry of the live table triggers one.
LIVE_CUTSCENES = []

SUBTITLES = [
    ("s01", [
        ("movie", "000_all.bik"),
        ("fonts", [("plain", "tahoma10")]),
        ("subtitles", [
            ("l01", [("time", "0.2"), ("subtitle", "First line"), ("font", "plain")]),
            ("l02", [("time", "0.4"), ("subtitle", "Added line"), ("font", "plain"), ("action", "add")]),
            ("l03", [("time", "0.6"), ("subtitle", "Third line"), ("font", "plain")]),
        ]),
    ]),
    ("s02", [
        ("movie", "016_all.bik"),
        ("fonts", [("plain", "tahoma10"), ("lost", "no_such_font")]),
        ("subtitles", [("l01", [("time", "0.1"), ("subtitle", "Lost font"), ("font", "lost")])]),
    ]),
    ("s03", [("movie", "352_all.bik")]),
]


def grey_movie(work, name, frames, rate):
    width, height = CUT_SIZE
    pictures = os.path.join(work, name + ".rgba")
    with open(pictures, "wb") as f:
        for k in range(frames):
            level = (k * 255) // max(1, frames - 1)
            f.write(bytes([level, level, level, 255]) * (width * height))
    target = os.path.join(work, name)
    media.ffmpeg(["-f", "rawvideo", "-pix_fmt", "rgba", "-s", f"{width}x{height}", "-r", str(rate),
                  "-i", pictures] + media.BITEXACT
                 + ["-c:v", "ffv1", "-g", "5", "-pix_fmt", "bgr0", "-f", "matroska", target])
    with open(target, "rb") as f:
        return f.read()


def white_tga():
    return tga_header(16, 16, 32, 2, TOP_FIRST | 8) + bytes([255, 255, 255, 255]) * 256


def write(data):
    data.write_bytes("textures/subtitleBG.tga", white_tga())
    data.write_proplist("movies/cutscenes.txt", LIVE_CUTSCENES)
    data.write_proplist("movies/test/cutscenes.txt", CUTSCENES)
    data.write_proplist("movies/cutscenes_subtitles.txt", SUBTITLES)
    with tempfile.TemporaryDirectory() as work:
        for name in SHELL_MOVIES:
            data.write_bytes(f"movies/{name}.bik", grey_movie(work, name, CUT_FRAMES, CUT_RATE))
        data.write_bytes("movies/test/cut_300.bik", grey_movie(work, "cut_300", LONG_FRAMES, LONG_RATE))
