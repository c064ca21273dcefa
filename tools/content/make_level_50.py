#!/usr/bin/env python3
"""Writes content/scenes/level50.json (class tmp6, victory x 162.2): the yard's long hangar.
The class moves nothing, so the level is plain track in a band of -7/+7 around the floor:
hurdles, gaps, a low roof that forbids a jump, a step-up, then a gravity pad throws the
ball onto the hangar's ceiling, where hazards hang down as hurdles and a gap in the
ceiling must be jumped; a pad on the ceiling brings it back down; then more hurdles and gaps and a last roof
before the gate.
The gate stands at x 163.2, just past the line at 162.2."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level50"
TH = k.look("t10")
VICTORY_X = 162.2
ROOF = 4.5  # underside of the hangar's ceiling


def plate(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def hurdle(name, x, base, height=0.8):
    return k.obstacle(name, x, x + 0.5, height=height, base=base, material=TH["obstacle"])


def roof(name, x0, x1, bottom):
    return k.ceiling(name, x0, x1, bottom, height=1.0, material=TH["obstacle"])


def hanging(name, x):
    """A hazard hanging 0.8 from the ceiling: a hurdle for a ball running on it."""
    return k.ceiling(name, x, x + 0.6, ROOF - 0.8, height=0.8, material=TH["obstacle"])


def level():
    objs = k.skeleton("tmp6", TH)
    objs += [
        plate("p1", -6, 14, 0),
        hurdle("h1", 8, 0),
        plate("p2", 16.5, 39, 0),
        roof("r1", 22, 29, 1.35),
        hurdle("h2", 34.5, 0),
        plate("p3", 41.5, 58, 0.6),
        hurdle("h3", 50, 0.6),
        # The hangar: the pad throws the ball up to the ceiling, which runs to x 97.
        plate("p4", 58, 70, 0),
        k.gravity_pad("g1", 63, 64.5, 0, ROOF, material=TH["pad_gravity"]),
        k.ceiling("ceiling a", 61, 82, ROOF, height=1.0, material=TH["track"]),
        hanging("s1", 75),
        k.ceiling("ceiling b", 84.5, 97, ROOF, height=1.0, material=TH["track"]),
        k.gravity_pad("g2", 92, 93.5, ROOF, -ROOF, material=TH["pad_gravity"], on_ceiling=True),
        # Back on the floor: a hurdle, a gap onto a step up, two more gaps.
        plate("p5", 90, 112, 0),
        hurdle("h4", 103, 0),
        plate("p6", 114.5, 124.5, 0.5),
        plate("p6b", 127, 137, 0.5),
        plate("p7", 140.5, 172, 0.4),
        hurdle("h5", 151, 0.4),
        roof("r2", 157, 162, 1.75),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=0.4)
    objs += k.yard_decor(-10, 175, TH)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
