#!/usr/bin/env python3
"""Writes content/scenes/level37.json (class tmp12, victory x 301): the temple's dark
causeway. Only the flagstones around the ball are lit: the track is 520 pieces of 0.67
units, the children of "A" (last child first), and the class shows the 13 ahead of the
ball and puts out the ones well behind it, so the player reads about 8.75 units (55
steps, 1.1 s) of track ahead and nothing further: the stones light up at the edge of the
view as the ball comes. In the map view the causeway is dark but for that stretch. Winning it reports the achievement "true sight".

The course is plain track read in that short light: gaps, hurdles, steps up and drops,
about one decision every 8 units, closer together after the half way. Every landing has at
least 6 units of floor before the next take-off, so a decision never leans on the last
one; what makes it hard is that each must be read and taken within a second and a half.
The floor's colliders are whole stretches outside the window (the window hides what is
drawn: unit colliders would jolt the ball at every seam). The pillars and lanterns of the
temple stand outside the window too: they are always lit,
so the player keeps a sense of speed while the causeway itself stays dark."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level37"
TH = k.look("t7")
VICTORY_X = 301
SPAN = 350          # the window passes all its pieces while the ball runs these units
PIECES = 520        # pieces of 350/520 = 0.67 units: the window lights 13 of them ahead,
                    # 8.75 units (55 steps), so the lit edge sits at the edge of the view


def hurdle(before=4, after=7, height=0.8):
    return [("floor", before), ("hurdle_at", 0, 0.5, height), ("floor", after)]


def course():
    s = [("floor", 14)]
    s += [("gap", 2.5), ("floor", 8)]
    s += hurdle(3, 8)
    s += [("step", 1), ("floor", 8)]
    s += [("gap", 2.5), ("floor", 7)]
    s += [("step", -1), ("floor", 7)]
    s += hurdle(1, 7)
    s += [("gap", 3), ("floor", 8)]
    s += [("step", 1), ("floor", 8)]
    s += hurdle(1, 7)
    s += [("gap", 2), ("step", 1), ("floor", 8)]
    s += [("step", -2), ("floor", 7)]
    s += hurdle(1, 7)
    s += [("gap", 2.5), ("floor", 7)]
    s += hurdle(1, 7)
    s += [("gap", 2.5), ("floor", 7)]
    # Past the half way: closer, mixed.
    s += [("step", 1), ("floor", 7)]
    s += [("gap", 2.5), ("floor", 6)]
    s += hurdle(3, 6)
    s += [("floor", 2), ("step", -1), ("floor", 6)]
    s += hurdle(1, 6, height=0.9)
    s += [("gap", 2), ("step", 1), ("floor", 6)]
    s += hurdle(1, 6)
    s += [("gap", 2.5), ("floor", 6)]
    s += [("step", 1), ("floor", 6)]
    s += [("gap", 3), ("step", -1), ("floor", 6)]
    s += hurdle(1, 6)
    s += [("gap", 2.5), ("floor", 6)]
    s += [("step", -1), ("floor", 6)]
    s += hurdle(1, 6)
    s += [("gap", 2), ("step", 1), ("floor", 6)]
    s += [("gap", 2.5), ("floor", 6)]
    s += hurdle(1, 6)
    s += [("step", 1), ("floor", 6)]
    s += [("gap", 3), ("floor", 6)]
    return s


def level():
    objs = k.skeleton("tmp12", TH)
    objs[-1]["components"][0]["A"] = "A"
    floors, hurdles, x, top = k.segment_course(course(), 0.0, 0.0)
    assert x < VICTORY_X - 4, x
    # The last floor runs on to the end of the pieces, under the gate.
    floors.append((x, SPAN, top))
    pieces = []
    for i in range(PIECES):
        lo, hi = i * SPAN / PIECES, (i + 1) * SPAN / PIECES
        kids = []
        for (x0, x1, t) in floors:
            a, b = max(x0, lo), min(x1, hi)
            if b - a > 1e-6:
                kids.append(k.block("w%d floor" % i, a, b, t, material=TH["track"], collider=False,
                                    edge_material=TH["edge"]))
        for j, (x0, x1, base, h) in enumerate(hurdles):
            if lo <= x0 < hi:
                kids.append(k.obstacle("w%d hurdle %d" % (i, j), x0, x1, height=h, base=base,
                                       material=TH["obstacle"]))
        pieces.append({"name": "w%d" % i, "position": [0, 0, 0], "children": kids})
    # The floor the ball rolls on is one collider per stretch, outside the window: unit
    # colliders side by side would jolt the ball at every seam. The window hides only what
    # is drawn; the ball never reaches a stone the window has not lit yet, and the stones it
    # puts out lie well behind it.
    for j, (x0, x1, t) in enumerate(floors):
        objs.append({"name": "causeway %d" % j, "position": [round((x0 + x1) / 2, 4), t - 0.5, 0],
                     "scale": [round(x1 - x0, 4), 1.0, k.DEPTH], "components": [{"type": "BoxCollider"}]})
    # The window's list runs in reverse child order: the last child is the first piece.
    objs.append({"name": "A", "position": [0, 0, 0], "children": list(reversed(pieces))})
    objs.append(k.block("start", -6, 0, 0, material=TH["track"], edge_material=TH["edge"]))
    objs.append(k.text_mesh("T", "only the stones near you are lit", (6, 3.2, 2.5),
                            color=TH["lamps"][0], size=0.07))
    objs.append(k.text_mesh("T2", "true sight", (VICTORY_X + 3, top + 3.6, 2.5),
                            color=[1.0, 0.85, 0.5, 1], size=0.09))
    objs += k.finish_gate(VICTORY_X + 1, floor=top)
    objs += k.temple_decor(-10, 320, TH, seed=3)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
