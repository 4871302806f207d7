"""The PDA inventory's sample data under //textures/pda/ and the items'
entries of the files several modules fill.

- "inventory_layout.txt" (textures relative to //textures/pda): the four
  subpanel buttons "witnesses", "evidence", "documents", "reports"
  (TAB_SIZE, n, o, d, x pictures labelled TAB_LABELS, side by side from
  TAB_AT in steps of TAB_STEP, in PDA coordinates), the content group
  "contentarea", the grid box "misc.contentareasprite" (BOX_SIZE, dark
  with a light edge) and "misc.glow" (BOX_SIZE, half-transparent yellow).
- "inventory/icon_layout.txt": the expert icons "crimelab", "research" and
  "surveillance" (ICON_SIZE, labelled CL, RE, SU).
- "inventory/inventory_descriptions.txt": the description variants of
  DESCRIPTIONS, by display id, each text broken at blanks into lines
  narrower than the message box's DESCRIPTION_ROOM in its font.
- Items of ITEMS, entries "items.caseN.<key>" with their "type" and
  "sprite" (id = key, the picture item_tiles draws of the thing); their
  tooltips TOOLTIPS in //assets/tooltips.txt. Every item of the sample
  but those of LAB_ANSWERED gets "analyze" NO_LAB, which keeps its LAB
  greyed: the experts have nothing to say about it.
  Case 1 holds all four types (the shell module's items bring the evidence
  and a document); case 2 a witness and a piece of evidence. The witnesses' cards of case 1 ("venn",
  "hale", "wade") are the operating items of their interview hotspots: talking to
  a witness adds his card. The experts' radio sets of the riverbank add
  theirs in the same way (EXPERT_CARDS, by the expert's letters), so that
  every hotspot whose action adds its operating item names an item.

The tabs and icons carry their labels in the 5 x 7 letters of the drawing
module; the items' pictures are item_tiles'.
"""

from . import fonts
from .drawing import Canvas, labelled_button
from .shell import BUTTON_COLOURS

FOLDER = "textures/pda"
BOX_SIZE = (54, 45)
BOX_COLOUR = (70, 80, 90, 255)
BOX_EDGE = (150, 160, 170, 255)
GLOW_COLOUR = (255, 255, 0, 128)
ICON_SIZE = (20, 20)
TAB_SIZE = (60, 20)
TAB_AT = (171, 60)
TAB_STEP = 62
TYPES = ("witnesses", "evidence", "documents", "reports")
TAB_LABELS = {"witnesses": "WITNS", "evidence": "EVID", "documents": "DOCS", "reports": "RPTS"}
ICONS = {"crimelab": ("CL", (200, 40, 40, 255)), "research": ("RE", (40, 120, 200, 255)),
         "surveillance": ("SU", (40, 160, 60, 255))}

# case -> key -> (type, tooltip)
ITEMS = {
    1: {
        "venn": ("witnesses", "Venn, the witness"),
        "hale": ("witnesses", "Hale, the harbour master"),
        "wade": ("witnesses", "Wade, the dock hand"),
        # The experts' cards, which talking to an expert adds (EXPERT_CARDS).
        "expertcl": ("witnesses", "Crime lab"),
        "expertre": ("witnesses", "Research"),
        "expertsu": ("witnesses", "Surveillance"),
        "expertme": ("witnesses", "Medical examiner"),
        "letter": ("documents", "Letter"),
        "autopsy": ("reports", "Autopsy report"),
    },
    # The night porter's card, which his call hands over, and the glass by
    # the bed, collected in the body's close-up.
    2: {
        "dunn": ("witnesses", "Dunn, the night porter"),
        "tumbler": ("evidence", "Tumbler"),
    },
}
# The card talking to an expert adds, by the expert's letters.
EXPERT_CARDS = {letters: f"expert{letters}" for letters in ("cl", "re", "su", "me")}
# The shell module's items of case 1: key -> (type, tooltip).
SHELL_ITEMS = {
    "photo": ("documents", "Photo"),
    "knife": ("evidence", "Knife"),
    "matchbook": ("evidence", "Matchbook"),
    "rope": ("evidence", "Rope"),
    "brasskey": ("evidence", "Brass key"),
}
# The items that other modules add (puzzle results, receipt pieces, the
# polaroid): key -> (tooltip, what LOOK says of it). The tooltip manager
# knows a tooltip by its text, so no two items share one.
ADDED_ITEMS = {
    "1cn05": ("Matched cigar bands", ["Three bands torn from one cigar box."]),
    "1cs03": ("Alarm panel", ["The alarm's panel, switched off", "from behind the painting."]),
    "3tc07": ("Receipt piece 1", ["A torn piece of a receipt."]),
    "3tc08": ("Receipt piece 2", ["Another piece of the receipt."]),
    "3tc09": ("Receipt piece 3", ["The receipt's last piece."]),
    "3pm17": ("Polaroid", ["A polaroid of a hotel window", "with a red HOTEL sign."]),
    "2ls08": ("Vorstane records", ["Research: the records", "under the name Vorstane."]),
    "3wh02": ("Baseball bat", ["The bat, whole again.", "There is blood on it."]),
    "permit": ("Mooring permit", ["A mooring permit for the", "boathouse landing, made out", "to W. Wade."]),
}
# The items an expert has something to say about: an expert's topic, a phone
# message or the item's own description waits for the result that LAB sends.
# Every other item's entry keeps LAB greyed ("analyze" NO_LAB): a press would
# send it off for nothing.
LAB_ANSWERED = {"knife", "matchbook", "rope", "venn", "tumbler"}
NO_LAB = "script[false]"
# The message box's font and the width its lines are centred in: a line as
# wide or wider is broken onto lines that the box's next line then covers.
DESCRIPTION_FONT = "TW_CEN_MT16"
DESCRIPTION_ROOM = 200
# The most lines the box holds above its button: one every 25 pixels from 40,
# the last ending above 162.
DESCRIPTION_MOST_LINES = 5
# display id -> [(active script or None, text lines)]; every item of the
# sample has one, so that LOOK on any item says what it is. The lines are
# broken further where one is too wide for the box (description_lines).
DESCRIPTIONS = {
    # The knife and the rope read anew once the crime lab's result on each
    # is in (its "_R" event); the first variant that applies is shown.
    "knife": [("script[e[knife_CL_R]]", ["A hunting knife from the grass.", "The blood on it is the victim's."]),
              (None, ["A hunting knife.", "Found in the grass."])],
    "rope": [("script[e[rope_CL_R]]", ["Mooring rope, cut clean.", "The lab matched its fibres", "to the boathouse."]),
             (None, ["A length of wet rope."])],
    "knife_cl": [(None, ["Crime Lab: the blood is the victim's."])],
    "brasskey": [(None, ["A brass key from the riverbank."])],
    "photo": [(None, ["A photo of the boat", "at its mooring."])],
    "matchbook": [(None, ["A matchbook from the boat.", "A harbour bar's name on it."])],
    "venn": [(None, ["Edwin Venn, the witness", "by the river wall."])],
    "hale": [(None, ["Hale, the harbour master."])],
    "wade": [(None, ["Wade, the harbour master's", "dock hand."])],
    "expertcl": [(None, ["The crime lab, on the radio."])],
    "expertre": [(None, ["Research, on the radio."])],
    "expertsu": [(None, ["Surveillance, on the radio."])],
    "expertme": [(None, ["The medical examiner,", "on the radio."])],
    "letter": [(None, ["A letter signed W, from the", "drawer: the boat goes at two."])],
    "autopsy": [(None, ["The autopsy report."])],
    "dunn": [(None, ["Alfie Dunn, the night porter", "of the Hotel Marlowe."])],
    "tumbler": [("script[e[tumbler_CL_R]]", ["The tumbler from room 214.", "The lab found cyanide in it."]),
                (None, ["The tumbler from room 214.", "It smells bitter."])],
}
DESCRIPTIONS.update({key: [(None, lines)] for key, (_, lines) in ADDED_ITEMS.items()})


def box_picture():
    canvas = Canvas(*BOX_SIZE, BOX_COLOUR)
    canvas.frame(1, BOX_EDGE)
    return canvas.tga()


def glow_picture():
    return Canvas(*BOX_SIZE, GLOW_COLOUR).tga()


def sprite(ident, texture, **keys):
    return [("id", ident), ("texture", texture)] + list(keys.items())


def tab_button(index, name):
    x, y = TAB_AT[0] + index * TAB_STEP, TAB_AT[1]
    states = [(f"st{i + 1:02d}", [("statetype", letter), ("objecttype", "sprite")]
               + sprite(f"{name}_{letter}", f"inventory/tab_{name}_{letter}.tga"))
              for i, letter in enumerate(BUTTON_COLOURS)]
    return [("id", name), ("position", f"{x}|{y}"), ("states", states)]


def layout():
    buttons = [(f"b{i + 1:02d}-{name}", tab_button(i, name)) for i, name in enumerate(TYPES)]
    groups = [("g01-inventorymenu", [("id", "inventorymenu"), ("buttons", buttons)]),
              ("g02-contentarea", [("id", "contentarea")])]
    misc = [("contentareasprite", sprite("gridbox", "inventory/gridbox.tga")),
            ("glow", sprite("glow", "inventory/glow.tga"))]
    return [("groups", groups), ("misc", misc)]


def icon_layout():
    return [(key, sprite(key, f"icon_{key}.tga")) for key in ICONS]


def lab(key):
    return [] if key in LAB_ANSWERED else [("analyze", NO_LAB)]


def item_entries():
    from . import item_tiles  # imported late: it draws to this module's grid box
    cases = {1: [(key, [("type", kind)] + lab(key)) for key, (kind, _) in SHELL_ITEMS.items()]}
    for case, items in ITEMS.items():
        for key, (kind, _) in items.items():
            cases.setdefault(case, []).append((key, [("type", kind), ("sprite", item_tiles.sprite_of(key))] + lab(key)))
    # The other modules' items, all of case 1 (contributions.INVENTORY_ITEMS).
    cases[1] += [(key, lab(key)) for key in ADDED_ITEMS if lab(key)]
    return [("items", [(f"case{case}", entries) for case, entries in sorted(cases.items())])]


def tooltips():
    entries = [(key, tip) for key, (_, tip) in SHELL_ITEMS.items()]
    for items in ITEMS.values():
        entries += [(key, tip) for key, (_, tip) in items.items()]
    entries += [(key, tip) for key, (tip, _) in ADDED_ITEMS.items()]
    return entries


def description_lines(lines):
    """A description's lines as the box shows them: the text broken anew
    into lines narrower than the box's text, so that none wraps onto the
    line below it."""
    return fonts.wrap(" ".join(lines), DESCRIPTION_FONT, DESCRIPTION_ROOM)


def descriptions():
    out = []
    for display_id, variants in DESCRIPTIONS.items():
        listed = []
        for i, (active, lines) in enumerate(variants):
            keys = [("active", active)] if active else []
            listed.append((f"v{i + 1:02d}", keys + [("text", "|".join(description_lines(lines)))]))
        out.append((display_id, listed))
    return out


def write(data):
    for name in TYPES:
        for letter, colour in BUTTON_COLOURS.items():
            data.write_bytes(f"{FOLDER}/inventory/tab_{name}_{letter}.tga",
                             labelled_button(TAB_SIZE, colour, TAB_LABELS[name]))
    data.write_bytes(f"{FOLDER}/inventory/gridbox.tga", box_picture())
    data.write_bytes(f"{FOLDER}/inventory/glow.tga", glow_picture())
    data.write_proplist(f"{FOLDER}/inventory_layout.txt", layout())
    for key, (label, colour) in ICONS.items():
        data.write_bytes(f"{FOLDER}/inventory/icon_{key}.tga", labelled_button(ICON_SIZE, colour, label, edge=1))
    data.write_proplist(f"{FOLDER}/inventory/icon_layout.txt", icon_layout())
    data.write_proplist(f"{FOLDER}/inventory/inventory_descriptions.txt", descriptions())
    data.extend_proplist(f"{FOLDER}/inventory/inventory_items.txt", item_entries())
    data.extend_proplist("assets/tooltips.txt", tooltips())
