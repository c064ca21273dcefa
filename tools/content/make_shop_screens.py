#!/usr/bin/env python3
"""Writes the shop: the hub ("shop"), the skins and trails screens ("skins", "trails"), the
trail preview run ("previewLevel"), the twelve ball skins (content/materials/skin_*.json with
their patterns in content/textures/skin_*.png) and the trail templates
(content/templates/trail_*.json). The ball template's BMTlist and trails lists must name the
skins and trails in the order of SKINS and TRAILS below (the shop's rows are in that order);
the generator checks that and stops when they differ.

Every skin has a pattern, so the ball shows its rolling; the dearer the skin, the richer the
pattern and the stronger its glow (the renderer lets a pattern glow where it is bright).
Object names are the ones the screens' scripts look up; the layout and captions are ours.
The look follows the other menu screens (screen_kit.py). Run from the repository root."""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_kit import (ACCENT, ACCENT2, ACCENT3, CARD, DIM, GOLD, PORTRAIT, TEXT, darken, marker, rect,  # noqa: E402
                        upright)

OUT = os.environ.get("ZORV_CONTENT_OUT", "content")
SKY = [0.02, 0.015, 0.07, 1]
DONE = [0.35, 1.0, 0.6, 1]
PULSE = [1.0, 0.3, 0.3, 1]   # the coin counter at the peak of a failed purchase

# ---------------------------------------------------------------- skins
# (name, caption, price, colour, emission, smoothness, pattern). Prices are the skins screen's.
SKINS = [
    ("skin_neon", "neon", 10, [0.85, 0.93, 1.0, 1], [0.12, 0.4, 0.55, 1], 0.8, "seam"),
    ("skin_ember", "ember", 50, [1.0, 0.55, 0.25, 1], [0.9, 0.3, 0.05, 1], 0.5, "stripes"),
    ("skin_violet", "violet", 50, [0.75, 0.5, 1.0, 1], [0.5, 0.2, 0.9, 1], 0.6, "dots"),
    ("skin_lime", "lime", 100, [0.7, 1.0, 0.35, 1], [0.35, 0.8, 0.1, 1], 0.5, "checker"),
    ("skin_gold", "gold", 200, [1.0, 0.82, 0.35, 1], [0.7, 0.5, 0.1, 1], 0.95, "bands"),
    ("skin_frost", "frost", 300, [0.7, 0.88, 1.0, 1], [0.25, 0.5, 0.8, 1], 0.9, "frost"),
    ("skin_toxic", "toxic", 400, [0.6, 1.0, 0.3, 1], [0.6, 1.4, 0.2, 1], 0.4, "spots"),
    ("skin_magma", "magma", 500, [1.0, 0.5, 0.15, 1], [1.6, 0.6, 0.1, 1], 0.3, "veins"),
    ("skin_ocean", "ocean", 500, [0.3, 0.7, 1.0, 1], [0.2, 0.7, 1.4, 1], 0.8, "waves"),
    ("skin_candy", "candy", 500, [1.0, 0.6, 0.85, 1], [0.75, 0.2, 0.5, 1], 0.7, "spiral"),
    ("skin_galaxy", "galaxy", 1000, [0.7, 0.6, 1.0, 1], [1.2, 0.9, 1.8, 1], 0.9, "galaxy"),
    ("skin_prism", "prism", 1000, [1.0, 1.0, 1.0, 1], [0.7, 0.7, 0.7, 1], 0.9, "prism"),
]

TW, TH = 128, 64   # texture size: u around the ball (longitude), v from pole to pole


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]


def hash2(x, y, seed=0):
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def noise(u, v, cells, seed=0):
    """Smooth value noise, tiling in u over `cells` cells."""
    x, y = u * cells, v * cells / 2
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - x0, y - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    def h(i, j):
        return hash2(i % cells, j, seed)
    a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * fx
    b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * fx
    return a + (b - a) * fy


def pattern(kind, u, v):
    """Texel (r, g, b) in [0, 1] at longitude u and latitude v (0 top, 1 bottom)."""
    lat = (v - 0.5) * math.pi
    if kind == "seam":     # two thin dark rings through the poles, as on a tennis ball
        d = min(abs(u - 0.25), abs(u - 0.75))
        k = 0.25 if d < 0.018 else 1.0
        return (k, k, k)
    if kind == "stripes":  # six meridian stripes
        k = 1.0 if int(u * 12) % 2 == 0 else 0.3
        return (k, k * 0.9, k * 0.8)
    if kind == "dots":
        cx, cy = (u * 10) % 1 - 0.5, (v * 5) % 1 - 0.5
        k = 1.0 if cx * cx + cy * cy < 0.09 else 0.35
        return (k, k, k)
    if kind == "checker":
        k = 1.0 if (int(u * 8) + int(v * 4)) % 2 == 0 else 0.25
        return (k, k, k)
    if kind == "bands":    # slanted gold bands with a bright rim
        s = (u * 6 + v * 2) % 1
        k = 1.0 if s < 0.45 else (0.55 if s > 0.55 else 1.2)
        return (min(k, 1), min(k, 1), min(k, 1) * 0.9)
    if kind == "frost":    # ice crystals: sharp bright streaks over a pale body
        n = noise(u, v, 16, 3)
        streak = abs(math.sin((u * 20 + v * 9) * math.pi)) ** 12 + abs(math.sin((u * 14 - v * 11) * math.pi)) ** 12
        k = 0.45 + 0.3 * n + 0.6 * min(streak, 1)
        return (min(k, 1) * 0.9, min(k, 1), 1.0 * min(k + 0.1, 1))
    if kind == "spots":    # glowing toxic blobs on a black body
        n = noise(u, v, 10, 7)
        k = 1.0 if n > 0.62 else (0.5 if n > 0.55 else 0.05)
        return (k * 0.8, k, k * 0.4)
    if kind == "veins":    # black rock, veins of light
        n = noise(u, v, 8, 11) * 0.65 + noise(u, v, 24, 12) * 0.35
        vein = max(0.0, 1 - abs(n - 0.5) * 14)
        return (0.08 + vein, 0.05 + vein * 0.55, 0.04 + vein * 0.15)
    if kind == "waves":    # rolling waves around the ball
        w = math.sin(u * 2 * math.pi * 5 + math.sin(lat * 4) * 2.2)
        k = 0.3 + 0.7 * (0.5 + 0.5 * w) ** 3
        return (k * 0.7, k * 0.9, k)
    if kind == "spiral":   # candy stripes wound round the ball
        s = (u * 4 + v * 3) % 1
        return (1, 1, 1) if s < 0.5 else (1.0, 0.25, 0.6)
    if kind == "galaxy":   # a dark night, a glowing nebula band and stars
        band = math.exp(-((v - 0.5 - 0.15 * math.sin(u * 2 * math.pi)) / 0.14) ** 2)
        n = noise(u, v, 12, 21)
        star = 1.0 if hash2(int(u * TW), int(v * TH), 5) > 0.985 else 0.0
        neb = band * (0.4 + 0.6 * n)
        r, g, b = 0.05 + neb * 0.8, 0.03 + neb * 0.35, 0.12 + neb * 1.0
        return (min(r + star, 1), min(g + star, 1), min(b + star, 1))
    if kind == "prism":    # rainbow bands turning round the ball
        r, g, b = hsv((u * 3 + v * 0.5) % 1, 0.85, 1.0)
        edge = (u * 18) % 1
        k = 0.35 if edge < 0.08 else 1.0
        return (r * k, g * k, b * k)
    raise SystemExit("unknown pattern " + kind)


def write_png(path, w, h, pixel):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            r, g, b = pixel((x + 0.5) / w, (y + 0.5) / h)
            raw += bytes([max(0, min(255, int(round(c * 255)))) for c in (r, g, b)]) + b"\xff"
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------- trails
# (template, caption, price, time s, start width, end width, gradient, sparks colour or None)
TRAILS = [
    ("trail_neon", "neon", 0, 0.35, 0.6, 0.05, [[0.35, 0.9, 1.0, 0.9], [0.7, 0.3, 1.0, 0.0]], None),
    ("trail_ember", "ember", 100, 0.45, 0.7, 0.0, [[1.0, 0.8, 0.3, 1.0], [1.0, 0.25, 0.05, 0.0]], None),
    ("trail_sparks", "sparks", 150, 0.25, 0.4, 0.0, [[0.6, 1.0, 0.5, 0.8], [0.2, 0.8, 1.0, 0.0]],
     [[0.7, 1.0, 0.6, 1.0], [0.2, 0.8, 1.0, 0.0]]),
    ("trail_comet", "comet", 200, 0.7, 0.35, 0.0, [[1.0, 1.0, 1.0, 1.0], [0.5, 0.7, 1.0, 0.6], [0.2, 0.3, 1.0, 0.0]], None),
    ("trail_aurora", "aurora", 300, 0.55, 1.1, 0.3, [[0.3, 1.0, 0.6, 0.8], [0.2, 0.7, 1.0, 0.5], [0.8, 0.3, 1.0, 0.0]], None),
    ("trail_sunset", "sunset", 400, 0.5, 0.8, 0.1, [[1.0, 0.95, 0.4, 1.0], [1.0, 0.45, 0.2, 0.7], [0.8, 0.1, 0.5, 0.0]], None),
    ("trail_plasma", "plasma", 500, 0.4, 0.9, 0.0, [[1.0, 0.3, 0.9, 1.0], [0.3, 0.6, 1.0, 0.0]],
     [[1.0, 0.5, 1.0, 1.0], [0.4, 0.7, 1.0, 0.0]]),
    ("trail_ghost", "ghost", 600, 0.9, 1.3, 0.6, [[0.9, 0.95, 1.0, 0.45], [0.7, 0.8, 1.0, 0.0]], None),
    ("trail_rainbow", "rainbow", 1000, 0.6, 0.8, 0.2,
     [[1.0, 0.2, 0.2, 1.0], [1.0, 0.8, 0.2, 0.9], [0.3, 1.0, 0.4, 0.75], [0.2, 0.6, 1.0, 0.5], [0.7, 0.3, 1.0, 0.0]],
     [[1.0, 1.0, 1.0, 1.0], [1.0, 0.8, 0.4, 0.0]]),
]


def trail_renderer(t):
    _, _, _, time, w0, w1, grad, _ = t
    return {"type": "TrailRenderer", "time": time, "startWidth": w0, "endWidth": w1, "colorGradient": grad}


def sparks(colour, rate=60):
    return {"name": "sparks", "rotation": [0, -90, 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "rateOverTime": rate,
         "startLifetime": 0.5, "startSpeed": 2.5, "startSize": 0.12, "speedVariation": 0.6, "sizeVariation": 0.5,
         "shape": "cone", "angle": 35, "radius": 0.2, "colorOverLifetime": colour}]}


def trail_template(t):
    o = {"name": t[0], "components": [{"type": "ball_follow", "offset": [0, 0, 0]}, trail_renderer(t)]}
    if t[7]:
        o["children"] = [sparks(t[7])]
    return o


# ---------------------------------------------------------------- widgets

def text_component(caption, size, color, align="center", bold=False):
    return {"type": "Text", "text": caption, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "shadowColor": [0, 0, 0, 0.6], "shadowOffset": [2, -2]}


def text(name, caption, size=28, color=TEXT, anchor=(0.5, 0.5), box=(400, 50), offset=(0, 0), align="center",
         bold=False, pivot=None):
    return {"name": name, "components": [rect(anchor, box, offset, pivot), text_component(caption, size, color, align, bold)]}


def neon_button(name, caption, anchor=(0.5, 0.5), size=(300, 64), offset=(0, 0), color=ACCENT, font=30,
                radius=18, children=(), fill=None, active=True, caption_color=TEXT):
    """The menus' button: the outline and the caption sit on the child "NAME face" (its first
    child, the tint target)."""
    face = {"name": name + " face", "components": [
        rect(stretch=True),
        {"type": "Image", "sprite": "roundedOutline", "cornerRadius": radius, "color": color, "raycastTarget": False}]}
    if caption is not None:
        face["components"].append(text_component(caption, font, caption_color, "center", True))
    o = {"name": name, "components": [
        rect(anchor, size, offset),
        {"type": "Image", "sprite": "rounded", "cornerRadius": radius, "color": fill or darken(color)},
        {"type": "Button", "target": name + " face", "normalColor": [1, 1, 1, 1],
         "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.7, 0.7, 0.8, 1], "pressedScale": 0.94}],
        "children": [face] + list(children)}
    if not active:
        o["active"] = False
    return o


def tick(name, anchor, offset, active=True, size=34):
    o = {"name": name, "components": [
        rect(anchor, (size, size), offset),
        {"type": "Image", "sprite": "circle", "color": DONE, "raycastTarget": False}],
        "children": [{"name": name + " check", "components": [rect(stretch=True),
                      text_component("\u2713", int(size * 0.65), [0.02, 0.08, 0.06, 1], "center", True)]}]}
    if not active:
        o["active"] = False
    return o


def outline(name, radius, color, alpha=1.0):
    return {"name": name, "components": [rect(stretch=True), {
        "type": "Image", "sprite": "roundedOutline", "cornerRadius": radius,
        "color": [color[0], color[1], color[2], alpha], "raycastTarget": False}]}


def top_bar(title, coin_name="coin", strip=False, strip_up=112):
    """Back, title and coins along the top; upright, back is thumb-sized and the strip behind
    a scrolling list is strip_up units tall."""
    objs = []
    if strip:
        objs.append({"name": "top strip", "components": [
            {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "size": [0, 100], "offset": [0, 0], "portraitSize": [0, strip_up]},
            {"type": "Image", "color": [0.02, 0.02, 0.06, 1]}],
            "children": [{"name": "top strip line", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "size": [0, 2], "offset": [0, 0]},
                {"type": "Image", "color": [ACCENT[0], ACCENT[1], ACCENT[2], 0.5], "raycastTarget": False}]}]})
    objs += [
        upright(neon_button("back", "\u2039 back", (0, 1), (150, 58), (100, -50), ACCENT, font=26),
                offset=(105, -58), size=(170, 88), font=30),
        upright(text("title", title, 44, TEXT, (0.5, 1), (700, 60), (0, -50), bold=True), offset=(0, -58),
                size=(300, 60), font=42),
        # Rest size 40: the pulse grows it to 72 and back.
        upright(text(coin_name, "0", 40, GOLD, (1, 1), (300, 56), (-170, -44), align="right", bold=True),
                offset=(-175, -44)),
        upright(text("coin caption", "coins", 20, DIM, (1, 1), (300, 30), (-170, -80), align="right"),
                offset=(-175, -82), font=22),
    ]
    return objs


def canvas(children):
    return {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5,
                                              "portraitReferenceResolution": PORTRAIT}],
            "children": children}


def stage(lamp_colour):
    """The 3D space behind a shop screen: a camera looking straight ahead (so previews lie in the
    screen's plane), lamps beside it, the menu music."""
    return [
        {"name": "Main Camera", "components": [
            {"type": "Camera", "main": True, "backgroundColor": SKY, "fieldOfView": 20, "fogStart": 60, "fogEnd": 120}]},
        {"name": "lamp", "position": [-5, 5, 10], "components": [
            {"type": "PointLight", "color": [0.7, 0.85, 1.0, 1], "intensity": 1.8, "range": 40}]},
        {"name": "lamp 2", "position": [6, -3, 12], "components": [
            {"type": "PointLight", "color": lamp_colour, "intensity": 1.2, "range": 36}]},
        {"name": "music", "components": [{"type": "AudioSource", "loop": True},
                                          {"type": "music_manager", "AudioTrack": "music_menu"}]},
    ]


# ---------------------------------------------------------------- shop hub

def hub_card(name, icon, title, caption, x, accent, scene=None, up_y=0):
    kids = [
        {"name": name + " halo", "components": [rect((0.5, 1), (220, 220), (0, -110)),
            {"type": "Image", "sprite": "glow", "color": [accent[0], accent[1], accent[2], 0.35], "raycastTarget": False}]},
        text(name + " icon", icon, 96, accent, (0.5, 1), (300, 120), (0, -110), bold=True),
        text(name + " title", title, 38, TEXT, (0.5, 0), (300, 50), (0, 110), bold=True),
        text(name + " caption", caption, 21, DIM, (0.5, 0), (300, 34), (0, 62)),
    ]
    # Upright, the cards stand one above the other, the rolling balls between the first two.
    return upright(neon_button(name, None, (0.5, 0.5), (320, 340), (x, -30), accent, radius=28, children=kids,
                               fill=CARD), offset=(0, up_y), size=(440, 300))


def shop_scene():
    ui = canvas([
        marker(),
        hub_card("skins", "\u25cf", "skins", "dress the ball", -355, ACCENT, up_y=340),
        hub_card("trails", "\u2248", "trails", "what it leaves behind", 0, ACCENT2, up_y=-110),
        hub_card("coins", "+", "get coins", "ways to earn more", 355, GOLD, up_y=-440),
    ] + top_bar("shop"))
    script = {"name": "shop", "components": [{
        "type": "shop", "back": "back", "skinsB": "skins", "trailsB": "trails", "coinB": "coins",
        "coinText": "coin"}]}
    balls = []
    # Three of the skins roll across the top of the hub.
    for k, (skin, x) in enumerate((("skin_ember", -4.2), ("skin_galaxy", 0), ("skin_prism", 4.2))):
        balls.append({"name": "hub ball %d" % k, "position": [x * 0.5, 2.45, 24], "scale": [1.0, 1.0, 1.0], "components": [
            {"type": "MeshRenderer", "mesh": "sphere", "material": skin}]})
    return {"objects": [script] + stage([1.0, 0.4, 0.8, 1]) + balls + [ui]}


# ---------------------------------------------------------------- skins

COLS = 4


def skins_scene():
    cards, previews = [], []
    for i, (mat, caption, price, *_rest) in enumerate(SKINS):
        col, row = i % COLS, i // COLS
        x, y = (col - (COLS - 1) / 2) * 305, 160 - row * 182 - 20
        # Upright: two columns, six rows.
        ux, uy = (i % 2 - 0.5) * 345, 445 - (i // 2) * 180
        accent = [ACCENT, ACCENT2, ACCENT3][row]
        tier = "\u2605" * (1 + (price >= 100) + (price >= 300) + (price >= 500) + (price >= 1000))
        kids = [
            outline("skin %d frame" % i, 22, accent, 0.85),
            # The window the ball turns in: nothing is drawn there but the ball itself.
            {"name": "skin %d window" % i, "components": [rect((0, 0.5), (140, 140), (80, 0))]},
            text("skin %d name" % i, caption, 28, TEXT, (1, 1), (150, 36), (-82, -30), bold=True),
            text("skin %d tier" % i, tier, 16, GOLD, (1, 1), (150, 22), (-82, -58)),
            upright(neon_button("P%d" % i, "%d \u25c9" % price, (1, 0), (136, 52), (-82, 40), GOLD, font=24,
                                radius=14, caption_color=GOLD), offset=(-90, 50), size=(150, 88), font=26),
            upright(neon_button("U%d" % i, "use", (1, 0), (136, 52), (-82, 40), ACCENT, font=24, radius=14,
                                active=False), offset=(-90, 50), size=(150, 88), font=26),
            tick("T%d" % i, (1, 1), (-20, -20), active=False),
        ]
        cards.append(upright({"name": "skin %d" % i, "components": [rect((0.5, 0.5), (290, 166), (x, y))],
                              "children": kids}, offset=(ux, uy), size=(330, 170)))
        previews.append({"name": "skin %d ball" % i, "components": [
            {"type": "MeshRenderer", "mesh": "sphere", "material": mat},
            {"type": "shop_preview", "anchor": "skin %d window" % i, "mode": "spin", "unitShare": 0.78,
             "speed": 2.5 + 0.15 * i}]})
    hint = upright(text("skins hint", "every skin rolls with the ball \u00b7 bought skins are yours to switch for free",
                        18, DIM, (0.5, 0), (1000, 28), (0, 14)), size=(700, 28), font=16)
    ui = canvas([marker()] + cards + [hint] + top_bar("skins", "CoinText"))
    script = {"name": "skins", "components": [{
        "type": "skins", "back": "back", "CoinText": "CoinText",
        "P": ["P%d" % i for i in range(len(SKINS))], "U": ["U%d" % i for i in range(len(SKINS))],
        "T": ["T%d" % i for i in range(len(SKINS))], "coin1": GOLD, "coin2": PULSE}]}
    return {"objects": [script] + stage([0.4, 0.9, 1.0, 1]) + previews + [ui]}


# ---------------------------------------------------------------- trails

ROW_H, ROW_GAP = 112, 16
# Upright, a row is the whole width: the preview window on the left, the name above the two
# buttons on the right; the bar above the list also holds the hint.
UP_ROW_H, UP_ROW_GAP, UP_TOP, UP_STRIP = 180, 16, -176, 156


def trails_scene():
    rows, previews = [], []
    top, up_top = -122, UP_TOP
    for i, t in enumerate(TRAILS):
        name, caption, price = t[0], t[1], t[2]
        accent = [ACCENT, ACCENT2, ACCENT3][i % 3]
        w0, w1 = t[4], t[5]
        # Children 0, 1, 2 are the mark, the use button and the buy button (whose face's label
        # is the price); 3 watches the trail in the preview run. The row's own rectangle is the
        # panel on the right; the window where the preview flies lies outside it, on the left,
        # with nothing drawn over it.
        kids = [
            upright(tick("tick %d" % i, (0, 0.5), (36, 0)), offset=(36, 56)),
            upright(neon_button("use %d" % i, "use", (1, 0.5), (150, 56), (-100, 0), ACCENT, font=24, radius=14),
                    offset=(-104, -38), size=(184, 88), font=26),
            upright(neon_button("buy %d" % i, str(price), (1, 0.5), (150, 56), (-100, 0), GOLD, font=26, radius=14,
                                caption_color=GOLD, children=[
                                    text("buy %d coin" % i, "\u25c9", 18, GOLD, (1, 0.5), (30, 30), (-18, 0))]),
                    offset=(-104, -38), size=(184, 88), font=28),
            upright(neon_button("watch %d" % i, "\u25b6 watch", (1, 0.5), (150, 56), (-270, 0), ACCENT3, font=22,
                                radius=14), offset=(-300, -38), size=(184, 88), font=24),
            upright({"name": "row %d window" % i, "components": [rect((0, 0.5), (360, ROW_H - 12), (-190, 0))]},
                    offset=(-110, 0), size=(204, 100)),
            {"name": "row %d frame" % i, "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [380, 0], "offset": [-190, 0],
                 "portraitSize": [220, 0], "portraitOffset": [-110, 0]},
                {"type": "Image", "sprite": "roundedOutline", "cornerRadius": 20,
                 "color": [accent[0], accent[1], accent[2], 0.8], "raycastTarget": False}]},
            upright(text("row %d name" % i, caption, 30, TEXT, (0, 0.5), (260, 40), (70, 14), align="left",
                         bold=True, pivot=(0, 0.5)), offset=(64, 56), size=(300, 40), font=32),
            upright(text("row %d info" % i,
                         "width %.1f \u2192 %.1f \u00b7 %.1f s" % (w0, w1, t[3]) + (" \u00b7 sparks" if t[7] else ""),
                         17, DIM, (0, 0.5), (300, 26), (70, -20), align="left", pivot=(0, 0.5)),
                    offset=(64, 22), size=(380, 26), font=18),
        ]
        rows.append({"name": "row %d" % i, "components": [
            {"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "size": [700, ROW_H],
             "offset": [190, top - ROW_H / 2], "portraitSize": [460, UP_ROW_H],
             "portraitOffset": [110, up_top - UP_ROW_H / 2]},
            {"type": "Image", "sprite": "rounded", "cornerRadius": 20, "color": [0.05, 0.05, 0.12, 0.85]}],
            "children": kids})
        top -= ROW_H + ROW_GAP
        up_top -= UP_ROW_H + UP_ROW_GAP
        previews.append({"name": "trail %d preview" % i, "scale": [0.45, 0.45, 0.45], "components": [
            {"type": "MeshRenderer", "mesh": "sphere", "material": "skin_neon"},
            trail_renderer(t),
            {"type": "shop_preview", "anchor": "row %d window" % i, "mode": "orbit", "unitShare": 0.42,
             "speed": 0.14, "width": 5.0, "height": 1.2, "phase": (i * 0.37) % 1}]})
    last = {"name": "last", "components": [{"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                            "size": [0, 0], "offset": [0, top - 30], "pivot": [0.5, 0],
                                            "portraitOffset": [0, up_top - 30]}]}
    # The focus walks the rows under the top bar (100 units) and the list follows it.
    lst = {"name": "list", "components": [
        {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "size": [0, -top + 40], "offset": [0, 0], "portraitSize": [0, -up_top + 40]},
        {"type": "ScrollView", "viewTop": 100, "portraitViewTop": UP_STRIP}], "children": rows + [last]}
    hint = upright(text("trails hint", "drag or scroll the list \u00b7 watch a trail behind the ball before you buy it",
                        16, DIM, (0.5, 1), (700, 24), (0, -86)), offset=(0, -128), size=(700, 24), font=17)
    ui = canvas([marker(), lst] + top_bar("trails", strip=True, strip_up=UP_STRIP) + [hint])
    script = {"name": "trails", "components": [{
        "type": "trails", "back": "back", "coinText": "coin", "trailsParent": "list", "last": "last",
        "coin1": GOLD, "coin2": PULSE}]}
    return {"objects": [script] + stage([1.0, 0.4, 0.8, 1]) + previews + [ui]}


# ---------------------------------------------------------------- the preview run

def preview_scene():
    objs = [
        {"template": "ball", "name": "ball", "position": [0, 0.5, 0]},
        {"template": "run_camera", "name": "Main Camera"},
        {"template": "run_ui", "name": "Canvas"},
        {"name": "music", "components": [{"type": "AudioSource", "loop": True},
                                          {"type": "music_manager", "AudioTrack": "music_menu"}]},
        {"template": "sfx", "name": "sfx"},
        {"template": "explode_effect", "name": "explode_effect"},
        {"name": "trail"},
        # The end of the loop, where the run interface's progress bar would be full.
        {"name": "Cube finish", "position": [38, 0.5, 0]},
        {"name": "floor", "position": [25, -0.5, 0], "scale": [90, 1, 3], "components": [
            {"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "cube", "material": "track"}]},
    ]
    for k in range(14):
        h = 3 + (k * 5) % 6
        objs.append({"name": "pylon %d" % k, "position": [-6 + k * 5, h / 2 - 1, 7 + (k % 3) * 3],
                     "scale": [0.4, h, 0.4], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "pylon"}]})
    ui = {"name": "preview canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5}],
          "children": [
              neon_button("preview back", "\u2039 trails", (0, 1), (170, 58), (110, -50), ACCENT, font=26),
              text("preview title", "trail preview", 26, DIM, (0.5, 1), (600, 36), (0, -36)),
              text("preview name", "", 48, TEXT, (0.5, 1), (600, 60), (0, -80), bold=True),
              text("preview hint", "esc or back to return", 18, DIM, (0.5, 0), (600, 28), (0, 16)),
          ]}
    objs.append(ui)
    objs.append({"name": "preview", "components": [{
        "type": "preview_run", "ball": "ball", "back": "preview back", "caption": "preview name",
        "names": [t[1] for t in TRAILS], "hide": ["Canvas"], "endX": 38, "jumps": [7, 15, 25]}]})
    return {"objects": objs}


# ---------------------------------------------------------------- output

def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def check_ball_template():
    with open(os.path.join("content", "templates", "ball.json")) as f:
        ball = json.load(f)
    script = next(c for c in ball["components"] if c["type"] == "ball_script")
    want_skins = [s[0] for s in SKINS]
    want_trails = [{"template": t[0]} for t in TRAILS]
    if script["BMTlist"] != want_skins or script["trails"] != want_trails:
        raise SystemExit("content/templates/ball.json: BMTlist and trails must be %s and %s" % (want_skins, want_trails))


def main():
    check_ball_template()
    for mat, _, _, colour, emission, smooth, kind in SKINS:
        tex = mat
        write_png(os.path.join(OUT, "textures", tex + ".png"), TW, TH, lambda u, v, k=kind: pattern(k, u, v))
        write_json(os.path.join(OUT, "materials", mat + ".json"),
                   {"color": colour, "emission": emission, "smoothness": smooth, "texture": tex})
    for t in TRAILS:
        write_json(os.path.join(OUT, "templates", t[0] + ".json"), trail_template(t))
    for name, scene in (("shop", shop_scene()), ("skins", skins_scene()), ("trails", trails_scene()),
                        ("previewLevel", preview_scene())):
        write_json(os.path.join(OUT, "scenes", name + ".json"), scene)


if __name__ == "__main__":
    main()
