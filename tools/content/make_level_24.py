#!/usr/bin/env python3
"""Writes content/scenes/level24.json (class level8_5, victory x 157): the first level of
the flooded grotto, where the stone rises and sinks like a tide. Every cue of the class
moves something the run depends on:

- c2, a coral fin growing out of the floor from x 10: jump it while it is still low;
- c10 and c9 sink from x 20: the floor settles into two steps down;
- c12, a lift from x 35: ride it until it is high enough to jump up to the ledge;
- c14, a slab sinking from x 35 out of the way (left standing it would be a wall);
- c17..c21 rise out of the water from x 55..79 (0.39 units per unit the ball runs), the
  stepping stones over the flood, each still rising as the ball lands on it;
- c25, c37: stones sinking under the ball from x 93 and 108: leave each for the next
  ledge before it is too deep;
- c39 sinks from x 120 and c38 from x 128, c38 down to where it can be jumped to;
- a boost pad on c38, and one fast leap over the gap and the crack (CRK_D) behind it.

Speeds: a /10 cue moves 0.156 units per unit the ball runs, /15 0.234, /25 0.39."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level24"
TH = k.look("t5")
VICTORY_X = 157


def stone(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def level():
    objs = k.skeleton("level8_5", TH)
    # Grows from x 3, shrinks after 20: read over the fin.
    objs.append(k.text_mesh("T", "the grotto rises and sinks", (10, 3.0, 2.5), color=TH["lamps"][0], size=0.065))
    objs += [
        stone("c1", -6, 19.5, 0),
        # The fin: its top grows from 0 at x 10 (0.156 a unit); about 0.85 as the ball passes.
        k.obstacle("c2", 15.5, 16, height=1.0, base=-1.0, material=TH["obstacle"]),
        # Sinking from x 20: top 0 -> -0.5 (c10) and 0 -> -1.5 (c9).
        stone("c10", 21, 27, 0),
        stone("c9", 28, 34, 0),
        # Lift from x 35: top -1.5 -> 1.5 (at rest from x 47.8); at 0 by its end.
        stone("c12", 35.5, 42, -1.5),
        stone("L1", 44, 50, 1.0),
        # Sinking from x 35: top 4 -> 0.5 (3 thick), at rest from x 50.
        stone("c14", 52, 58, 4.0, height=3.0),
    ]
    # Stepping stones rising from top -1 to 1.5, 2, 1.5, 2, 2.5.
    for name, x0, x1 in (("c17", 60, 63), ("c18", 65, 68), ("c19", 71, 74), ("c20", 77, 80), ("c21", 83, 86)):
        objs.append(stone(name, x0, x1, -1.0))
    objs += [
        stone("f1", 88, 92, 2.0),
        # Sinks from x 93: top 2 -> -0.5; leave it for f2 while it is still high enough.
        stone("c25", 94, 100, 2.0),
        stone("f2", 102, 108, 1.0),
        # Sinks from x 108: top 1 -> -0.5.
        stone("c37", 110, 116, 1.0),
        stone("f3", 118, 122, 0.5),
        # Sinks from x 120: top 0.5 -> -1.5.
        stone("c39", 124, 130, 0.5),
        # Sinks from x 128: top 0.5 -> -0.5, within a jump of c39.
        stone("c38", 132, 139.5, 0.5),
        k.boost_pad("b1", 135, 137, -0.5, boost_speed=13, material=TH["pad_boost"]),
    ]
    # The crack behind the gap: four tiles that sink 2 (the first from x 135), the jaws over
    # them opening upward; one boosted leap clears the gap and the crack.
    crack = {}
    for i in range(4):
        crack["c%d" % (i + 1)] = k.block("t", i * 0.8, i * 0.8 + 0.8, 0, material=TH["track"],
                                         edge_material=TH["edge"])
        crack["c%d" % (i + 5)] = k.ceiling("t", i * 0.8, i * 0.8 + 0.8, 2.7, material=TH["obstacle"])
    objs.append(k.group("crack", "CRK_D", 140, -0.5, crack, start_x=-6))
    # Deep, so a short leap meets its side short of the victory x.
    objs.append(stone("f4", 143.2, 170, -0.5, height=8.0))
    objs += k.finish_gate(VICTORY_X + 1, floor=-0.5)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 170, 6)):
        h = 6 + (i * 37 % 7)
        out.append(k.pylon("kelp %d" % i, x, h, -8, 12 + (i % 3) * 5, width=0.35, material=TH["pylon"]))
    # The flood: a dark glassy sheet far below the stones.
    out.append(k.decor_box("water", (80, -6, 0), (200, 0.1, 40), TH["pylon"]))
    out += k.lamps([5, 35, 65, 95, 125, 155], y=5, th=TH)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
