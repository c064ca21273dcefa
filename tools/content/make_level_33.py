#!/usr/bin/env python3
"""Writes content/scenes/level33.json (class tmp1, victory x 111): the temple's entrance
stair, the gentle first step into the jade temple. Everything in it moves:
- c3 .. c15, seven 2-unit flagstones, sink half a unit one after the other as the ball
  rolls over them, and c16 sinks further: the ball rides a stair down to a chasm;
- c17, a stone bridge over the chasm (x 19-25), slides a unit toward the far side while
  the ball is on it; the ball jumps from it up onto c20 .. c26, four raised stones that
  sink back to the floor under it;
- c28 rises out of the floor into a 1-high sill (jump it), c30 lifts the ball while c43
  and c45 rise ahead into a higher floor (jump up onto them);
- c32, c33, c34, three bridge spans, slide out together over a pit;
- c35 .. c52, the teeth: a row of tiles below the spans, half rising, half sinking, which
  leaves a toothed floor to drop onto;
- c38, c39, c40, three slow lifts, carry the ball up to the gate terrace."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level33"
TH = k.look("t7")
VICTORY_X = 111


def stone(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def level():
    objs = k.skeleton("tmp1", TH)
    objs.append(stone("f0", -6, 2, 0))
    # The sinking stair: tops 0 at the load, each sinks to centre -1 (top -0.5); c16 to -1.5.
    for i, n in enumerate(range(3, 17, 2)):
        objs.append(stone("c%d" % n, 2 + 2 * i, 4 + 2 * i, 0))
    objs.append(stone("c16", 16, 19, 0))
    # The bridge: centre 21 at the load, slides to centre 22 (x 20-24).
    objs.append(stone("c17", 19, 23, -0.5))
    # Raised stones (top 0) that sink to top -0.5 from x 29 on.
    for i, n in enumerate((20, 22, 24, 26)):
        objs.append(stone("c%d" % n, 25 + 2 * i, 27 + 2 * i, 0))
    objs.append(stone("f1", 33, 39.5, -0.5))
    # c28: a sill flush with the floor that rises to top 0.5 from x 35 on.
    objs.append(k.block("c28", 39.5, 40.1, -0.5, material=TH["obstacle"], edges=False))
    objs.append(stone("f2", 40.1, 44, -0.5))
    # c30: a lift (x 44-50, half a unit down) rising to top 1.5 from x 48; c43, c45 rise
    # to top 0.5 from 44, 45, so the ball jumps up from the lift onto them.
    objs.append(stone("c30", 44, 50, -1.0))
    objs.append(stone("c43", 50, 52, -0.5))
    objs.append(stone("c45", 52, 54.5, -0.5))
    # The spans, at top 0.5, slide one unit right from x 53 on.
    for n, c in (("c32", 56), ("c33", 59), ("c34", 62)):
        objs.append(stone(n, c - 1.5, c + 1.5, 0.5))
    objs.append(stone("f3", 64.5, 67, 0.5))
    # The teeth (x 67-79.5): rising tiles (top -2.5 -> -1.5) and sinking ones (-1.5 -> -2.5).
    x = 67.0
    for n, rising in (("c35", 1), ("c46", 0), ("c47", 1), ("c48", 0), ("c36", 1), ("c49", 0),
                      ("c50", 1), ("c51", 0), ("c37", 1), ("c52", 0)):
        w = 1.5 if rising else 1.0
        objs.append(stone(n, x, x + w, -2.5 if rising else -1.5))
        x += w
    objs.append(stone("f4", x, 84, -1.5))
    # The lifts: c38 top -0.5 -> 0.5 from 81, c39 0.5 -> 1.5 from 94, c40 1.5 -> 2.5 from 102.
    objs.append(stone("c38", 84, 90, -0.5))
    objs.append(stone("c39", 90, 97, 0.5))
    objs.append(stone("c40", 97, 104, 1.5))
    objs.append(stone("f5", 104, 125, 2.5))
    objs.append(k.text_mesh("T", "the stones move as you come: watch them, tap to jump",
                            (8, 3.2, 2.5), color=TH["lamps"][0], size=0.06))
    objs += k.finish_gate(VICTORY_X + 1, floor=2.5)
    objs += k.temple_decor(-10, 130, TH, seed=1)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
