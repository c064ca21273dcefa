#!/usr/bin/env python3
"""Writes content/scenes/level49.json (class tmp21, victory x 214): the yard with its lights
out. No lamp burns; the only light is `L`, carried ahead of the ball, and the class shrinks
its reach from 40 units at the start to 30 from x 200 on. The plating, its rims and the
hazards barely glow of their own, so what lies ahead is seen only as the light reaches it,
a little later as the run goes on; the beacons on the masts give the eye the horizon. The
track: hurdles, gaps, low roofs that forbid a jump, step-ups, a gap crossed with a mid-air
jump from a token, and a last run of hurdles in the shortest light. Hurdles are 0.8 high
and plates seamless, so a clean jump never grazes an edge and keeps the run at its speed.

The class's texts: T is the opening; T2 is cued over 302..305, beyond the finish, and
stands there unseen. The band is -6/+10 around the floor."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level49"
TH = dict(k.look("t10"), sky=[0.004, 0.004, 0.012, 1], fog=(14, 46))
VICTORY_X = 214
TRACK, RIM, HAZARD = "t10_dim", "t10_dim_rim", "t10_dim_hazard"


def plate(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TRACK, edge_material=RIM)


def hurdle(name, x, base, height=0.8):
    return k.obstacle(name, x, x + 0.6, height=height, base=base, material=HAZARD)


def roof(name, x0, x1, bottom):
    return k.ceiling(name, x0, x1, bottom, height=1.0, material=HAZARD)


def level():
    objs = k.skeleton("tmp21", TH)
    objs[-1]["components"][0]["L"] = "L"
    objs += [
        # The light the class dims: ahead of the ball and above it, so the track in front is lit.
        {"name": "L", "position": [6, 3.5, -2.5],
         "components": [{"type": "PointLight", "color": [1.0, 0.86, 0.62, 1], "intensity": 2.6, "range": 40},
                        {"type": "point_light", "ball": "ball"}]},
        k.text_mesh("T", "the lights are failing: read the track while you still can", (9, 3.2, 2.5),
                    color=(0.85, 1.0, 0.55, 1), size=0.06),
        k.text_mesh("T2", "into the dark", (303, 3, 2.5), color=(0.85, 1.0, 0.55, 1), size=0.06),
        plate("p1", -6, 16, 0),
        hurdle("h1", 8, 0),
        plate("p2", 18.5, 36.5, 0),
        roof("r1", 26.5, 32, 1.35),
        plate("p3", 39, 58, 0.5),
        hurdle("h2", 49, 0.5),
        plate("p4", 58, 66, 0),
        plate("p5", 66, 76, 0.8),
        # A gap too long for one jump: the token over its middle gives the second.
        k.jump_token("j1", 79.5, 2.4, material=TH["token"]),
        plate("p6", 83, 104, 0.8),
        hurdle("h3", 93, 0.8),
        plate("p7", 107, 135, 0.2),
        roof("r2", 111, 117, 1.55),
        plate("p9", 135, 146.5, 1.2),
        plate("p10", 146.5, 156, 2.2),
        plate("p11", 160, 188, 0.5),
        hurdle("h5", 170, 0.5),
        hurdle("h6", 180, 0.5),
        plate("p12", 190.5, 222, 0.5),
        hurdle("h7", 205, 0.5),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=0.5)
    objs += k.yard_decor(-10, 225, TH, lamp_every=0)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
