#!/usr/bin/env python3
"""Writes content/scenes/level21.json (class level7_script, victory x 147): down into the
ember cavern and up again. The class's cues drive every step of the way:

- c3, a lift rising from x 6: jump the gap onto it while it is still low, ride it up;
- c9..c12, four stones that start sinking at x 28..31 (0.31 units per unit the ball runs):
  a staircase that falls away under the ball, hopped stone to stone across short gaps;
- c14..c17, four stones rising from the dark from x 38..41 to one unit above each other:
  each comes to rest just as the ball reaches it, the way back up, one jump a step;
- c19, c21, c23, c25, c28, floor pieces that drop into the abyss at x 56, 60, 66, 72, 76:
  holes opening in the floor ahead, a steady hop over each;
- c30, a lift rising from x 93; C1, the next stone rising from x 96.5; C2, a stone sinking
  from x 101.5 that carries the ball down, to be left before it sinks too deep;
- a boost pad on the last stone, and the fast leap to the gate.

A cue of speed S moves its stone S/400 units a step against the ball's 0.16: /10 0.156
units per unit the ball runs, /20 0.31, /40 0.63."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level21"
TH = k.look("t4")
VICTORY_X = 147


def stone(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def level():
    objs = k.skeleton("level7_script", TH)
    # Read on the run-up to the lift (grows from x 5, shrinks after 22).
    objs.append(k.text_mesh("T", "the cavern moves with you", (11, 3.2, 2.5), color=TH["lamps"][1], size=0.065))
    objs += [
        stone("c1", -6, 14, 0),
        # Lift: top -1 at the load, +0.156 a unit from x 6, at rest at top 2.5 from x 28.4.
        stone("c3", 16, 23, -1.0),
        stone("c4", 25, 28.5, 2.5),
        # The sinking staircase (tops 2.5 at the load; at rest at -0.5, -1.5, -2.5, -3.5).
        stone("c9", 28.5, 32.5, 2.5),
        stone("c10", 34, 38, 2.5),
        stone("c11", 39.5, 43.5, 2.5),
        stone("c12", 45, 48, 2.5),
        # The rising staircase (tops -5 at the load; at rest at -2.5, -1.5, -0.5, 0.5).
        stone("c14", 49, 54, -5.0),
        stone("c15", 54, 59, -5.0),
        stone("c16", 59, 64, -5.0),
        stone("c17", 64, 69, -5.0),
    ]
    # The crumbling floor: solid ground at top 0.5 with five pieces that drop 30 from
    # their cues; each is 3.5..5 units down (and still falling) when the ball gets there.
    pieces = [("c19", 69, 71.5), ("c21", 74.5, 77), ("c23", 80, 82.5), ("c25", 85.5, 88), ("c28", 91, 93.5)]
    solid = [(71.5, 74.5), (77, 80), (82.5, 85.5), (88, 91), (93.5, 96)]
    for name, x0, x1 in pieces:
        objs.append(k.block(name, x0, x1, 0.5, material=TH["obstacle"], edge_material=TH["edge"]))
    for i, (x0, x1) in enumerate(solid):
        objs.append(stone("f%d" % (i + 1), x0, x1, 0.5))
    objs += [
        # Lift from x 93: top -2 at the load, 0 by x 106; dropped onto across the gap, and
        # ridden until it is high enough to jump up to the ledge.
        stone("c30", 97, 106, -2.0),
        stone("L1", 108, 113, 1.0),
        # Rising from x 96.5: top -3.5 at the load, -0.6 as the ball drops onto it; had it
        # stayed down, the ball would meet C2's side.
        stone("C1", 115, 117, -3.5),
        # Sinking from x 101.5: top 0 at the load, about -2.6 when the ball drops onto it,
        # and it sinks on under the ball: jump for c31 before it is too deep.
        stone("C2", 118, 126, 0.0),
        stone("c31", 128, 137, -2.5),
        k.boost_pad("b1", 133, 135, -2.5, boost_speed=13, material=TH["pad_boost"]),
        # Deep, so a missed last jump meets its side short of the victory x.
        stone("c32", 142, 165, -2.5, height=8.0),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=-2.5)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 165, 7)):
        h = 5 + (i * 37 % 6)
        out.append(k.pylon("stalagmite %d" % i, x, h, -10, 12 + (i % 3) * 4, width=0.9, material=TH["pylon"]))
        out.append(k.decor_box("hanging rock %d" % i, (x + 3.5, 8 - h / 4, 13 + (i % 2) * 5),
                               (0.9, h / 2 + 2, 0.9), TH["pylon"]))
    out += k.lamps([6, 34, 60, 86, 112, 140], y=4, th=TH)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
