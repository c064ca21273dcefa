#!/usr/bin/env python3
"""Writes content/scenes/level18.json (class level6, victory x 105.5): "the tryhard", the
hardest level of the first page. Seventeen jumps with barely a breath between them, every
one fair: each has a window of several steps, and nothing asks for a one-step tap.

The class's cues, in the order the ball meets them (speed S moves a centre S/64 units per
unit of the ball's run: /10 0.156, /15 0.234, /20 0.31, /30 0.47, /35 0.55, /40 0.63):

  c2, c4    from x 6 and 10 (/10): a step sinks as the ball lands on it and the next one
            rises as the ball jumps for it (a lift up to 1.5).
  c6, c7    from x 21 (/20): two stones over a gap slide away from the ball, to x 30 and
            34; it lands on the first while it goes and jumps up onto the second, so where
            each jump lands is set by the stones' flight.
  c9..c13   the wave (windowed, /15): five stepping stones that bob up and down in turns as
            the ball crosses them; each is jumped onto while it moves.
  c14       from x 58 (/30): the stone after the wave slides away to x 65.5.
  c15       from x 62 (/15): a stone sinks 2 before the ball drops onto it.
  c16, c17  from x 66 and 69 (/15): two steps rise out of the dark, the second twice.
  c21       from x 81 (/35): a lid over the last floor lifts, from a height a jump hits to
            one it clears.
  c20       from x 78 (/30): a slab slides out of the last floor into the gap before it,
            at rest just before the ball gets there.
  c18, c19, c22, c23   from x 72..82 (/30, /40, /35): four walls slide along the last floor
            toward the ball, so they come at it faster than it runs; each is met where a
            hop is due (x 88.5, 94, 99.5, 105) and hopped in turn.
  c46       from x 82 (/40): the finish block slides in from far off to meet the ball."""
from level_kit import (THEMES, block, decor_box, finish_gate, lamps, obstacle, pylon, skeleton, slab,
                       text_mesh, write_scene)

TH = THEMES["t3"]
VICTORY_X = 105.5


def tr(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def sl(name, x0, x1, centre):
    return slab(name, x0, x1, centre, material=TH["track"], edge_material=TH["edge"])


def wall(name, x, base, height=1.1):
    # 0.5 wide: a hop clears it with room to spare; 1.1 high: it kills a grounded ball.
    return obstacle(name, x - 0.25, x + 0.25, height=height, base=base, material=TH["obstacle"])


def decor():
    out = [pylon("kelp %d" % i, x, 14 + (i * 31 % 7), -16, 9 + (i % 4) * 5, width=0.35,
                 material=TH["pylon"]) for i, x in enumerate(range(-10, 125, 5))]
    out += [decor_box("deep rock %d" % i, [x, -12, 24], [9, 10 + (i % 3) * 3, 6], TH["pylon"])
            for i, x in enumerate(range(-5, 125, 12))]
    out += lamps([5, 30, 55, 80, 105], y=6, th=TH)
    return out


def level():
    objs = skeleton("level6", TH) + [
        text_mesh("T", "the tryhard", [3, 3.6, 2.5], color=[1.0, 0.45, 0.4, 1]),
        text_mesh("T2", "no rest from here to the end", [3, 2.8, 2.5], color=[0.5, 1.0, 1.0, 1], size=0.07),
        tr("f1", -6, 5, 0),
        sl("c2", 7, 11, -0.5),
        sl("c4", 12.5, 17.5, -0.5),
        tr("f2", 19.5, 24, 1.0),
        # Two stones sliding away from the ball (right, /20 from x 21, to centres 30 and 34):
        # it lands on the first as it goes and jumps up onto the second.
        sl("c6", 24.5, 27.5, 0.5),
        sl("c7", 28.5, 31.5, 1.5),
        # The wave: every stone starts at centre 0 (top 0.5).
        sl("c9", 37, 40, 0),
        sl("c10", 42, 45, 0),
        sl("c11", 47, 50, 0),
        sl("c12", 52, 55, 0),
        sl("c13", 57, 60, 0),
        # Slides right from x 58 to centre 65.5 (63..68), at rest from 61.2.
        sl("c14", 61.5, 66.5, 1),
        # Under c14 at the load; sinks from x 62 and slides out ahead of it from x 63 (to
        # 68..71, top -0.5): the ball drops off c14's end onto it.
        sl("c15", 64.5, 67.5, -0.2),
        sl("c16", 72, 75, -1.5),
        sl("c17", 77, 80, -1),
        tr("f5a", 82, 85.5, 1.0),
        # Slides in from the right to close the gap in the last floor (at rest from x 84.4).
        tr("c20", 88.5, 91.5, 1.0),  # lies on f5b at the load, slides left to 85.5..88.5
        tr("f5b", 88.5, 98.5, 1.0),
        # The finish block, sliding in from far off (at rest 98.5..112.5 from x 92.4).
        tr("c46", 104.75, 118.75, 1.0, height=8.0),
        # The lid over the start of the last floor: underside 2.8 (a jump from the floor
        # hits it) lifting from x 81 to 3.8 (a jump clears it) by x 82.8.
        block("c21", 84, 88, 3.2, height=0.4, material=TH["obstacle"], edges=False),
        # Walls sliding toward the ball along the last floor, each met where a hop is due.
        wall("c18", 96.7, 1.0),
        wall("c19", 103.4, 1.0),
        wall("c22", 111.0, 1.0),
        wall("c23", 118.6, 1.0),
    ]
    objs += finish_gate(VICTORY_X + 1, floor=1.0)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level18", level(), TH)
