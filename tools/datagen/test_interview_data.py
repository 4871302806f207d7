"""Every interview the sample names can be held and finished, read back
from data/: it is in the interview list with its data and subtitles; each
of its sequences has its sounds, a start time for every sound and subtitle,
a subtitle text for every subtitle id and, where it names the speakers, the
gesture and lip-sync files of every line; every topic of a witness has a
good answer (the meter fills only when every row can be answered well); a
topic that bargains for an item is offered only once the detective holds
that item; the interface's mode buttons lie below the topic list's last
whole row."""

import re
import unittest

from datagen import sample_files


def named_interviews():
    """(where, interview id) of every hotspot and phone entry that starts one."""
    named = []
    for relative in sample_files.walk("scenes", ".txt"):
        if "/hotspots_" not in relative and "/closeups_" not in relative:
            continue
        for key, hotspot in sample_files.groups(sample_files.read(relative)):
            ident = sample_files.get(hotspot, "typedata.interview.interviewid")
            if ident:
                named.append((f"{relative} {key}", ident))
    layout = sample_files.read("textures/pda/phone_layout.txt")
    for case, entries in sample_files.groups(sample_files.get(layout, "groups.g07-directory_content", [])):
        for key, entry in sample_files.groups(entries):
            named.append((f"phone {case} {key}", sample_files.get(entry, "interview")))
    return named


def sequences(entries, where=""):
    """(where, record) of every sequence record (a list with "sounds") under the entries."""
    for key, value in sample_files.groups(entries):
        here = f"{where}.{key}" if where else key
        if sample_files.get(value, "sounds") is not None:
            yield here, value
        yield from sequences(value, here)


def picture_size(relative):
    """(width, height) of a TGA picture of the data."""
    with open(sample_files.path(relative), "rb") as f:
        header = f.read(18)
    return int.from_bytes(header[12:14], "little"), int.from_bytes(header[14:16], "little")


def interview_list():
    return sample_files.groups(sample_files.read("interviews/interviews.txt"))


def bargained_items():
    """(where, interview id, item id) of every interview hotspot that bargains for an item."""
    found = []
    for relative in sample_files.walk("scenes", ".txt"):
        if "/hotspots_" not in relative:
            continue
        for key, hotspot in sample_files.groups(sample_files.read(relative)):
            item = sample_files.get(hotspot, "typedata.interview.bargaining.item")
            if item:
                found.append((f"{relative} {key}", sample_files.get(hotspot, "typedata.interview.interviewid"), item))
    return found


def witness_topics():
    """(interview id, topic key, topic) of every topic of a witness's interview."""
    for ident, entry in interview_list():
        data = sample_files.read(f"interviews/{sample_files.get(entry, 'data')}")
        if sample_files.get(data, "type", "").lower() == "expert":
            continue
        for key, topic in sample_files.groups(sample_files.get(data, "topics", [])):
            yield ident, key, topic


def is_true(text):
    return (text or "").lower() == "true"


def holding_events(item):
    """The events that occur only once the item has been handed over: those a
    mode adding it raises, and the done event of a topic whose every good
    answer adds it."""
    events = set()
    for _, _, topic in witness_topics():
        modes = [mode for _, mode in sample_files.groups(sample_files.get(topic, "modes", []))]
        adding = [mode for mode in modes if sample_files.get(mode, "additem") == item]
        for mode in adding:
            events.update(e for e in (sample_files.get(mode, "doneevents") or "").split("|") if e)
        good = [mode for mode in modes if sample_files.get(mode, "type", "").lower() == "good"]
        if good and all(mode in adding for mode in good) and sample_files.get(topic, "doneevent"):
            events.add(sample_files.get(topic, "doneevent"))
    return events


def required_events(condition):
    """The events a script condition cannot hold without: its "&" terms that
    are a plain event test ("&" binds loosest)."""
    body = re.fullmatch(r"script\[(.*)\]", condition or "", re.IGNORECASE)
    terms = body.group(1).split("&") if body else []
    return {m.group(1) for m in (re.fullmatch(r"\s*(?:event|e)\[([^\]]+)\]\s*", t, re.IGNORECASE) for t in terms) if m}


class InterviewDataTest(unittest.TestCase):
    def test_every_named_interview_is_listed_with_its_files(self):
        listed = dict(interview_list())
        # The lab's phone entry stays disabled: the lab is visited, not called.
        for where, ident in named_interviews():
            if ident == "int_lab":
                continue
            with self.subTest(where=where, interview=ident):
                self.assertIn(ident, listed)
                for key in ("data", "subtitles"):
                    self.assertTrue(sample_files.exists(f"interviews/{sample_files.get(listed[ident], key)}"))

    def test_every_sequence_has_its_sounds_times_subtitles_and_motion(self):
        for ident, entry in interview_list():
            data = sample_files.read(f"interviews/{sample_files.get(entry, 'data')}")
            texts = dict(sample_files.read(f"interviews/{sample_files.get(entry, 'subtitles')}"))
            for where, record in sequences(data):
                with self.subTest(interview=ident, sequence=where):
                    sounds = sample_files.get(record, "sounds").split("|")
                    self.assertEqual(len(sample_files.get(record, "soundtimes", "").split("|")), len(sounds))
                    subtitles = sample_files.groups(sample_files.get(record, "subtitles", []))
                    self.assertEqual(len(sample_files.get(record, "subtitletimes", "").split("|")), len(subtitles))
                    for _, subtitle in subtitles:
                        self.assertIn(sample_files.get(subtitle, "subtitle"), texts)
                    for sound in sounds:
                        self.assertTrue(sample_files.exists(f"sounds/{sound}.ogg"), sound)
                    speakers = sample_files.get(record, "characters")
                    if speakers is None:
                        continue
                    self.assertEqual(len(speakers.split("|")), len(sounds))
                    for sound in sounds:
                        self.assertTrue(sample_files.exists(f"gestures/{sound}.gk"), sound)
                        self.assertTrue(sample_files.exists(f"lipsync/{sound}.dat"), sound)

    def test_every_witness_topic_has_a_good_answer(self):
        for ident, entry in interview_list():
            data = sample_files.read(f"interviews/{sample_files.get(entry, 'data')}")
            if sample_files.get(data, "type", "").lower() == "expert":
                continue
            for key, topic in sample_files.groups(sample_files.get(data, "topics", [])):
                with self.subTest(interview=ident, topic=key):
                    kinds = [sample_files.get(mode, "type") for _, mode in
                             sample_files.groups(sample_files.get(topic, "modes", []))]
                    self.assertIn("good", kinds)

    def test_a_topic_that_bargains_is_offered_once_its_item_is_held(self):
        # Bargaining before the item is held would refuse every later talk,
        # and the item may come only from that interview.
        bargains = bargained_items()
        self.assertTrue(bargains)
        for where, ident, item in bargains:
            holding = holding_events(item)
            asking = [(key, topic) for interview, key, topic in witness_topics() if interview == ident and (
                is_true(sample_files.get(topic, "bargain")) or
                any(is_true(sample_files.get(mode, "bargain"))
                    for _, mode in sample_files.groups(sample_files.get(topic, "modes", []))))]
            with self.subTest(hotspot=where):
                self.assertTrue(holding, item)
                self.assertTrue(asking, ident)
            for key, topic in asking:
                with self.subTest(interview=ident, topic=key, item=item):
                    self.assertTrue(required_events(sample_files.get(topic, "dependencies")) & holding,
                                    sample_files.get(topic, "dependencies"))

    def test_talking_to_a_witness_or_an_expert_adds_a_card_of_the_scenes_case(self):
        # Talk adds the hotspot's operating item; without one the inventory
        # is asked for an empty id and refuses it with a line in the log.
        # Witnesses add theirs to the witnesses' page, experts too.
        items = sample_files.read("textures/pda/inventory/inventory_items.txt")
        checked = 0
        for relative in sample_files.walk("scenes", ".txt"):
            if "/hotspots_" not in relative:
                continue
            hotspots = sample_files.groups(sample_files.read(relative))
            # A hotspot that stands in for another of the same interview (the
            # witness while his tapes are unsolved) may leave the card to it.
            carded = {sample_files.get(h, "typedata.interview.interviewid") for _, h in hotspots
                      if sample_files.get(h, "data.multicursor.operatingid")}
            for key, hotspot in hotspots:
                interview = sample_files.get(hotspot, "typedata.interview.interviewid")
                if not interview:
                    continue
                case = int(re.match(r"scenes/case(\d+)/", relative).group(1))
                card = sample_files.get(hotspot, "data.multicursor.operatingid", "")
                if not card and interview in carded:
                    continue
                with self.subTest(hotspot=f"{relative} {key}", card=card):
                    self.assertEqual(sample_files.get(items, f"items.case{case}.{card}.type"), "witnesses")
                checked += 1
        self.assertGreaterEqual(checked, 7)

    def test_the_first_cases_last_interview_closes_it_and_leads_to_the_case_board(self):
        # The game closes case 1 when the interview named "117" (after its
        # data file) completes; a case-1 hotspot must start it, and the cut
        # scene after it must lead where the case selection opens.
        listed = dict(interview_list())
        finals = [ident for ident, entry in listed.items() if sample_files.get(entry, "data") == "117.txt"]
        self.assertEqual(len(finals), 1)
        starting = [where for where, ident in named_interviews() if ident == finals[0]]
        self.assertTrue(starting and all(where.startswith("scenes/case01/") for where in starting), starting)
        after = [entry for _, entry in sample_files.groups(sample_files.read("movies/cutscenes.txt"))
                 if (sample_files.get(entry, "triggertype") or "").lower() == "interview"
                 and sample_files.get(entry, "triggerinterview") == finals[0]]
        self.assertEqual(len(after), 1)
        self.assertIn("evt_case01_closed", sample_files.get(after[0], "dependencies"))
        self.assertTrue(sample_files.exists(f"movies/{sample_files.get(after[0], 'movie')}"))
        scene = sample_files.get(after[0], "targetscene")
        opens = "sta_caseselection_active|boolean|true"
        board = [key for relative in sample_files.walk(f"scenes/{scene}", ".txt") if "/hotspots_" in relative
                 for key, hotspot in sample_files.groups(sample_files.read(relative))
                 if opens in sample_files.get(hotspot, "data.multicursor.use.statechanges", "")]
        self.assertTrue(board, scene)

    def test_the_mode_buttons_lie_below_the_seventh_topic_row_inside_the_panel(self):
        # Once scrolled, the game keeps the topic list's top 45 into the
        # interface, and its band of 180 shows seven rows 30 apart whole.
        folder = "textures/interview"
        layout = sample_files.read(f"{folder}/interview_layout.txt")
        row_bottom = 45 + 180 + picture_size(f"{folder}/topic_n_left.tga")[1]
        panel = picture_size(f"{folder}/{sample_files.get(layout, 'groups.interface.sprites.s01.texture')}")
        buttons = sample_files.groups(sample_files.get(layout, "groups.modes.buttons", []))
        self.assertEqual(len(buttons), 5)
        for key, button in buttons:
            with self.subTest(button=sample_files.get(button, "id")):
                x, y = (int(v) for v in sample_files.get(button, "position").split("|"))
                width, height = picture_size(f"{folder}/{sample_files.get(button, 'states.st01.texture')}")
                self.assertGreaterEqual(y, row_bottom)
                self.assertLessEqual(y + height, panel[1])
                self.assertLessEqual(x + width, panel[0])


if __name__ == "__main__":
    unittest.main()
