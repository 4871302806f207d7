"""What the sample's pictures show as the game goes on, read back from the
data written, as the game composes them, and the checks that they follow
the story.

A viewpoint's picture is its background with, over it, the display member
of each of its hotspots whose "display.visible" script holds (in the order
of the hotspot file), as the scene draws it; a close-up's picture is its
display group's sprites in order, a sprite tied to one of its hotspots
only while that hotspot's script holds. picture() and closeup_picture()
compose them for a set of events and states (Facts).

Save pictures: a place's picture in thumbs.txt is its background, and
each display member of its hotspots is an overlay listed under the place's
"overlays" with its script and position (thumbnails.py); the save screen
draws every overlay whose script holds over the picture, in order
(save_picture() composes it as the screen does).

Checks, run once every scene, close-up and save picture is written:
- check_takes: for every take in a close-up (a hotspot whose collect has
  done events), the close-up's picture once it is taken is the picture
  closeup_pictures draws without the thing, in the case it was taken in, in
  every other case and with no case played (a closed case), and before it
  the picture with it; a take from a close-up that the generator does not
  draw fails.
- check_openings: for every door, lid or lock that a cut scene or an action
  opens where it stands (OPENED_IN_PLACE and the riverbank's stand-ins of
  the puzzles, openings()), the place's picture after the opening's event
  differs from the shut one by at least half the thing's size in pixels,
  and so does the save's picture (in its own scale); and the save's
  picture is the scene's, shrunk, at the start, after each opening alone
  and after all of them.
"""

import os
from itertools import groupby
from operator import itemgetter, ne

from . import closeup_pictures, roads, sample_files
from .roads import cond

# The doors and locks that a cut scene or an action opens where they stand:
# (scene id, viewpoint, the event that records the opening, the thing of the
# scene's layout that opens). The open boathouse and safe are drawn by
# opened_locks.py, as is the open warehouse door; the post box by
# po_box.py; the riverbank's stand-ins of the puzzles (opened_standins.py)
# are added by openings().
OPENED_IN_PLACE = [
    ("case01/harbour", "vp01", "evt_warehouse_door_used", "warehouse_door"),
    ("case01/riverbank", "vp02", "evt_boathouse_opened", "boathouse"),
    ("case01/riverbank", "vp03", "evt_safe_opened", "safe"),
    ("case04/upsstore", "vp_mailboxesleft", "evt_poboxpuzzle_solved", "box1207"),
]
# The share of the thing's size in pixels that must change when it opens.
OPENED_SHARE = 0.5


class Facts:
    """Events raised and states set, as roads.Condition reads them."""

    def __init__(self, events=(), states=None):
        self.events = {e.lower() for e in events}
        self.states = {k.lower(): v for k, v in (states or {}).items()}

    def state(self, name):
        value = self.states.get(name)
        if value is None:
            return 0.0
        number = roads._number(value)
        return number if number is not None else value


def decode_tga(data):
    """(width, height, rows of (r, g, b, a), top row first) of a true-colour
    TGA, plain or run-length."""
    image_type, width, height = data[2], int.from_bytes(data[12:14], "little"), int.from_bytes(data[14:16], "little")
    size, top_first = data[16] // 8, bool(data[17] & 0x20)
    pos, pixels, total = 18 + data[0], [], width * height

    def pixel(at):
        b, g, r = data[at], data[at + 1], data[at + 2]
        return (r, g, b, data[at + 3] if size == 4 else 255)
    while len(pixels) < total:
        if image_type == 2:
            pixels.append(pixel(pos))
            pos += size
            continue
        packet = data[pos]
        count = (packet & 0x7F) + 1
        if packet & 0x80:
            pixels += [pixel(pos + 1)] * count
            pos += 1 + size
        else:
            pixels += [pixel(pos + 1 + k * size) for k in range(count)]
            pos += 1 + count * size
    rows = [pixels[y * width:(y + 1) * width] for y in range(height)]
    if not top_first:
        rows.reverse()
    return width, height, rows


_IMAGES = {}


def image(path):
    found = _IMAGES.get(path)
    if found is None or found[0] != os.path.getmtime(path):
        with open(path, "rb") as f:
            found = _IMAGES[path] = (os.path.getmtime(path), decode_tga(f.read()))
    return found[1]


_OPAQUE = {}


def opaque_rows(path):
    """The picture's rows of (r, g, b), its alpha left out: made once for
    each decoding of the picture (the callers copy the rows they draw on)."""
    _, _, rows = image(path)
    found = _OPAQUE.get(path)
    if found is None or found[0] is not rows:
        found = _OPAQUE[path] = (rows, [[pixel[:3] for pixel in row] for row in rows])
    return found[1]


_RUNS = {}


def runs(path):
    """Each row of the picture at path as (dx, pixels) runs of opaque pixels,
    as (r, g, b), and (dx, (r, g, b, a)) of its partly transparent pixels:
    made once for each decoding of the picture."""
    _, _, pixels = image(path)
    found = _RUNS.get(path)
    if found is None or found[0] is not pixels:
        out = []
        for source in pixels:
            opaque, partial, dx = [], [], 0
            for alpha, group in groupby(source, key=itemgetter(3)):
                group = list(group)
                if alpha == 255:
                    opaque.append((dx, [pixel[:3] for pixel in group]))
                elif alpha:
                    partial += enumerate(group, dx)
                dx += len(group)
            out.append((opaque, partial))
        found = _RUNS[path] = (pixels, out)
    return found[1]


def draw_over(rows, path, x, y):
    """The picture at path over rows, its top left at (x, y), blended by its
    alpha."""
    for dy, (opaque, partial) in enumerate(runs(path)):
        if not 0 <= y + dy < len(rows):
            continue
        row = rows[y + dy]
        for dx, pixels in opaque:
            left, right = max(0, x + dx), min(len(row), x + dx + len(pixels))
            if left < right:
                row[left:right] = pixels[left - x - dx:right - x - dx]
        for dx, (r, g, b, a) in partial:
            if 0 <= x + dx < len(row):
                under = row[x + dx]
                row[x + dx] = tuple((c * a + u * (255 - a)) // 255 for c, u in zip((r, g, b), under))


def sprite_place(entry):
    position = sample_files.get(entry, "position") or "0|0"
    assert not sample_files.get(entry, "scale"), "a scaled sprite"
    x, y = (int(float(v)) for v in position.split("|")[:2])
    return x, y


class Place:
    """A viewpoint of a scene as written in a data folder (root): its
    background and the hotspots' display members (member id -> (picture
    path, x, y)), with the visible script of each hotspot that draws one."""

    def __init__(self, root, scene_id, viewpoint):
        self.folder = os.path.join(root, "scenes", *scene_id.split("/"))
        scene = sample_files.read_path(os.path.join(self.folder, "scene.txt"))
        view = sample_files.get(scene, f"viewpoints.{viewpoint}")
        self.background = os.path.join(self.folder, sample_files.get(view, "background"))
        members = {}
        for _, entry in sample_files.groups(sample_files.get(view, "displaygroup.sprites", [])):
            members[sample_files.get(entry, "id")] = (os.path.join(self.folder, sample_files.get(entry, "texture")),
                                                      *sprite_place(entry))
        self.members = members
        self.ties = []
        name = sample_files.get(view, "hotspots")
        hotspot_file = os.path.join(self.folder, f"{name}.txt") if name else None
        if hotspot_file and os.path.isfile(hotspot_file):
            for _, spot in sample_files.groups(sample_files.read_path(hotspot_file)):
                member, visible = sample_files.get(spot, "display.memberid"), sample_files.get(spot, "display.visible")
                if member and visible and member in members:
                    self.ties.append((member, visible))

    def shown(self, facts):
        """The members drawn for those facts, in order."""
        return tuple(member for member, visible in self.ties if cond(visible)(facts))

    def compose(self, shown):
        out = [list(row) for row in opaque_rows(self.background)]
        for member in shown:
            path, x, y = self.members[member]
            draw_over(out, path, x, y)
        return out

    def picture(self, facts):
        return self.compose(self.shown(facts))

    def events(self):
        found = set()
        for _, visible in self.ties:
            condition = cond(visible)
            if condition.states:
                raise ValueError(f"{self.folder}: a display script tests states: {visible}")
            found |= condition.events
        return sorted(found)


def decode_bmp(data):
    """(width, height, rows of (r, g, b), top row first) of a 24-bit BMP."""
    offset = int.from_bytes(data[10:14], "little")
    width, height = int.from_bytes(data[18:22], "little"), int.from_bytes(data[22:26], "little", signed=True)
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        line = data[offset + y * stride:offset + y * stride + width * 3]
        rows.append(list(zip(line[2::3], line[1::3], line[0::3])))
    if height > 0:
        rows.reverse()
    return width, height, rows


def save_picture(folder, thumbs, case, scene, viewpoint, facts):
    """The save screen's picture of the place for the facts, as it composes
    it from thumbs.txt (its entries; folder: where its pictures are): the
    place's image with, in order, every overlay whose script holds drawn at
    its position, blended by its alpha; None for a place it has none for."""
    group = sample_files.get(thumbs, f"{case}.{scene}.{viewpoint}")
    name = sample_files.get(group, "image") if group else None
    if not name:
        return None
    with open(os.path.join(folder, name), "rb") as f:
        rows = decode_bmp(f.read())[2]
    for _, entry in sample_files.groups(sample_files.get(group, "overlays", [])):
        if cond(sample_files.get(entry, "when"))(facts):
            x, y = (int(v) for v in sample_files.get(entry, "position").split("|"))
            draw_over(rows, os.path.join(folder, sample_files.get(entry, "image")), x, y)
    return rows


# ---- Close-ups.

def closeup_entries(root):
    """(scene folder, close-up entry) of every close-up of the sample."""
    out = []
    for folder, _, files in os.walk(os.path.join(root, "scenes")):
        if "test" in os.path.relpath(folder, root).split(os.sep):
            continue
        for name in sorted(files):
            if name.startswith("closeups") and name.endswith(".txt"):
                for _, entry in sample_files.groups(sample_files.read_path(os.path.join(folder, name))):
                    out.append((folder, entry))
    return out


def closeup_picture(folder, entry, facts):
    """The close-up's picture for the facts: its sprites in order, those its
    hotspots draw only while their scripts hold."""
    ties = {}
    for _, spot in sample_files.groups(sample_files.get(entry, "hotspots", [])):
        member, visible = sample_files.get(spot, "display.memberid"), sample_files.get(spot, "display.visible")
        if member and visible:
            ties[member] = visible
    rows = [[(0, 0, 0)] * closeup_pictures.WIDTH for _ in range(closeup_pictures.HEIGHT)]
    for _, sprite in sample_files.groups(sample_files.get(entry, "displaygroup.sprites", [])):
        ident = sample_files.get(sprite, "id")
        if ident in ties and not cond(ties[ident])(facts):
            continue
        draw_over(rows, os.path.join(folder, sample_files.get(sprite, "texture")), *sprite_place(sprite))
    return rows


def drawn_closeup(ident, taken):
    """closeup_pictures' own picture of the close-up, the things of taken
    away, as rows of (r, g, b)."""
    _, _, rows = decode_tga(closeup_pictures.picture(ident, taken=taken))
    return [[pixel[:3] for pixel in row] for row in rows]


def takes(entry):
    """(hotspot id, collect's script, done events) of the close-up's takes."""
    out = []
    for _, spot in sample_files.groups(sample_files.get(entry, "hotspots", [])):
        done = sample_files.get(spot, "data.multicursor.collect.doneevents")
        if done:
            out.append((sample_files.get(spot, "id"), sample_files.get(spot, "data.multicursor.collect.enabled"),
                        done.split("|")))
    return out


# The values of "sta_selectedcase": the cases, and 0 from the moment a case
# closes (its last call or talk still on the screen) until the next is
# chosen.
CASES = (1, 2, 3, 4)
CASES_AND_NONE = (0,) + CASES


def check_takes(root):
    """Raises ValueError unless every take in a close-up clears the thing from
    its picture (and only then). Returns how many takes were checked."""
    problems, checked = [], 0
    for folder, entry in closeup_entries(root):
        ident = sample_files.get(entry, "id")
        whole = None
        for thing, enabled, done in takes(entry):
            where = f"{ident} {thing}"
            if ident not in closeup_pictures.SHOWN or thing not in closeup_pictures.SHOWN[ident].takeable:
                problems.append(f"{where}: taken, but not drawn as a thing that can be taken")
                continue
            # The whole close-up is drawn once for all its takes.
            whole = drawn_closeup(ident, set()) if whole is None else whole
            bare = drawn_closeup(ident, {thing})
            for case in CASES:
                before = Facts(states={"sta_selectedcase": case})
                if not cond(enabled)(before):
                    continue
                if closeup_picture(folder, entry, before) != whole:
                    problems.append(f"{where}, case {case}: the thing is not shown before it is taken")
                # Taken, it stays away whatever the case becomes: closed
                # (none played) while the close-up is shown, or another
                # case that shows the close-up.
                for then in CASES_AND_NONE:
                    if closeup_picture(folder, entry, Facts(done, {"sta_selectedcase": then})) != bare:
                        later = f"in case {then}" if then else "once its case closes"
                        problems.append(f"{where}, taken in case {case}: the thing comes back {later}")
                checked += 1
    if problems:
        raise ValueError("; ".join(problems))
    return checked


def thumbnail_of(place, facts):
    """The place's picture for the facts as its thumbnail shows it, above
    the caption: the thumbnails' shrinking of the scene's picture."""
    from . import thumbnails
    width, height = thumbnails.THUMB_SIZE
    return thumbnails.shrunk(place.picture(facts), width, height)[:height - thumbnails.CAPTION_HEIGHT]


def openings():
    """OPENED_IN_PLACE and the riverbank's stand-ins (opened_standins) at
    each viewpoint that shows them."""
    from . import opened_standins
    out = list(OPENED_IN_PLACE)
    for thing in opened_standins.STANDINS:
        event = opened_standins.event(thing)
        assert event.startswith("event[") and event.endswith("]"), event
        for viewpoint in opened_standins.viewpoints(thing):
            out.append(("case01/riverbank", viewpoint, event[len("event["):-1], thing))
    return out


def changed_pixels(before, after):
    """How many pixels of two pictures (rows of pixels) differ."""
    return sum(sum(map(ne, a, b)) for a, b in zip(before, after))


def check_openings(root, layouts):
    """Raises ValueError unless every opening (openings()) shows open, in its
    place's picture and on the save's picture, and unless the save's picture
    is the scene's, for the start, each opening alone and all of them.
    layouts: scene id -> stage.Layout (the things' places on the screen)."""
    from . import thumbnails
    folder = os.path.join(root, "textures", "menu", "thumbnails")
    thumbs = sample_files.read_path(os.path.join(folder, "thumbs.txt"))
    width, height = thumbnails.THUMB_SIZE
    problems, raised = [], {}
    for scene_id, viewpoint, event, thing in openings():
        where = f"{scene_id} {viewpoint} {thing}"
        raised.setdefault((scene_id, viewpoint), set()).add(event)
        place = Place(root, scene_id, viewpoint)
        shut, opened = place.picture(Facts()), place.picture(Facts([event]))
        full_width, full_height = len(shut[0]), len(shut)
        size = sum(x1 - x0 for row in layouts[scene_id].view(viewpoint).picture.spans_of(thing) for x0, x1 in row)
        changed = changed_pixels(shut, opened)
        if changed < OPENED_SHARE * size:
            problems.append(f"{where}: shown shut after {event} ({changed} pixels changed, the thing has {size})")
        case, _, name = scene_id.partition("/")
        before = save_picture(folder, thumbs, case, name, viewpoint, Facts())
        after = save_picture(folder, thumbs, case, name, viewpoint, Facts([event]))
        changed = changed_pixels(before, after)
        if changed < OPENED_SHARE * size * width * height / (full_width * full_height):
            problems.append(f"{where}: the save's picture is shut after {event} ({changed} pixels changed)")
    for (scene_id, viewpoint), events in raised.items():
        case, _, name = scene_id.partition("/")
        place = Place(root, scene_id, viewpoint)
        for facts in [Facts(), Facts(events)] + [Facts([e]) for e in sorted(events)]:
            saved = save_picture(folder, thumbs, case, name, viewpoint, facts)
            if saved[:height - thumbnails.CAPTION_HEIGHT] != thumbnail_of(place, facts):
                problems.append(f"{scene_id} {viewpoint}: the save's picture differs from the scene's for "
                                f"{sorted(facts.events) or 'the start'}")
    if problems:
        raise ValueError("; ".join(problems))


def write(data):
    from . import stage
    check_takes(data.root)
    check_openings(data.root, stage.LAYOUTS)
