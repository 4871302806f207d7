"""The dock hand's interview, the last of the first case: "interviews/117.txt"
(the game names an interview after its data file, so it completes with
"evt_interview117_complete", which closes case 1), its subtitles, its voice
lines, its entry of "interviews/interviews.txt" (INTERVIEW_LIST), the
harbour's hotspot that starts it and its point of interest, and the cut
scene that follows it, all in the form of the other interviews
(interview_play): every line as long as its subtitle takes to read, said by
its speaker ("w" the dock hand "wade", "d" the detective: SPEAKERS by the
line's prefix) with its gesture and lip-sync files.

- The harbour's hotspot "dockhand" (interview, unseated, HARBOUR_VP01_HOTSPOTS)
  over the dock hand, enabled once the harbour master has named him (his
  good answer on the ledger, LEARNED); its operating item is the dock hand's
  witness card "wade" of case 1 (inventory.py); looking says
  "harbour_dockhand". The window opens at WINDOW, right of the dock hand.
  Its point of interest (HARBOUR_EVIDENCE) is his head, with the ground
  point STAND at his left, so that "cam01" shows the two apart.
- "intros": the first talk, raising "evt_wade_intro_done"; later a shorter
  greeting; "noinfos", "denied", "exit" (the detective's goodbye) and
  "failedexit" (the dock hand walks off);
- three topics (TOPICS), each with a good "conf" answer and a bad "empa"
  one: "w1" (the boat) and "w2" (the ledger) are offered from the start,
  "w3" (last night) once both have been answered well: its good answer is
  his confession, the answer that fills the meter.
- CUTSCENES_LIVE: when the interview ends with case 1 closed, the movie
  CLOSING_MOVIE plays once (raising CLOSING_SEEN) and leads to the
  precinct, whose case board opens the case selection (it shows case 1's
  ledger page first).
"""

from . import harbour, interview_play, interviews, navigation, stage

INTERVIEW = "117"
SPEAKERS = {"wade_": "w", "det_": "d"}
WITNESS = "wade"
INTERVIEW_LIST = [(INTERVIEW, [("witness", WITNESS)] + interviews.list_keys(INTERVIEW))]
LEARNED = harbour.DOCKHAND_NAMED
HOTSPOT = "dockhand"
WINDOW = (410, 100)
STAND = harbour.WADE_STAND
CLOSING_MOVIE = "case01_closed.bik"
# Raised when the closing movie ends: a later talk with the dock hand does
# not play it again.
CLOSING_SEEN = "evt_case01_closing_seen"

# Topic key: (title, condition, skill levels).
TOPICS = [
    ("w1", "The boat", "script[true]", "1|1|1"),
    ("w2", "The ledger", "script[true]", "1|1|1"),
    ("w3", "Last night", "script[event[evt_wade_w1_done]&event[evt_wade_w2_done]]", "1|1|1"),
]

# id: (frequency, subtitle)
LINES = {
    "wade_intro01": (270.0, "I just coil the ropes here."),
    "det_wade_intro01": (350.0, "Your boss says otherwise."),
    "wade_intro02": (275.0, "You again, detective?"),
    "wade_noinfo01": (280.0, "I said all I will say."),
    "wade_noinfo02": (285.0, "Talk to my lawyer."),
    "wade_denied01": (290.0, "Not now. I have work."),
    "det_wade_exit01": (355.0, "We are done here."),
    "wade_failed01": (295.0, "I am done talking to you."),
    "wade_w1_conf01": (300.0, "Fine, I took the boat out."),
    "wade_w1_conf02": (305.0, "Two in the morning, back by four."),
    "wade_w1_empa01": (310.0, "Save your pity."),
    "wade_w2_conf01": (315.0, "That is my hand in the ledger."),
    "det_wade_w2_conf02": (360.0, "And the scraps of the receipt?"),
    "wade_w2_conf03": (320.0, "Mine too. I tore it up."),
    "wade_w2_empa01": (325.0, "The ledger is nothing."),
    "wade_w3_conf01": (330.0, "He owed me. We argued on the bank."),
    "wade_w3_conf02": (335.0, "He fell, and I did not help him."),
    "det_wade_w3_conf03": (365.0, "You are under arrest."),
    "wade_w3_empa01": (340.0, "Nothing happened last night."),
}


def said(lines, extra=()):
    return interview_play.spoken(lines, LINES, extra, speakers=SPEAKERS)


def topics():
    good = {
        "w1": ["wade_w1_conf01", "wade_w1_conf02"],
        "w2": ["wade_w2_conf01", "det_wade_w2_conf02", "wade_w2_conf03"],
        "w3": ["wade_w3_conf01", "wade_w3_conf02", "det_wade_w3_conf03"],
    }
    return [(key, [interview_play.answer_modes(said, good[key], [f"wade_{key}_empa01"])])
            for key, _, _, _ in TOPICS]


def records():
    return interview_play.greeting_records("wade", said, said) + [
        ("topics", topics()),
    ]


HARBOUR_VP01_HOTSPOTS = [(HOTSPOT, [
    ("type", "interview"), ("id", HOTSPOT), ("enabled", f"script[event[{LEARNED}]]"),
    ("boundary", None),
    ("data", [
        ("multicursor", [("position", None), ("operatingid", WITNESS), ("look", [("enabled", "script[true]")])]
                         + [(action, [("enabled", "script[false]")]) for action in ("collect", "use", "analyze")]),
        ("objectofinterest", [("id", HOTSPOT), ("radius", str(stage.PERSON_RADIUS))]),
        ("voiceovers", [("look", "harbour_dockhand|tarno")]),
    ]),
    ("typedata", [
        ("interview", [
            ("enabled", "script[true]"),
            ("interviewid", INTERVIEW),
            ("position", navigation.numbers(WINDOW)),
        ]),
    ]),
])]

HARBOUR_EVIDENCE = [
    (HOTSPOT, [("coords", navigation.numbers([harbour.WADE_POSITION[0], 160, harbour.WADE_POSITION[2]])),
               ("vcoords", navigation.numbers(STAND))]),
]

CUTSCENES_LIVE = [
    ("cs_case01_closed", [("triggertype", "interview"), ("triggerinterview", INTERVIEW),
                          ("dependencies", f"event[evt_case01_closed]&!event[{CLOSING_SEEN}]"),
                          ("movie", CLOSING_MOVIE), ("doneevents", CLOSING_SEEN), ("targetscene", "precinct"),
                          ("targetvp", "vp01")]),
]


def write(data):
    interview_play.write_interview(data, INTERVIEW, records(), LINES, header=(WITNESS, TOPICS, "evt_wade"))
