"""The harbour master's spoken interview: the sequences of
"interviews/int_harbour_master.txt" (whose topic rows the interviews module
writes), their subtitles and voice lines, in the witness's form
(interview_play): every line as long as its subtitle takes to read, said by
its speaker ("w" the harbour master, "d" the detective: SPEAKERS by the
line's prefix) with its gesture and lip-sync files.

- "intros": the first opening, raising "evt_hale_intro_done"; later a
  shorter greeting;
- "noinfos", "denied" (a refusal after a failed interview), "exit" (the
  detective's goodbye), "failedexit" (he sends the detective away);
- the topics: "h1" (the moorings) a good answer handing over a torn piece
  of the receipt ("3tc08") or a bad one; "h2" (boats
  last night) a bargaining topic, offered once the riverbank witness has
  handed the matchbook over (interviews.MATCHBOOK_HELD): its good answer
  has him ask for the matchbook he lost, and opens the PDA's inventory; "h3" (the ledger, open
  once the matchbook is given: "evt_hale_matchbook") tells who took the boat
  out and hands over the receipt's last piece ("3tc09");
- "bargain": solved by "evt_hale_matchbook" (the hotspot raises it when the
  player gives him the matchbook, which the riverbank witness hands over),
  or one of two refusals.
Every record that opens his interview (the intros, the no-info answers, the
refusal and the bargain's) selects the harbour's cut (harbour.CUT), which
looks at him, at 0.5 s as the witness's select theirs
(interview_play.OPENING_CUT). The cut is named apart from the riverbank's:
a call to the witness from the harbour finds no cut of his there and stays
in the harbour's view, instead of cutting to the harbour master.
"""

from . import harbour, interview_play, interviews

SPEAKERS = {"hale_": "w", "det_": "d"}
SOLVED_EVENT = "evt_hale_matchbook"
OPENING_CUT = [(harbour.CUT, 0.5)]

# id: (frequency, subtitle)
LINES = {
    "hale_intro01": (300.0, "Harbour office. Make it quick."),
    "det_hale_intro01": (420.0, "A few questions about your boats."),
    "hale_intro02": (310.0, "You again? What now?"),
    "hale_noinfo01": (320.0, "I told you all I know."),
    "hale_noinfo02": (330.0, "Nothing more, detective."),
    "hale_denied01": (340.0, "Not today. Come back later."),
    "det_hale_exit01": (430.0, "That will be all for now."),
    "hale_failed01": (350.0, "Out of my office!"),
    "hale_solved01": (360.0, "My matchbook. Fine, ask away."),
    "hale_bargain_no01": (370.0, "No matchbook, no talk."),
    "hale_bargain_no02": (380.0, "You heard me."),
    "hale_h1_conf01": (390.0, "Every boat here is tied up by dusk."),
    "hale_h1_conf02": (395.0, "Somebody dropped this scrap on the pier."),
    "hale_h1_empa01": (400.0, "Spare me the sympathy."),
    "hale_h2_conf01": (410.0, "I lost my matchbook out on the water."),
    "hale_h2_conf02": (415.0, "Find it, and I will remember."),
    "hale_h2_empa01": (425.0, "Boats? Ask the boats."),
    "hale_h3_conf01": (435.0, "One boat out at two, back at four."),
    "det_hale_h3_conf02": (440.0, "Who signed it out?"),
    "hale_h3_conf03": (445.0, "Wade, my dock hand."),
    "hale_h3_conf04": (448.0, "And this was stuck in the ledger."),
    "hale_h3_empa01": (450.0, "The ledger is my business."),
}


def said(lines, extra=()):
    return interview_play.spoken(lines, LINES, extra, speakers=SPEAKERS)


def opening(lines, extra=()):
    return interview_play.spoken(lines, LINES, extra, viewpoints=OPENING_CUT, speakers=SPEAKERS)


def topics():
    return [
        ("h1", [interview_play.answer_modes(said, ["hale_h1_conf01", "hale_h1_conf02"], ["hale_h1_empa01"],
                                            [("additem", "3tc08")])]),
        ("h2", [("bargain", "true"),
                interview_play.answer_modes(said, ["hale_h2_conf01", "hale_h2_conf02"], ["hale_h2_empa01"])]),
        ("h3", [interview_play.answer_modes(said, ["hale_h3_conf01", "det_hale_h3_conf02", "hale_h3_conf03",
                                                   "hale_h3_conf04"], ["hale_h3_empa01"], [("additem", "3tc09")])]),
    ]


def records():
    return interview_play.greeting_records("hale", opening, said) + [
        ("bargain", [
            ("solvedevent", SOLVED_EVENT),
            ("solved", opening(["hale_solved01"])),
            ("denied", [("d1", opening(["hale_bargain_no01"])), ("d2", opening(["hale_bargain_no02"]))]),
        ]),
        ("topics", topics()),
    ]


def write(data):
    interview_play.write_interview(data, interviews.HARBOUR_INTERVIEW, records(), LINES)
