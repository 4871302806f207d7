"""The people of the sample: how each one looks, in one place, so that the
3-D figure a scene shows (bodies.py, game_characters.py) and the figure a
cut scene draws (opening.figure) are the same person.

A Person has a build (height in centimetres, girth: how broad and deep the
body is against the detective's, 1 the detective's), a coat or jacket
("long", a coat down to the knees, or "short", a jacket to the hips), the
colours of the coat, trousers, shoes, skin and hair, and a hat: "fedora"
(brim and crown, its band in the trim colour), "flatcap" (flat, its peak over
the brow), "watchcap" (a knitted cap, its turned-up edge in the trim colour)
or "peakedcap" (a band in the trim colour, a wide top and a peak). Colours
are (red, green, blue).

PEOPLE names them by the character name the scenes use: "tarno" the
detective (the player), "venn" the witness at the riverbank, "wade" the
dock hand and "hale" the harbour master at the harbour, "rook" the desk
officer at the precinct. Every one wears his own figure: no two share the
colour of their coats, nor a hat of one kind and colour, so that they read
apart side by side, in the 3-D scenes as in the cut scenes.

Each stays inside the reach and height of the detective's frame
(reach_scale, the girth times height / 180, at most 1): the scenes keep
figures apart by the reach of the widest one (stage.FIGURE_RADIUS)."""


class Person:
    def __init__(self, name, height, girth, coat_length, coat, trousers, shoes, skin, hair, hat, hat_colour,
                 trim, badge=False):
        self.name, self.height, self.girth, self.coat_length = name, height, girth, coat_length
        self.coat, self.trousers, self.shoes, self.skin, self.hair = coat, trousers, shoes, skin, hair
        self.hat, self.hat_colour, self.trim, self.badge = hat, hat_colour, trim, badge

    def colours(self):
        """Part -> colour of the figure's parts."""
        return {"coat": self.coat, "trousers": self.trousers, "shoes": self.shoes, "skin": self.skin,
                "hair": self.hair, "hat": self.hat_colour, "trim": self.trim}

    @property
    def reach_scale(self):
        return self.girth * self.height / 180.0


HATS = ("fedora", "flatcap", "watchcap", "peakedcap")

DETECTIVE = Person("tarno", 180.0, 1.0, "long", coat=(190, 160, 104), trousers=(58, 54, 50), shoes=(34, 26, 20),
                   skin=(214, 178, 150), hair=(70, 50, 36), hat="fedora", hat_colour=(30, 30, 36),
                   trim=(90, 60, 40), badge=True)
WITNESS = Person("venn", 172.0, 0.94, "short", coat=(112, 70, 42), trousers=(104, 100, 92), shoes=(60, 44, 30),
                 skin=(226, 196, 170), hair=(160, 156, 150), hat="flatcap", hat_colour=(60, 60, 70),
                 trim=(60, 60, 70))
DOCK_HAND = Person("wade", 172.0, 1.04, "short", coat=(38, 48, 78), trousers=(56, 70, 104), shoes=(64, 42, 24),
                   skin=(188, 136, 104), hair=(30, 24, 20), hat="watchcap", hat_colour=(176, 40, 36),
                   trim=(140, 30, 28))
HARBOUR_MASTER = Person("hale", 165.0, 1.08, "short", coat=(40, 84, 62), trousers=(112, 112, 116),
                        shoes=(24, 24, 26), skin=(232, 184, 156), hair=(210, 210, 206), hat="peakedcap",
                        hat_colour=(236, 236, 230), trim=(20, 22, 30))
DESK_OFFICER = Person("rook", 176.0, 1.0, "short", coat=(104, 140, 200), trousers=(28, 32, 56), shoes=(16, 16, 18),
                      skin=(170, 120, 92), hair=(36, 28, 24), hat="peakedcap", hat_colour=(24, 28, 52),
                      trim=(200, 170, 60))

PEOPLE = {person.name: person for person in (DETECTIVE, WITNESS, DOCK_HAND, HARBOUR_MASTER, DESK_OFFICER)}

# The people the sample shows only on their inventory cards (item_tiles):
# the experts heard on the radio and case 2's night porter, heard on the
# phone. They stand in no scene, so none has a 3-D figure; a hat of no
# kind of HATS ("none") is left off.
CARD_PEOPLE = {
    "expertcl": Person("expertcl", 178.0, 1.0, "long", coat=(236, 236, 232), trousers=(60, 60, 70),
                       shoes=(20, 20, 20), skin=(222, 186, 160), hair=(40, 30, 26), hat="none",
                       hat_colour=(0, 0, 0), trim=(236, 236, 232)),
    "expertre": Person("expertre", 170.0, 0.96, "short", coat=(90, 70, 110), trousers=(50, 50, 60),
                       shoes=(30, 24, 20), skin=(196, 150, 120), hair=(120, 80, 40), hat="flatcap",
                       hat_colour=(130, 100, 60), trim=(130, 100, 60)),
    "expertsu": Person("expertsu", 182.0, 1.02, "short", coat=(60, 66, 50), trousers=(40, 44, 36),
                       shoes=(20, 20, 20), skin=(160, 112, 84), hair=(20, 18, 16), hat="watchcap",
                       hat_colour=(40, 60, 44), trim=(30, 44, 32)),
    "expertme": Person("expertme", 168.0, 1.0, "long", coat=(200, 212, 222), trousers=(70, 70, 76),
                       shoes=(30, 30, 30), skin=(232, 200, 178), hair=(200, 200, 196), hat="none",
                       hat_colour=(0, 0, 0), trim=(200, 212, 222)),
    "dunn": Person("dunn", 174.0, 0.98, "short", coat=(120, 30, 44), trousers=(30, 30, 36), shoes=(16, 16, 18),
                   skin=(220, 176, 146), hair=(90, 60, 40), hat="peakedcap", hat_colour=(110, 26, 40),
                   trim=(210, 170, 70)),
}
