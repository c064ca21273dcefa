#!/usr/bin/env python3
"""Writes content/scenes/level7.json (class level21): geometry alone, no moving parts.
A run of islands over gaps that climb and fall by a unit, close enough together that
the jumps come in a steady beat (about one every 35 steps): a climb up is a
2.3-unit gap, a drop down a 2.7-unit one, wide enough that running off it hits the
far side. Gaps rather than hurdles: a gap of 2..2.7 units is cleared from anywhere in the last ~2 units before it, while a
ball grazing a hurdle's corner is kicked forward and loses the beat. Victory once the
ball is strictly past x 56. Run from the repository root."""
from level_kit import block, finish_gate, lamp, pylon, skeleton, text_mesh, write_scene

# (x0, x1, top) of each island, in running order.
ISLANDS = [(-6, 5, 0), (7, 10.4, 0), (12.7, 16.1, 1), (18.8, 22.2, 0), (24.5, 27.9, 1), (30.2, 33.6, 2),
           (36.3, 39.7, 1), (42, 45.4, 2), (48.1, 51.5, 1), (53.6, 78, 2)]


def decor():
    out = [pylon("pylon %d" % i, x, 5 + (i * 29 % 6), -5, 12 + (i % 4) * 4) for i, x in enumerate(range(-10, 90, 7))]
    for name, x, c in (("lamp a", 6, [0.5, 0.6, 1.0, 1]), ("lamp b", 30, [1.0, 0.3, 0.6, 1]),
                       ("lamp c", 52, [0.4, 1.0, 0.8, 1])):
        out.append(lamp(name, x, 7, c, intensity=1.7))
    return out


def level():
    objs = skeleton("level21") + [
        # Grows while the ball is between x 14 and 22.
        text_mesh("T", "keep the beat", [20, 3.4, 2.5], color=[1.0, 0.8, 0.95, 1]),
    ]
    for i, (x0, x1, top) in enumerate(ISLANDS):
        # The last island reaches far down: a ball that misses the last jump meets its
        # side instead of falling past the victory x.
        last = i == len(ISLANDS) - 1
        objs.append(block("c%d" % (i + 1), x0, x1, top, height=8.0 if last else 1.0))
    objs += finish_gate(60, 2.0)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level7", level())
