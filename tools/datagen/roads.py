"""The sample's roads, checked by a model of the game read back from data/.

    python3 -m datagen.roads            (from tools/) check data/, exit 1 on a fault
    python3 -m datagen.roads --verbose  also print what each case reaches

The model reads the written data files through the small reader of
sample_files (not through the generator's own tables, so that a mistake in
what was written shows up): the scenes' viewpoints, their doors and signs
(navigate hotspots), the hotspots' actions with their enabling conditions,
the items they hand over and the events and states they raise and set, the
target hotspots and the items they take, the close-ups, the map tags of
each case, the cut-scene table, the interviews (intros, topics, bargaining)
and the phone directory of each case, the phone messages, and the items
each case's inventory lists. What the game's code does by itself is
declared here in CASES (the case selection and case control) and PUZZLES
(which state opens a puzzle and what solving it does).

A state of the model is the case being played, the place (scene, viewpoint
and the screen over it: a close-up, a puzzle or an interview), the events
and states set and the items held. From each case's first scene a
breadth-first search follows every road a player can take: doors, map
tags, every action a hotspot offers, interview answers good and bad,
puzzles opened and solved, the case board. A scene's first load raises its
visited event. An action that changes nothing a player could lose
and leaves the place is taken at once, without the other orders; everything
else branches. Each case is explored from a new game and again after the
other cases were played before it, in every order (events and states
persist across the cases of one game); the fourth case once cases 1, 2
and 3 were played and closed in that order.

What that reduction assumes: an action that stays in the case, changes no
state's value and raises or sets nothing that a condition of another step
reads negatively takes nothing from any other step, so taking it first
loses no road. An action that opens a gate (raises or sets what the
condition of a door within a scene reads) is not taken at once: the roads
that pass the shut gate are looked for. It does not hold in general: another step may take such an
action away (an event that disables its hotspot), and the orders that skip
it are then never met. A spoil that needs such an order is not seen. The
goals that show once a condition holds are looked for in every state met,
those that the reduction passes through included.

The searches are bounded (MAX_STATES states per play, MAX_PREFIX_STATES
ways to leave the cases played before); a search that reaches its bound
fails the check and says where.

It reports:
- a reference that leads nowhere: a door, map tag, cut scene or puzzle
  naming a scene or viewpoint that does not exist, a movie file, an
  interview or an inventory item that nothing defines, an event that a
  condition reads and nothing raises, a puzzle's activation state that
  PUZZLES does not know;
- a case from which no road leads to the case board;
- a case of the first three whose end (its closed event) no road reaches,
  and a fourth case that no play of the first three, one after another,
  reaches: the fourth is explored from the end of such a play, where the
  case selection starts it;
- a place of a case from which no road leads back to the case's first
  scene (the case board, which leaves the case, does not count);
- a viewpoint whose doors from the rest of its scene all open only under a
  condition, reached by another road (a door from another scene, a cut
  scene) while none of those conditions holds;
- an action a hotspot or an inventory item offers that answers nothing: no
  item of the case arrives, no line plays, nothing is shown or changes on
  the screen, the player does not move; an item's LAB (lit while its
  "analyze" condition holds and an expert of its subpanel has not had it
  yet) answers when an expert's topic, a phone message or the item's
  description waits for a result it sends;
- an item whose LAB is never lit while an expert's result on it is waited
  for;
- an item of a case's inventory, a puzzle, an entry or an action the case
  reaches that the case no longer reaches after another case was played
  before it;
- a goal of a case that the case never reaches, or reaches only after
  another case was played before it: each item its inventory lists, and
  each log entry, profile match, second description and phone entry of
  the case, reached once its condition holds (UNREACHED lists those kept
  on purpose, with the reason).
"""

import argparse
import collections
import functools
import itertools
import os
import re
import sys

from . import sample_files
from .sample_files import groups

_MISSING = object()
_LOOKUPS = {}


def get(entries, dotted, default=None):
    """sample_files.get, remembered: the model asks the same entries the
    same questions many times. The entries are held with the answer, so
    that their identity stays theirs."""
    key = (id(entries), dotted)
    found = _LOOKUPS.get(key)
    if found is None:
        found = _LOOKUPS[key] = (entries, sample_files.get(entries, dotted, _MISSING))
    return default if found[1] is _MISSING else found[1]

# ---- What the game's code does by itself.

# The case selection's table and the case control's final events.
CASES = {
    1: dict(first="case01/riverbank", intro="case1_intro_played", closed="evt_case01_closed",
            final="evt_interview117_complete", review="001_all.bik"),
    2: dict(first="case02/hotel_room", intro="case2_intro_played", closed="evt_case02_closed",
            final="evt_interview218_complete", review="002_all.bik"),
    3: dict(first="case03/brownstone", intro="case3_intro_played", closed="evt_case03_closed",
            final="evt_interview321_complete", review="003_all.bik"),
}
# The fourth case starts by itself once the first three are closed; its play
# is checked on its own (its roads and answers).
LAST_CASE = {4: dict(first="case04/victimshotel", closed="evt_case04_closed", final="bargainingsolved_415_done")}
SELECTED = "sta_selectedcase"
CASE_SELECTION = "sta_caseselection_active"
PROFILER = "sta_profiler_active"


class Puzzle:
    """A puzzle screen: its activation state, what solving it raises, sets
    and hands over, and the cut scene it plays (scene, viewpoint, the state
    set at its end). solved_test: the event or state (name, value) that
    records the solution (the puzzle counts as solved once it is set)."""

    def __init__(self, name, events=(), states=(), item=None, cut=None, solved=None):
        self.name = name
        self.events = list(events)
        self.states = list(states)
        self.item = item
        self.cut = cut
        self.solved = solved or (("e", self.events[0]) if self.events else None)


PUZZLES = {
    "sta_cigarbandpuzzle_active": Puzzle("cigar bands", ["evt_cigarbands_solved"], item="1cn05"),
    "sta_paintingpuzzle_active": Puzzle("painting", states=[("sta_1cs09", "solved")],
                                        cut=("case01/quellardsecretapt", "vp_bedroom", "sta_cu_1cs08_visible"),
                                        solved=("s", ("sta_1cs09", "solved"))),
    "sta_keypadpuzzle_active": Puzzle("keypad", ["evt_1cs10_solved"],
                                      cut=("case01/quellardsecretapt", "vp_start", None)),
    "sta_slideboxpuzzle_active": Puzzle("lock box", cut=("case01/dollansapt", "vp_bedroom", "sta_cu_1fd03_visible"),
                                        solved=("e", "evt_cu_1fd03_opened")),
    "sta_floorsafepuzzle_active": Puzzle("floor safe", ["evt_floorsafe_solved"],
                                         cut=("case01/quellardapt", "vp_kitchen", "sta_cu_1ca12_visible")),
    "sta_receiptpuzzle_active": Puzzle("receipt", ["evt_receiptpuzzle_solved"]),
    "sta_tolmeboxpuzzle_active": Puzzle("Tolme box",
                                        cut=("case02/orsel_apt_upstairs", "vp_stairs_bedroom", "sta_2ls16c_visible"),
                                        solved=("e", "evt_cu_2ls16c_opened")),
    "sta_roomservicepuzzle_active": Puzzle("room-service receipt", ["evt_roomservice_solved"],
                                           cut=("case02/hotel_room", "vp_dead_body", "sta_cu_2st07_visible")),
    "sta_baseballbatpuzzle_active": Puzzle("bat", ["evt_baseballbatpuzzle_solved"], item="3wh02"),
    "sta_pcdesktoppuzzle_active": Puzzle("desktop", ["evt_desktoppuzzle_solved"]),
    "sta_harppuzzle_active": Puzzle("harp", ["evt_harppuzzle_solved"],
                                    cut=("case02/hadrow_upstairs", "vp_bedroom", "sta_cu_2sh10_visible")),
    "sta_vorstanepuzzle_active": Puzzle("name plate", ["evt_vorstanepuzzle_solved"], item="2ls08_re"),
    "sta_selbreyphotopuzzle_active": Puzzle("holiday photos", ["evt_selbreyphotopuzzle_solved"],
                                            cut=("case03/selbrey", "vp_kitbath", "sta_3tc02_visible")),
    "sta_hotelwindowpuzzle_active": Puzzle("hotel window", ["evt_hotelwindowpuzzle_solved"]),
    "sta_poboxpuzzle_active": Puzzle("PO box", ["evt_poboxpuzzle_solved"],
                                     cut=("case04/upsstore", "vp_mailboxesleft", "sta_cu_4mb02_visible")),
    "sta_surveillancetapepuzzle_active": Puzzle("surveillance tapes", ["evt_surveillancetapespuzzle_solved"]),
    "sta_crosswordpuzzle_active": Puzzle("crossword", ["evt_crosswordpuzzle_solved"]),
}
# Items the puzzles' code hands out when a state takes a value, unless the
# guard state holds: the painting's alarm panel, as the hotspot switches it
# off before the painting is opened.
STATE_ITEMS = {("sta_1cs03", "off"): ("1cs03", ("sta_1cs09", "solved"))}
# Puzzles whose solving needs items held: the receipt its three pieces, the
# hotel window the polaroid.
PUZZLE_NEEDS = {"sta_receiptpuzzle_active": ("3tc07", "3tc08", "3tc09"), "sta_hotelwindowpuzzle_active": ("3pm17",)}
# The receipt counts a piece as added once its use on the lamp target is
# recorded (its scene event).
RECEIPT_PIECES = {"3tc07": "evt_used_3tc07_hs_lamptarget", "3tc08": "evt_used_3tc08_hs_lamptarget",
                  "3tc09": "evt_used_3tc09_hs_lamptarget"}
# The clue map opens by itself while its clue lines are spoken; it is solved
# once its four clues were found (the close-up line and three answers).
MAP_CLUES = {"evt_1ce09_tn_sounddone": "evt_mappuzzle_sandcastle", "sta_interview_113_2a2_ch": "evt_mappuzzle_gate",
             "sta_interview_114_2a2_il": "evt_mappuzzle_tombstone", "sta_interview_115_2a2_fg": "evt_mappuzzle_zammaro"}

MODES = ("conf", "decp", "flat", "stra", "empa")
# What the game's code reads beside the data's conditions.
KEPT = {SELECTED, "evt_mappuzzle_solved", "evt_cases123_solved"} | set(MAP_CLUES) | set(MAP_CLUES.values()) \
    | set(RECEIPT_PIECES.values()) | {row[k] for row in CASES.values() for k in ("intro", "closed")} \
    | {p.solved[1] if p.solved[0] == "e" else p.solved[1][0] for p in PUZZLES.values() if p.solved}
KEPT_PATTERN = re.compile(r"(_played$|^bargaining_.*_active$|^noinfo_|_(cl|re|su)_s$|^int.*_(conf|decp|flat|stra|empa)$"
                          r"|^\w+_\w+_(conf|decp|flat|stra|empa)$)")
EXPERT_LETTERS = {"evidence": ("CL", "RE"), "documents": ("CL", "RE"), "witnesses": ("SU", "RE")}

# Bounds of the search: states per case's play, and prefix states kept for
# the plays that follow another case.
MAX_STATES = 60000
MAX_PREFIX_STATES = 400


# ---- Conditions: the script texts of the data, read as the game's script
# builder reads them ("&" binds looser than "|", every operator splits at its
# last occurrence; brackets and parentheses are taken out first).

OPERATOR_GROUPS = [["&", "|"], ["<=", ">=", "!=", "<", ">", "!", "==", ], ["+", "-"], ["*", "/"]]


_CONDITIONS = {}


def cond(text):
    """The condition of a text, built once."""
    found = _CONDITIONS.get(text)
    if found is None:
        found = _CONDITIONS[text] = Condition(text)
    return found


class Condition:
    def __init__(self, text):
        self.text = text or ""
        body = self.text
        if body[:7].lower() == "script[":
            end = _match(body, 6, "[", "]")
            if end is not None:
                body = body[7:end]
        self.tree = _build(body)
        self.events, self.states, self.negated = set(), set(), set()
        _names(self.tree, self.events, self.states, self.negated, False)

    def __call__(self, world_state):
        return _truth(_value(self.tree, world_state))


def _match(text, start, opening, closing):
    depth = 0
    for i in range(start, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing:
            depth -= 1
            if depth == 0:
                return i
    return None


def _build(text):
    if text.lower() == "true":
        return ("const", True)
    if text.lower() == "false":
        return ("const", False)
    # Take out bracketed names and parenthesised groups.
    table = []
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c in "[(":
            end = _match(text, i, c, "]" if c == "[" else ")")
            if end is None:
                out.append(text[i:])
                break
            table.append(text[i + 1:end])
            tag = f"@{len(table) - 1}@"
            out.append(f"[{tag}]" if c == "[" else tag)
            i = end + 1
        else:
            out.append(c)
            i += 1
    flat = "".join(out)
    return _split(flat, table)


def _split(flat, table):
    for group in OPERATOR_GROUPS:
        for op in group:
            at = flat.rfind(op)
            if at < 0:
                continue
            if op == "!" and flat[at:at + 2] == "!=":
                continue
            left, right = flat[:at], flat[at + len(op):]
            return ("op", op, _split(left, table) if left else None, _split(right, table) if right else None)
    leaf = flat
    m = re.fullmatch(r"@(\d+)@", leaf)
    if m:
        return _build(table[int(m.group(1))])
    m = re.match(r"(event|e|state|s)\[@(\d+)@\]", leaf, re.I)
    if m:
        kind = "event" if m.group(1).lower() in ("event", "e") else "state"
        return (kind, table[int(m.group(2))].lower())
    if leaf[:1].isdigit():
        return ("const", float(re.match(r"[0-9.]*", leaf).group(0) or 0))
    return ("const", leaf)


def _names(tree, events, states, negated, under_not):
    if tree is None:
        return
    if tree[0] == "event":
        events.add(tree[1])
        if under_not:
            negated.add(("e", tree[1]))
    elif tree[0] == "state":
        states.add(tree[1])
        # A state compared with a value can turn false when it is set.
        negated.add(("s", tree[1]))
    elif tree[0] == "op":
        flips = tree[1] in ("!", "!=")
        _names(tree[2], events, states, negated, under_not)
        _names(tree[3], events, states, negated, under_not != flips)


def _truth(value):
    if isinstance(value, str):
        return value.lower() == "true"
    return bool(value)


def _number(value):
    if isinstance(value, bool):
        return 1.0 if value else 0.0
    if isinstance(value, (int, float)):
        return float(value)
    try:
        return float(value)
    except (TypeError, ValueError):
        return None


def _value(tree, ws):
    kind = tree[0]
    if kind == "const":
        return tree[1]
    if kind == "event":
        return tree[1] in ws.events
    if kind == "state":
        return ws.state(tree[1])
    op, a, b = tree[1], tree[2], tree[3]
    va = _value(a, ws) if a is not None else None
    vb = _value(b, ws) if b is not None else None
    if op == "&":
        return _truth(va) and _truth(vb)
    if op == "|":
        return _truth(va) or _truth(vb)
    if op == "!":
        return not _truth(vb)
    if op in ("==", "!="):
        na, nb = _number(va), _number(vb)
        same = (na == nb) if na is not None and nb is not None else str(va).lower() == str(vb).lower()
        return same if op == "==" else not same
    na, nb = _number(va) or 0.0, _number(vb) or 0.0
    return {"<": na < nb, ">": na > nb, "<=": na <= nb, ">=": na >= nb,
            "+": na + nb, "-": na - nb, "*": na * nb, "/": na / nb if nb else 0.0}[op]


# ---- The abstract state.

State = collections.namedtuple("State", "case place events states items")
# place: (scene, viewpoint, screen); screen None, ("closeup", id),
# ("puzzle", activation state, screen under it) or ("interview", id, phone).


class Facts:
    """The events and states of a model state, as conditions read them."""

    def __init__(self, state):
        self.events = state.events
        self.states = dict(state.states)

    def state(self, name):
        value = self.states.get(name)
        if value is None:
            return 0.0
        if value in ("true", "false"):
            return value == "true"
        number = _number(value)
        return number if number is not None else value


def voice_ids(text):
    """The voice-line id and speaker of a list "id|speaker|easy id"."""
    parts = (text or "").split("|")
    return parts[0], (parts[1] if len(parts) > 1 else "tarno")


def base_id(line):
    return line.split(".")[0]


def _holds(condition):
    return lambda state, facts: condition(facts)


def _first(case, item, tests, ident):
    """Whether, with the item held, the first of tests (ident, condition)
    that holds is ident's."""
    def shown(state, facts):
        if (case, item) not in state.items:
            return False
        return next((key for key, condition in tests if condition(facts)), None) == ident
    return shown


# ---- Reading the world.

class World:
    """What the data folder declares, read through reader (sample_files, or
    a Folder of another data folder)."""

    def __init__(self, reader=sample_files):
        self.files = reader
        self.items = {}  # case -> {key: type}
        self.lab = {}  # case -> {key: condition of its LAB}
        self.read_items()
        self.scenes = {}  # scene -> {"default": vp, "viewpoints": {vp: {...}}}
        self.read_scenes()
        self.tags = {}  # case -> [tag dicts]
        self.read_map()
        self.cutscenes = self.files.read("movies/cutscenes.txt")
        # The events and states whose raising or setting starts a cut scene.
        self.cut_triggers = {(get(entry, key) or "").lower() for _, entry in groups(self.cutscenes)
                             for key in ("triggerevent", "triggerstate")} - {""}
        self.interviews = {}
        self.read_interviews()
        self.phone = {}  # case -> [entries]
        self.read_phone()
        self.messages = []
        self.read_messages()
        self.entries = collections.defaultdict(list)  # case -> [(goal, test of a state and its facts)]
        self.read_entries()
        self.negated = collections.defaultdict(set)  # ("e"|"s", name) -> readers
        self.collect_negated()
        self.read_names = self.names_read()
        # The topic rows' done events, which the interviews read.
        self.topic_events = {(get(topic, "doneevent") or "").lower() for data in self.interviews.values()
                             for _, topic in groups(get(data, "topics", []))}

    def names_read(self):
        """The events and states that some condition of the data reads (and
        self.events_read, the events among them)."""
        found = set()
        self.events_read = set()
        pattern = re.compile(r"\b(event|e|state|s)\[([^\]\[]+)\]", re.I)
        for relative in self.sample_files():
            with open(self.files.path(relative), encoding="latin-1") as f:
                for kind, name in pattern.findall(f.read()):
                    found.add(name.lower())
                    if kind.lower() in ("event", "e"):
                        self.events_read.add(name.lower())
        return found

    def sample_files(self):
        """The data's text files, the tests' folders left out."""
        return [relative for relative in self.files.walk("", ".txt")
                if "/test/" not in f"/{relative}" and not relative.startswith("test/")]

    @functools.cached_property
    def gates(self):
        """The viewpoints whose every door from the rest of their scene
        opens only while its condition holds (the riverbank's steps to the
        landing): (scene, viewpoint) -> the conditions of those doors."""
        doors = collections.defaultdict(list)
        for scene, description in self.scenes.items():
            for spots in description["viewpoints"].values():
                for spot in spots["hotspots"]:
                    nav = get(spot, "typedata.navigate")
                    if get(spot, "type", "").lower() != "navigate" or nav is None:
                        continue
                    if (get(nav, "sceneid") or scene) != scene or not get(nav, "viewpointid"):
                        continue
                    doors[(scene, get(nav, "viewpointid"))].append(get(nav, "conditional.condition") or "")
        return {place: conditions for place, conditions in doors.items() if all(conditions)}

    @functools.cached_property
    def gate_flags(self):
        """The events and states that the gates' conditions read, as ("e",
        name) and ("s", name): a step that raises or sets one is never taken
        at once, so that the roads before the gate opens are followed too."""
        pattern = re.compile(r"\b(event|e|state|s)\[([^\]\[]+)\]", re.I)
        return {(kind[0].lower(), name.lower()) for conditions in self.gates.values() for text in conditions
                for kind, name in pattern.findall(text)}

    @functools.cached_property
    def fields(self):
        """Every (key, text) field of the data's text files, at any depth,
        the key in lower case."""
        found = []

        def walk(entries):
            for key, value in entries if isinstance(entries, list) else ():
                if isinstance(value, list):
                    walk(value)
                elif isinstance(value, str):
                    found.append((str(key).lower(), value))

        for relative in self.sample_files():
            walk(self.files.read(relative))
        return found

    @functools.lru_cache(maxsize=None)
    def relevant(self, name):
        """Whether an event or state is kept in the model's states: read by a
        condition, or read by the game's code (look lines heard, answers
        given, evidence sent, bargaining, interviews done, cases, puzzles)."""
        if name in self.read_names or name in KEPT or name in self.topic_events or name in self.cut_triggers:
            return True
        return bool(KEPT_PATTERN.search(name))

    # -- files
    def read_items(self):
        entries = self.files.read("textures/pda/inventory/inventory_items.txt")
        for key, items in groups(get(entries, "items", [])):
            case = int(key[4:])
            self.items[case] = {name: get(entry, "type", "") for name, entry in groups(items)}
            # The condition under which the item's LAB is lit (while an
            # expert still waits for it).
            self.lab[case] = {name: cond(get(entry, "analyze") or "script[true]") for name, entry in groups(items)}

    def read_scenes(self):
        for relative in self.files.walk("scenes", "scene.txt"):
            scene = relative[len("scenes/"):-len("/scene.txt")]
            if scene.startswith("test"):
                continue
            description = self.files.read(relative)
            viewpoints = {}
            for vp, entry in groups(get(description, "viewpoints", [])):
                spot_file = get(entry, "hotspots")
                spots = []
                if spot_file and self.files.exists(f"scenes/{scene}/{spot_file}.txt"):
                    spots = [spot for _, spot in groups(self.files.read(f"scenes/{scene}/{spot_file}.txt"))]
                closeups = {}
                closeup_file = get(entry, "closeups")
                if closeup_file and self.files.exists(f"scenes/{scene}/{closeup_file}"):
                    for _, closeup in groups(self.files.read(f"scenes/{scene}/{closeup_file}")):
                        closeups[get(closeup, "id", "")] = closeup
                viewpoints[vp] = {"hotspots": spots, "closeups": closeups}
            defaults = [(get(e, "id", "").lower(), get(e, "value", "").lower())
                        for _, e in groups(get(description, "defaultstates", []))]
            self.scenes[scene] = {"default": get(description, "defaultviewpoint") or next(iter(viewpoints), ""),
                                  "viewpoints": viewpoints, "defaultstates": defaults}

    def read_map(self):
        layout = self.files.read("textures/pda/map_layout.txt")
        for key, entries in groups(get(layout, "groups.maptags.groups", [])):
            case = int(key[4:])
            tags = []
            for _, tag in groups(get(entries, "buttons", [])):
                ident = get(tag, "id", "")
                targets = [(cond(get(t, "condition", "")), get(t, "logic", "").split("|"))
                           for _, t in groups(get(tag, "targets", []))]
                tags.append(dict(id=ident, show=cond(get(tag, "show", "")), targets=targets,
                                 event=(get(tag, "selectedevent") or f"evt_maptag_{ident}").lower()))
            self.tags[case] = tags

    def read_interviews(self):
        listing = self.files.read("interviews/interviews.txt")
        self.listed_interviews = {name for name, _ in groups(listing)}
        for name, entry in groups(listing):
            data = get(entry, "data")
            if not data or not self.files.exists(f"interviews/{data}"):
                continue
            self.interviews[name] = self.files.read(f"interviews/{data}")

    def read_phone(self):
        layout = self.files.read("textures/pda/phone_layout.txt")
        for key, entries in groups(get(layout, "groups.g07-directory_content", [])):
            case = int(key[4:])
            self.phone[case] = [dict(id=get(e, "id", k), enabled=cond(get(e, "enabled", "")),
                                     interview=get(e, "interview", ""), name=get(e, "name", ""))
                                for k, e in groups(entries)]

    def read_messages(self):
        table = self.files.read("textures/pda/phone_messages.txt")
        for key, entry in groups(get(table, "regular", [])):
            trigger = get(entry, "trigger")
            if trigger:
                self.messages.append(dict(id=key, trigger=cond(trigger),
                                          played=(get(entry, "playedevent") or "").lower()))

    def read_entries(self):
        """What a case shows once its condition holds, each as a test of a
        state and its facts: the log's entries, the phone directory's
        entries, the profiler's matches (the first test of a witness held
        that holds shows) and the items' second descriptions (the first
        variant of an item held whose "active" holds shows; a variant
        without one ends the search)."""
        for key, entries in groups(self.files.read("textures/pda/logdata.txt")):
            for ident, entry in groups(entries):
                self.entries[int(key[4:])].append((f"log entry {ident}", _holds(cond(get(entry, "events", "")))))
        for case, entries in self.phone.items():
            for entry in entries:
                self.entries[case].append((f"phone entry {entry['id']}", _holds(entry["enabled"])))
        for key, witnesses in groups(self.files.read("textures/profiler/profile_match.txt")):
            case = int(key[4:])
            for witness, matches in groups(witnesses):
                tests = []
                for ident, match in groups(matches):
                    depend = get(match, "depend") or ""
                    if not depend or get(match, "viability") is None:
                        continue
                    if depend[:6].lower() != "script":
                        depend = f"script[e[{depend}]]"
                    tests.append((ident, cond(depend)))
                for ident, _ in tests:
                    self.entries[case].append((f"profile match {witness} {ident}",
                                               _first(case, witness.lower(), tests, ident)))
        cases = {key.lower(): case for case, items in self.items.items() for key in items}
        self.descriptions = self.files.read("textures/pda/inventory/inventory_descriptions.txt")
        for item, versions in groups(self.descriptions):
            case = cases.get(item.split("_")[0].lower())
            variants = []
            for ident, version in groups(versions):
                if not get(version, "active"):
                    break
                variants.append((ident, cond(get(version, "active"))))
            for ident, _ in variants if case is not None else ():
                self.entries[case].append((f"description {item} {ident}", _first(case, item.lower(), variants, ident)))

    def collect_negated(self):
        """Which events and states conditions read negatively (a flag whose
        setting can take something away), and by whom."""
        def note(condition, reader):
            for name in condition.negated:
                self.negated[name].add(reader)

        for scene, info in self.scenes.items():
            for vp, space in info["viewpoints"].items():
                for spot in self.spots_of(space):
                    reader = self.reader(scene, spot)
                    for path in ("enabled", "typedata.navigate.conditional.condition", "display.visible"):
                        if get(spot, path):
                            note(cond(get(spot, path)), reader)
                    for action in ("look", "collect", "use", "analyze"):
                        text = get(spot, f"data.multicursor.{action}.enabled")
                        if text:
                            note(cond(text), reader)
        for case, tags in self.tags.items():
            for tag in tags:
                note(tag["show"], ("tag", tag["id"]))
                for condition, _ in tag["targets"]:
                    note(condition, ("tag", tag["id"]))
        for key, entry in groups(self.cutscenes):
            if get(entry, "dependencies"):
                note(cond(get(entry, "dependencies")), ("cut", key))
        for name, data in self.interviews.items():
            for key, topic in groups(get(data, "topics", [])):
                if get(topic, "dependencies"):
                    note(cond(get(topic, "dependencies")), ("topic", name, key))
            for key, intro in groups(get(data, "intros", [])):
                if get(intro, "dependencies"):
                    note(cond(get(intro, "dependencies")), ("intro", name, key))
        for case, entries in self.phone.items():
            for entry in entries:
                note(entry["enabled"], ("phone", entry["id"]))

    @staticmethod
    def reader(scene, spot):
        """Who reads a hotspot's conditions: the puzzle it opens, when its
        use opens one, else the hotspot."""
        for name, _ in triples(get(spot, "data.multicursor.use.statechanges")):
            if name.lower() in PUZZLES:
                return ("puzzle", name.lower())
        return (scene, get(spot, "id", ""))

    @staticmethod
    def spots_of(space):
        yield from space["hotspots"]
        for closeup in space["closeups"].values():
            for _, spot in groups(get(closeup, "hotspots", [])):
                yield spot

    def first_place(self, case):
        return self.first_place_of(CASES[case]["first"])

    def first_place_of(self, scene):
        return (scene, self.scenes[scene]["default"], None)

    def closeup_owner(self, scene, trigger, here=None):
        """The viewpoint of the scene whose close-up opens on the state (the
        viewpoint here first)."""
        viewpoints = self.scenes.get(scene, {}).get("viewpoints", {})
        for vp, space in sorted(viewpoints.items(), key=lambda item: item[0] != here):
            for ident, closeup in space["closeups"].items():
                if (get(closeup, "triggerstate") or "").split("|")[0].lower() == trigger:
                    return vp, ident
        return None


# ---- The game's moves.

class Step:
    """A transition: its label, the state it leads to, whether it is an
    action to check for an answer and what answered, and whether it leaves
    the case's play (the case board, the case closed)."""

    def __init__(self, label, state, checked=False, answers=(), leaves=None, owner=()):
        self.label = label
        self.owner = set(owner)
        self.state = state
        self.checked = checked
        self.answers = list(answers)
        self.leaves = leaves


class Model:
    """The game's moves over the model's states, and the search."""

    def __init__(self, world):
        self.world = world
        self.reached = None
        self.stuck = {}
        self.bypassed = {}  # (scene, viewpoint) -> a state there with its doors shut
        self.opened_in = {}
        self.targets = set()  # set of goals noted while exploring
        self.bounds = set()  # the searches that reached a bound, as faults
        self.touched = set()
        self._steps = {}  # state -> (steps, goals noted)
        self._noting = None
        self._components = {}  # state -> (component, moves, goals noted by their steps)

    # -- effects
    def new_state(self, state, events=(), states=(), items=(), place=None, case=None):
        ev = set(state.events)
        st = dict(state.states)
        answers = []
        added_events, changed_states = [], []
        queue = [("e", e.lower()) for e in events if e] + [("s", (n.lower(), str(v).lower())) for n, v in states if n]
        while queue:
            kind, what = queue.pop(0)
            if kind == "e":
                if what in ev:
                    continue
                ev.add(what)
                added_events.append(what)
                if what in MAP_CLUES:
                    queue.append(("e", MAP_CLUES[what]))
            else:
                name, value = what
                st[name] = value
                changed_states.append((name, value))
                if name in MAP_CLUES and value == "true":
                    queue.append(("e", MAP_CLUES[name]))
        case_now = state.case if case is None else case
        held = set(state.items)
        items = list(items)
        for (name, value), (item, guard) in STATE_ITEMS.items():
            if (name, value) in changed_states and st.get(guard[0]) != guard[1]:
                items.append(item)
        for key in items:
            if not key:
                continue
            base = key.split("_")[0] if len([p for p in key.split("_") if p]) == 2 else key
            if base in self.world.items.get(case_now, {}):
                if (case_now, key.lower()) not in held:
                    held.add((case_now, key.lower()))
                    answers.append(f"item {key}")
        # The map's clues: all four found and the map shown solves it.
        clues = ("evt_mappuzzle_sandcastle", "evt_mappuzzle_gate", "evt_mappuzzle_tombstone", "evt_mappuzzle_zammaro")
        if all(c in ev for c in clues) and "evt_mappuzzle_solved" not in ev:
            ev.add("evt_mappuzzle_solved")
            added_events.append("evt_mappuzzle_solved")
        keep = self.world.relevant
        kept_events = [e for e in added_events if keep(e)]
        events_now = state.events.union(kept_events) if kept_events else state.events
        states_now = state.states
        if any(keep(n) for n, _ in changed_states):
            states_now = frozenset((n, v) for n, v in st.items() if keep(n))
        items_now = frozenset(held) if len(held) != len(state.items) else state.items
        new = State(case_now, place or state.place, events_now, states_now, items_now)
        return new, answers, added_events, changed_states

    def shown_changes(self, before, after):
        """Whether something on the screen of the place changed: a hotspot's
        picture shown or hidden."""
        scene, vp, screen = after.place
        space = self.world.scenes.get(scene, {}).get("viewpoints", {}).get(vp)
        if space is None:
            return False
        fb, fa = Facts(before), Facts(after)
        for spot in self.world.spots_of(space):
            text = get(spot, "display.visible")
            if text and cond(text)(fb) != cond(text)(fa):
                return True
        return False

    # -- the steps from a state
    def steps(self, state):
        """The steps from a state, worked out once: the searches ask for the
        same states' steps many times. The goals noted while they are
        worked out are noted again at every later asking."""
        found = self._steps.get(state)
        if found is None:
            noted, self._noting = self._noting, []
            found = self._steps[state] = (self.work_out_steps(state), self._noting)
            self._noting = noted
        if self.reached is not None:
            self.reached.update(found[1])
        return found[0]

    def work_out_steps(self, state):
        scene, vp, screen = state.place
        facts = Facts(state)
        out = []
        if screen is None:
            out += self.scene_steps(state, facts)
            out += self.pda_steps(state, facts)
        elif screen[0] == "closeup":
            out += self.closeup_steps(state, facts, screen[1])
        elif screen[0] == "puzzle":
            out += self.puzzle_steps(state, facts, screen)
        elif screen[0] == "interview":
            out += self.interview_steps(state, facts, screen)
        elif screen[0] == "caseselection":
            out += self.case_selection_steps(state, facts)
        elif screen[0] == "profiler":
            out.append(Step("profiler: back", state._replace(place=(scene, vp, None))))
        return out

    def space(self, state):
        scene, vp, _ = state.place
        return self.world.scenes.get(scene, {}).get("viewpoints", {}).get(vp, {"hotspots": [], "closeups": {}})

    def holdable(self, state, facts):
        """Items the player can hold: the case's inventory, and the operating
        items of the hotspots here whose use puts them in his hand."""
        held = {key for case, key in state.items if case == state.case}
        for spot in self.space(state)["hotspots"]:
            if get(spot, "type", "").lower() == "general" and cond(get(spot, "enabled", ""))(facts):
                item = get(spot, "data.multicursor.operatingid")
                if item and cond(get(spot, "data.multicursor.use.enabled", "script[true]"))(facts):
                    held.add(item.lower())
        return held

    def scene_steps(self, state, facts):
        scene, vp, _ = state.place
        out = []
        for spot in self.space(state)["hotspots"]:
            if not cond(get(spot, "enabled", ""))(facts):
                continue
            kind = get(spot, "type", "").lower()
            ident = get(spot, "id", "")
            if kind == "navigate":
                out += self.navigate(state, facts, spot)
            elif kind == "target":
                out += self.target(state, facts, spot)
            elif kind in ("general", "interview"):
                out += self.cursor_actions(state, facts, spot, closeup=None)
        return out

    def navigate(self, state, facts, spot):
        scene, vp, _ = state.place
        ident = get(spot, "id", "")
        nav = get(spot, "typedata.navigate", [])
        condition = get(nav, "conditional.condition")
        if condition and not cond(condition)(facts):
            return []
        target_scene = get(nav, "sceneid") or scene
        target_vp = get(nav, "viewpointid") or self.world.scenes.get(target_scene, {}).get("default", "")
        if target_scene not in self.world.scenes:
            return []
        new, _, _, _ = self.new_state(state, place=(target_scene, target_vp, None))
        return [Step(f"{scene} {vp}: door {ident} to {target_scene} {target_vp}", self.arrive(new, target_scene))]

    def arrive(self, state, scene):
        """A scene's load: its first visit raises "evt_" + the last piece of
        its id + "_visited", and its default states are created."""
        visited = f"evt_{scene.split('/')[-1]}_visited".lower()
        events = [visited] if visited not in state.events and self.world.relevant(visited) else []
        defaults = [(n, v) for n, v in self.world.scenes.get(scene, {}).get("defaultstates", [])
                    if n not in dict(state.states)]
        if not defaults and not events:
            return state
        new, _, added, changed = self.new_state(state, events=events, states=defaults)
        return self.triggered_cuts(new, added, changed)[0]

    def target(self, state, facts, spot):
        scene, vp, screen = state.place
        ident = get(spot, "id", "")
        satisfied = [s.lower() for s in (get(spot, "typedata.target.satisfied") or "").split("|") if s]
        out = []
        for item in sorted(self.holdable(state, facts)):
            if item not in satisfied:
                continue
            events = [f"evt_used_{item}_{ident}"] + (get(spot, "typedata.target.doneevents") or "").split("|")
            changes = triples(get(spot, "typedata.target.statechanges"))
            line = get(spot, "data.voiceovers.satisfied")
            cut = get(spot, "data.cutscenes.satisfied")
            label = f"{scene} {vp}: {ident} with {item}"
            if not line and cut:
                out += self.hotspot_cut(state, label, cut, events, changes, owner={(scene, ident)})
                continue
            new, answers, added, changed = self.new_state(state, events=events, states=changes)
            if line:
                answers.append(f"line {voice_ids(line)[0]}")
            out += self.follow(state, new, label, answers, added, changed, checked=True, owner={(scene, ident)})
        return out

    def cursor_actions(self, state, facts, spot, closeup):
        """The action cursor of a general or interview hotspot (in a scene or
        in a close-up)."""
        scene, vp, screen = state.place
        ident = get(spot, "id", "")
        kind = get(spot, "type", "").lower()
        where = f"{scene} {vp}" + (f" {closeup}" if closeup else "")
        cursor = get(spot, "data.multicursor")
        item = (get(spot, "data.multicursor.operatingid") or "")
        owner = {self.world.reader(scene, spot)}
        out = []
        if kind == "interview":
            bargain = get(spot, "typedata.interview.bargaining")
            interview = get(spot, "typedata.interview.interviewid", "")
            if bargain and dict(state.states).get(f"bargaining_{interview.lower()}_active") == "true":
                wanted = (get(bargain, "item") or "").lower()
                if wanted in self.holdable(state, facts):
                    new, answers, added, changed = self.new_state(state, events=[get(bargain, "solvedevent")])
                    out += self.start_interview(new, interview, phone=False, label=f"{where}: {ident} given {wanted}")
                return out
        if not isinstance(cursor, list):
            return out
        for action in ("look", "collect", "use", "analyze"):
            record = get(cursor, action)
            enabled = get(record, "enabled", "script[true]") if isinstance(record, list) else "script[true]"
            if not cond(enabled)(facts):
                continue
            line = get(spot, f"data.voiceovers.{action}") if action in ("look", "use") else None
            if action == "look" and line:
                played = f"evt_{ident}_{base_id(voice_ids(line)[0])}_played".lower()
                if played in state.events:
                    continue
            events = (get(record, "doneevents") or "").split("|") if isinstance(record, list) else []
            changes = triples(get(record, "statechanges")) if isinstance(record, list) else []
            label = f"{where}: {ident} {action.upper()}"
            if line:
                events = [f"evt_{ident}_{base_id(voice_ids(line)[0])}_played"] + events
            cut = get(spot, f"data.cutscenes.{action}") if action in ("look", "use") else None
            if not line and cut:
                out += self.hotspot_cut(state, label, cut, events, changes, checked=True, owner=owner)
                continue
            items = [item] if action in ("collect", "analyze") else []
            answers_extra = []
            if action == "analyze" and item:
                letters = ("SU", "RE") if kind == "interview" else ("CL", "RE")
                for letter in letters:
                    sent = f"{item}_{letter}_S".lower()
                    if sent not in state.events:
                        events += [sent, f"{item}_{letter}_R"]
                        if self.result_read(f"{item}_{letter}_R".lower()):
                            answers_extra.append(f"{letter} result")
            if action == "use" and item:
                answers_extra.append(f"holds {item}")
            new, answers, added, changed = self.new_state(state, events=events, states=changes, items=items)
            if line:
                answers.append(f"line {voice_ids(line)[0]}")
            out += self.follow(state, new, label, answers + answers_extra, added, changed, checked=True,
                               owner=owner)
        if kind == "interview":
            interview = get(spot, "typedata.interview.interviewid", "")
            events = (get(cursor, "talk.doneevents") or "").split("|")
            new, _, _, _ = self.new_state(state, events=events, items=[item])
            out += self.start_interview(new, interview, phone=False, label=f"{where}: {ident} TALK")
        return out

    def result_read(self, event):
        """Whether an expert's result event is read: an expert's topic, a
        phone message or an item's description waits for it."""
        return event in self.world_result_events()

    _results = None

    def world_result_events(self):
        if self._results is None:
            found = set()
            for message in self.world.messages:
                found |= message["trigger"].events
            for _, versions in groups(self.world.descriptions):
                for _, version in groups(versions):
                    found |= cond(get(version, "active") or "").events
            for name, data in self.world.interviews.items():
                for _, topic in groups(get(data, "topics", [])):
                    for key in ("readyevent", "submittedevent", "dependencies"):
                        if get(topic, key):
                            found |= cond(get(topic, key)).events
            self._results = found
        return self._results

    def hotspot_cut(self, state, label, cut, events, changes, checked=True, owner=()):
        """A hotspot's cut-scene list: movie, scene, viewpoint, a state set
        true and an event raised when it ends."""
        parts = cut.split("|") + [""] * 5
        movie, scene, vp, flag, event = [p if p not in ("-",) else "" for p in parts[:5]]
        states = list(changes) + ([(flag, "true")] if flag else [])
        events = list(events) + ([event] if event else [])
        place = state.place
        if scene:
            place = (scene, vp or self.world.scenes.get(scene, {}).get("default", ""), None)
        elif vp:
            place = (place[0], vp, None)
        new, answers, added, changed = self.new_state(state, events=events, states=states, place=place)
        if scene:
            new = self.arrive(new, scene)
        return self.follow(state, new, label + f" (movie {movie})", answers + [f"movie {movie}"], added, changed,
                           checked=checked, owner=owner)

    def follow(self, before, new, label, answers, added, changed, checked=False, owner=()):
        """What the raised events and set states start: a close-up, a puzzle,
        the case selection, the profiler, a cut scene, the case's end."""
        answers = list(answers)
        scene, vp, screen = new.place
        leaves = None
        for name, value in changed:
            if value != "true":
                continue
            if name == CASE_SELECTION:
                new = new._replace(place=(scene, vp, ("caseselection",)))
                answers.append("case selection")
            elif name == PROFILER:
                new = new._replace(place=(scene, vp, ("profiler",)))
                answers.append("profiler")
            elif name in PUZZLES:
                under = new.place[2]
                new = new._replace(place=(scene, vp, ("puzzle", name, under)))
                answers.append(f"puzzle {PUZZLES[name].name}")
                self.note(new.case, ("puzzle", PUZZLES[name].name))
            else:
                where_open = self.world.closeup_owner(scene, name, vp)
                if where_open and where_open[0] == vp:
                    closeup = self.world.scenes[scene]["viewpoints"][vp]["closeups"][where_open[1]]
                    new, more = self.open_closeup(new, closeup)
                    answers += more
        # Case control: a final event closes the case.
        for case, row in {**CASES, **LAST_CASE}.items():
            if row["final"] in added:
                new, _, more, _ = self.new_state(new, events=[row["closed"]], states=[(SELECTED, "0")])
                added = added + more
        new, cut_answers = self.triggered_cuts(new, added, changed)
        answers += cut_answers
        if dict(new.states).get(SELECTED, "0") in ("0", "0.0") and before.case:
            leaves = "closed"
        if self.shown_changes(before, new):
            answers.append("shown")
        if new.place != before.place and not any(a.startswith(("puzzle", "case", "profiler")) for a in answers):
            answers.append("moves")
        return [Step(label, new, checked=checked, answers=answers, leaves=leaves, owner=owner)]

    def triggered_cuts(self, state, added, changed):
        """The cut scenes that the raised events and set states start, and
        those that the events raised at their ends start in turn."""
        answers = []
        facts = Facts(state)
        fired = [("event", "triggerevent", name) for name in added] + \
            [("state", "triggerstate", name) for name, _ in changed]
        while fired:
            kind, trigger_key, name = fired.pop(0)
            for key, entry in groups(self.world.cutscenes):
                if (get(entry, "triggertype") or "").lower() != kind:
                    continue
                trigger = (get(entry, trigger_key) or "").lower()
                deps = get(entry, "dependencies")
                if not deps and trigger != name:
                    continue
                if trigger and trigger != name:
                    continue
                if deps and not cond(deps)(facts):
                    continue
                state, more, raised = self.play_entry(state, entry)
                answers += more
                fired += [("event", "triggerevent", event) for event in raised]
                facts = Facts(state)
                break
        return state, answers

    def play_entry(self, state, entry):
        events = (get(entry, "doneevents") or "").split("|")
        place = state.place
        target = get(entry, "targetscene")
        if target:
            place = (target, get(entry, "targetvp") or self.world.scenes.get(target, {}).get("default", ""), None)
        new, answers, added, _ = self.new_state(state, events=events, place=place)
        if target:
            new = self.arrive(new, target)
            if dict(new.states).get(SELECTED, "0") in ("0", "0.0"):
                new = new._replace(place=(new.place[0], new.place[1], ("caseselection",)))
        return new, answers + [f"movie {get(entry, 'movie')}"], added

    def open_closeup(self, state, closeup):
        scene, vp, _ = state.place
        ident = get(closeup, "id", "")
        events = [get(closeup, "openedevent")]
        lines = [line for line in (get(closeup, "voiceover") or "").split("|") if line]
        # A close-up's line, once it has ended, raises its sound-done event.
        events += [f"evt_{base_id(line)}_sounddone" for line in lines]
        new, answers, _, _ = self.new_state(state, events=events, place=(scene, vp, ("closeup", ident)))
        self.note(new.case, ("closeup", ident))
        return new, answers + [f"close-up {ident}"]

    def closeup_steps(self, state, facts, ident):
        scene, vp, _ = state.place
        closeup = self.space(state)["closeups"].get(ident)
        out = [Step(f"{scene} {vp} {ident}: back", state._replace(place=(scene, vp, None)))]
        if closeup is None:
            return out
        for _, spot in groups(get(closeup, "hotspots", [])):
            if not cond(get(spot, "enabled", ""))(facts):
                continue
            if get(spot, "type", "").lower() in ("general", "interview"):
                out += self.cursor_actions(state, facts, spot, closeup=ident)
        return out

    # -- puzzles
    def puzzle_steps(self, state, facts, screen):
        scene, vp, _ = state.place
        _, activation, under = screen
        puzzle = PUZZLES[activation]
        back = state._replace(place=(scene, vp, under))
        out = [Step(f"puzzle {puzzle.name}: back", back)]
        if self.solved(state, puzzle):
            return out
        needs = PUZZLE_NEEDS.get(activation, ())
        holdable = self.holdable(state, facts)
        if activation == "sta_receiptpuzzle_active":
            if not all(item in holdable or RECEIPT_PIECES[item] in state.events for item in needs):
                return out
        elif not all(item in holdable for item in needs):
            return out
        events = list(puzzle.events)
        states = list(puzzle.states)
        if activation == "sta_receiptpuzzle_active":
            events = list(RECEIPT_PIECES.values()) + events
        items = [puzzle.item] if puzzle.item else []
        label = f"puzzle {puzzle.name}: solved"
        if puzzle.cut:
            target, target_vp, flag = puzzle.cut
            states += [(flag, "true")] if flag else []
            new, answers, added, changed = self.new_state(state, events=events, items=items,
                                                          place=(target, target_vp, None))
            new = self.arrive(new, target)
            new, more, added2, changed2 = self.new_state(new, states=states)
            steps = self.follow(state, new, label, answers + more + ["movie"], added + added2, changed + changed2,
                                owner={("puzzle", activation)})
        else:
            new, answers, added, changed = self.new_state(state, events=events, states=states, items=items,
                                                          place=back.place)
            steps = self.follow(state, new, label, answers + ["line"], added, changed, owner={("puzzle", activation)})
        return out + steps

    def solved(self, state, puzzle):
        if puzzle.solved is None:
            return False
        kind, what = puzzle.solved
        if kind == "e":
            return what in state.events
        return dict(state.states).get(what[0]) == what[1]

    # -- interviews
    def start_interview(self, state, name, phone, label):
        data = self.world.interviews.get(name)
        scene, vp, screen = state.place
        if data is None:
            return [Step(label + " (no interview)", state, checked=True, answers=[])]
        lname = name.lower()
        new, answers, added, changed = self.new_state(state, events=[f"evt_interview{name}_started"])
        facts = Facts(new)
        states = dict(new.states)
        back = new._replace(place=(scene, vp, screen))
        inside = new._replace(place=(scene, vp, ("interview", name, phone, screen)))
        if get(data, "type") == "expert":
            return [Step(label, inside, checked=True, answers=["interview"])]
        if states.get(f"bargaining_{lname}_active") == "true":
            solved = (get(data, "bargain.solvedevent") or "").lower()
            if solved in new.events:
                new2, _, added2, changed2 = self.new_state(inside, events=[f"bargainingsolved_{name}_done"],
                                                           states=[(f"bargaining_{lname}_active", "false")])
                if self.open_rows(new2, data):
                    return self.follow(state, new2, label, ["interview"], added2, changed2, checked=True)
                return self.finish_interview(state, new2, name, label, ["interview"])
            return [Step(label + " (bargaining refused)", back, checked=True, answers=["line"])]
        if states.get(f"noinfo_{lname}") == "true" or (not self.open_rows(new, data) and get(data, "topics")):
            return [Step(label + " (nothing more)", back, checked=True, answers=["line"])]
        intro, owner = None, set()
        for key, entry in groups(get(data, "intros", [])):
            if cond(get(entry, "dependencies", ""))(facts):
                intro, owner = entry, {("intro", name, key)}
        events = [get(intro, "doneevent")] if intro is not None else []
        new2, _, added2, changed2 = self.new_state(inside, events=events)
        return self.follow(state, new2, label, ["interview"], added2, changed2, checked=True, owner=owner)

    def open_rows(self, state, data):
        """Rows that still count for the meter: not both offered and done."""
        facts = Facts(state)
        rows = []
        for key, topic in groups(get(data, "topics", [])):
            done = (get(topic, "doneevent") or "").lower()
            available = cond(get(topic, "dependencies", "script[true]"))(facts)
            if not (available and done and done in state.events):
                rows.append(key)
        return rows

    def interview_steps(self, state, facts, screen):
        scene, vp, _ = state.place
        _, name, phone, under = screen
        data = self.world.interviews[name]
        out = []
        out += self.finish_interview(state, state._replace(place=(scene, vp, under)), name, f"interview {name}: exit",
                                     [])
        expert = get(data, "type") == "expert"
        for key, topic in groups(get(data, "topics", [])):
            if expert:
                # Offered when its dependencies or its item's hand-over hold,
                # played once its result is ready.
                available = (cond(get(topic, "dependencies", "script[false]"))(facts)
                             or cond(get(topic, "submittedevent", "script[false]"))(facts)) and \
                    cond(get(topic, "readyevent", "script[true]"))(facts)
            else:
                available = cond(get(topic, "dependencies", "script[true]"))(facts)
            done = (get(topic, "doneevent") or "").lower()
            if not available or (done and done in state.events):
                continue
            for mode in MODES:
                record = get(topic, f"modes.{mode}")
                if not isinstance(record, list):
                    continue
                played = f"{name}_{key}_{mode}".lower()
                if played in state.events:
                    continue
                if (get(record, "type") or "").lower() != "good":
                    if not expert:
                        out += self.bad_answer(state, name, key, topic, mode, record)
                    continue
                out += self.answer(state, name, data, key, topic, mode, record, under)
        return out

    def bad_answer(self, state, name, key, topic, mode, record):
        """A bad answer: its sequence's event, its done events, state changes
        and item, and the topic's viewed event; the topic stays open."""
        events = [f"{name}_{key}_{mode}"] + (get(record, "doneevents") or "").split("|")
        viewed = get(topic, "viewedevent")
        events += [viewed] if viewed else []
        item = get(record, "additem")
        new, answers, added, changed = self.new_state(state, events=events, states=triples(get(record, "statechanges")),
                                                      items=[item] if item else [])
        return self.follow(state, new, f"interview {name}: {key} {mode} (bad)", answers + ["line"], added, changed,
                           owner={("topic", name, key)})

    def answer(self, state, name, data, key, topic, mode, record, under):
        scene, vp, screen = state.place
        label = f"interview {name}: {key} {mode}"
        events = [f"{name}_{key}_{mode}"] + (get(record, "doneevents") or "").split("|")
        states = triples(get(record, "statechanges"))
        viewed = get(topic, "viewedevent")
        events += [viewed] if viewed else []
        done = get(topic, "doneevent")
        delayed = (get(topic, "delayedevent") or "").split("|")[0]
        events += [delayed] if delayed else []
        if (get(topic, "bargain") or "").lower() in ("true", "1"):
            events += [done] if done else []
            states += [(f"bargaining_{name}_active", "true")]
            new, answers, added, changed = self.new_state(state, events=events, states=states,
                                                          place=(scene, vp, under))
            return self.follow(state, new, label + " (bargain)", answers + ["line"], added, changed,
                               owner={("topic", name, key)})
        events += [done] if done else []
        item = get(record, "additem")
        info_item = get(topic, "info.item") if get(data, "type") == "expert" else None
        items = [i for i in (item, info_item) if i]
        new, answers, added, changed = self.new_state(state, events=events, states=states, items=items)
        if get(data, "type") != "expert" and not self.open_rows(new, data):
            new, _, more, _ = self.new_state(new, events=[f"evt_interview{name}_complete"],
                                             states=[(f"noinfo_{name}", "true")])
            added = added + more
            return self.finish_interview(state, new._replace(place=(scene, vp, under)), name, label, answers + ["line"],
                                         added=added, changed=changed, owner={("topic", name, key)})
        return self.follow(state, new, label, answers + ["line"], added, changed, owner={("topic", name, key)})

    def finish_interview(self, before, state, name, label, answers, added=(), changed=(), owner=()):
        """The interview ends: a cut scene bound to it may play."""
        facts = Facts(state)
        new = state
        more = []
        for key, entry in groups(self.world.cutscenes):
            if (get(entry, "triggertype") or "").lower() != "interview":
                continue
            trigger = get(entry, "triggerinterview")
            if trigger is not None and trigger.lower() != name.lower():
                continue
            if not cond(get(entry, "dependencies", ""))(facts):
                continue
            new, more, _ = self.play_entry(state, entry)
            owner = set(owner) | {("cut", key)}
            break
        return self.follow(before, new, label, list(answers) + more, list(added), list(changed), owner=owner)

    # -- the PDA: map tags, phone, inventory analysis, messages
    def pda_steps(self, state, facts):
        scene, vp, _ = state.place
        out = []
        for tag in self.world.tags.get(state.case, []):
            if not tag["show"](facts):
                continue
            for condition, logic in tag["targets"]:
                if not condition(facts):
                    continue
                out += self.travel(state, facts, tag, logic)
                break
        for entry in self.world.phone.get(state.case, []):
            if entry["enabled"](facts) and entry["interview"] in self.world.interviews:
                out += self.start_interview(state, entry["interview"], phone=True,
                                            label=f"phone: call {entry['name']}")
        for message in self.world.messages:
            if message["played"] and message["played"] not in state.events and message["trigger"](facts):
                new, _, added, changed = self.new_state(state, events=[message["played"]])
                out += self.follow(state, new, f"phone: message {message['id']}", ["line"], added, changed,
                                   owner={("message", message["id"])})
        for case, key in sorted(state.items):
            if case != state.case or "_" in key:
                continue
            kind = self.world.items.get(case, {}).get(key, "")
            if not self.world.lab.get(case, {}).get(key, cond("script[true]"))(facts):
                continue
            events, answers = [], []
            for letter in EXPERT_LETTERS.get(kind, ()):
                sent = f"{key}_{letter}_S".lower()
                if sent not in state.events:
                    events += [sent, f"{key}_{letter}_R"]
                    if self.result_read(f"{key}_{letter}_R".lower()):
                        answers.append(f"{letter} result")
            # The game lights LAB only while an expert still waits for the item.
            if events:
                new, _, added, changed = self.new_state(state, events=events)
                out += self.follow(state, new, f"inventory: {key} ANALYZE", answers, added, changed, checked=True)
        return out

    def travel(self, state, facts, tag, logic):
        if len(logic) < 2 or logic[1] not in self.world.scenes:
            return []
        location = logic[1]
        label = f"map: {tag['id']} to {location}"
        for key, entry in groups(self.world.cutscenes):
            if (get(entry, "triggertype") or "").lower() != "maptag":
                continue
            trigger = get(entry, "triggerlocation")
            if trigger is not None and trigger.lower() != location.lower():
                continue
            if not cond(get(entry, "dependencies", ""))(facts):
                continue
            moved = state._replace(place=(location, self.world.scenes[location]["default"], None))
            new, answers, _ = self.play_entry(moved, entry)
            new = self.arrive(new, new.place[0])
            return self.follow(state, new, label, answers + ["moves"], [], [], owner={("tag", tag["id"]), ("cut", key)})
        vp = logic[2] if logic[0].lower() == "gotoviewpoint" and len(logic) > 2 else \
            self.world.scenes[location]["default"]
        new, _, added, changed = self.new_state(state, events=[tag["event"]], place=(location, vp, None))
        new = self.arrive(new, location)
        return self.follow(state, new, label, ["moves"], added, changed, owner={("tag", tag["id"])})

    # -- the case selection
    def case_selection_steps(self, state, facts):
        scene, vp, _ = state.place
        out = []
        closed = {n for n, row in CASES.items() if row["closed"] in state.events}
        playing = state.case
        for n, row in CASES.items():
            if n in closed or n == playing:
                continue
            new, _, _, _ = self.new_state(state, states=[(SELECTED, str(n))], case=n)
            if row["intro"] not in state.events:
                new, _, _, _ = self.new_state(new, events=[row["intro"]], place=self.world.first_place(n))
                new = self.arrive(new, CASES[n]["first"])
            else:
                new = new._replace(place=(scene, vp, None))
            out.append(Step(f"case selection: case {n}", new, leaves=n))
        if playing or len(closed) == 3:
            out.append(Step("case selection: back", state._replace(place=(scene, vp, None))))
        return out

    # -- the search
    def note(self, case, goal):
        if self._noting is not None:
            self._noting.append(goal)  # while a state's steps are worked out
        elif self.reached is not None:
            self.reached.add(goal)

    def free(self, state, step):
        """Whether the step only moves the player (or opens or leaves a
        screen) and changes nothing else."""
        # Compared as one tuple, whose comparison passes over the sets a
        # step shares with the state without comparing them element by element.
        return step.leaves is None and ((step.state.case, step.state.events, step.state.states, step.state.items)
                                        == (state.case, state.events, state.states, state.items))

    def safe(self, state, step, before=None):
        """Whether the step takes nothing away: it adds what it adds, and what
        it raises or sets is read negatively only by what the step itself
        stands for (a thing done once, a puzzle solved), and it does not
        leave the case. before: the state's states as a dict, when the
        caller has it."""
        if step.leaves is not None or step.state.case != state.case:
            return False
        if (step.state.events, step.state.states, step.state.items) == (state.events, state.states, state.items):
            return False
        if not (step.state.items >= state.items and step.state.events >= state.events):
            return False
        if before is None:
            before = dict(state.states)
        changed = {("e", e) for e in step.state.events - state.events}
        for name, value in step.state.states:
            if before.get(name) != value:
                if name in before:
                    return False  # a state that changes its value
                changed.add(("s", name))
        if changed & self.world.gate_flags:
            return False
        return all(self.world.negated.get(flag, set()) <= step.owner for flag in changed)

    def returns(self, state, places):
        """Whether free moves lead from the state's place into places."""
        seen = {state.place}
        queue = collections.deque([state.place])
        while queue:
            place = queue.popleft()
            if place in places:
                return True
            here = state._replace(place=place)
            for step in self.steps(here):
                if self.free(here, step) and step.state.place not in seen:
                    seen.add(step.state.place)
                    queue.append(step.state.place)
        return False

    def component(self, state):
        """The places the player can reach from the state's place and come
        back from without changing anything (doors, map tags, screens
        opened and left), and the free moves out of them, worked out once
        for each state: the searches settle in the same states many times."""
        found = self._components.get(state)
        if found is None:
            found = self._components[state] = self.work_out_component(state)
        elif self.reached is not None:
            # What asking for each place's steps notes (see steps).
            self.reached.update(found[2])
        return found[0], found[1]

    def work_out_component(self, state):
        forward = {state.place: []}
        queue = collections.deque([state.place])
        moves = {}
        # Every place of the component holds what the state holds: a step is
        # free (see free) when it keeps that and leaves nothing.
        kept = (state.case, state.events, state.states, state.items)
        back = collections.defaultdict(set)
        while queue:
            place = queue.popleft()
            steps = self.steps(state._replace(place=place))
            moves[place] = steps
            for step in steps:
                after = step.state
                if step.leaves is None and (after.case, after.events, after.states, after.items) == kept:
                    back[after.place].add(place)
                    if after.place not in forward:
                        forward[after.place] = []
                        queue.append(after.place)
        mutual = {state.place}
        queue = collections.deque([state.place])
        while queue:
            place = queue.popleft()
            for earlier in back[place]:
                if earlier in forward and earlier not in mutual:
                    mutual.add(earlier)
                    queue.append(earlier)
        noted = set()
        for place in moves:
            noted.update(self._steps[state._replace(place=place)][1])
        return mutual, moves, noted

    def settle(self, state, silent):
        """The state after every safe step anywhere in its component (taken
        together, since none takes anything from another); its component
        and the steps from it. A component from which no way leads back to
        the case's first scene is noted in self.stuck, before and after the
        safe steps."""
        screens = set()
        self.touched.add(state)
        while True:
            places, moves = self.component(state)
            screens |= {p[2][1] for p in places if p[2] and p[2][0] == "puzzle"}
            if self.targets and not (places & self.targets) and not self.returns(state, self.targets):
                self.stuck.setdefault(frozenset(places), state)
            events, states, items = set(state.events), dict(state.states), set(state.items)
            before = dict(state.states)
            for place in sorted(places, key=repr):
                here = state._replace(place=place)
                for step in moves[place]:
                    if step.checked:
                        if not step.label.endswith(" LOOK"):
                            # A line heard once is not offered again, in any case.
                            self.note(state.case, ("action", step.label.split(" (")[0]))
                        if not step.answers:
                            silent.setdefault(step.label, here)
                    if not self.safe(here, step, before):
                        continue
                    if step.state.place not in places:
                        if step.state.place[2] and step.state.place[2][0] == "puzzle":
                            continue  # a puzzle that opens once: it is followed on its own
                        if not self.returns(step.state, places):
                            continue
                    self.touched.add(step.state)
                    events |= step.state.events
                    items |= step.state.items
                    for name, value in step.state.states:
                        states.setdefault(name, value)
            grown = state._replace(events=frozenset(events), states=frozenset(states.items()),
                                   items=frozenset(items))
            if grown == state:
                final = state._replace(place=min(places, key=repr))
                # The puzzles whose screens were reachable on the way (a safe
                # step may have solved one since).
                self.opened_in.setdefault(final, set()).update(screens)
                return final, places, moves
            state = grown

    def explore(self, start):
        """Every state of the play from start until the case is left. A state
        stands for the places of its component. Returns (states, edges, left,
        reached, silent): states maps each state to its component's places;
        left holds the case selections from which the case is left."""
        self.reached = set()
        self.stuck = {}
        self.bypassed = {}
        self.opened_in = {}
        # Every state met on the way, the states that settling passes
        # through included: the goals that show are looked for in each.
        self.touched = set()
        first_scene = {**CASES, **LAST_CASE}.get(start.case, {}).get("first")
        self.targets = {(first_scene, vp, None) for vp in self.world.scenes.get(first_scene, {}).get("viewpoints", {})}
        silent = {}
        first, places, moves = self.settle(start, silent)
        seen = self.last_seen = {first: (places, moves)}
        edges = collections.defaultdict(set)
        queue = collections.deque([first])
        left = {}
        last = set()  # the states of the steps that close the case
        while queue:
            state = queue.popleft()
            places, moves = seen[state]
            for activation, puzzle in PUZZLES.items():
                if self.solved(state, puzzle):
                    self.reached.add(("puzzle", puzzle.name))
            for place in places:
                self.reached.add(("place", place[0], place[1]))
                # A viewpoint reached, by another road, while the doors of
                # its scene that lead there are shut.
                shut = self.world.gates.get(place[:2])
                if shut and not any(cond(c)(Facts(state)) for c in shut):
                    self.bypassed.setdefault(place[:2], state)
            for place in places:
                here = state._replace(place=place)
                for step in moves[place]:
                    if step.leaves == "closed":
                        # What the step that closes the case hands over
                        # still counts.
                        last.add(step.state._replace(case=start.case))
                        self.reached.add(("closed", state.case))
                        scene, vp, _ = step.state.place
                        left[step.state._replace(case=0, place=(scene, vp, ("caseselection",)))] = "closed"
                        continue
                    if step.leaves is not None:
                        left[here] = step.leaves
                        continue
                    if self.free(here, step) and step.state.place in places:
                        continue
                    target, target_places, target_moves = self.settle(step.state, silent)
                    if target not in seen:
                        if len(seen) >= MAX_STATES:
                            # What lies beyond the bound is not seen: the
                            # check fails rather than pass on part of the play.
                            self.bounds.add(f"case {start.case}: more than {MAX_STATES} states from "
                                            f"{describe(start)}; the search stopped there")
                            continue
                        seen[target] = (target_places, target_moves)
                        queue.append(target)
                    edges[state].add(target)
        entries = self.world.entries.get(start.case, [])
        for state in set(seen) | last | self.touched:
            self.reached |= {("item", case, key) for case, key in state.items if case == start.case}
            facts = Facts(state)
            self.reached |= {("shows", goal) for goal, shown in entries if shown(state, facts)}
        return {s: v[0] for s, v in seen.items()}, edges, left, self.reached, silent


def triples(text):
    parts = (text or "").split("|")
    return [(parts[i], parts[i + 2]) for i in range(0, len(parts) - 2, 3)]


# ---- The checks.

def new_game(model):
    """A new game's case selection over the precinct."""
    world = model.world
    empty = State(0, ("precinct", world.scenes["precinct"]["default"], ("caseselection",)), frozenset(),
                  frozenset({(SELECTED, "0")}), frozenset())
    return empty


def choose(model, state, case):
    for step in model.case_selection_steps(state, Facts(state)):
        if step.leaves == case:
            return step.state
    return None


def left_for_good(model, seen, edges):
    """Puzzles that, once left unsolved, do not open again: (name, state)."""
    found = {}
    for state, places in seen.items():
        for place in places:
            screen = place[2]
            if not screen or screen[0] != "puzzle":
                continue
            activation = screen[1]
            if model.solved(state, PUZZLES[activation]):
                continue
            # Whether the puzzle's screen is reached again after leaving it.
            queue = collections.deque(edges[state])
            visited = set(queue)
            again = False
            while queue and not again:
                later = queue.popleft()
                again = activation in model.opened_in.get(later, ()) or \
                    any(p[2] and p[2][0] == "puzzle" and p[2][1] == activation for p in seen[later])
                for following in edges[later]:
                    if following not in visited:
                        visited.add(following)
                        queue.append(following)
            mutual = any(p[2] is None for p in places)
            if not again and not mutual:
                found.setdefault(PUZZLES[activation].name, state)
    return found


# What the game's code raises beside the data's events and the puzzles'
# solved events: the receipt's pieces laid on the lamp, the puzzles' first
# opening lines and hint, the ledger pages shown by the case selection, the
# profiler's strengths; and, as a prefix, the crossword's answers.
GAME_EVENTS = ("evt_receiptpuzzle_piece1_added", "evt_receiptpuzzle_piece2_added", "evt_receiptpuzzle_piece3_added",
               "evt_baseballbatpuzzle_initvo", "evt_cigarbandpuzzle_initvo", "evt_floorsafepuzzle_initvo",
               "evt_hotelwindowpuzzle_initvo", "evt_paintingpuzzle_initvo", "evt_roomservicepuzzle_initvo",
               "evt_selbreyphotopuzzle_initvo", "evt_slideboxpuzzle_initvo", "evt_harppuzzle_hintvo",
               "evt_2re22_le_played", "evt_2re22c_le_played") + \
    tuple(f"evt_ledger{n}_displayed" for n in range(1, 5)) + \
    tuple(f"evt_profiler_case0{n}_{strength}" for n in range(1, 5)
          for strength in ("weak", "moderate", "strong", "verystrong"))
GAME_EVENT_PREFIXES = ("evt_crossword_",)
# The suffixes of an analysis's sent and result events (item + suffix).
ANALYSES = ("_cl_s", "_cl_r", "_re_s", "_re_r", "_su_s", "_su_r")


def values(entries):
    """The (key, text) entries of a list."""
    return [(key, value) for key, value in entries if isinstance(value, str)] if isinstance(entries, list) else []


def raised_events(world):
    """Every event that something of the data or of the game's code can
    raise: the data's event fields, and the names the game builds."""
    found = {name.lower() for key, value in world.fields
             if key.endswith(("event", "events")) and not key.startswith("trigger")
             for name in value.split("|") if name}
    for scene, info in world.scenes.items():
        found.add(f"evt_{scene.split('/')[-1]}_visited".lower())
        found.add(f"{scene}_placard".lower())
        for space in info["viewpoints"].values():
            for spot in world.spots_of(space):
                ident = get(spot, "id", "")
                for _, line in values(get(spot, "data.voiceovers", [])):
                    found.add(f"evt_{ident}_{base_id(voice_ids(line)[0])}_played".lower())
                for _, cut in values(get(spot, "data.cutscenes", [])):
                    event = (cut.split("|") + [""] * 5)[4]
                    found.add(event.lower())
                for item in (get(spot, "typedata.target.satisfied") or "").split("|"):
                    found.add(f"evt_used_{item}_{ident}".lower())
                item = get(spot, "data.multicursor.operatingid")
                found.update(f"{item}{suffix}".lower() for suffix in ANALYSES if item)
            for closeup in space["closeups"].values():
                for line in (get(closeup, "voiceover") or "").split("|"):
                    found.add(f"evt_{base_id(line)}_sounddone".lower())
    for items in world.items.values():
        found.update(f"{key}{suffix}".lower() for key in items for suffix in ANALYSES)
    for name, data in world.interviews.items():
        found.update({f"evt_interview{name}_started", f"evt_interview{name}_complete",
                      f"bargainingsolved_{name}_done"})
        for key, topic in groups(get(data, "topics", [])):
            found.update(f"{name}_{key}_{mode}".lower() for mode in MODES)
    for tags in world.tags.values():
        found.update(tag["event"] for tag in tags)
    for row in CASES.values():
        found.update((row["intro"], row["closed"]))
    found.update(row["closed"] for row in LAST_CASE.values())
    found.update(MAP_CLUES.values())
    found.update(("evt_mappuzzle_solved", "evt_cases123_solved") + GAME_EVENTS)
    found.update(RECEIPT_PIECES.values())
    for puzzle in PUZZLES.values():
        found.update(puzzle.events)
    return found


def written_states(world):
    """The states that some state change of the data sets."""
    return {name.lower() for key, value in world.fields if key.endswith("statechanges")
            for name, _ in triples(value)}


def unknown_references(world):
    """The data's references that lead nowhere: a scene, viewpoint, movie,
    interview or item that nothing defines, and an event a condition reads
    that nothing raises."""
    faults = []

    def place(where, scene, vp):
        if scene not in world.scenes:
            faults.append(f"{where}: no scene {scene}")
        elif vp and vp not in world.scenes[scene]["viewpoints"]:
            faults.append(f"{where}: no viewpoint {vp} in {scene}")

    def movie(where, name):
        if name and not world.files.exists(f"movies/{name}"):
            faults.append(f"{where}: no movie {name}")

    def interview(where, name):
        if name and name not in world.interviews:
            faults.append(f"{where}: no interview {name}")

    known_items = {key.lower() for items in world.items.values() for key in items}

    def item(where, key):
        if key and key.split("_")[0].lower() not in known_items and key.lower() not in known_items:
            faults.append(f"{where}: no item {key} in any case's inventory")

    # An item kept from the lab whose result something waits for.
    waited = Model(world).world_result_events()
    for case, items in sorted(world.lab.items()):
        for key, lit in sorted(items.items()):
            if lit.events or lit.states or lit(Facts(State(case, None, frozenset(), frozenset(), frozenset()))):
                continue
            for letter in EXPERT_LETTERS.get(world.items[case].get(key, ""), ()):
                if f"{key}_{letter}_r".lower() in waited:
                    faults.append(f"case {case}: item {key} keeps LAB greyed, but its {letter} result is waited for")
    for scene, info in world.scenes.items():
        for vp, space in info["viewpoints"].items():
            for spot in world.spots_of(space):
                where = f"{scene} {vp}: {get(spot, 'id', '')}"
                nav = get(spot, "typedata.navigate")
                if isinstance(nav, list):
                    target = get(nav, "sceneid") or scene
                    place(where, target, get(nav, "viewpointid"))
                for _, cut in values(get(spot, "data.cutscenes", [])):
                    name, target, target_vp = [p if p != "-" else "" for p in (cut.split("|") + [""] * 3)[:3]]
                    movie(where, name)
                    if target or target_vp:
                        place(where, target or scene, target_vp)
                interview(where, get(spot, "typedata.interview.interviewid"))
                for action in ("look", "collect", "use", "analyze"):
                    item(where, get(spot, f"data.multicursor.{action}.additem"))
    for key, entry in groups(world.cutscenes):
        where = f"cut scene {key}"
        movie(where, get(entry, "movie"))
        if get(entry, "targetscene"):
            place(where, get(entry, "targetscene"), get(entry, "targetvp"))
    for case, tags in world.tags.items():
        for tag in tags:
            for _, logic in tag["targets"]:
                if len(logic) > 1 and logic[0].lower() in ("gotoscene", "gotoviewpoint"):
                    place(f"case {case} map tag {tag['id']}", logic[1],
                          logic[2] if logic[0].lower() == "gotoviewpoint" and len(logic) > 2 else None)
    for case, entries in world.phone.items():
        for entry in entries:
            interview(f"case {case} phone {entry['id']}", entry["interview"])
    for name in world.listed_interviews - set(world.interviews):
        faults.append(f"interview {name}: its data file is missing")
    for name, data in world.interviews.items():
        for key, topic in groups(get(data, "topics", [])):
            for mode in MODES:
                item(f"interview {name} {key} {mode}", get(topic, f"modes.{mode}.additem"))
    opened = written_states(world)
    for name in sorted(opened - set(PUZZLES)):
        if name.endswith("puzzle_active"):
            faults.append(f"state {name}: opens a puzzle the model does not know")
    for activation, puzzle in PUZZLES.items():
        if activation not in opened:
            continue
        item(f"puzzle {puzzle.name}", puzzle.item)
        if puzzle.cut:
            place(f"puzzle {puzzle.name}", puzzle.cut[0], puzzle.cut[1])
    for row in list(CASES.values()) + list(LAST_CASE.values()):
        place("case selection", row["first"], None)
    raised = raised_events(world)
    for name in sorted(world.events_read - raised):
        if name.startswith(GAME_EVENT_PREFIXES):
            continue
        faults.append(f"event {name}: read by a condition, raised by nothing")
    return faults


# A case's goals that no road of the case reaches, kept on purpose:
# goal -> why.
UNREACHED = {}


def case_goals(world, case):
    """What a case promises: each item its inventory lists, and each entry
    that shows once its condition holds."""
    return {f"item {key.lower()}" for key in world.items.get(case, {})} | \
        {goal for goal, _ in world.entries.get(case, [])}


def own_goals(reached, case):
    """The case's goals among those reached (an item's second form, as
    "key_re", counts for its key)."""
    keys = {goal[2] for goal in reached if goal[0] == "item" and goal[1] == case}
    return {f"item {key}" for key in keys | {key.split("_")[0] for key in keys}} | \
        {goal[1] for goal in reached if goal[0] == "shows"}


def reaches_board(seen, left):
    """Whether a play leaves its case for the case board, or opens it."""
    return bool(left) or any(place[2] == ("caseselection",) for places in seen.values() for place in places)


def describe(state):
    scene, vp, screen = state.place
    where = f"{scene} {vp}"
    if screen:
        where += f" ({' '.join(str(part) for part in screen[:2])})"
    return where


def describe_places(places):
    """The scenes' viewpoints among places, or the first screen."""
    spots = sorted(f"{scene} {vp}" for scene, vp, screen in places if screen is None)
    if not spots:
        return describe(State(0, min(places, key=repr), frozenset(), frozenset(), frozenset()))
    return ", ".join(spots)


GOAL_NAMES = {"item": "items", "puzzle": "puzzles", "closed": "the case's end", "action": "actions",
              "shows": "entries"}


def bypass_faults(world, model, case):
    """The viewpoints the last search reached past their shut doors."""
    return [f"case {case}: {scene} {vp} is reached while its doors are shut "
            f"({' or '.join(world.gates[(scene, vp)])})" for scene, vp in sorted(model.bypassed)]


def check(world, verbose=False, out=sys.stdout):
    """Runs the checks; returns the list of faults (texts)."""
    model = Model(world)
    faults = unknown_references(world)
    baseline = {}
    start = new_game(model)
    for case in CASES:
        first = choose(model, start, case)
        seen, edges, left, reached, silent = model.explore(first)
        faults += bypass_faults(world, model, case)
        baseline[case] = set(reached)
        if verbose:
            print(f"case {case}: {len(seen)} states, {len(left)} ways out, reaches "
                  f"{sorted(g for g in reached if g[0] not in ('place', 'action'))}", file=out)
        for label, state in sorted(silent.items()):
            faults.append(f"case {case}: {label} answers nothing")
        if not reaches_board(seen, left):
            faults.append(f"case {case}: no road to the case board")
        for name, state in sorted(left_for_good(model, seen, edges).items()):
            faults.append(f"case {case}: the {name}, left unsolved, do not open again")
        stuck = {}
        for places, state in model.stuck.items():
            stuck.setdefault(describe_places(places), state)
        for places, state in sorted(stuck.items()):
            shown = [t["id"] for t in world.tags.get(case, []) if t["show"](Facts(state))]
            faults.append(f"case {case}: no way back to {CASES[case]['first']} from {places} "
                          f"(the map shows {', '.join(shown) or 'nothing'})")
    for case in CASES:
        if ("closed", case) not in baseline[case]:
            faults.append(f"case {case}: its end is never reached")
    # The fourth case, started by the case selection once a play of the first
    # three cases, one after another, has closed them all (the case control
    # then raises "evt_cases123_solved").
    all_closed = {r["closed"] for r in CASES.values()}
    ends = [state for state in prefix_states(model, start, tuple(CASES)) if all_closed <= state.events]
    if not ends:
        faults.append(f"case {', '.join(map(str, LAST_CASE))}: never reached: no play of cases "
                      f"{', '.join(map(str, CASES))} closes them all")
    for case, row in LAST_CASE.items():
        if not ends:
            break
        closed = min(ends, key=lambda state: len(state.events)).events | {"evt_cases123_solved"}
        first = State(case, world.first_place_of(row["first"]), closed, frozenset({(SELECTED, str(case))}),
                      frozenset())
        if verbose:
            print(f"case {case}: reached after cases {', '.join(map(str, CASES))} were closed", file=out)
        seen, edges, left, reached, silent = model.explore(model.arrive(first, row["first"]))
        faults += bypass_faults(world, model, case)
        for label, state in sorted(silent.items()):
            faults.append(f"case {case}: {label} answers nothing")
        if not reaches_board(seen, left):
            faults.append(f"case {case}: no road to the case board")
        for places, state in sorted((describe_places(p), s) for p, s in model.stuck.items()):
            faults.append(f"case {case}: no way back to {row['first']} from {places}")
        for goal in sorted(case_goals(world, case) - own_goals(reached, case) - set(UNREACHED)):
            faults.append(f"case {case}: {goal} is never reached")
    # Every order of the other cases before each case.
    for case in CASES:
        others = [c for c in CASES if c != case]
        later = {}  # the case's own items first reached after other cases
        for count in range(1, len(others) + 1):
            for order in itertools.permutations(others, count):
                lost = set()
                for state in prefix_states(model, start, order):
                    chosen = choose(model, state, case)
                    if chosen is None:
                        continue
                    _, _, _, reached, _ = model.explore(chosen)
                    lost |= {goal for goal in baseline[case] - reached if goal[0] in GOAL_NAMES}
                    for goal in own_goals(reached, case) - own_goals(baseline[case], case):
                        later.setdefault(goal, order)
                for kind, name in GOAL_NAMES.items():
                    names = sorted(" ".join(map(str, goal[2:] if kind == "item" else goal[1:]))
                                   for goal in lost if goal[0] == kind)
                    if names:
                        after = " then ".join(f"case {c}" for c in order)
                        faults.append(f"case {case} after {after}: {name} no longer reached: "
                                      + ("" if kind == "closed" else "; ".join(names)))
        for goal in sorted(case_goals(world, case) - own_goals(baseline[case], case) - set(UNREACHED)):
            if goal in later:
                faults.append(f"case {case}: {goal} is reached only after "
                              + " then ".join(f"case {c}" for c in later[goal]) + " was played")
            else:
                faults.append(f"case {case}: {goal} is never reached")
    faults += model.bounds
    return sorted(set(faults))


def prefix_states(model, start, order):
    """The case selections a game reaches after playing the cases of order,
    one after another (each left at any point where its case board or its
    end allows)."""
    frontier = [start]
    for case in order:
        following = {}
        for state in frontier:
            chosen = choose(model, state, case)
            if chosen is None:
                continue
            _, _, left, _, _ = model.explore(chosen)
            for selection in left:
                following.setdefault((selection.case, selection.events, selection.states, selection.items), selection)
        frontier = list(following.values())
        if len(frontier) > MAX_PREFIX_STATES:
            model.bounds.add(f"more than {MAX_PREFIX_STATES} ways to leave "
                             + " then ".join(f"case {c}" for c in order[:order.index(case) + 1])
                             + "; the cases played after them were not checked")
            frontier = frontier[:MAX_PREFIX_STATES]
    return frontier


class Folder:
    """sample_files' reading, of another data folder."""

    def __init__(self, root):
        self.root = root

    def path(self, relative):
        return os.path.join(self.root, *relative.split("/"))

    def exists(self, relative):
        return os.path.isfile(self.path(relative))

    def read(self, relative):
        return sample_files.read_path(self.path(relative))

    def walk(self, relative, pattern):
        found = []
        for folder, _, files in os.walk(self.path(relative)):
            for name in sorted(files):
                if name.endswith(pattern):
                    found.append(os.path.relpath(os.path.join(folder, name), self.root).replace(os.sep, "/"))
        return sorted(found)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Check the sample's roads.")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--data", help="a data folder other than the repository's data/")
    args = parser.parse_args(argv)
    faults = check(World(Folder(args.data) if args.data else sample_files), verbose=args.verbose)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults in the sample's roads")
        return 1
    print("the sample's roads hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
