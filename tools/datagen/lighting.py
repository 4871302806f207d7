"""//scenes/case01/riverbank/lights_low.txt: the lights of the sample scene.

"sun" is the global directional light, on, used in every viewpoint;
"lamp_cam01" is a warm point light, on, for the viewpoint camera "cam01"
only, over the back of the yard. Two lights switched off cast the player's
shadow, each high over its viewpoint's floor, so that the shadow lies at
his feet wherever he stands: "sky_cam01" in "vp01", over the wall behind the
yard (so that at the wall the shadow falls away from it) and high enough
that behind the table his shadow reaches the floor before the table's
back edge and clears its legs; "sky_cam02" in "vp02", over the landing's
front, so that at the front edge of the steps and the landing, over which a
longer shadow thrown toward the camera would fall down their front like a
second figure, and before the YARD board's post, the shadow stays short;
"sky_cam03" and "sky_cam04" in "vp03" and "vp04", over the wall behind the
alley.
Colours are red|green|blue in 0..1.

A shadow volume reaches SHADOW_REACH from every corner of the body, away
from the light that casts it; its far end is open, so a light that casts
shadows stands high enough over the floor for that end to lie under the
ground (which the depth mesh holds round every floor the player walks), or
the open end would show as a shadow where nothing casts one. The shadow
darkens whatever surface of the depth mesh the volume reaches first: a
light that casts stands where the player's shadow reaches the floor he
stands on from every place of the viewpoint's floor, never a piece of
furniture, a wall, a building or the drop at a floor's edge.
A directional light has no position to cast from. shadow_light makes such
a caster."""

from .navigation import FOLDER

SHADOW_REACH = 600


def shadow_light(name, position):
    """A point light switched off, used only to cast the player's shadow."""
    return (name, [
        ("type", "point"),
        ("diffuse", "0|0|0"),
        ("specular", "0|0|0"),
        ("ambient", "0|0|0"),
        ("position", "|".join(str(v) for v in position)),
        ("startrange", "3000"),
        ("endrange", "100"),
        ("on", "false"),
    ])


LIGHTS = [
    ("sun", [
        ("type", "directional"),
        ("diffuse", "0.8|0.8|0.7"),
        ("specular", "0.2|0.2|0.2"),
        ("ambient", "0.3|0.3|0.35"),
        ("direction", "-0.5|-1|0.5"),
        ("global", "true"),
        ("on", "true"),
    ]),
    ("lamp_cam01", [
        ("type", "point"),
        ("diffuse", "1|0.7|0.4"),
        ("specular", "0|0|0"),
        ("ambient", "0|0|0"),
        ("position", "-50|600|400"),
        ("startrange", "2000"),
        ("endrange", "100"),
        ("on", "true"),
        ("cameras", "cam01"),
    ]),
    shadow_light("sky_cam01", (-200, 5000, 600)),
    shadow_light("sky_cam02", (200, 5000, -200)),
    shadow_light("sky_cam03", (-1650, 5000, 600)),
    shadow_light("sky_cam04", (-2450, 5000, 600)),
]


def write(data):
    data.write_proplist(f"{FOLDER}/lights_low.txt", LIGHTS)
