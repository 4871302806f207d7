import os
import shutil
import subprocess
import tempfile
import unittest

from datagen import cutscenes, opening, sample_files
from datagen.output import DataFolder

FIXTURE_LINES = {"First line", "Added line", "Third line"}
READ = 2.5


SUBTITLES = "movies/cutscenes_subtitles.txt"


def lines_of(movie, table=sample_files.path(SUBTITLES)):
    """The subtitle lines of movie in the subtitle table (the sample's):
    (time, text, action) in showing order."""
    for _, entry in sample_files.read_path(table):
        entry = dict(entry)
        if entry.get("movie", "").lower() == movie.lower():
            return [(float(dict(line)["time"]), dict(line)["subtitle"], dict(line).get("action", ""))
                    for _, line in entry["subtitles"]]
    return None


def lines_entry(movie, table=sample_files.path(SUBTITLES)):
    """The keys of movie's entry in the subtitle table but its lines."""
    for _, entry in sample_files.read_path(table):
        entry = dict(entry)
        if entry.get("movie", "").lower() == movie.lower():
            return entry
    return {}


def decoded_frames(path):
    """Every frame of the movie file as raw RGB, decoded by the ffmpeg tool."""
    out = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         check=True, capture_output=True).stdout
    size = opening.SIZE[0] * opening.SIZE[1] * 3
    return [out[i:i + size] for i in range(0, len(out), size)]


def grey_share(frame):
    """The share of the picture's pixels (above the black strip under it)
    whose red, green and blue are equal."""
    width = opening.SIZE[0]
    pixels = [frame[i:i + 3] for i in range(0, width * opening.PICTURE_HEIGHT * 3, 3 * 7)]
    return sum(1 for p in pixels if p[0] == p[1] == p[2]) / len(pixels)


class OpeningSubtitlesTest(unittest.TestCase):
    def test_the_opening_has_its_own_lines_timed_to_its_shots(self):
        lines = lines_of(opening.MOVIE)
        self.assertIsNotNone(lines)
        self.assertEqual([text for _, text, _ in lines], [text for _, text, _ in opening.LINES])
        self.assertFalse(FIXTURE_LINES & {text for _, text, _ in lines})
        cut = (opening.FRAMES - opening.PLAYER_CUT) / opening.RATE
        self.assertEqual([time for time, _, _ in lines], sorted(time for time, _, _ in lines))
        # Two lines to a shot, the second added under the first: each shown
        # while its shot is on the screen and read at the game's pace (with
        # a fifth of a second to spare for late frames) before the next shot
        # begins or the player cuts the movie, so no shot waits for them.
        starts = [first / opening.RATE for first, _ in opening.SHOTS] + [cut]
        self.assertEqual(lines_entry(opening.MOVIE).get("shots"), "|".join(f"{t:g}" for t in starts[1:-1]))
        self.assertEqual(len(lines), 2 * len(opening.SHOTS))
        for shot in range(len(opening.SHOTS)):
            (first, _, first_action), (second, _, second_action) = lines[2 * shot:2 * shot + 2]
            self.assertEqual((first_action, second_action), ("", "add"))
            self.assertGreaterEqual(first, starts[shot])
            self.assertLess(first, second)
            for i in (2 * shot, 2 * shot + 1):
                with self.subTest(line=lines[i][1]):
                    end = opening.reading_end(opening.LINES, i, starts[shot])
                    self.assertLessEqual(end + 0.2, starts[shot + 1])
        # The game's reading rule, as the README gives it.
        self.assertEqual((opening.READ_BASE, opening.READ_PER_CHARACTER, opening.FADE_IN), (0.5, 0.05, 0.3))

    def test_the_story_agrees_with_the_riverbank_and_the_witness_s_first_words(self):
        # The riverbank scene holds no body: the man the opening finds at
        # dawn is gone when the detective arrives, and the witness, who has
        # told the constable, meets the detective for the first time.
        x, y = opening.BODY

        def body_pixels(canvas):
            return sum(1 for row in canvas.rows[y - 20:y + 70] for p in row[x - 100:x + 280]
                       if p[:3] == opening.COAT)

        self.assertGreater(body_pixels(opening.frame(0)), 1000)
        arrival = opening.SHOTS[2][0]
        for k in (arrival, arrival + opening.WALK_FRAMES, opening.FRAMES - 1):
            self.assertEqual(body_pixels(opening.frame(k)), 0, k)
        arrival_lines = [text for time, text, _ in lines_of(opening.MOVIE) if time >= arrival / opening.RATE]
        self.assertTrue(any("body has gone" in text for text in arrival_lines), arrival_lines)
        from datagen import interview_play
        greeting = interview_play.LINES[interview_play.WITNESS_INTRO][1]
        self.assertIn("constable", greeting)
        self.assertNotIn("again", greeting.lower())

    def test_the_fixture_lines_belong_to_a_test_movie_of_the_tests_table_only(self):
        tests_table = sample_files.fixture_path(SUBTITLES)
        self.assertEqual([text for _, text, _ in lines_of(cutscenes.LINES_FIXTURE, tests_table)],
                         ["First line", "Added line", "Third line"])
        self.assertTrue(cutscenes.LINES_FIXTURE.startswith("test/"))
        self.assertTrue(os.path.isfile(sample_files.fixture_path(f"movies/{cutscenes.LINES_FIXTURE}")))
        self.assertFalse(sample_files.exists(f"movies/{cutscenes.LINES_FIXTURE}"))
        # The tests read their table in the sample's stead: it holds every
        # entry of the sample's, first and unchanged.
        sample = sample_files.read(SUBTITLES)
        self.assertEqual(sample_files.read_path(tests_table)[:len(sample)], sample)
        for movie in cutscenes.FIXTURE_SUBTITLE_MOVIES:
            self.assertIsNone(lines_of(movie), movie)


@unittest.skipIf(shutil.which("ffmpeg") is None, "the ffmpeg tool decodes the movies")
class OpeningMovieTest(unittest.TestCase):
    def test_the_movie_holds_the_drawn_frames_and_no_grey_picture(self):
        frames = decoded_frames(sample_files.path(f"movies/{opening.MOVIE}"))
        self.assertEqual(len(frames), opening.FRAMES)
        for first, _ in opening.SHOTS:
            for k in (first, first + 17):
                self.assertEqual(frames[k], opening.frame_bytes(opening.frame(k)), k)
                # The fixture is grey all over; the opening is in colour.
                self.assertLess(grey_share(frames[k]), 0.2, k)
        fixture = decoded_frames(sample_files.fixture_path(f"movies/{cutscenes.LINES_FIXTURE}"))
        self.assertGreater(grey_share(fixture[0]), 0.99)

    def test_the_case_selection_stands_on_the_precinct(self):
        with open(sample_files.path("textures/caseselection/cs_back.tga"), "rb") as f:
            backdrop = f.read()
        with open(sample_files.path("scenes/precinct/bg_precinct.tga"), "rb") as f:
            self.assertEqual(backdrop, f.read())


class MovieCheckTest(unittest.TestCase):
    """check_movies on a small data folder: a fixture under movies/test/, the
    shell's movie, a scene's movie named by its hotspots."""

    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.fixtures = tempfile.mkdtemp()
        self.data = DataFolder(self.root, self.fixtures)
        self.data.fixtures.write_bytes("movies/test/fixture.bik", b"fixture")
        self.data.write_bytes("movies/shell.bik", b"shell")

    def tearDown(self):
        shutil.rmtree(self.root)
        shutil.rmtree(self.fixtures)

    def check(self):
        opening.check_movies(self.data, ["shell.bik"])

    def test_movies_apart_from_the_fixtures_pass(self):
        self.data.write_bytes("scenes/room/hotspots.txt", b"h01\r\n\tcutscenes\r\n\t\tlook=ride.bik|room2\r\n")
        self.data.write_bytes("movies/ride.bik", b"ride")
        self.data.fixtures.write_bytes("movies/test/cutscenes.txt", b"c01\r\n\tmovie=test/fixture.bik\r\n")
        self.check()

    def test_a_reachable_movie_with_a_fixture_s_bytes_fails(self):
        self.data.write_bytes("scenes/room/cu_drawer.bik", b"fixture")
        with self.assertRaisesRegex(ValueError,
                                    "scenes/room/cu_drawer.bik is the test fixture movies/test/fixture.bik"):
            self.check()

    def test_a_fixture_named_by_a_live_table_or_scene_fails(self):
        for name in ("test/fixture.bik", cutscenes.FIXTURE_SUBTITLE_MOVIES[1].upper()):
            with self.subTest(name=name):
                path = os.path.join(self.root, "movies", "cutscenes.txt")
                with open(path, "wb") as f:
                    f.write(f"c01\r\n\tmovie={name}\r\n".encode())
                with self.assertRaisesRegex(ValueError, "a player reaches the test movie"):
                    self.check()
        os.remove(os.path.join(self.root, "movies", "cutscenes.txt"))
        with self.assertRaisesRegex(ValueError, "test/fixture.bik"):
            opening.check_movies(self.data, ["test/fixture.bik"])


if __name__ == "__main__":
    unittest.main()
