#!/usr/bin/env python3
"""Writes content/scenes/level16.json (class level4_8, victory x 85), the canyon's last
level: jump tokens and ground that will not hold still.

A jump token floats in a gap too wide for one jump: jump from the edge, tap again while
the ball passes the token, and it jumps again in mid-air. Two such gaps, then a row of
short platforms, each moving when the ball is still a few platforms away.

Every cue is /10: a platform's centre moves 0.156 units per unit of the ball's run. The
tops as the ball meets them (rest = where the cue leaves it):

  c9   23..28.5   floor sinking from x 26 (top 0 -> -2.5): jump off it before it drops
  c12  30.5..34.5 rising from x 26 (top -0.75 -> 2.5): catches the ball low, lifts it
  c14  36.5..40.5 rising from x 32 (top 0 -> 2.5)
  c15  42.5..47   sinking from x 32 (top 2 -> -2.5): the ball drops onto it and sinks
                  with it to the second token gap
  c26  54..58     sinking from x 55 (top 0.5 -> -3.5): the landing after the token
  c23  60..63     a ledge coming down from x 55 (top 1.8 -> 1.0, 2 thick)
  c28  65..68     sinking from x 62 (top 2 -> -3.5)
  c25  70..73     rising from x 55 (top 0.7 -> 2.2, 0.4 thick)
  c31  75..78     coming down from x 62 (top 2.8 -> 1.0, 2 thick)
  c29  80..83     rising from x 62 (top 0.7 -> 2.2, 0.4 thick)
  c32  85..100    the finish block rising from x 62 (top 2 -> 3.5)

Gaps are 2 wide between platforms at nearly one height (a roll-off meets the next side),
so every platform is one jump; the tops alternate up and down by about a unit."""
from level_kit import (THEMES, block, decor_box, finish_gate, jump_token, lamps, pylon, skeleton, text_mesh,
                       write_scene)

TH = THEMES["t2"]
VICTORY_X = 85
TOKEN_RADIUS = 1.0   # a little more than the default 0.75: the tap has a fair window


def tr(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def decor():
    out = [pylon("mesa %d" % i, x, 15 + (i * 41 % 6), -14, 15 + (i % 3) * 7, width=3 + (i % 2) * 2,
                 material=TH["pylon"]) for i, x in enumerate(range(-10, 105, 8))]
    # Gold threads from each token down into the haze, so the token reads as something placed.
    out += [decor_box("token thread %d" % i, [x, y - 4, 0], [0.05, 6, 0.05], TH["edge"])
            for i, (x, y) in enumerate(((11.2, 1.7), (50.8, 0.6)))]
    out += lamps([6, 30, 52, 78], y=7, th=TH)
    return out


def level():
    objs = skeleton("level4_8", TH) + [
        text_mesh("T", "tap again at the token: one more jump", [4, 3.2, 2.5], color=[0.5, 1.0, 0.9, 1],
                  size=0.08),
        tr("f1", -6, 8, 0),
        jump_token("k1", 11.2, 1.7, radius=TOKEN_RADIUS, material=TH["token"]),
        tr("f2", 14.5, 21, 0),
        tr("c9", 23, 28.5, 0),
        tr("c12", 30.5, 34.5, -0.75),
        tr("c14", 36.5, 40.5, 0),
        tr("c15", 42.5, 47, 2),
        jump_token("k2", 50.8, 0.6, radius=TOKEN_RADIUS, material=TH["token"]),
        tr("c26", 54, 58, 0.5),
        tr("c23", 60, 63, 1.8, height=2.0),
        tr("c28", 65, 68, 2.0),
        tr("c25", 70, 73, 0.7, height=0.4),
        tr("c31", 75, 78, 2.8, height=2.0),
        tr("c29", 80, 83, 0.7, height=0.4),
        tr("c32", 85, 100, 2.0),
        # Under the finish block, deep: a ball that misses the last jump meets its side short
        # of the victory x instead of falling under the block past it.
        block("c32 base", 85, 100, 1.5, height=8.0, material=TH["pylon"], edges=False),
    ]
    objs += finish_gate(VICTORY_X + 1, floor=3.5)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level16", level(), TH)
