import struct
import unittest

from datagen import animations, meshes


class AnimationWriterTest(unittest.TestCase):
    def test_current_track_stores_count_and_flagged_arrays(self):
        track = animations.track("Hd", None, [(0, 0, 0, 1)], [(1, 2, 3)])
        name = meshes.string("Hd")
        self.assertEqual(track[:len(name)], name)
        rest = track[len(name):]
        self.assertEqual(struct.unpack_from("<Ii", rest), (meshes.name_hash("Hd"), 1))
        self.assertEqual(rest[8:9], b"\x00")  # no scale keys
        self.assertEqual(rest[9:10], b"\x01")
        self.assertEqual(struct.unpack_from("<4f", rest, 10), (0, 0, 0, 1))
        self.assertEqual(rest[26:27], b"\x01")
        self.assertEqual(struct.unpack_from("<3f", rest, 27), (1, 2, 3))
        self.assertEqual(len(rest), 39)

    def test_older_clip_names_carry_their_zero_byte(self):
        clip = animations.older_clip(1, [("abcd", [((1, 1, 1), (0, 0, 0, 1), (0, 0, 0))])])
        self.assertEqual(struct.unpack_from("<III", clip, 8), (0, 1, 1))
        self.assertEqual(clip[20:29], b"\x05\x00\x00\x00abcd\x00")
        self.assertEqual(len(clip), 20 + 9 + 4 + 40)

    def test_detective_clips_turn_by_unit_quaternions(self):
        for key in range(animations.KEYS):
            q = animations.quaternion((0, 1, 0), 0.3 * key)
            self.assertAlmostEqual(sum(c * c for c in q), 1.0)
        self.assertEqual(len(animations.POSES), 27)
        self.assertEqual(animations.POSES.index("Phoneme_Oat"), 8)


if __name__ == "__main__":
    unittest.main()
