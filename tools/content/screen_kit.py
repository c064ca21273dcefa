"""What the menu-like screens share: the neon palette, anchored rectangles, the screen-size
marker and the dim 3D backdrop behind a screen. Imported by the screen generators."""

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


def darken(color, k=0.18, alpha=0.95):
    return [color[0] * k, color[1] * k, color[2] * k * 1.4, alpha]


def marker():
    # The marker at the top-right corner: its position is the screen size in pixels.
    return {"name": "res", "components": [rect((1, 1), (0, 0), (0, 0), pivot=(1, 1))]}


def backdrop(accent_light):
    """A dim neon world behind the menu: a camera, two lamps, a track and pylons far off."""
    objs = [
        {"name": "Main Camera", "position": [0, 3.0, -10], "rotation": [10, 0, 0], "components": [
            {"type": "Camera", "main": True, "backgroundColor": [0.02, 0.015, 0.07, 1], "fieldOfView": 55,
             "fogStart": 14, "fogEnd": 55}]},
        {"name": "lamp", "position": [-6, 5, 2], "components": [
            {"type": "PointLight", "color": [0.5, 0.8, 1.0, 1], "intensity": 1.6, "range": 30}]},
        {"name": "lamp 2", "position": [8, 4, 6], "components": [
            {"type": "PointLight", "color": accent_light, "intensity": 1.5, "range": 28}]},
        {"name": "music", "components": [{"type": "AudioSource", "loop": True},
                                          {"type": "music_manager", "AudioTrack": "music_menu"}]},
    ]
    for i in range(9):
        objs.append({"name": "backdrop track %d" % i,
                     "position": [-22 + i * 6, -1.2 + (0.6 if i % 3 == 1 else 0), 6 + i * 1.5],
                     "scale": [5, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "track"}]})
    for i in range(12):
        h = 5 + (i * 5) % 7
        objs.append({"name": "backdrop pylon %d" % i, "position": [-24 + i * 4.5, h / 2 - 3, 16 + (i % 3) * 5],
                     "scale": [0.45, h, 0.45],
                     "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "pylon"}]})
    return objs


def veil(alpha=0.62):
    # Keeps the screen readable over the backdrop; it does not stop presses.
    return {"name": "veil", "components": [rect(stretch=True),
                                           {"type": "Image", "color": [0.01, 0.01, 0.04, alpha],
                                            "raycastTarget": False}]}


# The upright layout of a screen (a phone held upright): a canvas with a portrait reference
# resolution lays its objects out with these values on screens taller than wide.
PORTRAIT = [720, 1280]


def upright(o, offset=None, size=None, anchor=None, pivot=None, font=None):
    """Gives a UI object its upright place: each value given replaces the landscape one there.
    `font` sets the upright em size of the object's own caption (or its face's, on a button)."""
    r = next(c for c in o["components"] if c["type"] == "UiRect")
    for key, value in (("portraitOffset", offset), ("portraitSize", size), ("portraitAnchor", anchor),
                       ("portraitPivot", pivot)):
        if value is not None:
            r[key] = list(value)
    if font is not None:
        texts = [c for c in o["components"] if c["type"] == "Text"]
        for child in o.get("children", []):
            if child["name"] in (o["name"] + " face", o["name"] + " label"):
                texts += [c for c in child["components"] if c["type"] == "Text"]
        for t in texts:
            t["portraitFontSize"] = font
    return o
