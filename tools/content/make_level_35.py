#!/usr/bin/env python3
"""Writes content/scenes/level35.json (class tmp3, victory x 128): the temple's lower
court. Two moving things, each one a decision:
- c7, a bronze-weighted roof over the court (x 39-48), creeps down from x 25 on (0.0625
  units for every unit the ball runs): a hurdle stands under it, and the jump over the
  hurdle must fit under the roof, which hangs lower the later the ball comes;
- c11, c12, c13, c19, c20, the floor of a bowl, sink from x 59 on (0.23 units a unit) into
  steps 0.5, 1 and 1 down and 1 and 1 back up: the ball rolls down into it and climbs
  out with two jumps, 6 units apart, while the last steps are still settling.
Around them plain track: gaps, hurdles, a launch pad over a wide gap, a drop."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level35"
TH = k.look("t7")
VICTORY_X = 128


def stone(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def level():
    objs = k.skeleton("tmp3", TH)
    objs += [
        stone("f1", -6, 14, 0),
        stone("f2", 16.5, 32, 0),
        k.obstacle("o1", 24, 24.5, height=0.8, material=TH["obstacle"]),
        stone("f3", 34.5, 52, 0),
        # The roof: 2 thick, centre 5 at the load (underside 4), down to centre 2.5.
        k.block("c7", 39, 48, 6, height=2.0, material=TH["pylon"], edges=False),
        k.obstacle("o2", 43, 43.5, height=0.8, material=TH["obstacle"]),
        stone("f4", 54.5, 61, 0),
        # The bowl, at the load: tops 0, -0.5, -1.5, -0.5, 0 (centres half a unit lower),
        # sinking to tops -0.5, -1.5, -2.5, -1.5, -0.5.
        stone("c11", 61, 63, 0),
        stone("c12", 63, 65, -0.5),
        stone("c13", 65, 71, -1.5),
        stone("c19", 71, 77, -0.5),
        stone("c20", 77, 83, 0),
    ]
    floors, hurdles, x, top = k.segment_course([
        ("floor", 9),
        ("gap", 2.5), ("floor", 9),
        ("floor", 1.5), ("hurdle_at", 0, 0.5, 0.8), ("floor", 10)], 83, -0.5)
    # A launch pad at the end of that floor throws the ball over a 3-unit gap.
    objs.append(k.launch_pad("pad", x, x + 1.5, top, material=TH["pad_launch"]))
    more, more_h, x, top = k.segment_course([
        ("gap", 3), ("floor", 12),
        ("step", -1), ("floor", 7),
        ("gap", 2.5), ("step", 1), ("floor", 30)], x + 1.5, top)
    floors += more
    hurdles += more_h
    for i, (x0, x1, t) in enumerate(floors):
        objs.append(stone("g%d" % i, x0, x1, t))
    for i, (x0, x1, base, h) in enumerate(hurdles):
        objs.append(k.obstacle("h%d" % i, x0, x1, height=h, base=base, material=TH["obstacle"]))
    objs.append(k.text_mesh("T", "under the roof, then down and out of the bowl", (8, 3.2, 2.5),
                            color=TH["lamps"][0], size=0.06))
    objs += k.finish_gate(VICTORY_X + 1, floor=top)
    objs += k.temple_decor(-10, 145, TH, seed=5)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
