"""The sample-data generator. Each module writes one kind of data through
write(data); WRITERS lists them in the order they run."""

from . import animations, characters, folders, fonts, images, layouts, media, meshes, records, scenes, shell, cutscenes

WRITERS = [folders, scenes, images, fonts, layouts, media, meshes, animations, characters, records, shell, cutscenes]
