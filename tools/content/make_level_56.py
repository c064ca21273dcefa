#!/usr/bin/env python3
"""Writes content/scenes/level56.json (class tmp9, victory x 351): the blind run through
the storm. The class shows only the stretch of track around the ball: the track from x 0
to 350 is cut into 200 pieces of 1.75 units, the children of "A" (the first piece along the
run is A's last child). A piece comes into view 13 pieces (22.75 units, 142 steps) before
the ball reaches it and goes 10 + 4 pieces behind it, so the player reads the track as it
is built out of the haze, never further ahead:

- hurdles and gaps at an easy pace while the eye gets used to it;
- a staircase of faces up and drops down;
- launch pads throwing the ball onto higher ledges;
- a stretch on the ceiling between two gravity pads, hurdles hanging from it;
- a last mixed stretch of gaps, hurdles and steps to the gate.

Numbers: a jump lifts the ball 1.5 and carries it ~4.3; a launch at 16 units/s lifts it
~3. Band: 6 below and 6 above the last floor.
"""
from level_kit import (THEMES, block, course, decor_box, finish_gate, lamps, pylon, skeleton, text_mesh,
                       window_slots, write_scene)

TH = THEMES["t11"]
VICTORY_X = 351
SLOT = 1.75       # one piece of the window
SLOTS = 200       # SLOT * SLOTS = 350, the window's span
SHOWN_AHEAD = 13  # pieces in view ahead of the ball's own

H = (0.85, 0.3)   # a hurdle: height, width


def hurdle(dx):
    return (dx, "hurdle") + H


SECTIONS = [
    # An easy pace: hurdles and gaps, one every 10 or more.
    [("run", 18, hurdle(12)), ("gap", 2.5), ("run", 11, hurdle(6)), ("gap", 2.5), ("run", 12),
     ("gap", 2.5), ("run", 11, hurdle(6)), ("gap", 2.5), ("run", 12)],
    # The staircase.
    [("rise", 1), ("run", 9), ("rise", 1), ("run", 9), ("rise", 1), ("run", 10),
     ("drop", 1), ("run", 11, hurdle(7.5)), ("drop", 1), ("run", 9), ("gap", 2.5), ("drop", 1), ("run", 12)],
    # Launches onto ledges.
    [("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 12, hurdle(7)),
     ("gap", 2.5), ("run", 10), ("drop", 2), ("run", 11, hurdle(7.5)),
     ("launch", 1.5, 16), ("gap", 1.5), ("rise", 2), ("run", 11), ("drop", 2), ("run", 12)],
    # The ceiling stretch.
    [("flip", 1.5, 5), ("run", 15, hurdle(10)), ("gap", 2.5), ("run", 11, hurdle(6)),
     ("rise", 1), ("run", 10), ("drop", 1), ("run", 10, hurdle(5)), ("gap", 2.5), ("run", 10),
     ("flip", 1.5, 5), ("run", 12)],
    # The last mixed stretch.
    [("run", 9, hurdle(5)), ("gap", 2.5), ("run", 10), ("rise", 1), ("run", 10, hurdle(6.5)),
     ("gap", 2.5), ("run", 10), ("drop", 1), ("run", 11, hurdle(7.5)), ("gap", 2.5), ("run", 11, hurdle(6)),
     ("gap", 2.5), ("run", 20)],
]


def track():
    segs = [s for sec in SECTIONS for s in sec]
    objs, x, floor, inverted = course("f", segs, TH, x=0)
    assert not inverted and floor == 0 and x > VICTORY_X + 5, (x, floor, inverted)
    return objs


def shown_early_enough(slot_index):
    """The ball's x at which the window shows piece k: the show index x / 350 * N + 13
    reaches k. Every piece must be in view 8 units (50 steps) before the ball gets to it."""
    return (slot_index - SHOWN_AHEAD) * SLOT <= slot_index * SLOT - 8


def decor():
    out = []
    for i, x in enumerate(range(-10, 370, 9)):
        h = 17 + (i * 37 % 8)
        out.append(pylon("mast %d" % i, x, h, -14, 14 + (i * 5 % 3) * 5, width=0.35, material=TH["pylon"]))
    for i, x in enumerate(range(-20, 380, 23)):
        out.append(decor_box("cloud %d" % i, (x, -14 - (i * 7 % 4), 8 + (i * 11 % 18)),
                             (18 + (i * 13 % 9), 1.5, 9), "t11_cloud"))
    out += lamps(list(range(8, 360, 30)), y=5, th=TH)
    return out


def level():
    assert all(shown_early_enough(k) for k in range(SLOTS))
    objs = skeleton("tmp9", TH)
    objs[-1]["components"][0]["A"] = "A"
    a, rest = window_slots("A", track(), SLOT, SLOTS)
    # The start block behind x 0 and the last run past 350 stay in view.
    objs += [block("start", -6, 0, 0, material=TH["track"], edge_material=TH["edge"])] + rest + [a]
    objs.append(text_mesh("T", "the haze hides the way.", (8, 3.4, 2.5), color=(1, 0.95, 0.85, 1)))
    objs.append(text_mesh("T2", "read it as it comes", (8, 2.6, 2.5), color=(1, 0.95, 0.85, 1)))
    objs += finish_gate(VICTORY_X + 1, floor=0)
    objs += decor()
    return objs


if __name__ == "__main__":
    write_scene("level56", level(), TH)
