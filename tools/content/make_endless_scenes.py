#!/usr/bin/env python3
"""Writes the endless mode's content: the nine variant scenes (content/scenes/NAME.json), the
variant selection ("endless_select"), the "get coin" screen, the straight template
(content/templates/cube.json), the endless run interface (content/templates/endless_ui.json)
and the materials every piece shares plus each variant's stage looks (content/materials/).

Each variant is a place of its own: its sky colours and track looks per stage, a backdrop
that travels with the ball, its lamps, and (in "dark") the one shrinking light. The piece
lists P1..Pn come from tools/content/endless_stages.json (written with the piece library);
without that file a few draft pieces stand in (content/templates/endless_draft/).
Run from the repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_run_kit import RUN_CANVAS, button, card, hud_button, text, watch_button  # noqa: E402
from screen_kit import (ACCENT, ACCENT2, ACCENT3, CARD, DIM, GOLD, PORTRAIT, TEXT, backdrop, darken, marker,  # noqa: E402
                        rect, upright, veil)

STAGES_FILE = os.path.join("tools", "content", "endless_stages.json")

# Piece lists per variant scene: P1..Pn.
LIST_COUNT = {"simple": 4, "standard": 6, "standard harder": 3, "pillars": 8, "crack": 6,
              "invis": 4, "dark": 4, "spin": 4, "inverse": 7}
CLASS = {"standard harder": "standard_harder"}


def rgb(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [a]


def scale(c, k):
    return [round(min(c[0] * k, 4), 4), round(min(c[1] * k, 4), 4), round(min(c[2] * k, 4), 4), c[3]]


# ---------------------------------------------------------------- the places
# track: one (body, glow) pair per stage look mt1..; sky: c1..; block: the obstacle look;
# lamp: the colour of the lamps that travel with the ball; scenery: the backdrop's shape;
# glow: how strongly the track's own light shows (the bright places are toned down).
PLACES = {
    "simple": dict(
        glow=0.85,
        track=[("#0d2a2e", "#1fc7c9"), ("#0d2433", "#21a4e6"), ("#13203a", "#3d7bf0"), ("#1b1a3d", "#7a63f5")],
        sky=["#04141c", "#0a1230", "#150c2e"], block=("#3a0d1c", "#ff4f7a"), lamp="#7ff7ff",
        scenery="hills", fog=(20, 85)),
    "standard": dict(
        track=[("#0b1638", "#2f6bff"), ("#101440", "#5a4dff"), ("#1a0f42", "#9446ff"), ("#2a0c3c", "#d63cff"),
               ("#36102c", "#ff3fae"), ("#3a1416", "#ff6a3d"), ("#3a220a", "#ffb02e")],
        sky=["#030820", "#12062a", "#26061e", "#2a0e04"], block=("#2a2a06", "#f2ff3a"), lamp="#9fb8ff",
        scenery="towers", fog=(22, 95)),
    "standard harder": dict(
        glow=0.8,
        track=[("#2a0608", "#ff2a2a"), ("#2a0a04", "#ff5a14"), ("#1e0404", "#ff1450")],
        sky=["#140203", "#1e0206"], block=("#eeeeee", "#ffffff"), lamp="#ff6a5a",
        scenery="spikes", fog=(18, 80)),
    "pillars": dict(
        glow=0.65,
        track=[("#3a2a0c", "#ffc14a"), ("#3a240c", "#ffab3d"), ("#3a1e0c", "#ff9436"), ("#3a180e", "#ff7d33"),
               ("#3a1410", "#ff6633"), ("#361016", "#ff4f4a"), ("#300c1e", "#ff3a66"), ("#2a0a2a", "#f53a9a")],
        sky=["#2a1604", "#2e0e08", "#26060e", "#16041c"], block=("#10221e", "#2cf0c0"), lamp="#ffd08a",
        scenery="columns", fog=(22, 90)),
    "crack": dict(
        glow=0.75,
        track=[("#1a2218", "#8fd14f"), ("#18221e", "#4fd18a"), ("#16221f", "#2fc7a6"), ("#1a1f22", "#5aa8c7"),
               ("#1f1f24", "#a0a8b8"), ("#241a1a", "#d17a4f")],
        sky=["#0a1008", "#081210", "#0c0f14", "#140c0a"], block=("#2a2410", "#ffd22e"), lamp="#d8ffc0",
        scenery="walls", fog=(20, 80)),
    "invis": dict(
        # Fully visible, then the invisible look: no colour of its own, the sky's glow.
        track=[("#101c2c", "#9fd8ff"), ("#000000", "#02030a")],
        smt=[("#2a0c30", "#e060ff"), ("#000000", "#02030a")],
        sky=["#02030a"], block=None, lamp="#c0e8ff", scenery="rings", fog=(20, 80)),
    "dark": dict(
        track=[("#3a3a44", "#14161e"), ("#34343c", "#10121a"), ("#2e2e36", "#0c0e14"), ("#28282e", "#08090e")],
        sky=["#000000"], block=("#5a1a10", "#3a0c06"), lamp="#ffc070", scenery="stars", fog=(8, 34)),
    "spin": dict(
        glow=0.8,
        track=[("#2e0c2e", "#ff5ad8"), ("#240c34", "#c45aff"), ("#140e36", "#6a6aff"), ("#0c2034", "#3ad8ff")],
        sky=["#1a0620", "#120628", "#08082a", "#041624"], block=("#30280a", "#ffe14a"), lamp="#ffb0f0",
        scenery="rings", fog=(22, 90)),
    "inverse": dict(
        glow=0.75,
        track=[("#0c2a16", "#3aff8a"), ("#0c2a20", "#2effb4"), ("#0c262a", "#2ee6ff"), ("#0c1e2a", "#2eb4ff"),
               ("#141a2e", "#6a8aff"), ("#201630", "#a66aff"), ("#2a1430", "#e66aff")],
        sky=["#021408", "#02101a", "#080826", "#140620"], block=("#2a0a0a", "#ff5a3a"), lamp="#a0ffc8",
        scenery="hanging", fog=(22, 90)),
}


def slug(scene):
    return scene.replace(" ", "_")


def material(color, emission, smoothness=0.5, shader=None):
    m = {"color": color, "emission": emission, "smoothness": smoothness}
    if shader:
        m["shader"] = shader
    return m


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def looks(scene):
    """The stage materials of one place, by name -> material."""
    p = PLACES[scene]
    out = {}
    for i, (body, glow) in enumerate(p["track"], 1):
        out["e_%s_mt%d" % (slug(scene), i)] = material(rgb(body), scale(rgb(glow), p.get("glow", 1.0)),
                                                       0.55 if scene != "invis" or i == 1 else 0)
    if p.get("smt"):
        for i, (body, glow) in enumerate(p["smt"], 1):
            out["e_%s_smt%d" % (slug(scene), i)] = material(rgb(body), rgb(glow), 0.6 if i == 1 else 0)
    elif p.get("block"):
        body, glow = p["block"]
        out["e_%s_smt1" % slug(scene)] = material(rgb(body), rgb(glow), 0.6)
    # The columns under stepping stones: the place's lamp colour, dim.
    lamp = rgb(p["lamp"])
    out["e_%s_pillar" % slug(scene)] = material(scale(lamp, 0.22), scale(lamp, 0.45), 0.4)
    out["e_%s_decor" % slug(scene)] = material(scale(rgb(p["track"][0][0]), 1.4), scale(rgb(p["track"][0][1]), 0.55), 0.3)
    return out


def shared_materials():
    return {
        "e_track": material([0.06, 0.07, 0.16, 1], [0.10, 0.35, 0.80, 1], 0.55),
        "e_block": material([0.25, 0.04, 0.14, 1], [0.95, 0.12, 0.45, 1], 0.6),
        "e_edge": material([0.3, 0.9, 1.0, 1], [0.4, 1.2, 1.6, 1], 0.0, "unlit"),
    }


# ---------------------------------------------------------------- templates

def cube_template():
    # A unit straight: stretched along x by the generator. Its collider is 3 deep like the
    # pieces; the deck child carries the look, the rims trace its edges.
    return {"name": "cube", "components": [{"type": "BoxCollider", "size": [1, 1, 3]}], "children": [
        {"name": "deck", "scale": [1, 1, 3], "components": [
            {"type": "MeshRenderer", "mesh": "cube", "material": "e_track"}]},
        {"name": "rim near", "layer": 2, "position": [0, 0.47, -1.49], "scale": [1, 0.06, 0.02],
         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "e_edge"}]},
        {"name": "rim far", "layer": 2, "position": [0, 0.47, 1.49], "scale": [1, 0.06, 0.02],
         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "e_edge"}]},
    ]}


def price_button(name, caption, desc_name, offset, color, desc="play for 0"):
    b = button(name, caption, (0.5, 0.5), (250, 120), offset, color)
    # The caption sits high, the price under it.
    b["children"][1]["components"][0] = rect((0.5, 1), (240, 50), (0, -36))
    b["children"].append(text(desc_name, desc, 22, GOLD, (0.5, 0), (240, 34), (0, 26), bold=True))
    return b


def endless_ui():
    hud = [
        hud_button("pause", "", (0, 1), (76, 76), (58, -58), ACCENT, icon="II"),
        text("score", "score: 0", 34, TEXT, (0.5, 1), (500, 46), (0, -40), bold=True),
        text("best", "best: 0", 22, DIM, (0.5, 1), (500, 32), (0, -78)),
        marker(),
    ]
    mode = card("Panel_mode", "choose how to run", [
        price_button("PracticeButton", "practice", "practice caption", (-270, -10), ACCENT, "free"),
        price_button("normalButton", "normal", "NormalBdesc", (0, -10), ACCENT2),
        price_button("heavyButton", "heavy", "heavyBdesc", (270, -10), ACCENT3),
        text("practice note", "free, no coins", 20, DIM, (0.5, 0.5), (250, 30), (-270, -92)),
        text("normal note", "coins for distance", 20, DIM, (0.5, 0.5), (250, 30), (0, -92)),
        text("heavy note", "double the coins", 20, DIM, (0.5, 0.5), (250, 30), (270, -92)),
        text("not_coin", "not enough coins", 24, ACCENT2, (0.5, 0.5), (500, 34), (0, -140), active=False),
    ], size=(860, 380), active=True)
    pause = card("Panel_pause", "paused", [
        button("resume", "resume", offset=(0, 50)),
        button("retry", "retry", offset=(0, -26)),
        button("exit to menu", "variants", offset=(0, -102)),
    ], size=(520, 420))
    over = card("Panel_gameover", "game over", [
        text("GameOverText", "the run is over", 24, DIM, (0.5, 1), (480, 34), (0, -104)),
        text("rewardText", "+ 0", 44, GOLD, (0.5, 0.5), (400, 60), (0, 86), bold=True),
        text("RewardText", "coins", 22, DIM, (0.5, 0.5), (400, 30), (0, 46)),
        button("continue", "continue once", offset=(0, -16), color=ACCENT2),
        button("retryB", "run again", size=(230, 64), offset=(-123, -92)),
        watch_button(offset=(123, -92)),
        button("exit", "variants", offset=(0, -168)),
    ], size=(520, 560), accent=ACCENT2, active=False)
    return {"name": "endless_ui", "components": [dict(RUN_CANVAS)],
            "children": hud + [mode, pause, over]}


# ---------------------------------------------------------------- draft pieces (until the library exists)

def slab(name, x0, x1, y, mat="e_track", h=1.0, layer=0):
    return {"name": name, "layer": layer, "position": [round((x0 + x1) / 2, 4), y, 0],
            "scale": [round(x1 - x0, 4), h, 3],
            "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "cube", "material": mat}]}


def draft_pieces():
    exit_ = lambda x, y: {"name": "exit", "position": [x, y, 0]}  # noqa: E731
    return {
        "d01": [slab("floor", -0.5, 8.5, 0), slab("block", 3.5, 5, 0.9, "e_block", 0.8), exit_(8, 0)],
        "d02": [slab("floor a", -0.5, 2.5, 0), slab("floor b", 5, 8.5, 0), exit_(8, 0)],
        "d03": [slab("floor a", -0.5, 3, 0), slab("floor b", 3, 10.5, 1), exit_(10, 1)],
        "d04": [slab("floor a", -0.5, 4, 0), slab("floor b", 4, 8.5, -1), exit_(8, -1)],
    }


def stage_lists():
    if os.path.exists(STAGES_FILE):
        with open(STAGES_FILE) as f:
            data = json.load(f)
        out = {}
        for scene, n in LIST_COUNT.items():
            lists = data[scene]
            out[scene] = [["pieces/" + name for name in lists["P%d" % i]] for i in range(1, n + 1)]
        return out
    names = ["endless_draft/" + k for k in sorted(draft_pieces())]
    return {scene: [names] * n for scene, n in LIST_COUNT.items()}


# ---------------------------------------------------------------- the variant scenes

def scenery(scene, mat):
    """A backdrop that travels with the ball (far beyond the track, on layer 2)."""
    kind = PLACES[scene]["scenery"]
    kids = []
    if kind == "hills":
        for i in range(9):
            w = 14 + (i * 7) % 9
            kids.append(([-50 + i * 13, -7 + (i % 3), 34 + (i % 2) * 8], [w, 4 + (i % 4), 6]))
    elif kind == "towers":
        for i in range(14):
            h = 10 + (i * 11) % 17
            kids.append(([-50 + i * 7.5, h / 2 - 8, 30 + (i % 3) * 7], [1.6, h, 1.6]))
    elif kind == "spikes":
        for i in range(16):
            h = 6 + (i * 13) % 12
            kids.append(([-48 + i * 6.3, h / 2 - 9, 26 + (i % 4) * 5], [0.7, h, 0.7]))
    elif kind == "columns":
        for i in range(11):
            h = 14 + (i * 5) % 9
            kids.append(([-50 + i * 9.5, h / 2 - 10, 28 + (i % 2) * 10], [2.6, h, 2.6]))
    elif kind == "walls":
        for i in range(8):
            kids.append(([-48 + i * 13, -1 + (i % 3) * 2, 30 + (i % 2) * 6], [10, 12 + (i % 3) * 3, 0.8]))
    elif kind == "rings":
        for i in range(10):
            kids.append(([-45 + i * 10, 2 + ((i * 5) % 7) - 3, 30 + (i % 3) * 6], [2.2, 2.2, 2.2]))
    elif kind == "stars":
        for i in range(18):
            kids.append(([-48 + i * 5.5, 8 + (i * 7) % 9, 40 + (i % 3) * 4], [0.18, 0.18, 0.18]))
    elif kind == "hanging":
        for i in range(13):
            h = 8 + (i * 7) % 12
            kids.append(([-50 + i * 8, 16 - h / 2, 28 + (i % 3) * 6], [1.4, h, 1.4]))
    mesh = "sphere" if kind in ("rings", "stars") else "cube"
    children = [{"name": "scenery %d" % i, "layer": 2, "position": pos, "scale": sc,
                 "components": [{"type": "MeshRenderer", "mesh": mesh, "material": mat}]}
                for i, (pos, sc) in enumerate(kids)]
    return {"name": "scenery", "layer": 2, "position": [0, 1, 0],
            "components": [{"type": "ball_follow", "offset": [0, 0, 0]}], "children": children}


def variant_scene(scene, lists):
    p = PLACES[scene]
    s = slug(scene)
    n_mt = len(p["track"])
    variant = {"type": CLASS.get(scene, scene), "mt": "e_track"}
    for i in range(1, n_mt + 1):
        variant["mt%d" % i] = "e_%s_mt%d" % (s, i)
    for i, c in enumerate(p["sky"], 1):
        variant["c%d" % i] = rgb(c)
    variant["smt"] = "e_block"
    if p.get("smt"):
        variant["smt1"], variant["smt2"] = "e_%s_smt1" % s, "e_%s_smt2" % s
    else:
        variant["smt1"] = "e_%s_smt1" % s
    if os.path.exists(os.path.join("content", "materials", "e_pillar.json")):
        variant["pmt"], variant["pmt1"] = "e_pillar", "e_%s_pillar" % s
    for i, names in enumerate(lists, 1):
        variant["P%d" % i] = [{"template": n} for n in names]
    if scene == "dark":
        variant["L"] = "dark light"
    fog0, fog1 = p["fog"]
    comps = [
        {"type": "Camera", "main": True, "backgroundColor": rgb(p["sky"][0]), "fieldOfView": 60,
         "fogStart": fog0, "fogEnd": fog1},
        {"type": "camera_script", "follow": True},
        {"type": "levelsUI", "uiMode": 1, "bindButtons": False},
        {"type": "Endless", "cube": {"template": "cube"}, "end": [0, 0, 0]},
        variant,
        {"type": "endlessUI"},
    ]
    if scene == "spin":
        comps.append({"type": "camera_rotate", "speed": 0.2})
    objs = [
        {"template": "ball", "name": "ball", "position": [0, 1.0, 0],
         "overrides": [{"type": "ball_script", "mt": "e_track", "mt_default": "e_%s_mt1" % s}]},
        {"name": "Camera Endless", "position": [0, 4.15, -7], "rotation": [20, 0, 0], "components": comps},
        {"template": "endless_ui", "name": "Canvas"},
        {"template": "music_level", "name": "music"},
        {"template": "sfx", "name": "sfx"},
        {"template": "explode_effect", "name": "explode_effect"},
        {"name": "trail"},
        slab("start", -12, 0.5, 0),
        scenery(scene, "e_%s_decor" % s),
    ]
    lamp = rgb(p["lamp"])
    if scene == "dark":
        # The only light of the place: it rides with the ball and its reach shrinks.
        objs.append({"name": "dark light", "position": [2, 3, -2], "components": [
            {"type": "PointLight", "color": lamp, "intensity": 2.4, "range": 30.3},
            {"type": "point_light", "ball": "ball"}]})
    else:
        objs.append({"name": "lamp ahead", "position": [14, 6, -4], "components": [
            {"type": "PointLight", "color": lamp, "intensity": 1.8, "range": 34},
            {"type": "point_light", "ball": "ball"}]})
        objs.append({"name": "lamp behind", "position": [-6, 5, 3], "components": [
            {"type": "PointLight", "color": lamp, "intensity": 1.2, "range": 26},
            {"type": "point_light", "ball": "ball"}]})
    return {"objects": objs}


# ---------------------------------------------------------------- the selection and "get coin"

SELECT = [  # scene, caption, button field, lock label field, level that opens it, accent, line
    ("simple", "Simple", "simpleB", "simpleT", 12, ACCENT, "plain jumps, gentle climb"),
    ("pillars", "Pillars", "pillarsB", "pillarT", 14, GOLD, "rising and falling pillars"),
    ("standard", "Normal", "standardB", "standardT", 19, ACCENT3, "every obstacle, seven stages"),
    ("invis", "Invisible", "invisB", "invisibleT", 34, [0.75, 0.9, 1.0, 1], "the track fades away"),
    ("standard harder", "Hard", "harderB", "hardT", 39, [1.0, 0.3, 0.3, 1], "no rest from the start"),
    ("crack", "Wall", "crackB", "wallT", 48, [0.55, 0.95, 0.4, 1], "walls that crack open"),
    ("dark", "Dark", "darkB", "darkT", 49, [1.0, 0.72, 0.4, 1], "your light grows small"),
    ("spin", "Spin", "spinB", "spinT", 53, ACCENT2, "the world rolls over"),
    ("inverse", "Inverse", "inverseB", "inverseT", 54, [0.3, 1.0, 0.6, 1], "floor and ceiling swap"),
]


def neon_card(name, caption, line, accent, x, y, lock_name, level, up=(0, 0)):
    kids = [
        {"name": name + " face", "components": [rect(stretch=True),
            {"type": "Image", "sprite": "roundedOutline", "cornerRadius": 20, "color": accent, "raycastTarget": False}],
         "children": [
             {"name": name + " caption", "components": [rect((0.5, 1), (300, 44), (0, -38)),
                 {"type": "Text", "text": caption, "fontSize": 32, "bold": True, "color": TEXT, "alignment": "center",
                  "raycastTarget": False}]},
             {"name": name + " line", "components": [rect((0.5, 0), (300, 30), (0, 34)),
                 {"type": "Text", "text": line, "fontSize": 19, "color": DIM, "alignment": "center",
                  "raycastTarget": False}]}]},
        {"name": lock_name, "active": False, "components": [
            rect(stretch=True),
            {"type": "Image", "sprite": "rounded", "cornerRadius": 20, "color": [0.01, 0.01, 0.04, 0.78],
             "raycastTarget": False},
            {"type": "Text", "text": "complete level %d to open" % level, "fontSize": 22, "bold": True,
             "color": accent, "alignment": "center", "raycastTarget": False}]},
    ]
    return upright({"name": name, "components": [
        rect((0.5, 0.5), (330, 128), (x, y)),
        {"type": "Image", "sprite": "rounded", "cornerRadius": 20, "color": darken(accent, 0.16, 0.95)},
        {"type": "Button", "target": name + " face", "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 1, 1],
         "pressedColor": [0.7, 0.7, 0.8, 1], "pressedScale": 0.95, "disabledColor": [0.38, 0.4, 0.5, 0.4]}],
        "children": kids}, offset=up, size=(330, 150))


def top_bar(title):
    """Back, title and coins along the top. Upright, back is thumb-sized and a long title
    takes a line of its own under them."""
    back = upright(button("back", "\u2039 back", (0, 1), (150, 58), (100, -50), ACCENT), offset=(105, -60),
                   size=(170, 88), font=30)
    return [
        back,
        upright(text("title", title, 44, TEXT, (0.5, 1), (760, 60), (0, -50), bold=True),
                offset=(0, -150 if len(title) > 12 else -60), size=(680, 60), font=40),
        upright(text("coin", "0", 30, GOLD, (1, 1), (300, 40), (-170, -40), align="right", bold=True),
                offset=(-175, -44), font=34),
        upright(text("coin caption", "coins", 20, DIM, (1, 1), (300, 30), (-170, -72), align="right"),
                offset=(-175, -80), font=22),
    ]


def canvas(children):
    return {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5,
                                              "portraitReferenceResolution": PORTRAIT}],
            "children": children}


def endless_select_scene():
    cards = []
    fields = {"type": "endless_select", "back": "back", "coinText": "coin"}
    for k, (scene, caption, bfield, tfield, level, accent, line) in enumerate(SELECT):
        col, row = k % 3, k // 3
        # Object names without spaces, so that scripted input can click them.
        name = bfield
        lock = tfield
        # Upright: two columns, five rows.
        cards.append(neon_card(name, caption, line, accent, (col - 1) * 360, 110 - row * 150, lock, level,
                               up=((k % 2 - 0.5) * 344 if k < 8 else 0, 270 - (k // 2) * 170)))
        fields[bfield] = name
        fields[tfield] = lock
    ui = canvas([marker(), veil()] + cards + top_bar("endless: pick a place"))
    return {"objects": [{"name": "endless select", "components": [fields]}] + backdrop([1.0, 0.3, 0.8, 1]) + [ui]}


def get_coin_scene():
    lines = [
        ("how coins are earned", 34, TEXT, True),
        ("\u2022 win a level for the first time: every level pays its coins once", 24, TEXT, False),
        ("\u2022 run far in endless: the coins grow with the square of the distance", 24, TEXT, False),
        ("\u2022 heavy endless runs pay double", 24, TEXT, False),
        ("practice runs are free and still keep your best distance", 21, DIM, False),
    ]
    # Upright, the lines wrap to the narrower screen and the two ways stand one above the other.
    body = []
    for i, (cap, size, col, b) in enumerate(lines):
        t = text("line %d" % i, cap, size, col, (0.5, 0.5), (1000, 44), (0, 150 - i * 54), bold=b)
        t["components"][1]["wrap"] = True  # no line is as wide as 1000 units: only the upright box wraps
        body.append(upright(t, offset=(0, 330 - i * 96), size=(620, 84), font=size + 4))
    body.append(upright(text("coins line", "you have 0 coins", 28, GOLD, (0.5, 0.5), (600, 40), (0, -140),
                             bold=True), offset=(0, -170), font=32))
    buttons = [
        upright(button("levelsButton", "play levels", (0.5, 0.5), (300, 70), (-170, -230), ACCENT),
                offset=(0, -290), size=(440, 96), font=32),
        upright(button("endlessButton", "endless runs", (0.5, 0.5), (300, 70), (170, -230), ACCENT2),
                offset=(0, -410), size=(440, 96), font=32),
    ]
    bar = top_bar("get coins")
    ui = canvas([marker(), veil()] + body + buttons + bar)
    script = {"name": "get coin", "components": [{"type": "get_coin", "levelsB": "levelsButton",
                                                  "endlessB": "endlessButton", "back": "back", "coinText": "coin",
                                                  "haveText": "coins line"}]}
    return {"objects": [script] + backdrop([1.0, 0.85, 0.3, 1]) + [ui]}


def main():
    root = "content"
    mats = shared_materials()
    for scene in PLACES:
        mats.update(looks(scene))
    for name, m in mats.items():
        write_json(os.path.join(root, "materials", name + ".json"), m)
    write_json(os.path.join(root, "templates", "cube.json"), cube_template())
    write_json(os.path.join(root, "templates", "endless_ui.json"), endless_ui())
    lists = stage_lists()
    draft_dir = os.path.join(root, "templates", "endless_draft")
    if os.path.exists(STAGES_FILE):
        # The library is here: the draft pieces are no longer drawn by any scene.
        for name in draft_pieces():
            path = os.path.join(draft_dir, name + ".json")
            if os.path.exists(path):
                os.remove(path)
        if os.path.isdir(draft_dir) and not os.listdir(draft_dir):
            os.rmdir(draft_dir)
    else:
        for name, kids in draft_pieces().items():
            write_json(os.path.join(root, "templates", "endless_draft", name + ".json"),
                       {"name": name, "children": kids})
    for scene in PLACES:
        write_json(os.path.join(root, "scenes", scene + ".json"), variant_scene(scene, lists[scene]))
    write_json(os.path.join(root, "scenes", "endless_select.json"), endless_select_scene())
    write_json(os.path.join(root, "scenes", "get coin.json"), get_coin_scene())


if __name__ == "__main__":
    main()
