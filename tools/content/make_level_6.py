#!/usr/bin/env python3
"""Writes content/scenes/level6.json (class level4_6): a portcullis closing overhead
that punishes an early jump, then a chain of moving islands: one sinking, a lift,
a ledge dropping to meet the ball, two risers and a long lift up to the finish.
Every moving island is jumped onto across a gap; none meets a static block at the
same height under a running ball. Run from the repository root.

Motion: a /10 cue moves an object's centre 0.156 units per unit the ball runs
(speed/400 per physics step against the ball's 0.16); the portcullis (/8) 0.125."""
from level_kit import block, finish_gate, lamp, pylon, skeleton, text_mesh, write_scene


def decor():
    out = [pylon("pylon %d" % i, x, 7 + (i * 41 % 6) + (2 if x >= 66 else 0), -4, 13 + (i % 3) * 6)
           for i, x in enumerate(range(-10, 110, 8))]
    for name, x, y, c in (("lamp a", 9, 6, [1.0, 0.35, 0.6, 1]), ("lamp b", 30, 6, [0.4, 0.7, 1.0, 1]),
                          ("lamp c", 55, 7, [0.6, 0.5, 1.0, 1]), ("lamp d", 80, 10, [1.0, 0.85, 0.4, 1])):
        out.append(lamp(name, x, y, c, intensity=1.7))
    return out


def level():
    objs = skeleton("level4_6") + [
        # Grows while the ball is between x 5 and 15, over the portcullis.
        text_mesh("T", "stay low", [15, 2.2, 2.5], color=[1.0, 0.6, 0.8, 1]),
        block("c1", -6, 14, 0),
        # A portcullis closing from x 1 (centre 4.86 -> 3, its foot 2.86 -> 1): its foot
        # is about 1.8 over the floor as the ball runs under it, room for the ball but not
        # for a jump; it shuts behind the ball.
        block("c2", 9, 9.6, 6.86, height=4.0, material="obstacle"),
        # Sinking from x 14 (top 1 -> -0.5): jump the gap up onto it.
        block("c3", 16, 21, 1.0),
        # A lift from x 25 (top 0 -> 1.5, at rest from x 34.6).
        block("c23", 23.5, 36, 0.0),
        block("c10", 38, 44, 2.5),
        # A ledge coming down from x 40 (top 4 -> 2.5, at rest from x 49.6).
        block("c9", 46, 52, 4.0),
        # A riser from x 48 (top 0 -> 1.5, at rest from x 57.6): too far down to drop onto.
        block("c11", 54.5, 60, 0.0),
        # A riser from x 60 (top 0.8 -> 1.5, at rest from x 64.5).
        block("c15", 62, 67, 0.8),
        # The long lift from x 68 (top 1.5 -> 4.5): board it, ride it, jump off up to the finish.
        block("c17", 69, 79, 1.5),
        # Deep, so that a ball missing the last jump meets its side short of the victory x.
        block("c18", 81, 100, 3.5, height=8.0),
    ]
    objs += finish_gate(89, 3.5)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level6", level())
