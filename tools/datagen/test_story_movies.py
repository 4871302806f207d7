"""The cut scenes of the sample against what plays them: every movie the
game or its data plays full screen is in the sample, drawn as its own
scene (no grey stand-in), long enough that the player's cut leaves its
drawn frames whole, and its subtitles are read before they go."""

import os
import re
import shutil
import subprocess
import unittest

from datagen import cutscenes, opening, sample_files, story_movies

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
READ = 2.5
# Decoded this small to compare pictures (every fourth pixel of each way).
SMALL = (200, 150)


def played_by_the_game():
    """The movie files the game's own code names (the case selection's
    introductions and reviews, the puzzles' locks, the opening, the logo)."""
    found = set()
    for folder, _, files in os.walk(os.path.join(REPO, "game")):
        for name in files:
            if name.endswith(".cpp"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    found |= set(re.findall(r'u"([A-Za-z0-9_]+\.bik)"', f.read()))
    return found


def played_by_the_data():
    """The movie files that the sample's cut-scene table and scenes play
    full screen: those named in its text files that lie in movies/ itself."""
    shown = set(os.listdir(sample_files.path(opening.MOVIE_FOLDER)))
    found = set()
    for folder, _, files in os.walk(sample_files.path("")):
        relative = os.path.relpath(folder, sample_files.path(""))
        if "test" in relative.split(os.sep):
            continue
        for name in files:
            if name.endswith(".txt") and name != "cutscenes_subtitles.txt":
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    found |= {movie for movie in opening.movies_named(f.read()) if movie in shown}
    return found


def decoded(path):
    """Every frame of the movie, made SMALL, as raw RGB."""
    out = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-vf",
                          "scale=%d:%d:flags=neighbor" % SMALL, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         check=True, capture_output=True).stdout
    size = SMALL[0] * SMALL[1] * 3
    return [out[i:i + size] for i in range(0, len(out), size)]


def grey_share(frame):
    """The share of the picture's pixels (above the subtitle bar's rows)
    whose red, green and blue are equal."""
    rows = SMALL[1] * opening.PICTURE_HEIGHT // opening.SIZE[1]
    pixels = [frame[i:i + 3] for i in range(0, SMALL[0] * rows * 3, 3)]
    return sum(1 for p in pixels if p[0] == p[1] == p[2]) / len(pixels)


class PlayedMoviesTest(unittest.TestCase):
    def test_every_movie_the_game_or_its_data_plays_is_drawn_here(self):
        drawn = {movie.name for movie in story_movies.movies()}
        others = {opening.MOVIE, "Dovrek_Logo.bik"}
        played = played_by_the_game() | played_by_the_data()
        self.assertGreaterEqual(len(played), 20)
        self.assertEqual(sorted(played - drawn - others), [])
        self.assertEqual({f"{name}.bik" for name in cutscenes.SHELL_MOVIES} - drawn, set())
        # Nothing drawn that nothing plays.
        self.assertEqual(sorted(drawn - played), [])

    def test_each_movie_has_its_own_captions_and_shows_every_drawn_frame(self):
        seen = {}
        for movie in story_movies.movies():
            with self.subTest(movie=movie.name):
                self.assertEqual(movie.frames, movie.shown + story_movies.PLAYER_CUT)
                # A second and a half at least: the skip key works from half a
                # second on, and a player sees what the lock opened.
                self.assertGreaterEqual(movie.shown / story_movies.RATE, 1.5)
                captions = tuple(shot.caption for shot in movie.shots)
                self.assertNotIn(captions, seen, seen.get(captions))
                seen[captions] = movie.name

    def test_the_lines_are_read_before_the_next_one_or_the_cut(self):
        timed = 0
        for movie in story_movies.movies():
            cut = movie.shown / story_movies.RATE
            starts, first = [], 0
            for shot in movie.shots:
                starts.append(first / story_movies.RATE)
                first += shot.frames
            lines = movie.lines
            for i, (time, text, added) in enumerate(lines):
                with self.subTest(movie=movie.name, line=text):
                    # Shown within its shot, after the first line of the movie
                    # when added under it, and read before the next line that
                    # replaces it or the cut.
                    shot = max(k for k, start in enumerate(starts) if start <= time)
                    end = starts[shot + 1] if shot + 1 < len(starts) else cut
                    later = [t for t, _, add in lines[i + 1:] if not add]
                    self.assertLessEqual(time + READ, min([end] + later))
                    self.assertTrue(i > 0 or not added)
                    # A shot's first line replaces the lines of the shot
                    # before, shown as the shot begins.
                    if shot > 0 and all(t < starts[shot] for t, _, _ in lines[:i]):
                        self.assertEqual((time, added), (starts[shot], False))
                    timed += 1
        self.assertGreaterEqual(timed, 10)

    def test_a_movie_of_shots_lists_where_its_later_shots_begin(self):
        listed = 0
        for movie in story_movies.movies():
            entry = dict(dict(movie.subtitles()).get(movie.name.split(".")[0], []))
            with self.subTest(movie=movie.name):
                if not movie.lines:
                    self.assertEqual(entry, {})
                elif len(movie.shots) == 1:
                    self.assertNotIn("shots", entry)
                else:
                    starts = [float(t) for t in entry["shots"].split("|")]
                    self.assertEqual(starts, movie.starts[1:])
                    self.assertEqual(len(starts), len(movie.shots) - 1)
                    listed += 1
        self.assertGreaterEqual(listed, 2)


def entry(movie, *texts):
    """A subtitle table's entry of the movie with its lines."""
    return (movie.split(".")[0], [("movie", movie), ("fonts", [("plain", "tahoma10")]),
                                  ("subtitles", [(f"l{i + 1:02d}", [("time", "0.5"), ("subtitle", text),
                                                                    ("font", "plain")])
                                                 for i, text in enumerate(texts)])])


class StoryLinesTest(unittest.TestCase):
    def test_every_movie_a_player_watches_tells_the_story_in_lines_or_is_named_silent(self):
        """The sample as written: the movies of movies/, the case selection's
        and the cut-scene table's against the subtitle table."""
        class Written:
            def path(self, relative):
                return sample_files.path(relative)
        movies = cutscenes.played_movies(Written())
        table = sample_files.read("movies/cutscenes_subtitles.txt")
        self.assertEqual(cutscenes.movies_without_lines(movies, table, cutscenes.SILENT_MOVIES), [])
        # The case selection's movies, case 4's among them, and the rides
        # and doors of the case speak; only the logo and the locks are silent.
        lined = cutscenes.lined_movies(table)
        for name in ["016_all.bik", "452_all.bik", "boat_ride.bik", "boathouse_open.bik", "warehouse_door.bik",
                     opening.MOVIE] + [f"{name}.bik" for name in cutscenes.SHELL_MOVIES]:
            self.assertIn(name.lower(), lined)
        self.assertGreaterEqual(len(movies), 20)

    def test_a_movie_without_lines_is_refused(self):
        movies = ["152_all.bik", "Logo.bik", "Lock.bik"]
        cases = {
            "all lined or silent": ([entry("152_all.bik", "Case 1."), entry("Lock.bik", "It opens.")], {"Logo.bik"},
                                    []),
            "no entry": ([entry("Lock.bik", "It opens.")], {"Logo.bik"},
                         ["the movie 152_all.bik tells the story without lines: give it subtitles or name it "
                          "silent"]),
            "an entry without lines": ([entry("152_all.bik"), entry("Lock.bik", "It opens.")], {"Logo.bik"},
                                       ["the movie 152_all.bik tells the story without lines: give it subtitles "
                                        "or name it silent"]),
            "an empty line": ([entry("152_all.bik", ""), entry("Lock.bik", "It opens.")], {"Logo.bik"},
                              ["the movie 152_all.bik tells the story without lines: give it subtitles or name "
                               "it silent"]),
            "names told apart ignoring case": ([entry("152_ALL.BIK", "Case 1."), entry("lock.bik", "It opens.")],
                                               {"logo.bik"}, []),
            "silent with lines": ([entry("152_all.bik", "Case 1."), entry("Lock.bik", "It opens.")],
                                  {"Logo.bik", "Lock.bik"}, ["the movie Lock.bik is named silent but has lines"]),
            "silent and never played": ([entry("152_all.bik", "Case 1."), entry("Lock.bik", "It opens.")],
                                        {"Logo.bik", "Gone.bik"}, ["no movie Gone.bik to be silent"]),
        }
        for name, (table, silent, expected) in cases.items():
            with self.subTest(case=name):
                self.assertEqual(cutscenes.movies_without_lines(movies, table, silent), expected)


@unittest.skipIf(shutil.which("ffmpeg") is None, "the ffmpeg tool decodes the movies")
class DrawnMoviesTest(unittest.TestCase):
    def test_every_cut_scene_shows_its_own_scene_and_no_grey_stand_in(self):
        firsts = {}
        for movie in story_movies.movies():
            with self.subTest(movie=movie.name):
                frames = decoded(sample_files.path(f"movies/{movie.name}"))
                self.assertEqual(len(frames), movie.frames)
                first, start = [], 0
                for shot in movie.shots:
                    first.append(frames[start])
                    start += shot.frames
                for frame in first + [frames[movie.shown - 1]]:
                    self.assertLess(grey_share(frame), 0.2)
                # The shots' pictures differ from one another and from every
                # other movie's.
                self.assertEqual(len(set(first)), len(first))
                for frame in first:
                    self.assertNotIn(frame, firsts, firsts.get(frame))
                    firsts[frame] = movie.name
                # The player's cut keeps the last drawn picture on the screen.
                self.assertEqual(frames[movie.shown - 1], frames[-1])

    def test_every_figure_shows_whole_in_every_frame_played(self):
        """The movies as stored, decoded whole: in each frame every person
        drawn shows his head, both arms and hands and both legs apart (the
        closing movie once drew the detective on one leg)."""
        checked = 0
        movies = [(movie.name, movie.figures()) for movie in story_movies.movies()]
        movies.append((opening.MOVIE, [getattr(opening.frame(k), "figures", []) for k in range(opening.FRAMES)]))
        for name, figures in movies:
            if not any(figures):
                continue
            with self.subTest(movie=name):
                frames = decoded_whole(sample_files.path(f"movies/{name}"))
                self.assertEqual(len(frames), len(figures))
                for k, (frame, drawn) in enumerate(zip(frames, figures)):
                    frame.figures = drawn
                    self.assertEqual(opening.missing_parts(frame), [], f"frame {k}")
                    checked += len(drawn)
        self.assertGreater(checked, 100)


class FigureCheckTest(unittest.TestCase):
    def test_a_hidden_leg_arm_or_head_is_found(self):
        from datagen import people
        from datagen.drawing import Canvas
        ground = (10, 20, 30)
        person = people.DETECTIVE
        cases = {
            "whole": (lambda c: None, []),
            # Drawn at a step crossing the legs, as the closing movie once did.
            "legs crossed": (lambda c: c.rect(300 - 4, 400, 30, 70, ground) or c.rect(290, 400, 10, 64, person.trousers),
                             ["tarno at 300: 1 legs"]),
            "head covered": (lambda c: c.rect(280, 300, 40, 30, ground), ["tarno at 300: no head"]),
            "right hand covered": (lambda c: c.rect(318, 380, 12, 20, ground), ["tarno at 300: no right hand"]),
        }
        for name, (cover, expected) in cases.items():
            with self.subTest(case=name):
                canvas = Canvas(600, 500, ground)
                opening.figure(canvas, 300, 470, person)
                cover(canvas)
                self.assertEqual(opening.missing_parts(canvas), expected)


class DecodedFrame:
    """A decoded frame read as a canvas's rows of (r, g, b)."""

    class Row:
        def __init__(self, raw, start, width):
            self.raw, self.start, self.width = raw, start, width

        def __getitem__(self, x):
            i = self.start + 3 * x
            return tuple(self.raw[i:i + 3])

    def __init__(self, raw, width, height):
        self.width, self.height = width, height
        self.rows = [self.Row(raw, 3 * width * y, width) for y in range(height)]


def decoded_whole(path):
    width, height = opening.SIZE
    out = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         check=True, capture_output=True).stdout
    size = width * height * 3
    return [DecodedFrame(out[i:i + size], width, height) for i in range(0, len(out), size)]


if __name__ == "__main__":
    unittest.main()
