"""Entries that several generator modules add to one shared file: each
module that contributes names them in a module-level list, and the module
that writes the file gathers them from every writer in WRITERS order.

    VO_SUBTITLES     (line id, text) pairs of "scenes/vo_subtitles.txt"
    INVENTORY_ITEMS  (key, entry) pairs of "items.case1" in
                     "textures/pda/inventory/inventory_items.txt"
    RIVERBANK_VP01_HOTSPOTS, RIVERBANK_VP02_HOTSPOTS  hotspot entries (each
                     with its "id") added to the riverbank's
                     "hotspots_vp01.txt" and "hotspots_vp02.txt"
    RIVERBANK_VP01_CLOSEUPS, RIVERBANK_VP02_CLOSEUPS  close-up entries
                     added to the riverbank's "closeups_vp01.txt" and
                     "closeups_vp02.txt"
    HARBOUR_VP01_HOTSPOTS, HARBOUR_EVIDENCE  hotspot entries and points of
                     interest added to the harbour's "hotspots_vp01.txt"
                     (placed over their targets) and "evidence.txt"
    FONTS_ADDED      (id, row height, scale, colour) fonts of the font list
    CUTSCENES_LIVE   entries of the live cut-scene table "movies/cutscenes.txt"
    INTERVIEW_LIST   (id, keys) entries of "interviews/interviews.txt"
    SAVE_THUMBNAILS  ((case group, scene, viewpoint), (file, colour)) save
                     pictures of "textures/menu/thumbnails/thumbs.txt"
    TITLE_CARDS      (scene id, {"location": lines, "address": lines}) title
                     cards of "scenes/scenes.txt"
    LINE_MOTIONS     (line id, seconds) lines spoken in scenes whose gesture
                     and lip sync voice_lines.py writes
    LOG_ENTRIES      (case, key, text, events) entries of the case log
                     "textures/pda/logdata.txt" besides pda.LOG
"""


def gather(name):
    from . import WRITERS
    entries = []
    for module in WRITERS:
        entries.extend(getattr(module, name, []))
    return entries


def use_hotspot(ident, bounds, position, cursor, state):
    """A general hotspot of the riverbank whose only action, use,
    sets the boolean state (a puzzle's activation): the rectangle bounds
    (x0, y0, x1, y1) at position, the action cursor at cursor, the point of
    interest ident (hotspots.py places it and sets its radius)."""
    return [
        ("type", "general"), ("id", ident), ("enabled", "script[true]"),
        ("boundary", [("type", "rectangle"), ("coords", "%d|%d|%d|%d" % bounds),
                      ("position", "%d|%d" % position)]),
        ("data", [
            ("multicursor", [
                ("position", "%d|%d" % cursor),
                ("look", [("enabled", "script[false]")]),
                ("collect", [("enabled", "script[false]")]),
                ("use", [("enabled", "script[true]"), ("statechanges", f"{state}|boolean|true")]),
                ("analyze", [("enabled", "script[false]")]),
            ]),
            ("objectofinterest", [("id", ident)]),
        ]),
    ]
