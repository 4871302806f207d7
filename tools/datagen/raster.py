"""The generator's own picture maker for scene backgrounds: a camera that sees
a scene's 3-D layout as the game's viewpoint camera does, and a z-buffered
rasteriser of flat-coloured polygons.

Camera: a left-handed view looking from the eye at the target, the vertical
field of view following from the horizontal one at the 4:3 picture shape,
points at depth z in front of the eye landing on an 800 x 600 picture with
y pointing down.

Picture: every row is a list of runs [x0, x1, a, b, colour, ident] that
covers the row from left to right. A run shows one polygon (ident, 0 for the
backdrop) whose inverse view depth along the row is a + b * x at pixel x
(larger is nearer, 0 the backdrop at infinity), so a new polygon's span is
tested against a run with one comparison of two lines instead of pixel by
pixel. Colours are (red, green, blue)."""

import math

from .drawing import MIN_CAP_HEIGHT, check_lettering, crossings, letter_rects, text_size
from .fonts import too_small
from .images import TOP_FIRST, tga_header

WIDTH, HEIGHT = 800, 600
ASPECT = WIDTH / HEIGHT


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def segment_meet(a, b, c, d):
    """(t, u) with a + t (b - a) = c + u (d - c), where the lines ab and cd
    meet; None where they are parallel."""
    rx, rz, sx, sz = b[0] - a[0], b[1] - a[1], d[0] - c[0], d[1] - c[1]
    denominator = rx * sz - rz * sx
    if denominator == 0:
        return None
    return (((c[0] - a[0]) * sz - (c[1] - a[1]) * sx) / denominator,
            ((c[0] - a[0]) * rz - (c[1] - a[1]) * rx) / denominator)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    length = math.sqrt(dot(a, a))
    return (a[0] / length, a[1] / length, a[2] / length)


class Camera:
    """A viewpoint camera: eye, target, up, horizontal field of view in
    radians and near plane distance."""

    def __init__(self, eye, target, fovx, up=(0.0, 1.0, 0.0), near=10.0):
        self.eye = tuple(float(v) for v in eye)
        self.forward = unit(sub(target, eye))
        self.right = unit(cross(up, self.forward))
        self.up = cross(self.forward, self.right)
        self.near = near
        self.x_scale = 1.0 / math.tan(fovx / 2.0)
        self.y_scale = self.x_scale * ASPECT

    def view(self, point):
        d = sub(point, self.eye)
        return (dot(d, self.right), dot(d, self.up), dot(d, self.forward))

    def to_screen(self, v):
        """A view-space point (in front of the eye) on the picture."""
        return ((v[0] * self.x_scale / v[2] + 1.0) * WIDTH / 2.0, (1.0 - v[1] * self.y_scale / v[2]) * HEIGHT / 2.0)

    def project(self, point):
        """(x, y) on the picture of a world point in front of the eye."""
        return self.to_screen(self.view(point))


def clip_near(points, near):
    """The view-space polygon cut to the part in front of the near plane."""
    out = []
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        if p[2] >= near:
            out.append(p)
        if (p[2] >= near) != (q[2] >= near):
            t = (near - p[2]) / (q[2] - p[2])
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), near))
    return out


def covered(left, right):
    """The pixels whose centres lie in [left, right), clipped to the row."""
    return max(0, math.ceil(left - 0.5)), min(WIDTH, math.ceil(right - 0.5))


def row_spans(points, y):
    """Even-odd spans of the screen polygon on row y (pixel centres)."""
    found = crossings(points, y + 0.5)
    for left, right in zip(found[0::2], found[1::2]):
        x0, x1 = covered(left, right)
        if x0 < x1:
            yield x0, x1


class Picture:
    """An 800 x 600 picture: a backdrop colour per row (a colour, or a
    function of the row), polygons drawn over it with depth, flat paint on
    top."""

    def __init__(self, backdrop):
        colour_of = backdrop if callable(backdrop) else (lambda y: backdrop)
        self.rows = [[[0, WIDTH, 0.0, 0.0, tuple(colour_of(y)), 0]] for y in range(HEIGHT)]
        self.names = {0: None}

    def ident(self, name):
        """The number under which the picture keeps a named object's pixels."""
        for ident, known in self.names.items():
            if known == name:
                return ident
        ident = len(self.names)
        self.names[ident] = name
        return ident

    # Depth-tested drawing.

    def polygon(self, camera, points, colour, name=None):
        """A flat polygon of world points (planar, any winding)."""
        view = [camera.view(p) for p in points]
        normal = (0.0, 0.0, 0.0)
        for i in range(1, len(view) - 1):
            n = cross(sub(view[i], view[0]), sub(view[i + 1], view[0]))
            if dot(n, n) > dot(normal, normal):
                normal = n
        if dot(normal, normal) == 0.0:
            return
        distance = dot(normal, view[0])
        if abs(distance) < 1e-6 * math.sqrt(dot(normal, normal)):
            return  # seen edge-on
        clipped = clip_near(view, camera.near)
        if len(clipped) < 3:
            return
        screen = [camera.to_screen(v) for v in clipped]
        # Inverse depth q = (n . r) / d along the pixel ray r = (dx, dy, 1).
        b = normal[0] * 2.0 / (WIDTH * camera.x_scale * distance)
        a_x = (normal[0] * (1.0 / WIDTH - 1.0) / camera.x_scale + normal[2]) / distance
        a_y = normal[1] / (camera.y_scale * distance)
        ident = self.ident(name)
        colour = tuple(colour)
        top = max(0, int(min(p[1] for p in screen)))
        bottom = min(HEIGHT, int(max(p[1] for p in screen)) + 1)
        for y in range(top, bottom):
            a = a_x + a_y * (1.0 - 2.0 * (y + 0.5) / HEIGHT)
            for x0, x1 in row_spans(screen, y):
                self._insert(y, x0, x1, a, b, colour, ident)

    def _insert(self, y, left, right, a, b, colour, ident):
        old_runs = self.rows[y]
        runs = []

        def put(x0, x1, run):
            if x0 >= x1:
                return
            last = runs[-1] if runs else None
            if last is not None and last[1] == x0 and last[2:] == run[2:]:
                last[1] = x1
            else:
                runs.append([x0, x1] + run[2:])

        mine = [0, 0, a, b, colour, ident]
        for run in old_runs:
            x0, x1 = run[0], run[1]
            if x1 <= left or x0 >= right:
                put(x0, x1, run)
                continue
            lo, hi = max(x0, left), min(x1, right)
            put(x0, lo, run)
            # Where the new polygon is at least as near: a - a' + (b - b') x >= 0.
            da, db = a - run[2], b - run[3]
            if db == 0.0:
                start, end = (lo, hi) if da >= 0.0 else (hi, hi)
            elif db > 0.0:
                start, end = max(lo, min(hi, math.ceil(-da / db))), hi
            else:
                start, end = lo, max(lo, min(hi, math.floor(-da / db) + 1))
            put(lo, start, run)
            put(start, end, mine)
            put(end, hi, run)
            put(hi, x1, run)
        self.rows[y] = runs

    # Flat paint: the colour changes, what the pixels show does not.

    def paint(self, y, left, right, colour):
        if not 0 <= y < HEIGHT:
            return
        left, right = max(0, left), min(WIDTH, right)
        if left >= right:
            return
        colour = tuple(colour)
        runs = []
        for run in self.rows[y]:
            x0, x1 = run[0], run[1]
            if x1 <= left or x0 >= right:
                runs.append(run)
                continue
            if x0 < left:
                runs.append([x0, left] + run[2:])
            runs.append([max(x0, left), min(x1, right), run[2], run[3], colour, run[5]])
            if x1 > right:
                runs.append([right, x1] + run[2:])
        self.rows[y] = runs

    def rect(self, x, y, width, height, colour):
        for row in range(int(y), int(y + height)):
            self.paint(row, int(x), int(x + width), colour)

    def shape(self, points, colour):
        """A flat 2-D polygon of picture points."""
        top = max(0, int(min(p[1] for p in points)))
        bottom = min(HEIGHT, int(max(p[1] for p in points)) + 1)
        for y in range(top, bottom):
            for x0, x1 in row_spans(points, y):
                self.paint(y, x0, x1, colour)

    def disc(self, cx, cy, radius, colour, squash=1.0):
        steps = 24
        self.shape([(cx + radius * math.cos(2 * math.pi * k / steps),
                     cy + radius * squash * math.sin(2 * math.pi * k / steps)) for k in range(steps)], colour)

    def text(self, x, y, text, scale, colour, design=None):
        """Letters from (x, y), the top left, in the 5 x 7 LETTERS or the
        glyphs of design, at scale (drawing.letter_rects); letters too small
        to read (fonts.too_small) or that do not read apart
        (drawing.check_lettering) are refused."""
        check_lettering(design, scale)
        height = text_size(text, scale, design)[1]
        if too_small(text, height):
            raise ValueError(f"{text!r} stands {height} pixels tall, under {MIN_CAP_HEIGHT}")
        for left, top, width, rows in letter_rects(x, y, text, scale, design):
            self.rect(left, top, width, rows, colour)

    def centred_text(self, cx, cy, text, scale, colour):
        width, height = text_size(text, scale)
        self.text(int(round(cx - width / 2)), int(round(cy - height / 2)), text, scale, colour)

    # Reading back.

    def run_at(self, x, y):
        for run in self.rows[y]:
            if run[0] <= x < run[1]:
                return run
        raise IndexError((x, y))

    def name_at(self, x, y):
        return self.names[self.run_at(x, y)[5]]

    def spans_of(self, name):
        """Per row, the (x0, x1) pixel spans that show the named object."""
        idents = {i for i, known in self.names.items() if known == name}
        return [[(run[0], run[1]) for run in runs if run[5] in idents] for runs in self.rows]

    def bounds_of(self, name):
        """(x0, y0, x1, y1) round the object's visible pixels (x1, y1
        exclusive), or None when none shows."""
        found = None
        for y, spans in enumerate(self.spans_of(name)):
            for x0, x1 in spans:
                if found is None:
                    found = [x0, y, x1, y + 1]
                else:
                    found = [min(found[0], x0), min(found[1], y), max(found[2], x1), y + 1]
        return None if found is None else tuple(found)

    def overlay(self, name, colour_at):
        """A picture drawn over the named object's pixels alone: a 32-bit
        TGA, top row first, of the object's bounds, each of its pixels
        opaque in colour_at(x, y, u, v) (red, green, blue; u and v the
        pixel's middle as a share of the bounds' width and height from
        their top left), transparent wherever the picture shows anything
        else. Returns its place on the screen (x0, y0) and the file."""
        x0, y0, x1, y1 = self.bounds_of(name)
        width, height = x1 - x0, y1 - y0
        rows = []
        for y in range(y0, y1):
            row = bytearray()
            v = (y - y0 + 0.5) / height
            for x in range(x0, x1):
                if self.name_at(x, y) != name:
                    row += bytes(4)
                    continue
                colour = colour_at(x, y, (x - x0 + 0.5) / width, v)
                row += bytes((colour[2], colour[1], colour[0], 255))
            rows.append(bytes(row))
        return (x0, y0), tga_header(width, height, 32, 2, TOP_FIRST | 8) + b"".join(rows)

    def tga(self):
        """A 24-bit run-length TGA, top row first; packets stay within a row."""
        body = bytearray()
        for runs in self.rows:
            pending = bytearray()  # raw pixels waiting for a packet

            def flush():
                for start in range(0, len(pending) // 3, 128):
                    chunk = pending[start * 3:(start + 128) * 3]
                    body.append(len(chunk) // 3 - 1)
                    body.extend(chunk)
                pending.clear()

            merged = []
            for run in runs:
                if merged and merged[-1][2] == run[4]:
                    merged[-1][1] = run[1]
                else:
                    merged.append([run[0], run[1], run[4]])
            for x0, x1, (red, green, blue) in merged:
                pixel = bytes((blue, green, red))
                count = x1 - x0
                if count == 1:
                    pending.extend(pixel)
                    continue
                flush()
                while count > 0:
                    n = min(count, 128)
                    if n == 1:
                        pending.extend(pixel)
                    else:
                        body.append(0x80 | (n - 1))
                        body.extend(pixel)
                    count -= n
            flush()
        return tga_header(WIDTH, HEIGHT, 24, 10, TOP_FIRST) + bytes(body)
