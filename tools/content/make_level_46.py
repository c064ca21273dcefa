#!/usr/bin/env python3
"""Writes content/scenes/level46.json (class tmp14, victory at x 178.5): the garden gates.
The class's movers are the garden's gates and roofs, each timed from its cue:
- a gate ("top" to a high centre) is a wall standing across the track that lifts out of the
  way; each is placed so that its foot clears a rolling ball when the ball is 2.5 units short
  of it, so a gate is seen closed all the way in and opens only just in time (jump near it
  while it is still low and the ball meets it);
- a roof ("down" to a centre of 4..8) drops out of the sky and stops with its underside 2
  above the floor: the ball rolls under it, but a jump under it is fatal;
- two hurdles slide together from both sides (c10 from ahead, g6 from behind) and are
  jumped as one;
- past x 93.5 the floor is half a unit higher: pieces that sink (g10, c31, g11, c45) leave
  trenches to jump out of, and pieces that rise out of gaps (c21, g12, c46, g15) close them
  before the ball comes.
Between them, gaps and hurdles of its own. The band is 12 below and 10 above the floor.
Run from the repository root.

Motion: a cue of speed S moves a centre S/400 units per physics step while the ball runs
0.16: S/64 units per unit the ball runs (/15 0.234, /20 0.31, /30 0.47, /40 0.63)."""
from level_kit import (THEMES, block, boost_pad, ceiling, decor_box, finish_gate, lamps, obstacle, pylon,
                       skeleton, text_mesh, write_scene)

TH = THEMES["t9"]
VICTORY_X = 178.5
TR, ED, OB = TH["track"], TH["edge"], TH["obstacle"]
HIGH = 0.5          # the floor's top past x 93.5


def rate(speed):
    return speed / 400 / 0.16


def floor(name, x0, x1, top=0.0, height=1.0):
    return block(name, x0, x1, top, height=height, material=TR, edge_material=ED)


def hurdle(name, x, base=0.0):
    return obstacle(name, x, x + 0.8, height=1.0, base=base, material=OB)


def gate(name, x, target, start, speed, width=0.6):
    """A wall at x lifting to centre `target` from cue x `start`; its foot is 1.2 above the
    floor (a rolling ball passes) when the ball is 2.5 short of it."""
    r = rate(speed)
    foot = 1.2 - (x - 2.5 - start) * r
    h = max(3.0, 2.5 - foot)
    assert target - h / 2 >= 2.5, name
    return block(name, x, x + width, foot + h, height=h, material=OB, edges=False)


def roof(name, x0, x1, target, start_above=2.0):
    """A roof that drops to centre `target`, its underside then 2 above the floor."""
    h = 2 * (target - 2.0)
    return ceiling(name, x0, x1, target - h / 2 + start_above, height=h, material="t9_violet")


def sinker(name, x0, x1):
    """A floor piece flush with the high floor that sinks one unit (centre 0 -> -1)."""
    return block(name, x0, x1, HIGH, height=1.0, material=TR, edge_material=ED)


def riser(name, x0, x1, depth=3.0):
    """A floor piece `depth` below the high floor that rises flush with it (centre -> 0)."""
    return block(name, x0, x1, HIGH - depth, height=1.0, material=TR, edge_material=ED)


def gates_and_roofs():
    return [
        floor("f0", -6, 50),
        hurdle("h1", 10),
        gate("c32", 21.0, 6, 13, 15),
        gate("c33", 23.5, 6, 13, 15),
        gate("c6", 25.5, 8, 19, 20),
        roof("c3", 27, 30.5, 5),
        roof("c5", 30.5, 34, 4),
        # Two hurdles sliding together: g6 from behind (36 -> 38.5), c10 from ahead (41 -> 38.5).
        obstacle("g6", 35.6, 36.4, height=1.0, material=OB),
        obstacle("c10", 40.6, 41.4, height=1.0, material=OB),
        gate("c12", 42.6, 11.2, 31, 12),
        gate("s3", 45, 13, 31, 30),
        roof("g5", 46, 48.5, 7),
        # 50..52.5: a gap.
        floor("f1", 52.5, 91),
        gate("c11", 59, 10, 39, 25),
        gate("c15", 62, 9, 39, 15),
        gate("g14", 65, 14, 39, 40),
        roof("b0", 67, 71, 5.5),
        hurdle("h2", 75.5),
        gate("g9", 81, 13, 50, 30),
        roof("g7", 82, 85.5, 8),
        roof("c17", 85.5, 89, 8),
    ]


def high_ground():
    return [
        # 91..93.5: a gap up half a unit.
        floor("f2", 93.5, 97, HIGH),
        sinker("g10", 97, 103),
        floor("f3", 103, 106, HIGH),
        riser("c21", 106, 109),
        floor("f4", 109, 112, HIGH),
        sinker("c31", 112, 118),
        floor("f5", 118, 121, HIGH),
        riser("g12", 121, 124),
        floor("f6", 124, 127, HIGH),
        sinker("g11", 127, 133),
        floor("f7", 133, 136, HIGH),
        riser("c46", 136, 139),
        floor("f8", 139, 142, HIGH),
        sinker("c45", 142, 148),
        floor("f9", 148, 151, HIGH),
        riser("g15", 151, 154),
        floor("f10", 154, 160, HIGH),
        # The home stretch: a gap, a hurdle, a boost to the gate.
        floor("f11", 162.5, 172, HIGH),
        hurdle("h3", 167, HIGH),
        boost_pad("b1", 172, 173.5, HIGH, boost_speed=12),
        floor("f12", 173.5, VICTORY_X + 12, HIGH),
    ]


def decor():
    out = [pylon("lantern %d" % i, x, 8 + (i * 5 % 4), -6, 12 + (i % 3) * 4, width=0.6, material=TH["pylon"])
           for i, x in enumerate(range(-8, int(VICTORY_X) + 12, 8))]
    out += [decor_box("hedge %d" % i, [x, -1.8, -4.2], [5, 0.8, 1.2], TR) for i, x in enumerate(range(0, 190, 17))]
    return out + lamps([6, 40, 80, 120, 160], y=7, th=TH)


def level():
    objs = skeleton("tmp14", TH)
    objs.append(text_mesh("T", "gates open late: keep rolling", [4.5, 3.4, 2.5], color=[0.85, 1.0, 0.6, 1]))
    objs += gates_and_roofs() + high_ground()
    objs += finish_gate(VICTORY_X + 1, floor=HIGH)
    objs += decor()
    return objs


if __name__ == "__main__":
    write_scene("level46", level(), TH)
