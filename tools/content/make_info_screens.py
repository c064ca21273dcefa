#!/usr/bin/env python3
"""Writes the settings, statistics, about and credits screens
(content/scenes/settings.json, stats.json, about.json, credits.json). Object names are the
ones the screens' scripts and tests look up; the layout and captions are ours. The look
follows tools/content/make_run_kit.py (neon outlines on dark cards, DejaVu text); the
helpers the screens share are in screen_kit.py.
The settings screen's level experience list is read from the main menu scene, so that the
reset writes back exactly what the menu pays. Run from the repository root."""
import json
import os

from screen_kit import (ACCENT, ACCENT2, ACCENT3, CARD, DIM, GOLD, PORTRAIT, TEXT, backdrop, darken, marker, rect,
                        upright, veil)

BAR = [0.02, 0.02, 0.06, 1]     # the strip behind the top bar of a scrolling page


def text_component(caption, size, color, align="center", bold=False, wrap=False):
    t = {"type": "Text", "text": caption, "fontSize": size, "color": color, "alignment": align, "bold": bold,
         "shadowColor": [0, 0, 0, 0.6], "shadowOffset": [2, -2]}
    if wrap:
        t["wrap"] = True
    return t


def text(name, caption, size=28, color=TEXT, anchor=(0.5, 0.5), box=(400, 50), offset=(0, 0),
         align="center", bold=False, wrap=False, pivot=None):
    return {"name": name, "components": [rect(anchor, box, offset, pivot),
                                         text_component(caption, size, color, align, bold, wrap)]}


def neon_button(name, caption, anchor=(0.5, 0.5), size=(300, 64), offset=(0, 0), color=ACCENT,
                font=30, radius=18, children=(), fill=None, extra=()):
    """A dark rounded button with a neon outline; the outline and caption sit on the child
    "NAME face", the button's tint target."""
    face = {"name": name + " face", "components": [
        rect(stretch=True),
        {"type": "Image", "sprite": "roundedOutline", "cornerRadius": radius, "color": color, "raycastTarget": False}]}
    if caption:
        face["components"].append(text_component(caption, font, TEXT, "center", True))
    return {"name": name, "components": [
        rect(anchor, size, offset),
        {"type": "Image", "sprite": "rounded", "cornerRadius": radius, "color": fill or darken(color)},
        {"type": "Button", "target": name + " face", "normalColor": [1, 1, 1, 1],
         "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.7, 0.7, 0.8, 1], "pressedScale": 0.94}]
        + list(extra),
        "children": [face] + list(children)}


def link_button(name, caption, scene, **kw):
    """A button that opens another screen by name."""
    return neon_button(name, caption, extra=[{"type": "scene_link", "scene": scene}], **kw)


def card(name, title, children, anchor=(0.5, 0.5), size=(560, 460), offset=(0, 0), accent=ACCENT):
    kids = [{"name": name + " glow", "components": [rect(stretch=True),
             {"type": "Image", "sprite": "roundedOutline", "cornerRadius": 28, "color": accent,
              "raycastTarget": False}]}]
    if title:
        kids.append(text(name + " title", title, 30, accent, (0.5, 1), (size[0] - 40, 44), (0, -36), bold=True))
    return {"name": name, "components": [
        rect(anchor, size, offset),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 28, "color": CARD}],
        "children": kids + list(children)}


def top_bar(title, strip=False):
    objs = []
    if strip:
        # Hides the page where it scrolls under the bar, and takes presses there.
        objs.append({"name": "top strip", "components": [
            {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "size": [0, 100], "offset": [0, 0]},
            {"type": "Image", "color": BAR}],
            "children": [{"name": "top strip line", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5],
                 "size": [0, 2], "offset": [0, 0]},
                {"type": "Image", "color": [ACCENT[0], ACCENT[1], ACCENT[2], 0.5], "raycastTarget": False}]}]})
    # Upright, back is thumb-sized (the strip grows to hold it).
    if strip:
        objs[0]["components"][0]["portraitSize"] = [0, 112]
    objs += [
        upright(neon_button("back", "\u2039 back", (0, 1), (150, 58), (100, -50), ACCENT, font=26),
                offset=(105, -58), size=(170, 88), font=30),
        upright(text("title", title, 44, TEXT, (0.5, 1), (700, 60), (0, -50), bold=True), offset=(0, -58),
                size=(400, 60), font=42),
    ]
    return objs


def canvas(children, portrait=False):
    c = {"type": "Canvas", "referenceResolution": [1280, 720]}
    if portrait:
        c["portraitReferenceResolution"] = PORTRAIT
    return {"name": "Canvas", "components": [c], "children": children}


# ---------------------------------------------------------------- settings

ROW_UP = 92       # upright pitch of the settings rows (88 tall)


def row_up_y(k):
    return -120 - k * ROW_UP


def toggle_row(name, caption, hint, y, accent=ACCENT, k=0):
    """A whole row is the toggle: a switch at its right end shows the state."""
    knob_on = {"name": name + " on", "components": [
        rect((1, 0.5), (84, 40), (-48, 0)),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 20, "color": accent, "raycastTarget": False}],
        "children": [{"name": name + " on knob", "components": [
            rect((1, 0.5), (32, 32), (-20, 0)),
            {"type": "Image", "sprite": "circle", "color": [1, 1, 1, 1], "raycastTarget": False}]}]}
    track = {"name": name + " track", "components": [
        rect((1, 0.5), (84, 40), (-48, 0)),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 20, "color": [0.16, 0.18, 0.28, 1],
         "raycastTarget": False}],
        "children": [{"name": name + " off knob", "components": [
            rect((0, 0.5), (32, 32), (20, 0)),
            {"type": "Image", "sprite": "circle", "color": DIM, "raycastTarget": False}]}]}
    return upright({"name": name, "components": [
        rect((0.5, 1), (540, 62), (0, y)),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 14, "color": [0.08, 0.09, 0.18, 0.9]},
        {"type": "Toggle", "graphic": name + " on", "normalColor": [1, 1, 1, 1],
         "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.8, 0.8, 0.9, 1], "pressedScale": 0.98}],
        "children": [
            upright(text(name + " label", caption, 26, TEXT, (0, 0.5), (380, 34), (20, 9), align="left",
                         pivot=(0, 0.5)), offset=(24, 14), size=(440, 38), font=30),
            upright(text(name + " hint", hint, 17, DIM, (0, 0.5), (400, 24), (20, -15), align="left",
                         pivot=(0, 0.5)), offset=(24, -20), size=(440, 28), font=20),
            track, knob_on]}, offset=(0, row_up_y(k)), size=(640, 88))


def slider_row(name, caption, y, accent=ACCENT, k=0):
    return upright({"name": name + " row", "components": [
        rect((0.5, 1), (540, 62), (0, y)),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 14, "color": [0.08, 0.09, 0.18, 0.9]}],
        "children": [
            upright(text(name + " label", caption, 26, TEXT, (0, 0.5), (200, 34), (20, 0), align="left",
                         pivot=(0, 0.5)), offset=(24, 0), font=30),
            {"name": name, "components": [
                dict(rect((1, 0.5), (290, 22), (-24, 0), pivot=(1, 0.5)), portraitSize=[380, 30],
                     portraitOffset=[-36, 0]),
                {"type": "Slider", "value": 1, "fillColor": accent,
                 "backgroundColor": [0.2, 0.24, 0.38, 0.95], "handleColor": [1, 1, 1, 1],
                 "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.85, 0.85, 0.9, 1],
                 "pressedScale": 1}]}]}, offset=(0, row_up_y(k)), size=(640, 88))


def menu_levels_xp():
    """The main menu's list, so that the reset pays back what the menu seeds."""
    path = os.path.join("content", "scenes", "main_menu.json")
    with open(path) as f:
        scene = json.load(f)
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "main_menu" and "levels_xp" in c:
                return c["levels_xp"]
    raise SystemExit(path + ": no main_menu levels_xp list")


def settings_scene():
    rows = [
        toggle_row("quality", "high quality", "glow around bright things", -92, k=0),
        toggle_row("vsync", "vertical sync", "no tearing; frames follow the display", -156, k=1),
        toggle_row("replays", "record replays", "keep the last run of every level", -220, k=2),
        toggle_row("shake", "camera shake", "the view shakes when the ball breaks", -284, k=3),
        toggle_row("flashes", "flashes", "bright bursts and pulsing prompts", -348, k=4),
        toggle_row("ghost", "ghost race", "a ghost runs your best winning run", -412, k=5),
        slider_row("music volume", "music", -476, ACCENT2, k=6),
        slider_row("effects volume", "effects", -540, ACCENT2, k=7),
    ]
    # Upright, the options fill the width and the progress card lies under them, its three
    # buttons in a row.
    main_card = upright(card("options card", "options", rows, (0.5, 0.5), (600, 610), (-170, -40)),
                        anchor=(0.5, 1), offset=(0, -547), size=(680, 830))
    side = upright(card("progress card", "progress", [
        upright(text("progress hint", "your levels, deaths and\nbest distances", 20, DIM, (0.5, 1), (300, 60),
                     (0, -96)), offset=(0, -84), size=(640, 56), font=20),
        upright(link_button("statsB", "statistics", "stats", anchor=(0.5, 1), size=(280, 64), offset=(0, -186),
                            color=ACCENT), offset=(-218, -180), size=(200, 88), font=26),
        upright(link_button("creditsB", "credits", "credits", anchor=(0.5, 1), size=(280, 64), offset=(0, -270),
                            color=ACCENT3), offset=(0, -180), size=(200, 88), font=26),
        upright(neon_button("resetB", "reset progress", (0.5, 1), (280, 64), (0, -372), ACCENT2, font=26),
                offset=(218, -180), size=(200, 88), font=22),
    ], (0.5, 0.5), (340, 460), (330, -40), accent=ACCENT3), anchor=(0.5, 0), offset=(0, 168), size=(680, 260))
    confirm = card("reset card", "reset all progress?", [
        text("reset text", "completed levels, deaths, experience and best distances are forgotten.\n"
             "coins, skins, trails and these settings stay.", 22, TEXT, (0.5, 0.5), (520, 90), (0, 20), wrap=True),
        upright(neon_button("yes", "reset", (0.5, 0), (220, 64), (-125, 60), ACCENT2), offset=(-140, 70),
                size=(240, 88)),
        upright(neon_button("no", "cancel", (0.5, 0), (220, 64), (125, 60), ACCENT), offset=(140, 70),
                size=(240, 88)),
    ], (0.5, 0.5), (600, 320), accent=ACCENT2)
    upright(confirm, size=(640, 380))
    panel = {"name": "ResetPanel", "active": False, "components": [
        rect(stretch=True), {"type": "Image", "color": [0, 0, 0, 0.6]}], "children": [confirm]}
    ui = canvas([marker(), veil(), main_card, side] + top_bar("settings") + [panel], portrait=True)
    script = {"name": "settings", "components": [{
        "type": "settings", "resetB": "resetB", "back": "back", "vsync": "vsync", "q": "quality",
        "musicV": "music volume", "sfxV": "effects volume", "ResetPanel": "ResetPanel", "yes": "yes", "no": "no",
        "replays": "replays", "shake": "shake", "flashes": "flashes", "ghost": "ghost",
        "levels_xp": menu_levels_xp()}]}
    return {"objects": [script] + backdrop([0.4, 0.9, 1.0, 1]) + [ui]}


# ---------------------------------------------------------------- statistics

BESTS = [("standard", "normal"), ("harder", "hard"), ("pillar", "pillars"), ("simple", "simple"),
         ("dark", "dark"), ("invis", "invis"), ("crack", "wall"), ("spin", "spin"), ("inverse", "inverse")]


def stats_scene():
    levels = card("levels card", "levels", [
        text("score", "overall score: 0", 40, GOLD, (0.5, 1), (440, 56), (0, -130), bold=True),
        {"name": "score rule", "components": [rect((0.5, 1), (360, 2), (0, -176)),
                                               {"type": "Image", "color": [GOLD[0], GOLD[1], GOLD[2], 0.4]}]},
        text("completed", "completed: 0", 30, TEXT, (0.5, 1), (440, 44), (0, -230)),
        text("deaths", "deaths: 0", 30, TEXT, (0.5, 1), (440, 44), (0, -290)),
        text("levels hint", "deaths count until a level is first completed", 18, DIM, (0.5, 0), (440, 30), (0, 40)),
    ], (0.5, 0.5), (500, 460), (-280, -40), accent=ACCENT)
    # Upright, the two cards stand one above the other, full width.
    upright(levels, offset=(0, 230), size=(680, 420))
    cells = []
    for k, (name, caption) in enumerate(BESTS):
        col, row = k % 3, k // 3
        x = (col - 1) * 190
        yy = -130 - row * 100
        cells.append({"name": name + " cell", "components": [
            rect((0.5, 1), (170, 80), (x, yy)),
            {"type": "Image", "sprite": "rounded", "cornerRadius": 14, "color": [0.08, 0.09, 0.18, 0.9]}],
            "children": [text(name, "%s: 0" % caption, 22, TEXT, (0.5, 0.5), (160, 40), (0, 0), bold=True)]})
    bests = card("best card", "best distances", cells + [
        text("best hint", "endless runs, in metres", 18, DIM, (0.5, 0), (500, 30), (0, 40)),
    ], (0.5, 0.5), (620, 460), (300, -40), accent=ACCENT2)
    upright(bests, offset=(0, -230), size=(680, 460))
    ui = canvas([marker(), veil(), levels, bests] + top_bar("statistics"), portrait=True)
    fields = {"type": "stats", "back": "back", "completed": "completed", "deaths": "deaths", "score": "score"}
    fields.update({name: name for name, _ in BESTS})
    script = {"name": "stats", "components": [fields]}
    return {"objects": [script] + backdrop([1.0, 0.3, 0.8, 1]) + [ui]}


# ---------------------------------------------------------------- about

ABOUT_SECTIONS = [
    ("how to play", ACCENT,
     "tap, click or press space to jump. that is the whole game. "
     "the ball rolls on by itself: every jump has to land on the track, "
     "and every level has one rhythm that carries you through."),
    ("levels", ACCENT2,
     "sixty tracks, from a gentle first roll to the last one that asks for everything. "
     "completing levels opens the next group and pays coins and experience the first time."),
    ("endless", ACCENT3,
     "nine endless tracks that never end the same way twice: pillars, darkness, "
     "invisible floors, walls that crack, tracks that spin. how far can you go?"),
    ("coins", GOLD,
     "coins buy skins for the ball and trails behind it in the shop. "
     "careful runs pay best."),
]


def share_card():
    """The card "rate the game" and "tell a friend" open over the whole screen (its dim
    backdrop takes the presses): the script writes the title, the words and the note."""
    # Upright, the card is as wide as the screen allows and taller, for the wrapped words.
    note_box = upright({"name": "share note box", "components": [
        rect((0.5, 0.5), (700, 120), (0, -4)),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 16, "color": [0.0, 0.0, 0.02, 0.85]}],
        "children": [upright(text("share note", "", 22, GOLD, (0.5, 0.5), (660, 100), (0, 0), wrap=True),
                             size=(600, 150), font=24)]}, offset=(0, -6), size=(630, 170))
    body = upright(card("share card", "", [
        upright(text("share title", "", 34, ACCENT2, (0.5, 1), (700, 50), (0, -40), bold=True), size=(620, 50)),
        upright(text("share body", "", 22, TEXT, (0.5, 1), (700, 96), (0, -122), wrap=True),
                offset=(0, -140), size=(620, 120), font=24),
        note_box,
        upright(neon_button("share copy", "copy the note", (0.5, 0), (280, 60), (-150, 76), ACCENT2, font=26),
                offset=(-160, 96), size=(300, 88), font=28),
        upright(neon_button("share close", "close", (0.5, 0), (280, 60), (150, 76), ACCENT, font=26),
                offset=(160, 96), size=(300, 88), font=28),
        upright(text("share copied", "copied: paste it anywhere", 20, DIM, (0.5, 0), (600, 30), (0, 28)),
                offset=(0, 30), font=22),
    ], (0.5, 0.5), (780, 490), (0, -30), accent=ACCENT2), offset=(0, 0), size=(680, 600))
    body["components"][1]["color"] = CARD[:3] + [1]  # opaque: the page's buttons must not show through
    return {"name": "share", "active": False, "components": [
        rect(stretch=True), {"type": "Image", "color": [0, 0, 0, 0.82]}], "children": [body]}


def about_scene():
    # Upright (u...): the same page, narrower, its cards taller for the wrapped words and its
    # buttons thumb-sized.
    kids = [
        upright({"name": "page halo", "components": [rect((0.5, 1), (520, 300), (0, -170)),
            {"type": "Image", "sprite": "glow", "color": [ACCENT[0], ACCENT[1], ACCENT[2], 0.22],
             "raycastTarget": False}]}, offset=(0, -240), size=(560, 320)),
        # The hidden button: the title itself, with nothing that looks pressable.
        upright({"name": "zorv", "components": [
            rect((0.5, 1), (440, 150), (0, -170)),
            text_component("zorv", 130, ACCENT, "center", True),
            {"type": "Button", "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 1, 1],
             "pressedColor": [1, 1, 1, 1], "pressedScale": 0.98}]}, offset=(0, -240), size=(480, 170), font=150),
        upright(text("page tagline", "one touch. every jump counts.", 28, DIM, (0.5, 1), (800, 40), (0, -268)),
                offset=(0, -352), size=(660, 44), font=30),
        upright(text("page scroll hint", "drag to read on \u2193", 20, DIM, (0.5, 1), (800, 30), (0, -320)),
                offset=(0, -408), size=(660, 30), font=22),
    ]
    top, utop = -380, -460
    for k, (title, accent, body) in enumerate(ABOUT_SECTIONS):
        sec = card("section %d" % k, title, [
            upright(text("section %d text" % k, body, 23, TEXT, (0.5, 1), (820, 90), (0, -110), align="top",
                         wrap=True), offset=(0, -150), size=(620, 150), font=25),
        ], (0.5, 1), (900, 176), (0, top - 88), accent=accent)
        upright(sec, offset=(0, utop - 113), size=(680, 226))
        kids.append(sec)
        top -= 200
        utop -= 250
    kids.append(upright(text("support title", "like it?", 34, TEXT, (0.5, 1), (700, 50), (0, top - 30), bold=True),
                        offset=(0, utop - 36), font=38))
    kids.append(upright(neon_button("donate1", "rate the game", (0.5, 1), (300, 64), (-170, top - 110), ACCENT2),
                        offset=(-165, utop - 130), size=(310, 96), font=30))
    kids.append(upright(neon_button("donate2", "tell a friend", (0.5, 1), (300, 64), (170, top - 110), ACCENT3),
                        offset=(165, utop - 130), size=(310, 96), font=30))
    kids.append(upright(link_button("creditsB", "credits", "credits", anchor=(0.5, 1), size=(300, 64),
                                    offset=(0, top - 200), color=ACCENT), offset=(0, utop - 246), size=(310, 96),
                        font=30))
    kids.append(upright(text("version", "zorv \u00b7 made with care", 20, DIM, (0.5, 1), (700, 30), (0, top - 270)),
                        offset=(0, utop - 330), font=22))
    # The page's bottom edge: dragging stops when it reaches the bottom of the screen.
    kids.append({"name": "last", "components": [rect((0.5, 0), (0, 0), (0, 0), pivot=(0.5, 0))]})
    height = 330 - top  # content plus a margin under the last line
    # Keys read it a few lines at a time under the top bar (100 units), then reach its buttons.
    page = {"name": "xx", "components": [
        {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "size": [0, height], "offset": [0, 0], "portraitSize": [0, 390 - utop]},
        {"type": "ScrollView", "viewTop": 100, "portraitViewTop": 112, "arrowStep": 120}], "children": kids}
    ui = canvas([marker(), veil(0.7), page] + top_bar("about", strip=True) + [share_card()], portrait=True)
    script = {"name": "about", "components": [{
        "type": "about", "back": "back", "donate1": "donate1", "donate2": "donate2", "zorv": "zorv",
        "xx": "xx", "last": "last", "sharePanel": "share", "shareTitle": "share title",
        "shareBody": "share body", "shareNote": "share note", "copied": "share copied", "copyB": "share copy",
        "closeShareB": "share close"}]}
    return {"objects": [script] + backdrop([0.7, 0.45, 1.0, 1]) + [ui]}


# ---------------------------------------------------------------- credits

CREDITS = [
    ("game, code and levels", "the zorv team"),
    ("music and sounds", "made for zorv with our own synthesiser"),
    ("type", "DejaVu Sans and DejaVu Sans Bold"),
    ("built with", "SDL2 \u00b7 OpenGL \u00b7 Bullet Physics \u00b7 SQLite \u00b7 nlohmann/json"),
    ("thanks", "everyone who played the early tracks and kept falling off them"),
]


def credits_scene():
    rows = []
    for k, (role, who) in enumerate(CREDITS):
        y, uy = -96 - k * 76, -110 - k * 150
        rows.append(upright(text("credit %d role" % k, role, 20, DIM, (0.5, 1), (900, 28), (0, y)),
                            offset=(0, uy), size=(620, 30), font=22))
        # Upright the names wrap onto a second line (none is as wide as 960 units, so wide
        # screens never wrap them).
        rows.append(upright(text("credit %d name" % k, who, 26, TEXT, (0.5, 1), (960, 36), (0, y - 30), bold=True,
                                 wrap=True), offset=(0, uy - 54), size=(620, 76), font=28))
    body = upright(card("credits card", "thank you for playing", rows, (0.5, 0.5), (980, 500), (0, -40),
                        accent=ACCENT3), offset=(0, -50), size=(680, 880))
    ui = canvas([marker(), veil(), body] + top_bar("credits"), portrait=True)
    script = {"name": "credits", "components": [{"type": "credits", "back": "back"}]}
    return {"objects": [script] + backdrop([0.7, 0.45, 1.0, 1]) + [ui]}


def main():
    root = os.path.join("content", "scenes")
    os.makedirs(root, exist_ok=True)
    for name, scene in (("settings", settings_scene()), ("stats", stats_scene()),
                        ("about", about_scene()), ("credits", credits_scene())):
        with open(os.path.join(root, name + ".json"), "w") as f:
            json.dump(scene, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
