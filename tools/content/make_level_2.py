#!/usr/bin/env python3
"""Writes content/scenes/level2.json, the second level (class level2_script, victory at
x 75, no cues): a gentle run on still geometry that practises the one jump on its three
uses -- over a block, across a gap, up onto a ledge -- with room to breathe between them.
Run from the repository root.

Ball facts the spacing relies on: 8 units/s, a jump lifts the ball ~1.5 units and carries
it ~4.3 units along x; gaps of 2.5 leave a take-off stretch of about 1.5 units (10 steps)."""
import json

from make_demo_level import block
from make_demo_level import finish_gate as finish

VICTORY_X = 75


def obstacle(name, x0, x1, height=0.8, base=0.0):
    """A glowing block standing on the track top `base`; the ball must clear it."""
    return block(name, x0, x1, base + height, height=height, material="obstacle", edges=False)


def decor():
    out = []
    # Far pylons on both sides of the track, on layer 2 so no probe ever sees them.
    for i, x in enumerate(range(-8, 100, 7)):
        h = 5 + (i * 29 % 6)
        out.append({"name": "pylon %d" % i, "layer": 2, "position": [x, h / 2 - 4, 13 + (i % 4) * 4],
                    "scale": [0.45, h, 0.45],
                    "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "pylon"}]})
    # Low floating slabs far below the track, drifting depth cues for the gaps.
    for i, x in enumerate(range(0, 96, 16)):
        out.append({"name": "under slab %d" % i, "layer": 2, "position": [x + 5, -5.5, 6 + (i % 2) * 3],
                    "scale": [6, 0.2, 2],
                    "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "track_edge"}]})
    for name, x, colour in (("lamp a", 8, [0.3, 0.9, 0.8, 1]), ("lamp b", 38, [0.5, 0.4, 1.0, 1]),
                            ("lamp c", 66, [1.0, 0.5, 0.7, 1])):
        out.append({"name": name, "position": [x, 6, -3],
                    "components": [{"type": "PointLight", "color": colour, "intensity": 1.6, "range": 30}]})
    return out


def level():
    objs = [
        {"template": "ball", "name": "ball", "position": [0, 0.5, 0]},
        {"template": "run_camera", "name": "Main Camera"},
        {"template": "run_ui", "name": "Canvas"},
        {"template": "music_level", "name": "music"},
        {"template": "sfx", "name": "sfx"},
        {"template": "explode_effect", "name": "explode_effect"},
        {"name": "trail"},
        {"name": "level", "components": [{"type": "level2_script"}]},
        block("c1", -6, 17, 0),
        # 1: a low block on the long opening floor, plenty of run-up: hop onto it, roll off.
        obstacle("o1", 10, 13),
        # 2: a gap of 2.5.
        block("c2", 19.5, 31, 0),
        # 3: up onto a ledge one unit high across a short gap; roll off its far end.
        block("c3", 33, 43, 1.0, height=2.0),
        block("c4", 43, 59, 0),
        # 4: a second low block, once the drop is behind.
        obstacle("o2", 50, 53),
        # 5: a last gap, then the home straight to the gate.
        block("c5", 61.5, 95, 0),
    ]
    return {"objects": objs + finish(VICTORY_X + 3) + decor()}


if __name__ == "__main__":
    with open("content/scenes/level2.json", "w") as f:
        json.dump(level(), f, indent=1)
        f.write("\n")
