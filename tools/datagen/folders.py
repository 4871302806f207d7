"""The folders of the data folder that the program maps to symbolic roots:
"//dataroot" is data/ itself, the other roots are these folders in it."""

ROOTS = ("textures", "meshes", "animations", "interviews", "sounds", "scenes", "characters", "gestures")


def write(data):
    for name in ROOTS:
        data.folder(name)
