#!/usr/bin/env python3
"""Writes content/scenes/level10.json (class level23, victory at x 105): the first moving
ice. Two lifts carry the ball where no jump could: c4 rises out of a pit from ball x 20 and
lifts the ball to a ledge 2.5 up that the floor cannot reach; later the ball drops off that
ledge into a deep shaft onto c16, which rises from ball x 53 and brings it back up to a
gap it can jump. Between them, plain ice: a block, gaps, a long drop. Run from the
repository root.

Motion: both cues are /10, an object's centre moves 0.025 units per physics step, 0.156
per unit the ball runs (0.16 per step). Cue targets are centres:
  c4   slab, centre -1.5 -> 1 from x 20: top -1 -> 1.5, at rest from ball x 36
  c16  block 4 high, centre -5 -> -2 from x 53: top -3 -> 0, at rest from ball x 72
Every landing has 6 units or more before the next take-off."""
from level_kit import THEMES, block, decor_box, finish_gate, lamps, obstacle, pylon, skeleton, slab, write_scene

TH = THEMES["t1"]
VICTORY_X = 105


def ice(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def hurdle(name, x0, x1, base=0.0):
    """0.8 high and 3 long: hop onto it, roll off."""
    return obstacle(name, x0, x1, height=0.8, base=base, material=TH["obstacle"])


def decor():
    out = [pylon("spire %d" % i, x, 6 + (i * 31 % 6) + (3 if 36 <= x <= 52 else 0), -6, 13 + (i % 3) * 5,
                 width=0.8, material=TH["pylon"]) for i, x in enumerate(range(-10, 130, 7))]
    # Guide rails down the two shafts: where the lifts come from.
    out += [decor_box("shaft rail %d" % i, [x, -3.5, z], [0.12, 5, 0.12], TH["edge"])
            for i, (x, z) in enumerate(((26.7, -1.6), (37.8, -1.6), (53.2, -1.6), (65.8, -1.6)))]
    return out + lamps([8, 30, 58, 90], y=7, th=TH)


def level():
    objs = skeleton("level23", TH) + [
        ice("c1", -6, 16, 0),
        hurdle("o1", 6, 9),
        ice("c2", 18.6, 24, 0),
        # The first lift: jump the gap onto it while it is still about floor height.
        slab("c4", 26.5, 38, -1.5, material=TH["track"], edge_material=TH["edge"]),
        # Out of the floor's reach: only the lift gets the ball up here.
        ice("c5", 40, 50, 2.5, height=3.5),
        # The shaft: drop off the ledge onto the rising block.
        block("c16", 53, 66, -3.0, height=4.0, material=TH["track"], edge_material=TH["edge"]),
        ice("c17", 68.5, 84, 0),
        hurdle("o2", 75, 78),
        # A last gap onto the home straight, deep so a short jump meets its side.
        ice("c18", 86.6, 130, 0, height=8.0),
    ]
    return objs + finish_gate(VICTORY_X + 1) + decor()


if __name__ == "__main__":
    write_scene("level10", level(), TH)
