#!/usr/bin/env python3
"""Writes content/scenes/level8.json (class level1_script, victory at x 52.5; its message T
grows while the ball is between x 4 and 15): the first of the ice levels. Still geometry
that teaches the long jump: the gaps here are wider than any before (up to 3.2 units
against a jump's ~4.3), so a tap must wait for the edge, and the message says so just
before the first wide gap. Then a step up, a long drop across a wide gap, and a block on
the home straight. Run from the repository root.

A gap of 3.2 is crossed from the last ~1.1 units before its edge (about 7 steps); a
2.6 gap up one unit from the last ~1.2; a jump carries ~4.3 units on the level and further
when it comes down a unit."""
from level_kit import THEMES, block, finish_gate, lamps, obstacle, pylon, skeleton, text_mesh, write_scene

TH = THEMES["t1"]
VICTORY_X = 52.5


def ice(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def decor():
    # Ice spires far behind the track, taller toward the end (nothing below the track: a shape
    # seen through a gap reads as a floor to land on).
    out = [pylon("spire %d" % i, x, 7 + (i * 37 % 5) + x / 12, -5, 14 + (i % 3) * 5, width=0.8, material=TH["pylon"])
           for i, x in enumerate(range(-10, 80, 6))]
    return out + lamps([6, 30, 50], y=6, th=TH)


def level():
    objs = skeleton("level1_script", TH) + [
        # Read on the run-up to the first wide gap (grows from x 4, shrinks after 15).
        text_mesh("T", "wide gaps: jump at the edge", [12, 3.0, 2.5], color=[1.0, 0.8, 0.5, 1]),
        ice("c1", -6, 14, 0),
        # 1: the first wide gap (3.2).
        ice("c2", 17.2, 23, 0),
        # 2: up one unit across 2.6.
        ice("c3", 25.6, 31, 1.0, height=2.0),
        # 3: down a unit across 3.4: the drop buys the extra reach.
        ice("c4", 34.4, 40, 0),
        # 4: a last 3.2 gap onto the home straight, deep so a short jump meets its side.
        ice("c5", 43.2, 70, 0, height=8.0),
        # 5: a block to hop before the gate.
        obstacle("o1", 47.5, 49, height=1.0, material=TH["obstacle"]),
    ]
    return objs + finish_gate(VICTORY_X + 1) + decor()


if __name__ == "__main__":
    write_scene("level8", level(), TH)
