#!/usr/bin/env python3
"""Writes content/scenes/level1.json, the first level: a short run that teaches the
jump (a block rising in the way), a sliding platform over a gap, a sinking floor and
a lift up to the finish. Geometry is laid out here so that the numbers stay in one
place; the choreography is the level script's cue table (class level4). Run from the
repository root."""
from level_kit import block, finish_gate, lamp, pylon, skeleton, text_mesh, write_scene


def decor():
    # Far pylons for depth and motion: tall thin glowing columns behind the track.
    out = [pylon("pylon %d" % i, x, 6 + (i * 37 % 7), -4, 14 + (i % 3) * 5) for i, x in enumerate(range(-10, 110, 9))]
    out.append(lamp("lamp a", 10, 6, [0.4, 0.7, 1.0, 1]))
    out.append(lamp("lamp b", 45, 6, [1.0, 0.35, 0.8, 1]))
    out.append(lamp("lamp c", 75, 7, [1.0, 0.85, 0.4, 1], intensity=1.8))
    return out


def level():
    objs = skeleton("level4") + [
        # Opening message: grows from the load, so it is read before the first jump; shrinks
        # once the ball is past x 25.
        text_mesh("T", "tap to jump", [4, 2.4, 2.5]),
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
    return objs + finish_gate(78) + decor()


if __name__ == "__main__":
    write_scene("level1", level())
