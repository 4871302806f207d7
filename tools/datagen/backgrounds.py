"""The scenes' background pictures: 800 x 600 flat-colour drawings, 24-bit
run-length TGA, top row first (a few tens of kilobytes each).

- riverbank "vp01": the sky band (rows above HORIZON) and the ground
  colour as before, with the far bank and the river as narrow bands under
  the sky, out of the way of the floor the scene is played on.
- riverbank "vp02": the river seen along its bank: sky with a cloud, the
  far bank with trees, the water with ripples, the near bank in the
  viewpoint's ground colour with a jetty and a lamp post.
- riverbank "cut01": a close shot at dusk: sky and moon, a tree trunk and
  its crown, the water and a strip of bank.
- "precinct": a room of the police station: wall, window, notice board,
  door, skirting and floor.

Each picture's top-left corner keeps the sky colour its scene had (the
first colour of SKY_AND_GROUND or PRECINCT_SKY), the ground colour covers
the lower part of the picture. Colours are (red, green, blue) here."""

from .drawing import Canvas

WIDTH, HEIGHT = 800, 600
HORIZON = 12


def rgb(bgr):
    return (bgr[2], bgr[1], bgr[0])


def riverbank_vp01(sky, ground):
    c = Canvas(WIDTH, HEIGHT, rgb(ground))
    c.rect(0, 0, WIDTH, HORIZON, rgb(sky))
    c.rect(0, HORIZON, WIDTH, 8, (30, 70, 40))
    c.rect(0, HORIZON + 8, WIDTH, 16, (50, 100, 150))
    for x in range(20, WIDTH, 90):
        c.rect(x, HORIZON + 14, 30, 1, (150, 190, 220))
    return c.tga(24)


def trees(c, base, colour, trunk):
    for i, x in enumerate(range(30, WIDTH, 110)):
        radius = 34 + (i * 13) % 20
        c.rect(x - 4, base - 30, 8, 30, trunk)
        c.disc(x, base - 30 - radius * 0.7, radius, colour, squash=0.9)
    c.rect(0, base - 10, WIDTH, 10, colour)


def riverbank_vp02(sky, ground):
    c = Canvas(WIDTH, HEIGHT, rgb(sky))
    c.disc(640, 80, 40, (255, 240, 170))
    for dx, dy, r in ((0, 0, 60), (50, -15, 45), (100, 5, 50)):
        c.disc(200 + dx, 110 + dy, r, (250, 250, 250), squash=0.45)
    trees(c, 250, (40, 110, 50), (90, 60, 30))
    c.rect(0, 250, WIDTH, 110, (50, 100, 150))
    for row, y in enumerate(range(262, 352, 18)):
        for x in range((row * 37) % 80, WIDTH, 120):
            c.rect(x, y, 44, 2, (150, 190, 220))
    # The near bank slopes down to the water.
    c.polygon([(0, 380), (WIDTH, 345), (WIDTH, HEIGHT), (0, HEIGHT)], rgb(ground))
    c.polygon([(430, 372), (560, 362), (520, 300), (450, 305)], (130, 90, 50))
    for x in (455, 510):
        c.rect(x, 300, 6, 80, (90, 60, 30))
    c.rect(120, 160, 8, 230, (40, 40, 40))
    c.rect(108, 150, 32, 18, (250, 230, 120))
    return c.tga(24)


def riverbank_cut01(sky, ground):
    c = Canvas(WIDTH, HEIGHT, rgb(sky))
    c.disc(150, 90, 36, (230, 230, 200))
    c.rect(0, 300, WIDTH, 140, (30, 110, 110))
    for y in range(320, 430, 22):
        c.rect(60, y, 200, 3, (120, 190, 180))
        c.rect(420, y + 8, 240, 3, (120, 190, 180))
    c.polygon([(0, 470), (WIDTH, 420), (WIDTH, HEIGHT), (0, HEIGHT)], rgb(ground))
    c.rect(560, 80, 70, 400, (100, 70, 40))
    c.disc(595, 90, 170, (40, 120, 50), squash=0.6)
    return c.tga(24)


def precinct(wall, floor):
    c = Canvas(WIDTH, HEIGHT, rgb(wall))
    c.rect(0, 380, WIDTH, HEIGHT - 380, rgb(floor))
    c.rect(0, 370, WIDTH, 12, (30, 30, 30))
    # Window with its frame and the night outside.
    c.rect(80, 90, 220, 160, (200, 200, 200))
    c.rect(88, 98, 204, 144, (20, 30, 70))
    c.rect(187, 98, 6, 144, (200, 200, 200))
    c.rect(88, 167, 204, 6, (200, 200, 200))
    # Notice board with pinned papers.
    c.rect(360, 110, 170, 120, (150, 110, 60))
    for x, y, colour in ((375, 125, (240, 240, 230)), (430, 140, (250, 240, 150)), (470, 120, (240, 240, 230))):
        c.rect(x, y, 40, 50, colour)
    # Door with its handle.
    c.rect(600, 120, 130, 252, (110, 70, 40))
    c.rect(612, 132, 106, 100, (130, 90, 55))
    c.disc(705, 260, 6, (220, 190, 80))
    c.text(370, 200, "WANTED", 2, (120, 20, 20))
    return c.tga(24)


def harbour(sky, ground):
    c = Canvas(WIDTH, HEIGHT, rgb(ground))
    c.rect(0, 0, WIDTH, 200, rgb(sky))
    # The water of the harbour basin, a pier reaching into it and a moored boat.
    c.rect(0, 200, WIDTH, 120, (30, 60, 110))
    for y in (225, 260, 295):
        c.rect(40, y, WIDTH - 80, 3, (60, 100, 150))
    c.rect(470, 180, 60, 150, (110, 80, 50))
    c.polygon([(140, 250), (330, 250), (300, 290), (170, 290)], (170, 40, 30))
    c.rect(225, 180, 8, 70, (200, 200, 200))
    # The harbour master's office on the quay.
    c.rect(600, 60, 170, 150, (150, 140, 120))
    c.rect(640, 120, 40, 90, (90, 60, 35))
    c.rect(700, 90, 50, 40, (200, 220, 240))
    c.text(610, 70, "HARBOUR", 2, (40, 40, 40))
    return c.tga(24)
