#!/usr/bin/env python3
"""Writes content/scenes/level42.json (class tmp4, victory x 93): the salt stair, short and
tight. The class has no cues (only its text, and a marker set at the end), so the level is
plain track: hurdles close behind gaps and steps, a gravity pad at the end of a ledge that
throws the ball onto a ceiling over a pit, a stalactite on that ceiling, a pad that drops it
back, then a last gap and two hurdles in quick order."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level42"
TH = k.look("t8")
VICTORY_X = 93
ROOF_GAP = 6.0


def salt(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def tar(name, x, base, height=0.8, width=0.6):
    return k.obstacle(name, x, x + width, height=height, base=base, material=TH["obstacle"])


def level():
    objs = k.skeleton("tmp4", TH)
    # Grows from x 3, shrinks after 13: read it on the first flat.
    objs.append(k.text_mesh("T", "short, steep and salty: keep the rhythm", (10, 3.2, 2.5),
                            color=(0.1, 0.2, 0.6, 1), size=0.06))
    roof = 1.0 + ROOF_GAP
    objs += [
        salt("f0", -6, 19, 0),
        tar("h1", 14, 0),
        salt("f1", 22, 33, 0),
        tar("h2", 28.5, 0),
        salt("f2", 33, 44.5, 1.0),
        tar("h3", 40, 1.0),
        # The pad ends the ledge: below the ceiling there is only the pit.
        k.gravity_pad("g1", 44.5, 46, 1.0, ROOF_GAP, material=TH["pad_gravity"]),
        k.ceiling("r1", 43, 58, roof, material=TH["track"]),
        k.ceiling("r1b", 59.5, 62, roof, material=TH["track"]),
        k.ceiling("s1", 51.5, 52.1, roof - 0.8, height=0.8, material=TH["obstacle"]),
        k.gravity_pad("g2", 58, 59.5, roof, -ROOF_GAP, material=TH["pad_gravity"], on_ceiling=True),
        salt("f3", 57, 71, 1.0),
        tar("h4", 65.5, 1.0),
        salt("f4", 74, 100, 1.0, height=4.0),
        tar("h5", 80.5, 1.0),
        tar("h6", 89, 1.0),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=1.0)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 110, 7)):
        h = 4 + (i * 19 % 6)
        out.append(k.pylon("cairn %d" % i, x, h, -6, 14 + (i % 3) * 6, width=1.3, material=TH["pylon"]))
    out.append(k.decor_box("flat", (50, -6.05, 20), (140, 0.1, 60), "t8_cairn"))
    out += k.lamps([0, 30, 60, 90], y=6, th=TH, intensity=1.0)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
