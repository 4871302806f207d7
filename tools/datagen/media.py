"""Test media: short sounds under //sounds/test/ and short movies under
//dataroot/movies/test/, each of a known length, tone, frame count, rate and
colours, so that the sound and movie tests can check what they decode.
They are the tests' fixtures (data.fixtures), not part of the sample.

The pictures and the sound samples are computed here; the ffmpeg tool only
encodes them (Ogg Vorbis, MPEG layer II, and a lossless video codec in a
Matroska container). Everything it writes is byte-for-byte repeatable: the
bitexact flags keep version strings, random stream serials and ids out of
the files, and no metadata is copied. The WAV file is written here directly.

Sounds (16-bit, sine tones of amplitude TONE_AMPLITUDE):
    tone_1s.ogg      44100 Hz stereo, 440 Hz, 1 second (decodes to exactly 44100 frames)
    tone_1s.mp2      48000 Hz mono, 660 Hz, 1 second (the layer II frames round it up to 48384)
    tone_half_s.wav  22050 Hz mono, 880 Hz, 0.5 second (11025 frames)
    line_a.ogg .. line_j.ogg  22050 Hz mono, 0.6 to 1 second (INTERVIEW_LINES): stand-in lines
                     for the interview tests, whose timing they keep whatever the sample's lines last

Movies (MOVIE_WIDTH x MOVIE_HEIGHT, MOVIE_FRAMES frames at MOVIE_RATE per second;
frame k, counted from 0, is filled with MOVIE_COLOURS[k]; every
MOVIE_KEY_INTERVAL-th frame, from the first, is a key frame):
    colours.bik        no alpha plane; one sound track, 22050 Hz mono 440 Hz for the movie's length
    colours_alpha.bik  with an alpha plane: rows above the middle have alpha 255, the rest MOVIE_LOWER_ALPHA
    colours_odd_rate.bik  no alpha plane and no sound, at MOVIE_ODD_RATE (15/2) frames per second, a rate
                          that is no whole number
    colours_long_sound_frames.bik  as colours.bik, but its sound track is stereo FLAC decoding in frames
                                   of MOVIE_LONG_SOUND_FRAME samples
The extension is the one the game's data uses for movies; the player opens
movies by their content.
"""

import math
import os
import sys
import tempfile
import wave
from array import array

from . import encoded

SOUND_FOLDER = "sounds/test"
MOVIE_FOLDER = "movies/test"

TONE_AMPLITUDE = 0.5
# name: (encoder, sample rate, channels, seconds, frequency)
SOUNDS = {
    "tone_1s.ogg": ("libvorbis", 44100, 2, 1.0, 440.0),
    "tone_1s.mp2": ("mp2", 48000, 1, 1.0, 660.0),
    "tone_half_s.wav": (None, 22050, 1, 0.5, 880.0),
}
# name: seconds of the stand-in lines of the interview tests.
INTERVIEW_LINES = {"line_a": 0.6, "line_b": 0.6, "line_c": 0.6, "line_d": 0.6, "line_e": 0.6, "line_f": 0.6,
                   "line_g": 0.8, "line_h": 0.8, "line_i": 1.0, "line_j": 1.0}
SOUNDS.update({f"{name}.ogg": ("libvorbis", 22050, 1, seconds, 400.0 + 40.0 * i)
               for i, (name, seconds) in enumerate(INTERVIEW_LINES.items())})

MOVIE_WIDTH, MOVIE_HEIGHT = 40, 24
MOVIE_FRAMES, MOVIE_RATE = 10, 5
MOVIE_LOWER_ALPHA = 64
# Frames 1, 5 and 9 (counted from 1) are key frames.
MOVIE_KEY_INTERVAL = 4
MOVIE_COLOURS = [
    (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255),
    (255, 0, 255), (255, 255, 255), (128, 64, 32), (32, 64, 128), (0, 0, 0),
]
MOVIE_SOUND_RATE, MOVIE_SOUND_FREQUENCY = 22050, 440.0
MOVIE_ODD_RATE = "15/2"
MOVIE_LONG_SOUND_FRAME = 16384

# Keeps every encoder and muxer from writing anything that changes from run to run.
BITEXACT = ["-map_metadata", "-1", "-fflags", "+bitexact", "-flags", "+bitexact"]


# The samples of each tone computed so far, by (rate, frequency): a shorter
# tone of the same rate and frequency is the start of a longer one, and the
# sample's lines share a few tones.
_tones = {}


def tone_samples(rate, frequency, count):
    """The first count samples of a sine tone, as 16-bit integers."""
    samples = _tones.get((rate, frequency))
    if samples is None:
        samples = _tones[(rate, frequency)] = array("h")
    if len(samples) < count:
        step = 2 * math.pi * frequency
        amplitude = TONE_AMPLITUDE * 32767
        sin = math.sin
        samples.extend([round(amplitude * sin(step * i / rate)) for i in range(len(samples), count)])
    return samples[:count]


def tone_wav(rate, channels, seconds, frequency):
    """A 16-bit PCM WAV file of a sine tone, every channel the same."""
    count = int(round(rate * seconds))
    samples = tone_samples(rate, frequency, count)
    if channels > 1:
        frames = array("h", bytes(2 * count * channels))
        for channel in range(channels):
            frames[channel::channels] = samples
        samples = frames
    if sys.byteorder != "little":
        samples.byteswap()
    with tempfile.SpooledTemporaryFile() as f:
        with wave.open(f, "wb") as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(samples.tobytes())
        f.seek(0)
        return f.read()


def movie_pixels(alpha):
    """Raw RGBA frames, top row first."""
    out = bytearray()
    for k in range(MOVIE_FRAMES):
        r, g, b = MOVIE_COLOURS[k % len(MOVIE_COLOURS)]
        for y in range(MOVIE_HEIGHT):
            a = 255 if not alpha or y < MOVIE_HEIGHT // 2 else MOVIE_LOWER_ALPHA
            out += bytes([r, g, b, a]) * MOVIE_WIDTH
    return bytes(out)


def ffmpeg(args):
    """Encodes with the ffmpeg tool (the output file last), or takes what the
    last run of the generator encoded from the same inputs (encoded.py)."""
    encoded.run(args)


# Encoder settings and container of each encoded sound.
SOUND_ARGS = {
    "libvorbis": ["-q:a", "0", "-f", "ogg"],
    "mp2": ["-b:a", "64k", "-f", "mp2"],
}


def encode_sound(work, encoder, rate, channels, seconds, frequency):
    source = os.path.join(work, "source.wav")
    target = os.path.join(work, "encoded")
    with open(source, "wb") as f:
        f.write(tone_wav(rate, channels, seconds, frequency))
    ffmpeg(["-i", source] + BITEXACT + ["-c:a", encoder] + SOUND_ARGS[encoder] + [target])
    with open(target, "rb") as f:
        return f.read()


def encode_movie(work, alpha, rate=MOVIE_RATE, sound=True, long_sound_frames=False):
    pictures = os.path.join(work, "frames.rgba")
    with open(pictures, "wb") as f:
        f.write(movie_pixels(alpha))
    args = ["-f", "rawvideo", "-pix_fmt", "rgba", "-s", f"{MOVIE_WIDTH}x{MOVIE_HEIGHT}",
            "-r", str(rate), "-i", pictures]
    if not alpha and sound:
        sound = os.path.join(work, "sound.wav")
        with open(sound, "wb") as f:
            f.write(tone_wav(MOVIE_SOUND_RATE, 2 if long_sound_frames else 1, MOVIE_FRAMES / MOVIE_RATE,
                             MOVIE_SOUND_FREQUENCY))
        args += ["-i", sound, "-map", "0:v", "-map", "1:a"]
        if long_sound_frames:
            args += ["-c:a", "flac", "-frame_size", str(MOVIE_LONG_SOUND_FRAME)]
        else:
            args += ["-c:a", "libvorbis", "-q:a", "0"]
    target = os.path.join(work, "movie")
    ffmpeg(args + BITEXACT + ["-c:v", "ffv1", "-g", str(MOVIE_KEY_INTERVAL), "-pix_fmt", "bgra" if alpha else "bgr0",
                              "-f", "matroska", target])
    with open(target, "rb") as f:
        return f.read()


def encode_frames(work, frames, size, rate):
    """A movie of raw RGBA frames (top row first) of size (width, height) at
    rate frames per second, every frame a key frame, without alpha plane or
    sound."""
    pictures = os.path.join(work, "frames.rgba")
    with open(pictures, "wb") as f:
        f.write(frames)
    target = os.path.join(work, "movie")
    ffmpeg(["-f", "rawvideo", "-pix_fmt", "rgba", "-s", "%dx%d" % tuple(size), "-r", str(rate), "-i", pictures]
           + BITEXACT + ["-c:v", "ffv1", "-g", "1", "-pix_fmt", "bgr0", "-f", "matroska", target])
    with open(target, "rb") as f:
        return f.read()


def write(data):
    with tempfile.TemporaryDirectory() as work:
        for name, (encoder, rate, channels, seconds, frequency) in SOUNDS.items():
            if encoder is None:
                content = tone_wav(rate, channels, seconds, frequency)
            else:
                content = encode_sound(work, encoder, rate, channels, seconds, frequency)
            data.fixtures.write_bytes(f"{SOUND_FOLDER}/{name}", content)
        data.fixtures.write_bytes(f"{MOVIE_FOLDER}/colours.bik", encode_movie(work, alpha=False))
        data.fixtures.write_bytes(f"{MOVIE_FOLDER}/colours_alpha.bik", encode_movie(work, alpha=True))
        data.fixtures.write_bytes(f"{MOVIE_FOLDER}/colours_odd_rate.bik",
                                  encode_movie(work, alpha=False, rate=MOVIE_ODD_RATE, sound=False))
        data.fixtures.write_bytes(f"{MOVIE_FOLDER}/colours_long_sound_frames.bik",
                                  encode_movie(work, alpha=False, long_sound_frames=True))
