#!/usr/bin/env python3
"""Writes content/scenes/level26.json (class level11, victory x 316.5): the grotto's long
way up to the light. The class turns the track's shared material t5_tide from the deep
teal of t5_tide_a into the sunrise amber of t5_tide_b over the first 310 units, and keeps
the height band 6 either side of the last floor, so the way may climb far. It has no
cues of its own: what moves here are the pads and the crack groups placed in the scene.

The run, in stretches of about 40 units, each its own idea:
- islands over the flood, up and down a unit;
- the first roof: a gravity pad, gaps and stalactites upside down, a pad back down;
- a crack in the ground (CRK_D) and a climb of five steps;
- the second roof with a crack in it (CRK_RU) that lifts away as the ball comes;
- a descent of drops across gaps, then hurdles;
- the last islands, down and up again, to the gate.

Every gap is a tap at a clean take-off (2.5 wide, 2 wide up a unit) with at least
a few units of floor after each landing, so no decision leans on the one before it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level26"
TH = k.look("t5")
VICTORY_X = 316.5
TIDE = "t5_tide"       # the material the class recolours
ROOF_GAP = 6.0          # roof underside above the floor under it


def stone(name, x0, x1, top, height=1.0):
    return k.block(name, x0, x1, top, height=height, material=TIDE, edge_material=TH["edge"])


def roof(name, x0, x1, bottom):
    return k.ceiling(name, x0, x1, bottom, material=TIDE)


def run(prefix, x, top, steps):
    """Islands one after another from x at height top: each step is (gap before it, its
    length, its rise). Returns (objects, x at its end, top at its end)."""
    out = []
    for i, (gap, length, rise) in enumerate(steps):
        x += gap
        top += rise
        out.append(stone("%s%d" % (prefix, i + 1), x, x + length, top))
        x += length
    return out, x, top


def crack(name, cls, x, y, floor_tiles, roof_tiles, start_x):
    """A crack group of four 0.8-wide tiles: `floor_tiles`/`roof_tiles` give where c1..c4
    and c5..c8 stand, as (top or bottom relative to y, kind)."""
    blocks = {}
    for i in range(4):
        fy, fmat = floor_tiles
        blocks["c%d" % (i + 1)] = k.block("t", i * 0.8, i * 0.8 + 0.8, fy, material=fmat, edge_material=TH["edge"])
        ry, rmat = roof_tiles
        blocks["c%d" % (i + 5)] = k.ceiling("t", i * 0.8, i * 0.8 + 0.8, ry, material=rmat)
    return k.group(name, cls, x, y, blocks, start_x=start_x)


def level():
    objs = k.skeleton("level11", TH)
    for c in objs[-1]["components"]:
        if c["type"] == "level11":
            c.update({"mt": TIDE, "mt1": "t5_tide_a", "mt2": "t5_tide_b"})
    objs.append(k.text_mesh("T", "up to the light", (6, 3.0, 2.5), color=TH["lamps"][0], size=0.065))
    out = []
    # 1: islands (0..42).
    out.append(stone("a0", -6, 12, 0))
    o, x, top = run("a", 12, 0, [(2.5, 5, 0), (2.0, 5.5, 1), (2.5, 5, 0), (2.7, 6, -1), (2.5, 5.5, 0)])
    out += o
    # 2: the first roof (x from ~42): pad on a long island, roof 6 above it.
    y0 = top
    out.append(stone("b0", x + 2.5, x + 12, y0))
    pad_x = x + 6
    out.append(k.gravity_pad("gb1", pad_x, pad_x + 1.5, y0, ROOF_GAP, material=TH["pad_gravity"]))
    rb = y0 + ROOF_GAP
    rx = pad_x - 1
    for i, (length, gap) in enumerate([(12, 2.5), (14, 2.5), (12, 0)]):
        out.append(roof("rb%d" % (i + 1), rx, rx + length, rb))
        if i == 1:
            out.append(k.ceiling("sb1", rx + 6, rx + 6.5, rb - 0.85, height=0.85, material=TH["obstacle"]))
        rx += length + gap
    pad2 = rx - 4
    out.append(k.gravity_pad("gb2", pad2, pad2 + 1.5, rb, -ROOF_GAP, material=TH["pad_gravity"], on_ceiling=True))
    # Back on the ground under the second pad.
    x = pad2 - 2
    out.append(stone("c0", x, x + 14, y0))
    x += 14
    # 3: a crack in the ground, then a climb of five steps.
    out.append(crack("crack1", "CRK_D", x, y0, (0, TIDE), (2.7, TH["obstacle"]), -4))
    x += 3.2
    o, x, top = run("d", x, y0, [(0, 6, 0), (2.0, 5, 1), (2.0, 5, 1), (2.0, 5, 1), (2.0, 5, 1), (2.0, 11, 1)])
    out += o
    # 4: the second roof, with a crack that lifts away.
    y1 = top
    out.append(k.gravity_pad("ge1", x - 5, x - 3.5, y1, ROOF_GAP, material=TH["pad_gravity"]))
    rb = y1 + ROOF_GAP
    rx = x - 6
    out.append(roof("re1", rx, rx + 14, rb))
    rx += 14
    out.append(crack("crack2", "CRK_RU", rx, rb, (-ROOF_GAP - 8, TIDE), (0, TIDE), -2.5))
    rx += 3.2
    out.append(roof("re2", rx, rx + 12, rb))
    out.append(k.ceiling("se1", rx + 6, rx + 6.5, rb - 0.85, height=0.85, material=TH["obstacle"]))
    rx += 12
    out.append(roof("re3", rx + 2.5, rx + 14, rb))
    pad2 = rx + 10
    out.append(k.gravity_pad("ge2", pad2, pad2 + 1.5, rb, -ROOF_GAP, material=TH["pad_gravity"], on_ceiling=True))
    x = pad2 - 2
    out.append(stone("f0", x, x + 10, y1))
    x += 10
    # 5: a descent of drops across gaps, then hurdles on a long floor.
    o, x, top = run("g", x, y1, [(2.7, 5, -1), (2.7, 5, -1), (2.7, 5, -1), (2.7, 6, -1), (2.5, 30, 0)])
    out += o
    for i, hx in enumerate((x - 24, x - 16, x - 8)):
        out.append(k.obstacle("h%d" % (i + 1), hx, hx + 0.5, height=0.85, base=top, material=TH["obstacle"]))
    # 6: the last islands to the gate, down and up again into the light.
    o, x, top = run("j", x, top, [(2.5, 6, 0), (2.7, 6, -1), (2.0, 6, 1), (2.5, 6, 0), (2.0, 6, 1)])
    out += o
    # The last island reaches past the gate and deep, so a short leap meets its side.
    out.append(stone("j9", x + 2.5, max(x + 30, VICTORY_X + 12), top, height=8.0))
    objs += out
    objs.append(k.text_mesh("T2", "sunrise", (VICTORY_X, top + 3.5, 2.5), color=[1.0, 0.8, 0.4, 1], size=0.08))
    objs += k.finish_gate(VICTORY_X + 1, floor=top)
    objs += decor()
    return objs


def decor():
    out = []
    for i, x in enumerate(range(-10, 340, 6)):
        h = 6 + (i * 37 % 7)
        out.append(k.pylon("kelp %d" % i, x, h, -8 + x / 40, 12 + (i % 3) * 5, width=0.35, material=TH["pylon"]))
    out += k.lamps(list(range(5, 330, 30)), y=6, th=TH)
    return out


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
