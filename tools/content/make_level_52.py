#!/usr/bin/env python3
"""Writes content/scenes/level52.json (class tmp2ofCh2, victory x 115): the yard's scrap
drop. The track runs high (floor top 4.6); the class's blocks fall out of the void onto it
and its plates fall away from under it, so the player reads each piece by where it is
going. Every cue of the class moves something the run depends on:

- c1, c2, c6, c7 drop from the sky to hover at 8, then sink in stages to 5: each ends as a
  hurdle on the floor (0.8 high, 4.6..5.4) before the ball reaches it; c8, c9, c10 do the
  same further on;
- c3 stops at 7 (a bar 2 above the floor: jumping under it meets it) and c4 at 8 (a thick
  slab whose underside is 7: the same, a stretch with no jump);
- c5, the plate under the start's end, falls away from x 9.8: jump off it; c11, c12, c13
  crumble one after another from x 25 (ride them down and leap out before they sink too deep); c15, c18, c22, c23 and
  c24 fall away ahead of the ball, opening gaps it sees coming;
- c14, c17 and c21 are doors lifting out of the way: under each the ball must roll, not jump;
- c20, a tall wall, sinks from x 53.5 until it is a hurdle;
- c29..c32 sink slowly into place from x 84: the last climb, a step up onto c29.

The class has no band of its own: the ball keeps its start band, -0.9 .. 11.1."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level52"
TH = k.look("t10")
VICTORY_X = 115
F = 4.6  # the floor's top


def plate(name, x0, x1, top=F, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def falling(name, x0, x1):
    """A plate of the floor (0.8 thick) that a cue drops away."""
    return k.block(name, x0, x1, F, height=0.8, material=TH["track"], edge_material=TH["edge"])


def sky_block(name, x, y0, width=0.5, height=0.8):
    """A hazard hanging in the void at centre y0, which its cues bring down."""
    return k.block(name, x, x + width, y0 + height / 2, height=height, material=TH["obstacle"], edges=False)


def door(name, x):
    """A door standing on the floor, 4 tall, that its cue lifts away."""
    return k.block(name, x, x + 0.8, F + 4, height=4.0, material=TH["obstacle"], edges=False)


def level():
    objs = k.skeleton("tmp2ofCh2", TH, ball=(0, F + 0.5, 0))
    objs[-1]["components"][0]["Ball"] = "ball"
    objs += [
        k.text_mesh("T", "watch the sky: what falls lands in your way", (8, F + 3.4, 2.5),
                    color=TH["lamps"][1], size=0.06),
        plate("s0", -6, 7),
        falling("c5", 7, 12),
        plate("f1", 14, 27),
        sky_block("c3", 16, 9, width=2.5),
        sky_block("c1", 22.5, 9),
        falling("c11", 27, 29),
        falling("c12", 29, 31),
        falling("c13", 31, 33),
        plate("f2", 33, 52.5),
        sky_block("c2", 37.5, 9),
        sky_block("c4", 40.5, 9, width=3, height=2.0),
        sky_block("c6", 45.5, 9),
        door("c14", 49),
        falling("c15", 52.5, 55.5),
        plate("f3", 55.5, 62.5),
        door("c17", 58),
        falling("c18", 62.5, 65.5),
        plate("f4", 65.5, 78),
        door("c21", 67),
        sky_block("c7", 63.5, 9),
        # A wall 11.3 tall sinking to centre -0.25: a hurdle 0.8 high once it rests.
        k.block("c20", 73, 73.5, 3 + 5.65, height=11.3, material=TH["obstacle"], edges=False),
        falling("c22", 78, 80.5),
        plate("f5", 80.5, 88),
        sky_block("c8", 84.5, 9),
        falling("c23", 88, 90.5),
        plate("f6", 90.5, 100),
        sky_block("c9", 94, 9),
        sky_block("c10", 104, 9),
        falling("c24", 100, 102),
        # The last climb: plates sinking slowly to centre 5 (top 5.5), c29 a step up of 1.
        k.block("c29", 102, 106, 6.1, material=TH["track"], edge_material=TH["edge"]),
        k.block("c30", 106, 110, 6.1, material=TH["track"], edge_material=TH["edge"]),
        k.block("c31", 110, 113, 6.1, material=TH["track"], edge_material=TH["edge"]),
        k.block("c32", 113, 125, 6.1, material=TH["track"], edge_material=TH["edge"]),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=5.5)
    objs += k.yard_decor(-10, 128, TH, base=-4, lamp_y=10)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
