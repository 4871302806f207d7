"""The save screen's pictures of the sample's places,
//textures/menu/thumbnails/ (the names of thumbs.txt, saves.all_thumbs).

A save shows and lists a picture of the place where it was made: each
THUMB_SIZE picture is its viewpoint's background, read back from the scene
just written and shrunk to that size (the pixel nearest the middle of each
pixel's share of the background, source()), with the scene's name in white
on a dark strip at its foot (CAPTION_HEIGHT).
A place the sample has no scene for (the save and load screens' tests name
such places) keeps its one colour, as does the load screen's stand-in
riverbank_body.bmp. Runs after every scene's writer."""

import os

from . import sample_files
from .drawing import LETTERS, Canvas, text_size
from .images import bmp
from .saves import RIVERBANK_BODY, THUMB_SIZE, all_thumbs, solid_bmp

CAPTION_HEIGHT = 13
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


def shrunk_tga(data, width, height):
    """A width x height copy (source()) of a 24- or 32-bit true-colour TGA,
    plain or run-length, as rows of (r, g, b), top row first."""
    image_type = data[2]
    full_width, full_height = int.from_bytes(data[12:14], "little"), int.from_bytes(data[14:16], "little")
    size, top_first = data[16] // 8, bool(data[17] & 0x20)
    wanted = {}
    for y in range(height):
        for x in range(width):
            column, row = source(x, y, width, height, full_width, full_height)
            stored = row if top_first else full_height - 1 - row
            wanted.setdefault(stored * full_width + column, []).append((x, y))
    rows = [[(0, 0, 0)] * width for _ in range(height)]
    pos, index, total = 18 + data[0], 0, full_width * full_height

    def take(first, count, pixel_at):
        for i in range(first, first + count):
            for x, y in wanted.get(i, ()):
                b, g, r = pixel_at(i - first)[:3]
                rows[y][x] = (r, g, b)

    while index < total:
        if image_type == 2:
            take(index, total, lambda k: data[pos + k * size:pos + k * size + 3])
            break
        packet = data[pos]
        count = (packet & 0x7F) + 1
        if packet & 0x80:
            pixel = data[pos + 1:pos + 1 + size]
            take(index, count, lambda k: pixel)
            pos += 1 + size
        else:
            start = pos + 1
            take(index, count, lambda k: data[start + k * size:start + k * size + 3])
            pos += 1 + count * size
        index += count
    return rows


def caption(scene):
    """The scene's name as the letters can write it."""
    text = scene.replace("_", " ").upper()
    return "".join(ch for ch in text if ch in LETTERS)


def thumbnail(data, case, scene, viewpoint):
    """The picture of the place, or None when the sample has no such scene."""
    picture = background_of(data, case, scene, viewpoint)
    if picture is None:
        return None
    width, height = THUMB_SIZE
    with open(picture, "rb") as f:
        rows = shrunk_tga(f.read(), width, height)
    canvas = Canvas(width, height)
    canvas.rows = [[colour + (255,) for colour in row] for row in rows]
    canvas.rect(0, height - CAPTION_HEIGHT, width, CAPTION_HEIGHT, CAPTION_COLOUR)
    text = caption(scene)
    text_width, text_height = text_size(text, 1)
    canvas.text((width - text_width) // 2, height - CAPTION_HEIGHT + (CAPTION_HEIGHT - text_height) // 2, text, 1,
                CAPTION_INK)
    canvas.check_texts()
    return bmp(width, height, rows=[b"".join(bytes((b, g, r)) for r, g, b, _ in row) for row in canvas.rows])


def write(data):
    for (case, scene, viewpoint), (name, colour) in all_thumbs().items():
        picture = thumbnail(data, case, scene, viewpoint)
        data.write_bytes(f"textures/menu/thumbnails/{name}", picture or solid_bmp(THUMB_SIZE, colour))
    name, colour = RIVERBANK_BODY
    data.write_bytes(f"textures/menu/thumbnails/{name}", solid_bmp(THUMB_SIZE, colour))
