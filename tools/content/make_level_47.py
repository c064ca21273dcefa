#!/usr/bin/env python3
"""Writes content/scenes/level47.json (class tmp24, victory at x 74.5): the short garden
night run, dense and quick. The class has no cues and finds its ball by name, so what moves
here are the pads and two crack groups placed in the scene:
- a gap on the ground, then a gravity pad throws the ball onto the garden's roof
  (underside at y ROOF);
- on the roof a jump goes down, away from it: a gap in the roof, a hanging thorn, then a
  crack in the roof (CRK_RU) whose tiles lift away one after another as the ball comes;
- a pad on the roof drops the ball back to the ground, where a crack (CRK_D) sinks ahead
  of it under jaws that open;
- a boost pad just before the last gap: the ball reaches it at 13 units/s.
Run from the repository root.

Numbers: a jump lifts the ball 1.5 and carries it ~4.3 along x at 8 units/s (~7 at 13); a
gravity pad at speed 10 lands the ball on a surface 6 away ~2.7 units past the pad."""
from level_kit import (THEMES, block, boost_pad, ceiling, decor_box, finish_gate, gravity_pad, group, lamps,
                       pylon, skeleton, write_scene)

TH = THEMES["t9"]
VICTORY_X = 74.5
ROOF = 6.0          # underside of the garden roof
TR, ED, OB = TH["track"], TH["edge"], TH["obstacle"]


def floor(name, x0, x1, height=1.0):
    return block(name, x0, x1, 0, height=height, material=TR, edge_material=ED)


def roof(name, x0, x1):
    return ceiling(name, x0, x1, ROOF, material="t9_violet")


def thorn(name, x):
    # 0.85 long: the floor-side probe meets it, so it kills; 0.5 wide, so a jump clears it.
    return ceiling(name, x, x + 0.5, ROOF - 0.85, height=0.85, material=OB)


def level():
    objs = skeleton("tmp24", TH)
    objs += [
        floor("f1", -6, 6),
        floor("f2", 8.5, 21),
        gravity_pad("p1", 15, 16.5, 0, ROOF),
        roof("r1", 14, 26),
        roof("r2", 28.5, 43),
        thorn("t1", 35),
    ]
    # The roof crack: four 0.8-wide tiles from x 43 lifting away from x 40.5 on; the ground
    # far below the hole stays.
    crack = {}
    for i in range(4):
        crack["c%d" % (i + 5)] = ceiling("t", i * 0.8, i * 0.8 + 0.8, 0, material="t9_violet")
        crack["c%d" % (i + 1)] = block("t", i * 0.8, i * 0.8 + 0.8, -ROOF, material=TR, edge_material=ED)
    objs.append(group("roof crack", "CRK_RU", 43, ROOF, crack, start_x=-2.5))
    objs += [
        roof("r3", 46.2, 56),
        gravity_pad("p2", 51.5, 53, ROOF, -ROOF, on_ceiling=True),
        floor("f4", 49.5, 60),
    ]
    # The ground crack: four tiles from x 60 sinking from x 56; the jaws above them open.
    crack = {}
    for i in range(4):
        crack["c%d" % (i + 1)] = block("t", i * 0.8, i * 0.8 + 0.8, 0, material=TR, edge_material=ED)
        crack["c%d" % (i + 5)] = ceiling("t", i * 0.8, i * 0.8 + 0.8, 2.7, material=OB)
    objs.append(group("ground crack", "CRK_D", 60, 0, crack, start_x=-4))
    objs += [
        floor("f5", 63.2, 67.5),
        boost_pad("b1", 67.5, 69, 0, boost_speed=13),
        floor("f6", 69, 71),
        # Deep, so a missed last jump meets its side short of the victory x.
        floor("f7", 74, 95, height=8.0),
    ]
    objs += finish_gate(VICTORY_X + 1)
    for i, x in enumerate(range(-10, 96, 7)):
        h = 5 + (i * 37 % 5)
        objs.append(pylon("lantern %d" % i, x, h, -7, 12 + (i % 3) * 4, width=0.6, material=TH["pylon"]))
        objs.append(decor_box("vine %d" % i, (x + 3.5, ROOF + 3 - h / 4, 13 + (i % 2) * 5), (0.5, h / 2 + 2, 0.5),
                              TH["track"]))
    objs += lamps([4, 30, 60], y=4, th=TH)
    return objs


if __name__ == "__main__":
    write_scene("level47", level(), TH)
