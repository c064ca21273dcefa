#!/usr/bin/env python3
"""Writes content/scenes/level43.json (class tmp13, victory at x 197): the lantern garden opens.
Everything here moves into place as the ball comes, so the player reads the track while it
assembles: two tall columns rise out of a chasm to become stepping stones, a floor block
drops from the sky into a gap, a hurdle slides toward the ball along the floor, a stair of
three steps rises and a fourth sinks, a hurdle slides away and is caught up with, two
ledges climb out of the void (a launch pad throws the ball from one to the other), a low roof lifts over a hurdle (jump under it too early
and the roof is still in the way), and a ledge that has been climbing out of the void all
along is there to jump onto. Then a plain stretch of gaps, hurdles and steps to the
gate. The band is 6 below and 6 above the last floor. Run from the repository root.

Motion: a cue of speed S moves a centre S/400 units per physics step while the ball runs
0.16: /15 moves 0.234 units per unit the ball runs, /20 0.31. Targets are the class's
centres; each block's height puts its top where the run needs it."""
from level_kit import (THEMES, block, decor_box, finish_gate, lamps, launch_pad, obstacle, pylon, skeleton,
                       text_mesh, write_scene)

TH = THEMES["t9"]
VICTORY_X = 197
TR, ED, OB = TH["track"], TH["edge"], TH["obstacle"]


def floor(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TR, edge_material=ED)


def mover(name, x0, x1, centre, height, start, material=TR):
    """A block whose cue takes its centre to `centre` (its top is then centre + height / 2);
    at the load its centre is at `start`."""
    edges = material == TR
    return block(name, x0, x1, start + height / 2, height=height, material=material, edge_material=ED,
                 edges=edges)


def hurdle(name, x, base):
    return obstacle(name, x, x + 0.8, height=1.0, base=base, material=OB)


def assembling():
    return [
        floor("f0", -6, 10, 0),
        # The chasm 10..26.5: two columns rise to tops -0.5 as stepping stones (c6 from x 4,
        # in place by 13.6; c7 from 7.2, by 16.8).
        mover("c6", 12.5, 17, -9, 17, -12),
        mover("c7", 19.5, 24, -8, 15, -11),
        floor("f1", 26.5, 30, 0),
        # c2 falls from the sky into the floor from x 5 (in place, top -0.5, by x 22).
        mover("c2", 30, 36, -1, 1, 3),
        # c8, a hurdle, slides toward the ball from x 21 (centre 33 -> 29): met near x 30.7.
        mover("c8", 32.6, 33.4, 0.25, 1.5, 0.25, material=OB),
        # The stair: f2 up one, then c10 and c11 rise (from 32 and 36) into two more steps
        # up, c12 (from 39) is one down, c13 sinks (from 42) a step further down.
        floor("f2", 36, 47, 0.5),
        mover("c10", 47, 54, 1, 1, -0.5),
        mover("c11", 54, 61, 2, 1, 0.5),
        mover("c12", 61, 68, 1, 1, -0.5),
        mover("c13", 68, 75, -1, 3, 0),
        # c41, a hurdle sliding away (centre 74 -> 78 from x 69), is caught near x 76, just past the stair.
        floor("f3", 75, 92, 0.5),
        mover("c41", 73.6, 74.4, 1, 1, 1, material=OB),
        # Two ledges climb out of the void: c16 (from x 53, top 1.5 by x 83) up to a launch
        # pad that throws the ball onto c17, a thin plank higher than a jump reaches (from
        # x 50, top 2.65 by x 78).
        mover("c16", 92, 97, 1, 1, -6),
        launch_pad("p1", 97, 98.5, 1.5, speed=14),
        mover("c17", 99.5, 105, 2.5, 0.3, -4),
        floor("f4", 105, 120, 0.5),
        # The lifting roof: c21 from bottom 1.2 above the floor (the ball rolls under) up to
        # 6.5 from x 106; a hurdle under it at 111 is jumped once the roof is high enough.
        mover("c21", 107, 117, 7, 1, 2.2, material=OB),
        hurdle("h1", 111, 0.5),
        # c4 climbs out of the void from x 9, all the way from 21 below (in place, top 1.5,
        # by x 98.6): a ledge one up, left by a jump over the gap 128..130.5.
        mover("c4", 120, 128, 1, 1, -20),
    ]


def home():
    return [
        floor("f5", 130.5, 150, 0.5),
        hurdle("h2", 140, 0.5),
        floor("f6", 150, 160, 1.5, height=2.0),
        floor("f7", 162.5, 170, 1.5, height=2.0),
        floor("f8", 170, VICTORY_X + 12, 0.5),
        hurdle("h3", 180, 0.5),
        obstacle("h4", 188, 188.8, height=1.0, base=0.5, material=OB),
    ]


def decor():
    out = [pylon("lantern %d" % i, x, 7 + (i * 5 % 4), -6, 11 + (i % 3) * 4, width=0.6, material=TH["pylon"])
           for i, x in enumerate(range(-8, VICTORY_X + 12, 8))]
    out += [decor_box("hedge %d" % i, [x, -1.8, -4.2], [5, 0.8, 1.2], TR) for i, x in enumerate(range(0, 200, 17))]
    return out + lamps([6, 40, 80, 120, 160, 195], y=6, th=TH)


def level():
    objs = skeleton("tmp13", TH)
    objs += [
        text_mesh("T", "the garden moves: read it as it comes", [4.5, 3.4, 2.5], color=[0.85, 1.0, 0.6, 1]),
        text_mesh("T2", "well read", [VICTORY_X, 3.6, 2.5], color=[1.0, 0.8, 0.5, 1]),
    ]
    objs += assembling() + home()
    objs += finish_gate(VICTORY_X + 1, floor=0.5)
    objs += decor()
    return objs


if __name__ == "__main__":
    write_scene("level43", level(), TH)
