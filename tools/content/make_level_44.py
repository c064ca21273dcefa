#!/usr/bin/env python3
"""Writes content/scenes/level44.json (class tmp17, victory at x 170): two balls, one tap.
The cyan ball runs the slate-blue lane in front (z 0), the amber ball the violet lane behind it
(z LANE2); every tap jumps both of them while they stand on their floors, and either one
dying ends the run. So the player reads two lanes at once: a hurdle or a gap in either lane
asks for a tap, a low roof over either lane forbids one, and a hurdle under one ball's roof
is no way through (never built). Later the back lane climbs a step and drops off it again,
so the amber ball is sometimes in the air when the cyan one is not (a tap then jumps only
the grounded one), and a launch pad throws the cyan ball over a long gap while the amber
one rolls under a roof. Run from the repository root.

Both balls run at 8 units/s; a jump lifts ~1.5 units and carries ~4.3. Hazards are at least
10 units apart, so that every landing leaves >= 6 units before the next take-off. The band
is absolute, [-10, 10]: a ball that misses a gap falls for a while before the run ends."""
from level_kit import (THEMES, block, ceiling, decor_box, finish_gate, in_lane, lamp, launch_pad, obstacle,
                       pylon, second_ball, skeleton, text_mesh, write_scene)

TH = THEMES["t9"]
VICTORY_X = 170
LANE2 = 3.6           # the back lane's depth
END = VICTORY_X + 12  # both lanes run on past the gate

OB = TH["obstacle"]


def front(name, x0, x1, top=0.0, height=1.0):
    return block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def back(name, x0, x1, top=0.0, height=1.0):
    return block(name, x0, x1, top, height=height, material="t9_violet", edge_material="t9_pink")


def hurdle(name, x, base=0.0):
    return obstacle(name, x, x + 0.8, height=1.0, base=base, material=OB)


def roof(name, x0, x1, floor=0.0):
    """A low roof 1.4 above the floor: a ball rolls under it, a jump under it is fatal."""
    return ceiling(name, x0, x1, floor + 1.4, height=0.6, material=OB)


def lane1():
    """The front lane (cyan ball): floor pieces with gaps, hurdles and roofs."""
    return [
        front("f1", -6, 55),
        hurdle("h1", 14),
        hurdle("h3", 34),
        # 55..57.5: the front lane's first gap.
        front("f2", 57.5, 121),
        roof("r2", 63, 68),
        hurdle("h5", 96),
        # 121..123.5: a gap in front while the amber ball is just back on the ground.
        front("f3", 123.5, 129.5),
        # The launch pad throws the cyan ball over the long gap 131..135 (pads act on the
        # first ball only), while the amber ball rolls under a roof.
        launch_pad("p1", 129.5, 131, 0.0, speed=16),
        front("f4", 135, 145),
        # 145..147.5: a gap in both lanes at once.
        front("f5", 147.5, END),
        hurdle("h9", 157),
    ]


def lane2():
    """The back lane (amber ball)."""
    return in_lane([
        back("g1", -6, 86),
        hurdle("k2", 24),
        hurdle("k3", 34),
        roof("q1", 43, 50),
        hurdle("k4", 77),
        # 86: a step up one unit; the raised floor has its own gap at 105..107.5.
        back("g2", 86, 105, top=1.0, height=2.0),
        back("g3", 107.5, 114, top=1.0, height=2.0),
        # 114: off the step and down again (the amber ball is in the air for a moment).
        back("g4", 114, 145),
        roof("q4", 128, 140),
        back("g5", 147.5, 165),
        # 165..167.5: the last gap is the amber ball's.
        back("g6", 167.5, END),
    ], LANE2)


def decor():
    out = []
    # Lantern posts far behind the back lane, and a low hedge of slate boxes before the front lane.
    for i, x in enumerate(range(-8, int(END) + 8, 7)):
        out.append(pylon("lantern %d" % i, x, 6 + (i * 5 % 4), -4, 12 + (i % 3) * 3, width=0.6,
                         material=TH["pylon"]))
    for i, x in enumerate(range(-4, int(END), 16)):
        out.append(decor_box("hedge %d" % i, [x + 3, -1.6, -4.5], [5, 0.8, 1.2], TH["track"]))
    # A thin violet line between the lanes marks which floor is whose.
    out.append(decor_box("lane line", [END / 2 - 3, -0.45, 1.8], [END + 6, 0.05, 0.12], "t9_pink"))
    out += [lamp("lamp %d" % i, x, 6, TH["lamps"][i % 3], intensity=1.7, z=1.8)
            for i, x in enumerate([6, 40, 75, 110, 145, 172])]
    return out


def level():
    objs = skeleton("tmp17", TH)
    objs[-1]["components"][0]["ball2"] = "ball2"
    objs.insert(1, second_ball((0, 0.5, LANE2), "t9_ball2"))
    objs += [text_mesh("T", "two balls, one tap: watch both lanes", [4.5, 3.6, 5.5], color=[1.0, 0.85, 0.5, 1])]
    objs += lane1() + lane2()
    objs += finish_gate(VICTORY_X + 1, floor=0)
    objs += decor()
    return objs


if __name__ == "__main__":
    write_scene("level44", level(), TH)
