"""The gesture and lip-sync files of a spoken line, and how long a line
lasts.

A character who speaks a line in a scene (a hotspot's voice line, a
bargaining line, or an interview line whose sequence names its speaker)
loads "gestures/<id>.gk" and "lipsync/<id>.dat"; every line the sample has a
character speak has both:
- the gesture starts "ma_wave.kva1" on the speaker ("primary") at once, over
  a one-second curve;
- the lip sync opens and closes "Phoneme_Oat" every MOUTH_STEP milliseconds
  over the line's length.

A spoken line with a subtitle lasts long enough to read it (seconds()).
"""

MOUTH_STEP = 150
# Reading speed (characters a second), and the shortest and longest line.
READING_RATE = 16.0
SHORTEST, LONGEST = 1.2, 3.0

GESTURE = [
    ("keys", [
        ("wave", [("time", "0"), ("character", "primary"), ("type", "ma_wave.kva1"),
                  ("curve", "0|0|0.3|0.3|0.7|0.7|1|1")]),
    ]),
]


def seconds(text):
    """The length of a line whose subtitle is the text: time to read it."""
    return round(min(LONGEST, max(SHORTEST, len(text) / READING_RATE)), 1)


def lipsync(line, length):
    """The lip-sync list of the line "sounds/<line>.ogg" lasting length seconds."""
    count = max(2, int(length * 1000) // MOUTH_STEP + 1)
    times = [str(k * MOUTH_STEP) for k in range(count)]
    values = ["100" if k % 2 else "0" for k in range(count)]
    return [
        ("sound", f"{line}.ogg"),
        ("phonemes", [
            ("oat", [("id", "Phoneme_Oat"), ("numkeys", str(count)), ("times", "|".join(times)),
                     ("values", "|".join(values))]),
        ]),
    ]


def write(data, line, length):
    """Writes the gesture and lip-sync files of the line."""
    data.write_proplist(f"gestures/{line}.gk", GESTURE)
    data.write_proplist(f"lipsync/{line}.dat", lipsync(line, length))
