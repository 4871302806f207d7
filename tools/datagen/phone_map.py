"""The PDA phone's and map's sample data under //textures/pda/, their
recordings and the map's cut-scene entry.

- "phone_messages.txt": the "regular" messages (REGULAR, in queue order)
  and the generic "expert" messages of the kinds "CL", "RE", "SU"
  (EXPERT). "msg_chief" is due once the witness was met and has a played
  event; "msg_boat" is due after the boat ride and has one too, so that it
  is heard once and not queued again at every later pass; "msg_rope_lab"
  is the crime lab's own message for the rope ("expert" "cl", due with
  the lab's result on the rope, "rope_CL_R"), "msg_tumbler_lab" its
  message for case 2's tumbler ("tumbler_CL_R").
- "phone_messages_subtitles.txt": the prompt "listen_prompt" and one text
  per message.
- //dataroot/sounds/<audio>: every recording a MESSAGE_SECONDS tone of its
  own pitch; "pda/internal_ring2.ogg" (under //textures) the ring, RING_SECONDS.
- "phone_layout.txt": the menu (buttons "directory" and "messages" below the
  scroll area), the directory's overlay (its heading, reaching down to the
  first entry: overlay_picture), line picture, call button and call
  progress group ("connecting"), the messages prompt ("listen_yes",
  "listen_no"), the case 1 directory (DIRECTORY: three entries, the
  first calling the chief (chief_interview), the second the sample witness,
  the third the crime lab (case_calls.LAB), hidden until the chief's call
  gives its number; the fixtures' copy of the file puts TEST_DIRECTORY in
  its place) and
  those of cases 2 and 3 (case_calls.DIRECTORY: the chief and the case's
  witness).
- "map_layout.txt": the map picture (MAP_SIZE: the part of the map the PDA's
  screen shows, MAP_VIEW; the map panel scrolls through the height of its
  pictures, so a map no taller than the screen never scrolls, and
  check_map_height holds every map to that unless it has places below the
  screen) and the tags of cases 1 to 4 (TAGS), each a picture with its
  place's name on TAG_COLOUR. Each case has a map of its own
  ("map_back_case<N>.tga", the case's "background" beside its tags), which
  prints the names of the places its tags always shown lead to and no
  other (PLACES): no place of another case, nor a tag still waiting for
  its events, stands on it like a tag that does nothing; the
  map shared by the cases ("map_back.tga") prints every place's name. A
  name is printed where its tag lies, in the same letters on
  PRINTED_COLOUR: a new tag
  pulses down to a fifth of its blend (PULSE), and the name printed under
  it keeps its letters reading all the while (check_tags). Every tag of a
  place stands at the place's spot in every case. Every case's map leads to its first scene and to the
  precinct, whose case board the case selection is (case 1's once its
  witness was met). Every tag of a case lies in the part of the map that the
  PDA's screen shows when the map opens (MAP_VIEW: the map panel opens
  scrolled to its top), so none waits below for the scroll arrows; the
  riverbank's tag leads to the yard (vp01), where the case starts and the
  witness stands. The harbour's first trip
  plays the cut scene HARBOUR_MOVIE (CUTSCENES_LIVE, assembled into
  //dataroot/movies/cutscenes.txt), later trips go there directly.
- Fonts added to the font list: FONTS_ADDED ("LucindaSans10", a narrow font
  of 6-pixel letters, so that its lines of 150 pixels hold "You have 99 New
  Messages").
"""

import tempfile

from . import case_calls, chief_interview
from .media import encode_sound
from .drawing import Screen, text_size
from .fonts import NARROW
from .pda import (FOLDER, LABEL_DESIGN, LABEL_SIZE, SCREEN_RECT, SCROLL_FORMS, WITNESS_MET, button, label_ink, picture,
                  picture_canvas, sprite)
from .shell import BUTTON_COLOURS

MESSAGE_SECONDS = 0.5
MESSAGE_RATE = 22050
RING_SECONDS = 1.0
RING_TONE = 440.0

FONTS_ADDED = [("LucindaSans10", 13, NARROW, "black")]

# (id, keys, tone): the regular messages in queue order.
REGULAR = [
    ("msg_chief", [("trigger", f"script[e[{WITNESS_MET}]]"), ("playedevent", "evt_msg_chief_played"),
                   ("audio", "phone_chief.ogg"), ("subtitle", "msg_chief")], 500.0),
    ("msg_boat", [("trigger", "script[e[evt_boat_ridden]]"), ("playedevent", "evt_msg_boat_played"),
                  ("audio", "phone_boat.ogg"), ("subtitle", "msg_boat")], 550.0),
    ("msg_rope_lab", [("trigger", "script[e[rope_CL_R]]"), ("expert", "cl"),
                      ("playedevent", "evt_msg_rope_lab_played"), ("audio", "phone_rope_lab.ogg"),
                      ("subtitle", "msg_rope_lab")], 600.0),
    ("msg_tumbler_lab", [("trigger", "script[e[tumbler_CL_R]]"), ("expert", "cl"),
                         ("playedevent", "evt_msg_tumbler_lab_played"), ("audio", "phone_tumbler_lab.ogg"),
                         ("subtitle", "msg_tumbler_lab")], 625.0),
]

# kind -> [(entry key, audio, subtitle, tone)]
EXPERT = {
    "CL": [("cl1", "phone_cl1.ogg", "msg_cl1", 650.0), ("cl2", "phone_cl2.ogg", "msg_cl2", 700.0)],
    "RE": [("re1", "phone_re1.ogg", "msg_re1", 750.0)],
    "SU": [("su1", "phone_su1.ogg", "msg_su1", 800.0)],
}

SUBTITLES = [
    ("listen_prompt", "Listen now?"),
    ("msg_chief", "Chief: call me when you have the witness statement."),
    ("msg_boat", "Harbour: the boat is back at its mooring."),
    ("msg_rope_lab", "Lab: the rope fibres match the boathouse."),
    ("msg_tumbler_lab", "Lab: the tumbler held whisky laced with cyanide."),
    ("msg_cl1", "Lab: your results are in."),
    ("msg_cl2", "Lab: we finished the analysis."),
    ("msg_re1", "Research: we found the records."),
    ("msg_su1", "Surveillance: the tape is ready."),
]

# (key, enabled, name, number, interview): the case 1 directory. A hidden
# entry keeps its row, so the lab, hidden until the chief gives its number,
# comes after the entries always shown: no blank row stands between them.
DIRECTORY = [
    ("d_chief", "script[true]", "Chief Marlow", "555-0101", "int_chief"),
    ("d_witness", "script[true]", "Edwin Venn", "555-0142", "int_riverbank_witness"),
    ("d_lab", f"script[e[{chief_interview.LAB_OPEN}]]", case_calls.LAB.name, case_calls.LAB.number,
     case_calls.LAB.interview),
]
# The tests' directory of case 1 (the fixtures' "phone_layout.txt"): a line
# hidden until its event, between the others, whose interview is in no
# list: the row it keeps, and a call that finds no interview.
TEST_DIRECTORY = DIRECTORY[:1] + [
    ("d_closed", "script[e[evt_closed_line_open]]", "Closed Line", "555-0100", "int_closed_line"),
] + DIRECTORY[1:]

MENU_SIZE = (100, 24)
MENU_POSITIONS = {"directory": (175, 240), "messages": (300, 240)}
# The directory panel writes its first entry FIRST_ENTRY_Y pixels down the
# list, which starts at the top of the regular scroll area. The overlay is
# the list's heading: its title and, over that first strip, the names of
# the columns (NAME over the names, NUMBER over the numbers, at the x the
# panel gives them), ending right above the first entry, so that no blank
# strip stands between the heading and the list.
FIRST_ENTRY_Y = 18
COLUMNS = {"NAME": 10, "NUMBER": 140}
OVERLAY_POSITION = (171, 70)
OVERLAY_SIZE = (248, SCROLL_FORMS["regular"][0] + FIRST_ENTRY_Y - OVERLAY_POSITION[1])
OVERLAY_COLOUR = (70, 70, 110, 255)
LINES_SIZE = (248, 136)
LINE_COLOUR = (90, 90, 90, 255)
CALL_SIZE = (24, 18)
CONNECTING_SIZE = (120, 20)
LISTEN_SIZE = (60, 20)
LISTEN_POSITIONS = {"listen_yes": (223, 165), "listen_no": (300, 165)}

# The part of the map (width, height) that the PDA's screen shows at the
# map's opening scroll position, its top: the map form's scroll area.
MAP_VIEW = (SCREEN_RECT[2], SCROLL_FORMS["map"][4])
# Every tag lies in MAP_VIEW, so the map is just as tall: the panel scrolls
# through the height of the map's pictures, and there is nothing below the
# screen to scroll to.
MAP_SIZE = MAP_VIEW
MAP_COLOUR = (60, 90, 60, 255)
TAG_SIZE = (84, 18)
TAG_COLOUR = (200, 120, 20, 255)
PRINTED_COLOUR = (232, 226, 200, 255)
# The blends a new tag pulses through: from full down to a fifth and back.
PULSE = (1.0, 0.8, 0.6, 0.4, 0.2)
# Each place's spot on the map, where its name is printed and its tags lie.
PLACES = {"tag_riverbank": (20, 24), "tag_hotel": (140, 24), "tag_precinct": (20, 64), "tag_harbour": (140, 64),
          "tag_hollis": (20, 104), "tag_arden": (140, 104)}
HARBOUR_MOVIE = "boat_ride.bik"
# The selection event of a tag that waits for an event to show (one whose
# show is "script[e[<event>]]"): the event it waits for. A tag is new, and
# pulses down to a fifth of its blend, until its selection event is set; no
# name is printed under a waiting tag (it would stand on the map before the
# tag leads anywhere), so at the bottom of its pulse its letters would have
# nothing under them to read on. Selected by the event that shows it, it is
# never new: it shows steady, at full blend, from the moment it appears.
def steady_event(show):
    """The event a waiting tag's show waits for, or None for a tag always
    shown."""
    if show == "script[true]":
        return None
    if not (show.startswith("script[e[") and show.endswith("]]")):
        raise ValueError(f"a tag shown by {show} waits for no one event")
    return show[len("script[e["):-2]


def _tag(case, ident, logic, show="script[true]"):
    """A tag at its place's spot (PLACES) that always leads where logic says."""
    return (case, ident, PLACES[ident], show, [("script[true]", logic)])


# (case, id, position, show, [(condition, logic)]), each position inside
# MAP_VIEW. Case 1's precinct tag shows once the detective has met the
# witness (pda.WITNESS_MET).
TAGS = [
    _tag(1, "tag_riverbank", "gotoviewpoint|case01/riverbank|vp01"),
    _tag(1, "tag_harbour", "gotoscene|case01/harbour"),
    _tag(1, "tag_precinct", "gotoscene|precinct", f"script[e[{WITNESS_MET}]]"),
    _tag(2, "tag_hotel", "gotoscene|case02/hotel_room"),
    _tag(2, "tag_precinct", "gotoscene|precinct"),
    _tag(3, "tag_hollis", "gotoscene|case03/brownstone"),
    _tag(3, "tag_precinct", "gotoscene|precinct"),
    _tag(4, "tag_arden", "gotoscene|case04/victimshotel"),
    _tag(4, "tag_precinct", "gotoscene|precinct"),
]

# The harbour tag's first trip plays the boat ride instead of travelling,
# which raises no selection event for the tag: the movie's end raises it, so
# the used tag pulses no more.
CUTSCENES_LIVE = [
    ("cs_map_harbour", [("triggertype", "maptag"), ("triggerlocation", "case01/harbour"),
                        ("dependencies", "!event[evt_harbour_arrival_seen]"), ("movie", HARBOUR_MOVIE),
                        ("doneevents", "evt_harbour_arrival_seen|evt_maptag_tag_harbour")]),
]


def overlay_picture():
    """The directory's heading: "DIRECTORY" and, in the strip over the
    list's first FIRST_ENTRY_Y pixels, the column names."""
    canvas = picture_canvas(OVERLAY_SIZE, OVERLAY_COLOUR, "DIRECTORY")
    letters = label_ink(OVERLAY_COLOUR)
    top = OVERLAY_SIZE[1] - FIRST_ENTRY_Y + (FIRST_ENTRY_Y - text_size("", LABEL_SIZE, LABEL_DESIGN)[1]) // 2
    for name, x in COLUMNS.items():
        canvas.text(x, top, name, LABEL_SIZE, letters, design=LABEL_DESIGN)
    return canvas.tga()


def lines_picture():
    """Transparent, with a grey rule on the last pixel row of every 20-pixel
    row of the list from y FIRST_ENTRY_Y, below the row's call button (one
    pixel down, CALL_SIZE high)."""
    from .images import TOP_FIRST, tga_header
    width, height = LINES_SIZE
    body = bytearray()
    for y in range(height):
        rule = y >= FIRST_ENTRY_Y and (y - FIRST_ENTRY_Y) % 20 == 19
        red, green, blue, alpha = LINE_COLOUR if rule else (0, 0, 0, 0)
        body += bytes([blue, green, red, alpha]) * width
    return tga_header(width, height, 32, 2, TOP_FIRST | 8) + bytes(body)


def map_picture(case=None):
    """The map: its colour, frame and title, and the names of the places
    printed where their tags lie: those the case's tags always shown lead
    to, or every place's for the map shared by the cases. A tag that waits
    for events has no name printed under it: before it shows, the map
    has nothing there that looks like a tag."""
    screen = Screen(*MAP_SIZE)
    screen.place(picture_canvas(MAP_SIZE, MAP_COLOUR, "MAP"), 0, 0)
    for ident, (x, y) in PLACES.items():
        if case is None or ident in case_places(case, always=True):
            screen.place(picture_canvas(TAG_SIZE, PRINTED_COLOUR, ident[4:], ink=tag_ink()), x, y)
    return screen


def case_places(case, always=False):
    """The places the case's tags lead to (only those whose tags are always
    shown, when always is set)."""
    return {ident for tag_case, ident, _, show, _ in TAGS
            if tag_case == case and (not always or show == "script[true]")}


def cases():
    return sorted({case for case, *_ in TAGS})


def tag_ink():
    """The letters of every tag and printed name: those that read on the
    tag's colour."""
    return label_ink(TAG_COLOUR)


def check_tags():
    """Each case's map with its tags at every blend of their pulse: every
    name, on a tag or printed, reads on its plate where the map shows it.
    A tag that waits for an event has no printed name under it: it never
    pulses (steady_event), and shows at full blend only; every other tag
    pulses over its printed name."""
    for case in cases():
        back = map_picture(case)
        printed = case_places(case, always=True)
        for _, ident, _, show, _ in [tag for tag in TAGS if tag[0] == case]:
            if ident not in printed and steady_event(show) is None:
                raise ValueError(f"case {case}'s tag {ident} pulses over no printed name")
        for blend in PULSE:
            screen = Screen(*MAP_SIZE)
            screen.place(back, 0, 0)
            for _, ident, (x, y), show, _ in [tag for tag in TAGS if tag[0] == case]:
                shown = 1.0 if steady_event(show) is not None else blend
                screen.place(picture_canvas(TAG_SIZE, TAG_COLOUR, ident[4:]), x, y, blend=shown)
            screen.check_texts()


def lowest_place(case=None):
    """The bottom edge of the lowest place the case's tags lead to (every
    case's, for the map shared by the cases), 0 for none."""
    return max((PLACES[ident][1] + TAG_SIZE[1] for tag_case, ident, *_ in TAGS
                if case is None or tag_case == case), default=0)


def check_map_height(picture, case=None):
    """A map scrolls through the height of its pictures: one taller than the
    PDA's screen (MAP_VIEW) must have a place below the screen for the
    scroll arrows to bring up, and reach no lower than its lowest place."""
    width, height = picture.width, picture.height
    if width != MAP_VIEW[0]:
        raise ValueError(f"map of case {case} is {width} wide, the screen {MAP_VIEW[0]}")
    if height > max(MAP_VIEW[1], lowest_place(case)):
        raise ValueError(f"map of case {case} is {height} high: it scrolls {height - MAP_VIEW[1]} pixels "
                         f"with nothing below the screen's {MAP_VIEW[1]} (lowest place ends at "
                         f"{lowest_place(case)})")


def phone_messages():
    regular = [(ident, keys) for ident, keys, _ in REGULAR]
    expert = [(kind, [(key, [("audio", audio), ("subtitle", subtitle),
                             ("playedevent", f"evt_{key}_played")]) for key, audio, subtitle, _ in entries])
              for kind, entries in EXPERT.items()]
    return [("regular", regular), ("expert", expert)]


def phone_layout(case_one=DIRECTORY):
    menu = [("id", "phonemenu"), ("relativez", "10"), ("buttons", [
        (f"b{i + 1:02d}-{name}", button(name, at, [(letter, f"phone_{name}_{letter}.tga") for letter in ("n", "o")]))
        for i, (name, at) in enumerate(MENU_POSITIONS.items())])]
    directory = [
        ("overlay", sprite("directory_overlay", "phone_overlay.tga",
                           position=f"{OVERLAY_POSITION[0]}|{OVERLAY_POSITION[1]}", relativez="40")),
        ("lines", sprite("dir_lines", "phone_lines.tga", position="0|0", relativez="5")),
        ("call_button", button("call", (0, 0), [("n", "phone_call_n.tga"), ("o", "phone_call_o.tga")],
                               relativez="15")),
    ]
    progress = [("id", "call_progress"), ("relativez", "20"),
                ("sprites", [("s01", sprite("connecting", "phone_connecting.tga", position="268|100"))])]
    prompt = [("id", "messages_prompt"), ("relativez", "10"), ("buttons", [
        (f"b{i + 1:02d}-{name}", button(name, at, [(letter, f"phone_{name}_{letter}.tga") for letter in ("n", "o")]))
        for i, (name, at) in enumerate(LISTEN_POSITIONS.items())])]
    directories = {1: case_one}
    directories.update(case_calls.DIRECTORY)
    content = [(f"case{case}", [(key, [("id", key), ("enabled", enabled), ("name", name), ("number", number),
                                       ("interview", interview)])
                                for key, enabled, name, number, interview in entries])
               for case, entries in sorted(directories.items())]
    return [("groups", [("g01-menu", menu), ("g02-directory", directory), ("g03-call_progress", progress),
                        ("g05-messages_prompt", prompt), ("g07-directory_content", content)])]


def map_layout():
    background = [("id", "mapbackground"), ("relativez", "0"),
                  ("sprites", [("s01", sprite("map_back", "map_back.tga"))])]
    by_case = {}
    for case, ident, at, show, targets in TAGS:
        entry = button(ident, at, [("n", f"{ident}.tga")], relativez="10", show=show)
        if steady_event(show) is not None:
            entry.append(("selectedevent", steady_event(show)))
        entry.append(("targets", [(f"t{i + 1:02d}", [("condition", condition), ("logic", logic)])
                                  for i, (condition, logic) in enumerate(targets)]))
        by_case.setdefault(case, []).append((f"t{len(by_case.get(case, [])) + 1:02d}-{ident}", entry))
    tags = [(f"case{case}", [("background", [("id", "mapbackground"), ("relativez", "0"),
                                              ("sprites", [("s01", sprite("map_back", f"map_back_case{case}.tga"))])]),
                             ("buttons", entries)])
            for case, entries in by_case.items()]
    return [("groups", [("background", background), ("maptags", [("groups", tags)])])]


def write(data):
    data.write_proplist(f"{FOLDER}/phone_messages.txt", phone_messages())
    data.write_proplist(f"{FOLDER}/phone_messages_subtitles.txt", SUBTITLES)
    data.write_proplist(f"{FOLDER}/phone_layout.txt", phone_layout())
    data.fixtures.write_proplist(f"{FOLDER}/phone_layout.txt", phone_layout(TEST_DIRECTORY))
    data.write_proplist(f"{FOLDER}/map_layout.txt", map_layout())

    for name in MENU_POSITIONS:
        for letter in ("n", "o"):
            data.write_bytes(f"{FOLDER}/phone_{name}_{letter}.tga", picture(MENU_SIZE, BUTTON_COLOURS[letter], name))
    for name in LISTEN_POSITIONS:
        for letter in ("n", "o"):
            data.write_bytes(f"{FOLDER}/phone_{name}_{letter}.tga",
                             picture(LISTEN_SIZE, BUTTON_COLOURS[letter], name.split("_")[1]))
    data.write_bytes(f"{FOLDER}/phone_overlay.tga", overlay_picture())
    data.write_bytes(f"{FOLDER}/phone_lines.tga", lines_picture())
    for letter in ("n", "o"):
        data.write_bytes(f"{FOLDER}/phone_call_{letter}.tga", picture(CALL_SIZE, BUTTON_COLOURS[letter], "C"))
    data.write_bytes(f"{FOLDER}/phone_connecting.tga", picture(CONNECTING_SIZE, OVERLAY_COLOUR, "CONNECTING"))
    check_tags()
    for case in [None] + cases():
        check_map_height(map_picture(case), case)
    data.write_bytes(f"{FOLDER}/map_back.tga", map_picture().tga())
    for case in cases():
        data.write_bytes(f"{FOLDER}/map_back_case{case}.tga", map_picture(case).tga())
    for ident in sorted({ident for _, ident, _, _, _ in TAGS}):
        data.write_bytes(f"{FOLDER}/{ident}.tga", picture(TAG_SIZE, TAG_COLOUR, ident[4:]))

    with tempfile.TemporaryDirectory() as work:
        data.write_bytes(f"{FOLDER}/internal_ring2.ogg",
                         encode_sound(work, "libvorbis", MESSAGE_RATE, 1, RING_SECONDS, RING_TONE))
        recordings = [(keys, tone) for _, keys, tone in REGULAR if tone is not None]
        sounds = {dict(keys)["audio"]: tone for keys, tone in recordings}
        for entries in EXPERT.values():
            for _, audio, _, tone in entries:
                sounds[audio] = tone
        for audio, tone in sounds.items():
            data.write_bytes(f"sounds/{audio}",
                             encode_sound(work, "libvorbis", MESSAGE_RATE, 1, MESSAGE_SECONDS, tone))
