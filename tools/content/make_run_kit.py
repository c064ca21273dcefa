#!/usr/bin/env python3
"""Writes the templates every run scene is built from: the in-run interface
(content/templates/run_ui.json). Object names are the ones the run interface looks
up; the layout and captions are ours. Run from the repository root."""
import json
import os

from screen_kit import PORTRAIT, upright

ACCENT = [0.25, 0.85, 1.0, 1]      # neon cyan
ACCENT2 = [1.0, 0.25, 0.75, 1]     # neon magenta
ACCENT3 = [0.72, 0.45, 1.0, 1]     # neon violet
GOLD = [1.0, 0.85, 0.3, 1]
CARD = [0.05, 0.05, 0.12, 0.94]
TEXT = [0.92, 0.95, 1.0, 1]
DIM = [0.6, 0.68, 0.85, 1]


def rect(anchor=(0.5, 0.5), size=(100, 100), offset=(0, 0), pivot=None, stretch=False):
    r = {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "size": list(size), "offset": list(offset)}
    if pivot:
        r["pivot"] = list(pivot)
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "offset": [0, 0]})
    return r


def text(name, caption, size=28, color=TEXT, anchor=(0.5, 0.5), box=(400, 50), offset=(0, 0),
         align="center", bold=False, active=True):
    o = {"name": name, "components": [
        rect(anchor, box, offset),
        {"type": "Text", "text": caption, "fontSize": size, "color": color, "alignment": align, "bold": bold,
         "shadowColor": [0, 0, 0, 0.6], "shadowOffset": [2, -2]}]}
    if not active:
        o["active"] = False
    return o


def button(name, caption, anchor=(0.5, 0.5), size=(300, 64), offset=(0, 0), color=ACCENT, icon=None, font=30):
    label = caption if icon is None else icon
    return {"name": name, "components": [
        rect(anchor, size, offset),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 18, "color": [color[0] * 0.18, color[1] * 0.18, color[2] * 0.25, 1]},
        {"type": "Button", "normalColor": [1, 1, 1, 1], "highlightedColor": [1.15, 1.15, 1.2, 1],
         "pressedColor": [0.7, 0.7, 0.8, 1], "pressedScale": 0.94}],
        "children": [
            {"name": name + " frame", "components": [rect(stretch=True),
                {"type": "Image", "sprite": "roundedOutline", "cornerRadius": 18, "color": color, "raycastTarget": False}]},
            {"name": name + " label", "components": [rect(stretch=True),
                {"type": "Text", "text": label, "fontSize": font if icon is None else 36, "color": TEXT,
                 "alignment": "center", "bold": True, "raycastTarget": False}]},
        ]}


def card(name, title, children, size=(560, 460), accent=ACCENT, dim=True, active=False):
    body = {"name": name + " card", "components": [
        rect((0.5, 0.5), size),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 28, "color": CARD}],
        "children": [
            {"name": name + " card glow", "components": [rect(stretch=True),
                {"type": "Image", "sprite": "roundedOutline", "cornerRadius": 28, "color": accent, "raycastTarget": False}]},
            text(name + " title", title, 44, accent, (0.5, 1), (size[0] - 40, 70), (0, -56), bold=True),
        ] + children}
    panel = {"name": name, "components": [rect(stretch=True)], "children": [body]}
    if dim:
        panel["components"].append({"type": "Image", "color": [0, 0, 0, 0.52156866]})
    if not active:
        panel["active"] = False
    return panel


def watch_button(offset, size=(230, 64)):
    """Plays the run just made and comes back to its panel (script watch_button)."""
    b = button("watch", "watch", size=size, offset=offset, color=ACCENT3)
    b["components"].append({"type": "watch_button"})
    return b


def hud_button(*args, **kw):
    """A button of the heads-up display: the pointer reaches it, the keyboard focus never
    does (Space and the arrows stay the run's while no panel shows)."""
    b = button(*args, **kw)
    b["components"][2]["focusable"] = False
    return b


# A run's canvas: the keyboard focus shows only on request (a navigation key on a panel).
RUN_CANVAS = {"type": "Canvas", "referenceResolution": [1280, 720], "focusOnRequest": True}


def run_ui():
    hud = [
        hud_button("pause", "", (0, 1), (76, 76), (58, -58), ACCENT, icon="II"),
        # A faint plate under the level's name, deaths and progress, so they read over the
        # pale skies of the later groups as well as over the dark ones. Taps pass through.
        {"name": "hud plate", "components": [
            rect((0.5, 1), (470, 108), (0, -60)),
            {"type": "Image", "sprite": "rounded", "cornerRadius": 22, "color": [0.03, 0.03, 0.08, 0.4],
             "raycastTarget": False}]},
        text("level_text", "level", 30, TEXT, (0.5, 1), (500, 44), (0, -36), bold=True),
        text("death_text", "deaths: 0", 22, DIM, (0.5, 1), (500, 34), (0, -72)),
        # How far the ball has come; drains with the death fade.
        {"name": "progress_bar", "components": [
            rect((0.5, 1), (420, 10), (0, -100)),
            {"type": "Slider", "interactable": False, "backgroundColor": [0.2, 0.3, 0.5, 0.35],
             "fillColor": ACCENT, "handleColor": [0, 0, 0, 0], "disabledColor": [1, 1, 1, 1]},
            {"type": "progress_bar"}]},
        # The marker at the top-right corner: its position is the screen size in pixels.
        {"name": "res", "components": [rect((1, 1), (0, 0), (0, 0), pivot=(1, 1))]},
    ]
    pause = card("Panel_pause", "paused", [
        button("resume", "resume", offset=(0, 70)),
        button("retry", "retry", offset=(0, -6)),
        button("map", "view the map", offset=(0, -82), color=ACCENT2),
        button("exit to menu", "levels", offset=(0, -158)),
    ], size=(520, 520))
    victory = card("Panel_victory", "level complete", [
        text("runText", "time 0.00 s   attempt 1", 24, TEXT, (0.5, 0.5), (480, 34), (0, 160)),
        text("bestText", "", 22, DIM, (0.5, 0.5), (480, 30), (0, 128)),
        text("rewardText", "+ 0", 40, [1.0, 0.85, 0.3, 1], (0.5, 0.5), (400, 60), (0, 70), bold=True),
        text("reward caption", "coins", 22, DIM, (0.5, 0.5), (400, 30), (0, 30)),
        button("next", "next level", offset=(0, -40), color=ACCENT2),
        button("retry2", "play again", size=(230, 64), offset=(-123, -116)),
        watch_button(offset=(123, -116)),
        button("exit", "levels", offset=(0, -192)),
    ], size=(520, 540), accent=ACCENT2)
    # The map offer stands in for the pause panel (which hides while it shows), on its own
    # dimmed backdrop; "not now" leads back to the pause panel.
    ad = card("Panel_ad", "the whole level", [
        text("AdText", "fly over the whole level for 5 coins", 24, TEXT, (0.5, 0.5), (460, 80), (0, 46)),
        button("continue", "buy for 5 coins", offset=(0, -34), color=ACCENT2),
        button("closeAd", "not now", offset=(0, -110)),
    ], size=(520, 390))
    death = card("panel_death", "out of lives", [
        text("deathPanelText", "refill for 5 coins", 26, TEXT, (0.5, 0.5), (460, 40), (0, 70)),
        text("deathPanelText2", "", 22, DIM, (0.5, 0.5), (460, 34), (0, 30)),
        button("deathPanelCoinButton", "refill", offset=(0, -30)),
        button("deathPanelAdButton", "watch", offset=(0, -106)),
        button("deathPanelExitButton", "levels", offset=(0, -182)),
    ], size=(520, 520))
    return {"name": "run_ui", "components": [dict(RUN_CANVAS)],
        "children": hud + [pause, victory, ad, death]}


def main():
    root = os.path.join("content", "templates")
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, "run_ui.json"), "w") as f:
        json.dump(run_ui(), f, indent=1)
        f.write("\n")




def main_menu_scene():
    """The main menu: title, player stats, play and quit, over a slowly passing track. Held
    upright, the title stands at the top, the track runs across the middle and the buttons
    stand beneath it, thumb-sized."""
    ui = {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                             "portraitReferenceResolution": PORTRAIT}], "children": [
        # A dark plate under the title and the tagline: the backdrop never shows through the words.
        upright({"name": "title plate", "components": [rect((0.5, 1), (760, 230), (0, -160)),
            {"type": "Image", "sprite": "rounded", "cornerRadius": 40, "color": [0.015, 0.012, 0.05, 0.82],
             "raycastTarget": False}]}, offset=(0, -250), size=(640, 240)),
        upright(text("title", "zorv", 150, ACCENT, (0.5, 1), (800, 180), (0, -150), bold=True), offset=(0, -230),
                size=(620, 190), font=168),
        upright(text("tagline", "one touch. every jump counts.", 28, DIM, (0.5, 1), (800, 40), (0, -250)),
                offset=(0, -330), size=(620, 44), font=30),
        upright(button("play", "play", (0.5, 0.5), (452, 84), (0, -20), ACCENT2), offset=(0, -160), size=(520, 120),
                font=46),
    ]}
    # Upright, the track runs between the title and play; the other six sit in a grid of
    # thumb-sized buttons beneath play, in the same pairs as on a wide screen.
    for name, colour, font, x, y in (("shop", GOLD, 30, -116, -112), ("settings", ACCENT, 30, 116, -112),
                                     ("achievements", ACCENT3, 25, -116, -182),
                                     ("leaderboards", ACCENT3, 25, 116, -182),
                                     ("about", ACCENT, 30, -116, -252), ("quit", ACCENT, 30, 116, -252)):
        row = (-y - 112) // 70
        ui["children"].append(upright(button(name, name, (0.5, 0.5), (220, 60), (x, y), colour, font=font),
                                      offset=(135 if x > 0 else -135, -290 - row * 110), size=(250, 96),
                                      font=30 if font == 30 else 27))
    ui["children"] += [
        upright(text("coin", "0", 30, [1.0, 0.85, 0.3, 1], (0, 1), (300, 40), (170, -40), align="left", bold=True),
                offset=(180, -44), font=34),
        upright(text("coin caption", "coins", 20, DIM, (0, 1), (300, 30), (170, -72), align="left"),
                offset=(180, -78)),
        upright(text("xp", "xp: 0", 24, TEXT, (1, 1), (300, 36), (-170, -40), align="right"), offset=(-180, -44),
                font=26),
        upright(text("playerLevel", "level: 1", 24, TEXT, (1, 1), (300, 36), (-170, -72), align="right"),
                offset=(-180, -78), font=26),
        {"name": "res", "components": [rect((1, 1), (0, 0), (0, 0), pivot=(1, 1))]},
    ]
    levels_coin = [0] + [20 + 5 * (i // 5) for i in range(1, 61)]
    levels_xp = [0] + [40 + 10 * (i // 5) for i in range(1, 61)]
    objs = [
        {"name": "menu", "components": [{"type": "main_menu", "playB": "play", "optionB": "settings", "about": "about",
                                          "exitB": "quit", "shopB": "shop", "leaderboardB": "leaderboards",
                                          "achievmentB": "achievements", "res": "res",
                                          "levels_coin": levels_coin, "levels_xp": levels_xp}]},
        {"name": "music", "components": [{"type": "AudioSource", "loop": True},
                                          {"type": "music_manager", "AudioTrack": "music_menu"}]},
        {"name": "Main Camera", "position": [-4, 3.2, -9], "rotation": [12, 28, 0], "components": [
            {"type": "Camera", "main": True, "backgroundColor": [0.02, 0.015, 0.07, 1], "fieldOfView": 55,
             "fogStart": 12, "fogEnd": 60}]},
        {"name": "lamp", "position": [2, 5, -3], "components": [
            {"type": "PointLight", "color": [0.5, 0.8, 1.0, 1], "intensity": 1.8, "range": 30}]},
        {"name": "lamp 2", "position": [14, 4, 2], "components": [
            {"type": "PointLight", "color": [1.0, 0.3, 0.8, 1], "intensity": 1.6, "range": 25}]},
        {"name": "menu ball", "position": [-6.2, 0.5, 0.6], "components": [
            {"type": "MeshRenderer", "mesh": "sphere", "material": "skin_neon"}]},
        # The ball runs the track by itself and the pylons beat with the music.
        {"name": "menu backdrop", "components": [{"type": "menu_backdrop", "ball": "menu ball", "cam": "Main Camera"}]},
        ui,
    ]
    for i in range(8):
        x0 = -6 + i * 7
        objs.append({"name": "menu track %d" % i, "position": [x0 + 3, -0.5 + (0.5 if i % 3 == 2 else 0), 0],
                     "scale": [6, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "track"}]})
    for i in range(10):
        h = 5 + (i * 3) % 6
        objs.append({"name": "menu pylon %d" % i, "position": [-8 + i * 6, h / 2 - 3, 12 + (i % 2) * 6],
                     "scale": [0.5, h, 0.5], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "pylon"}]})
    return {"objects": objs}


def write_scenes():
    with open(os.path.join("content", "scenes", "main_menu.json"), "w") as f:
        json.dump(main_menu_scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
    write_scenes()
