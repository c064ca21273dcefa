#!/usr/bin/env python3
"""Writes content/scenes/level36.json (class tmp26, victory x 88.1): the temple's hanging
stair. Every cue of the class is led by its own object: a piece moves once the ball is
`lead` units short of the piece's centre, so each one moves just in front of the ball.
- c6, a sill rising 0.85 out of the floor ahead: jump onto it;
- j7 and j8, lanterns (jump tokens) rising into a stair over the first chasm: two taps in
  the air climb to the ledge beyond;
- c2 and c3, steps that lift the ball as it rolls onto them;
- c5, a stone that slides out from under the floor ahead (to x 42.2) and catches the ball
  a unit below where that floor ends;
- j1, j2, j3, j10, a longer stair in the air over the second chasm;
- c7, a second stone sliding out from under the far ledge (to x 64.8);
- c4, the lift that carries the ball up 5 units to the gate.
Tokens rise 2 units from 6 units out and settle about 2 units before the ball."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level36"
TH = k.look("t7")
VICTORY_X = 88.1


def stone(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def lantern(name, x, y):
    """A jump token shown as a temple lantern, placed 2 below its cue's height."""
    return k.jump_token(name, x, y - 2, radius=1.2, material="t7_lantern")


def level():
    objs = k.skeleton("tmp26", TH)
    objs += [
        stone("f0", -6, 8, 0),
        # c6 (centre 10.5): top 0 -> 0.85 from ball x 6.5, a step to jump onto.
        stone("c6", 8, 13, 0),
        # The first stair in the air (j7, j8, j10), then the ledge f1.
        lantern("j7", 16.5, 2.0),
        lantern("j8", 20.0, 3.5),
        lantern("j10", 24.0, 4.0),
        stone("f1", 27.5, 31, 2.5),
        # c2 (centre 33.75): top 0 -> 1.5 from ball x 32.25, rising to meet the ball that drops
        # off f1; a gap, then c3 (centre 41): top 1.5 -> 2 from ball x 39, rising under the jump.
        stone("c2", 31, 36.5, 0),
        stone("c3", 39, 43, 1.5),
        # c5 (centre 40, top 1, under c3) slides out to centre 42.2 from ball x 33.
        stone("c5", 37, 43, 1),
        # The second stair in the air over the chasm, then the ledge f3.
        lantern("j1", 47.5, 3.0),
        lantern("j2", 51.0, 4.15),
        lantern("j3", 54.5, 5.3),
        stone("f3", 58, 63, 3.5),
        # c7 (centre 62, top 2.5, under f3) slides out to centre 64.8 from ball x 57.
        stone("c7", 59, 65, 2.5),
        # c4 (centre 74): the lift, top 2.5 -> 7.5 from ball x 70.5.
        stone("c4", 68, 80, 2.5),
        stone("f4", 80, 100, 7.5),
    ]
    objs.append(k.text_mesh("T", "the lanterns rise: tap at each", (6, 3.2, 2.5), color=TH["lamps"][0],
                            size=0.07, grown=False))
    objs += k.finish_gate(VICTORY_X + 1, floor=7.5)
    objs += k.temple_decor(-10, 105, TH, seed=7)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
