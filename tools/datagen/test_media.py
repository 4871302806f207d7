import io
import struct
import unittest
import wave

from datagen import media


class ToneTest(unittest.TestCase):
    def test_wav_holds_the_tone_of_its_length(self):
        data = media.tone_wav(22050, 1, 0.5, 880.0)
        with wave.open(io.BytesIO(data)) as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()),
                             (1, 2, 22050, 11025))
            samples = struct.unpack(f"<{w.getnframes()}h", w.readframes(w.getnframes()))
        rising = sum(1 for a, b in zip(samples, samples[1:]) if a < 0 <= b)
        self.assertIn(rising, (439, 440))
        self.assertAlmostEqual(max(samples), media.TONE_AMPLITUDE * 32767, delta=1)

    def test_stereo_frames_repeat_the_sample(self):
        data = media.tone_wav(44100, 2, 0.01, 440.0)
        with wave.open(io.BytesIO(data)) as w:
            frames = w.readframes(w.getnframes())
        for i in range(0, len(frames), 4):
            self.assertEqual(frames[i:i + 2], frames[i + 2:i + 4])


class MoviePixelsTest(unittest.TestCase):
    def test_frames_are_filled_with_their_colours(self):
        for alpha in (False, True):
            pixels = media.movie_pixels(alpha)
            frame = media.MOVIE_WIDTH * media.MOVIE_HEIGHT * 4
            self.assertEqual(len(pixels), frame * media.MOVIE_FRAMES)
            for k in range(media.MOVIE_FRAMES):
                top = pixels[k * frame:k * frame + 4]
                bottom = pixels[(k + 1) * frame - 4:(k + 1) * frame]
                self.assertEqual(tuple(top), media.MOVIE_COLOURS[k] + (255,))
                self.assertEqual(tuple(bottom), media.MOVIE_COLOURS[k] + (media.MOVIE_LOWER_ALPHA if alpha else 255,))


if __name__ == "__main__":
    unittest.main()
