#!/usr/bin/env python3
"""Writes content/scenes/level34.json (class tmp10, victory x 365): the fading causeway,
the level that opens the endless "invis". From the first tap on, the causeway's stone
(material t7_veil) and its gold rims (t7_veil_rim) fade into the night and come back,
again and again: a fade takes 80 steps to full darkness, holds, and takes 80 back. Fades
start every 481 active steps at first and every 297 from x 200 on, and hold longer the
further the ball gets (the class's schedule by distance).

The fades follow the active steps, and the ball covers 0.16 units a step from x 0, so
where the dark stretches fall along x is known here: `fade_at(x)` replays the class's
cycle. The course is laid with that in mind:
- the vermilion hurdles and the launch pads never fade, so the dark stretches carry
  hurdles on flat stone, and now and then a launch pad that throws the ball over a
  short gap it cannot see;
- gaps and steps stand only where the stone is still clearly lit (fade under 0.35) from
  8 units before them (when they come into view) to their edge, so every gap is seen
  in the light for at least 50 steps;
- every landing has at least 6 units of stone before the next take-off.
In the dark the player keeps the rhythm and reads the hurdles; in the light, the gaps."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_kit as k  # noqa: E402

NAME = "level34"
TH = k.look("t7")
VICTORY_X = 365
UNITS_PER_STEP = 0.16
# (x below, cooldown, duration) of the class's schedule.
SCHEDULE = [(50, 120, 1.40), (75, 120, 1.46), (100, 120, 1.52), (150, 100, 1.58), (200, 85, 1.64),
            (float("inf"), 74, 1.70)]


def fades(until_x):
    """The fade amount (clamped to [0, 1]) after each active step, with the ball's x then."""
    cnt1, cnt2, flag = 70.0, 0.0, False
    out = []
    n = 0
    while True:
        n += 1
        x = n * UNITS_PER_STEP
        if x > until_x:
            return out
        cool, dur = next((c, d) for below, c, d in SCHEDULE if x < below)
        cnt1 += 0.25
        if cnt1 > cool:
            flag, cnt1 = True, 0.0
            cnt2 += 0.0125
        elif flag:
            cnt2 += 0.0125
        else:
            cnt2 -= 0.0125
        if cnt2 > dur:
            flag = False
        cnt2 = max(cnt2, 0.0)
        out.append((x, min(cnt2, 1.0)))


FADES = fades(VICTORY_X + 20)


def darkest(x0, x1):
    """The highest fade while the ball runs from x0 to x1."""
    return max([f for x, f in FADES if x0 <= x <= x1] or [0.0])


def course():
    """Decisions every ~8.5 units; in the light a cycle of gaps and steps, in the dark
    hurdles. Returns the kit's segment list."""
    lit_kinds = [("gap", 2.5), ("hurdle",), ("up",), ("gap", 2.5), ("down",), ("gap", 3.0), ("hurdle",),
                 ("gap", 2.0, 1), ("hurdle",), ("gap", 2.5, -1)]
    s = [("floor", 14)]
    x = 14.0
    i = dark = 0
    while x < VICTORY_X - 14:
        kind = lit_kinds[i % len(lit_kinds)]
        # A gap or a step must be read in the light: from 8 units before it to past it.
        if kind[0] != "hurdle" and darkest(x - 8, x) > 0.35:
            dark += 1
            kind = ("launch",) if dark % 3 == 0 else ("hurdle", 0.8 + 0.1 * (dark % 2))
        else:
            i += 1
        if kind[0] == "gap":
            s += [("gap", kind[1])]
            if len(kind) > 2:
                s += [("step", kind[2])]
            s += [("floor", 7)]
            x += kind[1] + 7
        elif kind[0] == "up":
            s += [("step", 1), ("floor", 7)]
            x += 7
        elif kind[0] == "down":
            s += [("step", -1), ("floor", 7)]
            x += 7
        elif kind[0] == "launch":
            s += [("floor", 2), ("launch", 1.5), ("gap", 2), ("floor", 8)]
            x += 13.5
        else:
            height = kind[1] if len(kind) > 1 else 0.8
            s += [("floor", 1.5), ("hurdle_at", 0, 0.5, height), ("floor", 6.5)]
            x += 8
    return s


def level():
    objs = k.skeleton("tmp10", TH)
    objs[-1]["components"][0].update({"mt": "t7_veil", "mt1": "t7_veil_a", "mt2": "t7_veil_b",
                                      "smt": "t7_veil_rim", "smt1": "t7_veil_rim_a", "smt2": "t7_veil_rim_b"})
    segs, pads = [], []
    x = 0.0
    for seg in course():
        if seg[0] == "launch":
            # A pad of seg[1] units laid in the stone: a floor break filled by the pad.
            segs.append(("gap", seg[1]))
            pads.append((x, x + seg[1]))
        else:
            segs.append(seg)
        if seg[0] in ("floor", "gap", "launch"):
            x += seg[1]
    floors, hurdles, x, top = k.segment_course(segs, 0.0, 0.0)
    floors.append((x, max(x + 20, VICTORY_X + 15), top))
    objs.append(k.block("start", -6, 0, 0, material="t7_veil", edge_material="t7_veil_rim"))
    for i, (x0, x1, t) in enumerate(floors):
        objs.append(k.block("stone %d" % i, x0, x1, t, material="t7_veil", edge_material="t7_veil_rim"))
    for i, (x0, x1) in enumerate(pads):
        floor_top = next(t for (a, b, t) in floors if abs(b - x0) < 1e-6)
        objs.append(k.launch_pad("pad %d" % i, x0, x1, floor_top, material=TH["pad_launch"]))
    for i, (x0, x1, base, h) in enumerate(hurdles):
        objs.append(k.obstacle("hurdle %d" % i, x0, x1, height=h, base=base, material=TH["obstacle"]))
    objs.append(k.text_mesh("T", "the stones fade: keep the rhythm", (7, 3.2, 2.5), color=TH["lamps"][0],
                            size=0.07))
    objs.append(k.text_mesh("T2", "remembered", (VICTORY_X + 2, top + 3.6, 2.5), color=[1.0, 0.85, 0.5, 1],
                            size=0.09))
    objs += k.finish_gate(VICTORY_X + 1, floor=top)
    objs += k.temple_decor(-10, VICTORY_X + 20, TH, seed=1)
    return objs


if __name__ == "__main__":
    k.write_scene(NAME, level(), TH)
