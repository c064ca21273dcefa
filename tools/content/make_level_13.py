#!/usr/bin/env python3
"""Writes content/scenes/level13.json (class level8, victory x 77.5), the first level of the
copper canyon: the ground moves as the ball arrives, and each move asks for one jump.

Every cue is /15: an object's centre moves 15/400 = 0.0375 units per physics step while the
ball runs 0.16, so 0.234 units per unit of the ball's run. Targets are centres; the moving
pieces are 1-unit slabs (top = centre + 0.5).

  c5  lift 7..14        top 0 -> 1.5 from ball x 10 (at rest from 16.4): it carries the ball up
  c3  ledge 16.5..22    top 1.5 -> -0.5 from ball x 10 (at rest from 18.5): it sinks as the
                        lift rises, the two swap places under the player's eyes; jump off
                        the lift's end down onto it (rolling off the lift meets its side)
  c8  step 30..33.5     top 0.5 -> 2.5 from x 28 (at rest from 36.5)
  c11 step 36..39.5     top 1 -> 2.5 from x 33 (at rest from 39.4)
  c12 step 42..45.5     top 1.5 -> 3 from x 37 (at rest from 43.4)
  c13 step 48..51.5     top 2 -> 2.5 from x 41 (at rest from 43.1): a staircase of lifts that
                        rise out of the dark as the ball comes, each hop onto one still rising
  c16 launch pad 60.5..64  top -0.25 -> 0.75 from x 57 (at rest from 61.3): the ball jumps
                        off c14 down onto it (a roll-off meets its side) and is thrown up
  c17 ledge 68..74      top 6.5 -> 4.5 from x 57 (at rest from 65.5): the high ledge comes
                        down to catch the thrown ball

Then one jump down across 2.5 units to the finish block (a roll-off meets its side short
of the victory x). Every gap is one a roll-off does not cross, so each of the ten
decisions is a jump that must be taken, and each has 11 steps or more of slack.

Staircase (c8..c13): 3.5-unit steps over 2.5-unit gaps; each step still rises as the
ball lands, so the climb is made on moving ground."""
from level_kit import (THEMES, block, decor_box, finish_gate, lamps, launch_pad, pylon, skeleton,
                       slab, text_mesh, write_scene)

TH = THEMES["t2"]
VICTORY_X = 77.5


def tr(name, x0, x1, top, **kw):
    return block(name, x0, x1, top, material=TH["track"], edge_material=TH["edge"], **kw)


def sl(name, x0, x1, centre):
    return slab(name, x0, x1, centre, material=TH["track"], edge_material=TH["edge"])


def decor():
    # Mesas: wide, low, far off in the haze; taller toward the launch.
    out = [pylon("mesa %d" % i, x, 14 + (i * 37 % 5) + (4 if 50 <= x <= 75 else 0), -14, 16 + (i % 3) * 7,
                 width=4 + (i % 2) * 2, material=TH["pylon"]) for i, x in enumerate(range(-10, 100, 9))]
    # Gold guide posts under the lifts: where each one comes from.
    out += [decor_box("lift post %d" % i, [x, -3, 0], [0.12, 5, 0.12], TH["edge"])
            for i, x in enumerate((10.5, 19.25, 31.75, 37.75, 43.75, 49.75))]
    out += lamps([8, 34, 60, 80], y=7, th=TH)
    return out


def level():
    objs = skeleton("level8", TH) + [
        text_mesh("T", "the canyon moves", [3, 3.6, 2.5], color=[1.0, 0.8, 0.5, 1]),
        text_mesh("T3", "watch it, then jump", [3, 2.8, 2.5], color=[0.5, 1.0, 0.9, 1], size=0.07),
        text_mesh("T2", "onward, deeper", [80, 7.2, 2.5], color=[1.0, 0.8, 0.5, 1]),
        tr("c1", -6, 5, 0),
        # Jump the first gap onto the lift while it still rests.
        sl("c5", 7, 14, -0.5),
        sl("c3", 16.5, 22, 1),
        tr("c4", 24, 27.5, 0.5),
        # The staircase: gaps of 2.5 that a roll-off does not cross, each step still rising
        # as the ball lands on it.
        sl("c8", 30, 33.5, 0),
        sl("c11", 36, 39.5, 0.5),
        sl("c12", 42, 45.5, 1),
        sl("c13", 48, 51.5, 1.5),
        tr("c14", 54, 58, 2.5),
        # The launch pad is its own 0.5-thick piece of track (centre 0.25 below its top),
        # climbing from top -0.25 to top 0.75 as the ball drops onto it.
        launch_pad("c16", 60.5, 64, -0.25, speed=22, material=TH["pad_launch"]),
        sl("c17", 68, 74, 6),
        # Deep, so that a ball that misses the last jump meets its side short of the victory x.
        tr("c18", 76.5, 92, 3.5, height=8.0),
    ]
    objs += finish_gate(VICTORY_X + 1, floor=3.5)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level13", level(), TH)
