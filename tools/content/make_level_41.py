#!/usr/bin/env python3
"""Writes content/scenes/level41.json (class tmp2, victory x 142): the sinkhole. Past x 20
the class lets the ball fall as deep as y -66 and keeps the camera following it down, so
the level ends with a leap off the salt into a deep shaft, onto stones rising out of its
floor. Every cue of the class moves something the run depends on:

- from x 27, two rafts close over a pit from both sides (c7-c9 glide right, c10-c12
  glide left, 0.2 units a unit run); the gap between them shrinks to 3 as the ball comes
  to jump it, and the first raft's start opens behind the ball;
- from x 43, a lower bridge of three tiles (c16-c18) glides right under the second raft's
  end: drop onto it as it comes;
- from x 101, three stones rise out of the bottom of the shaft (c31, c32, c33): the ball
  lands on the first, and the next two are steps up, one jump each."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level41"
TH = k.look("t8")
VICTORY_X = 142
DEEP = -58.5  # the top of the first stone once it has risen


def salt(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def tar(name, x, base, height=0.8, width=0.6):
    return k.obstacle(name, x, x + width, height=height, base=base, material=TH["obstacle"])


def level():
    objs = k.skeleton("tmp2", TH)
    objs.append(k.text_mesh("T", "the salt gives way: trust the fall", (5, 3.2, 2.5), color=(0.1, 0.2, 0.6, 1),
                            size=0.06))
    objs += [
        salt("f0", -6, 22, 0),
        tar("h1", 14, 0),
        salt("f1", 24.5, 29, 0),
    ]
    # The rafts: final centres 33, 36, 39 and 45, 48, 51 (3 wide); each starts 2.5 short.
    for name, c in (("c7", 33), ("c8", 36), ("c9", 39)):
        objs.append(salt(name, c - 1.5 - 2.5, c + 1.5 - 2.5, 0))
    for name, c in (("c10", 45), ("c11", 48), ("c12", 51)):
        objs.append(salt(name, c - 1.5 + 2.5, c + 1.5 + 2.5, 0))
    # The lower bridge: final centres 57.5, 62.5, 67.5 (5 wide, top -2); each starts 3 short.
    for name, c in (("c16", 57.5), ("c17", 62.5), ("c18", 67.5)):
        objs.append(salt(name, c - 2.5 - 3, c + 2.5 - 3, -2.0))
    objs += [
        salt("f2", 72, 88, -2.0),
        tar("h2", 79, -2.0),
        # The shaft's stones: centres -61, -60, -59 at the load, rising to -59, -58, -57.
        salt("c31", 92, 112, DEEP - 2),
        salt("c32", 114, 122, DEEP - 1),
        salt("c33", 124, 134, DEEP),
        salt("f3", 134, 150, DEEP + 2, height=3.0),
        tar("h3", 139, DEEP + 2),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=DEEP + 2)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 90, 8)):
        h = 4 + (i * 23 % 6)
        out.append(k.pylon("cairn %d" % i, x, h, -6, 15 + (i % 3) * 6, width=1.3, material=TH["pylon"]))
    out.append(k.decor_box("flat", (40, -6.05, 20), (120, 0.1, 60), "t8_cairn"))
    # The shaft: its far wall of salt strata and glowing seams, lit on the way down.
    for i, y in enumerate(range(-60, -4, 6)):
        out.append(k.decor_box("stratum %d" % i, (118, y, 9), (60, 5.6, 1), "t8_cairn" if i % 2 else "t8_salt"))
        out.append(k.decor_box("seam %d" % i, (118, y + 2.9, 8.4), (60, 0.15, 0.2), TH["edge"]))
    out.append(k.decor_box("shaft floor", (118, DEEP - 4, 10), (60, 0.1, 20), "t8_cairn"))
    out += k.lamps([0, 40, 80], y=7, th=TH, intensity=1.0)
    out += [k.lamp("shaft lamp %d" % i, x, y, TH["lamps"][i % 3], intensity=1.4, range_=35)
            for i, (x, y) in enumerate([(96, -20), (104, -40), (118, -52), (136, -50)])]
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
