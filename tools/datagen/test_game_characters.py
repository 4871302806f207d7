import struct
import unittest

from datagen import game_characters, meshes, records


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
        for tree, height in ((game_characters.tarno_tree(), 180.0), (game_characters.npc_tree(), 175.0)):
            frames = {frame.name: frame for frame in meshes.frames_in_order(tree)}
            self.assertIn("BN_Head", [child.name for child in frames["BN_Neck"].children])
            for name in ("Biped_Spine", "Biped_R_Hand", "Biped_L_Thigh", "Biped_R_Thigh"):
                self.assertIn(name, frames)
            body = next(frame for frame in frames.values() if frame.kind == 1)
            # The vertex buffer's places: format, stride, count, size, then 8 floats a vertex.
            offset = body.mesh.index(struct.pack("<ii", 5, 32))
            (count,) = struct.unpack_from("<i", body.mesh, offset + 8)
            places = [struct.unpack_from("<3f", body.mesh, offset + 16 + 32 * v) for v in range(count)]
            ys = [p[1] for p in places]
            self.assertAlmostEqual(min(ys), 0.0)
            self.assertLess(abs(max(ys) - height), 0.02 * height)
            xs, zs = [p[0] for p in places], [p[2] for p in places]
            # Solid: broad from the front and deep from the side.
            self.assertGreater(max(xs) - min(xs), 40.0)
            self.assertGreater(max(zs) - min(zs), 20.0)


if __name__ == "__main__":
    unittest.main()
