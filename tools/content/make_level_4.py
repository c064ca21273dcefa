#!/usr/bin/env python3
"""Writes content/scenes/level4.json, the fourth level (class level4_3, victory at x 72.5):
the first level whose track moves. A low block slides toward the ball from the start, a
staircase rises under it as it climbs, and a second staircase sinks away as it comes
down, with gaps between its steps. Run from the repository root.

Every cue moves at speed 5, 5/400 = 0.0125 units per physics step, while the ball covers
0.16: an object travels 1 unit while the ball runs 12.8. The cue targets are world
positions of the objects' centres, so the slabs of the staircases are 1 unit thick and
their tops end half a unit above their targets:

  c2   left to x 10 from ball x 1     block 12..15 (centre 13.5), the ball meets it near x 11
  c5   up to 1 from x 24              top 0.5 -> 1.5 until ball x 36.8
  c7   up to 2 from x 26              top 1.5 -> 2.5 until ball x 38.8
  c9   up to 3 from x 28              top 2.5 -> 3.5 until ball x 40.8
  c11  down to 3 from x 43            top 4.5 -> 3.5 until ball x 55.8
  c13  down to 2 from x 45            top 3.5 -> 2.5 until ball x 57.8
  c15  down to 1 from x 47            top 2.5 -> 1.5 until ball x 59.8

So while the ball climbs, each step stands about 0.85 above the one it is on (they all
rise, the later ones start later); on the way down c11 still stands above c9 when the
ball reaches it (a last jump up before the descent), and the descent's steps are 0.85
apart across gaps of 2.5 that a roll-off does not cross. Every moving object is something
to jump onto or off, never a seam at the same height."""
from level_kit import block, decor_box, finish_gate, lamp, obstacle, pylon, skeleton, slab, write_scene

VICTORY_X = 72.5


def decor():
    # Pylons that climb and fall with the staircases, far behind the track.
    out = [pylon("pylon %d" % i, x, 5 + (i * 29 % 7) + (3 if 28 <= x <= 60 else 0), -4, 13 + (i % 3) * 5)
           for i, x in enumerate(range(-10, 100, 6))]
    # Thin glowing beams under the staircases: where the steps come from and go to.
    out += [decor_box("stair beam %d" % i, [x, -3, 0], [0.15, 4, 0.15], "track_edge")
            for i, x in enumerate((33, 38, 43.25, 48, 54, 59.5))]
    for name, x, colour in (("lamp a", 8, [1.0, 0.35, 0.6, 1]), ("lamp b", 36, [0.4, 0.7, 1.0, 1]),
                            ("lamp c", 54, [0.7, 0.4, 1.0, 1]), ("lamp d", 72, [1.0, 0.85, 0.4, 1])):
        out.append(lamp(name, x, 7, colour, intensity=1.7))
    return out


def level():
    objs = skeleton("level4_3") + [
        block("c1", -6, 21, 0),
        # 1: slides toward the ball from the start; hop onto it, roll off.
        obstacle("c2", 12, 15),
        # 2: a gap.
        block("c3", 24.5, 29.5, 0),
        # 3, 4, 5: the rising staircase.
        slab("c5", 30.5, 35.5, 0),
        slab("c7", 35.5, 40.5, 1),
        slab("c9", 40.5, 46, 2),
        # 6: up onto the first sinking step; 7, 8: across the gaps down the others.
        slab("c11", 46, 50, 4),
        slab("c13", 52.5, 56.5, 3),
        slab("c15", 59, 63, 2),
        # Roll off onto the floor; 9: a last block before the gate.
        block("c16", 63, 95, 0),
        obstacle("o5", 68.5, 71.5),
    ]
    return objs + finish_gate(VICTORY_X + 3) + decor()


if __name__ == "__main__":
    write_scene("level4", level())
