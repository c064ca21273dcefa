#!/usr/bin/env python3
"""Writes content/scenes/level51.json (class tmp15, victory x 117): the yard's night shift,
a dense run of single decisions with no rest between them. The class moves nothing: plain
track in a band of -10/+6 around the floor, built from hurdles, gaps, a low roof over a
raised deck, a staircase of three step-ups, a drop, a hurdle and a last gap. Winning it
also sets the marker "ach_unf3".

Texts: T and T2 are both opening texts (they grow together at the start, one above the
other); T3 greets the ball at the gate (cued over 116..130)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level51"
TH = k.look("t10")
VICTORY_X = 117


def plate(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def hurdle(name, x, base, height=0.8):
    return k.obstacle(name, x, x + 0.5, height=height, base=base, material=TH["obstacle"])


def level():
    objs = k.skeleton("tmp15", TH)
    objs += [
        k.text_mesh("T", "night shift", (6, 3.6, 2.5), color=TH["lamps"][0], size=0.09),
        k.text_mesh("T2", "no rest between the jumps", (6, 2.7, 2.5), color=TH["lamps"][2], size=0.06),
        k.text_mesh("T3", "shift over", (120, 3.2, 2.5), color=TH["lamps"][0], size=0.08),
        plate("p1", -6, 12, 0),
        hurdle("h1", 7, 0),
        plate("p2", 14.5, 30, 0),
        hurdle("h2", 21, 0),
        plate("p3", 32.5, 48, 0.5),
        k.ceiling("r1", 37, 43, 1.85, height=1.0, material=TH["obstacle"]),
        hurdle("h3", 47.5, 0.5),
        plate("p4", 50.5, 62, 0),
        hurdle("h4", 57.5, 0),
        # The staircase: a step-up of 0.6 over a gap, then two of 1.0, nine units apart (an adjacent step lower than
        # 1.0 meets the ball as a wall it cannot hop).
        plate("p5", 64.5, 73.5, 0.6),
        plate("p6", 73.5, 82.5, 1.6),
        plate("p7", 82.5, 89, 2.6),
        # Down 2.6 across a gap, a hurdle, a last gap.
        plate("p8", 91, 107, 0),
        hurdle("h5", 98, 0),
        plate("p9", 109.5, 126, 0.3),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=0.3)
    objs += k.yard_decor(-10, 130, TH)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
