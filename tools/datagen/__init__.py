"""The sample-data generator. Each module writes one kind of data through
write(data); WRITERS lists them in the order they run."""

from . import (ambient, animations, characters, cutscenes, folders, fonts, game_characters, harbour, hotspots, images,
               interviews, layouts, lighting, media, meshes, multicursor, navigation, pda, precinct, records, saves,
               scene_audio, scene_files, scenes, shell, title_card, voice_lines)

WRITERS = [folders, scenes, navigation, lighting, images, fonts, layouts, media, meshes, animations, characters,
           records, shell, saves, cutscenes, scene_audio, multicursor, game_characters, scene_files, hotspots, ambient,
           title_card, voice_lines, precinct, harbour, pda, interviews]
