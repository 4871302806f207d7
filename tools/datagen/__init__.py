"""The sample-data generator. Each module writes one kind of data through
write(data); WRITERS lists them in the order they run."""

from . import folders, fonts, images, media, meshes, records, scenes, shell

WRITERS = [folders, scenes, images, fonts, media, meshes, records, shell]
