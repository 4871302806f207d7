"""The sample-data generator. Each module writes one kind of data through
write(data); WRITERS lists them in the order they run. Files that several
modules fill are assembled from every module's entries (see contributions)."""

import gc

# A run holds millions of small tuples (the pictures' pixels) that mostly
# live to its end, and forms few reference cycles: the collector's full
# passes over the tuples cost a fifth of a run. Young objects are still
# collected often; whole passes come only after many more allocations.
gc.set_threshold(100_000, 50, 100)


def load_writers():
    """Imports every writer (each scene module registers its layout as it is
    imported) and lists them in the order they run."""
    from . import (ambient, animations, characters, cigar_bands, crossword, cutscenes, folders, fonts, game_characters,
                   harbour, hotspots, images, interviews, inventory, layouts, lighting, map_puzzle, media, meshes,
                   multicursor, navigation, pda, phone_map, precinct, profiler, records, saves, scene_audio, scene_files, scenes, shell, title_card,
                   voice_lines, warehouse)
    from . import interview_play, harbour_interview, chief_interview
    from . import experts
    from . import played_case
    from . import hotel_window, painting, receipt, vorstane
    from . import floor_safe, po_box, puzzle_scenes, slide_box
    from . import sequence_puzzles
    from . import baseball_bat, room_service, tolme_box
    from . import expert_computer
    from . import surveillance_tapes
    from . import case_openings, riverbank
    from . import dockhand_interview
    from . import thumbnails
    from . import shown_states
    from . import story_movies
    from . import opening
    from . import case_calls, case_roads
    from . import opened_locks, opened_standins
    from . import item_tiles
    from . import shown_texts
    from . import puzzle_clues
    from . import reach

    global WRITERS
    WRITERS = [folders, scenes, navigation, lighting, images, fonts, layouts, media, meshes, animations, characters,
               records, shell, saves, cutscenes, scene_audio, multicursor, game_characters, scene_files, hotspots, ambient,
               title_card, voice_lines, precinct, harbour, warehouse, pda, inventory, phone_map, cigar_bands, map_puzzle,
               crossword, profiler, interviews, interview_play, harbour_interview, chief_interview]
    WRITERS += [played_case]
    WRITERS += [experts]
    # Puzzle modules, one line each.
    WRITERS += [painting, receipt, hotel_window, vorstane]
    WRITERS += [slide_box, floor_safe, po_box]
    WRITERS += [sequence_puzzles]
    WRITERS += [room_service, baseball_bat, tolme_box]
    WRITERS += [expert_computer]
    WRITERS += [surveillance_tapes]
    WRITERS += [riverbank, case_openings]
    WRITERS += [dockhand_interview]
    WRITERS += [case_calls, case_roads]
    WRITERS += [opened_locks, opened_standins]
    WRITERS += [item_tiles]
    # Drawn from the scenes' backgrounds, so after every scene.
    WRITERS += [thumbnails]
    # Checks the pictures of the scenes, close-ups and saves as the game goes on.
    WRITERS += [shown_states]
    WRITERS += [story_movies]
    # Reads the precinct's picture and checks every movie written: last.
    WRITERS += [opening]
    # Checks the texts of every picture the layouts magnify.
    WRITERS += [shown_texts]
    # Checks that every puzzle's solution is shown to the player.
    WRITERS += [puzzle_clues]
    # Checks that every thing of every scene is reached from wherever the
    # detective stands.
    WRITERS += [reach]
    return WRITERS


def __getattr__(name):
    # The writers are imported when first asked for: a tool that needs only
    # some modules (the roads' check) does not draw every picture that the
    # writers draw as they are imported.
    if name == "WRITERS":
        return load_writers()
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
