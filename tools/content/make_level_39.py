#!/usr/bin/env python3
"""Writes content/scenes/level39.json (class tmp16, victory x 198): the salt terraces.
The class has no cues: it holds the camera 4.3 units off the ball (further back than
usual, so the player sees the terraces below before dropping onto them) and lets the ball
fall up to 10 units below its last floor. The level is plain track built from varied
pieces: drops from terrace to terrace with hurdles on the landings, a gap to a higher
ledge, a run along the roof of a salt arch between two gravity pads, a crack that opens
under the ball, a chasm crossed with two mid-air taps on tokens, pillars closing from
above and below, a boost stretch and a last row of hurdles."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level39"
TH = k.look("t8")
VICTORY_X = 198
ROOF_GAP = 6.0  # from a floor to the underside of its arch


def salt(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def tar(name, x0, x1, base, height=0.8):
    return k.obstacle(name, x0, x1, height=height, base=base, material=TH["obstacle"])


def level():
    objs = k.skeleton("tmp16", TH)
    objs.append(k.text_mesh("T", "look down before you drop", (5, 3.2, 2.5), color=(0.1, 0.2, 0.6, 1), size=0.06))
    objs += [
        # Terraces: each drop lands on a hurdle's run-up.
        salt("a1", -6, 16, 0),
        tar("h1", 12, 12.6, 0),
        salt("a2", 16, 33, -2.0, height=2.0),
        tar("h2", 27, 27.6, -2.0),
        salt("a3", 33, 50, -4.0, height=2.0),
        tar("h3", 38, 38.6, -4.0),
        # Up: a gap to a ledge one unit higher.
        # Cut around the pad below, so the pad is the floor there.
        salt("a4", 52.5, 59, -3.0),
        salt("a4b", 60.5, 65, -3.0),
    ]
    # The arch: a gravity pad throws the ball onto the arch's underside; along it, a
    # stalactite to hop and a break to jump; a pad on the ceiling brings it back down.
    floor_y = -3.0
    roof = floor_y + ROOF_GAP
    objs += [
        k.gravity_pad("g1", 59, 60.5, floor_y, ROOF_GAP, material=TH["pad_gravity"]),
        k.ceiling("r1", 57, 74, roof, material=TH["track"]),
        k.ceiling("s1", 67.5, 68.1, roof - 0.8, height=0.8, material=TH["obstacle"]),
        k.ceiling("r2", 76.5, 85, roof, material=TH["track"]),
        k.ceiling("r2b", 86.5, 90, roof, material=TH["track"]),
        k.gravity_pad("g2", 85, 86.5, roof, -ROOF_GAP, material=TH["pad_gravity"], on_ceiling=True),
        salt("a5", 83, 102, floor_y),
    ]
    # A crack in a5: four tiles sink 2 as the ball comes, jaws above them lifting away.
    crack = {}
    for i in range(4):
        crack["c%d" % (i + 1)] = k.block("t", i * 0.8, i * 0.8 + 0.8, 0, material=TH["track"],
                                         edge_material=TH["edge"])
        crack["c%d" % (i + 5)] = k.ceiling("t", i * 0.8, i * 0.8 + 0.8, 2.7, material=TH["obstacle"])
    objs.append(k.group("crack", "CRK_D", 102, floor_y, crack, start_x=-5))
    objs += [
        salt("a6", 105.2, 116, floor_y),
        # The chasm: two tokens carry the ball over it, a tap at each.
        k.jump_token("j1", 119.5, floor_y + 1.6, radius=1.0, material=TH["token"]),
        k.jump_token("j2", 123.5, floor_y + 1.9, radius=1.0, material=TH["token"]),
        salt("a7", 127, 158, floor_y),
    ]
    # Pillars: one rises from below, one comes down from above; pass before they close.
    objs.append(k.group("pillars", "PLR_U", 140, floor_y, {
        "c1": k.block("t", 0, 0.6, -0.3, material=TH["obstacle"], edges=False),
        "c2": k.block("t", 0, 0.6, 7.7, height=2.0, material=TH["obstacle"], edges=False),
    }, start_x=-8))
    objs += [
        # Boosted to 13 units/s: the jumps after it are longer and come quicker.
        k.boost_pad("b1", 149, 151, floor_y, boost_speed=13, material=TH["pad_boost"]),
        salt("a8", 164, 205, floor_y, height=4.0),
        tar("h5", 173, 173.6, floor_y),
        tar("h6", 182.5, 183.1, floor_y),
        tar("h7", 191, 191.6, floor_y),
    ]
    objs += k.finish_gate(VICTORY_X + 1, floor=floor_y)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 215, 8)):
        h = 4 + (i * 31 % 6)
        out.append(k.pylon("cairn %d" % i, x, h, -9, 16 + (i % 3) * 7, width=1.4, material=TH["pylon"]))
    out.append(k.decor_box("flat", (100, -9.05, 20), (280, 0.1, 60), "t8_cairn"))
    out += k.lamps([0, 35, 70, 105, 140, 175], y=4, th=TH, intensity=1.0)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
