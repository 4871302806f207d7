import struct
import unittest

from datagen import meshes


class MeshWriterTest(unittest.TestCase):
    def test_name_hash_rotates_by_seven_and_adds_each_unit(self):
        self.assertEqual(meshes.name_hash(""), 0)
        self.assertEqual(meshes.name_hash("A"), 0x41)
        self.assertEqual(meshes.name_hash("AB"), (0x41 << 7) + 0x42)
        # Bits rotated out at the top come back at the bottom.
        h = 0
        for c in "Biped_Spine":
            h = (((h << 7) | (h >> 25)) + ord(c)) & 0xFFFFFFFF
        self.assertEqual(meshes.name_hash("Biped_Spine"), h)

    def test_strings_carry_a_count_and_a_zero_unit(self):
        self.assertEqual(meshes.string("Ab"), b"\x02\x00\x00\x00A\x00b\x00\x00\x00")
        self.assertEqual(meshes.byte_name("Room"), b"\x05\x00\x00\x00Room\x00")

    def test_buffer_records_state_their_sizes(self):
        record = meshes.index_buffer([1, 2, 3])
        self.assertEqual(struct.unpack_from("<4i", record), (1, 2, 3, 6))
        self.assertEqual(len(record), 16 + 6)
        wide = meshes.index_buffer([70000], wide=True)
        self.assertEqual(struct.unpack_from("<4iI", wide), (2, 4, 1, 4, 70000))
        vertices = meshes.vertex_buffer(7, [(0, 0, 0, 0, 1, 0)])
        self.assertEqual(struct.unpack_from("<4i", vertices), (7, 24, 1, 24))

    def test_material_colours_are_stored_ambient_diffuse_emissive_power_specular(self):
        record = meshes.material("t.tga", diffuse=(0.5, 0.25, 0.125, 1))
        values = struct.unpack_from("<17f", record)
        self.assertEqual(values[4:8], (0.5, 0.25, 0.125, 1.0))
        self.assertEqual(values[12], 8.0)
        self.assertEqual(record[68:], meshes.string("t.tga"))

    def test_child_comes_before_the_sibling_flag(self):
        leaf = meshes.Frame("L", meshes.IDENTITY, meshes.IDENTITY)
        root = meshes.Frame("R", meshes.IDENTITY, meshes.IDENTITY, children=[leaf, leaf])
        data = meshes.frame_record(root)
        head = 4 + len(meshes.string("R")) + 1 + 128
        self.assertEqual(data[head], 1)  # R has a child
        child = head + 1 + 4 + len(meshes.string("L")) + 1 + 128
        self.assertEqual(data[child:child + 2], b"\x00\x01")  # L: no child, a sibling
        self.assertEqual(data[-3:], b"\x00\x00\x00")  # last L: no child, no sibling; R: no sibling

    def test_adjacency_keeps_only_the_even_entries(self):
        record = meshes.mesh_record("m", 0, 0x11, meshes.vertex_buffer(1, [(0, 0, 0)]), [0, 0, 0], [],
                                    adjacency=[7, 8, 9])
        self.assertEqual(struct.unpack_from("<i2I", record, len(record) - 12), (3, 7, 9))

    def test_welded_faces_walk_each_subsets_own_list_through_the_weld_map(self):
        weld = [0, 1, 2, 1, 4, 5, 0]
        faces = meshes.welded_faces(([0, 1, 2], [3, 4, 5, 6, 4, 3]), weld)
        self.assertEqual(faces, [(0, 1, 2), (1, 4, 5), (0, 4, 1)])
        # A vertex start moves the subset's indices before welding.
        self.assertEqual(meshes.welded_faces(([0, 1, 2],), weld, [3]), [(1, 4, 5)])
        # Indices past the last whole triangle are not a face.
        self.assertEqual(meshes.welded_faces(([0, 1, 2, 3],), weld), [(0, 1, 2)])

    def test_frames_in_order_puts_children_before_the_next_sibling(self):
        frame = meshes.Frame
        tree = frame("R", meshes.IDENTITY, meshes.IDENTITY, children=[
            frame("A", meshes.IDENTITY, meshes.IDENTITY, children=[frame("A1", meshes.IDENTITY, meshes.IDENTITY)]),
            frame("B", meshes.IDENTITY, meshes.IDENTITY)])
        self.assertEqual([f.name for f in meshes.frames_in_order(tree)], ["R", "A", "A1", "B"])


if __name__ == "__main__":
    unittest.main()
