"""The phone calls of cases 2 and 3: the PDA's directory of each (DIRECTORY,
written into "textures/pda/phone_layout.txt" by phone_map.py) calls the
chief and the case's witness, each an interview heard only over the phone,
in the form of the chief's call of case 1 (chief_interview.py): its file
"interviews/<id>.txt", its subtitles, its voice lines and its entry of
"interviews/interviews.txt" (INTERVIEW_LIST).

Every call (CALLS) is a speaker "who", whose lines are "<who>_..." ("w")
and the detective's "det_<who>_..." ("d"): the first call's greeting
(raising "evt_<who>_intro_done"), a shorter one later, two answers of
nothing more, the refusal, the goodbyes, and one topic with a good "conf"
answer of two lines and a bad "empa" one, whose good answer fills the meter
and ends the call. Each call's events are its own ("evt_<who>_..."), so no
call of one case raises what another case reads. No topic bargains; the
porter's good answer hands over his card ("dunn").

The witness's call is the case's last step and closes it, as the dock
hand's interview closes case 1: its topic is offered once the chief's has
been answered ("evt_chief<case>_c1_done"), and the call is the case
control's final interview of its case ("218" the porter's, "321" the
landlady's: the game names an interview after its data file, and
"evt_interview218_complete" / "evt_interview321_complete" close cases 2
and 3). CUTSCENES_LIVE: when the call ends with its case closed, the
case's closing movie (CLOSING: case02_closed.bik, case03_closed.bik,
drawn by story_movies.py) plays once, raising its own seen event, and
leads to the precinct, where the case selection opens on the case's
ledger page.
Case 1's crime lab (LAB) is a call of the same form, whose line the
chief's call opens.
"""

from . import interview_play, interviews


class Call:
    def __init__(self, interview, who, witness, name, number, topic, lines, item=None, condition="script[true]"):
        self.interview, self.who, self.witness = interview, who, witness
        self.name, self.number = name, number
        self.topic = topic  # (key, title)
        self.lines = lines  # id -> (frequency, subtitle)
        self.item = item  # what the good answer hands over, or None
        self.condition = condition  # when its topic is offered

    @property
    def speakers(self):
        return {f"{self.who}_": "w", "det_": "d"}

    def said(self, lines, extra=()):
        return interview_play.spoken(lines, self.lines, extra, speakers=self.speakers)

    def records(self):
        key = self.topic[0]
        modes = interview_play.answer_modes(self.said, [f"{self.who}_{key}_conf01", f"{self.who}_{key}_conf02"],
                                            [f"{self.who}_{key}_empa01"],
                                            [("additem", self.item)] if self.item else [])
        return interview_play.greeting_records(self.who, self.said, self.said) + [("topics", [(key, [modes])])]

    def topics(self):
        key, title = self.topic
        return [(key, title, self.condition, "1|1|1")]


def spoken_lines(who, start, texts):
    """The call's lines: texts maps a line's suffix (with "det_" in front for
    the detective's) to its subtitle; tones from start up, one step apart."""
    out = {}
    for i, (suffix, text) in enumerate(texts.items()):
        line = f"det_{who}_{suffix[4:]}" if suffix.startswith("det_") else f"{who}_{suffix}"
        out[line] = (start + 7.0 * i, text)
    return out


def call(interview, who, witness, name, number, topic, start, greeting, answers, item=None, condition="script[true]"):
    key = topic[0]
    texts = dict(greeting)
    texts.update({f"{key}_{suffix}": text for suffix, text in answers.items()})
    return Call(interview, who, witness, name, number, topic, spoken_lines(who, start, texts), item, condition)


# The case control's final interview of each case: the witness's call.
CLOSING_INTERVIEW = {2: "218", 3: "321"}
# The closing movie of each case and the event its end raises, so that a
# later call does not play it again.
CLOSING = {case: (f"case0{case}_closed.bik", f"evt_case0{case}_closing_seen") for case in CLOSING_INTERVIEW}


def after_chief(case):
    """The witness's topic waits for the chief's answer."""
    return f"script[event[evt_chief{case}_c1_done]]"


def chief(case, place, greeting, answers):
    """The chief's call of the case, its one topic the place (its title
    capitalised as every topic's is)."""
    who = f"chief{case}"
    title = place[:1].upper() + place[1:]
    return call(f"int_chief_case{case}", who, "marlow", "Chief Marlow", "555-0101", ("c1", title), 300.0 + 40.0 * case, {
        "intro01": greeting[0],
        "det_intro01": greeting[1],
        "intro02": greeting[2],
        "noinfo01": f"That is all I have on {place}.",
        "noinfo02": "Get back to work.",
        "denied01": "Not now, I am busy.",
        "det_exit01": "I will report back.",
        "failed01": "Call me when you know something.",
    }, answers)


CALLS = {
    2: [
        chief(2, "the hotel", ("Marlow. The Marlowe job, is it?", "Room 214, sir. A man dead in his bed.",
                               "Marlow here. The hotel again?"),
              {"conf01": "The night porter found him. Call him.",
               "conf02": "And ask who ordered room service.",
               "empa01": "Spare me the sympathy. Facts."}),
        call(CLOSING_INTERVIEW[2], "porter", "dunn", "Alfie Dunn", "555-0214", ("p1", "Room 214"), 430.0, {
            "intro01": "Night desk, Dunn speaking.",
            "det_intro01": "Detective. About room 214.",
            "intro02": "Dunn again. What now?",
            "noinfo01": "I told you all I saw.",
            "noinfo02": "The desk is busy, detective.",
            "denied01": "I have guests waiting.",
            "det_exit01": "Thank you, Mr Dunn.",
            "failed01": "I have nothing more to say.",
        }, {"conf01": "He ordered a club sandwich near midnight.",
            "conf02": "Nobody else went up after that.",
            "empa01": "I only work the desk, sir."}, item="dunn", condition=after_chief(2)),
    ],
    3: [
        chief(3, "Hollis Street", ("Marlow. Hollis Street, is it?", "The Selbrey flat, sir. Nobody home.",
                                   "Marlow here. Still on Hollis Street?"),
              {"conf01": "The landlady called it in. Call her.",
               "conf02": "And find out where the Selbreys went.",
               "empa01": "Spare me the sympathy. Facts."}),
        call(CLOSING_INTERVIEW[3], "landlady", "greave", "Nora Greave", "555-0341", ("g1", "The Selbreys"), 560.0, {
            "intro01": "Greave speaking. Who is this?",
            "det_intro01": "Detective. About the Selbreys.",
            "intro02": "You again, detective?",
            "noinfo01": "I told you all I know.",
            "noinfo02": "I have the stairs to sweep.",
            "denied01": "Not now, I am busy.",
            "det_exit01": "Thank you, Mrs Greave.",
            "failed01": "I do not gossip, detective.",
        }, {"conf01": "They kept to themselves, the Selbreys.",
            "conf02": "He kept their holiday photos locked away.",
            "empa01": "Sympathy will not sweep my stairs."}, condition=after_chief(3)),
    ],
}

CUTSCENES_LIVE = [
    (f"cs_case0{case}_closed", [("triggertype", "interview"), ("triggerinterview", interview),
                                ("dependencies", f"event[evt_case0{case}_closed]&!event[{CLOSING[case][1]}]"),
                                ("movie", CLOSING[case][0]), ("doneevents", CLOSING[case][1]),
                                ("targetscene", "precinct"), ("targetvp", "vp01")])
    for case, interview in CLOSING_INTERVIEW.items()]

# The crime lab's line of case 1, in its directory (phone_map.DIRECTORY)
# once the chief has given its number.
LAB = call("int_lab", "lab", "lab", "Crime Lab", "555-0199", ("l1", "The evidence"), 620.0, {
    "intro01": "Crime lab. Who is asking?",
    "det_intro01": "Detective. The riverbank body.",
    "intro02": "The lab again. Go on.",
    "noinfo01": "That is all the lab has.",
    "noinfo02": "Send us more and we call back.",
    "denied01": "Not now, the bench is full.",
    "det_exit01": "Thanks. I will send more.",
    "failed01": "Call when you have evidence.",
}, {"conf01": "Send the rope and the knife from your PDA.",
    "conf02": "Blood first, then fibres. We call back.",
    "empa01": "Sympathy runs no tests."})

# (key, enabled, name, number, interview) by case: the chief, then the
# witness.
DIRECTORY = {case: [(key, "script[true]", each.name, each.number, each.interview)
                    for key, each in zip(("d_chief", "d_witness"), calls)]
             for case, calls in CALLS.items()}
ALL_CALLS = [LAB] + [each for calls in CALLS.values() for each in calls]
INTERVIEW_LIST = [(each.interview, [("witness", each.witness)] + interviews.list_keys(each.interview))
                  for each in ALL_CALLS]


def write(data):
    for each in ALL_CALLS:
        interview_play.write_interview(data, each.interview, each.records(), each.lines,
                                       header=(each.witness, each.topics(), f"evt_{each.who}"))
