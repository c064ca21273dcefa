#!/usr/bin/env python3
"""Writes the local game services' screens: "achievements" (every achievement, what unlocks
it, unlocked or not with the date) and "leaderboards" (the player's best on every board).
The rows' texts are filled in by the screens' scripts from the game's own tables; this file
lays out the rows. The look follows the other menu screens. Run from the repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_shop_screens import canvas, neon_button, stage, text, tick, write_json  # noqa: E402
from screen_kit import ACCENT, ACCENT2, ACCENT3, DIM, GOLD, TEXT, marker, rect  # noqa: E402

OUT = os.environ.get("ZORV_CONTENT_OUT", "content")
ACHIEVEMENTS, BOARDS = 18, 12


def bar(title):
    return [
        neon_button("back", "\u2039 back", (0, 1), (150, 58), (100, -50), ACCENT, font=26),
        text("title", title, 44, TEXT, (0.5, 1), (700, 60), (0, -50), bold=True),
    ]


def row_box(name, accent, size, x, y, children):
    return {"name": name, "components": [
        rect((0.5, 1), size, (x, y)),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 14, "color": [0.06, 0.06, 0.14, 0.92]}],
        "children": [{"name": name + " frame", "components": [rect(stretch=True), {
            "type": "Image", "sprite": "roundedOutline", "cornerRadius": 14,
            "color": [accent[0], accent[1], accent[2], 0.55], "raycastTarget": False}]}] + children}


def achievements_scene():
    rows = []
    for i in range(ACHIEVEMENTS):
        col, r = i // 9, i % 9
        accent = [ACCENT, ACCENT3][col]
        rows.append(row_box("achievement %d" % i, accent, (600, 56), (col - 0.5) * 620, -130 - r * 62, [
            tick("achievement %d mark" % i, (0, 0.5), (28, 0), active=False, size=30),
            text("achievement %d name" % i, "", 22, TEXT, (0, 0.5), (330, 28), (54, 11), align="left", bold=True,
                 pivot=(0, 0.5)),
            text("achievement %d how" % i, "", 15, DIM, (0, 0.5), (380, 22), (54, -13), align="left", pivot=(0, 0.5)),
            text("achievement %d state" % i, "", 17, DIM, (1, 0.5), (190, 28), (-14, 0), align="right",
                 pivot=(1, 0.5)),
        ]))
    ui = canvas([marker()] + rows + bar("achievements") + [
        text("summary", "", 22, GOLD, (1, 1), (300, 36), (-170, -50), align="right", bold=True)])
    script = {"name": "achievements", "components": [{
        "type": "achievements_screen", "back": "back", "summary": "summary",
        "names": ["achievement %d name" % i for i in range(ACHIEVEMENTS)],
        "hows": ["achievement %d how" % i for i in range(ACHIEVEMENTS)],
        "states": ["achievement %d state" % i for i in range(ACHIEVEMENTS)],
        "marks": ["achievement %d mark" % i for i in range(ACHIEVEMENTS)]}]}
    return {"objects": [script] + stage([0.7, 0.45, 1.0, 1]) + [ui]}


def leaderboards_scene():
    rows = []
    for i in range(BOARDS):
        col, r = i // 6, i % 6
        accent = [ACCENT2, ACCENT][col]
        rows.append(row_box("board %d" % i, accent, (600, 80), (col - 0.5) * 620, -136 - r * 92, [
            text("board %d rank" % i, "#%d" % (i + 1), 18, DIM, (0, 0.5), (50, 30), (20, 0), align="left",
                 pivot=(0, 0.5)),
            text("board %d name" % i, "", 28, TEXT, (0, 0.5), (300, 40), (70, 0), align="left", bold=True,
                 pivot=(0, 0.5)),
            text("board %d score" % i, "", 28, GOLD, (1, 0.5), (240, 40), (-20, 0), align="right", bold=True,
                 pivot=(1, 0.5)),
        ]))
    ui = canvas([marker()] + rows + bar("leaderboards") + [
        text("board hint", "your best on this machine", 20, DIM, (1, 1), (300, 30), (-170, -50), align="right")])
    script = {"name": "leaderboards", "components": [{
        "type": "leaderboards_screen", "back": "back",
        "names": ["board %d name" % i for i in range(BOARDS)],
        "scores": ["board %d score" % i for i in range(BOARDS)]}]}
    return {"objects": [script] + stage([1.0, 0.4, 0.8, 1]) + [ui]}


def main():
    write_json(os.path.join(OUT, "scenes", "achievements.json"), achievements_scene())
    write_json(os.path.join(OUT, "scenes", "leaderboards.json"), leaderboards_scene())


if __name__ == "__main__":
    main()
