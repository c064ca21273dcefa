#!/usr/bin/env python3
"""Writes content/scenes/level11.json (class gravity1, victory at x 52): the first run on
the ceiling. A gravity pad throws the ball up onto the underside of an ice roof (at y 6),
where it runs upside down and a tap jumps it down, away from the roof. Up there the three
cues of the class move the roof:
  c9   a roof tile that lifts away from ball x 29 (a floor sinking under the ball): jump
       off it before it takes the ball out of reach;
  c10  the next tile, coming down from ball x 34 to meet the ball (a floor rising to it):
       the jump from c9 lands on it;
  c7   an icicle lowering out of the roof from ball x 22, a unit into the ball's path by
       the time the ball gets there: jump it;
then a pad on the roof drops the ball back to the floor before the gate.
Run from the repository root.

Motion: /8 cues move a centre 0.02 units per step, 0.125 per unit the ball runs. The ball's
height band (y 0.5 +- 6 at the start) ends at y 6.5, so a roof the ball runs on must keep
its underside at or below ~6.6:
  c9   1 thick, centre 6.5 -> 9 from x 29: underside 6 -> 6.6 by ball x 33.8
  c10  2 thick, centre 8 -> 7 from x 34: underside 7 -> 6, at rest from ball x 42
  c7   4 tall, centre 9 -> 7 from x 22: its tip 7 -> 5, at rest from ball x 38"""
from level_kit import THEMES, block, ceiling, decor_box, finish_gate, gravity_pad, lamps, pylon, skeleton, write_scene

TH = THEMES["t1"]
VICTORY_X = 52
ROOF = 6.0   # underside of the ice roof


def ice(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def roof(name, x0, x1, bottom=ROOF, height=1.0):
    return ceiling(name, x0, x1, bottom, height=height, material=TH["track"])


def decor():
    out = [pylon("spire %d" % i, x, 9 + (i * 31 % 5), -4, 14 + (i % 3) * 5, width=0.8, material=TH["pylon"])
           for i, x in enumerate(range(-10, 80, 6))]
    # Icicles hanging from the roof far behind the track, so the roof reads as a roof.
    out += [decor_box("far icicle %d" % i, [x, 7.5 - (i % 3) * 0.6, 6 + (i % 2) * 2], [0.3, 1.5 + (i % 3) * 0.6, 0.3],
                      TH["edge"]) for i, x in enumerate(range(4, 56, 4))]
    return out + lamps([6, 26, 46], y=3, th=TH)


def level():
    objs = skeleton("gravity1", TH) + [
        ice("c1", -6, 14, 0),
        # Up onto the roof.
        gravity_pad("g1", 8, 9.5, 0, ROOF, material=TH["pad_gravity"]),
        roof("r1", 6, 24),
        # A gap in the roof, then the tile that lifts away.
        roof("c9", 26.5, 34),
        # The tile that comes down to meet the ball.
        ceiling("c10", 36.5, 50, ROOF + 1.0, height=2.0, material=TH["track"]),
        # The icicle, lowering into the ball's path on c10.
        block("c7", 43.5, 44.5, 11.0, height=4.0, material=TH["obstacle"], edges=False),
        # Back down to the floor, which is deep so a ball that misses lands on nothing near.
        gravity_pad("g2", 47.5, 49, ROOF, -ROOF, material=TH["pad_gravity"], on_ceiling=True),
        ice("c11", 44, 70, 0, height=8.0),
    ]
    return objs + finish_gate(VICTORY_X + 1) + decor()


if __name__ == "__main__":
    write_scene("level11", level(), TH)
