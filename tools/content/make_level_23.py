#!/usr/bin/env python3
"""Writes content/scenes/level23.json (class GGravity1, victory x 106): the cavern turned
over twice. The class's moves build the way as the ball comes:

- c1..c4 rise out of a pit from x 4..7 (0.23 units per unit the ball runs) into a
  staircase of thin stones one unit apart, each settling as the ball reaches it;
- a gravity pad on the top stone throws the ball onto the roof, whose three slabs c6, c7,
  c8 come down to y 7 from x 30, 40, 50, each meeting the ball as it gets there; a
  stalactite hangs under c7;
- a pad under c8 drops the ball onto c9, a stone that rises from x 57.5;
- c10, a bridge sliding right from x 60 at 0.63 of the ball's pace: ride it to its front
  and jump for the far ledge;
- a second pad throws the ball up under c12, c13, c14, which come down from x 71..73 to
  y 7, 6 and 5: a roof staircase stepping toward the floor, each step a jump;
- a last pad drops the ball to the ground before the gate.

Numbers: a jump lifts the ball 1.5 and carries it ~4.3; a /15 move goes 0.0375 a step
against the ball's 0.16."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level23"
TH = k.look("t4")
VICTORY_X = 106


def stone(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def roof(name, x0, x1, centre, children=()):
    """A 1-thick roof slab given by its centre at the load (the moves' targets are centres)."""
    o = k.ceiling(name, x0, x1, centre - 0.5, material=TH["track"])
    if children:
        o["children"] = list(children)
    return o


def pad(name, x0, x1, top, dist, on_ceiling=False):
    return k.gravity_pad(name, x0, x1, top, dist, material=TH["pad_gravity"], on_ceiling=on_ceiling)


def level():
    objs = k.skeleton("GGravity1", TH)
    objs += [
        stone("c0", -6, 10, 0.5),
        # Thin (0.4) stones whose centres rise from -1 to 1, 2, 3, 4: tops 1.2 .. 4.2.
        stone("c1", 12.5, 16.5, -0.8, height=0.4),
        stone("c2", 17.5, 21.5, -0.8, height=0.4),
        stone("c3", 22.5, 26.5, -0.8, height=0.4),
        stone("c4", 27.5, 33, -0.8, height=0.4),
        # On c4 once it has risen to 4.2: up 2.3 to the roof's underside at 6.5.
        pad("g1", 30.5, 32, 4.2, 2.3),
        roof("c6", 30, 40, 8.5),
        # The stalactite is c7's child: it comes down with it (local units of a 9 x 1 slab).
        roof("c7", 41, 50, 8.5, children=[
            {"name": "c7 stalactite", "position": [(45.25 - 45.5) / 9, -0.5 - 0.425, 0],
             "scale": [0.5 / 9, 0.85, 1],
             "components": [{"type": "BoxCollider"},
                            {"type": "MeshRenderer", "mesh": "cube", "material": TH["obstacle"]}]}]),
        roof("c8", 51, 58, 8.5),
        # Under c8 (at rest at 6.5): down to c9's top once it has risen to 2.5.
        pad("g2", 55, 56.5, 6.5, -4.0, on_ceiling=True),
        # Rises from x 57.5: centre 0 -> 2 (top 0.5 -> 2.5).
        stone("c9", 54, 60, 0.5),
        # The sliding bridge: x 61..65 at the load, 68..72 once it has slid (from x 60).
        stone("c10", 61, 65, 0.5),
        stone("f2", 74.5, 79, 0.5),
        pad("g3", 75.5, 77, 0.5, 6.0),
        # Roof steps coming down from centre 9 to 7, 6, 5 (undersides 6.5, 5.5, 4.5).
        roof("c12", 74, 82, 9.0),
        roof("c13", 83.5, 90, 9.0),
        roof("c14", 91.5, 100, 9.0),
        pad("g4", 96.5, 98, 4.5, -4.0, on_ceiling=True),
        # Deep, so a ball that comes down short meets its side.
        stone("f3", 94, 125, 0.5, height=8.0),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=0.5)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 125, 7)):
        h = 5 + (i * 37 % 6)
        out.append(k.pylon("stalagmite %d" % i, x, h, -8, 12 + (i % 3) * 4, width=0.9, material=TH["pylon"]))
        out.append(k.decor_box("hanging rock %d" % i, (x + 3.5, 12 - h / 4, 13 + (i % 2) * 5),
                               (0.9, h / 2 + 2, 0.9), TH["pylon"]))
    out += k.lamps([8, 36, 62, 88, 110], y=3.5, th=TH)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
