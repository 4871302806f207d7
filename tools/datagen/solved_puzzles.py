"""What the riverbank's puzzle hotspots ("vp02", and the wall's at "vp01"
too) do once their puzzle is solved, so that a solved puzzle does not open
again from the start.

Each puzzle screen opens whenever its activation state is set true, solved
or not, and builds itself afresh; what records a solution is an event or a
state of the game (saved with it). So the hotspots test that record:

- OPENED, the puzzles whose solution opens something and whose cut scene
  leads into a room (hotspot id: the script test of the solution, the room's
  scene id and viewpoint). Once solved, the puzzle's hotspot goes dead, and
  the navigate hotspot opened_id(id) over the same thing leads into that
  room: the detective walks to the thing (the stand point of its evidence
  entry, hotspots.py) and moves on under a fade. The lock box and the Tolme
  box raise no event of their own, and the painting records its solution
  in a state that is missing until then (a test of a missing state is
  reported): the close-up that their cut scene opens in the room records
  them, with its opened event.
- SPENT, the puzzles that hand over an item or a line and have nothing more
  to show (hotspot id: the script test of the solution). Once solved, the
  hotspot goes dead: opened again, the puzzle would start afresh and its
  solution would raise its event and hand its item over a second time.

The receipt, the crossword and the map keep what was found in events and
show it when they open again, so their hotspots stay. The surveillance
tapes open from an interview answer, which is offered once.
"""

OPENED = {
    "lockbox": ("event[evt_cu_1fd03_opened]", "case01/dollansapt", "vp_bedroom"),
    "floorsafe": ("event[evt_floorsafe_solved]", "case01/quellardapt", "vp_kitchen"),
    "keypad": ("event[evt_1cs10_solved]", "case01/quellardsecretapt", "vp_start"),
    "painting": ("event[evt_cu_1cs08_opened]", "case01/quellardsecretapt", "vp_bedroom"),
    "pobox": ("event[evt_poboxpuzzle_solved]", "case04/upsstore", "vp_mailboxesleft"),
    "photos": ("event[evt_selbreyphotopuzzle_solved]", "case03/selbrey", "vp_kitbath"),
    "harp": ("event[evt_harppuzzle_solved]", "case02/hadrow_upstairs", "vp_bedroom"),
    "tolmebox": ("event[evt_cu_2ls16c_opened]", "case02/orsel_apt_upstairs", "vp_stairs_bedroom"),
    "roomservice_receipt": ("event[evt_roomservice_solved]", "case02/hotel_room", "vp_dead_body"),
}
SPENT = {
    "cigarbox": "event[evt_cigarbands_solved]",
    "bat": "event[evt_baseballbatpuzzle_solved]",
    "vorstane": "event[evt_vorstanepuzzle_solved]",
    "desktop": "event[evt_desktoppuzzle_solved]",
    "hotelwindow": "event[evt_hotelwindowpuzzle_solved]",
}


def opened_id(ident):
    """The id of the hotspot that leads into what the puzzle ident opened."""
    return f"{ident}_opened"


def solution(ident):
    """The script test of the solution of the puzzle behind the hotspot, or
    None when its hotspot stays as it is."""
    return OPENED[ident][0] if ident in OPENED else SPENT.get(ident)


def until_solved(entry):
    """The puzzle's hotspot entry, live only until its puzzle is solved."""
    test = solution(dict(entry)["id"])
    if test is None:
        return entry
    return [(key, f"script[!{test}]" if key == "enabled" else value) for key, value in entry]


def opened_hotspot(ident, stand):
    """The navigate hotspot over the thing ident, live once its puzzle is
    solved, into the room it opened; the detective first walks to stand
    (x, z). Its boundary is placed over the thing."""
    test, scene, viewpoint = OPENED[ident]
    return [
        ("type", "navigate"), ("id", opened_id(ident)), ("enabled", f"script[{test}]"),
        ("boundary", None),
        ("data", []),
        ("typedata", [
            ("navigate", [
                ("enabled", "script[true]"),
                ("sceneid", scene),
                ("viewpointid", viewpoint),
                ("targetpos", "|".join(str(v) for v in stand)),
                ("cursordirection", "top"),
            ]),
        ]),
    ]
