#!/usr/bin/env python3
"""Writes content/scenes/tmp22.json (class tmp22, the final level: victory at x 1013, the
scene "ending" at x 1490) and its picture content/textures/zorvness.png.

The last run of the game, one long night turning to dawn, every kind of track met before:
- 0 .. 300, night: the start ledge, gaps, steps, hurdles, risers and sinkers, a launch
  to a high floor and a first run on the ceiling;
- 300 .. 508, the track builds itself: the pieces of A are shown about 65 units ahead of
  the ball and taken away 15 behind it (the class's window over A's children);
- 505 .. 700, the descent: ledge after ledge down to -8.15, a second ceiling run, pillars;
- 700 .. 1000, the rolling sky: the camera rolls, and from x 850 the track fades out and
  back (its rims stay faintly lit, so the way can still be read);
- 1000 .. 1013, victory under the gate; then an empty straight to x 1505 for the epilogue
  (nine texts riding beside the ball, the sky and track looks of dawn, the full-screen
  picture, the trail fading) and the scene "ending" at x 1490.

The hidden shortcut: jump at the very end of the start ledge onto the floating pad (top
2, just past it). It flings the ball to a roof 30 up, a pad there drops it onto a ledge
at top 28, and the class moves a ball there (y 28..29, x 24.5..25) to x 668.5 on the
descent's last floor (top -8.15), under the gate that the class then shows.

Physics: the ball runs 8 units/s (0.16 a step), a jump lifts it about 1.5 and carries it
about 4.3; every landing has at least 6 units of floor before the next take-off. Run from
the repository root."""
import math
import os
import struct
import zlib

from level_kit import (THEMES, block, ceiling, content_root, decor_box, finish_gate, gravity_pad, group, lamp,
                       launch_pad, obstacle, pylon, skeleton, text_mesh, write_scene)

TH = THEMES["t12"]
VICTORY_X = 1013
END_X = 1505
MT, RIM, OB, TOWER = TH["track"], TH["edge"], TH["obstacle"], TH["pylon"]
LANDING_TOP = -8.15   # the floor under the shortcut's landing (the ball's centre -7.65)

SKY = [[0.03, 0.02, 0.08, 1], [0.02, 0.05, 0.13, 1], [0.02, 0.10, 0.12, 1], [0.09, 0.02, 0.06, 1],
       [0.10, 0.06, 0.20, 1], [0.24, 0.12, 0.30, 1], [0.45, 0.22, 0.30, 1], [0.72, 0.52, 0.36, 1]]

EPILOGUE = [
    ("T3", "you made it."),
    # The longer ones on two lines: on one they are wider than the view.
    ("T4", "sixty levels: every gap,\nevery ceiling, every fall."),
    ("T5", "nothing left to jump. just run."),
    ("T6", "remember the first jump?\nit felt impossible."),
    ("T7", "every fall taught\nthe timing a little more."),
    ("T8", "the track was never against you."),
    ("T9", "it was waiting for you to read it."),
    ("T10", "look: the night is ending."),
    ("T11", "thank you for playing zorv."),
]


def fl(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=MT, edge_material=RIM)


def tile(x0, x1, centre):
    """A 1-thick floor tile of a moving group, in the group's own coordinates."""
    return block("b", x0, x1, centre + 0.5, material=MT, edge_material=RIM)


class Track:
    """Lays the main route from left to right: `x` is where the next piece begins, `y` the
    floor top there. Every method adds one kind of piece and moves the cursor past it."""

    def __init__(self, x, y):
        self.x, self.y, self.objs, self.n = x, y, [], 0

    def name(self, kind):
        self.n += 1
        return "%s %d" % (kind, self.n)

    def floor(self, length, dy=0.0, height=1.0):
        """A floor `length` long, `dy` above the last one (a step up is jumped, one down rolled off)."""
        self.y = round(self.y + dy, 3)
        self.objs.append(fl(self.name("f"), self.x, self.x + length, self.y, height))
        self.x += length

    def gap(self, w):
        self.x += w

    def hurdle(self, at, width=1.0, height=1.2):
        """A killer standing on the floor just laid, `at` units before its end."""
        x0 = self.x - at
        self.objs.append(obstacle(self.name("o"), x0, x0 + width, height=height, base=self.y, material=OB))

    def riser(self, run_after=8):
        """P1: a tile that rises 1 as the ball comes (jump onto it), then a floor 1 higher."""
        gx = self.x + 2
        self.objs.append(group(self.name("riser"), "P1", gx, self.y - 0.5, {"c1": tile(0, 4, 0)}, start_x=-5))
        self.x = gx + 6
        self.floor(run_after, dy=1)

    def sinker(self, run_after=8):
        """P2: a tile level with this floor sinks 1 as the ball comes; the floor after is 1 lower."""
        gx = self.x + 2.5
        self.objs.append(group(self.name("sinker"), "P2", gx, self.y - 0.5, {"c1": tile(0, 4, 0)}, start_x=-5))
        self.x = gx + 6
        self.floor(run_after, dy=-1)

    def launch(self, up=3.0, run_after=10):
        """A launch pad at the end of the floor just laid throws the ball up onto a floor `up` higher."""
        self.objs.append(launch_pad(self.name("launch"), self.x - 2, self.x, self.y, speed=19,
                                    material=TH["pad_launch"]))
        self.gap(3)
        self.floor(run_after, dy=up)

    def ceiling_run(self, height, plan, back_to=0.0):
        """A gravity pad at the end of the floor just laid flips the ball onto a roof `height`
        above it; `plan` lays the roof: ("roof", length), ("gap", w) or ("hang", at, depth):
        a killer hanging from the roof `at` units before the end of the last roof piece. A
        pad at the roof's end brings the ball down to a floor `back_to` above the old one."""
        pad_top, roof = self.y, round(self.y + height, 3)
        self.objs.append(gravity_pad(self.name("lift"), self.x - 1.5, self.x, pad_top, height,
                                     material=TH["pad_gravity"]))
        x = self.x - 1
        for step in plan:
            if step[0] == "roof":
                self.objs.append(block(self.name("roof"), x, x + step[1], roof + 1, material=MT, edges=True,
                                       edge_material=RIM))
                x += step[1]
            elif step[0] == "gap":
                x += step[1]
            else:
                at, depth = step[1], step[2]
                self.objs.append(block(self.name("hang"), x - at, x - at + 1, roof, height=depth,
                                       y_center=roof - depth / 2, material=OB, edges=False))
        # The pad back down, flush with the roof's underside at its end.
        self.objs.append(gravity_pad(self.name("drop"), x - 1.5, x, roof, -(height - back_to), on_ceiling=True,
                                     material=TH["pad_gravity"]))
        # The floor below starts under the pad, where the thrown ball comes down.
        self.x = x - 3
        self.y = round(pad_top + back_to, 3)
        self.floor(13)

    def pillar(self, run_after=8):
        """PLR_U: a pillar climbs out of the dark to meet the ball, a stone hanging over its
        middle (room 1.5 under it): roll on, jump after the stone."""
        gx = self.x + 2.5
        self.objs.append(group(self.name("pillar"), "PLR_U", gx, self.y - 1.8, {
            "c1": block("b", 0, 5, 1.8, height=5.0, material=MT, edge_material=RIM),
            "c2": block("b", 1.5, 3.5, 10.1, height=2.8, material=OB, edges=False)}, start_x=-7))
        self.x = gx + 7.5
        self.floor(run_after, dy=2)


def night(t):
    """0 .. 300."""
    t.floor(28)                        # from the start ledge's foot, under the secret pad
    t.gap(2.5)
    t.floor(13)
    t.hurdle(5)
    t.floor(4)
    t.gap(2.5)
    t.floor(9, dy=1)
    t.floor(11, dy=-1)
    t.hurdle(4)
    t.gap(3)
    t.floor(10)
    t.riser()
    t.sinker()
    t.gap(2)
    t.floor(13, dy=-1)
    t.hurdle(5)
    t.floor(8)
    t.launch(up=3)
    t.gap(2.5)
    t.floor(12)
    t.hurdle(4)
    t.gap(2.5)
    t.floor(12, dy=-1)
    # The first ceiling run: on the roof a jump goes down, away from it.
    t.ceiling_run(5, [("roof", 18), ("gap", 2.5), ("roof", 16), ("hang", 7, 1.3), ("roof", 10), ("gap", 2.5),
                      ("roof", 14)], back_to=-1)
    t.gap(2.5)
    t.floor(13)
    t.hurdle(5)
    t.floor(6)
    t.gap(2.5)
    t.floor(9, dy=1)
    assert t.x < 297, t.x
    t.floor(300 - t.x, dy=-1)          # up to the window's stretch


WINDOW_FROM, WINDOW_SPAN, WINDOW_N = 308, 200, 40
PIECE = WINDOW_SPAN / WINDOW_N


def window(t):
    """300 .. 508: short floors only (none longer than 15), so that no floor is taken away
    while the ball is still on it; each belongs to the piece its start lies in."""
    t.floor(8)
    pattern = [("gap", 2.5), ("floor", 12, 0), ("hurdle", 4), ("floor", 6, 0), ("gap", 2.5), ("floor", 10, 1),
               ("floor", 8, -1), ("gap", 3), ("floor", 13, 0), ("hurdle", 5), ("floor", 6, 0), ("gap", 2.5),
               ("floor", 9, 1), ("gap", 2.5), ("floor", 10, 0), ("floor", 11, -1), ("hurdle", 4), ("gap", 2.5),
               ("floor", 10, 0), ("gap", 3), ("floor", 14, 1), ("hurdle", 5), ("floor", 6, 0), ("floor", 9, -1),
               ("gap", 2.5), ("floor", 12, 0)]
    start = len(t.objs)
    for p in pattern:
        if p[0] == "gap":
            t.gap(p[1])
        elif p[0] == "floor":
            t.floor(p[1], dy=p[2])
        else:
            t.hurdle(p[1])
    while t.x < WINDOW_FROM + WINDOW_SPAN:
        t.floor(min(10, WINDOW_FROM + WINDOW_SPAN + 2 - t.x))
    laid = t.objs[start:]
    del t.objs[start:]
    pieces = [[] for _ in range(WINDOW_N)]
    for o in laid:
        x0 = o["position"][0] - o["scale"][0] / 2
        k = min(WINDOW_N - 1, max(0, int((x0 - WINDOW_FROM) // PIECE)))
        pieces[k].append(o)
    # The window reads A's children last to first: the first piece is the last child.
    children = [{"name": "A.%d" % k, "children": pieces[k]} for k in reversed(range(WINDOW_N))]
    t.objs.append({"name": "A", "children": children})


def descent(t):
    """508 .. 700: ledges down to the landing floor, a second ceiling run, pillars."""
    t.floor(10, dy=-1.15)
    t.floor(11, dy=-1)
    t.hurdle(4)
    t.gap(2.5)
    t.floor(10, dy=-1)
    t.pillar()
    t.floor(13, dy=-2)
    t.hurdle(5)
    t.floor(6)
    t.ceiling_run(5, [("roof", 18), ("hang", 6, 1.3), ("roof", 12), ("gap", 2.5), ("roof", 12)], back_to=-1)
    t.gap(2.5)
    t.floor(10, dy=-1)
    t.floor(6, dy=LANDING_TOP - t.y)
    assert t.x < 660, t.x
    t.floor(700 - t.x)                 # the landing floor, x 668.5 on it


def rolling(t):
    """700 .. 1000: under the rolling sky, and from 850 a track that fades in and out."""
    pattern = [("gap", 2.5), ("floor", 13, 0), ("hurdle", 5), ("floor", 6, 0), ("gap", 2.5), ("floor", 10, 1),
               ("floor", 8, -1), ("riser",), ("hurdle", 4), ("gap", 2.5), ("floor", 10, -1),
               ("floor", 8, 0), ("hurdle", 4), ("gap", 2.5), ("floor", 10, 1), ("sinker",), ("gap", 3),
               ("floor", 13, -1), ("hurdle", 5), ("floor", 6, 0), ("gap", 2.5), ("floor", 12, 0)]
    for p in pattern + pattern[:-2]:
        if p[0] == "gap":
            t.gap(p[1])
        elif p[0] == "floor":
            t.floor(p[1], dy=p[2])
        elif p[0] == "hurdle":
            t.hurdle(p[1])
        elif p[0] == "riser":
            t.riser(run_after=12)
        else:
            t.sinker()
    assert t.x < 990, t.x
    t.floor(END_X - t.x)               # victory, then the epilogue straight
    # Nearly 500 units without a jump: the ball wanders a little sideways on so long a
    # roll, so the last straight is a wide road (8 deep instead of 3).
    t.objs[-1]["scale"][2] = 8.0


def shortcut():
    """The secret way, reached only by a jump at the end of the start ledge."""
    return [
        gravity_pad("secret lift", 8.5, 10, 2.0, 28, speed=20, material=TH["pad_gravity"]),
        block("secret roof", 11, 20, 31, material=MT, edges=False),
        gravity_pad("secret drop", 17.5, 19, 30, -2, on_ceiling=True, material=TH["pad_gravity"]),
        fl("secret ledge", 18, 28, 28),
    ]


def gate():
    """Shown at the landing when the shortcut is taken: a ring of light the ball comes out of."""
    posts = [decor_box("gate post near", [0, 1.6, -1.75], [0.3, 3.2, 0.3], "t12_gate"),
             decor_box("gate post far", [0, 1.6, 1.75], [0.3, 3.2, 0.3], "t12_gate"),
             decor_box("gate beam", [0, 3.3, 0], [0.3, 0.3, 3.8], "t12_gate")]
    return {"name": "gate", "active": False, "position": [668.5, LANDING_TOP, 0], "children": posts + [
        {"name": "gate glow", "position": [0, 2, -1.5],
         "components": [{"type": "PointLight", "color": [1.0, 0.85, 0.5, 1], "intensity": 2.5, "range": 14}]}]}


def texts():
    out = [
        text_mesh("T", "the last run", [3, 4.2, 2.5], color=[0.85, 0.9, 1.0, 1], size=0.12),
        text_mesh("T2", "all you have learned, one more time", [3, 3.2, 2.5], color=[0.7, 0.8, 1.0, 1], size=0.07),
        text_mesh("T12", "a door in the sky: keep going", [14, 22, 2.5], color=[1.0, 0.85, 0.5, 1], size=0.09),
    ]
    # The epilogue rides beside the ball, so each text can be read for its whole stretch:
    # a little ahead of it and above, where every line fits the view (1280 px wide at 16:9,
    # and the same span upright, since the camera keeps its horizontal view).
    for name, caption in EPILOGUE:
        o = text_mesh(name, caption, [VICTORY_X, LANDING_TOP + 3.4, 2.5], color=[1.0, 0.95, 0.85, 1], size=0.09)
        o["components"].append({"type": "ball_follow", "offset": [1.0, 2.9, 2.5]})
        out.append(o)
    return out


def camera():
    """The run camera with the roll script the class drives."""
    return {"name": "Main Camera", "position": [0, 4.65, -7], "rotation": [20, 0, 0], "components": [
        {"type": "Camera", "main": True, "backgroundColor": SKY[0], "fieldOfView": 60,
         "fogStart": TH["fog"][0], "fogEnd": TH["fog"][1]},
        {"type": "camera_script", "follow": True},
        {"type": "levelsUI", "uiMode": 0},
        {"type": "camera_rotate", "speed": 0}]}


def picture_canvas():
    return {"name": "picture canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
            "children": [{"name": "zorvness", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "offset": [0, 0]},
                {"type": "Image", "texture": "zorvness", "color": [1, 1, 1, 0], "raycastTarget": False}]}]}


def decor():
    out = []
    for i, x in enumerate(range(-10, END_X + 10, 9)):
        h = 12 + (i * 37 % 11)
        out.append(pylon("tower %d" % i, x, h, -16, 14 + (i % 3) * 6, width=0.6, material=TOWER))
    for i, x in enumerate(range(0, END_X, 36)):
        out.append(lamp("lamp %d" % i, x, 6 if x < 505 else (3 if x < 660 else -2), TH["lamps"][i % 3],
                        intensity=1.8))
    return out


def level():
    objs = skeleton("tmp22", TH, ball=(0, 1.5, 0))
    objs = [camera() if o.get("name") == "Main Camera" else o for o in objs]
    music = {"name": "music"}
    for o in objs:
        if o.get("name") == "level":
            comp = o["components"][0]
            for k, c in enumerate(SKY):
                comp["c%d" % (k + 1)] = c
            comp.update({"mt": MT})
            for k in range(8):
                comp["mt%d" % (k + 1)] = "t12_look%d" % (k + 1)
            comp.update({"invisMt": "t12_invis", "smt": RIM, "smt1": "t12_rim_a", "smt2": "t12_rim_b",
                         "bmt": TOWER, "bmt1": "t12_tower_a", "bmt2": "t12_tower_b",
                         "PauseB": "pause", "levelT": "level_text", "barF": "progress_bar", "barE": "progress_bar",
                         "deathT": "death_text", "gate": "gate", "zorvness": "zorvness", "A": "A",
                         "AudioTrack": "music_ending"})
    del music
    objs.append(fl("start", -6, 6, 1))
    t = Track(6.5, 0)
    night(t)
    window(t)
    descent(t)
    rolling(t)
    objs += t.objs + shortcut() + [gate()] + texts()
    objs += finish_gate(VICTORY_X + 1, floor=t.y)
    objs += decor() + [picture_canvas()]
    return objs


# ---------------------------------------------------------------- the picture

def write_png(path, w, h, pixel):
    raw = bytearray()
    for yy in range(h):
        raw.append(0)
        for xx in range(w):
            raw.extend(bytes(max(0, min(255, int(round(c * 255)))) for c in pixel(xx / (w - 1), 1 - yy / (h - 1))))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def zorvness_pixel(u, v):
    """The light at the end: a white-gold burst with rays over the whole screen, the ball a
    dark disc at its heart (u, v in [0, 1], v up; the screen is 16:9)."""
    dx, dy = (u - 0.5) * 16 / 9, v - 0.5
    d = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    rays = 0.5 + 0.5 * math.cos(a * 14) * math.cos(a * 5 + 1.3)
    glow = math.exp(-d * 2.2)
    base = [0.98, 0.78, 0.52]
    c = [base[i] * (0.55 + 0.45 * glow) + (1 - base[i]) * glow * 0.9 for i in range(3)]
    c = [min(1.0, x + 0.18 * rays * (1 - d)) for x in c]
    if d < 0.075:
        rim = max(0.0, (d - 0.06) / 0.015)
        c = [0.10 + 0.85 * rim, 0.16 + 0.75 * rim, 0.30 + 0.6 * rim]
    return c + [1.0]


if __name__ == "__main__":
    write_scene("tmp22", level(), TH)
    write_png(os.path.join(content_root(), "textures", "zorvness.png"), 320, 180, zorvness_pixel)
