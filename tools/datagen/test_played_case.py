import os
import unittest

from datagen import saves

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data")


def top_groups(path, group):
    """The names of the groups directly under the top-level group of a
    property-list file."""
    names, inside = [], False
    with open(path, encoding="latin-1") as f:
        for line in f.read().splitlines():
            depth = len(line) - len(line.lstrip("\t"))
            if depth == 0:
                inside = line.strip() == group
            elif inside and depth == 1 and "=" not in line:
                names.append(line.strip())
    return names


class SavePicturesTest(unittest.TestCase):
    def test_every_viewpoint_of_every_scene_has_a_save_picture(self):
        # A save made at a viewpoint without a picture lists "none", which
        # the load screen then looks for as a picture file.
        thumbs = saves.all_thumbs()
        scenes = os.path.join(DATA, "scenes")
        found = 0
        for folder, _, files in os.walk(scenes):
            scene = os.path.relpath(folder, scenes).replace(os.sep, "/")
            if "scene.txt" not in files or scene.startswith("test"):
                continue
            case, _, name = scene.rpartition("/")
            for viewpoint in top_groups(os.path.join(folder, "scene.txt"), "viewpoints"):
                found += 1
                key = (case, name, viewpoint) if case.startswith("case") else ("allCases", scene, viewpoint)
                self.assertIn(key, thumbs)
        self.assertGreater(found, 4)


if __name__ == "__main__":
    unittest.main()
