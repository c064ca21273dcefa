#!/usr/bin/env python3
"""Writes content/scenes/level53.json (class tmp19, victory x 173.5): the turning yard, and a
first taste of the spin: the camera rolls slowly all the way (camera_rotate, 0.05 degrees a
step, some 55 degrees by the gate), while the class turns the track's pieces into place.
Every cue of the class turns or moves something the run depends on:

- c4, c7, c8, c9: hazard tiles in the floor that flip up on edge from x 7, 14, 20.5 and 25
  (c8 from upside down): each ends as a post 0.8 high in a hole 2 long: jump it;
- c5, c16, c19, c18, c20, c27: drawbridges standing on end that fall flat ahead of the ball
  (the last of them only a few units before it): between some of them gaps to jump;
- c13, a bar on the floor spinning about its upright axis from x 10.3 and never stopping:
  jump it, whatever way it points;
- c6, a roof panel that turns on edge from x 37 into a blade hanging to 1.5 above the floor:
  no jump beneath it;
- c25 and c26, two plates lying across the track, swing about their upright axes into line
  from x 91.9 to close the bridge;
- c22 and c23, the two halves of the floor, slide in from both sides from x 102.5;
- c28..c43, posts standing in slots of the last stretch, each bowing down flat into its
  slot once the ball is 2 units short of it: too late to roll over, so every pair is jumped.

Turn speeds: /80 is 12.7 degrees per unit the ball runs, /100 15.8, /60 9.5, /140 22.2."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level53"
TH = k.look("t10")
VICTORY_X = 173.5
ROLL = 0.05  # camera roll, degrees per physics step


def plate(name, x0, x1, top=0.0, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def turned(o, rotation):
    o["rotation"] = list(rotation)
    return o


def flip_tile(name, x, rotation=(0, 0, 0)):
    """A hazard tile 2 long lying flush in a hole of the floor; turned on edge by its cue."""
    return turned(k.block(name, x - 1, x + 1, 0, height=0.4, material=TH["obstacle"], edges=False), rotation)


def drawbridge(name, x0, x1, rotation):
    """A plate pivoting about its centre, standing on end until its cue lays it flat."""
    return turned(k.block(name, x0, x1, 0, height=0.4, material=TH["track"], edge_material=TH["edge"]), rotation)


def post(name, x):
    """A post 0.5 x 2.2 x 0.5 pivoting 0.25 below the floor: upright it stands 0.85 above it;
    bowed (a quarter turn about x) it lies flush in its slot."""
    return {"name": name, "position": [x, -0.25, 0], "scale": [0.5, 2.2, 0.5],
            "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "cube",
                                                      "material": TH["obstacle"]}]}


POSTS = ["c28", "c29", "c30", "c33", "c34", "c35", "c36", "c37", "c38", "c39", "c40", "c41", "c42", "c43"]
PAIRS = [121, 129, 137, 145, 153, 161, 169]  # x of the first post of each pair; the second 0.8 on


def level():
    objs = k.skeleton("tmp19", TH)
    objs[1]["components"] = [{"type": "camera_rotate", "speed": ROLL}]
    objs += [
        k.text_mesh("T", "the yard turns: watch each piece settle", (9, 3.2, 2.5), color=TH["lamps"][0],
                    size=0.06),
        plate("s0", -6, 19),
        flip_tile("c4", 20),
        plate("s1", 21, 28),
        flip_tile("c7", 29),
        plate("s2", 30, 37),
        flip_tile("c8", 38, (0, 0, 180)),
        plate("s3", 39, 46),
        flip_tile("c9", 47),
        plate("s4", 48, 54.5),
        drawbridge("c5", 54.5, 59.5, (0, 0, 270)),
        plate("s5", 59.5, 76),
        k.block("c13", 62, 64.2, 0.8, height=0.8, material=TH["obstacle"], edges=False),
        k.ceiling("c6", 68, 73, 2.85, height=0.3, material=TH["obstacle"]),
        drawbridge("c16", 76, 80, (0, 0, 270)),
        drawbridge("c19", 82.5, 86.5, (0, 0, 270)),
        drawbridge("c18", 86.5, 90.5, (0, 0, 90)),
        drawbridge("c20", 93, 97, (0, 0, 90)),
        turned(plate("c25", 97, 102), (0, 270, 0)),
        turned(plate("c26", 102, 107), (0, 90, 0)),
    ]
    for name, z in (("c22", -4.5), ("c23", 4.5)):
        half = plate(name, 107, 113)
        half["position"][2] = z
        half["scale"][2] = 2.0
        objs.append(half)
    objs.append(drawbridge("c27", 113, 117, (0, 0, 270)))
    # The last stretch: floor with a 0.5 slot under every post.
    xs = []
    for x in PAIRS:
        xs += [x, x + 0.8]
    edge = 117
    for i, x in enumerate(xs):
        if x - 0.25 > edge:
            objs.append(plate("s%d" % (7 + i), edge, x - 0.25))
        edge = x + 0.25
    objs.append(plate("s end", edge, 182))
    objs += [post(name, x) for name, x in zip(POSTS, xs)]
    objs += k.finish_gate(VICTORY_X + 1, floor=0)
    objs += k.yard_decor(-10, 185, TH)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
