"""The game's own tests of a walk's straight lines and of a point's place on
the floor, as its engine computes them: in single precision, through lines'
slopes and intercepts, each operation rounded as the processor rounds a
32-bit float.

- clear(a, b, outlines): the navigation's IsSegmentClear. The segment from
  a to b is blocked where it meets an edge of an outline (a walkable area
  of the camera or an obstacle) at a point that lies strictly inside the
  x range (the y range, for a line steeper than VERTICAL) of both the edge
  and the segment, as computed; lines whose slopes differ by less than
  PARALLEL never meet. In exact arithmetic a segment that only touches an
  edge at an end (a corner of the outline, or its own end on an edge) is
  clear; the rounded crossing point makes such a touch block it or not
  from case to case, so the rounding is followed to the bit.
- seen(a, b, outlines): the steering's view of a point of its route
  (FindVisiblePoint's clear test): strict ranges as above, and a crossing
  within SEEN_TOLERANCE of an end of either line does not count, so a
  corner touched is no block.
- contains(outline, point): the polygon test the navigation puts waypoints
  and targets on the floor with; a point on an edge counts as over it.

Each test is first made in double precision; where any of its comparisons
lies so near the edge of its range that a 32-bit rounding could turn it,
it is made again in 32-bit arithmetic (f32)."""

import struct

_PACK = struct.Struct("f")


def f32(value):
    """The value rounded to the nearest 32-bit float."""
    return _PACK.unpack(_PACK.pack(value))[0]


TOLERANCE = f32(0.000027)
PARALLEL = f32(0.000054)
VERTICAL = 36000.0
SEEN_TOLERANCE = f32(0.01)
# The share of a value a 32-bit rounding may move it, with room to spare.
ROUNDING = 1e-5


class Unsure(Exception):
    """A double-precision comparison too close to call."""


def _float(v):
    return v


def _near(value, limit, error):
    """Whether a double-precision value lies so near a limit that its 32-bit
    counterpart may fall on the other side."""
    if error and abs(value - limit) <= error:
        raise Unsure


def _between(value, start, end, error):
    """PassesRange of a bounded line, end tolerance 0: strictly between."""
    low, high = (start, end) if end >= start else (end, start)
    _near(value, low, error)
    _near(value, high, error)
    return low < value < high


def _slope(s, e, f, checked):
    dx = f(e[0] - s[0])
    if checked:
        _near(abs(dx), TOLERANCE, ROUNDING * TOLERANCE)
    if abs(dx) < TOLERANCE:
        dx = TOLERANCE
    slope = f(f(e[1] - s[1]) / dx)
    if checked:
        _near(abs(slope), TOLERANCE, ROUNDING * TOLERANCE)
        _near(abs(slope), VERTICAL, ROUNDING * VERTICAL)
    return slope


# The double-precision slopes of the outlines' edges, made once: an edge's
# (start, end) -> its slope, or Unsure.
_SLOPES = {}


def _edge_slope(s, e, f, checked):
    if not checked:
        return _slope(s, e, f, checked)
    key = (s, e)
    found = _SLOPES.get(key)
    if found is None:
        try:
            found = _slope(s, e, f, checked)
        except Unsure:
            found = Unsure
        _SLOPES[key] = found
    if found is Unsure:
        raise Unsure
    return found


def _crossing(edge, segment, f, checked):
    """LLine2::Intersect of the edge (this) with the segment (the other
    line), both bounded, without end tolerance: (x, y) of the crossing as
    computed, and whether both ranges passed; None for lines taken as
    parallel. checked: made in double precision, raising Unsure where a
    comparison is too close to call."""
    r = ROUNDING if checked else 0.0
    (s0, e0), (s1, e1) = edge, segment
    slope, other = _edge_slope(s0, e0, f, checked), _slope(s1, e1, f, checked)
    _near(abs(slope - other), PARALLEL, r * (abs(slope) + abs(other)) + r * PARALLEL)
    if abs(f(slope - other)) < PARALLEL:
        return None
    vertical = None
    if abs(slope) > VERTICAL:
        vertical, line, line_slope = (s0, e0), (s1, e1), other
    elif abs(other) > VERTICAL:
        vertical, line, line_slope = (s1, e1), (s0, e0), slope
    if vertical is not None:
        x = vertical[0][0]
        if abs(line_slope) < TOLERANCE:
            y = line[0][1]
            error = 0.0
        else:
            intercept = f(line[0][1] - f(line_slope * line[0][0]))
            y = f(f(line_slope * x) + intercept)
            error = r * (abs(line[0][1]) + abs(line_slope * line[0][0]) + abs(line_slope * x) + abs(y))
        passed = _between(y, vertical[0][1], vertical[1][1], error) and _between(x, line[0][0], line[1][0], 0.0)
        return x, y, passed
    spread0 = abs(s0[1]) + abs(slope * s0[0])
    spread1 = abs(s1[1]) + abs(other * s1[0])
    intercept = f(s0[1] - f(slope * s0[0]))
    other_intercept = f(s1[1] - f(other * s1[0]))
    if abs(slope) < TOLERANCE:
        y = s0[1]
        x = f(f(y - other_intercept) / other)
        error = r * ((abs(y) + spread1) / abs(other) + abs(x))
    elif abs(other) < TOLERANCE:
        y = s1[1]
        x = f(f(y - intercept) / slope)
        error = r * ((abs(y) + spread0) / abs(slope) + abs(x))
    else:
        x = f(f(other_intercept - intercept) / f(slope - other))
        y = f(f(other * x) + other_intercept)
        error = r * ((spread0 + spread1 + abs(x) * (abs(slope) + abs(other))) / abs(slope - other) + abs(x))
    passed = _between(x, s0[0], e0[0], error) and _between(x, s1[0], e1[0], error)
    return x, y, passed


def _meets(edge, segment, exclusive):
    """Whether the edge and the segment meet as the game's test finds (see
    the module's text): in double precision where that is sure, else in
    32-bit arithmetic."""
    try:
        return _meets_as(edge, segment, exclusive, _float, True)
    except Unsure:
        return _meets_as(edge, segment, exclusive, f32, False)


def _meets_as(edge, segment, exclusive, f, checked):
    found = _crossing(edge, segment, f, checked)
    if found is None or not found[2]:
        return False
    if not exclusive:
        return True
    x, y, _ = found
    r = ROUNDING if checked else 0.0
    for end in (edge[0], edge[1], segment[0], segment[1]):
        dx, dy = abs(f(end[0] - x)), abs(f(end[1] - y))
        _near(dx, SEEN_TOLERANCE, r * (1.0 + abs(x)))
        _near(dy, SEEN_TOLERANCE, r * (1.0 + abs(y)))
        if dx < SEEN_TOLERANCE and dy < SEEN_TOLERANCE:
            return False
    return True


def rounded(point):
    """A point as the game holds it, in 32-bit floats."""
    return (f32(point[0]), f32(point[1]))


class Outlines:
    """Closed outlines (lists of (x, z) corners) as the game reads them, in
    32-bit floats, with their edges' boxes for a quick first test."""

    def __init__(self, outlines):
        self.outlines = [[rounded(p) for p in outline] for outline in outlines]
        self.edges = []
        for outline in self.outlines:
            for i in range(len(outline)):
                a, b = outline[i], outline[(i + 1) % len(outline)]
                self.edges.append((min(a[0], b[0]), max(a[0], b[0]), min(a[1], b[1]), max(a[1], b[1]), (a, b)))

    def near(self, a, b):
        """The edges whose boxes reach the segment's box."""
        x0, x1 = (a[0], b[0]) if a[0] <= b[0] else (b[0], a[0])
        z0, z1 = (a[1], b[1]) if a[1] <= b[1] else (b[1], a[1])
        x0, x1, z0, z1 = x0 - 0.02, x1 + 0.02, z0 - 0.02, z1 + 0.02
        return [edge for ex0, ex1, ez0, ez1, edge in self.edges if ex1 >= x0 and ex0 <= x1 and ez1 >= z0 and ez0 <= z1]

    def clear(self, a, b):
        """IsSegmentClear: no edge meets the segment from a to b."""
        segment = (rounded(a), rounded(b))
        return not any(_meets(edge, segment, False) for edge in self.near(*segment))

    def seen(self, a, b):
        """The steering's clear test: no edge meets the segment, crossings
        at the lines' ends aside."""
        segment = (rounded(a), rounded(b))
        return not any(_meets(edge, segment, True) for edge in self.near(*segment))


def contains(outline, point):
    """LPolygon::ContainsPoint (point, false, 0) of a closed outline of
    32-bit corners: a point on an edge counts as under it."""
    px, py = rounded(point)
    inside = False
    j = len(outline) - 1
    if len(outline) < 3:
        return False
    for i in range(len(outline)):
        xi, yi = outline[i]
        xj, yj = outline[j]
        j = i
        if not ((xj <= px < xi) or (xi <= px < xj)):
            continue
        # The edge's height over px, against py.
        slope = (yi - yj) / (xi - xj)
        offset = (yi - slope * xi) - (py - slope * px)
        if abs(offset) <= ROUNDING * (1.0 + abs(yi) + abs(slope * xi) + abs(py) + abs(slope * px)):
            slope = f32(f32(yi - yj) / f32(xi - xj))
            offset = f32(f32(yi - f32(slope * xi)) - f32(py - f32(slope * px)))
        if offset >= 0.0:
            inside = not inside
    return inside
