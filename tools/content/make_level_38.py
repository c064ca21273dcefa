#!/usr/bin/env python3
"""Writes content/scenes/level38.json (class tmp5, victory x 175): the first level of the
salt flats, where the track drifts apart. Every cue of the class moves something the run
depends on:

- c3, a lift rising from x 27 to the upper flat (top 0 -> 2.5, 0.31 units a unit run):
  jump onto it while it is low;
- from x 44 two rafts of salt tiles glide right (0.22 units a unit run), each tile toward
  its own place: the tiles farther along travel farther, so gaps open between the rafts'
  pieces as the ball comes: c8-c10 and c11-c13 (raft one), c15, c17-c19, c20-c21, c24 with
  the beam c23 riding it, c25-c27 (raft two). Where a gap is still opening the ball must
  jump it as it widens;
- cb5 drops from the sky from x 71.8 into the hole between the rafts: land on it as it
  settles;
- cs4 falls from high above from x 89 and is the step down to the last flat.
Past x 144 the ball runs at 20 units/s over two frictionless ice floes (c31, c32) and a
hurdle; the start (c2) is ice as well."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level38"
TH = k.look("t8")
VICTORY_X = 175
UP = 2.5  # the upper flat's top


def salt(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def ice(name, x0, x1, top):
    return k.block(name, x0, x1, top, material="t8_ice", edge_material=TH["edge"])


def tar(name, x0, x1, base, height=1.0):
    return k.obstacle(name, x0, x1, height=height, base=base, material=TH["obstacle"])


# The rafts: (name, final x0, final x1, distance it glides). A raft's tiles lie end to end
# at the load; each glides right by its distance, so the gaps of the final track open
# behind the tiles that stop first.
RAFT_ONE = [("c8", 56.4, 59.6, 3.2), ("c9", 59.6, 62.8, 3.2), ("c10", 62.8, 66.0, 3.2),
            ("c11", 69.4, 72.6, 6.6), ("c12", 72.6, 75.8, 6.6), ("c13", 75.8, 79.0, 6.6)]
RAFT_TWO = [("c15", 84.1, 89.9, 7.1), ("c17", 89.9, 93.1, 7.1), ("c18", 93.1, 96.3, 7.1),
            ("c19", 96.3, 99.5, 7.1), ("c20", 101.9, 104.1, 9.5), ("c21", 104.1, 107.9, 9.5),
            ("c24", 111.4, 116.6, 13.0), ("c25", 116.6, 119.8, 13.0), ("c26", 119.8, 123.0, 13.0),
            ("c27", 123.0, 128.0, 13.0)]


def level():
    objs = k.skeleton("tmp5", TH)
    objs.append(k.text_mesh("T", "the salt drifts apart: jump the gaps as they open",
                            (6, 3.4, 2.5), color=(0.1, 0.2, 0.6, 1), size=0.06))
    objs += [
        salt("c2", -6, 20, 0),
        tar("h1", 13, 13.6, 0, height=0.8),
        salt("f1", 23, 27, 0),
        # Rises from x 27: centre -0.5 -> 2 (top 0 -> 2.5); the ball jumps onto it from f1.
        salt("c3", 29, 35, 0),
        salt("f2", 35, 53.2, UP),
        tar("h2", 43, 43.6, UP),
    ]
    for name, x0, x1, d in RAFT_ONE + RAFT_TWO:
        objs.append(salt(name, x0 - d, x1 - d, UP))
    # The beam over c24, gliding with it: no second jump there.
    objs.append(k.ceiling("c23", 115 - 0.3 - 13.0, 115 + 0.3 - 13.0, UP + 1.35, height=1.2,
                          material=TH["obstacle"]))
    objs += [
        # Drops from x 71.8: centre 5.5 -> 2 (top 6 -> 2.5), into the hole 79..84.1; still a
        # step up as the ball comes, so the ball jumps onto it.
        salt("cb5", 79, 84.1, 6.0),
        # Falls from x 89: centre 12 -> 1.5 (top 12.5 -> 2), the step down to the last flat.
        salt("cs4", 128, 134, 12.5),
        salt("f5", 134, 144, 2.0),
        tar("h3", 139, 139.6, 2.0),
        # 20 units/s from x 144: a jump carries about 10 units.
        ice("c31", 144, 151, 2.0),
        ice("c32", 157, 166, 2.0),
        salt("f6", 166, 184, 2.0),
        tar("h4", 170, 170.6, 2.0),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=2.0)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 190, 9)):
        h = 3 + (i * 29 % 5)
        out.append(k.pylon("cairn %d" % i, x, h, -4, 14 + (i % 4) * 6, width=1.2, material=TH["pylon"]))
    # The flat itself, far below: salt to the horizon.
    out.append(k.decor_box("flat", (90, -4.05, 20), (260, 0.1, 60), "t8_cairn"))
    out += k.lamps([5, 40, 75, 110, 145, 175], y=7, th=TH, intensity=1.0)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
