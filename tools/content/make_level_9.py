#!/usr/bin/env python3
"""Writes content/scenes/level9.json (class level22: no cues, victory once the ball is
strictly past x 99): the speed pad. The first half runs at the usual 8 units/s over two
blocks and two gaps; a speed pad on the ledge at x 42 throws the ball to 14 units/s, and a
ball that lands flat keeps that speed, so everything after the pad is laid out for it:
gaps of 4.5 units and a block to hop, spaced so that at the new speed they come at about
the old beat. Every landing has 6 units or more before the next take-off. Nothing is to be jumped on the pad itself (a tap there is a strong jump).
Run from the repository root.

At 14 units/s a jump carries ~7.5 units along x (27 steps of 0.28): a 4.5 gap is crossed
from the last ~3 units (about 10 steps) before its edge; landings are 10+ units long so
the ball settles before the next decision."""
from level_kit import THEMES, block, boost_pad, decor_box, finish_gate, lamps, obstacle, pylon, skeleton, write_scene

TH = THEMES["t1"]
VICTORY_X = 99


def ice(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def hurdle(name, x0, x1, base=0.0):
    """0.8 high and 3 long: hop onto it, roll off."""
    return obstacle(name, x0, x1, height=0.8, base=base, material=TH["obstacle"])


def decor():
    out = [pylon("spire %d" % i, x, 6 + (i * 29 % 6), -5, 13 + (i % 3) * 5, width=0.8, material=TH["pylon"])
           for i, x in enumerate(range(-10, 130, 7))]
    # Past the pad: streaks low beside the track that make the new speed read.
    out += [decor_box("streak %d" % i, [x, -1.2, 3.2 + (i % 2) * 0.6], [4, 0.08, 0.08], TH["edge"])
            for i, x in enumerate(range(44, 100, 5))]
    return out + lamps([8, 32, 60, 92], y=6, th=TH)


def level():
    objs = skeleton("level22", TH) + [
        ice("c1", -6, 18, 0),
        hurdle("o1", 8, 11),
        ice("c2", 20.6, 34, 0),
        hurdle("o2", 27, 30),
        # Up onto the ledge that carries the speed pad.
        ice("c3", 36.2, 52, 1.0, height=2.0),
        boost_pad("b1", 42, 46, 1.0, boost_speed=14),
        # From here on at 14 units/s.
        ice("c4", 56.5, 82, 1.0, height=2.0),
        hurdle("o3", 71, 75, base=1.0),
        # Down onto the home straight, deep so a short last jump meets its side.
        ice("c5", 86.5, 130, 0, height=8.0),
    ]
    return objs + finish_gate(VICTORY_X + 1) + decor()


if __name__ == "__main__":
    write_scene("level9", level(), TH)
