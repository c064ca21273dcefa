#!/usr/bin/env python3
"""Writes content/scenes/level29.json (class level5, victory at x 211): the jaws. A floor
that gives way under a dropping lintel, a stone that rises out of a pit behind a lifting
door, a launch up to a ledge and the steps down, and then sixteen jaws over the abyss: a
stone pillar rising from below and a tooth coming down from above, pair after pair, closing
as the ball comes. Run from the repository root.

The class sets no height band, so the ball's own one holds: from 6 below to 6 above its
start height. Every floor here lies between 0 and 4.

Motion: a cue of speed S moves a centre S/400 units per physics step while the ball runs
0.16; the jaws (/20) move 0.31 units per unit the ball runs, the INV groups (/60) 0.94.
A jump lifts the ball 1.54 and carries it 4.3 along x on the flat.

The jaws. Each pair's cue is fixed by the class (x 102 to 172, both blocks of a pair on
one cue); the stone's target and the tooth's target are centres, so each block's height is
chosen to put the stone's top at 0 and the tooth's underside at TOOTH_GAP above it when the
pair has closed. Each pair closes as the ball is one unit short of its stone. The ball
hops from stone to stone: a tooth stands over the middle of each stone, low enough that a
jump's peak cannot pass under it, so every jump is taken from the end of a stone (not
earlier, or the peak meets this stone's tooth; not later, or the ball falls or climbs into
the next tooth). Three runs of jaws, of three, four and nine stones.
"""
from level_kit import block, decor_box, finish_gate, group, lamp, launch_pad, look, pylon, skeleton, slab, \
    text_mesh, write_scene

VICTORY_X = 211
TH = look("t6")
TR, ED, OB = TH["track"], TH["edge"], TH["obstacle"]

JAW_SPEED = 20 / 400 / 0.16   # units per unit of ball travel
STONE_W = 2.7
TOOTH_GAP = 2.3               # tooth underside over the stone top, closed
# (cue, stone field, stone target, tooth field, tooth target, stone x0), in the class's order.
JAWS = [
    (102, "c24", -13, "c23", 8.5, 112), (105, "c25", -14.5, "c26", 7, 117), (108, "c27", -13.5, "c28", 8, 122),
    (124, "c30", -13, "c31", 8.5, 134), (127, "c33", -14.5, "c32", 7, 139), (130, "c35", -13.5, "c34", 8, 144),
    (133, "c36", -15, "c37", 6.5, 149),
    (148, "c38", -15.5, "c39", 6, 154), (151, "c42", -14.5, "c41", 7, 159), (154, "c43", -13.5, "c44", 8, 164),
    (157, "c46", -12.5, "c45", 9, 169), (160, "c47", -14, "c48", 7.5, 174), (163, "c49", -13, "c50", 8.5, 179),
    (166, "c52", -14.5, "c51", 7, 184), (169, "c53", -16, "c54", 5.5, 189), (172, "c56", -15, "c55", 6.5, 194),
]


def b(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TR, edge_material=ED)


def jaws():
    out = []
    for cue, stone, s_target, tooth, t_target, x0 in JAWS:
        # Travel so that the pair closes as the ball is one unit short of the stone.
        d = JAW_SPEED * (x0 - 1 - cue)
        h = 2 * (0 - s_target)                # stone top 0 at its target centre
        out.append(block(stone, x0, x0 + STONE_W, -d, height=h, material=TR, edge_material=ED))
        th = 2 * (t_target - TOOTH_GAP)       # tooth underside TOOTH_GAP at its target centre
        out.append(block(tooth, x0 + 0.85, x0 + 1.85, t_target + d + th / 2, height=th, material=OB,
                         edges=False))
    return out


def approach():
    return [
        b("f1", -6, 14, 0),
        b("f2", 16.2, 24, 0),
        b("f3", 25.5, 32, 1),
        # The floor gives way: INV_D from ball x 28.5 drops slab c1 (32..35) three units in
        # 3.2 units of ball travel, and lowers the lintel c2 over the landing to an
        # underside 1.3 above the floor: a jump is taken across the hole from the end of
        # f3, and none under the lintel.
        group("fall", "INV_D", 33.5, 0.5, {
            "c1": slab("", -1.5, 1.5, 0, material=TR, edge_material=ED),
            "c2": block("", 3.5, 5.5, 6 + 1.2, height=2.4, material=OB, edges=False),
        }, start_x=-5),
        b("f4", 35, 48, 1),
        b("f5", 50.2, 56, 1),
        b("f6", 58.2, 66, 0),
        # A stone rising out of the pit behind a lifting door: INV_U from ball x 65 raises
        # the stone c1 (67..70) three units to a top one above f6 and lifts the door c2
        # out of the way; hop onto the stone as it arrives.
        group("rise", "INV_U", 68, 0.5, {
            "c1": slab("", -1, 2, -3, material=TR, edge_material=ED),
            "c2": block("", 0, 0.6, 3 + 2, height=4, material=OB, edges=False),
        }, start_x=-3),
        b("f7", 72, 80, 1),
        launch_pad("l1", 80, 81.5, 1, speed=17.5),
        b("f8", 84.5, 95, 4),
        b("f9", 97.5, 101, 2),
        b("f10", 103.5, 109.5, 0),
        b("f11", 127, 131.5, 0),
        b("f12", 199, 222, 0, height=10),
    ]


def decor():
    out = [pylon("pylon %d" % i, x, 12 + (i * 37 % 9), -9, 14 + (i % 3) * 6, material=TH["pylon"])
           for i, x in enumerate(range(-10, 225, 9))]
    # The abyss under the jaws: far glowing slabs deep below.
    out += [decor_box("deep %d" % i, [x, -14, 3], [6, 0.2, 4], ED) for i, x in enumerate(range(112, 200, 11))]
    for i, (x, y) in enumerate(((6, 6), (40, 7), (80, 8), (118, 7), (150, 7), (180, 7), (208, 6))):
        out.append(lamp("lamp " + "abcdefg"[i], x, y, TH["lamps"][i % len(TH["lamps"])], intensity=1.8))
    return out


def level():
    objs = skeleton("level5", TH) + [
        text_mesh("T", "jump from the very edge", [62, 3.4, 2.5], color=(1.0, 0.85, 0.6, 1)),
        text_mesh("T2", "through the jaws", [204, 3.2, 2.5], color=(1.0, 0.85, 0.6, 1)),
    ]
    objs += approach() + jaws()
    objs += finish_gate(VICTORY_X + 2, 0)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level29", level(), TH)
