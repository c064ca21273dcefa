#!/usr/bin/env python3
"""Writes content/scenes/level12.json (class level9, victory at x 183.5; its message T shows
from the start to ball x 7, T2 over the last units before the gate): the long road that
closes the ice levels and shows what the endless "simple" run is -- plain jumps over
blocks and gaps, one after another, for twenty seconds here. The
phrases come in a fixed order (block, gap, step up, gap, step down, ...) and draw closer
as the road goes on; a speed pad near the end turns the last stretch into two long jumps
at 14 units/s. Run from the repository root.

Spacing rules (8 units/s): a block is 0.8 high and 3 long (hop on, roll off), a gap 2.6
(2.2 going up a unit, 2.8 going down one); after each phrase the floor runs at least
SETTLE units before the next one begins, so a landing is never followed by a jump at once.
SETTLE shrinks from 9 to 6.5 along the road."""
from level_kit import (THEMES, block, boost_pad, finish_gate, lamps, obstacle, pylon, skeleton,
                       text_mesh, write_scene)

TH = THEMES["t1"]
VICTORY_X = 183.5

# The phrases in running order: "B" block, "G" gap, "U" step up across a gap, "D" step down.
PHRASES = "BGBUGBDGBUGD"


def ice(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def road():
    """Floors and blocks for the phrases, from x 0; returns (objects, x where the road ends, top there)."""
    objs, floors, blocks = [], [], []
    x, top, start = 8.0, 0.0, -6.0
    for i, p in enumerate(PHRASES):
        settle = 9.0 - 2.5 * i / (len(PHRASES) - 1)
        if p == "B":
            blocks.append((x, x + 3, top))
            x += 3
        else:
            gap, rise = {"G": (2.6, 0), "U": (2.2, 1), "D": (2.8, -1)}[p]
            floors.append((start, x, top))
            start, top = x + gap, top + rise
            x += gap
        x += settle
    return floors, blocks, start, top, x


def decor(end):
    out = [pylon("spire %d" % i, x, 7 + (i * 37 % 6) + x / 40, -5, 13 + (i % 3) * 5, width=0.8, material=TH["pylon"])
           for i, x in enumerate(range(-10, int(end) + 20, 7))]
    return out + lamps(list(range(6, int(end) + 10, 30)), y=6, th=TH)


def level():
    floors, blocks, start, top, x = road()
    objs = skeleton("level9", TH) + [
        text_mesh("T", "the long road", [6, 3.0, 2.5], color=[0.75, 1.0, 0.95, 1]),
        # Over the gate: the endless run this road previews is open once it is won.
        text_mesh("T2", "endless: simple", [VICTORY_X + 6, 2.0, 2.5], color=[1.0, 0.8, 0.5, 1], size=0.16),
    ]
    for i, (x0, x1, t) in enumerate(floors):
        objs.append(ice("c%d" % (i + 1), x0, x1, t, height=1.0 + max(0.0, t)))
    for i, (x0, x1, t) in enumerate(blocks):
        objs.append(obstacle("o%d" % (i + 1), x0, x1, height=0.8, base=t, material=TH["obstacle"]))
    # The last floor carries the speed pad; at 14 units/s two 4.5 gaps, then the home straight.
    n = len(floors)
    pad_x = x + 2
    objs += [
        ice("c%d" % (n + 1), start, pad_x + 8, top, height=1.0 + max(0.0, top)),
        boost_pad("b1", pad_x, pad_x + 3, top, boost_speed=14),
        ice("c%d" % (n + 2), pad_x + 12.5, pad_x + 26, top, height=1.0 + max(0.0, top)),
        ice("c%d" % (n + 3), pad_x + 30.5, VICTORY_X + 30, top, height=8.0),
    ]
    return objs + finish_gate(VICTORY_X + 1, top) + decor(VICTORY_X)


if __name__ == "__main__":
    write_scene("level12", level(), TH)
