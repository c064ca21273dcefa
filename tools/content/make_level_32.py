#!/usr/bin/env python3
"""Writes content/scenes/level32.json (class level40, victory at x 761): the last climb of
the numbered series, from the sunset over the citadel down into the deep and on through
the night until the road itself fades. Run from the repository root.

The way: a warm-up of plain jumps; a first run of pillars that shoot up out of the haze as
the ball nears them (the class grows each one once the ball is 14 units short of it), a
rest, a second run of pillars; the drop into the deep down a staircase of tiles that sink
into place as the ball comes, a step sliding out to close the hole in it, a gate rising
through a lift that comes up out of the dark, and a second lift a step higher; a third and
a fourth run of pillars and three short floors; then, past x 560, the road fades out and back
again and again (the track's look goes to nothing, its rims to a faint glow) over its
gaps: learnt while they show, run from memory while they do not.

Every landing is long and flat (7 units or more before and after each gap) and every gap lies
between floors of one height, with no hurdles: a ball that clips a corner keeps extra speed
for the rest of the run and every later jump would have to be timed to it.

Motion: a cue of speed S moves a centre S/400 units per physics step while the ball runs
0.16: /30 moves 0.47 units per unit the ball runs. A growth cue of /60 adds 0.15 to a
pillar's y scale per step. A jump lifts the ball 1.54 and carries it 4.3 along x on the
flat. Gaps: 2.2 between floors of one height, 1.5 up a step of one.

Every pillar is a parent (the object the cue grows) standing deep in the haze with one
block on it; the class scales the parent's y up to its target (3, 5, 5.4 or 7), and the
block's height is chosen so that the grown pillar's top lands at its run's floor height.
"""
from level_kit import (DEPTH, block, decor_box, finish_gate, jump_token, lamp, launch_pad, look, obstacle,
                       pylon, skeleton, text_mesh, write_scene)

VICTORY_X = 761
TH = look("t6")
ED, OB = TH["edge"], TH["obstacle"]
MT = "t6_road"          # the track's shared look: the class's stages and the cycle rewrite it
GHOST = "t6_road_rim"   # the rims past x 560, faded with the track by the cycle
PILLAR_DEPTH = 10.0     # a grown pillar reaches this far down into the haze
PILLAR_RISE = 8.0       # and it rises this far as it grows


def b(name, x0, x1, top, height=1.0, edge=ED):
    return block(name, x0, x1, top, height=height, material=MT, edge_material=edge)


def pillar(name, x0, x1, top, target):
    """A pillar the class grows to y scale `target` as the ball comes within 14 units:
    its top rises PILLAR_RISE to `top`. The rims are sized for the grown scale."""
    h0 = PILLAR_DEPTH / target
    s0 = (PILLAR_DEPTH - PILLAR_RISE) / h0
    cx = round((x0 + x1) / 2, 4)
    rim_h = 0.06 / (h0 * target)
    child = {"name": name + " stone", "position": [0, round(h0 / 2, 4), 0],
             "scale": [round(x1 - x0, 4), round(h0, 4), DEPTH],
             "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "cube", "material": MT}],
             "children": [
                 {"name": name + " rim " + side, "layer": 2, "position": [0, round(0.5 - rim_h / 2, 5), z],
                  "scale": [1, round(rim_h, 5), round(0.06 / DEPTH, 4)],
                  "components": [{"type": "MeshRenderer", "mesh": "cube", "material": ED}]}
                 for side, z in (("near", -0.49), ("far", 0.49))]}
    return {"name": name, "position": [cx, round(top - PILLAR_DEPTH, 4), 0], "scale": [1, round(s0, 4), 1],
            "children": [child]}


def pillar_run(x, base, pillars, width=5.0):
    """Pillars one after the other from x: a target of 3 tops out at `base`, 5 one unit
    higher, 7 two higher. The gap before each suits the step: 1.5 up, 2.0 level, 2.4 down."""
    out, prev = [], None
    for name, target in pillars:
        top = round(base + (target - 3) / 2, 3)
        if prev is not None:
            d = top - prev
            x += 1.5 if d > 0.01 else (2.0 if d > -0.01 else 2.4)
        out.append(pillar(name, x, x + width, top, target))
        x += width
        prev = top
    return out, x


def mover(name, x0, x1, centre, rises, travel, material=MT, height=1.0, edges=True):
    """A block whose cue takes its centre to `centre`; it starts `travel` below (rises) or
    above (sinks) it."""
    start = centre - travel if rises else centre + travel
    return block(name, x0, x1, start + height / 2, height=height, material=material, edge_material=ED,
                 edges=edges)


def warm_up():
    return [
        b("f0", -6, 20, 0),
        b("f1", 22.2, 34, 0),
        b("f2", 36.2, 48, 0),
        b("f3", 50.2, 62, 0),
    ]


# (name, growth target) in the order the pillars stand
RUN1 = [("c30", 3), ("c31", 5), ("c32", 7), ("c33", 5), ("c34", 7), ("c35", 3), ("c36", 5)]
RUN2 = [("c43", 3), ("c44", 3), ("c45", 5.4), ("c39", 3), ("c46", 3), ("c41", 5), ("c42", 3)]
RUN3 = [("c47", 5), ("c48", 3), ("c49", 5), ("c51", 3), ("c50", 5), ("c52", 7), ("c53", 5)]
RUN4 = [("c54", 3), ("c55", 5), ("c56", 7), ("c57", 5), ("c58", 3), ("c59", 3), ("c60", 5)]
GAP = 2.2   # between floors of one height: a jump clears it with room to spare either side


def pillar_run(x, top, pillars, width=8.0):
    """Pillars one after the other from x, all grown to the same top with a level gap
    between them: every landing is flat and long, whatever the growth target."""
    out = []
    for name, target in pillars:
        out.append(pillar(name, x, x + width, top, target))
        x += width + GAP
    return out, x - GAP


def climb():
    out, x = pillar_run(64.2, 0, RUN1)
    out.append(b("r1", x + GAP, 160, 0))                  # rest
    p2, x = pillar_run(162.2, 0, RUN2)
    out += p2
    out.append(b("f7", x + GAP, 244.8, 0))
    return out


# The staircase into the deep: (name, x0, x1, final centre, travel). All sink from ball x 243
# (/30, 0.47 units per unit the ball runs) and settle well before the ball comes; the ball
# rolls off each onto the next, 1.5 or 2 lower, and lands a couple of units in.
STAIRS = [("c77", 247, 256, -0.5, 1.0), ("c73", 256, 262, -2, 3.0), ("c74", 262, 268, -3.5, 4.0),
          ("c75", 268, 274, -5, 4.0), ("c76", 274, 280, -7, 5.0), ("c79", 289, 295, -8.5, 5.0),
          ("c80", 295, 301, -10, 6.0), ("c81", 301, 307, -11.5, 6.0)]


def deep():
    out = []
    for name, x0, x1, c, travel in STAIRS:
        out.append(mover(name, x0, x1, c, False, travel))
    out += [
        # The step slides out from under c76 (centre x 282 -> 284.5 from ball x 272) to close
        # the hole between c76 and c79; its top is 0.1 over c79's so the ball rolls down onto it.
        block("c83", 277.5, 286.5, -7.9, material=MT, edge_material=ED),
        # The gate over c86 rises up through it from ball x 268 to hang with its underside
        # at -11.3: the ball runs under it on c86 (top -14.2).
        mover("c82", 312, 312.5, -10.3, True, 6.0, material=OB, height=2, edges=False),
        # Two lifts rise out of the dark: c86 (top -14.2, from x 283; the ball drops onto
        # it off c81) and c87 (top -13.2, from x 286: a step of one, jumped).
        mover("c86", 307, 316, -14.7, True, 5.0),
        mover("c87", 317.5, 328, -13.4, True, 5.0, height=0.4),
        b("f10", 330.2, 342, -13.2),
    ]
    return out


def night():
    out, x = pillar_run(344.2, -13.2, RUN3)
    out.append(b("f11", x + GAP, 432, -13.2))
    p4, x = pillar_run(434.2, -13.2, RUN4)
    out += p4
    out += [b("f12", x + GAP, 520, -13.2), b("f13", 522.2, 538, -13.2), b("f14", 540.2, 558, -13.2)]
    return out


# The road past x 560: floors of 11 with a level gap between them, the last one running on
# past the gate.
FADING_FROM, FADING_PIECE, FADING_LAST = 560.2, 11.0, 748.0


def fading():
    """Past x 560 the road fades; only the rims' glow and memory show where the gaps are."""
    out, x, k = [], FADING_FROM, 16
    while x < FADING_LAST:
        out.append(b("f%d" % k, x, x + FADING_PIECE, -13.2, edge=GHOST))
        x += FADING_PIECE + GAP
        k += 1
    out.append(b("f%d" % k, x, 775, -13.2, edge=GHOST))
    return out


def decor():
    out = []
    for i, x in enumerate(range(-10, 780, 10)):
        base = -10 if x < 240 else -24
        out.append(pylon("pylon %d" % i, x, 16 + (i * 37 % 9), base, 14 + (i % 3) * 6, material=TH["pylon"]))
    out += [decor_box("deep %d" % i, [x, -17, 3], [6, 0.2, 4], ED) for i, x in enumerate(range(250, 330, 9))]
    for i, x in enumerate(range(6, 770, 40)):
        y = 9 if x < 250 else -6
        out.append(lamp("lamp %d" % i, x, y, TH["lamps"][i % len(TH["lamps"])], intensity=1.8))
    return out


# The seven looks of the track: the citadel's ivory marble, rose, violet, the deep's old
# gold, moonlit silver, the night's blue and the pale glass the road turns to before it fades.
LOOKS = [
    ([0.40, 0.31, 0.28, 1], [0.10, 0.05, 0.05, 1]),
    ([0.55, 0.25, 0.24, 1], [0.32, 0.08, 0.08, 1]),
    ([0.36, 0.18, 0.42, 1], [0.24, 0.06, 0.32, 1]),
    ([0.42, 0.30, 0.08, 1], [0.36, 0.22, 0.02, 1]),
    ([0.34, 0.36, 0.42, 1], [0.16, 0.18, 0.26, 1]),
    ([0.10, 0.18, 0.45, 1], [0.04, 0.10, 0.42, 1]),
    ([0.40, 0.62, 0.70, 1], [0.14, 0.36, 0.46, 1]),
]
INVISIBLE = ([0.40, 0.62, 0.70, 0], [0, 0, 0, 0])
# The sky: sunset, violet dusk, night, and the dark teal over the fading road.
SKIES = [[0.62, 0.36, 0.34, 1], [0.34, 0.18, 0.36, 1], [0.05, 0.05, 0.14, 1], [0.02, 0.10, 0.12, 1]]


def materials():
    def mat(c, e):
        return {"color": c, "emission": e, "transparent": True, "smoothness": 0.5}
    mats = {MT: mat(*LOOKS[0]), MT + "_inv": mat(*INVISIBLE)}
    for i, look_ in enumerate(LOOKS):
        mats["%s%d" % (MT, i + 1)] = mat(*look_)
    bright = {"color": [1.0, 0.82, 0.4, 1], "emission": [1.6, 1.2, 0.4, 1], "shader": "unlit"}
    mats[GHOST] = dict(bright)
    mats[GHOST + "1"] = dict(bright)
    mats[GHOST + "2"] = {"color": [0.16, 0.13, 0.07, 1], "emission": [0.26, 0.2, 0.07, 1], "shader": "unlit"}
    return mats


def level():
    objs = skeleton("level40", TH)
    # The ball fades the stage material at death and restores it from the first look.
    objs[0]["overrides"] = [{"type": "ball_script", "mt": MT, "mt_default": MT + "1"}]
    comp = {"type": "level40", "mt": MT, "mtINV": MT + "_inv", "smt": GHOST, "smt1": GHOST + "1",
            "smt2": GHOST + "2"}
    for i in range(7):
        comp["mt%d" % (i + 1)] = "%s%d" % (MT, i + 1)
    for i, sky in enumerate(SKIES):
        comp["c%d" % (i + 1)] = sky
    objs[7]["components"] = [comp]
    objs += [
        text_mesh("T", "the last climb", [4, 3.2, 2.5], color=(1.0, 0.85, 0.6, 1)),
        text_mesh("T2", "learn the road while you can see it", [4, 2.4, 2.5], color=(1.0, 0.75, 0.55, 1),
                  size=0.07),
        text_mesh("T3", "the numbered road is yours", [763, -10.2, 2.5], color=(0.7, 0.95, 1.0, 1)),
    ]
    objs += warm_up() + climb() + deep() + night() + fading()
    objs += finish_gate(VICTORY_X + 2, -13.2)
    return objs + decor()


if __name__ == "__main__":
    th = dict(TH)
    th["materials"] = dict(TH["materials"], **materials())
    write_scene("level32", level(), th)
