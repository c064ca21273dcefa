#!/usr/bin/env python3
"""Writes content/scenes/level57.json (class tmp11, victory x 360): the long front. A run of
eight stretches through the storm, each a different kind of reading, with flat rests
between them; a little gentler than level 55 (wider rests, no widest gaps) but long:

- a warm-up of hurdles and gaps;
- roofs low enough to forbid a jump, a hurdle waiting past each;
- a staircase: faces to jump up, drops to roll off with a hurdle after each;
- hurdles that rise out of the track as the ball comes (moving-obstacle groups P1);
- launch pads onto high ledges and back down;
- a stretch on the ceiling between two gravity pads;
- a jump token over a gap too wide for one jump;
- the fastest rhythm to the gate.

The band follows the floor: 6 below, 6 above, so no flip goes farther than 5 and no fall deeper than 2.
Numbers: a jump lifts the ball 1.5 and carries it ~4.3; a launch at 16 units/s lifts it ~3;
a P1 block climbs 15/400 units a physics step while the ball runs 0.16.
"""
from level_kit import (THEMES, block, course, decor_box, finish_gate, group, lamps, pylon, skeleton,
                       text_mesh, write_scene)

TH = THEMES["t11"]
VICTORY_X = 360

H = (0.85, 0.3)   # a hurdle: height, width
ROOF = (4, 1.6)   # a low roof: length, gap under it (a jump meets it)
RISE_LEAD = -18   # a rising hurdle starts to climb when the ball is this far from it


def hurdle(dx):
    return (dx, "hurdle") + H


def roof(dx):
    return (dx, "roof") + ROOF


def warm_up():
    return [("run", 18, hurdle(12)), ("gap", 2.5), ("run", 12, hurdle(7)), ("gap", 2.5), ("run", 14)]


def roofs():
    return [("run", 26, hurdle(4), roof(11), hurdle(21)),
            ("gap", 2.5), ("run", 10, roof(3)),
            ("gap", 2.5), ("run", 14)]


def staircase():
    return [("rise", 1), ("run", 9), ("rise", 1), ("run", 11, hurdle(6)),
            ("drop", 1), ("run", 11, hurdle(7)), ("drop", 1), ("run", 12)]


RISERS_RUN = 44
RISERS_AT = (10, 22, 34)   # offsets of the rising hurdles along their run


def risers():
    return [("run", RISERS_RUN), ("gap", 2.5), ("run", 12)]


def launches():
    return [("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 12, hurdle(7)),
            ("gap", 2.5), ("run", 10), ("drop", 2), ("run", 10),
            ("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 12, hurdle(7)),
            ("drop", 2), ("run", 12)]


def ceiling_run():
    return [("flip", 1.5, 5), ("run", 14, hurdle(9)), ("gap", 2.5), ("run", 11, hurdle(5)),
            ("gap", 2.5), ("run", 10), ("flip", 1.5, 5), ("run", 12)]


def token_gap():
    # The token sits over the gap's near half: jump at the edge, tap again at the token.
    return [("run", 14, (16.5, "token", 1.6)), ("gap", 6), ("run", 14)]


def fast_rhythm():
    return [("run", 8, hurdle(4)), ("gap", 2.5), ("run", 8, hurdle(4)), ("rise", 1), ("run", 8),
            ("gap", 2.5), ("run", 8, hurdle(4)), ("drop", 1), ("run", 30)]


SECTIONS = [warm_up, roofs, staircase, risers, launches, ceiling_run, token_gap, fast_rhythm]


def track():
    objs, x, floor, inverted = [], -6.0, 0.0, False
    for i, sec in enumerate(SECTIONS):
        x0, floor0 = x, floor
        part, x, floor, inverted = course("s%d_" % i, sec(), TH, x=x, floor=floor, inverted=inverted)
        objs += part
        if sec is risers:
            objs += rising_hurdles(x0, floor0)
    assert not inverted and x > VICTORY_X + 8, (x, floor)
    return objs, floor


def rising_hurdles(x0, floor):
    # Each group sits half a unit under the floor; its block starts hidden under the track
    # and its centre climbs to the group's y + 1, so it stands 1 high on the surface.
    out = []
    for k, dx in enumerate(RISERS_AT):
        out.append(group("riser%d" % k, "P1", x0 + dx, floor - 0.5, {
            "c1": block("b", 0, 0.4, -0.6, height=1.0, material=TH["obstacle"], edges=False),
        }, start_x=RISE_LEAD))
    return out


def decor():
    out = []
    for i, x in enumerate(range(-10, 380, 9)):
        h = 20 + (i * 37 % 8)
        out.append(pylon("mast %d" % i, x, h, -16, 13 + (i * 5 % 3) * 5, width=0.35, material=TH["pylon"]))
    for i, x in enumerate(range(-20, 390, 23)):
        out.append(decor_box("cloud %d" % i, (x, -16 - (i * 7 % 4), 8 + (i * 11 % 18)),
                             (18 + (i * 13 % 9), 1.5, 9), "t11_cloud"))
    out += lamps(list(range(8, 370, 30)), y=3, th=TH)
    return out


def level():
    objs = skeleton("tmp11", TH)
    track_objs, floor = track()
    objs += track_objs
    objs.append(text_mesh("T", "a long way through. rest on the flats", (8, 3.2, 2.5), color=(1, 0.95, 0.85, 1)))
    objs.append(text_mesh("T2", "the front is behind you", (366, floor + 3.2, 2.5), color=(1, 0.95, 0.85, 1)))
    objs += finish_gate(VICTORY_X + 1, floor=floor)
    objs += decor()
    return objs


if __name__ == "__main__":
    write_scene("level57", level(), TH)
