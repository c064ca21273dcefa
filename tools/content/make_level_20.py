#!/usr/bin/env python3
"""Writes content/scenes/level20.json (class gravity3, victory x 93): the cavern where
the roof is a floor, first level of the ember-cavern group. The class only grows the
opening text; what moves here are the pads and two crack groups placed in the scene.

The run, one idea at a time:
- a gap on the ground to find the beat;
- a gravity pad throws the ball onto the roof (underside at y 6); on the roof a jump goes
  down, away from it: a gap in the roof, then a stalactite with a long run before it;
- a crack in the roof (CRK_RU): four tiles lift away one after another as the ball comes,
  so the roof ahead opens into a hole to jump across;
- a second stalactite, then a pad on the roof drops the ball back to the ground;
- a crack in the ground (CRK_D): four tiles sink while the jaws above them open;
- a boost pad: from there on the ball runs at 13 units/s, and the last gap comes fast.

Numbers: a jump lifts the ball 1.5 and carries it ~4.3 along x at 8 units/s (~7 at 13);
a gravity pad at speed 10 lands the ball on a surface 6 away ~2.7 units past the pad.
Gaps rather than hurdles wherever a landing comes soon after: a gap is cleared from
anywhere in its last ~2 units, and a clean landing keeps the next jump's timing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level20"
TH = k.look("t4")
VICTORY_X = 93
ROOF = 6.0          # underside of the cavern roof


def floor(name, x0, x1, height=1.0):
    return k.block(name, x0, x1, 0, height=height, material=TH["track"], edge_material=TH["edge"])


def roof(name, x0, x1):
    return k.ceiling(name, x0, x1, ROOF, material=TH["track"])


def stalactite(name, x):
    # 0.85 long: the floor-side probe (0.25 off the ball's centre) meets it, so it kills;
    # 0.5 wide, so a jump has room to spare over it.
    return k.ceiling(name, x, x + 0.5, ROOF - 0.85, height=0.85, material=TH["obstacle"])


def level():
    objs = k.skeleton("gravity3", TH)
    objs.append(k.text_mesh("T", "the roof is a floor", (4, 3.0, 2.5), color=TH["lamps"][1]))
    objs += [
        floor("c1", -6, 6),
        floor("c2", 8.5, 16),
        k.gravity_pad("g1", 12, 13.5, 0, ROOF, material=TH["pad_gravity"]),
        roof("r1", 11, 24),
        roof("r2", 26.5, 38),
        stalactite("s1", 32),
    ]
    # The roof crack: four 0.8-wide tiles from x 38 that lift 6 away, the first once the
    # ball is at x 35.5, each next one a unit of ball travel later; by the time the ball
    # reaches them they are ~0.6 up: a hole with a step at its far side that kills. The
    # four blocks c1..c4 are the ground far below the hole (they stay put).
    crack = {}
    for i in range(4):
        crack["c%d" % (i + 5)] = k.ceiling("t", i * 0.8, i * 0.8 + 0.8, 0, material=TH["track"])
        crack["c%d" % (i + 1)] = k.block("t", i * 0.8, i * 0.8 + 0.8, -ROOF, material=TH["track"],
                                         edge_material=TH["edge"])
    objs.append(k.group("roof crack", "CRK_RU", 38, ROOF, crack, start_x=-2.5))
    objs += [
        roof("r3", 41.2, 56),
        stalactite("s2", 46.5),
        k.gravity_pad("g2", 52, 53.5, ROOF, -ROOF, material=TH["pad_gravity"], on_ceiling=True),
        floor("c3", 50, 62),
    ]
    # The ground crack: four 0.8-wide tiles from x 62 that sink 2, the first once the ball is
    # at x 58 (about 0.9 down when it gets there); above them the jaws (bottom 2.7, over a
    # jump's top at 2.54) open to 3.5 as the tiles go.
    crack = {}
    for i in range(4):
        crack["c%d" % (i + 1)] = k.block("t", i * 0.8, i * 0.8 + 0.8, 0, material=TH["track"],
                                         edge_material=TH["edge"])
        crack["c%d" % (i + 5)] = k.ceiling("t", i * 0.8, i * 0.8 + 0.8, 2.7, material=TH["obstacle"])
    objs.append(k.group("ground crack", "CRK_D", 62, 0, crack, start_x=-4))
    objs += [
        floor("c4", 65.2, 77),
        k.boost_pad("b1", 71, 73, 0, boost_speed=13, material=TH["pad_boost"]),
        floor("c5", 81, 87),
        # Deep, so a missed last jump meets its side short of the victory x.
        floor("c6", 90, 112, height=8.0),
    ]
    objs += k.finish_gate(VICTORY_X + 1)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 112, 7)):
        h = 4 + (i * 37 % 5)
        out.append(k.pylon("stalagmite %d" % i, x, h, -7, 12 + (i % 3) * 4, width=0.9, material=TH["pylon"]))
        out.append(k.decor_box("hanging rock %d" % i, (x + 3.5, ROOF + 3 - h / 4, 13 + (i % 2) * 5),
                               (0.9, h / 2 + 2, 0.9), TH["pylon"]))
    out += k.lamps([4, 26, 48, 70, 92], y=3, th=TH)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
