#!/usr/bin/env python3
"""Writes content/scenes/level19.json (class level5_2, victory x 164), the last level of the
abyss and the preview of the endless "standard": a long run built like that track, from
short pieces that each carry one moving-obstacle group, while the whole track changes
colour as the ball goes (the class blends the platforms' shared material from teal to
violet over the first 130 units; the band is 6 either way of the last floor).

The class has no cues of its own: what moves are the groups, each set off as the ball
comes within a few units of it (the group's start_x, negative), so the player sees every
move before it matters:

  P1    a step rises out of the floor line, to be jumped up onto
  P2    a step sinks as the ball comes, to be jumped down onto
  P4    a step rises under the ball as the floor past it sinks away
  PLR_U a pillar climbs out of the dark to catch the ball, its hanging stone drops over it
  P17   a bridge falls away (3.5 down) just before the ball gets there
  P22   a step climbs 2.4 as the ball comes: jump onto it before it is out of reach

A launch pad throws the ball up to a high floor, and a speed pad near the end runs it at
12 units/s over wider gaps to the finish. Every obstacle is a gap or a step, never a
hurdle: a ball that grazes a hurdle's corner keeps a little extra speed, and every later
jump of the run would then land somewhere else. Group speeds: /15 moves 0.234 units per unit of
the ball's run, /20 0.31, /30 0.47."""
from level_kit import (THEMES, block, boost_pad, decor_box, finish_gate, group, lamps, launch_pad, pylon,
                       skeleton, slab, text_mesh, write_scene)

TH = THEMES["t3"]
VICTORY_X = 164
MT = "t3_stage"        # the platforms' shared material, rewritten by the class every step


def fl(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=MT, edge_material=TH["edge"])


def tile(x0, x1, centre):
    """A 1-thick floor tile for a group, in the group's own coordinates."""
    return block("b", x0, x1, centre + 0.5, material=MT, edge_material=TH["edge"])


def decor():
    out = [pylon("kelp %d" % i, x, 14 + (i * 31 % 7), -16, 9 + (i % 4) * 5, width=0.35,
                 material=TH["pylon"]) for i, x in enumerate(range(-10, 185, 5))]
    out += [decor_box("deep rock %d" % i, [x, -12, 24], [9, 10 + (i % 3) * 3, 6], TH["pylon"])
            for i, x in enumerate(range(-5, 185, 12))]
    out += lamps([5, 35, 65, 95, 125, 155], y=7, th=TH)
    return out


def level():
    objs = skeleton("level5_2", TH)
    # The class recolours MT between the two ends of the stage.
    for o in objs:
        if o.get("name") == "level":
            o["components"][0].update({"mt": MT, "mt1": "t3_stage_a", "mt2": "t3_stage_b"})
    objs += [
        text_mesh("T", "the long way up: every piece moves", [4, 3.4, 2.5], color=[0.6, 1.0, 1.0, 1], size=0.08),
        text_mesh("T2", "out of the deep", [166, 5.2, 2.5], color=[1.0, 0.6, 1.0, 1]),
        fl("f0", -6, 10, 0),
        # P1 (y0 = the tile's centre at the load): a step rises 1 (top 0 -> 1) from x 7,
        # at rest from 11.3: jump up onto it.
        group("riser 1", "P1", 12, -0.5, {"c1": tile(0, 4, 0)}, start_x=-5),
        fl("f1", 18, 24, 1),
        # P2: a step sinks 1 (top 1 -> 0) from x 21.5, at rest from 25.8: jump down onto it.
        group("sinker 1", "P2", 26.5, 0.5, {"c1": tile(0, 4, 0)}, start_x=-5),
        fl("f2", 32.5, 38, 0),
        # P4 (y0 = floor centre -0.5): c1 a step rising to top 2 (centre 1.5) from x 35,
        # c2 the floor beyond it sinking to top -1 (centre -1.5).
        group("step 1", "P4", 39, -0.5, {"c1": tile(0, 3.5, 0), "c2": tile(5.5, 9.5, 0)}, start_x=-4),
        fl("f3", 50.5, 58, -1),
        fl("f5", 60.5, 70, -1),
        # PLR_U: a pillar rising out of the dark (top -1 -> 0) to catch the ball, its
        # hanging stone coming down over the middle (room 1.5: roll under, jump after).
        group("pillar 1", "PLR_U", 72.5, -2.8, {
            "c1": block("b", 0, 5, 1.8, height=5.0, material=MT, edge_material=TH["edge"]),
            "c2": block("b", 1.5, 3.5, 10.1, height=2.8, material=TH["obstacle"], edges=False)}, start_x=-7),
        fl("f6", 80, 86, 1),
        # A launch pad at the end of f6 throws the ball up to the high floor (top 4).
        launch_pad("pad 1", 84, 86, 1, speed=19, material=TH["pad_launch"]),
        fl("f7", 89, 100, 4),
        # P17: the bridge after f7 falls 3.5 from x 96 (0.31 per unit run): by the time the
        # ball gets there it is too low to climb out of onto f8; jump from f7 across it.
        group("bridge 1", "P17", 100, 3.5, {"c1": tile(0, 3.5, 0)}, start_x=-4),
        fl("f8", 103.5, 110, 3),
        # P1 again: a step rising (top 3 -> 4) from x 107, at rest from 111.3.
        group("riser 2", "P1", 112, 2.5, {"c1": tile(0, 4, 0)}, start_x=-5),
        # P22: a step climbing 2.4 from x 114 (0.31 per unit): jump onto it from f8 while it
        # is still low, ride it up, jump off onto f9.
        group("climber 1", "P22", 118, 1.1, {"c2": tile(0, 5.5, 0)}, start_x=-4),
        fl("f9", 125.5, 134, 5),
        # The speed pad: 12 units/s from here to the end; the last gaps are wider.
        boost_pad("boost 1", 131, 133, 5, boost_speed=12, material=TH["pad_boost"]),
        fl("f10", 139, 147, 4),
        fl("f11", 151, 158.5, 4),
        # Deep, so that a ball that misses the last jump meets its side short of the victory x.
        fl("f12", 162.5, 180, 4, height=10.0),
    ]
    objs += finish_gate(VICTORY_X + 1, floor=4.0)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level19", level(), TH)
