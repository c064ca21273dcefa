#!/usr/bin/env python3
"""Writes content/scenes/level55.json (class tmp29, victory x 410): the long climb through
the storm, the hardest run before the final level (the achievement "absolutely insane").
No cue moves anything: the difficulty is the track itself, decision after decision with
short rests between the stretches, each stretch a different kind of reading:

- hurdles and gaps in alternation, then a staircase of faces to jump and drops to roll off;
- gaps that widen up to the widest a jump clears (take off late);
- launch pads that throw the ball onto higher ledges, hurdles waiting just past them;
- a stretch on the ceiling (gravity pads), hurdles hanging and gaps in the roof;
- the fastest rhythm: hurdles, gaps and faces every 7.5 units;
- past x 341 the band reaches 12 above the floor: two strong launches up to a high
  terrace, then the way down in drops and gaps to the gate.

The band follows the floor: 10 below, 8 above (12 past x 341). Numbers: a jump lifts the
ball 1.5 and carries it ~4.3; a launch at 16 units/s lifts it ~3.
"""
from level_kit import THEMES, course, decor_box, finish_gate, lamps, pylon, skeleton, text_mesh, write_scene

TH = THEMES["t11"]
VICTORY_X = 410

H = (0.85, 0.3)   # a hurdle: height, width
FAST_TAIL = 4.5   # the rest that ends the fast stretch, so the terrace starts past x 341


def hurdle(dx):
    return (dx, "hurdle") + H


def warm_up():
    return [
        ("run", 16, hurdle(10)),
        ("gap", 2.5),
        ("run", 11, hurdle(6)),
        ("gap", 2.5),
        ("run", 11, hurdle(6)),
        ("gap", 3),
        ("run", 12),
    ]


def staircase():
    # Faces of one to jump every 8, then drops to roll off with a hurdle after each.
    segs = []
    for _ in range(3):
        segs += [("rise", 1), ("run", 8)]
    for _ in range(2):
        segs += [("drop", 1), ("run", 11, hurdle(7.5))]
    segs += [("drop", 1), ("run", 8)]
    return segs


def widening_gaps():
    return [
        ("gap", 2), ("run", 8),
        ("gap", 2.5), ("run", 17, hurdle(9)),
        # The widest a jump clears: take off late.
        ("gap", 2.8), ("run", 10),
        ("gap", 2.5), ("run", 10),
        ("gap", 2.8), ("run", 12),
    ]


def launches():
    return [
        ("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 10, hurdle(6)),
        ("gap", 2.5), ("run", 9, hurdle(5)),
        ("drop", 2), ("run", 9),
        ("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 9, hurdle(5)),
        ("drop", 2), ("run", 10),
    ]


def ceiling_run():
    return [
        ("flip", 1.5, 5),
        ("run", 14, hurdle(10)),
        ("gap", 2.5), ("run", 9, hurdle(5)),
        ("gap", 2.5), ("run", 8),
        ("rise", 1), ("run", 9),
        ("drop", 1), ("run", 8),
        ("flip", 1.5, 5),
        ("run", 10),
    ]


def fast_rhythm():
    return [
        ("run", 7.5, hurdle(3.5)),
        ("gap", 2.5), ("run", 7.5, hurdle(3.5)),
        ("rise", 1), ("run", 7.5),
        ("gap", 2.5), ("run", 7.5, hurdle(3.5)),
        ("drop", 1), ("run", 13, hurdle(6)),
        ("rise", 1), ("run", 7.5),
        ("drop", 1), ("run", FAST_TAIL),
    ]


def high_terrace():
    return [
        ("launch", 1.5, 18), ("gap", 2), ("rise", 3), ("run", 10, hurdle(6)),
        ("launch", 1.5, 18), ("gap", 2), ("rise", 3), ("run", 12, hurdle(7)),
        ("gap", 2.5), ("drop", 2), ("run", 9, hurdle(5)),
        ("gap", 2.5), ("drop", 2), ("run", 9, hurdle(5)),
        ("drop", 2), ("run", 16),
    ]


def track():
    sections = [warm_up(), staircase(), widening_gaps(), launches(), ceiling_run(), fast_rhythm(),
                high_terrace()]
    segs = [s for sec in sections for s in sec]
    objs, x, floor, inverted = course("f", segs, TH)
    assert not inverted
    return objs, x, floor


def decor(x1):
    out = []
    for i, x in enumerate(range(-10, int(x1) + 10, 9)):
        h = 18 + (i * 37 % 8)
        out.append(pylon("mast %d" % i, x, h, -14, 12 + (i * 5 % 3) * 5, width=0.35, material=TH["pylon"]))
    for i, x in enumerate(range(-20, int(x1) + 20, 23)):
        out.append(decor_box("cloud %d" % i, (x, -14 - (i * 7 % 4), 8 + (i * 11 % 18)),
                             (18 + (i * 13 % 9), 1.5, 9), "t11_cloud"))
    out += lamps(list(range(8, int(x1), 30)), y=5, th=TH)
    return out


def level():
    objs = skeleton("tmp29", TH)
    track_objs, x1, floor = track()
    objs += track_objs
    objs.append(text_mesh("T", "no rest for long. read ahead", (8, 3.2, 2.5), color=(1, 0.95, 0.85, 1)))
    objs += decor(x1)
    return objs, floor


if __name__ == "__main__":
    objs, floor = level()
    objs += finish_gate(VICTORY_X + 1, floor=floor)
    write_scene("level55", objs, TH)
