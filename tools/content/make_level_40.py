#!/usr/bin/env python3
"""Writes content/scenes/level40.json (class tmp7, victory x 275.5): the salt storm, the
last and hardest level of its page: decisions come every few units for the whole run.
Every cue of the class moves something the run depends on:

- c3, c5, c9: walls 2 high standing across the track that sink into it from x 12, 43 and
  65 (0.23 units a unit run): too high to jump, each is flush with the track only a unit
  or two before the ball gets there, so the player runs at a wall trusting it to go;
- c34: a press over x 25..45 that comes down all run long (from x 2, 0.09 units a unit
  run): the hurdles under it must be jumped while it is still high enough, the last one
  with little room above;
- c17: a tile rising out of a hole from x 110 to carry the ball up to the next flat;
- c25 (from x 195), c28 and c29 (from x 215): ledges sinking into place, the steps of the
  last stair, each a jump up or a drop down as the ball meets it.
In between: gaps, a run under a salt arch between gravity pads with stalactites and a
break, chasms crossed on chains of tokens, and hurdles about nine units apart."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level40"
TH = k.look("t8")
VICTORY_X = 275.5
ROOF_GAP = 6.0


def salt(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def tar(name, x, base, height=0.8, width=0.6):
    return k.obstacle(name, x, x + width, height=height, base=base, material=TH["obstacle"])


def wall(name, x):
    """A 2-high wall, centre 1.5 at the load (top 2.5, floating 0.5 over the track); its cue
    sinks it to centre -1, flush with the track."""
    w = k.block(name, x, x + 0.6, 2.5, height=2.0, material=TH["obstacle"], edges=False)
    w["scale"][2] = k.DEPTH - 0.1  # sunk into the track, its faces stay inside the track's
    return w


def level():
    objs = k.skeleton("tmp7", TH)
    objs.append(k.text_mesh("T", "the storm: no rest until the gate", (5, 3.2, 2.5), color=(0.1, 0.2, 0.6, 1),
                            size=0.06))
    # 1: walls sinking away, and the press.
    objs += [
        salt("f0", -6, 59, 0, height=2.5),
        wall("c3", 24.5),
        # The press: centre 7 at the load, down to 3 (underside 2.5) by x 46.
        k.ceiling("c34", 25, 45, 6.5, material=TH["obstacle"]),
        tar("h1", 29, 0),
        tar("h2", 38.5, 0),
        tar("h2b", 47, 0),
        wall("c5", 55),
    ]
    # 2: a gap, a sinking wall between two hurdles, a step up, a drop into the rising tile's hole.
    objs += [
        salt("f1", 62, 90, 0, height=2.5),
        wall("c9", 77),
        tar("h3", 70, 0),
        tar("h3b", 80, 0),
        salt("f2", 90, 107, 1.0),
        tar("h4", 100.5, 1.0),
        # Centre -1.5 at the load, up to 0 (top 0.5) by x 116.4: it lifts the ball.
        salt("c17", 108, 114, -1.0),
    ]
    # 3: the arch over a pit, between two gravity pads: a stalactite and a break.
    objs += [
        salt("f3", 114, 124, 0.5),
        salt("f3a", 125.5, 127, 0.5),
        tar("h4b", 118.5, 0.5),
        salt("f3b", 156, 164, 0.5),
        k.gravity_pad("g1", 124, 125.5, 0.5, ROOF_GAP, material=TH["pad_gravity"]),
        k.ceiling("r1", 121, 137, 6.5, material=TH["track"]),
        k.ceiling("s1", 130.5, 131.1, 6.5 - 0.8, height=0.8, material=TH["obstacle"]),
        k.ceiling("r2", 139.5, 155, 6.5, material=TH["track"]),
        k.ceiling("r2b", 156.5, 159, 6.5, material=TH["track"]),
        k.gravity_pad("g2", 155, 156.5, 6.5, -ROOF_GAP, material=TH["pad_gravity"], on_ceiling=True),
    ]
    # 4: a chasm crossed on three tokens, a gap up.
    objs += [k.jump_token("j%d" % (i + 1), x, 0.5 + 1.6, radius=1.3, material=TH["token"])
             for i, x in enumerate([167.5, 172, 176.5])]
    objs += [
        salt("f4", 180, 199, 0.5),
        salt("f5", 201, 211, 1.5),
    ]
    # 5: the stair, with a hurdle on its middle flight: c25 sinks to top 2.5 from x 195, c28 to 1.5 and c29 to 2.5 from x 215.
    objs += [
        salt("c25", 211, 218, 4.5),
        salt("f6", 218, 226, 2.5),
        tar("h6", 221, 2.5),
        salt("c28", 226, 233, 3.5),
        salt("c29", 235, 241, 4.5),
        salt("f7", 241, 257, 2.5),
    ]
    # 6: the last chasm, two tokens, one hurdle before the gate.
    objs += [k.jump_token("j%d" % (i + 4), x, 2.5 + 1.6, radius=1.3, material=TH["token"])
             for i, x in enumerate([261, 265.5])]
    objs += [
        salt("f8", 269, 285, 2.5, height=5.0),
        tar("h8", 275, 2.5),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=2.5)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 290, 7)):
        h = 4 + (i * 23 % 7)
        out.append(k.pylon("cairn %d" % i, x, h, -6, 15 + (i % 4) * 6, width=1.3, material=TH["pylon"]))
    out.append(k.decor_box("flat", (140, -6.05, 20), (320, 0.1, 60), "t8_cairn"))
    out += k.lamps([0, 45, 90, 135, 180, 225, 270], y=7, th=TH, intensity=1.0)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
