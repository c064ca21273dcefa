#!/usr/bin/env python3
"""Writes content/scenes/level14.json (class level24, victory x 124), the canyon's pillar
run and the preview of the endless "pillars": the track is a row of stone pillars that
rise out of the haze as the ball comes, each with a hanging block (the PLR groups' upper
block) that drops over its middle. The ball lands on a pillar, rolls under the hanging
block (a jump there hits it) and jumps from the pillar's far end across the next gap.

The PLR groups slide their lower block up and their upper block down at speed 30 (0.469
units per unit of the ball's run), to centres y0 + a and y0 + b:

  PLR_U (0.3, 5.7)   PLR_U1 (0, 5.4)   PLR_D (-3, 2.9)   PLR_D1 (-2.5, 2.9)

so the room between the pillar's top and the hanging block's underside is b - a minus half
of both heights. Each pillar is laid from its top (where it comes to rest) and the room
wanted under its hanging block; the group's y0 and the blocks' heights follow.

The room is 1.5 (1.9 for PLR_D, whose blocks end 5.9 apart): the ball (1 high) rolls
under it, a jump's top (2.6 over the floor) does not fit. Every group starts as the ball
is 8 units short of its pillar: the pillar comes to rest 2.7 units before the ball gets there
and its hanging block 1.6 before, so the player sees both move and lands on still stone.

The class's one cue slides c3 down to centre 5 at speed 3.5 (0.055 units per unit run)
from x 12: a vast slab of rock over the last stretch that sinks all the way through the
level, from centre 11 to 5 by x 121.7. Over the finish block (top 2) its underside comes
down to 4: a jump under it there is a death, so the level ends with the ball rolling
under the closing rock and out to the gate."""
from level_kit import (THEMES, block, decor_box, finish_gate, group, lamps, pylon, skeleton, text_mesh,
                       write_scene)

TH = THEMES["t2"]
VICTORY_X = 124

# Where each PLR class sends its lower (c1) and upper (c2) block, as offsets from y0.
PLR = {"PLR_U": (0.3, 5.7), "PLR_U1": (0, 5.4), "PLR_D": (-3, 2.9), "PLR_D1": (-2.5, 2.9)}

PILLAR_H = 5.0      # the pillars' height (they reach down into the haze)
RISE = 2.5          # how far below its rest each pillar starts
DROP = 3.0          # how far above its rest each hanging block starts
LEAD = -8           # groups start when the ball is 8 units short of the pillar

# (class, x0, x1, rest top, hanging block's x span relative to x0)
PILLARS = [
    ("PLR_U", 7.5, 13.5, 0.0, (2.0, 4.0)),
    ("PLR_U1", 16, 22, 1.0, (1.5, 3.5)),
    ("PLR_D", 24.5, 30.5, 0.5, (2.0, 4.0)),
    ("PLR_D1", 33, 39, 1.5, (1.5, 3.5)),
    ("PLR_U", 41.5, 47.5, 0.5, (2.0, 4.0)),
    ("PLR_U1", 50, 56, 1.5, (2.0, 3.5)),
    ("PLR_D", 58.5, 64.5, 2.5, (1.5, 3.5)),
    ("PLR_U", 67, 73, 1.5, (2.0, 4.0)),
    ("PLR_D1", 75.5, 81.5, 2.0, (1.5, 3.5)),
    ("PLR_U1", 84, 90, 1.0, (2.0, 4.0)),
    ("PLR_U", 92.5, 98.5, 2.0, (1.5, 3.5)),
    ("PLR_D", 101, 107, 1.0, (2.0, 4.0)),
]


def pillar(name, cls, x0, x1, top, hang):
    a, b = PLR[cls]
    room = 1.9 if cls == "PLR_D" else 1.5
    y0 = top - PILLAR_H / 2 - a                 # c1 rests with its top at `top`
    hang_h = 2 * (y0 + b - (top + room))        # c2 rests with its underside at top + room
    c1 = block("c1", 0, x1 - x0, top - y0 - RISE, height=PILLAR_H, material=TH["track"],
               edge_material=TH["edge"])
    c2 = block("c2", hang[0], hang[1], b + DROP + hang_h / 2, height=hang_h, material=TH["obstacle"],
               edges=False)
    return group(name, cls, x0, round(y0, 4), {"c1": c1, "c2": c2}, start_x=LEAD)


def decor():
    # Tall thin stone needles far off: the pillars' country.
    out = [pylon("needle %d" % i, x, 16 + (i * 37 % 7), -14, 14 + (i % 4) * 6, width=1.2 + (i % 3) * 0.6,
                 material=TH["pylon"]) for i, x in enumerate(range(-10, 140, 7))]
    out += [decor_box("mesa %d" % i, [x, -4, 40], [14, 10 + (i % 3) * 4, 6], TH["pylon"])
            for i, x in enumerate(range(0, 140, 20))]
    out += lamps([10, 45, 80, 115], y=8, th=TH)
    return out


def level():
    objs = skeleton("level24", TH) + [
        text_mesh("T", "pillars rise, stones fall: roll under, jump after", [4, 3.4, 2.5],
                  color=[1.0, 0.8, 0.5, 1], size=0.075),
        block("f0", -6, 5, 0, material=TH["track"], edge_material=TH["edge"]),
    ]
    objs += [pillar("pillar %d" % (i + 1), *p) for i, p in enumerate(PILLARS)]
    objs += [
        # Deep, so that a ball that misses the last jump meets its side.
        block("f13", 109.5, 132, 2.0, height=8.0, material=TH["track"], edge_material=TH["edge"]),
        # The closing rock: 2 thick, its centre from 11 down to 5.
        block("c3", 100, 121, 12, height=2.0, material=TH["pylon"], edges=False),
    ]
    objs += finish_gate(VICTORY_X + 1, floor=2.0)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level14", level(), TH)
