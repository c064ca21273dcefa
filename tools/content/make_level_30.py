#!/usr/bin/env python3
"""Writes content/scenes/level30.json (class level38, victory at x 366): the long way down
and up again. A platform rising under the ball, two stairs sinking under it, a lift; pillars
that shoot up out of the haze just in time; a chasm crossed with a mid-air token; see-saws;
a staircase that sinks deep (the class's band reaches 8 below the floor) to a lift and a
launch pad that throws the ball back up; a floor that gives way, a door that opens over a
rising stone, and a last run of pillars and tokens to the gate. Run from the repository
root.

Motion: a cue of speed S moves a centre S/400 units per physics step while the ball runs
0.16: /15 moves 0.23, /20 0.31, /30 0.47, /50 0.78, /60 0.94 units per unit the ball runs.
A jump lifts the ball 1.54 and carries it 4.3 along x on the flat. Gaps: 2.2 between floors
of one height, 1.5 up a step of one, 2.5 down one or two.

The class's cues:
  c3 up from x 16         the first floor rises under the ball to meet the next ledge
  c7, c8 down from x 58   two stairs sink under the ball, one after the other
  c11 up from x 63        a lift out of the dip to the ledge beyond
  c26..c28 down from 220  the deep stairs: three steps sinking four to six units
  c30 up from x 240       the lift out of the deep, to a launch pad
"""
from level_kit import (block, decor_box, finish_gate, group, jump_token, lamp, launch_pad, look, pylon, skeleton,
                       slab, text_mesh, write_scene)

VICTORY_X = 366
TH = look("t6")
TR, ED, OB = TH["track"], TH["edge"], TH["obstacle"]
P3_RATE = 50 / 400 / 0.16     # units per unit of ball travel


def b(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TR, edge_material=ED)


def pillar(name, x0, x1, top, rise):
    """A P3 pillar: a column that shoots up `rise` units to its top at `top`, done as the
    ball is one unit short of it (the group's cue is placed to make it so)."""
    cx = (x0 + x1) / 2
    h = 6.0
    gy = top - h / 2
    cue = x0 - 1 - rise / P3_RATE
    return group(name, "P3", cx, gy, {
        "c1": block("", x0 - cx, x1 - cx, h / 2 - rise, height=h, material=TR, edge_material=ED),
    }, start_x=round(cue - cx, 3))


def part_a():
    return [
        b("f1", -6, 14, 0),
        # Rises from top -1.5 to 1.5 from ball x 16 (until 28.8): drop onto it, ride it up.
        slab("c3", 16.2, 30, -2, material=TR, edge_material=ED),
        b("f2", 31.5, 40, 2.5),
        b("f3", 42.2, 48, 2.5),
        b("f4", 50.2, 56, 2.5),
        # Two stairs sink from top 2.5 from ball x 58: c7 to -0.5 (by 64.4), c8 to -1.5
        # (by 66.5): jump on, ride down, jump on again.
        slab("c7", 58, 62, 2, material=TR, edge_material=ED),
        slab("c8", 64, 68, 2, material=TR, edge_material=ED),
        # The lift: top -3 -> 1.5 from ball x 63 (until 77.4).
        slab("c11", 70, 80, -3.5, material=TR, edge_material=ED),
        b("f5", 81.5, 90, 2.5),
    ]


def part_b():
    return [
        pillar("p1", 92.2, 95.2, 2.5, 4),
        pillar("p2", 97.4, 100.4, 2.5, 5),
        pillar("p3", 102.6, 105.6, 2.5, 6),
        b("f6", 107.8, 112, 2.5),
        # A chasm of seven: jump, and jump again at the token.
        jump_token("j1", 114.6, 4.3, material=TH["token"]),
        b("f7", 119, 126, 2.5),
        pillar("p4", 128.2, 131.2, 2.5, 5),
        pillar("p5", 133.4, 136.4, 3.5, 5),
        pillar("p6", 137.9, 140.9, 4.5, 5),
        b("f8", 142.4, 150, 4.5),
    ]


def see_saw(name, x, top):
    """P4: plank c1 (x .. x+5) rises 2 from `top`, plank c2 (x+7.5 .. x+11.5) sinks 1;
    both start moving as the ball is 2 short of the first."""
    gy = top - 0.5
    return group(name, "P4", x, gy, {
        "c1": slab("", 0, 5, 0, material=TR, edge_material=ED),
        "c2": slab("", 7.5, 11.5, 0, material=TR, edge_material=ED),
    }, start_x=-2)


def part_c():
    return [
        see_saw("saw1", 152.6, 4.5),
        b("f9", 166, 172, 4.5),
        see_saw("saw2", 174.2, 4.5),
        b("f10", 187.6, 194, 4.5),
        b("f11", 196.5, 204, 3.5),
        b("f12", 206.5, 213, 2.5),
        b("f13", 215.5, 220, 1.5),
    ]


def part_d():
    return [
        # The deep stairs, all from ball x 220 at /20, from top 1: c26 to -3.5, c27 to -4.5,
        # c28 to -5.5.
        slab("c26", 222, 226, 0.5, material=TR, edge_material=ED),
        slab("c27", 228.5, 232.5, 0.5, material=TR, edge_material=ED),
        slab("c28", 235, 239, 0.5, material=TR, edge_material=ED),
        # The lift out of the deep: top -8.5 -> -4.5 from ball x 240 (until 252.8).
        slab("c30", 241.5, 250, -9, material=TR, edge_material=ED),
        b("f14", 251.5, 256, -4.5),
        launch_pad("l1", 256, 257.5, -4.5, speed=21),
        b("f15", 262, 272, 0),
    ]


def part_e():
    return [
        b("f16", 274.2, 280, 0),
        # The floor gives way: INV_D from ball x 279 drops slab c1 three units and lowers a
        # lintel over the landing (underside 1.3 over the floor: no jump under it).
        b("f17", 280, 282, 0),
        group("fall", "INV_D", 283.5, -0.5, {
            "c1": slab("", -1.5, 1.5, 0, material=TR, edge_material=ED),
            "c2": block("", 3.5, 5.5, 6 + 1.2, height=2.4, material=OB, edges=False),
        }, start_x=-4.5),
        b("f18", 285, 294, 0),
        # A stone rising out of a pit behind a lifting door (INV_U from ball x 293).
        group("rise", "INV_U", 297, -0.5, {
            "c1": slab("", -1, 2, -3, material=TR, edge_material=ED),
            "c2": block("", 0, 0.6, 3 + 2, height=4, material=OB, edges=False),
        }, start_x=-4),
        b("f19", 301.2, 308, 0),
        pillar("p7", 310.2, 313.2, 0, 5),
        pillar("p8", 315.4, 318.4, 1, 5),
        pillar("p9", 320.1, 323.1, 2, 5),
        b("f20", 324.6, 330, 2),
        jump_token("j2", 332.6, 3.8, material=TH["token"]),
        b("f21", 337, 342, 2),
        pillar("p10", 344.2, 347.2, 2, 6),
        pillar("p11", 349.4, 352.4, 2, 6),
        b("f22", 354.6, 380, 2, height=10),
    ]


def decor():
    out = [pylon("pylon %d" % i, x, 14 + (i * 37 % 9), -12, 14 + (i % 3) * 6, material=TH["pylon"])
           for i, x in enumerate(range(-10, 380, 10))]
    out += [decor_box("deep %d" % i, [x, -12, 3], [6, 0.2, 4], ED) for i, x in enumerate(range(220, 260, 9))]
    xs = (6, 45, 85, 120, 160, 200, 240, 280, 320, 360)
    for i, x in enumerate(xs):
        y = -1 if 225 <= x <= 255 else 8
        out.append(lamp("lamp %d" % i, x, y, TH["lamps"][i % len(TH["lamps"])], intensity=1.8))
    return out


def level():
    objs = skeleton("level38", TH) + [
        text_mesh("T", "the long way round", [4, 3.2, 2.5], color=(1.0, 0.85, 0.6, 1)),
    ]
    objs += part_a() + part_b() + part_c() + part_d() + part_e()
    objs += finish_gate(VICTORY_X + 2, 2)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level30", level(), TH)
