#!/usr/bin/env python3
"""Writes the mode selection, level selection and multiplayer screens and the match result
(content/scenes/mode_select.json, level_select.json, multi.json, match_result.json). Object names are the
ones the screens' scripts and tests look up; the layout and captions are ours. The look
follows tools/content/make_run_kit.py (neon outlines on dark cards, DejaVu text); the
helpers the screens share are in screen_kit.py.
Run from the repository root."""
import json
import os

from screen_kit import (ACCENT, ACCENT2, ACCENT3, CARD, DIM, GOLD, PORTRAIT, TEXT, backdrop, darken, marker, rect,
                        upright, veil)

DONE = [0.35, 1.0, 0.6, 1]         # completed mark
DISABLED = [0.38, 0.4, 0.5, 0.4]   # tint of a locked button's outline and caption

LEVELS = 60
PER_PAGE = 20
COLS, ROWS = 5, 4
PAGE_ACCENTS = [ACCENT, ACCENT2, ACCENT3]
# Lock notices: (object name, levels it opens, completed levels needed).
LOCKS = {1: ("t1", "21 \u2013 40", 14), 2: ("t2", "41 \u2013 60", 30)}


def text_component(caption, size, color, align="center", bold=False):
    return {"type": "Text", "text": caption, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "shadowColor": [0, 0, 0, 0.6], "shadowOffset": [2, -2]}


def text(name, caption, size=28, color=TEXT, anchor=(0.5, 0.5), box=(400, 50), offset=(0, 0),
         align="center", bold=False, active=True):
    o = {"name": name, "components": [rect(anchor, box, offset), text_component(caption, size, color, align, bold)]}
    if not active:
        o["active"] = False
    return o


def neon_button(name, caption, anchor=(0.5, 0.5), size=(300, 64), offset=(0, 0), color=ACCENT,
                font=30, radius=18, children=(), fill=None):
    """A dark rounded button with a neon outline. The outline and the caption sit together on
    the child "NAME face", which is the button's tint target: a disabled button dims both."""
    face = {"name": name + " face", "components": [
        rect(stretch=True),
        {"type": "Image", "sprite": "roundedOutline", "cornerRadius": radius, "color": color, "raycastTarget": False}]}
    if caption:
        face["components"].append(text_component(caption, font, TEXT, "center", True))
    return {"name": name, "components": [
        rect(anchor, size, offset),
        {"type": "Image", "sprite": "rounded", "cornerRadius": radius, "color": fill or darken(color)},
        {"type": "Button", "target": name + " face", "normalColor": [1, 1, 1, 1],
         "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.7, 0.7, 0.8, 1], "pressedScale": 0.94,
         "disabledColor": DISABLED}],
        "children": [face] + list(children)}


def top_bar(title):
    """Back, title and coins along the top. Upright, back is thumb-sized and a long title
    takes a line of its own under them."""
    below = len(title) > 12
    return [
        upright(neon_button("back", "\u2039 back", (0, 1), (150, 58), (100, -50), ACCENT, font=26),
                offset=(105, -60), size=(170, 88), font=30),
        upright(text("title", title, 44, TEXT, (0.5, 1), (700, 60), (0, -50), bold=True),
                offset=(0, -150 if below else -60), size=(680, 60), font=40),
        upright(text("coin", "0", 30, GOLD, (1, 1), (300, 40), (-170, -40), align="right", bold=True),
                offset=(-175, -44), font=34),
        upright(text("coin caption", "coins", 20, DIM, (1, 1), (300, 30), (-170, -72), align="right"),
                offset=(-175, -80), font=22),
    ]


def canvas(children, portrait=False):
    # Half way between following the height and the width, so that the row of cards still
    # fits on a 4:3 screen and the grid on a wide one.
    c = {"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5}
    if portrait:
        c["portraitReferenceResolution"] = PORTRAIT
    return {"name": "Canvas", "components": [c], "children": children}


# ---------------------------------------------------------------- level selection

def level_button(i, accent, x, y):
    mark = {"name": "c (%d)" % i, "components": [
        rect((1, 1), (30, 30), (-4, -4)),
        {"type": "Image", "sprite": "circle", "color": DONE, "raycastTarget": False},
        {"type": "Text", "text": "\u2713", "fontSize": 20, "bold": True, "color": [0.02, 0.08, 0.06, 1],
         "alignment": "center"}]}
    return neon_button("level%d" % i, str(i), (0.5, 0.5), (120, 86), (x, y), accent, font=38,
                       children=[mark])


# Upright, a page is a grid of four columns and five rows of larger cards.
UP_COLS, UP_ROWS = 4, 5


def page(k):
    accent = PAGE_ACCENTS[k]
    first = k * PER_PAGE + 1
    kids = [upright(text("page %d caption" % (k + 1), "levels %d \u2013 %d" % (first, first + PER_PAGE - 1), 26,
                         accent, (0.5, 1), (600, 40), (0, -118), bold=True), offset=(0, -226), font=30)]
    for j in range(PER_PAGE):
        col, row = j % COLS, j // COLS
        x = (col - (COLS - 1) / 2) * 150
        y = -40 + ((ROWS - 1) / 2 - row) * 106
        ucol, urow = j % UP_COLS, j // UP_COLS
        kids.append(upright(level_button(first + j, accent, x, y),
                            offset=((ucol - (UP_COLS - 1) / 2) * 160, -20 + ((UP_ROWS - 1) / 2 - urow) * 140),
                            size=(140, 120), font=46))
    if k in LOCKS:
        name, group, need = LOCKS[k]
        kids.append({"name": name, "active": False, "components": [
            dict(rect((0.5, 0.5), (660, 54), (0, -292)), portraitOffset=[0, -426], portraitSize=[640, 64]),
            {"type": "Image", "sprite": "rounded", "cornerRadius": 27, "color": CARD},
            text_component("complete %d levels to open levels %s" % (need, group), 24, accent)],
            "children": [{"name": name + " glow", "components": [rect(stretch=True),
                {"type": "Image", "sprite": "roundedOutline", "cornerRadius": 27, "color": accent,
                 "raycastTarget": False}]}]})
    # Pages sit side by side, each one container width (the screen's width) to the right.
    return {"name": "page %d" % (k + 1), "components": [
        {"type": "UiRect", "anchorMin": [k, 0], "anchorMax": [k + 1, 1], "size": [0, 0], "offset": [0, 0]}],
        "children": kids}


def level_select_scene():
    loading = {"name": "LoadingText", "active": False, "components": [
        rect(stretch=True),
        {"type": "Image", "color": [0.01, 0.01, 0.04, 0.9]},
        text_component("loading\u2026", 56, ACCENT, "center", True)]}
    ui = canvas([
        marker(),
        veil(),
        {"name": "pages", "components": [rect(stretch=True)], "children": [page(k) for k in range(3)]},
        # Upright, the page turns sit under the grid, within the thumb's reach.
        upright(neon_button("pageLeft", "\u25c0", (0, 0.5), (84, 84), (70, -40), ACCENT, font=34, radius=42),
                anchor=(0.5, 0), offset=(-150, 110), size=(112, 112), font=40),
        upright(neon_button("pageRight", "\u25b6", (1, 0.5), (84, 84), (-70, -40), ACCENT, font=34, radius=42),
                anchor=(0.5, 0), offset=(150, 110), size=(112, 112), font=40),
    ] + top_bar("choose a level") + [loading], portrait=True)
    script = {"name": "level select", "components": [{
        "type": "level_select",
        "buttons": ["back"] + ["level%d" % i for i in range(1, LEVELS + 1)],
        "left": "pageLeft", "right": "pageRight", "ch": "pages", "res": "res",
        "t1": "t1", "t2": "t2", "LoadingText": "LoadingText", "coinText": "coin"}]}
    return {"objects": [script] + backdrop([0.4, 0.9, 1.0, 1]) + [ui]}


# ---------------------------------------------------------------- mode selection

def mode_card(name, icon, title, caption, x, accent, icon_size=92, up_y=0):
    kids = [
        {"name": name + " halo", "components": [rect((0.5, 1), (220, 220), (0, -110)),
            {"type": "Image", "sprite": "glow", "color": [accent[0], accent[1], accent[2], 0.35],
             "raycastTarget": False}]},
        text(name + " icon", icon, icon_size, accent, (0.5, 1), (300, 120), (0, -110), bold=True),
        text(name + " title", title, 38, TEXT, (0.5, 0), (300, 50), (0, 110), bold=True),
        text(name + " caption", caption, 21, DIM, (0.5, 0), (300, 34), (0, 62)),
    ]
    # Upright, the three cards stand one above the other, wider.
    return upright(neon_button(name, "", (0.5, 0.5), (320, 340), (x, -30), accent, radius=28,
                               children=kids, fill=CARD), offset=(0, up_y), size=(440, 316))


def mode_select_scene():
    ui = canvas([
        marker(),
        veil(),
        mode_card("levels", "60", "levels", "sixty tracks, one touch", -355, ACCENT, up_y=262),
        mode_card("endless", "\u221e", "endless", "how far can you go?", 0, ACCENT2, icon_size=150, up_y=-78),
        mode_card("multiplayer", "1v1", "multiplayer", "race a friend", 355, ACCENT3, up_y=-418),
    ] + top_bar("how do you want to play?"), portrait=True)
    script = {"name": "mode select", "components": [{
        "type": "mode_select", "levelsB": "levels", "endlessB": "endless", "multiB": "multiplayer",
        "back": "back", "coinText": "coin"}]}
    return {"objects": [script] + backdrop([1.0, 0.3, 0.8, 1]) + [ui]}


# ---------------------------------------------------------------- multiplayer

# The seven match modes in mask order: (mode, caption, accent).
MULTI_MODES = [("hard", "harder and harder", ACCENT2), ("pillar", "stepping stones", ACCENT3),
               ("wall", "walls to break", GOLD), ("invis", "now you see it", ACCENT),
               ("dark", "lights out", ACCENT3), ("spin", "the world turns", ACCENT2),
               ("inverse", "upside down", ACCENT)]


def mode_toggle(mode, caption, accent, x, y, up=(0, 0)):
    mark = {"name": mode + " marker", "active": False, "components": [
        rect((1, 1), (36, 36), (-6, -6)),
        {"type": "Image", "sprite": "circle", "color": DONE, "raycastTarget": False},
        {"type": "Text", "text": "\u2713", "fontSize": 24, "bold": True, "color": [0.02, 0.08, 0.06, 1],
         "alignment": "center"}]}
    kids = [text(mode + " caption", caption, 19, DIM, (0.5, 0), (240, 30), (0, 24)), mark]
    b = neon_button(mode, "", (0.5, 0.5), (250, 120), (x, y), accent, radius=22, children=kids, fill=CARD)
    b["children"][0]["children"] = [text(mode + " title", mode, 34, TEXT, (0.5, 1), (240, 50), (0, -36),
                                         bold=True)]
    return upright(b, offset=up, size=(320, 124))


def multi_scene():
    toggles = []
    for i, (mode, caption, accent) in enumerate(MULTI_MODES):
        row, col = (0, i) if i < 4 else (1, i - 4)
        n = 4 if row == 0 else 3
        # Upright: two columns, four rows, the last mode alone in the middle.
        up = ((i % 2 - 0.5) * 340 if i < 6 else 0, 260 - (i // 2) * 142)
        toggles.append(mode_toggle(mode, caption, accent, (col - (n - 1) / 2) * 275, 130 - row * 145, up))
    ui = canvas([
        marker(),
        veil(),
        upright(text("subtitle", "choose the modes you will race in", 24, DIM, (0.5, 1), (800, 36), (0, -100)),
                offset=(0, -140), size=(680, 36), font=26),
    ] + toggles + [
        upright(neon_button("find", "find a match", (0.5, 0.5), (340, 72), (0, -165), ACCENT3, font=32),
                offset=(0, -320), size=(440, 100), font=36),
        upright(text("find hint", "choose at least four modes", 22, ACCENT2, (0.5, 0.5), (600, 34), (0, -225)),
                offset=(0, -404), font=24),
        upright(text("find status", "", 22, GOLD, (0.5, 0.5), (900, 34), (0, -262)), offset=(0, -446),
                size=(680, 34)),
        upright(text("rank", "rank 1000", 26, GOLD, (1, 1), (300, 40), (-170, -40), align="right", bold=True),
                offset=(-175, -56), font=30),
        upright(neon_button("back", "\u2039 back", (0, 1), (150, 58), (100, -50), ACCENT, font=26),
                offset=(105, -60), size=(170, 88), font=30),
        upright(text("title", "multiplayer", 44, TEXT, (0.5, 1), (700, 60), (0, -50), bold=True),
                offset=(0, -60), size=(300, 60), font=40),
    ], portrait=True)
    fields = {"backB": "back", "findB": "find", "findText": "find hint", "rankText": "rank",
              "statusText": "find status"}
    for mode, _, _ in MULTI_MODES:
        fields[mode + "B"] = mode
        fields[mode + "T"] = mode + " marker"
    script = {"name": "multiplayer", "components": [dict({"type": "multiplayer"}, **fields)]}
    return {"objects": [script] + backdrop([0.7, 0.45, 1.0, 1]) + [ui]}


def match_result_scene():
    card = {"name": "result card", "components": [
        rect((0.5, 0.5), (640, 360), (0, -10)),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 26, "color": CARD}], "children": [
        {"name": "result card glow", "components": [
            rect(stretch=True),
            {"type": "Image", "sprite": "roundedOutline", "cornerRadius": 26, "color": ACCENT3, "raycastTarget": False}]},
        text("result title", "you win", 54, TEXT, (0.5, 1), (600, 70), (0, -60), bold=True),
        text("result you", "you  0.0", 34, ACCENT, (0.5, 0.5), (560, 46), (0, 30), bold=True),
        text("result ghost", "ghost  0.0", 34, [0.75, 0.8, 1.0, 1], (0.5, 0.5), (560, 46), (0, -22)),
        text("result rank", "rank 1000", 28, GOLD, (0.5, 0), (600, 40), (0, 60), bold=True),
    ]}
    ui = canvas([
        marker(),
        veil(),
        card,
        neon_button("back", "\u2039 back", (0, 1), (150, 58), (100, -50), ACCENT, font=26),
        text("title", "match result", 44, TEXT, (0.5, 1), (700, 60), (0, -50), bold=True),
    ])
    script = {"name": "match_result", "components": [{
        "type": "match_result", "backB": "back", "titleText": "result title", "youText": "result you",
        "ghostText": "result ghost", "rankText": "result rank"}]}
    return {"objects": [script] + backdrop([0.7, 0.45, 1.0, 1]) + [ui]}


def main():
    root = os.path.join("content", "scenes")
    os.makedirs(root, exist_ok=True)
    for name, scene in (("level_select", level_select_scene()), ("mode_select", mode_select_scene()),
                        ("multi", multi_scene()), ("match_result", match_result_scene())):
        with open(os.path.join(root, name + ".json"), "w") as f:
            json.dump(scene, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
