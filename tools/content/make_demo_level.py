#!/usr/bin/env python3
"""Writes content/scenes/level1.json, the first level: a short run that teaches the
jump (a block rising in the way), a sliding platform over a gap, a sinking floor and
a lift up to the finish. Geometry is laid out here so that the numbers stay in one
place; the choreography is the level script's cue table (class level4). Run from the
repository root."""
import json

DEPTH = 3.0


def block(name, x0, x1, top, height=1.0, material="track", collider=True, y_center=None, edges=True):
    """A box spanning x0..x1 whose top is at `top` (or centred at y_center)."""
    cy = y_center if y_center is not None else top - height / 2
    comps = [{"type": "MeshRenderer", "mesh": "cube", "material": material}]
    if collider:
        comps.insert(0, {"type": "BoxCollider"})
    o = {"name": name, "position": [round((x0 + x1) / 2, 4), round(cy, 4), 0],
         "scale": [round(x1 - x0, 4), height, DEPTH], "components": comps}
    if edges:
        # Glowing rims along both sides of the top face; children move with their block.
        w = x1 - x0
        o["children"] = [
            {"name": name + " rim " + side, "layer": 2,
             "position": [0, 0.5 - 0.03 / height, z], "scale": [1, 0.06 / height, 0.06 / DEPTH],
             "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "track_edge"}]}
            for side, z in (("near", -0.49), ("far", 0.49))]
        del w
    return o


def finish_gate(x, floor=0):
    """The finish gate past the victory x: two glowing posts and a beam over the track, and its
    light; `floor` is the height of the track under it."""
    gate = {"name": "Cube finish", "position": [x, floor, 0], "children": [
        {"name": "finish post near", "layer": 2, "position": [0, 1.6, -1.75], "scale": [0.25, 3.2, 0.25],
         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "gate"}]},
        {"name": "finish post far", "layer": 2, "position": [0, 1.6, 1.75], "scale": [0.25, 3.2, 0.25],
         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "gate"}]},
        {"name": "finish beam", "layer": 2, "position": [0, 3.3, 0], "scale": [0.25, 0.25, 3.75],
         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "gate"}]}]}
    glow = {"name": "finish glow", "position": [x, floor + 2, -1.5],
            "components": [{"type": "PointLight", "color": [1.0, 0.9, 0.5, 1], "intensity": 2.5, "range": 12}]}
    return [gate, glow]


def decor():
    out = []
    # Far pylons for depth and motion: tall thin glowing columns behind the track.
    for i, x in enumerate(range(-10, 110, 9)):
        h = 6 + (i * 37 % 7)
        out.append({"name": "pylon %d" % i, "layer": 2, "position": [x, h / 2 - 4, 14 + (i % 3) * 5],
                    "scale": [0.5, h, 0.5],
                    "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "pylon"}]})
    out.append({"name": "lamp a", "position": [10, 6, -3],
                "components": [{"type": "PointLight", "color": [0.4, 0.7, 1.0, 1], "intensity": 1.6, "range": 30}]})
    out.append({"name": "lamp b", "position": [45, 6, -3],
                "components": [{"type": "PointLight", "color": [1.0, 0.35, 0.8, 1], "intensity": 1.6, "range": 30}]})
    out.append({"name": "lamp c", "position": [75, 7, -3],
                "components": [{"type": "PointLight", "color": [1.0, 0.85, 0.4, 1], "intensity": 1.8, "range": 30}]})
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
        {"name": "level", "components": [{"type": "level4"}]},
        # Opening message: grows once the ball passes x 10, shrinks after 25.
        {"name": "T", "position": [18, 2.4, 2.5], "scale": [0, 0, 0],
         "components": [{"type": "TextMesh", "text": "tap to jump", "characterSize": 0.1,
                         "color": [0.7, 0.95, 1.0, 1], "anchor": "center", "bold": True}]},
        block("c1", -6, 30, 0),
        # Rises out of the floor once the ball passes x 7; jump it.
        block("c2", 13.5, 14.5, 0, height=1.0, material="obstacle", y_center=-0.5),
        # A raised platform sliding right from x 23 on: jump onto it, ride it, jump off its
        # far end over the gap to c4.
        block("c3", 30, 38, 1.0),
        block("c4", 41, 50, 0),
        # Sinks half a unit from x 44: drop onto it, then jump the gap to the lift.
        block("c6", 50, 58, 0),
        # A lift rising from x 55: land on it and ride up, then drop to the finish.
        block("c7", 60, 72, 0),
        block("c8", 72, 95, 0),
    ]
    return {"objects": objs + finish_gate(78) + decor()}


if __name__ == "__main__":
    with open("content/scenes/level1.json", "w") as f:
        json.dump(level(), f, indent=1)
        f.write("\n")
