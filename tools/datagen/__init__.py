"""The sample-data generator. Each module writes one kind of data through
write(data); WRITERS lists them in the order they run. Files that several
modules fill are assembled from every module's entries (see contributions)."""

from . import (ambient, animations, baseball_bat, characters, cigar_bands, cutscenes, folders, fonts, game_characters,
               harbour, hotspots, images, interviews, inventory, layouts, lighting, media, meshes, multicursor,
               navigation, pda, phone_map, precinct, profiler, records, room_service, saves, scene_audio, scene_files,
               scenes, shell, title_card, tolme_box, voice_lines, warehouse)

WRITERS = [folders, scenes, navigation, lighting, images, fonts, layouts, media, meshes, animations, characters,
           records, shell, saves, cutscenes, scene_audio, multicursor, game_characters, scene_files, hotspots, ambient,
           title_card, voice_lines, precinct, harbour, warehouse, pda, inventory, phone_map, cigar_bands, profiler,
           interviews, room_service, baseball_bat, tolme_box]
