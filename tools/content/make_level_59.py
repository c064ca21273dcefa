#!/usr/bin/env python3
"""Writes content/scenes/level59.json (class tmp20, victory x 351.4): the storm's long road
home, one step below the hardest run on this page. Stretches that rise and then rest on a
long flat, each a different reading:

- hurdles and gaps at an easy stride, to find the rhythm;
- a climb of faces to jump, then low roofs on the top: stay down under them;
- launch pads up onto two ledges, a hurdle waiting on each;
- a stretch on the ceiling, hurdles hanging and a gap in the roof;
- a quicker rhythm of gaps and hurdles every 8-9 units;
- the way down in drops and gaps to the gate.

The band follows the floor: 6 below, 10 above. Numbers: a jump lifts the ball 1.5 and carries
it ~4.3; a launch at 16 units/s lifts it ~3. Hurdles are 0.85 high (they kill), faces 1.
"""
from level_kit import THEMES, course, decor_box, finish_gate, lamps, pylon, skeleton, text_mesh, write_scene

TH = THEMES["t11"]
VICTORY_X = 351.4

H = (0.85, 0.3)   # a hurdle: height, width


def hurdle(dx):
    return (dx, "hurdle") + H


def roof(dx, length):
    # Its underside 1.4 above the floor: the ball rolls under it, a jump meets it.
    return (dx, "roof", length, 1.4)


def warm_up():
    return [
        ("run", 18, hurdle(12)),
        ("gap", 2.5), ("run", 12, hurdle(7)),
        ("gap", 2.5), ("run", 14),
    ]


def climb_and_roofs():
    return [
        ("rise", 1), ("run", 9),
        ("rise", 1), ("run", 9),
        ("rise", 1), ("run", 22, roof(5, 5), roof(15, 4)),
        ("gap", 2.5), ("run", 10, hurdle(6)),
        ("drop", 3), ("run", 14),
    ]


def ledges():
    return [
        ("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 12, hurdle(7)),
        ("gap", 2.5), ("run", 9),
        ("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 12, hurdle(7)),
        ("drop", 2), ("run", 10),
        ("drop", 2), ("run", 14),
    ]


def ceiling_run():
    return [
        ("flip", 1.5, 5),
        ("run", 14, hurdle(9)),
        ("gap", 2.5), ("run", 11, hurdle(6)),
        ("gap", 2.5), ("run", 10),
        ("flip", 1.5, 5),
        ("run", 14),
    ]


def quick_rhythm():
    return [
        ("run", 9, hurdle(4)),
        ("gap", 2.5), ("run", 9, hurdle(4)),
        ("rise", 1), ("run", 8.5),
        ("gap", 2.5), ("run", 9, hurdle(4)),
        ("drop", 1), ("run", 14),
    ]


def way_down():
    return [
        ("gap", 2.5), ("drop", 1), ("run", 11, hurdle(7)),
        ("gap", 2.5), ("drop", 1), ("run", 10),
        ("drop", 2), ("run", 12, hurdle(7.5)),
        ("gap", 2.5), ("run", 34),
    ]


def track():
    sections = [warm_up(), climb_and_roofs(), ledges(), ceiling_run(), quick_rhythm(), way_down()]
    segs = [s for sec in sections for s in sec]
    objs, x, floor, inverted = course("f", segs, TH, x=-6)
    assert not inverted and x > VICTORY_X + 5, (x, floor)
    return objs, x, floor


def decor(x1):
    out = []
    for i, x in enumerate(range(-10, int(x1) + 10, 9)):
        h = 20 + (i * 37 % 8)
        out.append(pylon("mast %d" % i, x, h, -16, 12 + (i * 5 % 3) * 5, width=0.35, material=TH["pylon"]))
    for i, x in enumerate(range(-20, int(x1) + 20, 23)):
        out.append(decor_box("cloud %d" % i, (x, -16 - (i * 7 % 4), 8 + (i * 11 % 18)),
                             (18 + (i * 13 % 9), 1.5, 9), "t11_cloud"))
    out += lamps(list(range(8, int(x1), 30)), y=4, th=TH)
    return out


def level():
    objs = skeleton("tmp20", TH)
    track_objs, x1, floor = track()
    objs += track_objs
    objs.append(text_mesh("T", "a long road. breathe on the flats", (8, 3.2, 2.5), color=(1, 0.95, 0.85, 1)))
    objs.append(text_mesh("T2", "the storm is behind you", (VICTORY_X - 2, floor + 3.2, 2.5),
                          color=(1, 0.95, 0.85, 1)))
    objs += finish_gate(VICTORY_X + 1, floor=floor)
    objs += decor(x1)
    return objs


if __name__ == "__main__":
    write_scene("level59", level(), TH)
