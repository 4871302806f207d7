"""Where a player learns each puzzle's solution, and the check that the
sample shows it.

Every puzzle of the sample (one folder under textures/puzzles/) names in
CLUES the solution the game waits for and where a player finds it without
guessing and without reading the data: on the puzzle's own screen, in a
line spoken to him (a witness's answer, the detective's comment), or in a
thing found in the case (a note, a receipt, a plate). Each clue carries the
checks that the written sample shows it: a picture drawn with the solution's
text (the texts a canvas judged as it was written: drawing.judged_as), a
line whose subtitle says it, or a test of the picture itself.

write() runs after the puzzles' writers and refuses a puzzle folder that
names no clue, a clue whose puzzle the sample lacks, and a clue its data no
longer shows. The notes the puzzles' screens show (note()) are drawn here
too.
"""

import os
from dataclasses import dataclass, field

from . import drawing, sample_files
from .drawing import Canvas, text_size

PUZZLES = "textures/puzzles"

# A slip of paper taped down: its paper, its ink, the strip of tape.
NOTE_PAPER = (0xF2, 0xEE, 0xDA)
NOTE_INK = (0x20, 0x24, 0x48)
NOTE_TAPE = (0xC8, 0xC0, 0x98)
TAPE_SIZE = (40, 6)
LINE_GAP = 8


def note(size, lines, paper=NOTE_PAPER, ink=NOTE_INK):
    """A note of size (width, height): its lines, (text, scale) each,
    centred one under another below the strip of tape at its top."""
    width, height = size
    canvas = Canvas(width, height, paper)
    canvas.rect((width - TAPE_SIZE[0]) // 2, 0, TAPE_SIZE[0], TAPE_SIZE[1], NOTE_TAPE)
    heights = [text_size(text, scale)[1] for text, scale in lines]
    top = TAPE_SIZE[1] + (height - TAPE_SIZE[1] - sum(heights) - LINE_GAP * (len(lines) - 1)) / 2
    for (text, scale), tall in zip(lines, heights):
        canvas.centred_text(text, scale, ink, cy=top + tall / 2)
        top += tall + LINE_GAP
    return canvas


# ---- The checks: each returns what is wrong with the sample, [] when the
# clue shows.

@dataclass
class Drawn:
    """The picture at path (a data path) was drawn with every one of texts."""
    path: str
    texts: tuple

    def problems(self, data):
        full = data.path(self.path)
        if not os.path.isfile(full):
            return [f"{self.path} is not written"]
        texts = shown_texts(full)
        return [f"{self.path} does not show {text!r}" for text in self.texts if not shows(texts, text)]


def shown_texts(full):
    """The texts a canvas drew into the picture file, [] for another file."""
    with open(full, "rb") as f:
        judged = drawing.judged_as(f.read())
    return judged[0] if judged else []


def shows(texts, text):
    """Whether the text is one of the picture's texts, or runs on through
    some in the order drawn (a clue wrapped over lines)."""
    return text in texts or f" {text} " in " " + " ".join(" ".join(texts).split()) + " "


@dataclass
class Painted:
    """A thing of a scene carries the texts painted on it where one of the
    scene's pictures shows them (stage.py's labels): views() gives the
    views of the scene's viewpoints."""
    scene: str
    views: object
    texts: tuple

    def problems(self, data):
        painted = [label.text for view in self.views() for label in view.painted]
        return [f"no picture of {self.scene} paints {text!r}" for text in self.texts if text not in painted]


@dataclass
class Said:
    """The subtitle of line in the table (a data path of line: text entries,
    shared by several writers or written whole) says every one of words."""
    table: str
    line: str
    words: tuple

    def problems(self, data):
        entries = data.shared.get(self.table)
        if entries is None:
            if not os.path.isfile(data.path(self.table)):
                return [f"{self.table} is not written"]
            entries = sample_files.read_path(data.path(self.table))
        text = dict(entries).get(self.line)
        if text is None:
            return [f"no line {self.line} in {self.table}"]
        return [f"{self.line} does not say {word!r}" for word in self.words if word.lower() not in text.lower()]


@dataclass
class Pictured:
    """A clue drawn without words: each picture at its data path is the one
    the puzzle's module draws (pictures: (path, a function giving the
    canvas)), and a test of the module's drawing finds nothing wrong
    (test() lists what it finds)."""
    what: str
    pictures: list
    test: object

    def problems(self, data):
        found = []
        for path, picture in self.pictures:
            full = data.path(path)
            if not os.path.isfile(full):
                found.append(f"{path} is not written")
                continue
            with open(full, "rb") as f:
                if f.read() != picture().tga():
                    found.append(f"{path} is not the picture that shows {self.what}")
        return found or [f"{self.what}: {problem}" for problem in self.test()]


@dataclass
class Clue:
    solution: str
    # Where the player learns it: "screen", "line", "case" (a thing found)
    # and what it is.
    where: str
    shown: str
    checks: list = field(default_factory=list)


def clues():
    """The clue of every puzzle, by its folder under textures/puzzles."""
    from . import (baseball_bat, cigar_bands, crossword, floor_safe, hotel_window, map_puzzle, painting,
                   po_box, receipt, riverbank, room_service, sequence_puzzles as seq, slide_box, surveillance_tapes,
                   tolme_box, vorstane)
    vo = "scenes/vo_subtitles.txt"
    interview_subtitles = f"interviews/{map_puzzle.interviews.SUBTITLES_FILE}"
    return {
        "cigar_bands": Clue(
            "gold BAND 3 laid just under red BAND 1, blue BAND 2 beside it", "screen",
            "the cigar box's lid shows the pale marks of its three bands, torn scraps of red, blue and gold "
            "at their edges; BAND 1 and BAND 2 start on theirs",
            [Pictured("the cigar box's lid", [(f"{cigar_bands.FOLDER}/lid.tga", cigar_bands.lid)], cigar_bands.lid_faults)]),
        "painting": Clue(
            "the handle seated in hole 6 and turned as it lay unseated", "screen",
            "the paint is rubbed pale round hole 6 and in the shape of the handle lying from it",
            [Pictured("the painting's worn paint", [(f"{painting.FOLDER}/wear.tga", painting.wear)], painting.wear_faults)]),
        "keypad": Clue(
            seq.KEYPAD_CODE, "screen", "a note taped beside the keypad: DOOR CODE " + seq.KEYPAD_CODE,
            [Drawn(f"{seq.KEYPAD_FOLDER}/{seq.KEYPAD_NOTE}", ("DOOR CODE", seq.KEYPAD_CODE))]),
        "sliderbox": Clue(
            "the H BAR one stop right (the V bar stays)", "screen",
            "a brass pointer on the box beside each groove, and a brass notch on each bar that meets it at "
            "the stop that frees the lid",
            [Pictured("the lock box's pointers", [(f"{slide_box.FOLDER}/pointer_{ident}.tga",
                                                 lambda ident=ident: slide_box.pointer(ident)[0])
                                                for ident in slide_box.BARS], slide_box.pointer_faults)]),
        "floorsafe": Clue(
            " ".join(floor_safe.COMBINATION), "screen",
            "a paper strip on the table under the cubes, a number under each: " + " ".join(floor_safe.COMBINATION),
            [Drawn(f"{floor_safe.FOLDER}/{floor_safe.NOTE}", floor_safe.COMBINATION)]),
        "map_puzzle": Clue(
            "the four places found", "case and line",
            "the MAP note's sketch of the beach (SANDCASTLE), then the witness's answer on \"The beach\", "
            "each line naming its place as the map shows it",
            [Said(vo, map_puzzle.CLOSEUP_LINE, ("beach",))]
            + [Said(interview_subtitles, line, (word,)) for line, word in zip(
                map_puzzle.CLUE_LINES, ("old gate", "tombstone", "Zammaro"))]),
        "crossword": Clue(
            "the twelve words across and HARBOUR MASTER down", "screen",
            "every clue printed under the grid with its words' lengths; the down word gives each word "
            "across its first letter",
            [Drawn(crossword.BACKGROUND, crossword.printed_clues())]),
        "receipt": Clue(
            "the three missing pieces laid in", "screen and case",
            "the receipt shows its three torn gaps; the witness and the harbour master hand over the pieces, "
            "each named a piece of the receipt",
            [Pictured("the receipt's gaps", [(f"{receipt.FOLDER}/paper.tga", receipt.paper)], receipt.gap_faults)]),
        "tolmebox": Clue(
            "the tiles in order, 1 to 25 row by row", "screen", "every tile shows its number",
            [Drawn(f"{tolme_box.FOLDER}/{tolme_box.LID}", tuple(str(n) for n in range(1, tolme_box.TILES ** 2 + 1)))]),
        "roomservice_receipt": Clue(
            "the strips upright, one under another: " + ", ".join(label for _, label in room_service.PIECES.values()),
            "screen", "each strip prints its line of the receipt",
            [Drawn(f"{room_service.FOLDER}/{room_service.strip_file(ident)}", (label,))
             for ident, (_, label) in room_service.PIECES.items()]),
        "baseball_bat": Clue(
            "the fragments 1 to 7 in a row, each laid over the broken end of the one before", "screen",
            "every fragment shows its number, and its broken end the width that the next one covers",
            [Drawn(f"{baseball_bat.FOLDER}/{baseball_bat.picture_file(ident)}", (str(n + 1),))
             for n, ident in enumerate(baseball_bat.FRAGMENTS)]
            + [Pictured("the bat's broken ends", [(f"{baseball_bat.FOLDER}/{baseball_bat.picture_file(ident)}",
                                                 lambda n=n: baseball_bat.fragment(n))
                                                for n, ident in enumerate(baseball_bat.FRAGMENTS)],
                        baseball_bat.break_faults)]),
        "pc_desktop": Clue(
            seq.DESKTOP_PASSWORD, "screen",
            "a note stuck to the screen reads PASSWORD " + seq.DESKTOP_PASSWORD + ", and every body point "
            "shows its letter",
            [Drawn(f"{seq.DESKTOP_FOLDER}/{seq.DESKTOP_NOTE}", ("PASSWORD", seq.DESKTOP_PASSWORD))]
            + [Drawn(f"{seq.DESKTOP_FOLDER}/{seq.point_picture(ident)}", (letter,))
               for ident, letter in seq.POINT_LETTERS.items()]),
        "harppuzzle": Clue(
            "the tune the harp plays, string after string", "screen",
            "START plays each note and lights its string yellow",
            [Said(vo, "2sh01_tn", ("tune",))]),
        "vorstane": Clue(
            vorstane.NAME, "case and line",
            "the name plate on the alley's wall, whose surname the crime lab's line asks for",
            [Painted("case01/riverbank", lambda: [riverbank.view(p) for p in riverbank.VIEWPOINT_PICTURES.values()],
                     (vorstane.NAME,)), Said(vo, "2re22_le", ("plate",))]),
        "selbreyphotopuzzle": Clue(
            "the photos in the order of their dates", "screen",
            "every photo carries its holiday and its date stamp, from " + seq.PHOTO_DATES["valentine"]
            + " to " + seq.PHOTO_DATES["birthday"],
            [Drawn(f"{seq.PHOTO_FOLDER}/{ident}.tga", (seq.PHOTOS[ident][0], date))
             for ident, date in seq.PHOTO_DATES.items()]),
        "hotel_window": Clue(
            "the polaroid held where its picture matches the view", "screen and case",
            "the view shows the red HOTEL sign that the witness's polaroid shows",
            [Drawn(f"{hotel_window.FOLDER}/background.tga", ("HOTEL",))]),
        "pobox": Clue(
            po_box.COMBINATION, "case",
            "the whole receipt, its three pieces laid in: BOX 1207, CODE " + po_box.COMBINATION,
            [Drawn(f"{receipt.FOLDER}/{receipt.piece_file(ident)}", (text,))
             for ident, text in receipt.PIECE_TEXTS.items() if text in ("BOX", "1207", "CODE", po_box.COMBINATION)]),
        "surveillance_tapes": Clue(
            "tape 6's three layers on one spot", "screen",
            "the room's picture shows the figure's shadow on the floor with his footprints from the door, "
            "and the empty slot of the timestamp",
            [Pictured("where the figure stood", [(f"{surveillance_tapes.FOLDER}/{surveillance_tapes.layer_name(t, k)}.tga",
                                                lambda t=t, k=k: surveillance_tapes.layer_canvas(t, k))
                                               for t in range(surveillance_tapes.TAPES)
                                               for k in range(surveillance_tapes.LAYERS)],
                      surveillance_tapes.mark_faults)]),
    }


def check(data):
    """What the sample fails to show: puzzles without a clue, clues of no
    puzzle, clues whose checks fail."""
    found = sorted(name for name in os.listdir(data.path(PUZZLES)) if os.path.isdir(data.path(f"{PUZZLES}/{name}")))
    table = clues()
    problems = [f"{name}: no clue names where its solution is shown" for name in found if name not in table]
    problems += [f"{name}: a clue of no puzzle" for name in table if name not in found]
    for name in found:
        clue = table.get(name)
        for test in clue.checks if clue else []:
            problems += [f"{name}: {problem}" for problem in test.problems(data)]
        if clue is not None and not clue.checks:
            problems.append(f"{name}: its clue is checked by nothing")
    return problems


def write(data):
    problems = check(data)
    if problems:
        raise ValueError("a puzzle the player cannot learn to solve: " + "; ".join(problems))
