#!/usr/bin/env python3
"""Writes content/scenes/level15.json (class gravity2, victory x 55.2): the canyon's roof
run. A gravity pad throws the ball onto the underside of a stone roof (y 3); upside down,
a jump goes down and comes back up, so the roof's gaps are jumped as the ground's are.

The class's cues, all /10 (0.156 units per unit of the ball's run) but the last (/15, 0.234):

  c7, c8, c9   rise 1 to centres -1, 0, 1 from x 19, 19.5, 20 (at rest from 25.4..26.4):
               pillars under the roof's solid stretches. Their tops come up to 1.0..1.5,
               higher than the bottom of a jump's dip (0.46), so a jump taken over them
               is a death: the ball waits for the gap before it jumps.
  c11..c13     come down out of the roof from x 33, 33.5, 34 to centres 2, 1, 0: three
               steps that hang lower and lower (undersides 1.75, 0.75, -0.25). Upside
               down they are a staircase climbing away from the roof, each climbed with a
               jump across a gap; c11 is still coming down as the ball lands on it.
  c15          slides right from x 45 toward centre 53.2: the last floor, below. A pad on
               the last step throws the ball down onto it; as laid it ends at x 53.5, short
               of the victory line, and it carries its far end out past 55.2 as the ball
               runs on it.

Gaps are 2.5 wide: rolling across one upside down falls away from the roof, a jump taken
from the last ~1.5 units before it clears it."""
from level_kit import THEMES, block, ceiling, decor_box, finish_gate, gravity_pad, lamps, pylon, skeleton, write_scene

TH = THEMES["t2"]
VICTORY_X = 55.2
ROOF = 3.0          # underside of the stone roof


def roof(name, x0, x1, bottom=ROOF, height=1.0):
    return ceiling(name, x0, x1, bottom, height=height, material=TH["track"])


def hanging_step(name, x0, x1, centre_rest, drop):
    # 0.5 thick; starts `drop` higher than its rest and comes down to centre_rest.
    return ceiling(name, x0, x1, centre_rest + drop - 0.25, height=0.5, material=TH["track"])


def pillar(name, x0, x1, centre_rest, height):
    # Starts 1 below its rest and rises to centre_rest.
    return block(name, x0, x1, centre_rest - 1 + height / 2, height=height, material=TH["obstacle"], edges=False)


def decor():
    out = [pylon("mesa %d" % i, x, 16 + (i * 37 % 6), -14, 15 + (i % 3) * 7, width=3 + (i % 2) * 2,
                 material=TH["pylon"]) for i, x in enumerate(range(-10, 70, 8))]
    # The roof's thickness above the track: a dark slab far up, so the roof reads as rock.
    out.append(decor_box("roof rock", [31, ROOF + 4, 6], [80, 6, 6], TH["pylon"]))
    out += lamps([4, 22, 40, 58], y=1.5, th=TH)
    return out


def level():
    objs = skeleton("gravity2", TH) + [
        block("f1", -6, 10, 0, material=TH["track"], edge_material=TH["edge"]),
        gravity_pad("g1", 6, 7.5, 0, ROOF, material=TH["pad_gravity"]),
        roof("r1", 5, 15.5),
        roof("r2", 18, 24.5),
        pillar("c7", 18.5, 24, -1, 4.0),
        roof("r3", 27, 34),
        pillar("c8", 29, 30.5, 0, 3.0),
        pillar("c9", 31, 32.5, 1, 1.0),
        hanging_step("c11", 36.5, 40, 2, 0.8),
        hanging_step("c12", 42, 45, 1, 1.25),
        hanging_step("c13", 47.5, 50, 0, 1.25),
        # Flush with c13's underside; throws the ball down onto c15 (top -3).
        gravity_pad("g2", 50, 51.5, -0.25, -2.75, material=TH["pad_gravity"], on_ceiling=True),
        block("c15", 45.5, 53.5, -3.0, material=TH["track"], edge_material=TH["edge"]),
    ]
    objs += finish_gate(VICTORY_X + 1, floor=-3.0)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level15", level(), TH)
