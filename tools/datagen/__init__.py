"""The sample-data generator. Each module writes one kind of data through
write(data); WRITERS lists them in the order they run."""

from . import (animations, characters, folders, fonts, images, layouts, media, meshes, navigation, records,
               multicursor, scene_audio, scenes, shell)

WRITERS = [folders, scenes, navigation, images, fonts, layouts, media, meshes, animations, characters, records, shell,
           scene_audio, multicursor]
