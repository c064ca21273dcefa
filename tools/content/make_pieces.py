#!/usr/bin/env python3
"""Writes the endless piece library: content/templates/pieces/NNN.json for every name of the
lists in endless_lists.py plus the start pieces 905 and 910, the stage lists of the nine
endless scenes (tools/content/endless_stages.json) and the piece table
(tools/content/endless_pieces.json: family, difficulty level, lists, which checks apply).

Each family has its own shapes, all from piece_kit:
- normal / hard: blocks on a plain track - hurdles, gaps, steps and the moving blocks of the
  P groups (rising hurdles, sinking walls, floors that drop away, bridges that rise, gates);
- pillar: stepping stones on columns over the void, closing pillars (PLR groups), launch pads
  across chasms, and a group of pillars hanging from the sky as the piece's first child;
- wall: walls four columns thick that crack open in a wave as the ball comes (CRK groups);
- invis (drawn by the invisible, dark and spin modes): beats in an even rhythm that a player
  can keep when the track fades or turns - stepping tiles, hurdles, floating jump tokens;
- inverse: a tunnel with a floor and a ceiling, gravity pads, and blocks that jump from one
  side to the other (INV groups); it must be passable entering on either side.
Difficulty rises with the number of decisions in a row and shorter run-ups, never with a
narrower window. A piece's recipe is drawn from a generator seeded by its name (and a salt
in SALT when a draw had to be replaced); no two pieces lay the same sequence.

Run from the repository root."""
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import endless_lists  # noqa: E402
from piece_kit import (BLOCK, PILLAR, TRACK, Piece, box, empty, write_json)  # noqa: E402

OUT = os.environ.get("ZORV_CONTENT_OUT", "content")
TOOLS_OUT = os.environ.get("ZORV_TOOLS_OUT", os.path.join("tools", "content"))

# Names whose first draw was replaced (by the piece checks): name -> salt.
SALT = {"006": 1, "061": 1, "063": 2, "081": 1, "099": 1, "122": 1, "136": 1, "155": 2, "163": 1}


def rng_for(name):
    return random.Random(int(name) * 7919 + 104729 * SALT.get(name, 0))


def lead_for(level, r, tight=0.0):
    """Run-up from the end of one obstacle to the next: generous at level 1, about 5 at
    level 6. A jump lands about 1.8 past a hurdle and takes off about 1.7 before the next, so
    5 units leave some 9 steps of slack; below that two jumps fuse into one decision."""
    return round(max(5.0, 7.2 - 0.45 * (level - 1) - tight) + r.uniform(0, 0.6), 1)


def decisions_for(level, r):
    return max(1, int(round(level + r.uniform(-0.4, 0.6))))


# ----------------------------------------------------------------------------- normal / hard

def normal_element(p, kind, level, r, lead):
    if kind == "hurdle":
        p.hurdle(lead, r.choice([0.5, 0.6, 0.7, 0.8]))
    elif kind == "gap":
        p.gap(lead, round(r.uniform(1.6, 2.6 if level < 4 else 3.0), 1))
    elif kind == "step_up":
        p.step(lead, 1.0, round(r.choice([0.0, 1.0, 1.5]), 1))
    elif kind == "step_down":
        p.step(lead, -1.0, round(r.uniform(1.8, 2.8), 1))
    elif kind == "riser":
        cls = r.choice(["P1", "P23", "P20"])
        p.riser(lead, r.choice([0.6, 0.7]), {"P1": 8.0, "P23": 6.5, "P20": 5.5}[cls], cls)
    elif kind == "lower":
        cls = r.choice(["P2", "P21"])
        p.lowering_wall(lead, r.choice([0.6, 0.7]), 8.5, cls)
    elif kind == "popup":
        p.popup(lead, 0.7, 4.6)
    elif kind == "drop":
        p.dropping_floor(lead, round(r.uniform(1.8, 2.6), 1), 9.5, r.choice(["P17", "P18"]))
    elif kind == "bridge":
        p.lift_bridge(lead, round(r.uniform(3.0, 4.0), 1), 7.5, 1.0)
    elif kind == "gate":
        p.gate(lead, 1.0, 10.0, tail=0.0)
        p.hurdle(max(3.0, lead - 1.0), 0.6)
    elif kind == "switch":
        p.switch(lead, 8.0, space=round(r.uniform(2.5, 3.5), 1))
    elif kind == "bar":
        # A low bar hanging over the track right after a hurdle: land before it.
        p.hurdle(lead, 0.6)
        p.hanging(3.4, round(r.uniform(1.5, 2.5), 1), 1.6)
    else:
        raise ValueError(kind)


NORMAL_KINDS = ["hurdle", "gap", "riser", "step_up", "lower", "drop", "bridge", "gate", "switch", "popup",
                "step_down", "bar"]
EASY_KINDS = {"hurdle", "gap", "riser", "step_up", "step_down", "lower", "bridge"}


def normal_series(names):
    """Series of the normal/hard names: runs of consecutive numbers; each series has a theme."""
    series, cur, last = {}, -1, None
    for n in names:
        i = int(n)
        if last is None or i != last + 1:
            cur += 1
        series[n] = cur
        last = i
    return series


def make_normal(name, info, series):
    r = rng_for(name)
    level = info["level"]
    hard = info["family"] == "hard"
    p = Piece(name)
    p.floor(r.choice([1.5, 2.0, 2.5]))
    theme = NORMAL_KINDS[series % len(NORMAL_KINDS)]
    n = decisions_for(level, r) + (1 if hard and level >= 5 else 0)
    pool = [k for k in NORMAL_KINDS if level >= 2.5 or k in EASY_KINDS]
    if theme not in pool:
        theme = pool[series % len(pool)]
    heights = 0.0
    for _ in range(4 * n):
        if p.decisions >= n:
            break
        kind = theme if (p.decisions % 2 == 0) else r.choice(pool)
        # Keep the track near its entry height: a climb is followed by a descent.
        if kind == "step_up" and heights >= 1:
            kind = "step_down"
        if kind == "step_down" and heights <= -1:
            kind = "step_up"
        heights += {"step_up": 1, "step_down": -1}.get(kind, 0)
        normal_element(p, kind, level, r, lead_for(level, r, 0.4 if hard else 0.0))
    return p.finish(r.choice([2.0, 2.5, 3.0]))


# ----------------------------------------------------------------------------- pillar

def make_pillar(name, info):
    r = rng_for(name)
    level = info["level"]
    p = Piece(name)
    p.floor(1.5)
    n = decisions_for(level, r) + 1
    hang_spans = []
    first_hang = r.randint(0, max(0, n - 2))
    i = 0
    while p.decisions < n:
        kind = r.choice(["islands", "islands", "plr", "launch"] if level >= 2 else ["islands", "plr"])
        lead = lead_for(level, r)
        if kind == "islands":
            k = 1 if level < 3 else r.choice([1, 2])
            widths = [round(r.uniform(2.0, 3.2), 1) for _ in range(k)]
            gaps = [round(r.uniform(1.6, 2.6), 1) for _ in range(k)]
            rise = [r.choice([0, 0, 1, -1]) for _ in range(k)]
            if p.y + sum(rise) > 1:
                rise = [-abs(v) for v in rise]
            if p.y + sum(rise) < -1:
                rise = [abs(v) for v in rise]
            p.floor(max(1.0, lead - 3.0))
            p.islands(widths, gaps, rise)
        elif kind == "plr":
            p.closing_pillars(lead, 0.7, 7.0, r.choice(["PLR_U", "PLR_U1", "PLR_D", "PLR_D1"]))
        else:
            # A launch pad at the edge of a chasm throws the ball across to a column a unit higher.
            p.launch_pad(lead, 1.0, 13.0)
            p.islands([round(r.uniform(2.6, 3.4), 1)], [round(r.uniform(3.0, 3.8), 1)],
                      [1 if p.y <= 0 else -1])
        if i == first_hang or (level >= 4 and i == n - 1 and len(hang_spans) < 2):
            # A flat stretch under a pillar hanging from the sky: the first child's pillars.
            p.floor(2.5)
            x0 = p.x
            w = round(r.uniform(1.5, 2.5), 1)
            p.floor(w + 2.0)
            hang_spans.append((x0, x0 + w, p.y))
        i += 1
    root = p.finish(2.0)
    # The hanging pillars, in a group that is the first child: their undersides hang 4.5
    # above the floor top, so moved by -2 a grounded ball still passes (a jump under them
    # does not), moved up they are out of reach.
    kids = []
    for j, (x0, x1, y) in enumerate(hang_spans):
        kids.append(box("%s hanging pillar %d" % (name, j + 1), x0, x1, y + 0.5 + 4.0, y + 0.5 + 12.0, BLOCK))
    group = empty("%s pillars" % name, 0, 0, kids)
    root["children"].insert(0, group)
    return root


# ----------------------------------------------------------------------------- wall

def make_wall(name, info):
    r = rng_for(name)
    level = info["level"]
    p = Piece(name)
    p.floor(2.0)
    cracks = 1 + (level >= 3) + (level >= 5)
    n = decisions_for(level, r)
    classes = ["CRK_D", "CRK_RD", "CRK_RU", "CRK_U"]
    r.shuffle(classes)
    made = 0
    while made < cracks or p.decisions < n:
        if made < cracks:
            cls = classes[made % 4]
            cue = {"CRK_D": 10.5, "CRK_RD": 10.5, "CRK_RU": 8.5, "CRK_U": 13.0}[cls]
            p.crack(max(3.0, lead_for(level, r) - 1.0), cue, cls)
            made += 1
            if cls == "CRK_U":
                p.floor(1.0)
        kind = r.choice(["hurdle", "gap", "hurdle", "step"])
        lead = lead_for(level, r) + 0.5
        if p.decisions >= n:
            continue
        if kind == "hurdle":
            p.hurdle(lead, r.choice([0.6, 0.7]))
        elif kind == "gap":
            p.gap(lead, round(r.uniform(1.8, 2.6), 1))
        else:
            p.step(lead, 1.0 if p.y <= 0 else -1.0, 1.2 if p.y > 0 else 0.0)
    return p.finish(2.0)


# ----------------------------------------------------------------------------- invis

def make_invis(name, info):
    r = rng_for(name)
    level = info["level"]
    p = Piece(name)
    p.floor(2.0)
    beat = round(r.uniform(5.8, 6.8) - 0.1 * (level - 1), 1)   # units from take-off to take-off
    beats = decisions_for(level, r) + (1 if level >= 3 else 0)
    vocab = "ghs" if level < 2.5 else "ghsut"
    pattern = "".join(r.choice(vocab) for _ in range(beats))
    if pattern.count("t") > 1:
        pattern = pattern.replace("t", "g")
    for c in pattern:
        if c == "g":        # a gap in the beat
            g = 2.0
            p.gap(beat - g, g)
        elif c == "h":      # a hurdle in the beat
            p.hurdle(beat - 0.6, 0.6)
        elif c == "s":      # a stepping tile over the void
            p.floor(0.5)
            p.islands([round(beat - 2.5, 1)], [2.0])
        elif c == "u":      # up a unit, then down again over a gap
            if p.y <= 0:
                p.step(beat - 1.0, 1.0, 0.0)
            else:
                p.step(beat - 2.2, -1.0, 2.2)
        elif c == "t":      # a long gap with a jump token over it: jump, then tap in the air
            p.floor(beat - 2.0)
            x0 = p.x
            p.void(6.2)
            p.decisions += 1
            p.sig("long gap", 6.2)
            p.token(x0 + 1.7, 1.3)
    if p.y != 0:
        p.step(3.0, -p.y, 2.0 if p.y > 0 else 0.0)
    root = p.finish(2.0)
    return root


# ----------------------------------------------------------------------------- inverse

def make_inverse(name, info):
    """A tunnel 3 high between floor and ceiling. Sections are fair from either side:
    F / C force a flip (a wall blocks the floor / ceiling lane after a gravity pad in it),
    H puts a hurdle in each lane, D / U swap a hurdle from one lane to the other (INV_D /
    INV_U), G opens a gap in each lane."""
    r = rng_for(name)
    level = info["level"]
    p = Piece(name, tunnel=True)
    p.floor(2.0)
    n = decisions_for(level, r)
    flips = "FC" if r.random() < 0.5 else "CF"
    body = [r.choice("HDUG" if level >= 2 else "HG") for _ in range(n)]
    seq = []
    for i, s in enumerate(body):
        seq.append(s)
        if i == 0 or (level >= 4 and i == len(body) // 2):
            seq.append(flips[len([c for c in seq if c in "FC"]) % 2])
    for s in seq:
        lead = lead_for(level, r)
        if s in "FC":
            on_ceiling = s == "C"
            p.gravity_pad(lead, 1.5, on_ceiling, speed=8.0)
            p.floor(4.0)
            top = p.y + 0.5
            x0 = p.x
            p.floor(1.0)
            if on_ceiling:
                p.add(box(p.uid("lane wall"), x0, x0 + 1.0, top + 3.0 - 1.7, top + 3.0, BLOCK))
            else:
                p.add(box(p.uid("lane wall"), x0, x0 + 1.0, top, top + 1.7, BLOCK))
            p.sig("flip", s, lead)
        elif s == "H":
            p.floor(lead)
            top = p.y + 0.5
            x0 = p.x
            p.floor(5.5)
            p.add(box(p.uid("hurdle"), x0, x0 + 0.6, top, top + 0.9, BLOCK))
            p.add(box(p.uid("ceiling hurdle"), x0 + 4.9, x0 + 5.5, top + 2.1, top + 3.0, BLOCK))
            p.decisions += 1
            p.sig("H", lead)
        elif s == "G":
            # a gap in the floor (under the ceiling), then one in the ceiling (over the floor)
            p.floor(lead)
            p.ceiling_only(2.0)
            p.floor(2.5)
            p.floor(2.0, ceiling=False)
            p.decisions += 1
            p.sig("G", lead)
        else:
            cls = "INV_D" if s == "D" else "INV_U"
            p.floor(lead)
            top = p.y + 0.5
            x0 = p.x
            p.floor(1.0)
            if cls == "INV_D":
                # floor hurdle sinks away (c1 to gy - 3), a ceiling hurdle comes down (c2 to gy + 3)
                gy = top - 0.6
                c1 = box("b", x0, x0 + 0.7, top - 2.1, top + 0.9, BLOCK)
                c2 = box("b", x0, x0 + 0.7, top + 4.0, top + 4.9, BLOCK)
            else:
                # ceiling hurdle rises away (c2 to gy + 6), a floor hurdle comes up (c1 to gy)
                gy = top + 0.4
                c1 = box("b", x0, x0 + 0.7, top - 1.1, top - 0.1, BLOCK)
                c2 = box("b", x0, x0 + 0.7, top + 2.1, top + 3.0, BLOCK)
            p.add(p.group(cls, x0, gy, {"c1": c1, "c2": c2}, -7.0))
            p.decisions += 1
            p.sig(cls, lead)
    return p.finish(2.5)


# ----------------------------------------------------------------------------- start pieces

def make_start(name):
    p = Piece(name)
    p.floor(10.0)
    root = p.finish(0.0)
    # A start arch over the track: posts beside it, a beam high above (decor, layer 2).
    x = 3.0
    material = "e_edge" if name == "905" else PILLAR
    arch = [box("%s arch near" % name, x - 0.15, x + 0.15, 0.5, 4.5, material, collider=False, layer=2, depth=0.3),
            box("%s arch beam" % name, x - 0.15, x + 0.15, 4.5, 4.8, material, collider=False, layer=2, depth=4.0)]
    for k, a in enumerate(arch[:1]):
        far = dict(a)
        far["name"] = "%s arch far" % name
        a["position"] = [a["position"][0], a["position"][1], -1.85]
        far["position"] = [a["position"][0], a["position"][1], 1.85]
        arch.append(far)
    if name == "910":
        for k in range(3):
            arch.append(box("%s column %d" % (name, k), 5 + 2 * k, 5.6 + 2 * k, -8.0, 0.5 + k,
                            PILLAR, collider=False, layer=2, depth=0.6))
            arch[-1]["position"][2] = 3.2
    root["children"][-1:-1] = arch
    return root


# e_track, e_block and e_edge belong to the endless scenes (they recolour them per stage);
# the pieces add the material of their decorative columns.
MATERIALS = {
    "e_pillar": {"color": [0.18, 0.08, 0.3, 1], "emission": [0.45, 0.2, 0.85, 1], "smoothness": 0.5},
}

TOKEN_BURST = {"name": "token_burst", "components": [{
    "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.6, "rateOverTime": 0,
    "bursts": [[0, 40]], "startLifetime": 0.5, "startSpeed": 5, "startSize": 0.15, "lifetimeVariation": 0.4,
    "speedVariation": 0.5, "sizeVariation": 0.5, "gravityModifier": 0.8, "shape": "sphere", "radius": 0.2,
    "colorOverLifetime": [[0.8, 1.0, 1.0, 1.0], [0.4, 0.9, 1.0, 0.8], [0.3, 0.5, 1.0, 0.0]]}]}


def build():
    table = endless_lists.piece_table()
    nh = [n for n, i in table.items() if i["family"] in ("normal", "hard")]
    series = normal_series(sorted(nh))
    pieces = {}
    for name, info in sorted(table.items()):
        fam = info["family"]
        if fam in ("normal", "hard"):
            pieces[name] = make_normal(name, info, series[name])
        elif fam == "pillar":
            pieces[name] = make_pillar(name, info)
        elif fam == "wall":
            pieces[name] = make_wall(name, info)
        elif fam == "invis":
            pieces[name] = make_invis(name, info)
        elif fam == "inverse":
            pieces[name] = make_inverse(name, info)
        else:
            pieces[name] = make_start(name)
    return table, pieces


def layout_signature(root):
    def walk(o):
        return (tuple(o.get("position", [])), tuple(o.get("scale", [])),
                tuple(sorted(c["type"] for c in o.get("components", []))),
                tuple(walk(c) for c in o.get("children", [])))
    return tuple(walk(c) for c in root["children"])


def main():
    table, pieces = build()
    seen = {}
    for name, root in pieces.items():
        s = layout_signature(root)
        if s in seen:
            raise SystemExit("piece %s lays the same track as %s" % (name, seen[s]))
        seen[s] = name
    for name, root in pieces.items():
        exit_ = root["children"][-1]
        table[name]["length"] = exit_["position"][0]
        table[name]["rise"] = exit_["position"][1]
        write_json(os.path.join(OUT, "templates", "pieces", name + ".json"), root)
    for m, v in MATERIALS.items():
        write_json(os.path.join(OUT, "materials", m + ".json"), v)
    write_json(os.path.join(OUT, "templates", "token_burst.json"), TOKEN_BURST)
    write_json(os.path.join(TOOLS_OUT, "endless_stages.json"), endless_lists.stage_lists())
    write_json(os.path.join(TOOLS_OUT, "endless_pieces.json"), table)


if __name__ == "__main__":
    main()
