import os
import shutil
import tempfile
import unittest

from datagen import encoded

# Stands in for ffmpeg where only its version line is asked for.
TOOL = shutil.which("echo")


class ReuseTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)

    def path(self, name, content=None):
        path = os.path.join(self.work, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if content is not None:
            with open(path, "wb") as f:
                f.write(content)
        return path

    def test_the_key_follows_the_inputs_contents_and_the_outputs_kind(self):
        reuse = encoded.Reuse(self.path("none"))
        first = reuse.key(TOOL, ["-i", self.path("a/in.wav", b"tone"), "-c:a", "mp2", self.path("out.mp2")])
        moved = reuse.key(TOOL, ["-i", self.path("b/in.wav", b"tone"), "-c:a", "mp2", self.path("elsewhere.mp2")])
        self.assertEqual(first, moved)
        for args in (["-i", self.path("c/in.wav", b"other"), "-c:a", "mp2", self.path("out.mp2")],
                     ["-i", self.path("a/in.wav"), "-c:a", "flac", self.path("out.mp2")],
                     ["-i", self.path("a/in.wav"), "-c:a", "mp2", self.path("out.ogg")]):
            self.assertNotEqual(reuse.key(TOOL, args), first, args)

    def test_an_encoding_is_taken_only_from_a_file_that_still_holds_it(self):
        previous = self.path("previous/")
        self.path("previous/sounds/line.ogg", b"encoded line")
        self.path("previous/sounds/other.ogg", b"encoded other")
        index = (f"k1 {encoded.digest(b'encoded line')}\n"
                 f"k2 {encoded.digest(b'what other.ogg held before an edit')}\n")
        self.path("previous/" + encoded.INDEX, index.encode())
        reuse = encoded.Reuse(previous)

        target = self.path("out")
        self.assertTrue(reuse.take("k1", target))
        with open(target, "rb") as f:
            self.assertEqual(f.read(), b"encoded line")
        self.assertFalse(reuse.take("k2", target))
        self.assertFalse(reuse.take("k3", target))

        # The new index lists what this run took and what it encoded.
        self.path("made", b"fresh")
        reuse.note("k0", self.path("made"))
        self.assertEqual(reuse.index().decode(),
                         f"k0 {encoded.digest(b'fresh')}\nk1 {encoded.digest(b'encoded line')}\n")


if __name__ == "__main__":
    unittest.main()
