"""//scenes/scenes.txt: the title cards. One group per scene that has a
card, named by the scene id (case folder "/" scene folder), with the
"|"-separated text lines "location" and "address": TITLE_CARDS and those
other modules add (gathered by the same name)."""

from . import contributions
from .proplist import Comment, vector

TITLE_CARDS = [
    ("case01/harbour", {"location": ["Harbour Master's Office", "Pier 4"], "address": ["17 Quay Street"]}),
    ("case01/warehouse", {"location": ["Coldwater Warehouse"], "address": ["Unit 9", "Dockside Estate"]}),
    ("case01/riverbank", {"location": ["Ashford Riverbank", "Boathouse Landing"], "address": ["2 Mill Lane"]}),
]


def write(data):
    entries = [Comment(" title cards: place name and address lines per scene id")]
    for scene_id, card in contributions.gather("TITLE_CARDS"):
        entries.append((scene_id, [(key, vector(lines)) for key, lines in card.items()]))
    data.write_proplist("scenes/scenes.txt", entries)
