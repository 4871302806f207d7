"""The riverbank witness's spoken interview: sequences for every kind of
record the interview plays, added to "interviews/int_riverbank_witness.txt"
(written by the interviews module) with their subtitles and voice lines.

Every voice line is "sounds/<id>.ogg", a tone of LINES' length in seconds,
with its subtitle (same id) in the interview's subtitle list:
- "intros": one opening (two lines at 0 and 1 s: the witness, then the
  detective, whose line has a pocket object: he shows his badge; both lines
  have a gesture file and a lip-sync file), raising "evt_witness_intro_done",
  with the cut "cut01" at 0.5 s; the second subtitle is appended under the
  first;
- "noinfos": three one-line answers (NOINFOS) when nothing is left to ask;
- "denied": the refusal after a failed interview, "noskip" set;
- "exit": the detective's goodbye; "failedexit": the witness sends him away,
  and the interview moves to "case01/harbour" ("targetscene" with "|false");
- "bargain": solved by "evt_witness_bargain_solved" (the solved line) or one
  of two refusals;
- every mode of the five topics speaks one line; "t1" "conf" speaks three
  (witness, detective, witness), changes two states, raises two events and
  adds "rope" to the inventory; t1 schedules "evt_witness_t1_later" 5 s
  after a good answer;
- "t6" is a bargaining topic (TOPIC_ADDED): its good answer opens the PDA's
  inventory; "t2" "stra" is a good answer whose sequence bargains itself.
"sounds/temp.ogg" is the stand-in line for a missing sound.
"""

import tempfile

from . import interviews, media

RATE = 22050
FOLDER = "interviews"
WITNESS_FONT = "witness"
DETECTIVE_FONT = "detective"

# id: (seconds, frequency, subtitle)
LINES = {
    "wit_intro01": (1.2, 440.0, "You again. I told the constable everything."),
    "det_intro01": (0.8, 330.0, "Then tell me too."),
    "wit_noinfo01": (0.6, 494.0, "I have nothing more to say."),
    "wit_noinfo02": (0.6, 523.0, "That is all I know."),
    "wit_noinfo03": (0.6, 554.0, "Ask somebody else."),
    "wit_denied01": (0.8, 587.0, "I am done talking to you."),
    "det_exit01": (0.6, 349.0, "Thanks for your time."),
    "wit_failed01": (0.8, 622.0, "Get away from me."),
    "wit_solved01": (1.0, 659.0, "That is my rope. All right, ask."),
    "wit_bargain_no01": (0.6, 698.0, "Not until I see that rope."),
    "wit_bargain_no02": (0.6, 740.0, "No rope, no talk."),
    "wit_t1_conf01": (1.0, 784.0, "I found him at first light."),
    "det_t1_conf02": (0.6, 370.0, "Before the fog lifted?"),
    "wit_t1_conf03": (0.8, 831.0, "Yes. Tied to the jetty with a rope."),
    "wit_t1_empa01": (0.8, 880.0, "I would rather not think about it."),
    "wit_t2_conf01": (0.8, 932.0, "The river was high that night."),
    "wit_t2_empa01": (0.6, 988.0, "Rivers are rivers."),
    "det_t2_stra01": (0.8, 392.0, "Show me where, and I will owe you one."),
    "wit_t3_conf01": (0.8, 415.0, "The table was already there."),
    "wit_t3_empa01": (0.6, 466.0, "Tables, who cares."),
    "wit_t4_conf01": (0.8, 311.0, "Last night I heard an engine."),
    "wit_t4_empa01": (0.6, 294.0, "I sleep badly."),
    "wit_t5_conf01": (0.8, 277.0, "The boat belongs to the harbour."),
    "wit_t5_empa01": (0.6, 262.0, "Boats come and go."),
    "wit_t6_conf01": (1.0, 247.0, "Bring me my rope and I will tell you who owns that boat."),
    "wit_t6_empa01": (0.6, 233.0, "Why should I help you?"),
}
TEMP_LINE = ("temp.ogg", 0.5, 200.0)
NOINFOS = ["wit_noinfo01", "wit_noinfo02", "wit_noinfo03"]
TOPIC_ADDED = ("t6", "The rope", "script[true]", "1|1|1")
POCKET_LINE = "det_intro01"
WITNESS_INTRO = "wit_intro01"

GESTURE = [
    ("keys", [
        ("wave", [("time", "0"), ("character", "primary"), ("type", "ma_wave.kva1"),
                  ("curve", "0|0|0.3|0.3|0.7|0.7|1|1")]),
    ]),
]
LIPSYNC = [
    ("sound", f"{POCKET_LINE}.ogg"),
    ("phonemes", [
        ("oat", [("id", "Phoneme_Oat"), ("numkeys", "3"), ("times", "0|300|600"), ("values", "0|100|0")]),
    ]),
]


def font_of(line):
    return DETECTIVE_FONT if line.startswith("det_") else WITNESS_FONT


def sequence(lines, extra=(), viewpoints=None, characters=None):
    """A sequence record: lines is a list of (id, start seconds); each line's
    subtitle starts with it, the first replacing the bar's text and the
    others appended under it."""
    subtitles = [(f"s{i + 1}", [("font", font_of(line)), ("subtitle", line),
                                ("type", "replace" if i == 0 else "append")])
                 for i, (line, _) in enumerate(lines)]
    times = "|".join(f"{start:g}" for _, start in lines)
    record = list(extra) + [
        ("sounds", "|".join(line for line, _ in lines)),
        ("soundtimes", times),
        ("subtitles", subtitles),
        ("subtitletimes", times),
    ]
    if viewpoints:
        record += [("viewpoints", "|".join(cut for cut, _ in viewpoints)),
                   ("viewpointtimes", "|".join(f"{at:g}" for _, at in viewpoints))]
    if characters:
        record.append(("characters", characters))
    return record


def mode(kind, lines, extra=()):
    """A mode list; kind None for the modes whose type the interviews
    module writes."""
    return sequence(lines, extra=([] if kind is None else [("type", kind)]) + list(extra))


# Topics that other modules add open once the witness has told about the
# body, so that the interview starts with the topics of TOPICS.
ADDED_DEPENDENCIES = "script[event[evt_witness_t1_done]]"


def added_topic(key, good, bad, good_extra=()):
    """A topic of the witness's interview that another module adds, open
    after t1's good answer (ADDED_DEPENDENCIES), at every skill, with its
    title "<key>_name", a "conf" answer (good) speaking the lines good,
    (id, start seconds), with the extra entries, and an "empa" answer (bad)
    speaking the lines bad."""
    return (key, [
        ("name", f"{key}_name"), ("level", "1"), ("dependencies", ADDED_DEPENDENCIES), ("skilllevels", "1|1|1"),
        ("doneevent", f"evt_witness_{key}_done"), ("viewedevent", f"evt_witness_{key}_viewed"),
        ("modes", [("conf", mode("good", good, good_extra)), ("empa", mode("bad", bad))]),
    ])


def topic_modes():
    topics = [
        ("t1", [
            ("delayedevent", "evt_witness_t1_later|5"),
            ("modes", [
                ("conf", mode(None, [("wit_t1_conf01", 0), ("det_t1_conf02", 1.2), ("wit_t1_conf03", 2)], [
                    ("statechanges", "sta_witness_found_body|boolean|true|sta_witness_hour|number|6"),
                    ("doneevents", "evt_witness_jetty|evt_witness_rope_seen"),
                    ("additem", "rope"),
                ])),
                ("empa", mode(None, [("wit_t1_empa01", 0)])),
            ]),
        ]),
        ("t2", [("modes", [
            ("conf", mode(None, [("wit_t2_conf01", 0)])),
            ("empa", mode(None, [("wit_t2_empa01", 0)])),
            ("stra", mode("good", [("det_t2_stra01", 0)], [("bargain", "true")])),
        ])]),
    ]
    for key in ("t3", "t4", "t5"):
        topics.append((key, [("modes", [
            ("conf", mode(None, [(f"wit_{key}_conf01", 0)])),
            ("empa", mode(None, [(f"wit_{key}_empa01", 0)])),
        ])]))
    key, _, condition, skills = TOPIC_ADDED
    topics.append((key, [
        ("name", f"{key}_name"), ("level", "1"), ("dependencies", condition), ("skilllevels", skills),
        ("doneevent", f"evt_witness_{key}_done"), ("viewedevent", f"evt_witness_{key}_viewed"),
        ("bargain", "true"),
        ("modes", [
            ("conf", mode("good", [(f"wit_{key}_conf01", 0)])),
            ("empa", mode("bad", [(f"wit_{key}_empa01", 0)])),
        ]),
    ]))
    return topics


def records():
    return [
        ("intros", [
            ("i1", [("dependencies", "script[true]"), ("doneevent", "evt_witness_intro_done")]
             + sequence([("wit_intro01", 0), (POCKET_LINE, 1)], viewpoints=[("cut01", 0.5)],
                        characters="w|dw")),
        ]),
        ("noinfos", [(f"n{i + 1}", sequence([(line, 0)])) for i, line in enumerate(NOINFOS)]),
        ("denied", sequence([("wit_denied01", 0)], extra=[("noskip", "TRUE"), ("doneevent",
                                                                               "evt_witness_refused")])),
        ("exit", sequence([("det_exit01", 0)], extra=[("doneevent", "evt_witness_left")])),
        ("failedexit", sequence([("wit_failed01", 0)], extra=[("targetscene", "case01/harbour|false")])),
        ("bargain", [
            ("solvedevent", "evt_witness_bargain_solved"),
            ("solved", sequence([("wit_solved01", 0)])),
            ("denied", [
                ("d1", sequence([("wit_bargain_no01", 0)])),
                ("d2", sequence([("wit_bargain_no02", 0)])),
            ]),
        ]),
        ("topics", topic_modes()),
    ]


def write(data):
    data.extend_proplist(f"{FOLDER}/{interviews.DATA_FILE}", records())
    subtitles = [(line, text) for line, (_, _, text) in LINES.items()]
    subtitles.append((f"{TOPIC_ADDED[0]}_name", TOPIC_ADDED[1]))
    data.extend_proplist(f"{FOLDER}/{interviews.SUBTITLES_FILE}", subtitles)
    data.extend_proplist(f"{FOLDER}/pocketobjects.txt", [
        (POCKET_LINE, [("anim", "det_badge.kva1"), ("object", "badge")]),
    ])
    for line in (POCKET_LINE, WITNESS_INTRO):
        data.write_proplist(f"gestures/{line}.gk", GESTURE)
        data.write_proplist(f"lipsync/{line}.dat", [("sound", f"{line}.ogg")] + LIPSYNC[1:])
    with tempfile.TemporaryDirectory() as work:
        for line, (seconds, frequency, _) in LINES.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
        name, seconds, frequency = TEMP_LINE
        data.write_bytes(f"sounds/{name}", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))
