#!/usr/bin/env python3
"""Writes content/scenes/level22.json (class level10, victory x 136): the cavern's mill,
where the stones turn. The class makes the ball slide (friction 0.1), lets it fall far
(the band's floor is y -18) and turns its stones about their centres:

- c2, a standing slab that turns down from x 4 into a bridge (0.76 degrees a step, flat
  from about x 23): left standing, a wall;
- c6, a bridge hanging at -45 degrees that turns level from x 15;
- c4 and c5, two gates that turn down from x 34 and 35 and meet as one bridge over the
  chasm;
- c10 and c12, see-saws turning slowly without end (until x 70 and 80), each sloping up
  under the ball as it crosses: ride it up and jump off its high end;
- c15 and c17, two more see-saws that never stop;
- c14, a slow lift from x 53, and c19, a slow sinker from x 58, settle two ledges;
- c21 and c22 tip to -30 degrees from x 89 and 98 into chutes down into the deep, under
  a low roof that leaves no room for a jump.

Turning speed S is S/39.5 degrees a step: 4.75 degrees per unit the ball runs at /30,
5.54 at /35, 7.9 at /50."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level22"
TH = k.look("t4")
VICTORY_X = 136
DEG_PER_UNIT = {30: 0.76 * 6.25, 35: 35 / 39.5 * 6.25}


def stone(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def plank(name, cx, cy, length, angle, upright=False, thick=0.6):
    """A plank centred at (cx, cy) turned `angle` degrees about z; `upright` lays its
    length along y (so it lies flat at angle 270), else along x."""
    o = k.block(name, cx - 0.5, cx + 0.5, cy + thick / 2, height=thick, material=TH["track"],
                edge_material=TH["edge"], edges=False)
    o["scale"] = [thick, length, k.DEPTH] if upright else [length, thick, k.DEPTH]
    o["position"] = [cx, cy, 0]
    if angle % 360:
        o["rotation"] = [0, 0, angle % 360]
    return o


def seesaw(name, cx, cy, length, cue, speed, sense):
    """A plank spinning from `cue` on, laid so that it slopes up under the ball all the
    way across: an "ncl" one (far end rising) is level as the ball comes onto it, a "cl"
    one (far end sinking) as the ball leaves it. Never downhill: with the ball's friction
    at 0.1 a downhill plank would speed it up for the rest of the run."""
    level_x = cx - length / 2 + 1 if sense == "ncl" else cx + length / 2 - 1
    turned = DEG_PER_UNIT[speed] * (level_x - cue)
    a0 = (-turned if sense == "ncl" else turned) % 180
    return plank(name, cx, cy, length, a0)


def level():
    objs = k.skeleton("level10", TH)
    objs.append(k.text_mesh("T", "the stones turn", (12, 3.0, 2.5), color=TH["lamps"][1], size=0.065))
    objs += [
        stone("c1", -6, 20.5, 0),
        # Standing at the load, flat (270) from about x 23: a bridge over 20.5..27.5.
        plank("c2", 24, -0.3, 7, 0, upright=True),
        stone("f2", 29.5, 33, 0),
        # At -45 degrees at the load, level from about x 24.5: 35..42.
        plank("c6", 38.5, -0.3, 7, -45),
        stone("f3", 43.5, 46, 0),
        # The two gates: c4 standing, flat from x 45.4 (46..53); c5 standing the other
        # way (90), flat from x 46.4 (53..60).
        plank("c4", 49.5, -0.3, 7, 0, upright=True),
        plank("c5", 56.5, -0.3, 7, 90),
        stone("f4", 61.5, 64, 0),
        # See-saws over the pit, level as the ball crosses their middles.
        seesaw("c10", 69, -0.3, 7, 20.5, 30, "ncl"),
        stone("f5", 74.5, 77, 0),
        seesaw("c12", 82, -0.3, 7, 19, 30, "cl"),
        # Slow lift (centre -1.5 -> -0.5) and slow sinker (0.5 -> -0.5): tops at rest 0.
        stone("c14", 87.5, 92, -1.0),
        stone("c19", 92, 96, 1.0),
        seesaw("c15", 101.5, -0.3, 7, 19.3, 30, "ncl"),
        seesaw("c17", 110, -0.3, 7, 29.2, 35, "cl"),
        # The chutes: level at the load, tipped to -30 (330) from x 89 and 98 (at rest from
        # about 94.4 and 103.4), each 8 long, the second's top end under the first's foot.
        stone("f8", 115, 117.5, 0),
        plank("c21", 121, -2.35, 8, 0),
        plank("c22", 128.9, -7.2, 8, 0),
        # Deep, so a ball that falls short meets its side.
        stone("f9", 132.5, 160, -9.5, height=8.0),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=-9.5)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 150, 7)):
        h = 5 + (i * 37 % 6)
        out.append(k.pylon("stalagmite %d" % i, x, h, -12, 12 + (i % 3) * 4, width=0.9, material=TH["pylon"]))
    out += k.lamps([6, 34, 62, 90, 118], y=4, th=TH)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
