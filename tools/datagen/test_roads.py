"""The roads model (roads.py) on small worlds written here: it finds a
shared hotspot that one case spends for another, a case whose map leaves
it stranded, a puzzle that opens once, a table of an author's mistakes
(references that lead nowhere, a case without the case board, a door past
a shut gate, a bad answer
or a chain of cut scenes that spends a key, an item or a log entry never
reached or reached only after another case, an item's LAB lit for nothing
or greyed while its result is waited for, a case that cannot be closed and
so a fourth case never started), a search that reaches its bound, and
passes worlds that keep their roads; its conditions read as the
game's script builder reads them."""

import os
import tempfile
import unittest
from unittest import mock

from datagen import proplist, roads


# Case 2's map: its hotel and the precinct.
CASE2_TAGS = [("tag_hotel", "case02/hotel_room"), ("tag_precinct", "precinct")]


def hotspot(ident, kind, enabled="script[true]", **parts):
    entry = [("type", kind), ("id", ident), ("enabled", enabled),
             ("boundary", [("type", "rectangle"), ("coords", "0|0|10|10"), ("position", "0|0")])]
    data = []
    if "cursor" in parts:
        data.append(("multicursor", [("position", "0|0")] + parts["cursor"]))
    if "lines" in parts:
        data.append(("voiceovers", parts["lines"]))
    entry.append(("data", data))
    if "typedata" in parts:
        entry.append(("typedata", parts["typedata"]))
    return entry


def action(enabled, *changes):
    return [("enabled", enabled)] + list(changes)


def door(ident, scene, viewpoint="vp01"):
    return hotspot(ident, "navigate", typedata=[("navigate", [("enabled", "script[true]"), ("sceneid", scene),
                                                              ("viewpointid", viewpoint),
                                                              ("cursordirection", "left")])])


def gated_door(ident, viewpoint, condition):
    """A door to another viewpoint of its scene, open while condition holds."""
    return hotspot(ident, "navigate", typedata=[("navigate", [
        ("enabled", "script[true]"), ("conditional", [("condition", condition)]), ("viewpointid", viewpoint),
        ("cursordirection", "right")])])


def tag(ident, scene, show="script[true]"):
    return [("id", ident), ("show", show),
            ("targets", [("t01", [("condition", "script[true]"), ("logic", f"gotoscene|{scene}")])])]


def table(enabled):
    """A table whose TAKE hands over the first case's key, once."""
    return hotspot("table", "general", enabled, cursor=[
        ("operatingid", "key"),
        ("look", action("script[false]")),
        ("collect", action("script[!event[evt_table_taken]]", ("doneevents", "evt_table_taken"))),
        ("use", action("script[false]")),
        ("analyze", action("script[false]")),
    ])


def witness():
    """A witness whose one answer opens the surveillance tapes."""
    return hotspot("witness", "interview", cursor=[("look", action("script[false]")),
                                                   ("collect", action("script[false]")),
                                                   ("use", action("script[false]")),
                                                   ("analyze", action("script[false]"))],
                   typedata=[("interview", [("enabled", "script[true]"), ("interviewid", "int_w")])])


def closer(case):
    """A thing in the case's first scene whose USE ends the case (raises the
    case control's final event), offered in that case only."""
    return (f"c{case}", hotspot(f"close{case}", "general", f"script[state[sta_selectedcase]=={case}]", cursor=[
        ("look", action("script[false]")), ("collect", action("script[false]")),
        ("use", action("script[true]", ("doneevents", roads.CASES[case]["final"]))),
        ("analyze", action("script[false]"))], lines=[("use", f"close{case}_line|tarno")]))


def write_world(root, riverbank, hotel, case2_tags, interview=None, landing=None,
                case3_tags=(("tag_hollis", "case03/brownstone"), ("tag_precinct", "precinct")), cutscenes=(),
                log=(("l01", "script[state[sta_selectedcase]==1]"),), key_lab="script[false]", messages=(),
                closing=(1, 2, 3)):
    firsts = {1: "riverbank", 2: "hotel", 3: "brownstone"}
    closers = {firsts[case]: [closer(case)] for case in closing}
    riverbank = list(riverbank) + closers.get("riverbank", [])
    hotel = list(hotel) + closers.get("hotel", [])
    files = {
        "scenes/precinct/scene.txt": [("defaultviewpoint", "vp01"),
                                      ("viewpoints", [("vp01", [("hotspots", "hotspots_vp01")])])],
        "scenes/precinct/hotspots_vp01.txt": [("1", hotspot("caseboard", "general", cursor=[
            ("look", action("script[false]")), ("collect", action("script[false]")),
            ("use", action("script[true]", ("statechanges", "sta_caseselection_active|boolean|true"))),
            ("analyze", action("script[false]"))]))],
        "scenes/case01/riverbank/hotspots_vp01.txt": riverbank,
        "scenes/case02/hotel_room/hotspots_vp01.txt": hotel,
        "scenes/case03/brownstone/hotspots_vp01.txt": closers.get("brownstone", []),
        "scenes/case04/victimshotel/hotspots_vp01.txt": [],
        # The key: the lab has nothing on it unless key_lab says otherwise.
        "textures/pda/inventory/inventory_items.txt": [("items", [("case1", [
            ("key", [("type", "evidence")] + ([("analyze", key_lab)] if key_lab else []))])])],
        "textures/pda/map_layout.txt": [("groups", [("maptags", [("groups", [
            ("case1", [("buttons", [("t1", tag("tag_riverbank", "case01/riverbank")),
                                    ("t2", tag("tag_precinct", "precinct"))])]),
            ("case2", [("buttons", [(f"t{i}", tag(*row)) for i, row in enumerate(case2_tags)])]),
            ("case3", [("buttons", [(f"t{i}", tag(*row)) for i, row in enumerate(case3_tags)])]),
            ("case4", [("buttons", [("t1", tag("tag_arden", "case04/victimshotel")),
                                    ("t2", tag("tag_precinct", "precinct"))])]),
        ])])])],
        "movies/cutscenes.txt": [(f"cs{i}", [("triggertype", "event"), ("triggerevent", trigger), ("movie", "m.bik"),
                                             ("doneevents", done)]) for i, (trigger, done) in enumerate(cutscenes)],
        "interviews/interviews.txt": [],
        "textures/pda/logdata.txt": [("case01", [(ident, [("text", "A line."), ("events", condition)])
                                                 for ident, condition in log])],
        "textures/profiler/profile_match.txt": [],
        "textures/pda/inventory/inventory_descriptions.txt": [],
        "textures/pda/phone_layout.txt": [],
        "textures/pda/phone_messages.txt": [("regular", [
            (ident, [("trigger", trigger), ("playedevent", f"evt_{ident}_played")]) for ident, trigger in messages])],
    }
    for scene in ("case01/riverbank", "case02/hotel_room", "case03/brownstone", "case04/victimshotel"):
        files[f"scenes/{scene}/scene.txt"] = [("defaultviewpoint", "vp01"),
                                              ("viewpoints", [("vp01", [("hotspots", "hotspots_vp01")])])]
    if interview:
        files["interviews/interviews.txt"] = [("int_w", [("data", "int_w.txt")])]
        files["interviews/int_w.txt"] = [("topics", [("t1", [
            ("dependencies", "script[true]"), ("doneevent", "evt_w_t1_done"),
            ("modes", interview if isinstance(interview, list) else [
                ("conf", [("type", "good"), ("statechanges", "sta_surveillancetapepuzzle_active|boolean|true")])]),
        ])])]
    if landing is not None:
        # The riverbank's second viewpoint, with the doors given.
        files["scenes/case01/riverbank/scene.txt"] = [("defaultviewpoint", "vp01"), ("viewpoints", [
            ("vp01", [("hotspots", "hotspots_vp01")]), ("vp02", [("hotspots", "hotspots_vp02")])])]
        files["scenes/case01/riverbank/hotspots_vp02.txt"] = landing
    for relative, entries in files.items():
        path = os.path.join(root, *relative.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(proplist.dumps(entries))


def faults_of(**world):
    with tempfile.TemporaryDirectory() as root:
        write_world(root, **world)
        return roads.check(roads.World(roads.Folder(root)))


class RoadsModelTest(unittest.TestCase):
    def test_a_spent_shared_hotspot_a_stranded_case_and_a_puzzle_that_opens_once_are_found(self):
        faults = faults_of(riverbank=[("1", table("script[true]")), ("2", witness())],
                           hotel=[("1", door("exit_riverbank", "case01/riverbank"))],
                           case2_tags=[("tag_precinct", "precinct")], interview=True)
        text = "\n".join(faults)
        # Case 2 reaches the table, whose key its inventory does not list.
        self.assertIn("case 2: case01/riverbank vp01: table COLLECT answers nothing", faults)
        # Having been taken there, the table no longer offers the first
        # case its key.
        self.assertIn("case 1 after case 2: items no longer reached: key", faults)
        self.assertIn("case 1 after case 2: actions no longer reached: case01/riverbank vp01: table COLLECT", faults)
        # Case 2's map leads only to the precinct, whose case board does not
        # choose the case being played; its door to the riverbank leads on
        # for good.
        self.assertIn("case 2: no way back to case02/hotel_room from precinct vp01", text)
        self.assertIn("case 2: no way back to case02/hotel_room from case01/riverbank vp01", text)
        # The answer that opened the tapes is not offered again.
        self.assertIn("case 1: the surveillance tapes, left unsolved, do not open again", faults)

    def test_a_world_whose_cases_keep_to_their_roads_holds(self):
        faults = faults_of(riverbank=[("1", table("script[state[sta_selectedcase]==1]"))], hotel=[],
                           case2_tags=[("tag_hotel", "case02/hotel_room"), ("tag_precinct", "precinct")])
        self.assertEqual(faults, [])

    def test_an_authors_mistakes_are_found(self):
        for name, edit, fault in (
                ("door to no scene", dict(hotel=[("1", door("exit_dock", "case02/dock"))]),
                 "case02/hotel_room vp01: exit_dock: no scene case02/dock"),
                ("door to no viewpoint", dict(hotel=[("1", door("exit_river", "case01/riverbank", "vp09"))]),
                 "case02/hotel_room vp01: exit_river: no viewpoint vp09 in case01/riverbank"),
                ("map tag to no scene", dict(case2_tags=CASE2_TAGS + [("tag_dock", "case02/dock")]),
                 "case 2 map tag tag_dock: no scene case02/dock"),
                ("event raised by nothing", dict(riverbank=[("1", table("script[!event[evt_table_moved]]"))]),
                 "event evt_table_moved: read by a condition, raised by nothing"),
                ("puzzle the model does not know", dict(interview=[
                    ("conf", [("type", "good"), ("statechanges", "sta_kitepuzzle_active|boolean|true")])],
                    hotel=[("1", witness())]),
                 "state sta_kitepuzzle_active: opens a puzzle the model does not know"),
                # (A case that closes leaves for the case board: this one
                # cannot.)
                ("no road to the case board", dict(case3_tags=[("tag_hollis", "case03/brownstone")], closing=(1, 2)),
                 "case 3: no road to the case board"),
                # A bad answer still raises its done events: case 2's
                # witness, answered badly, spends case 1's key.
                ("bad answer spends a key", dict(
                    riverbank=[("1", table("script[true]"))], hotel=[("1", witness())],
                    interview=[("decp", [("type", "bad"), ("doneevents", "evt_table_taken")])]),
                 "case 1 after case 2: items no longer reached: key"),
                # The answer's event starts a cut scene whose end starts
                # another, which takes the key.
                ("cut scene set off by a cut scene spends a key", dict(
                    riverbank=[("1", table("script[true]"))], hotel=[("1", witness())],
                    interview=[("decp", [("type", "bad"), ("doneevents", "evt_w_lied")])],
                    cutscenes=[("evt_w_lied", "evt_w_followed"), ("evt_w_followed", "evt_table_taken")]),
                 "case 1 after case 2: items no longer reached: key"),
                ("cut scene on a first visit spends a key", dict(
                    riverbank=[("1", table("script[true]"))],
                    cutscenes=[("evt_hotel_room_visited", "evt_table_taken")]),
                 "case 1 after case 2: items no longer reached: key"),
                # The steps to the landing open once the witness has
                # answered; the hotel's door leads onto the landing all the
                # same.
                ("door past a gate", dict(
                    riverbank=[("1", gated_door("exit_vp02", "vp02", "script[event[evt_w_t1_done]]")),
                               ("2", witness())],
                    landing=[("1", door("exit_vp01", "case01/riverbank"))],
                    hotel=[("1", door("exit_riverbank", "case01/riverbank", "vp02"))], interview=True),
                 "case 2: case01/riverbank vp02 is reached while its doors are shut "
                 "(script[event[evt_w_t1_done]])"),
                ("item never reached", dict(riverbank=[]), "case 1: item key is never reached"),
                # The key's LAB is lit, and nothing waits for what the lab
                # makes of it.
                ("LAB lit for nothing", dict(riverbank=[("1", table("script[true]"))], key_lab=None),
                 "case 1: inventory: key ANALYZE answers nothing"),
                ("LAB greyed while a message waits", dict(messages=[("msg_key_lab", "script[e[key_CL_R]]")]),
                 "case 1: item key keeps LAB greyed, but its CL result is waited for"),
                # Case 3 cannot be closed: nor is case 4 ever started.
                ("case end never reached", dict(closing=(1, 2)), "case 3: its end is never reached"),
                ("last case never reached", dict(closing=(1, 2)),
                 "case 4: never reached: no play of cases 1, 2, 3 closes them all"),
                ("log entry never shown", dict(log=[("l01", "script[state[sta_selectedcase]==4]")]),
                 "case 1: log entry l01 is never reached"),
                ("log entry shown only after another case",
                 dict(log=[("l01", "script[e[evt_hotel_room_visited]]")]),
                 "case 1: log entry l01 is reached only after case 2 was played"),
                # The table opens once the hotel was first loaded, which only
                # case 2 does.
                ("item reached only after another case",
                 dict(riverbank=[("1", table("script[e[evt_hotel_room_visited]]"))]),
                 "case 1: item key is reached only after case 2 was played")):
            with self.subTest(name):
                world = dict(riverbank=[], hotel=[], case2_tags=CASE2_TAGS)
                world.update(edit)
                self.assertIn(fault, faults_of(**world))

    def test_worlds_that_keep_their_promises_hold(self):
        for name, world in (
                # The hotel's first load raises its visited event, which
                # shows the way to the precinct.
                ("map tag shown after a first visit", dict(riverbank=[("1", table("script[true]"))], case2_tags=[
                    ("tag_hotel", "case02/hotel_room"),
                    ("tag_precinct", "precinct", "script[e[evt_hotel_room_visited]]")])),
                # The step that hands over the key also closes the case.
                ("goals of the step that closes the case", dict(
                    riverbank=[("1", hotspot("table", "general", cursor=[
                        ("operatingid", "key"), ("look", action("script[false]")),
                        ("collect", action("script[!event[evt_table_taken]]",
                                           ("doneevents", "evt_table_taken|evt_interview117_complete"))),
                        ("use", action("script[false]")), ("analyze", action("script[false]"))]))],
                    log=[("l01", "script[e[evt_case01_closed]]")])),
                # The key's LAB is lit: the lab's message waits for it.
                ("LAB answered by a message", dict(riverbank=[("1", table("script[true]"))], key_lab=None,
                                                   messages=[("msg_key_lab", "script[e[key_CL_R]]")]))):
            with self.subTest(name):
                full = dict(riverbank=[], hotel=[], case2_tags=CASE2_TAGS)
                full.update(world)
                self.assertEqual(faults_of(**full), [])

    def test_a_search_that_reaches_its_bound_fails(self):
        with mock.patch.object(roads, "MAX_STATES", 1):
            faults = faults_of(riverbank=[("1", table("script[true]")), ("2", witness())], hotel=[],
                               case2_tags=CASE2_TAGS, interview=True)
        self.assertIn("case 1: more than 1 states from case01/riverbank vp01; the search stopped there", faults)

    def test_conditions_read_as_the_game_reads_them(self):
        facts = roads.Facts(roads.State(1, None, frozenset({"a", "c"}), frozenset({("sta_n", "2")}), frozenset()))
        for text, value in (
                ("script[true]", True), ("false", False), ("script[e[a]]", True), ("event[b]", False),
                # "&" binds looser than "|": a&(b|c).
                ("script[e[a]&e[b]|e[c]]", True), ("script[e[b]|e[c]&e[b]]", False),
                ("script[!e[a]|e[c]]", True), ("script[!(e[a]&!e[b])]", False),
                ("script[state[sta_n]==2]", True), ("script[state[sta_n]>=3]", False),
                ("script[state[sta_missing]==0]", True)):
            with self.subTest(text=text):
                self.assertEqual(roads.Condition(text)(facts), value)


if __name__ == "__main__":
    unittest.main()
