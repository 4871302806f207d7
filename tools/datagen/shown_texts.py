"""The check that every text drawn into a picture was judged as the screen
shows it (drawing.py): a layout that magnifies a picture with texts (its
sprite's "scale") must find it judged at that magnification, through the
engine's filter. Run after every other writer, over the layouts they wrote
under textures/."""

import os

from . import drawing, sample_files


def sprites(entries):
    """Every (texture, scale) of the nested lists that name a texture."""
    values = {key: value for key, value in entries if not isinstance(value, list)}
    if "texture" in values:
        yield values["texture"], values.get("scale", "1|1")
    for _, value in entries:
        if isinstance(value, list):
            yield from sprites(value)


def picture_path(data, layout, texture):
    """The written file a layout's texture names: beside the layout, else
    under textures/, else the one file of that name under textures/ (a
    screen built under another texture root)."""
    for relative in (os.path.dirname(layout) + "/" + texture, "textures/" + texture):
        if os.path.isfile(data.path(relative)):
            return relative
    found = [os.path.relpath(os.path.join(folder, texture), data.root).replace(os.sep, "/")
             for folder, _, files in os.walk(data.path("textures")) if texture in files]
    return found[0] if len(found) == 1 else None


def misjudged(data):
    """(layout, texture, its scale, the magnification its texts were judged
    at) of every magnified picture with texts judged at another."""
    found = []
    root = data.path("textures")
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith(".txt"):
                continue
            layout = os.path.relpath(os.path.join(folder, name), data.root).replace(os.sep, "/")
            for texture, scale in sprites(sample_files.read_path(data.path(layout))):
                relative = picture_path(data, layout, texture)
                if relative is None or not relative.endswith(".tga"):
                    continue
                with open(data.path(relative), "rb") as f:
                    judged = drawing.judged_as(f.read())
                across, down = (float(v) for v in scale.split("|"))
                if judged is not None and (across, down) != (judged[1], judged[1]):
                    found.append((layout, texture, scale, judged[1]))
    return found


def write(data):
    for layout, texture, scale, magnified in misjudged(data):
        raise ValueError(f"{layout}: {texture} is shown at {scale} but its texts were judged at {magnified}")
