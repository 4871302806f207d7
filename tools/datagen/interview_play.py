"""The riverbank witness's spoken interview: sequences for every kind of
record the interview plays, added to "interviews/int_riverbank_witness.txt"
(written by the interviews module) with their subtitles and voice lines,
and the helpers that build sequence records for the other interviews.

Every line of the witness's own records is "sounds/<id>.ogg", a tone as long
as its subtitle takes to read (line_motion.seconds), with its subtitle (same
id) in the interview's subtitle list, its speaker in the sequence's
"characters" row ("w" the witness, "d" the detective: SPEAKERS by the line's
prefix) and its gesture and lip-sync files; a sequence's lines follow each
other, each subtitle starting with its line:
- "intros": the first opening (the witness, then the detective, whose line
  has a pocket object: he shows his badge), raising
  "evt_witness_intro_done", the second subtitle appended under the first;
  once it has been heard, a shorter greeting that raises nothing (an event
  is raised once in a game);
- "noinfos": three one-line answers (NOINFOS) when nothing is left to ask;
- "denied": the refusal after a failed interview, "noskip" set;
- every record that opens an interview (the intros, the no-info answers,
  the refusal, the bargain's solved line and its refusals) selects the cut
  "cut01" at 0.5 s (OPENING_CUT), which the talk keeps until it ends;
- "exit": the detective's goodbye, raising nothing (the player leaves as
  often as he likes, and an event is raised once in a game); "failedexit":
  the witness sends him away, and the interview moves to "case01/harbour"
  ("targetscene" with "|false");
- "bargain": solved by "evt_witness_bargain_solved" (his rope given back:
  the solved line) or one of two refusals;
- every mode of the topics speaks; "t1" "conf" speaks three lines (witness,
  detective, witness), changes two states, raises three events and adds
  "rope" to the inventory; t1 schedules "evt_witness_t1_later" 5 s after a
  good answer; the good answers of "t2", "t3", "t4" and "t5" hand over the
  knife and the evidence of TOPIC_ITEMS; t1 raises ROPE_SEEN with the rope,
  t2 KNIFE_SEEN with the knife;
- "t6" is a bargaining topic (TOPIC_ADDED): its good answer opens the PDA's
  inventory, where the player takes the rope to give it to him; "t2"
  "stra" is a good answer whose sequence bargains itself; both are offered
  once t1 has handed the rope over (interviews.ROPE_HELD);
- "t9" opens once the rope is given (OWNER_TOPIC): he names the boat's
  owner and hands over the matchbook he found in it, which the harbour
  master bargains for. It is the list's first row, so that the talk the
  rope's return opens shows it without scrolling.
Every topic has a good answer and none is hidden by the skill: a row that
is not offered still counts as open, and the meter starts empty at each
talk, its steps shared among the rows not yet answered well, so it fills
in the talk where every such row is answered well. The witness's interview
ends (its meter full, the exit line) in the talk after the rope is given,
once every topic has had a good answer.
"sounds/temp.ogg" is the stand-in line for a missing sound.
"""

import tempfile

from . import interviews, line_motion, media
from .pda import KNIFE_SEEN, ROPE_SEEN, WITNESS_MET

RATE = 22050
FOLDER = "interviews"
WITNESS_FONT = "witness"
DETECTIVE_FONT = "detective"
# The speaker's role letter in the interview's "characters" list, by the
# line's prefix.
SPEAKERS = {"wit_": "w", "det_": "d"}

# id: (frequency, subtitle)
LINES = {
    "wit_intro01": (440.0, "Another policeman? I told the constable everything."),
    "det_intro01": (330.0, "Then tell me too."),
    "wit_intro02": (450.0, "You again, detective? What now?"),
    "wit_noinfo01": (494.0, "I have nothing more to say."),
    "wit_noinfo02": (523.0, "That is all I know."),
    "wit_noinfo03": (554.0, "Ask somebody else."),
    "wit_denied01": (587.0, "I am done talking to you."),
    "det_exit01": (349.0, "Thanks for your time."),
    "wit_failed01": (622.0, "Get away from me."),
    "wit_solved01": (659.0, "That is my rope. All right, ask."),
    "wit_bargain_no01": (698.0, "Not until I see that rope."),
    "wit_bargain_no02": (740.0, "No rope, no talk."),
    "wit_t1_conf01": (784.0, "I found him at first light."),
    "det_t1_conf02": (370.0, "Before the sun was up?"),
    "wit_t1_conf03": (831.0, "Yes, face down on the cobbles. My rope was cut, too."),
    "wit_t1_empa01": (880.0, "I would rather not think about it."),
    "wit_t2_conf01": (932.0, "The river was high that night."),
    "wit_t2_conf02": (940.0, "I found this knife in the grass by the path."),
    "wit_t2_empa01": (988.0, "Rivers are rivers."),
    "det_t2_stra01": (392.0, "Show me where, and I will owe you one."),
    "wit_t3_conf01": (415.0, "The table was already there."),
    "wit_t3_conf02": (420.0, "Someone tore a receipt up under it."),
    "wit_t3_empa01": (466.0, "Tables, who cares."),
    "wit_t4_conf01": (311.0, "Last night I heard oars on the water."),
    "wit_t4_conf02": (300.0, "Somebody dropped this polaroid on the path."),
    "wit_t4_empa01": (294.0, "I sleep badly."),
    "wit_t5_conf01": (277.0, "The boat belongs to the harbour."),
    "wit_t5_conf02": (270.0, "I took a picture of it. Keep it."),
    "wit_t5_empa01": (262.0, "Boats come and go."),
    "wit_t6_conf01": (247.0, "Bring me my rope and I will tell you who owns that boat."),
    "wit_t6_empa01": (233.0, "Why should I help you?"),
    "wit_t9_conf01": (220.0, "The harbour master takes that boat out."),
    "wit_t9_conf02": (208.0, "He dropped these in it. Take them."),
    "wit_t9_empa01": (196.0, "A deal is a deal, no more."),
}
# What his good answers hand over beyond the rope, the knife and the
# matchbook: the evidence the sample's puzzles ask for (a receipt's torn
# piece, the polaroid) and his photo of the boat.
TOPIC_ITEMS = {"t3": "3tc07", "t4": "3pm17", "t5": "photo"}
# ROPE_SEEN and KNIFE_SEEN (pda), raised as he hands each over: the case log
# and the profile's match wait for them.
TEMP_LINE = ("temp.ogg", 0.5, 200.0)
NOINFOS = ["wit_noinfo01", "wit_noinfo02", "wit_noinfo03"]
TOPIC_ADDED = ("t6", "The rope", interviews.ROPE_HELD, "1|1|1")
# The topic the rope opens: (key, title), and the item it hands over.
OWNER_TOPIC = ("t9", "The owner")
OWNER_ITEM = "matchbook"
BARGAIN_SOLVED = "evt_witness_bargain_solved"
POCKET_LINE = "det_intro01"
WITNESS_INTRO = "wit_intro01"


def font_of(line):
    return DETECTIVE_FONT if line.startswith("det_") else WITNESS_FONT


def speaker_of(line, speakers=SPEAKERS):
    return next(role for prefix, role in speakers.items() if line.startswith(prefix))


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


def spoken(lines, texts, extra=(), viewpoints=None, speakers=SPEAKERS):
    """A sequence record of lines said one after the other, each starting
    when the one before has ended (their lengths from their subtitles in
    texts, id -> (frequency, subtitle)), with every line's speaker (its role
    letter in speakers by the line's prefix)."""
    timed, start = [], 0.0
    for line in lines:
        timed.append((line, round(start, 1)))
        start += line_motion.seconds(texts[line][1])
    return sequence(timed, extra, viewpoints, "|".join(speaker_of(line, speakers) for line in lines))


def greeting_records(who, opening, said):
    """The records every interview of one speaker "who" opens and closes
    with, in their order: its first greeting (raising "evt_<who>_intro_done")
    and the later one, two answers of nothing more, the refusal, the
    detective's goodbye and the speaker's own when the interview fails.
    opening makes the records that open an interview, said the others."""
    done = f"evt_{who}_intro_done"
    return [
        ("intros", [
            ("i1", [("dependencies", f"script[!event[{done}]]"), ("doneevent", done)]
             + opening([f"{who}_intro01", f"det_{who}_intro01"])),
            ("i2", [("dependencies", f"script[event[{done}]]"), ("doneevent", "")]
             + opening([f"{who}_intro02"])),
        ]),
        ("noinfos", [("n1", opening([f"{who}_noinfo01"])), ("n2", opening([f"{who}_noinfo02"]))]),
        ("denied", opening([f"{who}_denied01"])),
        ("exit", said([f"det_{who}_exit01"])),
        ("failedexit", said([f"{who}_failed01"])),
    ]


def answer_modes(said, good, bad, good_extra=()):
    """A topic's "modes" record: its good "conf" answer (the lines of good,
    with good_extra) and its bad "empa" one (the lines of bad), each made by
    said."""
    return ("modes", [("conf", said(good, good_extra)), ("empa", said(bad))])


def mode(kind, lines, extra=()):
    """A mode list; kind None for the modes whose type the interviews
    module writes."""
    return sequence(lines, extra=([] if kind is None else [("type", kind)]) + list(extra))


def said(kind, lines, extra=()):
    """A mode list of the witness's own lines, said one after the other."""
    return spoken(lines, LINES, ([] if kind is None else [("type", kind)]) + list(extra))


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


def own_topic(key, condition, good, bad, extra=(), good_extra=()):
    """A topic of the witness's own with its whole record: title
    "<key>_name", offered by the condition at every skill, a good "conf"
    answer and a bad "empa" answer, each the lines said in turn."""
    return (key, [
        ("name", f"{key}_name"), ("level", "1"), ("dependencies", condition), ("skilllevels", "1|1|1"),
        ("doneevent", f"evt_witness_{key}_done"), ("viewedevent", f"evt_witness_{key}_viewed"),
    ] + list(extra) + [
        ("modes", [("conf", said("good", good, good_extra)), ("empa", said("bad", bad))]),
    ])


def topic_modes():
    topics = [
        ("t1", [
            ("delayedevent", "evt_witness_t1_later|5"),
            ("modes", [
                ("conf", said(None, ["wit_t1_conf01", "det_t1_conf02", "wit_t1_conf03"], [
                    ("statechanges", "sta_witness_found_body|boolean|true|sta_witness_hour|number|6"),
                    ("doneevents", f"evt_witness_jetty|{interviews.ROPE_EVENT}|{ROPE_SEEN}"),
                    ("additem", "rope"),
                ])),
                ("empa", said(None, ["wit_t1_empa01"])),
            ]),
        ]),
        ("t2", [("modes", [
            ("conf", said(None, ["wit_t2_conf01", "wit_t2_conf02"],
                          [("doneevents", KNIFE_SEEN), ("additem", "knife")])),
            ("empa", said(None, ["wit_t2_empa01"])),
            ("stra", said("good", ["det_t2_stra01"], [("bargain", "true")])),
        ])]),
    ]
    for key in ("t3", "t4", "t5"):
        handed = TOPIC_ITEMS.get(key)
        lines = [f"wit_{key}_conf01"] + ([f"wit_{key}_conf02"] if handed else [])
        topics.append((key, [("modes", [
            ("conf", said(None, lines, [("additem", handed)] if handed else [])),
            ("empa", said(None, [f"wit_{key}_empa01"])),
        ])]))
    key, _, condition, _ = TOPIC_ADDED
    topics.append(own_topic(key, condition, [f"wit_{key}_conf01"], [f"wit_{key}_empa01"],
                            extra=[("bargain", "true")]))
    return topics


def owner_topic():
    """The topic the rope opens. It heads the topic list, so that it shows in
    the list's band (seven rows) in the talk the rope's return opens, above
    the rows answered before; lower down it would lie below the band."""
    key, _ = OWNER_TOPIC
    return own_topic(key, f"script[event[{BARGAIN_SOLVED}]]", [f"wit_{key}_conf01", f"wit_{key}_conf02"],
                     [f"wit_{key}_empa01"], good_extra=[("additem", OWNER_ITEM)])


# The riverbank's interview cut, the close camera on the witness, selected
# by every record that opens his interview; the topics keep it (they select
# none). No other scene has a cut of that id, so a call to him from
# elsewhere stays in that scene's view.
OPENING_CUT = [("cut01", 0.5)]


def records():
    return [
        ("intros", [
            ("i1", [("dependencies", f"script[!event[{WITNESS_MET}]]"),
                    ("doneevent", WITNESS_MET)]
             + spoken(["wit_intro01", POCKET_LINE], LINES, viewpoints=OPENING_CUT)),
            ("i2", [("dependencies", f"script[event[{WITNESS_MET}]]"), ("doneevent", "")]
             + spoken(["wit_intro02"], LINES, viewpoints=OPENING_CUT)),
        ]),
        ("noinfos", [(f"n{i + 1}", spoken([line], LINES, viewpoints=OPENING_CUT))
                     for i, line in enumerate(NOINFOS)]),
        ("denied", spoken(["wit_denied01"], LINES, extra=[("noskip", "TRUE")], viewpoints=OPENING_CUT)),
        ("exit", spoken(["det_exit01"], LINES, extra=[("doneevent", "")])),
        ("failedexit", spoken(["wit_failed01"], LINES, extra=[("targetscene", "case01/harbour|false")])),
        ("bargain", [
            ("solvedevent", BARGAIN_SOLVED),
            ("solved", spoken(["wit_solved01"], LINES, viewpoints=OPENING_CUT)),
            ("denied", [
                ("d1", spoken(["wit_bargain_no01"], LINES, viewpoints=OPENING_CUT)),
                ("d2", spoken(["wit_bargain_no02"], LINES, viewpoints=OPENING_CUT)),
            ]),
        ]),
        ("topics", topic_modes()),
    ]


def write(data):
    data.extend_proplist(f"{FOLDER}/{interviews.DATA_FILE}", records())
    data.extend_proplist(f"{FOLDER}/{interviews.DATA_FILE}", [("topics", [owner_topic()])], first=True)
    subtitles = [(line, text) for line, (_, text) in LINES.items()]
    subtitles += [(f"{TOPIC_ADDED[0]}_name", TOPIC_ADDED[1]), (f"{OWNER_TOPIC[0]}_name", OWNER_TOPIC[1])]
    data.extend_proplist(f"{FOLDER}/{interviews.SUBTITLES_FILE}", subtitles)
    data.extend_proplist(f"{FOLDER}/pocketobjects.txt", [
        (POCKET_LINE, [("anim", "det_badge.kva1"), ("object", "badge")]),
    ])
    write_lines(data, LINES)
    with tempfile.TemporaryDirectory() as work:
        name, seconds, frequency = TEMP_LINE
        data.write_bytes(f"sounds/{name}", media.encode_sound(work, "libvorbis", RATE, 1, seconds, frequency))


def write_interview(data, interview, records, lines, header=None):
    """An interview's files: "interviews/<interview>.txt" gets its header
    (when given: (witness, topics, event prefix) for interviews.data_list),
    then records; "interviews/<interview>_subtitles.txt" the header's topic
    titles, then every line's subtitle; and every line of lines
    (id -> (frequency, subtitle)) is written by write_lines."""
    data_file, subtitles = f"interviews/{interview}.txt", []
    if header is not None:
        witness, topic_list, prefix = header
        data.extend_proplist(data_file, interviews.data_list(witness, "tarno", topic_list, prefix))
        subtitles = [(f"{key}_name", title) for key, title, _, _ in topic_list]
    data.extend_proplist(data_file, records)
    data.extend_proplist(f"interviews/{interview}_subtitles.txt",
                         subtitles + [(line, text) for line, (_, text) in lines.items()])
    write_lines(data, lines)


def write_lines(data, lines):
    """Every spoken line of lines (id -> (frequency, subtitle)): its sound, a
    tone as long as its subtitle takes to read, and its gesture and
    lip-sync files."""
    for line, (_, text) in lines.items():
        line_motion.write(data, line, line_motion.seconds(text))
    with tempfile.TemporaryDirectory() as work:
        for line, (frequency, text) in lines.items():
            data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1,
                                                                     line_motion.seconds(text), frequency))
