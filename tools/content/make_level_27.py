#!/usr/bin/env python3
"""Writes content/scenes/level27.json (class GGravity2, victory x 132.5): the dive to the
grotto's floor, last of its group. The class lets the ball fall far (the band reaches
down to y -12 past x 20), makes it slide (friction 0.1) and drives:

- c2, a wall sinking from x 1 into the first step down (left standing it would kill);
- c6 and c5, two stones rising from x 20 and 21 into a bridge;
- c8, the roof: a gravity pad throws the ball up onto it, and from x 45 it comes down
  with the ball on it, 4 units, to where a stalactite under it must be jumped;
- a pad under the roof drops the ball far down onto c10, which rises from x 69;
- c12, c14, cs1 (from x 79) and c16, c17, cs2 (from x 80): the sea bed rising slowly from
  the deep, each stone further on higher than the last when the ball gets there: a climb;
- c25 drops away from x 102, opening a hole before c18, which comes down from x 90 to
  the floor's level (left up, a wall);
- c26 drops from x 110; c20..c23 come down from x 101..107 to the floor's level, the
  last stepping stones to the gate.

A /10 move goes 0.156 units per unit the ball runs, /15 0.234, /20 0.31, /25 0.39, /30 0.47."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level27"
TH = k.look("t5")
VICTORY_X = 132.5
FLOOR = -6.5    # the grotto floor the way ends on (the centre -7 of a 1-thick stone)


def stone(name, x0, x1, top, height=1.0, material=None):
    return k.block(name, x0, x1, top, height=height, material=material or TH["track"], edge_material=TH["edge"])


def level():
    objs = k.skeleton("GGravity2", TH, ball=(0, 3.0, 0))
    objs += [
        stone("c1", -6, 8, 2.5),
        # Sinks from x 1: centre 4 -> 1.5 (top 4.5 -> 2), at rest from x 6.3.
        stone("c2", 9, 14, 4.5),
        stone("c3", 15.5, 20.5, 1.0),
        # Rise from x 20 and 21: top 0 -> 1.5, at rest from x 26.4 and 27.4.
        stone("c6", 22.5, 26, 0.0),
        stone("c5", 27.5, 31, 0.0),
        stone("f1", 33, 44, 1.5),
        k.gravity_pad("g1", 39, 40.5, 1.5, 6.0, material=TH["pad_gravity"]),
        # The roof: underside 7.5 at the load, down to 3.5 from x 45 (at rest from 55.2),
        # with a stalactite under it (its child: local units of a 26 x 1 slab).
        {**k.ceiling("c8", 37, 63, 7.5, material=TH["track"]),
         "children": [{"name": "c8 stalactite", "position": [(56.25 - 50) / 26, -0.5 - 0.425, 0],
                       "scale": [0.5 / 26, 0.85, 1],
                       "components": [{"type": "BoxCollider"},
                                      {"type": "MeshRenderer", "mesh": "cube", "material": TH["obstacle"]}]}]},
        # Under the roof once it is down: all the way down to c10's top.
        k.gravity_pad("g2", 60, 61.5, 3.5, -9.0, material=TH["pad_gravity"], on_ceiling=True),
        # Rises from x 69: top -5.5 -> -2.5.
        stone("c10", 59, 73, -5.5),
    ]
    # The sea bed: tops -9.5 at the load, rising 0.156 a unit to -6.5 from x 79 / 80.
    for name, x0 in (("c12", 75), ("c14", 80.5), ("cs1", 86), ("c16", 91.5), ("c17", 97), ("cs2", 102.5)):
        objs.append(stone(name, x0, x0 + 4, -9.5))
    objs += [
        # Drops 3 from x 102: a hole by the time the ball gets there.
        stone("c25", 106.5, 108.5, FLOOR, material=TH["obstacle"]),
        # Comes down from x 90: top -2.5 -> -6.5, at rest from x 107.
        stone("c18", 108.5, 114, -2.5),
        # Drops 3 from x 110.
        stone("c26", 114, 116, FLOOR, material=TH["obstacle"]),
    ]
    # Come down from x 101..107: tops -4.5 -> -6.5, at rest from x 106..112.
    for name, x0 in (("c20", 116), ("c21", 119.5), ("c22", 123), ("c23", 126.5)):
        objs.append(stone(name, x0, x0 + 2.5, -4.5))
    objs.append(stone("f9", 131, 150, FLOOR, height=8.0))
    objs += k.finish_gate(VICTORY_X + 1, floor=FLOOR)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 150, 6)):
        h = 8 + (i * 37 % 7)
        out.append(k.pylon("kelp %d" % i, x, h, -14, 12 + (i % 3) * 5, width=0.35, material=TH["pylon"]))
    out.append(k.decor_box("sea floor", (70, -13, 0), (200, 0.1, 40), TH["pylon"]))
    out += k.lamps([5, 35, 65, 95, 125], y=2, th=TH)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
