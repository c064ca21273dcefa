#!/usr/bin/env python3
"""Writes the closing scene "ending" (content/scenes/ending.json), its materials
(content/materials/end_*.json) and its picture (content/textures/ending_dawn.png).

What the player sees, along the ending's clock (one unit = 100 physics steps = 2 s):
- 0 .. 8: the camera glides down a glowing track towards a low sun while the credits roll
  up the screen; the sky warms from night to dawn from 3 on, and the music starts near 4;
- 8 .. 14: the picture (the ball on the track before the sun) comes up with the title and
  the player's totals (levels completed, deaths, coins);
- 14 .. 17: the menu-like buttons and the coin count come up; then the main menu opens.
The fades of the picture, the buttons and the coin count are the `ending` script's; the
roll, the camera glide, the totals and the captions are `ending_roll`'s. Run from the
repository root."""
import json
import math
import os
import struct
import zlib

from screen_kit import ACCENT, ACCENT2, ACCENT3, DIM, GOLD, TEXT, darken, marker, rect

NIGHT = [0.015, 0.01, 0.05, 1]
DAWN = [0.46, 0.22, 0.34, 1]

CREDITS = [
    ("", "zorv"),
    ("", "sixty levels, one tap"),
    ("game, code and levels", "the zorv team"),
    ("level design", "the zorv team, one group of levels each"),
    ("music and sounds", "made for zorv with our own synthesiser"),
    ("type", "DejaVu Sans and DejaVu Sans Bold"),
    ("built with", "SDL2 \u00b7 OpenGL \u00b7 Bullet Physics \u00b7 SQLite \u00b7 nlohmann/json"),
    ("tested by", "a solver that never blinks, and players who did"),
    ("thanks", "everyone who played the early tracks and kept falling off them"),
    ("", "and you, for running all the way"),
]


def text_component(caption, size, color, align="center", bold=False):
    return {"type": "Text", "text": caption, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "shadowColor": [0, 0, 0, 0.55], "shadowOffset": [2, -2]}


def text(name, caption, size, color, anchor=(0.5, 0.5), box=(600, 50), offset=(0, 0), bold=False, align="center"):
    return {"name": name, "components": [rect(anchor, box, offset), text_component(caption, size, color, align, bold)]}


def hidden(color):
    return [color[0], color[1], color[2], 0]


def credits_roll():
    """The column that rolls up: anchored at the bottom centre, its top edge at its pivot."""
    kids, y = [], 0
    for k, (role, who) in enumerate(CREDITS):
        if role:
            kids.append(text("roll %d role" % k, role, 22, DIM, (0.5, 1), (1000, 30), (0, -y - 15)))
            y += 34
        big = 64 if k == 0 else 30
        kids.append(text("roll %d name" % k, who, big, ACCENT if k == 0 else TEXT, (0.5, 1), (1000, big + 16),
                         (0, -y - (big + 16) / 2), bold=True))
        y += big + 16 + 70
    return {"name": "credits roll", "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 1],
         "size": [1000, y], "offset": [0, -420]}], "children": kids}


def totals():
    cells = []
    for k, (name, caption) in enumerate((("levelsT", "levels completed"), ("deathsT", "deaths"),
                                         ("coinsT", "coins"))):
        x = (k - 1) * 300
        cells.append(text(name, "0", 44, hidden(GOLD), (0.5, 0.5), (280, 56), (x, -150), bold=True))
        cells.append(text(name + " caption", caption, 22, hidden(DIM), (0.5, 0.5), (280, 30), (x, -192)))
    return cells


BUTTONS = [("play", "play", ACCENT2), ("option", "settings", ACCENT), ("shop", "shop", GOLD),
           ("about", "about", ACCENT3), ("exit", "quit", ACCENT)]


def buttons():
    objs = []
    for k, (name, caption, color) in enumerate(BUTTONS):
        x = (k - 2) * 200
        objs.append({"name": name, "components": [
            rect((0.5, 0), (180, 64), (x, 64)),
            {"type": "Image", "sprite": "roundedOutline", "cornerRadius": 18, "color": [1, 1, 1, 0],
             "raycastTarget": False}],
            "children": [text(name + " label", caption, 26, hidden(TEXT), bold=True, box=(180, 64))]})
    return objs


def canvas():
    picture = {"name": "picture", "components": [
        rect((0.5, 0.5), (960, 300), (0, 130)),
        {"type": "Image", "texture": "ending_dawn", "color": [1, 1, 1, 0], "raycastTarget": False}]}
    title = text("ending title", "you ran the whole of zorv", 40, hidden(TEXT), (0.5, 0.5), (960, 60), (0, -70),
                 bold=True)
    coin = [
        {"name": "coin image", "components": [rect((0, 1), (36, 36), (60, -44)),
                                              {"type": "Image", "texture": "ending_coin", "color": [1, 1, 1, 0],
                                               "raycastTarget": False}]},
        text("coin text", "0", 30, hidden(GOLD), (0, 1), (300, 40), (234, -44), bold=True, align="left"),
    ]
    # The sequence fades no leaderboard button in; the field still names an object (an empty one).
    kids = [marker(), credits_roll(), picture, title] + totals() + buttons() + coin + [
        {"name": "leaderboard", "components": [rect((0.5, 0), (0, 0), (0, 0))]}]
    return {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
            "children": kids}


def world():
    """A track running ahead of the camera into a low sun, lamps along it, towers far off."""
    objs = [
        {"name": "Main Camera", "position": [-6, 2.2, 0], "rotation": [6, 90, 0], "components": [
            {"type": "Camera", "main": True, "backgroundColor": NIGHT, "fieldOfView": 58,
             "fogStart": 30, "fogEnd": 170}]},
        {"name": "music", "components": [{"type": "AudioSource", "loop": True},
                                         {"type": "music_manager", "AudioTrack": "music_ending"}]},
        {"name": "sun", "position": [130, 4, 0], "scale": [40, 40, 40],
         "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "end_sun"}]},
        {"name": "sun light", "position": [60, 12, 0],
         "components": [{"type": "PointLight", "color": [1.0, 0.7, 0.45, 1], "intensity": 2.0, "range": 90}]},
        {"name": "ending ball", "position": [3, 0.5, 0], "scale": [1, 1, 1],
         "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "skin_neon"}]},
    ]
    for i in range(16):
        x0 = -12 + i * 9
        objs.append({"name": "end track %d" % i, "position": [x0 + 4, -0.5 - (0.0 if i % 4 else 0.0), 0],
                     "scale": [8, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "end_track"}]})
        for side, z in (("near", -1.5), ("far", 1.5)):
            objs.append({"name": "end rim %d %s" % (i, side), "position": [x0 + 4, 0.02, z], "scale": [8, 0.06, 0.08],
                         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "end_rim"}]})
    for i in range(18):
        x = -4 + i * 8
        h = 6 + (i * 7) % 9
        for z in (-9 - (i % 3) * 4, 10 + (i % 2) * 5):
            objs.append({"name": "end tower %d %d" % (i, z), "position": [x, h / 2 - 2, z], "scale": [0.7, h, 0.7],
                         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "end_tower"}]})
    for i in range(6):
        objs.append({"name": "end lamp %d" % i, "position": [i * 22, 4, -2.5], "components": [
            {"type": "PointLight", "color": [[0.5, 0.8, 1.0, 1], [1.0, 0.6, 0.8, 1]][i % 2], "intensity": 1.6,
             "range": 26}]})
    return objs


MATERIALS = {
    "end_sun": {"color": [1.0, 0.78, 0.5, 1], "emission": [1.6, 1.1, 0.6, 1], "shader": "unlit"},
    "end_track": {"color": [0.08, 0.06, 0.13, 1], "emission": [0.12, 0.07, 0.22, 1], "smoothness": 0.6},
    "end_rim": {"color": [1.0, 0.7, 0.9, 1], "emission": [1.1, 0.6, 0.9, 1], "shader": "unlit"},
    "end_tower": {"color": [0.16, 0.10, 0.20, 1], "emission": [0.10, 0.05, 0.14, 1], "smoothness": 0.4},
}


def scene():
    script = {"name": "ending", "components": [
        {"type": "ending", "c1": NIGHT, "c2": DAWN, "play": "play", "option": "option", "leaderboard": "leaderboard", "exit": "exit",
         "image": "picture", "about": "about", "shop": "shop", "coinText": "coin text", "coinImage": "coin image"},
        {"type": "ending_roll", "clock": "ending", "cam": "Main Camera", "ball": "ending ball", "camSpeed": 0.02, "roll": "credits roll",
         "rollFrom": -60, "rollTo": 2400, "rollStart": 0.2, "rollEnd": 7.8,
         "levelsT": "levelsT", "deathsT": "deathsT", "coinsT": "coinsT",
         "withImage": ["ending title", "levelsT", "levelsT caption", "deathsT", "deathsT caption", "coinsT",
                       "coinsT caption"],
         "withButtons": [b[0] + " label" for b in BUTTONS]}]}
    return {"objects": [script] + world() + [canvas()]}


# ---------------------------------------------------------------- the picture

def write_png(path, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(bytes(max(0, min(255, int(round(c * 255)))) for c in pixel(x / (w - 1), 1 - y / (h - 1))))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return [a[i] + (b[i] - a[i]) * t for i in range(len(a))]


def dawn_pixel(u, v):
    """u, v in [0, 1], v up. A sky from violet to gold, a sun on the horizon, the track
    narrowing towards it and the ball on it; the edges fade out so the picture floats."""
    aspect = 960 / 300
    horizon = 0.42
    if v > horizon:
        c = mix([1.0, 0.62, 0.36], [0.30, 0.12, 0.38], (v - horizon) / (1 - horizon))
    else:
        c = mix([0.20, 0.08, 0.22], [0.05, 0.02, 0.09], (horizon - v) / horizon)
    # the sun, sitting on the horizon, and its glow
    dx, dy = (u - 0.5) * aspect, v - horizon
    d = math.hypot(dx, dy)
    if v > horizon - 0.005:
        if d < 0.26:
            c = mix([1.0, 0.95, 0.78], [1.0, 0.75, 0.45], d / 0.26)
        c = mix(c, [1.0, 0.85, 0.6], 0.55 * math.exp(-d * 3.2))
    # the track: a strip narrowing to the sun's foot, with bright rims
    if v < horizon:
        depth = (horizon - v) / horizon  # 0 at the horizon, 1 at the bottom
        half = 0.015 + 0.33 * depth
        off = abs(u - 0.5) * aspect / aspect
        if off < half:
            c = mix([0.16, 0.10, 0.26], [0.45, 0.30, 0.40], 1 - depth)
            if half - off < 0.006 + 0.01 * depth:
                c = [1.0, 0.72, 0.9]
        # the sun's reflection on the track
        c = mix(c, [1.0, 0.8, 0.6], 0.35 * math.exp(-abs(u - 0.5) * 18) * (1 - depth))
    # the ball, rolling towards the sun
    bx, by, br = 0.5, 0.2, 0.07
    bd = math.hypot((u - bx) * aspect, v - by)
    if bd < br:
        shade = 0.55 + 0.45 * max(0.0, 1 - math.hypot((u - bx) * aspect + 0.03, v - by - 0.03) / br)
        c = [0.25 * shade + 0.2, 0.85 * shade, 1.0 * shade]
    # soft edges
    edge = min(u, 1 - u) * aspect, min(v, 1 - v)
    a = max(0.0, min(1.0, min(edge[0], edge[1]) / 0.08))
    return [c[0], c[1], c[2], a]


def coin_pixel(u, v):
    """A gold coin with a lighter rim and a soft edge (the image's colour is white)."""
    d = math.hypot(u - 0.5, v - 0.5) * 2
    gold = [1.0, 0.80, 0.25] if d < 0.72 else [1.0, 0.92, 0.55]
    if abs(u - 0.5) < 0.08 and abs(v - 0.5) < 0.3:
        gold = [1.0, 0.95, 0.7]
    return gold + [max(0.0, min(1.0, (1 - d) / 0.08))]


def main():
    out = os.environ.get("ZORV_CONTENT_OUT", "content")
    for name, m in sorted(MATERIALS.items()):
        with open(os.path.join(out, "materials", name + ".json"), "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")
    with open(os.path.join(out, "scenes", "ending.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    write_png(os.path.join(out, "textures", "ending_dawn.png"), 480, 150, dawn_pixel)
    write_png(os.path.join(out, "textures", "ending_coin.png"), 48, 48, coin_pixel)


if __name__ == "__main__":
    main()
