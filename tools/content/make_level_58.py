#!/usr/bin/env python3
"""Writes content/scenes/level58.json (class tmp25, victory x 196.1): the falls. The band
reaches 10 below the last floor (6 above it), so the track can fall away in deep steps:

- a run of hurdles down a flight of drops, each landing a little lower;
- a deep fall of four units onto a landing with a hurdle waiting on it;
- launch pads that throw the ball back up onto high ledges, gaps between them;
- a last descent of drops and gaps, each one deeper, to the gate.

Numbers: a jump lifts the ball 1.5 and carries it ~4.3; a launch at 16 units/s lifts it
~3; a fall of 4 takes ~0.43 s (3.4 units of run).
"""
from level_kit import THEMES, course, decor_box, finish_gate, lamps, pylon, skeleton, text_mesh, write_scene

TH = THEMES["t11"]
VICTORY_X = 196.1

H = (0.85, 0.3)   # a hurdle: height, width


def hurdle(dx):
    return (dx, "hurdle") + H


SECTIONS = [
    # Hurdles down a flight of drops.
    [("run", 18, hurdle(12)), ("drop", 1), ("run", 12, hurdle(7.5)), ("drop", 1), ("run", 15, hurdle(6)),
     ("gap", 2.5), ("drop", 1), ("run", 12, hurdle(7.5)), ("drop", 1), ("run", 10)],
    # The deep fall.
    [("drop", 4), ("run", 14, hurdle(9)), ("gap", 2.5), ("run", 10)],
    # Back up on the launches.
    [("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 11, hurdle(7)), ("gap", 2.5), ("run", 9),
     ("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 11, hurdle(7)),
     ("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 12)],
    # The last descent: every drop deeper than the one before.
    [("gap", 2.5), ("drop", 1), ("run", 10), ("gap", 2.5), ("drop", 2), ("run", 11, hurdle(7.5)),
     ("drop", 3), ("run", 12, hurdle(8.5)), ("gap", 2.5), ("drop", 2), ("run", 22)],
]


def track():
    segs = [s for sec in SECTIONS for s in sec]
    objs, x, floor, inverted = course("f", segs, TH, x=-6)
    assert not inverted and x > VICTORY_X + 5, (x, floor)
    return objs, floor


def decor():
    out = []
    for i, x in enumerate(range(-10, 220, 9)):
        h = 20 + (i * 37 % 8)
        out.append(pylon("mast %d" % i, x, h, -18, 14 + (i * 5 % 3) * 5, width=0.35, material=TH["pylon"]))
    for i, x in enumerate(range(-20, 230, 23)):
        out.append(decor_box("cloud %d" % i, (x, -18 - (i * 7 % 4), 8 + (i * 11 % 18)),
                             (18 + (i * 13 % 9), 1.5, 9), "t11_cloud"))
    out += lamps(list(range(8, 200, 30)), y=2, th=TH)
    return out


def level():
    objs = skeleton("tmp25", TH)
    track_objs, floor = track()
    objs += track_objs
    objs.append(text_mesh("T", "the floor falls away. let it", (8, 3.2, 2.5), color=(1, 0.95, 0.85, 1)))
    objs += finish_gate(VICTORY_X + 1, floor=floor)
    objs += decor()
    return objs


if __name__ == "__main__":
    write_scene("level58", level(), TH)
