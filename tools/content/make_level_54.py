#!/usr/bin/env python3
"""Writes content/scenes/level54.json (class tmp18, victory x 283.5): the storm's underside.
The camera rides close (1.75) the whole way. A short warm-up on the floor, then a gravity
pad throws the ball onto the ceiling, where most of the level is run upside down:

- a first stretch of still pieces: hanging hurdles, a gap in the ceiling, a slab below the
  ball that a jump would meet, a step;
- from x 95 nineteen pieces slide in toward x 100, a quarter of the ball's pace, all the
  way from far ahead: hurdles, pairs of hurdles one jump clears, and slabs below the ball
  (never jump over those) come at the ball faster than the still ones would;
- from x 165 three walls hanging from the ceiling pull back up into it until they are
  hurdles (c88, c91, c92), and between them three pillars rise from the void below until a
  jump would hit them (c89, c90, c93): jump, hold, jump, hold;
- more sliders, then a pad on the ceiling drops the ball back to the floor before x 254,
  where gravity turns weak (-8): the last chasm is crossed in one long, slow leap.

Completing the level opens the endless "inverse" variant; this is its preview.
Numbers: a jump lifts the ball 1.5 and carries it ~4.3 (0.535 s); a /15 slide moves
0.0375 a step against the ball's 0.16 (r = 0.234 units per unit the ball runs); a /30
scale changes 0.075 a step (a 5-unit change takes 10.7 units of run). Under gravity -8 a
jump rises ~8 units and carries ~23."""
from level_kit import (THEMES, block, course, decor_box, finish_gate, lamps, pylon, skeleton, text_mesh,
                       write_scene)

TH = THEMES["t11"]
VICTORY_X = 283.5
S = 6.0            # the ceiling's underside, where the ball runs upside down
R = 15 / 400 / 0.16  # a slider's travel per unit of the ball's run


def hanging(name, x0, w, h=0.85):
    """A hurdle hanging from the ceiling, `h` below it."""
    return block(name, x0, x0 + w, S, height=h, material=TH["obstacle"], edges=False)


def under(name, x0, length, gap=2.0):
    """A slab below the upside-down ball: its top `gap` under the ceiling, so a jump meets it."""
    return block(name, x0, x0 + length, S - gap, height=1.0, material=TH["obstacle"], edges=False)


def slid(o, meet, start):
    """Places a slider so that its near edge meets the ball at x `meet`: it starts further
    ahead by the way it travels while the ball runs from its cue x `start` to `meet`."""
    w = o["scale"][0]
    o["position"][0] = round(meet + w / 2 + (meet - start) * R, 4)
    return o


# Sliders: (kind, meeting x, names with their cue x). "H" a hurdle hanging from the
# ceiling, "U" slabs below the ball laid end to end (never jump while they pass).
SLIDERS = [
    ("H", 100, [("c13", 95)]),
    ("U", 108, [("c17", 97), ("c15", 97)]),
    ("H", 128, [("c16", 97)]),
    ("U", 132.5, [("c14", 100), ("c18", 100), ("c19", 102)]),
    ("H", 147, [("c25", 104)]),
    ("U", 152.5, [("c26", 104), ("c21", 102), ("c20", 102)]),
    ("H", 168, [("c24", 102)]),
    ("H", 223, [("c22", 104)]),
    ("U", 229, [("c23", 104), ("c47", 107), ("c44", 104)]),
    ("H", 238, [("c45", 104)]),
    ("U", 242, [("c46", 106), ("c48", 107)]),
]
SLAB = 2.5  # length of one slab below the ball


def sliders():
    out = []
    for kind, meet, names in SLIDERS:
        if kind == "H":
            (n, s), = names
            out.append(slid(hanging(n, 0, 0.25), meet, s))
        else:
            for i, (n, s) in enumerate(names):
                out.append(slid(under(n, 0, SLAB), meet + i * SLAB, s))
    return out


def growers():
    out = []
    # Walls that shrink to hurdles: centred 0.65 into the ceiling, 8 tall at the load (3.35
    # below the ceiling), 3 tall at the end (0.85 below it). Slightly shallower than the
    # ceiling so their faces never fight with its faces.
    for n, x0 in (("c88", 181), ("c91", 196), ("c92", 209)):
        o = block(n, x0, x0 + 0.4, S + 0.65 + 4, height=8, material=TH["obstacle"], edges=False)
        o["scale"][2] = 2.9
        out.append(o)
    # Pillars that rise from the void: centred 5.3 below the ceiling, 1 tall at the load,
    # 6 tall at the end, their tops then 2.3 under the ceiling, where a jump would hit them.
    for n, x0 in (("c89", 185), ("c90", 199), ("c93", 213)):
        out.append(block(n, x0, x0 + 4, S - 5.3 + 0.5, height=1, material=TH["obstacle"], edges=False))
    return out


def track():
    segs = [
        # The floor: a warm-up of a hurdle, a gap, a hurdle and a step.
        ("run", 16, (10, "hurdle", 0.85, 0.3)),
        ("gap", 2.5),
        ("run", 14, (7, "hurdle", 0.85, 0.3)),
        ("rise", 1),
        ("run", 9),
        # Up to the ceiling (underside at S).
        ("flip", 1.5, S - 1),
        ("run", 16.5, (13.5, "hurdle", 0.85, 0.3)),   # lands ~x 45; hurdle at 55.5
        ("gap", 2.5),
        ("run", 10, (5, "hurdle", 0.85, 0.3)),        # 61 .. 71, hurdle at 66
        ("run", 9, (1.5, "roof", 4, 2.0)),           # 71 .. 80: slab below at 72.5 .. 76.5
        ("drop", 1),                                 # the ceiling steps away: roll onto it
        ("run", 13),                                 # 80 .. 93
        ("rise", 1),                                 # back down to S: a face to jump
        ("run", 27),                                 # 93 .. 120: sliders
        ("gap", 2.5),
        ("run", 18.5),                               # 122.5 .. 141
        ("gap", 2.5),
        ("run", 17.5),                               # 143.5 .. 161
        ("gap", 2.5),
        ("run", 85),                                 # 163.5 .. 248.5: walls, pillars, sliders
        # Back to the floor, where the weak gravity waits.
        ("flip", 1.5, S),
        ("run", 14.5),                               # 248.5 .. 263
        ("gap", 13),                                 # the long leap
        ("run", 25),                                 # 276 .. 301
    ]
    objs, x, floor, inverted = course("f", segs, TH)
    assert floor == 0 and not inverted, (floor, inverted)
    return objs


def decor():
    out = []
    # Lightning masts standing in the haze behind the track, and cloud banks far below
    # (above, while the camera is upside down).
    for i, x in enumerate(range(-10, 310, 9)):
        h = 16 + (i * 37 % 7)
        out.append(pylon("mast %d" % i, x, h, -14, 12 + (i * 5 % 3) * 5, width=0.35, material=TH["pylon"]))
    for i, x in enumerate(range(-20, 320, 23)):
        out.append(decor_box("cloud %d" % i, (x, -13 - (i * 7 % 4), 8 + (i * 11 % 18)),
                             (18 + (i * 13 % 9), 1.5, 9), "t11_cloud"))
        out.append(decor_box("cloud top %d" % i, (x + 11, 19 + (i * 5 % 5), 14 + (i * 7 % 12)),
                             (20, 1.2, 10), "t11_cloud"))
    out += lamps(list(range(8, 300, 30)), y=3, th=TH)
    return out


def level():
    objs = skeleton("tmp18", TH)
    objs += track() + sliders() + growers()
    objs.append(text_mesh("T", "the storm turns you over. hold on", (8, 3.2, 2.5), color=(1, 0.95, 0.85, 1)))
    objs += finish_gate(VICTORY_X + 1, floor=0)
    objs += decor()
    return objs


if __name__ == "__main__":
    write_scene("level54", level(), TH)
