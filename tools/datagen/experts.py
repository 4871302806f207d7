"""Case 1's expert interviews, their notepad and the riverbank hotspots that
reach them.

EXPERTS: four interviews, each "interviews/<id>.txt" (type "expert") with
"interviews/<id>_subtitles.txt" and an entry of "interviews/interviews.txt"
(INTERVIEW_LIST): "1CLcrimelab" (crime lab), "1REresearch" (research),
"1SUsurveillance" (surveillance) and "1MEexaminer", whose letters give no
expert computer (the notepad shows over the scene). Each holds:
- "fonts" "witness" and "detective" (the sequences' subtitle fonts);
- "topics": one per piece of evidence. A topic handed over through the
  inventory's analysis is offered once its sent event
  (display id + "_" + CL/RE/SU + "_S") has occurred and ready once the
  result event ("_R") has; others are offered by their "dependencies".
  Every topic has its title, level (level-2 rows stand 15 to the right),
  done and viewed events "evt_<id>_<key>_done" / "_viewed", one good
  "stra" answer (mode 3) of one line, and most an "info" result: an
  evidence result (item name, where it was collected) or a profile (name,
  age, occupation), with the icon id "image" of the expert computer's
  "icons_results.txt" (all but the crime lab's matchbook have one) and the
  result item "item" (key + "_" + letters) for the PDA; the answers of
  HANDED hand over an item of their own (the examiner's autopsy report);
- "intros" (two greetings), "pending" (one), "noinfos" (two) and "exit"
  (the farewell), one line each.
The evidence the witness hands over first (the knife, the rope) goes to the
crime lab and research when analysed: both have a topic for each.
Every line is "sounds/<line>.ogg", a tone as long as its subtitle takes to
read (line_motion.seconds), with its subtitle.

"textures/interview/expert_interview_layout.txt" (textures relative to
//textures/interview): the notepad "notepad_back.tga" (NOTEPAD_SIZE, ruled,
labelled), "btn_drag" and "btn_exit" (labelled pictures of their own) and the
topic scroll bar as the witness interview draws it ("groups.scrollbar").
The rows' hourglass and checkmark are the interview layout's "misc" signs.

RIVERBANK_VP02_HOTSPOTS: one interview hotspot per expert (HOTSPOTS), over
the expert's radio set on the landing's bench or on the alley's table
(riverbank.py, at the viewpoint that shows it), offering talk alone; its operating item is the expert's
card (inventory.EXPERT_CARDS), which talking to the expert adds, as talking
to a witness adds his.
"""

import tempfile

from . import interview_play, interviews, line_motion, media
from .inventory import EXPERT_CARDS
from .pda import picture, picture_canvas, sprite

FOLDER = "textures/interview"
RATE = 22050
NOTEPAD_SIZE = (380, 270)
NOTEPAD_COLOUR = (96, 84, 48, 255)
RULE_COLOUR = (130, 140, 180, 255)
BUTTON_COLOUR = (120, 90, 50, 255)


def with_image(entries, image, item):
    return entries + ([] if image is None else [("image", image)]) + [("item", item)]


def evidence(name, collected, image, item):
    return with_image([("type", "evidence"), ("name", name), ("collected", collected)], image, item)


def profile(name, age, occupation, image, item):
    return with_image([("type", "profile"), ("name", name), ("age", age), ("occupation", occupation)], image, item)


# A topic: key, title, level, its conditions (dependencies, submittedevent,
# readyevent; None leaves the key out) and its result (None for none).
# Texts of the result are subtitle ids, written with SUBTITLES.
EXPERTS = [
    ("1CLcrimelab", "cl", [
        ("knife", "Knife", 1, None, "script[event[knife_CL_S]]", "script[event[knife_CL_R]]",
         evidence("knife_item", "knife_where", "knife_cl", "knife_CL")),
        ("matchbook", "Matchbook", 2, None, "script[event[matchbook_CL_S]]", "script[event[matchbook_CL_R]]",
         evidence("matchbook_item", "matchbook_where", None, "matchbook_CL")),
        ("rope", "Rope", 1, "script[event[evt_witness_rope_seen]]", None, "script[event[rope_CL_R]]",
         evidence("rope_item", "rope_where", "rope_cl", "rope_CL")),
    ]),
    ("1REresearch", "re", [
        ("knife", "Knife", 1, None, "script[event[knife_RE_S]]", "script[event[knife_RE_R]]",
         evidence("knife_item", "knife_shop", "records_re", "knife_RE")),
        ("rope", "Rope", 1, None, "script[event[rope_RE_S]]", "script[event[rope_RE_R]]",
         evidence("rope_item", "rope_shop", "records_re", "rope_RE")),
        ("matchbook", "Matchbook", 1, None, "script[event[matchbook_RE_S]]", "script[event[matchbook_RE_R]]",
         evidence("matchbook_item", "matchbook_bar", "matchbook_re", "matchbook_RE")),
        ("venn", "Venn", 1, None, "script[event[venn_RE_S]]", "script[event[venn_RE_R]]",
         profile("venn_person", "54", "venn_job", "records_re", "venn_RE")),
    ]),
    ("1SUsurveillance", "su", [
        ("venn", "Venn", 1, None, "script[event[venn_SU_S]]", "script[event[venn_SU_R]]",
         profile("venn_person", "54", "venn_nights", "venn_su", "venn_SU")),
        ("boat", "The boat", 2, "script[event[evt_boat_ridden]]", None, "script[false]", None),
    ]),
    ("1MEexaminer", "me", [
        ("body", "The body", 1, "script[true]", None, "script[event[evt_table_collected]]", None),
        ("wound", "The wound", 2, "script[event[evt_1MEexaminer_body_viewed]]", None, None, None),
    ]),
]
# Texts of the results' subtitle ids, shared by every expert's list.
SUBTITLES = {
    "knife_item": "Hunting knife, blade 14 cm",
    "knife_where": "Riverbank, in the grass by the path",
    "matchbook_item": "Matchbook of the Anchor bar",
    "matchbook_where": "Riverbank, dropped in the boat",
    "rope_item": "Mooring rope, cut clean",
    "rope_where": "Riverbank, cut at the jetty",
    "matchbook_bar": "Sold only at the Anchor bar, by the harbour",
    "knife_shop": "Sold by the hunting shop on Mill Lane",
    "rope_shop": "Sold by the harbour chandlery",
    "venn_person": "Edwin Venn",
    "venn_job": "Ferryman",
    "venn_nights": "Ferryman, seen at the jetty at night",
}
# What each expert says: line suffix -> (frequency, subtitle).
SPEECH = {
    "intro01": (520.0, "Your results are in."),
    "intro02": (540.0, "I have something for you."),
    "pending01": (560.0, "Still working on it. Come back later."),
    "noinfo01": (580.0, "Nothing on my desk from you."),
    "noinfo02": (600.0, "Bring me something to look at."),
    "exit01": (620.0, "Good luck out there."),
}
TOPIC_FREQUENCY = 700.0
# Items a topic's answer hands over, by (interview, topic key): the medical
# examiner's report comes with his word on the wound.
HANDED = {("1MEexaminer", "wound"): "autopsy"}
# Hotspot ids by letters; their rectangles stand in a row at HOTSPOT_Y.
HOTSPOT_Y = 540
HOTSPOT_SIZE = (60, 40)
HOTSPOT_XS = {"cl": 100, "re": 180, "su": 260, "me": 340}


def line_id(letters, suffix):
    return f"exp_{letters}_{suffix}"


def topic_record(ident, letters, topic):
    key, _, level, dependencies, submitted, ready, info = topic
    handed = [("additem", HANDED[(ident, key)])] if (ident, key) in HANDED else []
    record = [("name", f"{key}_name"), ("level", str(level))]
    for name, script in (("dependencies", dependencies), ("submittedevent", submitted), ("readyevent", ready)):
        if script is not None:
            record.append((name, script))
    record += [("doneevent", f"evt_{ident}_{key}_done"), ("viewedevent", f"evt_{ident}_{key}_viewed"),
               ("modes", [("stra", interview_play.mode("good", [(line_id(letters, key), 0)], handed))])]
    if info is not None:
        record.append(("info", info))
    return key, record


def greetings(letters, suffixes):
    return [(f"g{i + 1}", interview_play.sequence([(line_id(letters, suffix), 0)]))
            for i, suffix in enumerate(suffixes)]


def data_list(ident, letters, topics):
    return [
        ("type", "expert"),
        ("fonts", [(interview_play.WITNESS_FONT, "tahoma10"), (interview_play.DETECTIVE_FONT, "tahoma10")]),
        ("topics", [topic_record(ident, letters, topic) for topic in topics]),
        ("intros", greetings(letters, ["intro01", "intro02"])),
        ("pending", greetings(letters, ["pending01"])),
        ("noinfos", greetings(letters, ["noinfo01", "noinfo02"])),
        ("exit", interview_play.sequence([(line_id(letters, "exit01"), 0)])),
    ]


def lines(letters, topics):
    """(line id, frequency, subtitle) of everything the expert says."""
    said = [(line_id(letters, suffix), frequency, text) for suffix, (frequency, text) in SPEECH.items()]
    for i, (key, title, *rest) in enumerate(topics):
        # A person's profile is about him by his name; a thing is "the" thing.
        result = dict(rest[-1] or [])
        if result.get("type") == "profile":
            thing = title
        else:
            thing = title.lower()
            thing = thing if thing.startswith("the ") else f"the {thing}"
        said.append((line_id(letters, key), TOPIC_FREQUENCY + 20.0 * i, f"About {thing}: see here."))
    return said


def subtitles(letters, topics):
    entries = [(line, text) for line, _, text in lines(letters, topics)]
    entries += [(f"{key}_name", title) for key, title, *_ in topics]
    return entries + list(SUBTITLES.items())


INTERVIEW_LIST = [(ident, interviews.list_keys(ident)) for ident, _, _ in EXPERTS]


def hotspot(ident, letters):
    x = HOTSPOT_XS[letters]
    width, height = HOTSPOT_SIZE
    return [
        ("type", "interview"), ("id", f"expert_{letters}"), ("enabled", "script[true]"),
        ("boundary", [("type", "rectangle"), ("coords", f"0|0|{width}|{height}"),
                      ("position", f"{x}|{HOTSPOT_Y}")]),
        ("data", [
            ("multicursor", [("position", f"{x + width // 2}|{HOTSPOT_Y - 40}"),
                             ("operatingid", EXPERT_CARDS[letters]),
                             ("look", [("enabled", "script[false]")]),
                             ("collect", [("enabled", "script[false]")]),
                             ("use", [("enabled", "script[false]")]),
                             ("analyze", [("enabled", "script[false]")])]),
            ("objectofinterest", [("id", f"expert_{letters}")]),
        ]),
        ("typedata", [
            ("interview", [("enabled", "script[true]"), ("interviewid", ident), ("position", "40|120")]),
        ]),
    ]


RIVERBANK_VP02_HOTSPOTS = [hotspot(ident, letters) for ident, letters, _ in EXPERTS]


def notepad_picture():
    """The notepad: brown paper with blue rules under its label."""
    width, height = NOTEPAD_SIZE
    canvas = picture_canvas(NOTEPAD_SIZE, NOTEPAD_COLOUR, "expert notepad")
    for y in range(40, height - 2, 30):
        canvas.rect(2, y, width - 4, 1, RULE_COLOUR)
    return canvas.tga()


def layout():
    interface = [
        ("sprites", [("s01", sprite("back", "notepad_back.tga"))]),
        ("buttons", [
            ("b01", interviews.button("btn_drag", (5, 20), "notepad_drag.tga")),
            ("b02", interviews.button("btn_exit", (330, 5), "notepad_exit.tga")),
        ]),
    ]
    scrollbar = dict(dict(interviews.layout())["groups"])["scrollbar"]
    return [("groups", [("interface", interface), ("scrollbar", scrollbar)])]


def write(data):
    for ident, letters, topics in EXPERTS:
        data.write_proplist(f"interviews/{ident}.txt", data_list(ident, letters, topics))
        data.write_proplist(f"interviews/{ident}_subtitles.txt", subtitles(letters, topics))
    data.write_proplist(f"{FOLDER}/expert_interview_layout.txt", layout())
    data.write_bytes(f"{FOLDER}/notepad_back.tga", notepad_picture())
    data.write_bytes(f"{FOLDER}/notepad_drag.tga", picture((200, 18), BUTTON_COLOUR, "drag"))
    data.write_bytes(f"{FOLDER}/notepad_exit.tga", picture((44, 18), BUTTON_COLOUR, "exit"))
    with tempfile.TemporaryDirectory() as work:
        for _, letters, topics in EXPERTS:
            for line, frequency, text in lines(letters, topics):
                data.write_bytes(f"sounds/{line}.ogg", media.encode_sound(work, "libvorbis", RATE, 1,
                                                                         line_motion.seconds(text), frequency))
