#!/usr/bin/env python3
"""Writes content/scenes/level3.json, the third level (class level3, victory at x 114, its
message T showing while the ball is between x 31 and 70; no cues): still geometry again,
but longer and in phrases -- a two-step climb, a drop into three evenly spaced blocks that
set a beat (the message names it), two gaps around a small island, and a last ledge.
Run from the repository root.

Spacing: blocks 0.8 high and 3 long (long enough that a jump lands on them, never grazes
their far edge), 9 apart (a jump every ~56 steps); gaps of 3; treads
of the climb 6 long so that each jump up has its own run-up."""
from level_kit import block, decor_box, finish_gate, lamp, obstacle, pylon, skeleton, text_mesh, write_scene

VICTORY_X = 114


def decor():
    # Two rows of pylons, the near one shorter, so the long straight keeps some parallax.
    out = [pylon("pylon %d" % i, x, 6 + (i * 37 % 7), -4, 14 + (i % 3) * 5) for i, x in enumerate(range(-10, 140, 8))]
    out += [decor_box("near pylon %d" % i, [x + 3, -3.5, 8.5], [0.3, 3 + i % 3, 0.3], "track_edge")
            for i, x in enumerate(range(-6, 140, 12))]
    for name, x, colour in (("lamp a", 12, [0.4, 0.7, 1.0, 1]), ("lamp b", 50, [1.0, 0.35, 0.8, 1]),
                            ("lamp c", 80, [0.5, 1.0, 0.7, 1]), ("lamp d", 110, [1.0, 0.85, 0.4, 1])):
        out.append(lamp(name, x, 6, colour))
    return out


def level():
    objs = skeleton("level3") + [
        # Grows once the ball passes x 31 (on the climb), shrinks after 70, so it hangs over
        # the three beat blocks.
        text_mesh("T", "feel the beat", [56, 3.2, 2.5], color=[1.0, 0.75, 0.95, 1]),
        block("c1", -6, 27, 0),
        # 1: a low block to wake up: hop onto it, roll off.
        obstacle("o1", 12, 15),
        # 2, 3: a two-step climb across a short gap.
        block("c3", 29, 35, 1.0, height=2.0),
        block("c4", 35, 41, 2.0, height=3.0),
        # Roll off the top onto the long floor; the first beat block leaves room to land.
        block("c5", 41, 74, 0),
        # 4, 5, 6: three blocks on one beat (hop on, roll off, run, hop on).
        obstacle("o2", 47, 50),
        obstacle("o3", 56, 59),
        obstacle("o4", 65, 68),
        # 7, 8: gap, island, gap.
        block("c6", 77, 81, 0),
        block("c7", 84, 94.5, 0),
        # 9: a last ledge, then down to the gate.
        block("c8", 96, 106, 1.0, height=2.0),
        block("c9", 106, 135, 0),
    ]
    return objs + finish_gate(VICTORY_X + 3) + decor()


if __name__ == "__main__":
    write_scene("level3", level())
