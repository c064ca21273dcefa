#!/usr/bin/env python3
"""Writes content/scenes/level25.json (class level4_7, victory x 192): the long grotto.
First a stretch along the roof between two gravity pads; then the class's cues:

- c18, c19, c20: tall pillars rising slowly out of the flood from x 66, 72, 78 (0.11
  units per unit the ball runs), stepping stones still rising as the ball lands;
- c15, a bridge sliding right from x 74 into the gap it spans (left where it was, the gap
  would be too wide); c14, a ledge sinking from x 74 to where it can be jumped onto;
- C1 and C2 sink slowly from x 132 and 138 while the ball crosses them: the later the
  jump off, the higher the climb to the next ledge;
- the finale: c39..c43 shoot up out of the water from x 153..165 (1.56 units per unit the
  ball runs) into a staircase, one jump a step; c44, the roof, slams down from x 168 so
  that no jump fits under it, and c45 slides in from the right from x 171 to bridge the
  last gap: run, don't jump.

The staircase's steps are 5 wide: at the ball's 8 units/s a jump up one unit carries
~3.4, so each step leaves room to land and take off again."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level25"
TH = k.look("t5")
VICTORY_X = 192
ROOF = 6.0


def stone(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def roof(name, x0, x1):
    return k.ceiling(name, x0, x1, ROOF, material=TH["track"])


def pillar(name, x0, x1, top, height):
    """A tall pillar standing in the flood (its cue's target is its centre)."""
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def level():
    objs = k.skeleton("level4_7", TH)
    objs.append(k.text_mesh("T", "the flood gives and takes", (4, 3.0, 2.5), color=TH["lamps"][0], size=0.065))
    objs += [
        stone("c1", -6, 10, 0),
        stone("c2", 12.5, 20, 0),
        k.gravity_pad("g1", 16, 17.5, 0, ROOF, material=TH["pad_gravity"]),
        roof("r1", 14, 27),
        roof("r2", 29.5, 41),
        k.ceiling("s1", 35, 35.5, ROOF - 0.85, height=0.85, material=TH["obstacle"]),
        roof("r3", 43.5, 56),
        k.gravity_pad("g2", 51, 52.5, ROOF, -ROOF, material=TH["pad_gravity"], on_ceiling=True),
        stone("f1", 50, 66, 0),
        # Pillars 30 tall: centre -15 puts the top at 0; they start 0.8 lower.
        pillar("c18", 67.5, 71, -0.8, 30),
        pillar("c19", 73, 76.5, -0.8, 30),
        pillar("c20", 78.5, 82.5, -0.8, 30),
        # The bridge: 83..87 at the load, slides right to 85..89 (centre 87) by x 79; left
        # where it was, the gap behind it to c14 would be 4 wide.
        stone("c15", 83, 87, 0),
        # The ledge: top 2.5 at the load, sinks to 0.5 (centre 0) by x 82.5.
        stone("c14", 91, 100, 2.5),
        stone("f2", 103, 118, 0.5),
        stone("f2b", 121.2, 132, 0.5),
    ]
    # A crack in the long ledge: its tiles sink as the ball comes (CRK_D).
    crack = {}
    for i in range(4):
        crack["c%d" % (i + 1)] = k.block("t", i * 0.8, i * 0.8 + 0.8, 0, material=TH["track"],
                                         edge_material=TH["edge"])
        crack["c%d" % (i + 5)] = k.ceiling("t", i * 0.8, i * 0.8 + 0.8, 2.7, material=TH["obstacle"])
    objs.append(k.group("crack", "CRK_D", 118, 0.5, crack, start_x=-5))
    objs += [
        # Slow sinkers: top 0.5 -> -1.5 from x 132 and 138.
        stone("C1", 134, 141, 0.5),
        stone("C2", 143, 150, 0.5),
        stone("f3", 152, 160.5, 0.5),
    ]
    # The staircase of the finale: 36 tall, centres -18..-14 put the tops at 0..4; they
    # start 10 down and come up just before the ball.
    for i, (name, x0) in enumerate((("c39", 160.5), ("c40", 165.5), ("c41", 170.5), ("c42", 175.5),
                                     ("c43", 180.5))):
        objs.append(pillar(name, x0, x0 + 5, i - 10.0, 36))
    objs += [
        # The roof: slams down to centre 17 (22 tall: underside 6) over the last stretch.
        k.ceiling("c44", 184, 194, 16.0, height=22.0, material=TH["obstacle"]),
        # The last bridge: 190..198 at the load, slid left to 180..188 (centre 184) by x 177.4,
        # over the gap between c43 and f4 that no jump under the roof could cross.
        stone("c45", 190, 198, 4.0),
        # Deep, so a ball that falls short meets its side.
        stone("f4", 188, 215, 4.0, height=10.0),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=4.0)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 215, 6)):
        h = 6 + (i * 37 % 7)
        out.append(k.pylon("kelp %d" % i, x, h, -8, 12 + (i % 3) * 5, width=0.35, material=TH["pylon"]))
    out.append(k.decor_box("water", (100, -6, 0), (240, 0.1, 40), TH["pylon"]))
    out += k.lamps([5, 30, 60, 90, 120, 150, 180], y=5, th=TH)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
