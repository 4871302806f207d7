"""The save screen's pictures of the sample's places,
//textures/menu/thumbnails/ (the names of thumbs.txt, saves.all_thumbs).

A save shows and lists a picture of the place where it was made: each
THUMB_SIZE picture is its viewpoint's background as the scene just written
names it (shown_states.Place), shrunk to that size (the pixel nearest the
middle of each pixel's share of the picture, source()), with the place's
name in white on a dark strip at its foot (CAPTION_HEIGHT): the name the story gives
the place (CAPTIONS: a title card's place, the name of a room as its door's
sign reads, the flat or the store as the lines call it), never the name of
its scene's folder.
A place the sample has no scene for (the save and load screens' tests name
such places: their pictures are the tests' fixtures) keeps its one colour,
as does the load screen's stand-in riverbank_body.bmp. A place whose
hotspots draw display members over its background (a door opened, a thing
taken away) shows its background alone in its picture, and each member as
an overlay "<name>_<member>.tga" (overlay(): the thumbnail's pixels the
member covers, transparent elsewhere), listed in thumbs.txt (written here,
for the sample and the tests' fixtures) under the place's "overlays" with
the member's script and its place in the thumbnail: the save screen draws,
in order, every overlay whose script holds over the picture. Runs after every scene's writer."""

import os

from . import sample_files, shown_states
from .drawing import SMALL_LETTERS, SMALL_WIDE, Canvas, text_size
from .images import TOP_FIRST, bmp, tga_header
from .saves import RIVERBANK_BODY, THUMB_SIZE, THUMBS, all_thumbs, solid_bmp, tests_thumbs, thumbs_list

CAPTION_HEIGHT = 16
CAPTION_COLOUR = (16, 16, 24)
CAPTION_INK = (255, 255, 255)


def scene_folder(data, case, scene):
    """The folder of the scene a thumbs.txt entry names."""
    parts = ["scenes"] + ([scene] if case == "allCases" else [case, scene])
    return data.path("/".join(parts))


def background_of(data, case, scene, viewpoint):
    """The path of the viewpoint's background picture, or None."""
    folder = scene_folder(data, case, scene)
    scene_file = os.path.join(folder, "scene.txt")
    if not os.path.isfile(scene_file):
        return None
    name = sample_files.get(sample_files.read_path(scene_file), f"viewpoints.{viewpoint}.background")
    picture = os.path.join(folder, name) if name else None
    return picture if picture and os.path.isfile(picture) else None


def source(x, y, width, height, full_width, full_height):
    """The pixel of a full_width x full_height picture that pixel (x, y) of
    its width x height copy shows."""
    return int((x + 0.5) * full_width / width), int((y + 0.5) * full_height / height)


# (case, scene, viewpoint) -> the place's name, in the letters of drawing.py.
CAPTIONS = {
    ("case01", "riverbank", "vp01"): "ASHFORD RIVERBANK",
    ("case01", "riverbank", "vp02"): "BOATHOUSE LANDING",
    ("case01", "riverbank", "vp03"): "RIVERBANK WALL",
    ("case01", "riverbank", "vp04"): "THE FAR WALL",
    ("case01", "harbour", "vp01"): "HARBOUR QUAY",
    ("case01", "warehouse", "vp01"): "COLDWATER WAREHOUSE",
    ("case01", "dollansapt", "vp_bedroom"): "BEDROOM",
    ("case01", "quellardapt", "vp_kitchen"): "KITCHEN",
    ("case01", "quellardsecretapt", "vp_start"): "HALL",
    ("case01", "quellardsecretapt", "vp_bedroom"): "BEDROOM",
    ("case02", "hotel_room", "vp01"): "HOTEL MARLOWE, ROOM 214",
    ("case02", "hotel_room", "vp_dead_body"): "ROOM 214, BEDROOM",
    ("case02", "hadrow_upstairs", "vp_bedroom"): "UPSTAIRS BEDROOM",
    ("case02", "orsel_apt_upstairs", "vp01"): "LIVING",
    ("case02", "orsel_apt_upstairs", "vp_stairs_bedroom"): "STAIRS BEDROOM",
    ("case03", "brownstone", "vp01"): "HOLLIS STREET BROWNSTONE",
    ("case03", "selbrey", "vp_kitbath"): "SELBREY FLAT",
    ("case04", "upsstore", "vp_mailboxesleft"): "POST STORE",
    ("case04", "victimshotel", "vp01"): "GRAND ARDEN HOTEL, ROOM 508",
    ("allCases", "precinct", "vp01"): "PRECINCT",
}


def caption(case, scene, viewpoint):
    """The place's name (CAPTIONS); a place of the sample without one is a
    fault of the generator (KeyError)."""
    text = CAPTIONS[(case, scene, viewpoint)]
    assert all(ch in SMALL_LETTERS for ch in text), text
    return text


def scene_id(case, scene):
    return scene if case == "allCases" else f"{case}/{scene}"


def shrunk(rows, width, height):
    """A width x height copy (source()) of full rows of (r, g, b)."""
    full_width, full_height = len(rows[0]), len(rows)
    # A pixel's column depends on its column only, and its row on its row.
    columns = [source(x, 0, width, height, full_width, full_height)[0] for x in range(width)]
    sources = [source(0, y, width, height, full_width, full_height)[1] for y in range(height)]
    return [list(map(rows[sy].__getitem__, columns)) for sy in sources]


def thumbnail(data, case, scene, viewpoint):
    """The picture of the place, or None when the sample has no such scene:
    its background alone; what its hotspots draw over it comes as overlays
    (overlay())."""
    picture = background_of(data, case, scene, viewpoint)
    if picture is None:
        return None
    width, height = THUMB_SIZE
    place = shown_states.Place(data.root, scene_id(case, scene), viewpoint)
    rows = shrunk(place.compose(()), width, height)
    canvas = Canvas(width, height)
    canvas.rows = [[colour + (255,) for colour in row] for row in rows]
    canvas.rect(0, height - CAPTION_HEIGHT, width, CAPTION_HEIGHT, CAPTION_COLOUR)
    text = caption(case, scene, viewpoint)
    text_width, text_height = text_size(text, SMALL_WIDE, SMALL_LETTERS)
    canvas.text((width - text_width) // 2, height - CAPTION_HEIGHT + (CAPTION_HEIGHT - text_height) // 2, text,
                SMALL_WIDE, CAPTION_INK, design=SMALL_LETTERS)
    canvas.check_texts()
    return bmp(width, height, rows=[b"".join(bytes((b, g, r)) for r, g, b, _ in row) for row in canvas.rows])


def overlay(place, member):
    """The display member as the place's thumbnail shows it: ((x, y) of its
    top left in the thumbnail, TGA with alpha) of the thumbnail's pixels
    whose share of the full picture (source()) the member covers, above the
    caption; None when it covers none."""
    width, height = THUMB_SIZE
    path, mx, my = place.members[member]
    mw, mh, pixels = shown_states.image(path)
    full_width, full_height = shown_states.image(place.background)[:2]
    found = {}
    for ty in range(height - CAPTION_HEIGHT):
        for tx in range(width):
            sx, sy = source(tx, ty, width, height, full_width, full_height)
            if mx <= sx < mx + mw and my <= sy < my + mh and pixels[sy - my][sx - mx][3]:
                found[(tx, ty)] = pixels[sy - my][sx - mx]
    if not found:
        return None
    x0, y0 = min(x for x, _ in found), min(y for _, y in found)
    x1, y1 = max(x for x, _ in found) + 1, max(y for _, y in found) + 1
    rows = []
    for ty in range(y0, y1):
        row = bytearray()
        for tx in range(x0, x1):
            r, g, b, a = found.get((tx, ty), (0, 0, 0, 0))
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    return (x0, y0), tga_header(x1 - x0, y1 - y0, 32, 2, TOP_FIRST | 8) + b"".join(rows)


def overlay_name(name, member):
    return f"{name.rpartition('.')[0]}_{member}.tga"


def write(data):
    # The tests' places (THUMBS) go to the tests' fixtures.
    overlays = {}
    for thumbs, folder in ((all_thumbs(), data), (THUMBS, data.fixtures)):
        for (case, scene, viewpoint), (name, colour) in thumbs.items():
            picture = thumbnail(data, case, scene, viewpoint)
            folder.write_bytes(f"textures/menu/thumbnails/{name}", picture or solid_bmp(THUMB_SIZE, colour))
            if picture is None:
                continue
            # What the place's hotspots draw over its background, each drawn
            # over the thumbnail while its script holds.
            place = shown_states.Place(data.root, scene_id(case, scene), viewpoint)
            for member, visible in place.ties:
                drawn = overlay(place, member)
                if drawn is None:
                    continue
                (x, y), tga = drawn
                folder.write_bytes(f"textures/menu/thumbnails/{overlay_name(name, member)}", tga)
                overlays.setdefault((case, scene, viewpoint), []).append(
                    (visible, overlay_name(name, member), (x, y)))
    data.write_proplist("textures/menu/thumbnails/thumbs.txt", thumbs_list(all_thumbs(), overlays))
    data.fixtures.write_proplist("textures/menu/thumbnails/thumbs.txt", thumbs_list(tests_thumbs(), overlays))
    name, colour = RIVERBANK_BODY
    data.write_bytes(f"textures/menu/thumbnails/{name}", solid_bmp(THUMB_SIZE, colour))
