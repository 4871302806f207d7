import math
import os
import re
import struct
import unittest
from unittest import mock

from datagen import game_characters, meshes, people, records, sample_files, stage

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data")


def read_volume(data, offset):
    """(frame name, edges, faces, offset after the record)."""
    (units,) = struct.unpack_from("<I", data, offset)
    offset += 4
    name = data[offset:offset + 2 * units].decode("utf-16-le")
    offset += 2 * units + 2
    (edge_count,) = struct.unpack_from("<i", data, offset)
    edges = [struct.unpack_from("<4i", data, offset + 4 + 16 * e) for e in range(edge_count)]
    offset += 4 + 16 * edge_count
    (face_count,) = struct.unpack_from("<i", data, offset)
    faces = [struct.unpack_from("<3i", data, offset + 4 + 12 * f) for f in range(face_count)]
    return name, edges, faces, offset + 4 + 12 * face_count


def clip_keys(path):
    """The key count of a current clip (".kva1") file."""
    with open(path, "rb") as f:
        data = f.read()
    (units,) = struct.unpack_from("<I", data, 0)
    offset = 4 + 2 * units + 2
    _, keys = struct.unpack_from("<II", data, offset)
    return keys


class WalkStartTest(unittest.TestCase):
    def test_every_walk_starts_within_half_a_second_of_the_click(self):
        # The written clips, read back: at every angle the turn into the
        # walk hands over at 70 percent of its keys, played 30 a second.
        turns = 0
        for name in sorted(os.listdir(os.path.join(DATA, "animations"))):
            if name.startswith("Turn-Walk_"):
                keys = clip_keys(os.path.join(DATA, "animations", name))
                with self.subTest(clip=name):
                    self.assertLessEqual(math.floor(keys * 0.7) / 30, 0.5)
                    # Long enough to be seen turning: the forward start (40
                    # percent) comes a few keys before the hand-over.
                    self.assertGreater(math.floor(keys * 0.7), math.floor(keys * 0.4) + 2)
                turns += 1
        self.assertEqual(turns, 6)

    def test_the_check_refuses_a_turn_that_holds_the_walk_back(self):
        for keys, late in ((22, False), (23, True), (40, True)):
            with self.subTest(keys=keys), mock.patch.dict(game_characters.CLIP_KEYS, {"Turn-Walk_90-CW_M.kva1": keys}):
                if late:
                    self.assertRaises(ValueError, game_characters.check_walk_starts)
                else:
                    game_characters.check_walk_starts()


class ShadowVolumeTest(unittest.TestCase):
    def edges(self, faces):
        _, edges, read_faces, _ = read_volume(records.shadow_volume_record("V", faces), 0)
        self.assertEqual(read_faces, [tuple(f) for f in faces])
        return edges

    def test_opposite_windings_share_an_edge_and_same_windings_do_not(self):
        self.assertEqual(self.edges([(0, 1, 2), (2, 1, 3)]),
                         [(0, 1, 0, -1), (1, 2, 0, 1), (2, 0, 0, -1), (1, 3, 1, -1), (3, 2, 1, -1)])
        self.assertEqual(len(self.edges([(0, 1, 2), (1, 2, 3)])), 6)

    def test_closed_tetrahedron_pairs_every_edge(self):
        edges = self.edges([(0, 2, 1), (0, 1, 3), (0, 3, 2), (1, 2, 3)])
        self.assertEqual(len(edges), 6)
        self.assertTrue(all(e[3] != -1 for e in edges))

    def test_an_edge_keeps_its_first_two_faces(self):
        # A third face over an edge already shared neither takes it nor starts a new one.
        edges = self.edges([(0, 1, 2), (1, 0, 3), (1, 0, 4)])
        self.assertEqual(edges[0], (0, 1, 0, 1))
        self.assertEqual(len(edges), 7)


class ShadowCacheTest(unittest.TestCase):
    def test_one_volume_per_skinned_frame_in_frame_order(self):
        frame, identity = meshes.Frame, meshes.IDENTITY
        tree = frame("Root", identity, identity, children=[
            frame("Static", identity, identity, mesh=b"m", kind=0),
            frame("Arm", identity, identity, children=[
                frame("Hand", identity, identity, mesh=b"m", kind=1, faces=[(0, 1, 2)])]),
            frame("Leg", identity, identity, mesh=b"m", kind=1, faces=[(2, 1, 0), (0, 1, 3)]),
        ])
        data = game_characters.shadow_cache(tree)
        self.assertEqual(struct.unpack_from("<i", data), (2,))
        hand, _, hand_faces, offset = read_volume(data, 4)
        leg, _, leg_faces, end = read_volume(data, offset)
        self.assertEqual((hand, hand_faces, leg, leg_faces), ("Hand", [(0, 1, 2)], "Leg", [(2, 1, 0), (0, 1, 3)]))
        self.assertEqual(end, len(data))

    def test_sample_cache_follows_the_welded_body(self):
        data = game_characters.shadow_cache(game_characters.tarno_tree())
        name, edges, faces, end = read_volume(data, 4)
        self.assertEqual(name, "Detective_Body")
        self.assertEqual(end, len(data))
        # Closed blocks: every edge has its second face, and each block's
        # twelve triangles reach only its own eight welded corners.
        self.assertEqual(len(faces) % 12, 0)
        self.assertTrue(all(e[3] != -1 for e in edges))
        self.assertEqual(len(edges), len(faces) * 3 // 2)
        for block in range(len(faces) // 12):
            corners = {i for f in faces[12 * block:12 * block + 12] for i in f}
            self.assertEqual(len(corners), 8, block)


class BodyTest(unittest.TestCase):
    def test_people_stand_on_the_ground_at_their_height_with_the_named_bones(self):
        for name, person in people.PEOPLE.items():
            tree = game_characters.figure_tree(person)
            frames = {frame.name: frame for frame in meshes.frames_in_order(tree)}
            self.assertIn("BN_Head", [child.name for child in frames["BN_Neck"].children])
            for bone in ("Biped", "Biped_Spine", "Biped_R_Hand", "Biped_L_Thigh", "Biped_R_Thigh"):
                self.assertIn(bone, frames, name)
            body = next(frame for frame in frames.values() if frame.kind == 1)
            # The vertex buffer's places: format, stride, count, size, then 8 floats a vertex.
            offset = body.mesh.index(struct.pack("<ii", 5, 32))
            (count,) = struct.unpack_from("<i", body.mesh, offset + 8)
            places = [struct.unpack_from("<3f", body.mesh, offset + 16 + 32 * v) for v in range(count)]
            ys = [p[1] for p in places]
            self.assertAlmostEqual(min(ys), 0.0)
            # At his height, a hat on top.
            self.assertGreaterEqual(max(ys), 0.99 * person.height, name)
            self.assertLessEqual(max(ys), 1.05 * person.height, name)
            xs, zs = [p[0] for p in places], [p[2] for p in places]
            # Solid: broad from the front and deep from the side, and within
            # the reach the scenes keep figures apart by.
            self.assertGreater(max(xs) - min(xs), 40.0)
            self.assertGreater(max(zs) - min(zs), 20.0)
            self.assertLessEqual(max(math.hypot(x, z) for x, z in zip(xs, zs)), stage.FIGURE_RADIUS, name)

    def test_every_figure_has_the_detectives_skeleton(self):
        # The sample's clips animate the detective's bones by name: every
        # figure carries the same bones under the same parents.
        def skeleton(tree):
            found = set()

            def walk(frame, parent):
                if frame.kind != 1 and frame.mesh is None:
                    found.add((frame.name, parent))
                for child in frame.children:
                    walk(child, frame.name)
            walk(tree, None)
            return found
        detective = skeleton(game_characters.tarno_tree())
        self.assertGreaterEqual(len(detective), 10)
        for name, person in people.PEOPLE.items():
            self.assertEqual(skeleton(game_characters.figure_tree(person)), detective, name)


def mesh_textures(path):
    """The texture paths a mesh file's materials name."""
    with open(path, "rb") as f:
        data = f.read()
    found = re.findall(rb"((?:[\x20-\x7e]\x00)+)\x00\x00", data)
    return {text.decode("utf-16-le") for text in found if text.decode("utf-16-le").endswith(".tga")}


def texture_colour(path):
    """The (red, green, blue) of the first pixel of a true-colour TGA."""
    with open(path, "rb") as f:
        data = f.read()
    start = 18 + data[0]
    return data[start + 2], data[start + 1], data[start]


class PeopleTest(unittest.TestCase):
    """The written sample: each person of its scenes wears a figure of his
    own."""

    def people(self):
        """Character name -> character file name, over every scene."""
        found = {}
        for folder, _, files in os.walk(os.path.join(DATA, "scenes")):
            if "scene.txt" not in files or os.path.relpath(folder, DATA).startswith(os.path.join("scenes", "test")):
                continue
            scene = sample_files.read_path(os.path.join(folder, "scene.txt"))
            for group in ("characters.player", "characters.npcs"):
                for name, entry in sample_files.get(scene, group) or []:
                    found.setdefault(name, set()).add(sample_files.get(entry, "data"))
        return found

    def test_no_two_people_share_a_figure_and_none_the_detectives(self):
        figures = {}
        for name, files in self.people().items():
            self.assertEqual(len(files), 1, f"{name} is described by one file: {files}")
            description = sample_files.read_path(os.path.join(DATA, "characters", next(iter(files))))
            mesh = sample_files.get(description, "mesh")
            textures = mesh_textures(os.path.join(DATA, "meshes", mesh))
            parts = {os.path.splitext(os.path.basename(t))[0]: texture_colour(os.path.join(DATA, "textures", t))
                     for t in textures}
            figures[name] = (mesh, parts)
        self.assertIn("tarno", figures)
        self.assertGreaterEqual(len(figures), 5)
        names = sorted(figures)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                (mesh_a, parts_a), (mesh_b, parts_b) = figures[a], figures[b]
                self.assertNotEqual(mesh_a, mesh_b, f"{a} and {b} wear one figure")
                self.assertNotEqual(parts_a["coat"], parts_b["coat"], f"{a} and {b} wear one coat")
                self.assertNotEqual((parts_a.get("hat"), parts_a.get("trim")), (parts_b.get("hat"), parts_b.get("trim")),
                                    f"{a} and {b} wear one hat")

    def test_the_figures_are_the_people_the_cut_scenes_draw(self):
        # The cut scenes draw each person from people.PEOPLE; so are the
        # figures coloured.
        for name, person in people.PEOPLE.items():
            mesh = os.path.join(DATA, "meshes", game_characters.MESH_OF[name])
            parts = {os.path.splitext(os.path.basename(t))[0]: texture_colour(os.path.join(DATA, "textures", t))
                     for t in mesh_textures(mesh)}
            colours = person.colours()
            self.assertLessEqual({"coat", "trousers", "skin"} | ({"hat"} if person.hat else set()), set(parts), name)
            for part, colour in parts.items():
                if part != "badge":
                    self.assertEqual(colour, colours[part], f"{name} {part}")


if __name__ == "__main__":
    unittest.main()
