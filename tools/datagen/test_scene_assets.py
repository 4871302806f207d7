"""The tests' fixtures stay out of the sample: every fixture (a file under a
folder named "test") is in the tests' tree, tests/fixtures/data/, none in
data/, and no scene a player can meet shows, plays or names one."""

import hashlib
import os
import re
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(REPO, "data")
FIXTURES = os.path.join(REPO, "tests", "fixtures", "data")
# What a scene's files name that the game reads from the data folder.
ASSET = re.compile(r"[\w./-]+\.(?:bik|kvm1?|kvsv|kva1?|tga|bmp|ogg|wav|mp2|gk|dat)\b", re.IGNORECASE)
# The folders under which the game looks for what a scene's files name.
ROOTS = ["", "movies", "textures", "sounds", "meshes", "animations", "gestures", "lipsync", "characters"]


def is_fixture(relative):
    return "test" in relative.replace(os.sep, "/").split("/")[:-1]


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def fixtures():
    """(relative path -> digest, digest -> relative path) of every fixture."""
    by_path, by_digest = {}, {}
    for folder, _, files in os.walk(FIXTURES):
        for name in files:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, FIXTURES).replace(os.sep, "/")
            if is_fixture(relative):
                by_path[relative] = digest(path)
                by_digest.setdefault(by_path[relative], relative)
    return by_path, by_digest


def case_scenes():
    """(scene id, folder) of every scene of the sample's cases."""
    root = os.path.join(DATA, "scenes")
    for folder, _, files in sorted(os.walk(root)):
        scene_id = os.path.relpath(folder, root).replace(os.sep, "/")
        if "scene.txt" in files and not is_fixture("scenes/" + scene_id + "/x"):
            yield scene_id, folder


def named_files(folder, name):
    """The data folder's files that the asset name may mean, as written from
    a scene's folder."""
    found = []
    for base in [folder] + [os.path.join(DATA, root) for root in ROOTS]:
        path = os.path.normpath(os.path.join(base, name.lstrip("/")))
        if os.path.isfile(path):
            found.append(path)
    return found


class SceneAssetTest(unittest.TestCase):
    def test_the_sample_holds_no_fixture_and_names_no_fixture_movie(self):
        from datagen import cutscenes
        test_movies = {m.lower() for m in cutscenes.FIXTURE_SUBTITLE_MOVIES}
        for folder, dirs, files in os.walk(DATA):
            relative = os.path.relpath(folder, DATA).replace(os.sep, "/")
            self.assertNotIn("test", dirs, f"data/{relative} holds a test folder")
            for name in files:
                if not name.endswith(".txt"):
                    continue
                with open(os.path.join(folder, name), encoding="latin-1") as f:
                    for asset in ASSET.findall(f.read()):
                        self.assertFalse(asset.lower().startswith("test/") or asset.lower() in test_movies,
                                         f"data/{relative}/{name} names the test fixture {asset}")

    def test_no_scene_of_a_case_names_or_holds_a_test_fixture(self):
        by_path, by_digest = fixtures()
        self.assertTrue(by_path)
        fixture_names = {os.path.basename(p).lower() for p in by_path}
        scenes = list(case_scenes())
        self.assertGreaterEqual(len(scenes), 10)
        for scene_id, folder in scenes:
            for name in sorted(os.listdir(folder)):
                path = os.path.join(folder, name)
                where = f"{scene_id}/{name}"
                self.assertFalse(digest(path) in by_digest, f"{where} is a test fixture")
                if not name.endswith(".txt"):
                    continue
                with open(path, encoding="latin-1") as f:
                    text = f.read()
                for asset in ASSET.findall(text):
                    self.assertFalse(is_fixture(asset) or asset.lower().startswith("test/"),
                                     f"{where} names the test fixture {asset}")
                    self.assertFalse(os.path.basename(asset).lower() in fixture_names,
                                     f"{where} names {asset}, a test fixture's name")
                    for target in named_files(folder, asset):
                        relative = os.path.relpath(target, DATA).replace(os.sep, "/")
                        self.assertFalse(is_fixture(relative), f"{where} names the test fixture {relative}")
                        self.assertFalse(digest(target) in by_digest,
                                         f"{where} names {relative}, a copy of {by_digest.get(digest(target))}")


if __name__ == "__main__":
    unittest.main()
