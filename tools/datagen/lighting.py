"""//scenes/case01/riverbank/lights_low.txt: the lights of the sample scene.

"sun" is the global directional light, on, used in every viewpoint and
casting the player's shadow; "lamp_cam01" is a warm point light, on, for
the viewpoint camera "cam01" only. Colours are red|green|blue in 0..1."""

from .navigation import FOLDER

LIGHTS = [
    ("sun", [
        ("type", "directional"),
        ("diffuse", "0.8|0.8|0.7"),
        ("specular", "0.2|0.2|0.2"),
        ("ambient", "0.3|0.3|0.35"),
        ("direction", "-0.5|-1|0.5"),
        ("global", "true"),
        ("on", "true"),
        ("shadowcaster", "true"),
        ("shadowblend", "0.5"),
    ]),
    ("lamp_cam01", [
        ("type", "point"),
        ("diffuse", "1|0.7|0.4"),
        ("specular", "0|0|0"),
        ("ambient", "0|0|0"),
        ("position", "-200|300|200"),
        ("startrange", "2000"),
        ("endrange", "100"),
        ("on", "true"),
        ("cameras", "cam01"),
    ]),
]


def write(data):
    data.write_proplist(f"{FOLDER}/lights_low.txt", LIGHTS)
