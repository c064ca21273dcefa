#!/usr/bin/env python3
"""Writes content/scenes/level2.json, the second level (class level2_script, victory at
x 75, no cues): a gentle run on still geometry that practises the one jump on its three
uses -- over a block, across a gap, up onto a ledge -- with room to breathe between them.
Run from the repository root.

Ball facts the spacing relies on: 8 units/s, a jump lifts the ball ~1.5 units and carries
it ~4.3 units along x; gaps of 2.5 leave a take-off stretch of about 1.5 units (10 steps)."""
from level_kit import block, decor_box, finish_gate, lamp, obstacle, pylon, skeleton, write_scene

VICTORY_X = 75


def decor():
    # Far pylons on both sides of the track, on layer 2 so no probe ever sees them.
    out = [pylon("pylon %d" % i, x, 5 + (i * 29 % 6), -4, 13 + (i % 4) * 4, width=0.45)
           for i, x in enumerate(range(-8, 100, 7))]
    # Low floating slabs far below the track, drifting depth cues for the gaps.
    out += [decor_box("under slab %d" % i, [x + 5, -5.5, 6 + (i % 2) * 3], [6, 0.2, 2], "track_edge")
            for i, x in enumerate(range(0, 96, 16))]
    for name, x, colour in (("lamp a", 8, [0.3, 0.9, 0.8, 1]), ("lamp b", 38, [0.5, 0.4, 1.0, 1]),
                            ("lamp c", 66, [1.0, 0.5, 0.7, 1])):
        out.append(lamp(name, x, 6, colour))
    return out


def level():
    objs = skeleton("level2_script") + [
        block("c1", -6, 17, 0),
        # 1: a low block on the long opening floor, plenty of run-up: hop onto it, roll off.
        obstacle("o1", 10, 13),
        # 2: a gap of 2.5.
        block("c2", 19.5, 31, 0),
        # 3: up onto a ledge one unit high across a short gap; roll off its far end.
        block("c3", 33, 43, 1.0, height=2.0),
        block("c4", 43, 59, 0),
        # 4: a second low block, once the drop is behind.
        obstacle("o2", 50, 53),
        # 5: a last gap, then the home straight to the gate.
        block("c5", 61.5, 95, 0),
    ]
    return objs + finish_gate(VICTORY_X + 3) + decor()


if __name__ == "__main__":
    write_scene("level2", level())
