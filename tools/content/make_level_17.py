#!/usr/bin/env python3
"""Writes content/scenes/level17.json (class level4_5_5, victory x 79.5), the first level of
the abyss, and its secret.

The way through:
  c2   13..18     a step sinking from x 8 (/10, top 0.5 -> -0.5, at rest from 14.4)
  c9   23.5..26.5 a bridge that falls away from x 24 (/30, 0.469 per unit run, to centre
                  -10): jump from the end of f3 or its first half unit before it drops,
                  across to f4
  f4b  34.5..38   past a gap in f4 (a gap, not a hurdle: a grazed hurdle kicks the ball on)
  c5   42..52     a pillar rising out of the deep from x 29 (/12, 0.19 per unit; top -6
                  -> 0, 20 tall): the ball jumps down off f4b onto it while it climbs
  c7   54..60     a lift from x 53 (/15; top -1.5 -> 3)
  c8   62.5..68   a lift from x 63 (/15; top -1 -> 1.5)
  f5   70..92     the finish block, a jump up from c8

The secret (the class records it once the ball is above y 6): four gold tokens climb in a
line up from the jump off c8, each at the top of the jump a tap at the one before gives;
after the last the ball tops out near y 8, through a gold ring, under a sign that says
what was found: the secret opens every level and every endless track. A player
who taps as the ball passes the first token sees the second one in front of it, and so on
up; the opening text says to look up, and a gold light hangs over the place. Nothing up
there has a collider: a ladder climbed badly just drops the ball back onto f5 (the band stays
the ball controller's absolute -6..10: the class sets none)."""
from level_kit import (THEMES, block, decor_box, finish_gate, jump_token, lamp, lamps, pylon,
                       skeleton, text_mesh, write_scene)

TH = THEMES["t3"]
VICTORY_X = 79.5
TOKEN_RADIUS = 1.2

# The ladder: each token sits at the top of the jump before it, the first at the top of the
# jump off c8 (taken near x 67.2 from y 0.4), each next 2.14 along and 1.5 up (a fresh
# jump's top). At a jump's top the ball barely moves up or down, so a tap there has the
# most slack. Three good taps already take the ball just over y 6; the fourth token is the
# margin for a person's taps, which lose a little height each (its jump tops out near 8).
LADDER = [(69.4, 1.95), (71.55, 3.45), (73.7, 4.95), (75.85, 6.45)]


def tr(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TH["track"], edge_material=TH["edge"])


def decor():
    # Kelp: thin stalks rising from far below, swaying nowhere (the abyss is still).
    out = [pylon("kelp %d" % i, x, 14 + (i * 29 % 7), -16, 9 + (i % 4) * 5, width=0.35,
                 material=TH["pylon"]) for i, x in enumerate(range(-10, 100, 5))]
    out += [decor_box("deep rock %d" % i, [x, -12, 24], [9, 10 + (i % 3) * 3, 6], TH["pylon"])
            for i, x in enumerate(range(-5, 100, 12))]
    out += lamps([5, 30, 50], y=5, th=TH)
    # The gold glow over the ledge: seen from far below, it is what a curious player looks at.
    out.append(lamp("secret glow", 77, 9.5, [1.0, 0.8, 0.3, 1], intensity=2.4, range_=16))
    return out


def level():
    objs = skeleton("level4_5_5", TH) + [
        text_mesh("T", "the abyss: what shines above is not there by chance", [4, 3.2, 2.5],
                  color=[1.0, 0.85, 0.4, 1], size=0.07),
        tr("f1", -6, 11, 0),
        tr("c2", 13, 18, 0.5),
        tr("f3", 20, 23.5, 0.5),
        tr("c9", 23.5, 26.5, 0.5),
        tr("f4", 27, 32, 0.5),
        tr("f4b", 34.5, 38, 0.5),
        tr("c5", 42, 52, -6.0, height=20.0),
        tr("c7", 54, 60, -1.5),
        tr("c8", 62.5, 68, -1.0),
        # Deep, so that a ball that misses the last jump meets its side short of the victory x.
        tr("f5", 70, 92, 1.0, height=8.0),
    ]
    objs += [jump_token("secret token %d" % (i + 1), x, y, radius=TOKEN_RADIUS, material="t3_secret")
             for i, (x, y) in enumerate(LADDER)]
    objs += [
        # Where the ladder's last jump tops out (y about 8): a gold ring to fly through and
        # the sign, seen only from up there. Decor only: a ball that falls short is not hurt.
        decor_box("secret ring top", [78, 9.1, 0], [1.6, 0.12, 0.12], "t3_secret"),
        decor_box("secret ring bottom", [78, 6.9, 0], [1.6, 0.12, 0.12], "t3_secret"),
        text_mesh("secret sign", "secret found: all levels and tracks open",
                  [80, 8.4, 2.5], color=[1.0, 0.85, 0.4, 1], size=0.045, grown=True),
    ]
    objs += finish_gate(VICTORY_X + 1, floor=1.0)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level17", level(), TH)
