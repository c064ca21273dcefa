#!/usr/bin/env python3
"""Writes content/scenes/level48.json (class tmp1ofCh2, victory x 103.5): the first level of
the orbital yard. A warm-up of hurdles and gaps, then the yard's plates come alive: two
lifts carry the ball up, a landing plate rises under it with a spike growing through it,
and the plates beyond sink away as a staircase down to the gate. Every cue of the class
moves something the run depends on:

- c5 (lift from x 42) and c10 (lift from x 46): ride c5 up, jump the gap onto c10 while it
  climbs faster than c5 did; roll off its end;
- c8, the landing plate rising from x 52, and c27, the spike rising through it at the same
  pace (it stands 0.7 above the plate, then keeps growing once the plate stops at x 68):
  jump it;
- c18, c19, c20, c22, c23 sink from x 69 to 81.4; c19 and c20 are tall, so they end as
  steps up that need a jump; c17 rises from the void from x 70 to meet the ball;
- c21, a heavy block lowered from x 75.2 over the end of c20: a late jump meets it.

Speeds: a /10 cue moves 0.156 units per unit the ball runs, /15 0.234, /20 0.3125.
The class has no band of its own: the ball keeps its start band, -5.5 .. 6.5."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level48"
TH = k.look("t10")
VICTORY_X = 103.5


def plate(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def level():
    objs = k.skeleton("tmp1ofCh2", TH)
    objs[-1]["components"][0]["Ball"] = "ball"
    objs += [
        # The warm-up: two hurdles and two gaps, the second onto a raised deck.
        plate("f1", -6, 14, 0),
        k.obstacle("o1", 10, 10.6, height=1.0, material=TH["obstacle"]),
        plate("f2", 17, 31, 0),
        k.obstacle("o2", 26, 26.6, height=1.1, material=TH["obstacle"]),
        plate("f3", 34, 44.5, 0.5),
        # Lifts: c5 top -0.1 -> 3 (flush with the deck as the ball rolls on), c10 top -1 -> 4.
        plate("c5", 44.5, 51, -0.1),
        plate("c10", 54, 60, -1.0),
        # The landing plate, top -1 -> 1.5, and the spike through it, top -0.5 -> 8.
        plate("c8", 62, 76, -1.0),
        k.block("c27", 70, 70.6, -0.5, height=5.0, material=TH["obstacle"], edges=False),
        # The sinking staircase: c18 top 1.5 -> -2, c19 (3 thick) 1.5 -> -0.5.
        plate("c18", 76, 80, 1.5),
        plate("c19", 83, 88, 1.5, height=3.0),
        # Rising from the void: c17 top -5 -> -1.5, still rising as the ball drops onto it.
        plate("c17", 90, 94, -5.0),
        # c20 (2 thick) top 3 -> -0.5: a step up from c17. c21 hangs over its end, lowered
        # from centre 7 to 4 (5 tall: underside 1.5, a jump's height above c20).
        plate("c20", 96, 101.5, 3.0, height=2.0),
        k.block("c21", 99, 101.5, 9.5, height=5.0, material=TH["obstacle"], edges=False),
        # The last plates sink ahead of the ball: c22 top -0.5 -> -1.75, c23 -1 -> -2.5.
        plate("c22", 101.5, 103, -0.5),
        plate("c23", 103, 112, -1.0),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=-2.5)
    objs += k.yard_decor(-10, 115, TH)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
