"""//scenes/case01/riverbank/audio.txt and its short Ogg sounds under
//sounds/case01/.

"audio.scene": "music" (looping), "water" (looping) and "bird" (timed, a
pause of 5 s after each end, one of two calls). "audio.vp01": "wind"
(looping). Each sound is a 0.25 s tone of its own pitch."""

import tempfile

from . import media

FOLDER = "scenes/case01/riverbank"
SOUND_FOLDER = "sounds/case01"

# name: frequency of its 0.25 s mono tone
SOUNDS = {
    "riverbank_music.ogg": 330.0,
    "riverbank_water.ogg": 550.0,
    "riverbank_bird1.ogg": 990.0,
    "riverbank_bird2.ogg": 1210.0,
    "riverbank_wind.ogg": 220.0,
}
SECONDS = 0.25
RATE = 22050


def sounds(*names):
    return "|".join(f"case01/{name}" for name in names)


ENTRIES = [
    ("scene", [
        ("1", [("id", "music"), ("sounds", sounds("riverbank_music.ogg")), ("volume", "0.5"),
               ("looping", "true")]),
        ("2", [("id", "water"), ("sounds", sounds("riverbank_water.ogg")), ("looping", "true")]),
        ("3", [("id", "bird"), ("sounds", sounds("riverbank_bird1.ogg", "riverbank_bird2.ogg")),
               ("minInterval", "5"), ("maxInterval", "5")]),
    ]),
    ("vp01", [
        ("1", [("id", "wind"), ("sounds", sounds("riverbank_wind.ogg")), ("looping", "true")]),
    ]),
]


def write(data):
    data.write_proplist(f"{FOLDER}/audio.txt", [("audio", ENTRIES)])
    with tempfile.TemporaryDirectory() as work:
        for name, frequency in SOUNDS.items():
            data.write_bytes(f"{SOUND_FOLDER}/{name}",
                             media.encode_sound(work, "libvorbis", RATE, 1, SECONDS, frequency))
