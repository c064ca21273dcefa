#!/usr/bin/env python3
"""Writes content/scenes/level5.json (class level4_5): a gate that sinks just in
time, a lift rising out of a pit, a ledge rising to meet it, an escalator of four
steps that climbs while the ball climbs it, and a ledge sinking to meet the ball before
the finish. Every moving block is something to jump onto, off or over; none meets a
static block at the same height under a running ball. Run from the repository root.

Motion reminder: a cue moves the object's centre at speed/400 units per physics step
while the ball runs 0.16 units per step, so a /10 cue travels 0.156 units per unit the
ball runs and a /5 cue half that."""
from level_kit import block, finish_gate, lamp, pylon, skeleton, write_scene


def decor():
    # Far pylons climbing with the track: the skyline rises where the escalator does.
    out = [pylon("pylon %d" % i, x, 6 + (i * 37 % 7) + (3 if 50 <= x <= 90 else 0), -4, 14 + (i % 3) * 5)
           for i, x in enumerate(range(-10, 110, 8))]
    lamps = [("lamp a", 8, 6, [0.4, 0.7, 1.0, 1]), ("lamp b", 32, 6, [1.0, 0.35, 0.8, 1]),
             ("lamp c", 58, 9, [0.5, 1.0, 0.7, 1]), ("lamp d", 78, 10, [1.0, 0.85, 0.4, 1])]
    for name, x, y, c in lamps:
        out.append(lamp(name, x, y, c, intensity=1.7))
    return out


# The escalator: four 1-high steps whose centres rise at 0.0125 units per step to
# 1, 2, 3, 4 (cues at x 46..49). Each starts START_DROP below its target so the whole
# flight is still climbing under the ball.
STEP_X = [(54, 58.5), (58.5, 63), (63, 67.5), (67.5, 72)]
START_DROP = 2.0


def level():
    objs = skeleton("level4_5") + [
        # A warm-up gap.
        block("c0", -6, 8, 0),
        block("c1", 10, 30, 0),
        # A gate across the track sinking from x 16 (centre 1 -> -1) into the floor: it
        # looks shut until the last moment and is just below the floor when the ball
        # reaches it (top at floor height by x 28.2).
        block("c2", 28.9, 29.7, 1.9, height=1.8, material="obstacle"),
        # A lift rising out of the pit from x 23 (centre -2.5 -> 1): jump the gap onto it
        # while it is still near floor height, ride it up.
        block("c4", 32.6, 44.5, -2.0),
        # A ledge climbing out of the next gap from x 37 (top -0.5 -> 1.5, at rest from
        # x 49.8): still a little below the lift's top when the ball jumps across to it, too
        # high by then to be reached by falling off the lift.
        block("c12", 46.8, 53, -0.5),
    ]
    for name, (x0, x1), target in zip(("c5", "c6", "c7", "c8"), STEP_X, (1, 2, 3, 4)):
        objs.append(block(name, x0, x1, target + 0.5 - START_DROP))
    objs += [
        # A ledge sinking from x 66 (centre 4.5 -> 3): jump off the top step onto it.
        block("c9", 75, 82, 5.0),
        block("c11", 82.4, 100, 3.5),
    ]
    objs += finish_gate(87, 3.5)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level5", level())
