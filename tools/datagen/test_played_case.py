import os
import unittest

from datagen import sample_files, saves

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
    def test_every_viewpoint_of_every_scene_has_a_save_picture_and_no_other_place(self):
        # A save made at a viewpoint without a picture lists "none", which
        # the load screen then looks for as a picture file. The places
        # without a scene that the screens' tests name are the tests'.
        thumbs = saves.all_thumbs()
        listed = {(case, scene, viewpoint)
                  for case, scenes in sample_files.groups(sample_files.read("textures/menu/thumbnails/thumbs.txt"))
                  for scene, viewpoints in sample_files.groups(scenes)
                  for viewpoint, _ in sample_files.groups(viewpoints)}
        self.assertEqual(listed, set(thumbs))
        seen = set()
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
                seen.add(key)
        self.assertGreater(found, 4)
        self.assertEqual(set(thumbs) - seen, set())


if __name__ == "__main__":
    unittest.main()
