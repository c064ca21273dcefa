#!/usr/bin/env python3
"""Writes content/scenes/level45.json (class tmp8, victory at x 241): the growing stones.
The whole track is a path of 51 stone columns over the void, one per growth cue of the
class, each growing upward as the ball comes within 13 units of it. A column's final height
is its cue's target, so the path's shape is the class's table: every step of 2 in the target
is a step of 1 in the path (targets 3, 5, 7, 9 put the top at 0, 1, 2, 3). A step up asks for
a jump; a gap between columns asks for one too; steps down and columns side by side at one
height are rolled over. Columns start sunk 1.75 below their final top (deeper ones further
down) and reach it before the ball must take off, so the path is seen rising in a wave ahead
of the ball and is always whole when it is needed. The ball keeps the default band (absolute
-6 .. 10): a miss falls into the void. Run from the repository root.

Growth: a cue of speed 30 grows the y scale 30/400 = 0.075 per physics step, so the top
rises 0.0375 a step (0.23 per unit the ball runs); a column grows from its x minus 13."""
from level_kit import (THEMES, block, decor_box, finish_gate, lamps, pylon, skeleton, text_mesh, write_scene)

TH = THEMES["t9"]
VICTORY_X = 241
TR, ED = TH["track"], TH["edge"]
LEAD = 13             # units before a column's x at which it starts to grow
GROW = 30 / 400       # y scale per step
STEP = 0.16           # ball units per step
MARGIN = 3.0          # units before a column's front edge by which it is full grown
GAP = 2.5             # a gap between two columns
ROOM = 8.6           # at least this far between two decision edges (landing room)

# The class's growth cues in its order: (object, target y scale).
CUES = [("c2", 3), ("c4", 3), ("c5", 3), ("c6", 5), ("c8", 3), ("c9", 5), ("c11", 3), ("c12", 5), ("c13", 5),
        ("c14", 3), ("c15", 5), ("c18", 3), ("c16", 5), ("c19", 7), ("c20", 5), ("c21", 3), ("c22", 5),
        ("c23", 3), ("c24", 5), ("c25", 5), ("c26", 3), ("c27", 3), ("c28", 3), ("c29", 5), ("c31", 7),
        ("c32", 5), ("c34", 3), ("c35", 5), ("c57", 3), ("c58", 5), ("c59", 5), ("c60", 3), ("c61", 5),
        ("c37", 3), ("c38", 5), ("c39", 7), ("c40", 9), ("c41", 7), ("c42", 5), ("c43", 7), ("c44", 5),
        ("c45", 7), ("c46", 9), ("c47", 7), ("c48", 9), ("c49", 7), ("c50", 5), ("c51", 7), ("c52", 5),
        ("c53", 3), ("c54", 5)]


def top_of(target):
    return (target - 3) / 2


def column(name, x0, x1, target):
    """A column whose top ends at top_of(target) once its y scale is `target`; at the load its
    scale is what lets it reach that `MARGIN` units before its front edge."""
    w = x1 - x0
    steps = max(0.0, (LEAD - w / 2 - MARGIN) / STEP)
    s0 = round(max(0.3, target - GROW * steps), 3)
    top = top_of(target)
    cy = top - target / 2
    o = block(name, x0, x1, cy + s0 / 2, height=s0, material=TR, edge_material=ED)
    # The rims are children: scaled with the column they would stretch, so they go.
    o.pop("children", None)
    return o


def path():
    """The columns laid from x 8, each decision edge (a step up or a gap) at least ROOM
    after the previous one; every third level or downward join gets a gap."""
    objs, x, prev_top, last_edge = [], 8.0, 0.0, -100.0
    plan = []
    for i, (name, t) in enumerate(CUES):
        top = top_of(t)
        up = top > prev_top
        gap = False
        decision = up or gap
        if decision and x - last_edge < ROOM and plan:
            plan[-1][2] += ROOM - (x - last_edge)   # widen the column before
            x = last_edge + ROOM
        if gap:
            x += GAP
        w = 5.0 if decision else 3.5
        plan.append([name, x, w, t])
        if decision:
            last_edge = x
        x += w
        prev_top = top
    # Recompute positions after the widening.
    out, cursor = [], 8.0
    prev_top = 0.0
    for i, (name, x0, w, t) in enumerate(plan):
        out.append(column(name, x0, x0 + w, t))
    return out, plan


def level():
    cols, plan = path()
    end = plan[-1][1] + plan[-1][2]
    objs = skeleton("tmp8", TH)
    objs += [
        text_mesh("T", "the stones grow as you come", [4.5, 3.8, 2.5], color=[0.85, 1.0, 0.6, 1]),
        text_mesh("T2", "jump where they step up", [4.5, 2.9, 2.5], color=[1.0, 0.8, 0.5, 1]),
        block("start", -6, 8, 0, material=TR, edge_material=ED),
    ]
    objs += cols
    last_top = top_of(plan[-1][3])
    objs.append(block("home", end, max(end, VICTORY_X) + 12, last_top, material=TR, edge_material=ED))
    objs += finish_gate(max(VICTORY_X + 1, end + 1), floor=last_top)
    objs += [pylon("lantern %d" % i, x, 9 + (i * 5 % 4), -8, 12 + (i % 3) * 4, width=0.6, material=TH["pylon"])
             for i, x in enumerate(range(-8, int(max(end, VICTORY_X)) + 12, 8))]
    objs += lamps([6, 50, 95, 140, 185, 235], y=7, th=TH)
    return objs


if __name__ == "__main__":
    cols, plan = path()
    end = plan[-1][1] + plan[-1][2]
    assert end <= VICTORY_X + 2, "the path runs past the victory x: %.1f" % end
    write_scene("level45", level(), TH)
