"""Whether the glyphs of a lettering read apart, letter by letter, as they are
drawn: the measure behind the generator's refusal of a font or a lettering
whose letters could be taken for one another (fonts.py, drawing.py).

Glyphs are compared as drawn: each a set of its ink pixels (x, y) measured
from the same origin (its pen position and the top of its text row), in
units of the drawn size of one design pixel (unit: across, down; for a
design drawn with columns or rows of several widths, the smallest). Two
glyphs read apart when
- they differ in at least APART design pixels (the pixels inked in one and
  not the other, counted in units), or
- the ink of one reaches at least SHIFT design pixels further than the
  other's on some side (a b over a p, an h over an n, a comma under a
  full stop, a capital over its small letter), or
- one is blank and the other is not.
The old 3 x 5 designs fail it with the pairs their readers took for one
another: M and H, W and H, I and l differed in one pixel of the design, V
and U, w and u, D and O, Z and 2 in two, B and 8, c and e in three, i and
l, O and 0, S and 5, w and W in four, each pair over the same extent; and
their g stood in the rows of the 9 (DESCENT).

A lettering's small letters must also take their proper places: g, j, p, q
and y reach at least DESCENT design pixels under the baseline (the foot of
"x"), b, d, h, k and l rise to the capitals' height, and the small letters'
bodies stand at least SHIFT design pixels lower than the capitals' tops."""

from itertools import combinations

APART = 5
SHIFT = 2
DESCENT = 2
DESCENDERS = "gjpqy"
ASCENDERS = "bdhkl"


def extent(pixels):
    """(left, top, right, bottom) of the pixels, right and bottom inclusive."""
    xs = [x for x, _ in pixels]
    ys = [y for _, y in pixels]
    return min(xs), min(ys), max(xs), max(ys)


def difference(a, b, unit):
    """The design pixels (in units) inked in one of the glyphs and not the
    other, and the farthest one's ink reaches past the other's on any side
    (in units across or down)."""
    across, down = unit
    cells = len(a ^ b) / (across * down)
    if not a or not b:
        return cells, float("inf") if a or b else 0.0
    shifts = [abs(p - q) / size for p, q, size in zip(extent(a), extent(b), (across, down, across, down))]
    return cells, max(shifts)


def apart(a, b, unit):
    cells, shift = difference(a, b, unit)
    return cells >= APART or shift >= SHIFT


def alike(glyphs, unit):
    """The pairs (first, second, cells, shift) of the glyphs (character ->
    ink pixels) that do not read apart, in the glyphs' order."""
    found = []
    for (first, a), (second, b) in combinations(glyphs.items(), 2):
        if not apart(a, b, unit):
            found.append((first, second) + difference(a, b, unit))
    return found


def misplaced(glyphs, unit):
    """What keeps the small letters from their places (DESCENDERS,
    ASCENDERS, the bodies below the capitals), as texts; only for letterings
    with both capitals and small letters ("H" and "x")."""
    if "x" not in glyphs or "H" not in glyphs:
        return []
    down = unit[1]
    _, cap_top, _, baseline = extent(glyphs["H"])
    _, body_top, _, foot = extent(glyphs["x"])
    faults = []
    if foot != baseline:
        faults.append(f"x stands on row {foot}, H on {baseline}")
    if body_top - cap_top < SHIFT * down:
        faults.append("the small letters' bodies stand as high as the capitals")
    for ch in DESCENDERS:
        if ch in glyphs and extent(glyphs[ch])[3] - baseline < DESCENT * down:
            faults.append(f"{ch} does not reach {DESCENT} design pixels under the baseline")
    for ch in ASCENDERS:
        if ch in glyphs and extent(glyphs[ch])[1] > cap_top:
            faults.append(f"{ch} does not rise to the capitals' height")
    return faults


def faults(glyphs, unit):
    """Every reason the glyphs do not read letter by letter, as texts."""
    return [f"{a!r} and {b!r} differ in {cells:g} design pixels and reach {shift:g} further"
            for a, b, cells, shift in alike(glyphs, unit)] + misplaced(glyphs, unit)


def design_pixels(design, columns=None, rows=None):
    """The glyphs of a design (character -> rows of "0" and "1" separated
    by blanks) drawn with columns and rows of the given widths (one pixel
    each by default): character -> ink pixels from the glyph's top left."""
    drawn = {}
    for ch, glyph in design.items():
        lines = glyph.split()
        widths = columns or (1,) * len(lines[0])
        heights = rows or (1,) * len(lines)
        lefts = [sum(widths[:i]) for i in range(len(widths))]
        tops = [sum(heights[:i]) for i in range(len(heights))]
        drawn[ch] = {(lefts[dx] + sx, tops[dy] + sy) for dy, line in enumerate(lines) for dx, bit in enumerate(line)
                     if bit == "1" for sy in range(heights[dy]) for sx in range(widths[dx])}
    return drawn
