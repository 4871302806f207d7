"""Where every talk shows the person it is with, read back from data/: the
interview panel lies over the picture the talk is seen through, and the
person talked to stands clear of it, head and body.

A talk opened in a scene (by a person's hotspot or a close-up) puts the
panel where that hotspot or close-up says and is seen through the camera
cuts its sequences select that the scene has, or through the viewpoint's
camera when it has none of them. A call from the PDA's phone directory puts
the panel at PHONE_PANEL_AT, and may be made from any scene: every scene
that has a cut the call's sequences select must hold the person called, so
that the cut shows him and not another, clear of the panel. A scene builds
its cuts at each viewpoint with a hotspot that opens a talk, and shows a
character only at the viewpoints his entry lists: at each such viewpoint
the person called is one the scene shows, or the cut would show the place
without him."""

import os
import unittest

from datagen import stage
from datagen.test_scene_layouts import DATA, cut_ids, get, numbers, read_proplist, read_tga_size, scenes

# Where the phone directory places the panel of a call (the game's).
PHONE_PANEL_AT = (300.0, 150.0)
SCREEN = (0.0, 0.0, 800.0, 600.0)


def panel_size():
    return read_tga_size(os.path.join(DATA, "textures", "interview", "interview_back.tga"))


def panel_at(corner):
    width, height = panel_size()
    return corner[0], corner[1], corner[0] + width, corner[1] + height


def meets(a, b):
    """Whether the rectangles (x0, y0, x1, y1) share more than an edge."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def within(inner, outer):
    return outer[0] <= inner[0] and inner[2] <= outer[2] and outer[1] <= inner[1] and inner[3] <= outer[3]


def listed_talks():
    return dict(read_proplist(os.path.join(DATA, "interviews", "interviews.txt")))


def talk_data(listed, talk):
    return read_proplist(os.path.join(DATA, "interviews", get(listed[talk], "data")))


def phoned_talks():
    """The interviews of every case's phone directory."""
    layout = read_proplist(os.path.join(DATA, "textures", "pda", "phone_layout.txt"))
    return {get(entry, "interview") for _, case in get(layout, "groups.g07-directory_content", [])
            for _, entry in case if get(entry, "interview")}


def opened_in_scenes():
    """(scene id, scene, viewpoint entry, talk, panel corner, what opens it)
    for every talk opened by a hotspot or a close-up of a scene."""
    for scene_id, folder, scene in scenes():
        for viewpoint, entry in get(scene, "viewpoints"):
            hotspots = [h for _, h in read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt"))]
            for h in hotspots:
                talk = get(h, "typedata.interview.interviewid")
                if talk:
                    yield scene_id, folder, scene, viewpoint, entry, talk, get(h, "typedata.interview.position"), \
                        get(h, "id")
            closeups = get(entry, "closeups")
            for _, closeup in read_proplist(os.path.join(folder, closeups)) if closeups else []:
                trigger = get(closeup, "triggerinterview")
                if trigger:
                    yield scene_id, folder, scene, viewpoint, entry, trigger.split("|")[0], \
                        get(closeup, "interviewpos"), get(closeup, "id")


def cuts_of(scene):
    return {get(entry, "id"): get(entry, "camera") for _, entry in get(scene, "cuts", [])}


def cameras_of(folder):
    return dict(read_proplist(os.path.join(folder, "cameras.txt")))


def person_at(scene, person):
    """(x, z) of the scene's character, or None when the scene has none."""
    npcs = dict(get(scene, "characters.npcs") or [])
    if person not in npcs:
        return None
    x, _, z = numbers(get(npcs[person], "position"))
    return x, z


def shown_at(scene, person, viewpoint):
    """Whether the scene shows its character at the viewpoint."""
    entry = dict(get(scene, "characters.npcs") or []).get(person)
    listed = get(entry, "viewpoints") if entry else None
    return entry is not None and (listed is None or viewpoint in listed.split("|"))


def cutting_viewpoints(folder, scene):
    """The viewpoints at which the scene builds its cuts: those with a
    hotspot that opens a talk."""
    for viewpoint, entry in get(scene, "viewpoints"):
        hotspots = read_proplist(os.path.join(folder, get(entry, "hotspots") + ".txt"))
        if any(get(h, "type") == "interview" for _, h in hotspots):
            yield viewpoint


def framing_faults(camera, where, panel):
    """What keeps the person standing at where from being seen whole beside
    the panel through the camera: his figure, head to feet, outside the
    picture or under the panel."""
    figure = stage.figure_rect(camera, *where)
    faults = []
    if not within(figure, SCREEN):
        faults.append(f"his figure {tuple(round(v) for v in figure)} leaves the picture")
    if meets(figure, panel):
        faults.append(f"his figure {tuple(round(v) for v in figure)} lies under the panel "
                      f"{tuple(round(v) for v in panel)}")
    return faults


class TalkFramingTest(unittest.TestCase):
    def test_a_talk_in_a_scene_shows_its_person_whole_beside_its_panel(self):
        listed = listed_talks()
        seen = set()
        for scene_id, folder, scene, viewpoint, entry, talk, corner, opener in opened_in_scenes():
            person = get(listed.get(talk, []), "witness")
            where = person_at(scene, person)
            if where is None:
                continue  # an expert's radio set: nobody stands behind the panel
            cuts, cameras = cuts_of(scene), cameras_of(folder)
            shots = sorted({cuts[cut] for cut in cut_ids(talk_data(listed, talk)) if cut in cuts}) \
                or [get(entry, "camera.id")]
            panel = panel_at(numbers(corner))
            for shot in shots:
                with self.subTest(scene=scene_id, viewpoint=viewpoint, talk=talk, opener=opener, shot=shot):
                    self.assertEqual(framing_faults(stage.camera_of(cameras[shot]), where, panel), [])
            seen.add((scene_id, talk))
        # The riverbank's witness, the harbour master, the dock hand.
        self.assertGreaterEqual(len(seen), 3, seen)

    def test_a_call_cuts_only_to_the_person_called_and_shows_him_beside_its_panel(self):
        listed = listed_talks()
        panel = panel_at(PHONE_PANEL_AT)
        cut_to = 0
        for talk in sorted(phoned_talks()):
            person = get(listed.get(talk, []), "witness")
            selected = cut_ids(talk_data(listed, talk))
            for scene_id, folder, scene in scenes():
                cuts = cuts_of(scene)
                shots = sorted({cuts[cut] for cut in selected if cut in cuts})
                if not shots:
                    continue  # the call is seen through the viewpoint's camera
                where = person_at(scene, person)
                for shot in shots:
                    cut_to += 1
                    with self.subTest(talk=talk, scene=scene_id, shot=shot):
                        self.assertIsNotNone(where, f"the cut shows {scene_id}, where {person} does not stand")
                        self.assertEqual(framing_faults(stage.camera_of(cameras_of(folder)[shot]), where, panel), [])
                for viewpoint in cutting_viewpoints(folder, scene):
                    with self.subTest(talk=talk, scene=scene_id, called_from=viewpoint):
                        self.assertTrue(shown_at(scene, person, viewpoint),
                                        f"a call from {viewpoint} cuts to {shots} without {person}")
        # The riverbank's witness, called from the riverbank.
        self.assertGreaterEqual(cut_to, 1)


if __name__ == "__main__":
    unittest.main()
