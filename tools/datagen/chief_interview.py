"""The chief's interview, heard only over the phone (the directory's "Chief
Marlow" calls "int_chief"): "interviews/int_chief.txt", its subtitles, its
voice lines and its entry of "interviews/interviews.txt" (INTERVIEW_LIST),
in the form of the other interviews (interview_play): every line as long
as its subtitle takes to read, said by its speaker ("w" the chief, "d" the
detective: SPEAKERS by the line's prefix) with its gesture and lip-sync
files.

- "intros": the first call, raising "evt_chief_intro_done"; later a
  shorter greeting;
- "noinfos", "denied", "exit" (the detective hangs up) and "failedexit"
  (the chief hangs up);
- two topics (TOPICS), each with a good "conf" answer and a bad "empa"
  one: "c1" (the riverbank) points at the witness and the harbour master,
  "c2" (the lab) tells how evidence reaches the experts and gives the
  lab's number (its good answer raises LAB_OPEN). The two good
  answers fill the meter, and the call ends with the detective's goodbye.
No topic bargains.
"""

from . import interview_play, interviews

INTERVIEW = "int_chief"
SPEAKERS = {"chief_": "w", "det_": "d"}
INTERVIEW_LIST = [(INTERVIEW, [("witness", "marlow")] + interviews.list_keys(INTERVIEW))]

# Topic key: (title, condition, skill levels).
TOPICS = [
    ("c1", "The riverbank", "script[true]", "1|1|1"),
    ("c2", "The lab", "script[true]", "1|1|1"),
]

# id: (frequency, subtitle)
LINES = {
    "chief_intro01": (210.0, "Marlow. What have you got?"),
    "det_chief_intro01": (330.0, "A body by the river, sir."),
    "chief_intro02": (215.0, "Marlow here. Go on."),
    "chief_noinfo01": (220.0, "That is all from me."),
    "chief_noinfo02": (225.0, "Get back to work."),
    "chief_denied01": (230.0, "Not now, I am busy."),
    "det_chief_exit01": (340.0, "I will report back."),
    "chief_failed01": (235.0, "Call me when you know something."),
    "chief_c1_conf01": (240.0, "Talk to whoever found him."),
    "chief_c1_conf02": (245.0, "And the harbour master keeps a ledger."),
    "chief_c1_empa01": (250.0, "Feelings later. Facts first."),
    "chief_c2_conf01": (255.0, "Send the lab what you find."),
    "chief_c2_conf02": (260.0, "Their number is in your PDA now."),
    "chief_c2_empa01": (265.0, "The lab is not a charity."),
}


def said(lines, extra=()):
    return interview_play.spoken(lines, LINES, extra, speakers=SPEAKERS)


# What a topic's good answer raises: the lab's line opens in the directory
# (phone_map.DIRECTORY) once the chief has given its number.
LAB_OPEN = "evt_lab_open"
RAISED = {"c2": LAB_OPEN}


def topics():
    return [(key, [interview_play.answer_modes(said, [f"chief_{key}_conf01", f"chief_{key}_conf02"],
                                               [f"chief_{key}_empa01"],
                                               [("doneevents", RAISED[key])] if key in RAISED else [])])
            for key, _, _, _ in TOPICS]


def records():
    return interview_play.greeting_records("chief", said, said) + [
        ("topics", topics()),
    ]


def write(data):
    interview_play.write_interview(data, INTERVIEW, records(), LINES, header=("marlow", TOPICS, "evt_chief"))
