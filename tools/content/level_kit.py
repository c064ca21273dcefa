#!/usr/bin/env python3
"""The level kit: what every level generator (tools/content/make_level_N.py) builds its
scene from. A generator holds only its layout and the reasons for it; the pieces, the
scene skeleton, the themes and the writing of the files live here.

Units and facts the pieces rely on:
- the track runs along +x, its top faces up; blocks are DEPTH (3) units deep in z;
- the ball runs at 8 units/s (0.16 per physics step), a jump lifts it about 1.5 units
  and carries it about 4.3 along x;
- layer 0 is what the ball's probes and the physics see; decor goes on layer 2, which
  no probe ever sees;
- a cue of speed S moves an object's centre S/400 units per physics step.

Every function returns plain dicts in a fixed key order, and `write_scene` writes them
with a fixed indent, so a generator's output is the same file on every run: the test
suite regenerates every scene and fails when the committed file differs.

Output goes under `content/` of the current directory (run generators from the
repository root), or under $ZORV_CONTENT_OUT when that is set (the regeneration test
writes into a scratch folder and compares)."""
import json
import os

DEPTH = 3.0

# ---------------------------------------------------------------- themes
# A theme is a look shared by a group of levels. `sky` is the camera's clear colour (the
# fog fades to it), `fog` the (start, end) distances; `track`, `edge`, `obstacle`, `pylon`,
# `pad_*` name the materials the pieces use by default; `lamps` is a cycle of light colours
# for `lamps()`; `music` is the music clip of the level's music object; `materials` are the
# theme's own material files (written next to the scene, content/materials/NAME.json),
# named with the theme's prefix. A theme whose `sky`/`fog`/`music` is None keeps the
# template's value, so the scene carries no override for it.
#
# Add a theme by adding an entry: THEMES["t2"] = theme(...). Keep material names prefixed
# ("t2_track") so groups never overwrite each other's files.


def theme(sky=None, fog=None, track="track", edge="track_edge", obstacle="obstacle", pylon="pylon",
          pad_boost="boost", pad_launch="shoot", pad_gravity="gravity", token="glass", lamps=None,
          music=None, materials=None):
    return {"sky": sky, "fog": fog, "track": track, "edge": edge, "obstacle": obstacle, "pylon": pylon,
            "pad_boost": pad_boost, "pad_launch": pad_launch, "pad_gravity": pad_gravity, "token": token,
            "lamps": lamps or [[0.4, 0.7, 1.0, 1], [1.0, 0.35, 0.8, 1], [1.0, 0.85, 0.4, 1]],
            "music": music, "materials": materials or {}}


THEMES = {
    # Levels 1-7: deep violet night, blue-lit track, magenta obstacles (the templates' own look).
    "neon": theme(),
    # Levels 8-12: a cold dawn over ice. Pale teal sky, long fog; frosted white-blue track with
    # a cyan rim, amber obstacles that read as danger against the cold; tall ice spires.
    "t1": theme(
        sky=[0.20, 0.34, 0.42, 1], fog=(22, 85),
        track="t1_track", edge="t1_edge", obstacle="t1_obstacle", pylon="t1_spire",
        lamps=[[0.6, 0.9, 1.0, 1], [1.0, 0.75, 0.45, 1], [0.75, 1.0, 0.9, 1]],
        materials={
            "t1_track": {"color": [0.20, 0.27, 0.34, 1], "emission": [0.03, 0.08, 0.12, 1], "smoothness": 0.7},
            "t1_edge": {"color": [0.6, 0.95, 1.0, 1], "emission": [0.5, 1.1, 1.3, 1], "shader": "unlit"},
            "t1_obstacle": {"color": [0.45, 0.18, 0.02, 1], "emission": [1.2, 0.48, 0.08, 1], "smoothness": 0.6},
            "t1_spire": {"color": [0.35, 0.50, 0.62, 1], "emission": [0.10, 0.25, 0.35, 1], "smoothness": 0.9},
        }),
    # Levels 13-16: a copper canyon at dusk. Rust-red sky, warm haze; sandstone track with a
    # gold rim, turquoise obstacles (the one cold colour, so danger reads at a glance); wide
    # mesas standing in the haze.
    "t2": theme(
        sky=[0.40, 0.17, 0.12, 1], fog=(18, 70),
        track="t2_track", edge="t2_edge", obstacle="t2_obstacle", pylon="t2_mesa",
        lamps=[[1.0, 0.6, 0.3, 1], [0.4, 0.9, 0.85, 1], [1.0, 0.8, 0.45, 1]],
        materials={
            "t2_track": {"color": [0.50, 0.30, 0.18, 1], "emission": [0.14, 0.06, 0.02, 1], "smoothness": 0.3},
            "t2_edge": {"color": [1.0, 0.8, 0.4, 1], "emission": [1.8, 1.2, 0.45, 1], "shader": "unlit"},
            "t2_obstacle": {"color": [0.02, 0.30, 0.30, 1], "emission": [0.10, 1.10, 0.95, 1], "smoothness": 0.7},
            "t2_mesa": {"color": [0.45, 0.22, 0.14, 1], "emission": [0.16, 0.06, 0.03, 1], "smoothness": 0.1},
        }),
    # Levels 17-19: the abyss. Near-black blue-green water, short fog; dark teal track lit from
    # within with a cyan rim, coral-red obstacles; thin kelp stalks swaying far behind.
    # "t3_stage_a"/"t3_stage_b" are the two ends of level 19's colour stage; "t3_stage" is the
    # material its platforms share (the stage rewrites it, so no other level uses it).
    "t3": theme(
        sky=[0.01, 0.06, 0.10, 1], fog=(10, 52),
        track="t3_track", edge="t3_edge", obstacle="t3_obstacle", pylon="t3_kelp",
        lamps=[[0.2, 0.9, 1.0, 1], [0.7, 0.4, 1.0, 1], [0.3, 1.0, 0.6, 1]],
        materials={
            "t3_track": {"color": [0.05, 0.22, 0.26, 1], "emission": [0.02, 0.30, 0.34, 1], "smoothness": 0.7},
            "t3_edge": {"color": [0.5, 1.0, 1.0, 1], "emission": [0.4, 1.7, 1.8, 1], "shader": "unlit"},
            "t3_obstacle": {"color": [0.40, 0.06, 0.08, 1], "emission": [1.4, 0.25, 0.22, 1], "smoothness": 0.6},
            "t3_kelp": {"color": [0.08, 0.30, 0.18, 1], "emission": [0.04, 0.32, 0.16, 1], "smoothness": 0.4},
            "t3_secret": {"color": [0.9, 0.75, 0.2, 1], "emission": [1.8, 1.3, 0.3, 1], "smoothness": 0.9},
            "t3_stage": {"color": [0.05, 0.22, 0.26, 1], "emission": [0.02, 0.30, 0.34, 1], "smoothness": 0.7},
            "t3_stage_a": {"color": [0.05, 0.22, 0.26, 1], "emission": [0.02, 0.30, 0.34, 1], "smoothness": 0.7},
            "t3_stage_b": {"color": [0.30, 0.08, 0.28, 1], "emission": [0.60, 0.10, 0.55, 1], "smoothness": 0.7},
        }),
    # Levels 20-23: a basalt cavern lit by embers. Smoky maroon dark, close fog; black-red
    # rock with orange rims, sulphur-yellow obstacles; the roof is as much a floor as the ground.
    "t4": theme(
        sky=[0.10, 0.035, 0.04, 1], fog=(14, 62),
        track="t4_rock", edge="t4_rim", obstacle="t4_sulphur", pylon="t4_basalt",
        lamps=[[1.0, 0.45, 0.15, 1], [1.0, 0.8, 0.3, 1], [0.9, 0.25, 0.1, 1]],
        materials={
            "t4_rock": {"color": [0.16, 0.07, 0.06, 1], "emission": [0.30, 0.08, 0.03, 1], "smoothness": 0.3},
            "t4_rim": {"color": [1.0, 0.55, 0.2, 1], "emission": [1.8, 0.7, 0.15, 1], "shader": "unlit"},
            "t4_sulphur": {"color": [0.5, 0.45, 0.05, 1], "emission": [1.3, 1.05, 0.1, 1], "smoothness": 0.5},
            "t4_basalt": {"color": [0.08, 0.05, 0.05, 1], "emission": [0.22, 0.06, 0.02, 1], "smoothness": 0.2},
        }),
    # Levels 28-32: a marble citadel above the clouds at sunset. A rose-gold sky, long fog;
    # ivory track with gilded rims, crimson obstacles; white towers; cyan tokens, the one cold
    # colour in a warm world, so that a mid-air jump is seen from far.
    "t6": theme(
        sky=[0.62, 0.36, 0.34, 1], fog=(26, 95),
        track="t6_marble", edge="t6_gilt", obstacle="t6_crimson", pylon="t6_tower", token="t6_token",
        lamps=[[1.0, 0.8, 0.5, 1], [1.0, 0.5, 0.45, 1], [0.95, 0.9, 0.75, 1]],
        materials={
            "t6_marble": {"color": [0.40, 0.31, 0.28, 1], "emission": [0.10, 0.05, 0.05, 1], "smoothness": 0.5},
            "t6_gilt": {"color": [1.0, 0.82, 0.4, 1], "emission": [1.6, 1.2, 0.4, 1], "shader": "unlit"},
            "t6_crimson": {"color": [0.45, 0.03, 0.08, 1], "emission": [0.95, 0.06, 0.16, 1], "smoothness": 0.6},
            "t6_tower": {"color": [0.7, 0.62, 0.55, 1], "emission": [0.2, 0.14, 0.1, 1], "smoothness": 0.6},
            "t6_token": {"color": [0.4, 0.95, 1.0, 1], "emission": [0.5, 1.4, 1.6, 1], "shader": "unlit"},
        }),
    # Levels 38-42: the salt flats at noon. A pale hazy sky (the one bright sky), long fog;
    # white-gold salt track with a cobalt rim, tar-black obstacles glowing ember-red, pale
    # blue glassy ice where the ground is frictionless; grey cairns standing far off.
    "t8": theme(
        sky=[0.70, 0.78, 0.84, 1], fog=(30, 120),
        track="t8_salt", edge="t8_rim", obstacle="t8_tar", pylon="t8_cairn",
        lamps=[[1.0, 0.9, 0.7, 1], [0.6, 0.8, 1.0, 1], [1.0, 0.7, 0.5, 1]],
        materials={
            "t8_salt": {"color": [0.36, 0.33, 0.28, 1], "emission": [0.03, 0.025, 0.02, 1], "smoothness": 0.3},
            "t8_rim": {"color": [0.2, 0.4, 1.0, 1], "emission": [0.25, 0.55, 1.6, 1], "shader": "unlit"},
            "t8_tar": {"color": [0.06, 0.03, 0.03, 1], "emission": [0.9, 0.16, 0.04, 1], "smoothness": 0.8},
            "t8_cairn": {"color": [0.30, 0.30, 0.33, 1], "emission": [0.04, 0.04, 0.05, 1], "smoothness": 0.2},
            "t8_ice": {"color": [0.55, 0.80, 0.95, 1], "emission": [0.20, 0.45, 0.65, 1], "smoothness": 1.0},
        }),
    # Levels 43-47: a lantern garden under a storm-violet night. Plum-indigo sky, middling
    # fog; deep slate-blue track with a lime rim, hot magenta obstacles (danger reads warm
    # against the cold stone), tall gold-lit lantern posts. The second ball's lane (level 44)
    # is violet with a pink rim and its ball amber, so each ball reads with its own track.
    "t9": theme(
        sky=[0.10, 0.05, 0.17, 1], fog=(20, 80),
        track="t9_slate", edge="t9_lime", obstacle="t9_magenta", pylon="t9_lantern",
        lamps=[[0.6, 1.0, 0.5, 1], [1.0, 0.45, 0.8, 1], [1.0, 0.8, 0.35, 1]],
        materials={
            "t9_slate": {"color": [0.07, 0.10, 0.22, 1], "emission": [0.04, 0.07, 0.24, 1], "smoothness": 0.6},
            "t9_lime": {"color": [0.75, 1.0, 0.5, 1], "emission": [1.0, 1.6, 0.5, 1], "shader": "unlit"},
            "t9_magenta": {"color": [0.5, 0.04, 0.25, 1], "emission": [1.5, 0.15, 0.7, 1], "smoothness": 0.6},
            "t9_lantern": {"color": [0.55, 0.42, 0.15, 1], "emission": [0.55, 0.38, 0.08, 1], "smoothness": 0.5},
            "t9_violet": {"color": [0.18, 0.08, 0.30, 1], "emission": [0.16, 0.05, 0.32, 1], "smoothness": 0.6},
            "t9_pink": {"color": [1.0, 0.6, 0.9, 1], "emission": [1.6, 0.6, 1.3, 1], "shader": "unlit"},
            "t9_ball2": {"color": [1.0, 0.75, 0.35, 1], "emission": [0.9, 0.45, 0.08, 1], "smoothness": 0.8},
            "t9_ball2_skin": {"color": [1.0, 0.75, 0.35, 1], "emission": [0.9, 0.45, 0.08, 1], "smoothness": 0.8},
            "t9_ball2_x": {"color": [1.0, 0.75, 0.35, 1], "emission": [0.9, 0.45, 0.08, 1], "smoothness": 0.8},
        }),
    # Levels 24-27: a flooded grotto. Deep blue-green dark, long fog; dark teal stone with a
    # sea-green glowing rim, coral obstacles, kelp-dark columns. level26 recolours t5_tide
    # from t5_tide_a to t5_tide_b over its length.
    "t5": theme(
        sky=[0.01, 0.06, 0.08, 1], fog=(16, 72),
        track="t5_stone", edge="t5_rim", obstacle="t5_coral", pylon="t5_kelp",
        lamps=[[0.3, 1.0, 0.8, 1], [1.0, 0.5, 0.4, 1], [0.4, 0.7, 1.0, 1]],
        materials={
            "t5_stone": {"color": [0.05, 0.16, 0.17, 1], "emission": [0.04, 0.26, 0.28, 1], "smoothness": 0.7},
            "t5_rim": {"color": [0.5, 1.0, 0.8, 1], "emission": [0.5, 1.7, 1.2, 1], "shader": "unlit"},
            "t5_coral": {"color": [0.5, 0.12, 0.1, 1], "emission": [1.4, 0.42, 0.3, 1], "smoothness": 0.5},
            "t5_kelp": {"color": [0.03, 0.1, 0.08, 1], "emission": [0.05, 0.22, 0.15, 1], "smoothness": 0.3},
            "t5_tide": {"color": [0.05, 0.16, 0.17, 1], "emission": [0.04, 0.26, 0.28, 1], "smoothness": 0.7},
            "t5_tide_a": {"color": [0.05, 0.16, 0.17, 1], "emission": [0.04, 0.26, 0.28, 1], "smoothness": 0.7},
            "t5_tide_b": {"color": [0.22, 0.12, 0.04, 1], "emission": [0.95, 0.55, 0.12, 1], "smoothness": 0.7},
        }),
    # Levels 33-37: a jade temple on a mountain at night, in the rain. Moss-dark sky, close
    # fog; jade flagstones with a pale-gold rim, vermilion obstacles (lacquer red, the colour
    # of danger here), dark bronze pillars and warm lantern light. "t7_veil" (track) and
    # "t7_veil_rim" are the materials of the fading level: each has a visible look (_a) and
    # an invisible one (_b, the colour of the night), which the level blends between.
    "t7": theme(
        sky=[0.035, 0.075, 0.06, 1], fog=(16, 68),
        track="t7_jade", edge="t7_gold", obstacle="t7_lacquer", pylon="t7_bronze",
        lamps=[[1.0, 0.62, 0.28, 1], [0.45, 1.0, 0.7, 1], [1.0, 0.85, 0.5, 1]],
        materials={
            "t7_jade": {"color": [0.10, 0.30, 0.21, 1], "emission": [0.04, 0.26, 0.15, 1], "smoothness": 0.8},
            "t7_gold": {"color": [1.0, 0.85, 0.45, 1], "emission": [1.5, 1.15, 0.45, 1], "shader": "unlit"},
            "t7_lacquer": {"color": [0.5, 0.05, 0.03, 1], "emission": [1.5, 0.22, 0.08, 1], "smoothness": 0.7},
            "t7_bronze": {"color": [0.22, 0.15, 0.08, 1], "emission": [0.10, 0.06, 0.02, 1], "smoothness": 0.4},
            "t7_lantern": {"color": [1.0, 0.6, 0.25, 1], "emission": [1.8, 0.9, 0.3, 1], "shader": "unlit"},
            "t7_veil": {"color": [0.10, 0.30, 0.21, 1], "emission": [0.04, 0.26, 0.15, 1], "smoothness": 0.8},
            "t7_veil_a": {"color": [0.10, 0.30, 0.21, 1], "emission": [0.04, 0.26, 0.15, 1], "smoothness": 0.8},
            "t7_veil_b": {"color": [0.0, 0.0, 0.0, 1], "emission": [0.035, 0.075, 0.06, 1], "smoothness": 0},
            "t7_veil_rim": {"color": [1.0, 0.85, 0.45, 1], "emission": [1.5, 1.15, 0.45, 1], "smoothness": 0},
            "t7_veil_rim_a": {"color": [1.0, 0.85, 0.45, 1], "emission": [1.5, 1.15, 0.45, 1], "smoothness": 0},
            "t7_veil_rim_b": {"color": [0.0, 0.0, 0.0, 1], "emission": [0.035, 0.075, 0.06, 1], "smoothness": 0},
        }),
    # Levels 48-53: a derelict orbital yard in the void. Near-black violet space, long fog;
    # gunmetal plating with a lime signal rim, hazard-orange obstacles, pale steel masts with
    # white beacon tips. "t10_dim" is the darker plating of the dimming-light level.
    # Levels 54-59: above a storm front at high noon. A pale steel-lilac sky and long haze;
    # slate track with a white-hot rim, molten orange obstacles (the one warm colour), pale
    # lightning masts standing in the haze, violet tokens.
    "t11": theme(
        sky=[0.50, 0.52, 0.64, 1], fog=(30, 110),
        track="t11_slate", edge="t11_rim", obstacle="t11_molten", pylon="t11_mast", token="t11_token",
        lamps=[[1.0, 0.95, 0.85, 1], [0.75, 0.8, 1.0, 1], [1.0, 0.6, 0.35, 1]],
        materials={
            "t11_slate": {"color": [0.16, 0.19, 0.30, 1], "emission": [0.05, 0.07, 0.14, 1], "smoothness": 0.6},
            "t11_rim": {"color": [0.95, 0.97, 1.0, 1], "emission": [1.6, 1.7, 2.0, 1], "shader": "unlit"},
            "t11_molten": {"color": [0.55, 0.16, 0.02, 1], "emission": [1.6, 0.45, 0.06, 1], "smoothness": 0.5},
            "t11_mast": {"color": [0.78, 0.78, 0.88, 1], "emission": [0.25, 0.25, 0.35, 1], "smoothness": 0.8},
            "t11_token": {"color": [0.7, 0.5, 1.0, 1], "emission": [1.2, 0.7, 1.9, 1], "shader": "unlit"},
            "t11_cloud": {"color": [0.85, 0.86, 0.93, 1], "emission": [0.35, 0.35, 0.42, 1], "smoothness": 0.1},
        }),
    "t10": theme(
        sky=[0.015, 0.012, 0.04, 1], fog=(20, 80),
        track="t10_plate", edge="t10_rim", obstacle="t10_hazard", pylon="t10_mast", token="t10_token",
        lamps=[[0.7, 1.0, 0.45, 1], [1.0, 0.55, 0.2, 1], [0.6, 0.7, 1.0, 1]],
        materials={
            "t10_plate": {"color": [0.22, 0.23, 0.27, 1], "emission": [0.05, 0.06, 0.09, 1], "smoothness": 0.75},
            "t10_rim": {"color": [0.7, 1.0, 0.35, 1], "emission": [0.9, 1.6, 0.3, 1], "shader": "unlit"},
            "t10_hazard": {"color": [0.5, 0.16, 0.02, 1], "emission": [1.5, 0.5, 0.06, 1], "smoothness": 0.6},
            "t10_mast": {"color": [0.30, 0.32, 0.38, 1], "emission": [0.06, 0.07, 0.11, 1], "smoothness": 0.8},
            "t10_beacon": {"color": [0.9, 0.95, 1.0, 1], "emission": [1.6, 1.7, 1.9, 1], "shader": "unlit"},
            "t10_token": {"color": [0.8, 1.0, 0.5, 1], "emission": [1.0, 1.6, 0.5, 1], "shader": "unlit"},
            "t10_dim": {"color": [0.16, 0.16, 0.19, 1], "emission": [0.0, 0.0, 0.0, 1], "smoothness": 0.8},
            "t10_dim_rim": {"color": [0.55, 0.8, 0.3, 1], "emission": [0.05, 0.09, 0.02, 1], "smoothness": 0.9},
            "t10_dim_hazard": {"color": [0.6, 0.2, 0.03, 1], "emission": [0.22, 0.07, 0.01, 1], "smoothness": 0.7},
        }),
    # Level 60, the final run: a night that turns to dawn. The track glass-dark with a white
    # rim, obstacles a hot rose, slim towers. "t12_track", "t12_rim" and "t12_tower" are the
    # materials the final level recolours (its stages, its invisibility cycle, its last
    # look); "t12_look1".."t12_look8", "t12_rim_a"/"_b", "t12_tower_a"/"_b" their looks.
    "t12": theme(
        sky=[0.03, 0.02, 0.08, 1], fog=(24, 90),
        track="t12_track", edge="t12_rim", obstacle="t12_obstacle", pylon="t12_tower", token="t12_token",
        pad_boost="boost", pad_launch="shoot", pad_gravity="gravity",
        lamps=[[0.7, 0.8, 1.0, 1], [1.0, 0.5, 0.7, 1], [1.0, 0.85, 0.55, 1]],
        music=None,
        materials={
            "t12_track": {"color": [0.10, 0.10, 0.20, 1], "emission": [0.12, 0.16, 0.45, 1], "smoothness": 0.7},
            "t12_look1": {"color": [0.10, 0.10, 0.20, 1], "emission": [0.12, 0.16, 0.45, 1], "smoothness": 0.7},
            "t12_look2": {"color": [0.06, 0.14, 0.22, 1], "emission": [0.05, 0.30, 0.50, 1], "smoothness": 0.7},
            "t12_look3": {"color": [0.05, 0.18, 0.16, 1], "emission": [0.04, 0.42, 0.34, 1], "smoothness": 0.7},
            "t12_look4": {"color": [0.20, 0.06, 0.12, 1], "emission": [0.45, 0.10, 0.26, 1], "smoothness": 0.7},
            "t12_look5": {"color": [0.16, 0.10, 0.26, 1], "emission": [0.30, 0.18, 0.55, 1], "smoothness": 0.7},
            "t12_look6": {"color": [0.24, 0.12, 0.30, 1], "emission": [0.50, 0.24, 0.60, 1], "smoothness": 0.7},
            "t12_look7": {"color": [0.36, 0.18, 0.24, 1], "emission": [0.75, 0.34, 0.45, 1], "smoothness": 0.7},
            "t12_look8": {"color": [0.50, 0.38, 0.26, 1], "emission": [1.00, 0.72, 0.40, 1], "smoothness": 0.7},
            "t12_invis": {"color": [0.0, 0.0, 0.0, 1], "emission": [0.08, 0.02, 0.05, 1], "smoothness": 0},
            "t12_rim": {"color": [0.9, 0.92, 1.0, 1], "emission": [1.3, 1.35, 1.6, 1], "shader": "unlit"},
            "t12_rim_a": {"color": [0.9, 0.92, 1.0, 1], "emission": [1.3, 1.35, 1.6, 1], "shader": "unlit"},
            "t12_rim_b": {"color": [0.30, 0.20, 0.30, 1], "emission": [0.45, 0.25, 0.40, 1], "shader": "unlit"},
            "t12_obstacle": {"color": [0.50, 0.05, 0.18, 1], "emission": [1.5, 0.2, 0.5, 1], "smoothness": 0.6},
            "t12_tower": {"color": [0.12, 0.12, 0.22, 1], "emission": [0.08, 0.10, 0.24, 1], "smoothness": 0.6},
            "t12_tower_a": {"color": [0.12, 0.12, 0.22, 1], "emission": [0.08, 0.10, 0.24, 1], "smoothness": 0.6},
            "t12_tower_b": {"color": [0.60, 0.45, 0.35, 1], "emission": [0.90, 0.60, 0.35, 1], "smoothness": 0.6},
            "t12_gate": {"color": [1.0, 0.9, 0.6, 1], "emission": [1.8, 1.5, 0.8, 1], "shader": "unlit"},
            "t12_token": {"color": [0.8, 0.95, 1.0, 1], "emission": [1.0, 1.5, 1.8, 1], "shader": "unlit"},
        }),
}


def look(name):
    """The theme entry `name` (a KeyError names the missing theme)."""
    return THEMES[name]


# ---------------------------------------------------------------- pieces


def block(name, x0, x1, top, height=1.0, material="track", collider=True, y_center=None, edges=True,
          edge_material="track_edge", layer=None):
    """A box spanning x0..x1 whose top is at `top` (or centred at y_center). With `edges`,
    glowing rims along both sides of the top face (children: they move with the block)."""
    cy = y_center if y_center is not None else top - height / 2
    comps = [{"type": "MeshRenderer", "mesh": "cube", "material": material}]
    if collider:
        comps.insert(0, {"type": "BoxCollider"})
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    o.update({"position": [round((x0 + x1) / 2, 4), round(cy, 4), 0],
              "scale": [round(x1 - x0, 4), height, DEPTH], "components": comps})
    if edges:
        o["children"] = [
            {"name": name + " rim " + side, "layer": 2,
             "position": [0, 0.5 - 0.03 / height, z], "scale": [1, 0.06 / height, 0.06 / DEPTH],
             "components": [{"type": "MeshRenderer", "mesh": "cube", "material": edge_material}]}
            for side, z in (("near", -0.49), ("far", 0.49))]
    return o


def obstacle(name, x0, x1, height=0.8, base=0.0, material="obstacle"):
    """A glowing block standing on the track top `base`; the ball must clear it. Make it at
    least 1 high where it must kill a grounded ball (lower ones only stop it)."""
    return block(name, x0, x1, base + height, height=height, material=material, edges=False)


def slab(name, x0, x1, centre, material="track", edge_material="track_edge"):
    """A 1-unit-thick moving step centred at `centre` at the load (cue targets are centres)."""
    return block(name, x0, x1, centre + 0.5, height=1.0, material=material, edge_material=edge_material)


def ceiling(name, x0, x1, bottom, height=1.0, material="track", edge_material="track_edge"):
    """A box whose underside is at `bottom`: the track of an inverted-gravity stretch."""
    return block(name, x0, x1, bottom + height, height=height, material=material, edges=False,
                 edge_material=edge_material)


def finish_gate(x, floor=0):
    """The finish gate: two glowing posts and a beam over the track at x, and its light;
    `floor` is the height of the track under it. Its root is "Cube finish" (the map view's
    end). Stand it on or just past the class's victory x (the level checks hold it within
    GATE_LEAD of it)."""
    gate = {"name": "Cube finish", "position": [x, floor, 0], "children": [
        {"name": "finish post near", "layer": 2, "position": [0, 1.6, -1.75], "scale": [0.25, 3.2, 0.25],
         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "gate"}]},
        {"name": "finish post far", "layer": 2, "position": [0, 1.6, 1.75], "scale": [0.25, 3.2, 0.25],
         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "gate"}]},
        {"name": "finish beam", "layer": 2, "position": [0, 3.3, 0], "scale": [0.25, 0.25, 3.75],
         "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "gate"}]}]}
    glow = {"name": "finish glow", "position": [x, floor + 2, -1.5],
            "components": [{"type": "PointLight", "color": [1.0, 0.9, 0.5, 1], "intensity": 2.5, "range": 12}]}
    return [gate, glow]


# How far past the victory x the gate may stand (the ball passes under it as the level is won).
GATE_LEAD = 4


def text_mesh(name, caption, position, color=(0.7, 0.95, 1.0, 1), size=0.1, bold=True, grown=False):
    """A world-space message (a cue's "T"): hidden (scale 0) until its text cue grows it,
    unless `grown`. Stand it at z 2.5 behind the track, above the run's height."""
    o = {"name": name, "position": list(position), "scale": [1, 1, 1] if grown else [0, 0, 0],
         "components": [{"type": "TextMesh", "text": caption, "characterSize": size,
                         "color": list(color), "anchor": "center", "bold": bold}]}
    return o


# ---------------------------------------------------------------- pads
# Each pad is a piece of track: a box 0.5 thick with a collider, its top at the floor
# height `top` (or, `on_ceiling`, its underside at `top`), its x scale its width (the pad
# reads it as its contact half width). Lay it in a break of the floor, or over the floor
# at the same height.


def _pad(name, x0, x1, top, material, script, on_ceiling=False):
    if on_ceiling:
        o = block(name, x0, x1, top + 0.5, height=0.5, material=material, edges=False)
    else:
        o = block(name, x0, x1, top, height=0.5, material=material, edges=False)
    o["components"].append(script)
    return o


def boost_pad(name, x0, x1, top, boost_speed=14, material="boost", on_ceiling=False):
    """While the ball rolls over it, it runs at `boost_speed` units/s; a tap on it is a strong jump."""
    return _pad(name, x0, x1, top, material, {"type": "boost", "boost_speed": boost_speed}, on_ceiling)


def launch_pad(name, x0, x1, top, speed=12, material="shoot", on_ceiling=False):
    """Throws the ball away from its floor at `speed` units/s, keeping its run speed."""
    return _pad(name, x0, x1, top, material, {"type": "shoot", "speed": speed}, on_ceiling)


def gravity_pad(name, x0, x1, top, gravity_dist, speed=10, material="gravity", on_ceiling=False):
    """Throws the ball to the far surface and flips gravity (and the camera) over it;
    `gravity_dist` is the far surface's height relative to the pad (> 0: a ceiling above,
    < 0: the floor below, for the pad on the ceiling that brings the ball back down)."""
    return _pad(name, x0, x1, top, material,
                {"type": "shoot_gravity", "speed": speed, "gravity_dist": gravity_dist}, on_ceiling)


def jump_token(name, x, y, radius=0.75, material="glass"):
    """A floating token: a tap while the ball is within `radius` of it is a jump in mid-air."""
    return {"name": name, "layer": 2, "position": [x, y, 0], "scale": [0.5, 0.5, 0.5],
            "components": [{"type": "MeshRenderer", "mesh": "cube", "material": material},
                           {"type": "jump_cube", "particle": {"template": "explode_effect"}, "radius": radius}]}


# ---------------------------------------------------------------- moving-obstacle groups


def group(name, cls, x, y, blocks, start_x=0):
    """A moving-obstacle group (P1.., PLR_*, CRK_*, INV_*): a parent at (x, y) carrying the
    group class, its blocks as children. `blocks` maps the class's fields ("c1".."c8", "cs")
    to blocks made with positions relative to the parent (x 0 = the group's x, y 0 = its y);
    each child is renamed NAME.FIELD so several groups can share a scene. Targets of the
    class's slides are offsets from the parent's position at set-up."""
    children, comp = [], {"type": cls}
    for field in sorted(blocks):
        b = dict(blocks[field])
        b["name"] = name + "." + field
        children.append(b)
        comp[field] = b["name"]
    if start_x:
        comp["start_x"] = start_x
    return {"name": name, "position": [x, y, 0], "components": [comp], "children": children}


# ---------------------------------------------------------------- decor


def pylon(name, x, h, base, z, width=0.5, material="pylon"):
    """A tall thin column standing with its foot at `base`, far behind the track (layer 2)."""
    return {"name": name, "layer": 2, "position": [x, h / 2 + base, z], "scale": [width, h, width],
            "components": [{"type": "MeshRenderer", "mesh": "cube", "material": material}]}


def decor_box(name, position, scale, material):
    """Any unseen-by-probes box (layer 2): beams, slabs, spires."""
    return {"name": name, "layer": 2, "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": "cube", "material": material}]}


def lamp(name, x, y, color, intensity=1.6, range_=30, z=-3):
    return {"name": name, "position": [x, y, z],
            "components": [{"type": "PointLight", "color": list(color), "intensity": intensity, "range": range_}]}


def lamps(xs, y=6, th=None, intensity=1.7):
    """A lamp at each x, coloured by the theme's colour cycle: "lamp a", "lamp b", ..."""
    cycle = (th or THEMES["neon"])["lamps"]
    return [lamp("lamp " + chr(ord("a") + i), x, y, cycle[i % len(cycle)], intensity) for i, x in enumerate(xs)]


# ---------------------------------------------------------------- the scene


def skeleton(level_class, th=None, ball=(0, 0.5, 0)):
    """The objects every level scene starts with: the ball, camera, run interface, music,
    sfx, the death effect, the trail companion and the object carrying the level class.
    A theme sets the camera's sky and fog and the music where it names them."""
    cam = {"template": "run_camera", "name": "Main Camera"}
    music = {"template": "music_level", "name": "music"}
    if th is not None:
        over = {}
        if th["sky"] is not None:
            over["backgroundColor"] = th["sky"]
        if th["fog"] is not None:
            over["fogStart"], over["fogEnd"] = th["fog"]
        if over:
            cam["overrides"] = [dict({"type": "Camera"}, **over)]
        if th["music"] is not None:
            music["overrides"] = [{"type": "music_manager", "AudioTrack": th["music"]}]
    return [
        {"template": "ball", "name": "ball", "position": list(ball)},
        cam,
        {"template": "run_ui", "name": "Canvas"},
        music,
        {"template": "sfx", "name": "sfx"},
        {"template": "explode_effect", "name": "explode_effect"},
        {"name": "trail"},
        {"name": "level", "components": [{"type": level_class}]},
    ]


def content_root():
    return os.environ.get("ZORV_CONTENT_OUT", "content")


def _write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_scene(name, objects, th=None):
    """Writes content/scenes/NAME.json ({"objects": objects}) and the theme's material files."""
    if th is not None:
        for mat in sorted(th["materials"]):
            _write_json(os.path.join(content_root(), "materials", mat + ".json"), th["materials"][mat])
    _write_json(os.path.join(content_root(), "scenes", name + ".json"), {"objects": objects})


# ---------------------------------------------------------------- decor sets of a theme


def yard_decor(x0, x1, th, step=9, base=-9, lamp_y=6, lamp_every=30, lamp_intensity=1.7):
    """The orbital yard's backdrop (theme "t10") for a track running x0..x1: steel masts
    behind and in front of the track with white beacon tips, a far gantry beam, star specks
    high in the void and lamps every `lamp_every` units (none for 0). Deterministic: no random draws."""
    out = []
    for i, x in enumerate(range(int(x0), int(x1), step)):
        h = 9 + (i * 37 % 6)
        z = 9 + (i * 5 % 3) * 4
        out.append(pylon("mast %d" % i, x, h, base, z, width=0.4, material=th["pylon"]))
        out.append(decor_box("beacon %d" % i, (x, base + h + 0.25, z), (0.5, 0.5, 0.5), "t10_beacon"))
        if i % 3 == 1:
            out.append(pylon("near mast %d" % i, x + 3, 6, base - 4, -9, width=0.3, material=th["pylon"]))
    out.append(decor_box("gantry", ((x0 + x1) / 2, 9.5, 26), (x1 - x0 + 40, 0.4, 0.4), th["pylon"]))
    for i in range(int((x1 - x0) / 4)):
        x = x0 - 10 + i * 4 + (i * 7 % 3)
        y = 11 + (i * 13 % 9)
        z = 30 + (i * 11 % 12)
        out.append(decor_box("star %d" % i, (x, y, z), (0.12, 0.12, 0.12), "t10_beacon"))
    if lamp_every:  # 0: no lamps (a level lit by its own light)
        xs = list(range(int(x0) + 5, int(x1), lamp_every))
        out += lamps(xs, y=lamp_y, th=th, intensity=lamp_intensity)
    return out


# ---------------------------------------------------------------- courses: track from segments


def course(prefix, segments, th, x=0.0, floor=0.0, inverted=False):
    """Lays a track from a list of segments, left to right, and returns (objects, x, floor,
    inverted) at its end. `floor` is the surface the ball rolls on (the top of the floor, or
    with `inverted` the underside of the ceiling); heights in segments are in the ball's own
    frame: "up" is away from its surface. Pieces are named PREFIX + a running number.

    Segments (tuples):
      ("run", L, item...)  surface from x to x + L; items are placed at offsets along it:
          (dx, "hurdle", h, w)     a killer standing on the surface (h >= 1 kills)
          (dx, "roof", L, gap)     a slab over the surface, its near face `gap` away: a jump
                                   under it meets it (gap < 2.5), so the ball must stay down
          (dx, "token", h)         a jump token h above the surface (a jump in mid-air)
      ("gap", w)           no surface for w units
      ("rise", dh)         the next surface lies dh further up (no gap: a face to jump)
      ("drop", dh)         the next surface lies dh further down (the ball rolls off)
      ("launch", L, v)     a launch pad L long throwing the ball up at v units/s
      ("flip", L, d)       a gravity pad L long: the ball lands on the surface d away (a
                           ceiling d above, or from the ceiling the floor d below); the
                           next surface starts over the pad
    Surfaces are 1 thick, hurdles and roofs use the theme's obstacle material."""
    objs = []
    n = [0]

    def name():
        n[0] += 1
        return "%s%d" % (prefix, n[0])

    def box(lo, hi, x0, x1, material, edges):
        return block(name(), x0, x1, hi, height=round(hi - lo, 4), material=material, edges=edges,
                     edge_material=th["edge"])

    def span(a, b):
        """The y range between heights a and b measured from the surface toward the ball."""
        s = -1 if inverted else 1
        p, q = floor + s * a, floor + s * b
        return (min(p, q), max(p, q))

    for seg in segments:
        kind = seg[0]
        if kind == "run":
            length = seg[1]
            lo, hi = span(-1, 0)
            objs.append(box(lo, hi, x, x + length, th["track"], not inverted))
            for item in seg[2:]:
                dx, what = item[0], item[1]
                if what == "hurdle":
                    h, w = item[2], item[3]
                    lo, hi = span(0, h)
                    objs.append(box(lo, hi, x + dx, x + dx + w, th["obstacle"], False))
                elif what == "roof":
                    length_r, gap = item[2], item[3]
                    lo, hi = span(gap, gap + 1)
                    objs.append(box(lo, hi, x + dx, x + dx + length_r, th["obstacle"], False))
                elif what == "token":
                    y = floor + (-item[2] if inverted else item[2])
                    objs.append(jump_token(name(), x + dx, y, material=th["token"]))
                else:
                    raise ValueError("unknown item " + what)
            x += length
        elif kind == "gap":
            x += seg[1]
        elif kind == "rise":
            floor += -seg[1] if inverted else seg[1]
        elif kind == "drop":
            floor += seg[1] if inverted else -seg[1]
        elif kind == "launch":
            objs.append(launch_pad(name(), x, x + seg[1], floor, speed=seg[2], material=th["pad_launch"],
                                   on_ceiling=inverted))
            x += seg[1]
        elif kind == "flip":
            d = seg[2]
            objs.append(gravity_pad(name(), x, x + seg[1], floor, -d if inverted else d,
                                    material=th["pad_gravity"], on_ceiling=inverted))
            floor += -d if inverted else d
            inverted = not inverted
        else:
            raise ValueError("unknown segment " + kind)
    return objs, x, floor, inverted


def window_slots(parent, objects, slot, count):
    """Cuts a track into the pieces of a visibility window: `count` slots of `slot` units
    from x 0, each an empty object at its slot's start holding the parts of `objects` that
    lie in it (blocks longer than a slot are cut at the slot edges; anything else goes to
    the slot of its centre). Returns the parent (its children in REVERSE slot order, so the
    window's first piece, its last child, is the first slot along the run) and the objects
    that lie past the last slot, which stay in the scene as they are."""
    slots = [[] for _ in range(count)]
    rest = []
    end = slot * count

    def put(o, cx):
        k = int(cx // slot)
        if 0 <= k < count:
            o = dict(o)
            p = o["position"]
            o["position"] = [round(p[0] - k * slot, 4)] + list(p[1:])
            slots[k].append(o)
        else:
            rest.append(o)

    for o in objects:
        p, s = o["position"], o.get("scale", [1, 1, 1])
        x0, x1 = p[0] - s[0] / 2, p[0] + s[0] / 2
        types = {c.get("type") for c in o.get("components", [])}
        cuttable = "BoxCollider" in types and types <= {"BoxCollider", "MeshRenderer"}
        if not cuttable or x1 - x0 <= slot or x0 >= end:
            put(o, p[0])
            continue
        cuts = [x0] + [k * slot for k in range(int(x0 // slot) + 1, int(x1 // slot) + 1)
                       if x0 < k * slot < x1 and k * slot <= end] + [x1]
        for i in range(len(cuts) - 1):
            a, b = cuts[i], cuts[i + 1]
            if b - a < 1e-6:
                continue
            part = json.loads(json.dumps(o))
            part["name"] = "%s.%d" % (o["name"], i)
            part["position"] = [round((a + b) / 2, 4)] + list(p[1:])
            part["scale"] = [round(b - a, 4)] + list(s[1:])
            for c in part.get("children", []):
                c["name"] = part["name"] + c["name"][len(o["name"]):]
            put(part, (a + b) / 2)
    children = [{"name": "%s slot %d" % (parent, k), "position": [k * slot, 0, 0], "children": slots[k]}
                for k in reversed(range(count))]
    return {"name": parent, "position": [0, 0, 0], "children": children}, rest


def temple_decor(x0, x1, th, seed=0):
    """The jade temple's backdrop from x0 to x1: bronze pillars of varied height behind the
    track, a lantern hung on every third one (a small unlit box and a warm light), and the
    theme's lamps every 30 units. All on layer 2 (probes never see it)."""
    out = []
    for i, x in enumerate(range(int(x0), int(x1), 7)):
        h = 5 + ((i + seed) * 29 % 6)
        z = 9 + ((i + seed) % 3) * 4
        out.append(pylon("temple pillar %d" % i, x, h, -6, z, width=0.6, material=th["pylon"]))
        if i % 3 == 0:
            out.append(decor_box("temple lantern %d" % i, (x, h - 6 + 0.5, z - 0.6), (0.5, 0.7, 0.5), "t7_lantern"))
    out += lamps(list(range(int(x0) + 5, int(x1), 30)), y=6, th=th)
    return out



def segment_course(segments, x=0.0, top=0.0):
    """Lays a plain course from a list of segments, starting at x on a floor at height top.
    Returns (floors, hurdles, x, top): floors as (x0, x1, top) and hurdles as (x0, x1, base,
    height), for the generator to turn into blocks (or cut into pieces). Segments:
      ("floor", length)                 floor at the current height
      ("gap", length)                   no floor
      ("step", rise)                    the height changes by `rise` from here on
      ("hurdle_at", offset, width, height)  an obstacle `offset` units back from the end of
                                        the floor laid so far
    A floor segment right after another one continues it (one floor, no seam)."""
    floors, hurdles = [], []
    for seg in segments:
        kind = seg[0]
        if kind == "floor":
            if floors and abs(floors[-1][1] - x) < 1e-9 and floors[-1][2] == top:
                floors[-1] = (floors[-1][0], x + seg[1], top)
            else:
                floors.append((x, x + seg[1], top))
            x += seg[1]
        elif kind == "gap":
            x += seg[1]
        elif kind == "step":
            top = round(top + seg[1], 4)
        elif kind == "hurdle_at":
            _, offset, width, height = seg
            hurdles.append((x - offset, x - offset + width, top, height))
        else:
            raise ValueError("unknown segment %r" % (seg,))
    return floors, hurdles, x, top


# ---------------------------------------------------------------- two lanes


def in_lane(objects, z):
    """The same pieces moved to depth `z` (their children move with them): a second lane
    beside the first, e.g. for the second ball of a two-ball level."""
    out = []
    for o in objects:
        o = dict(o)
        if "position" in o:
            o["position"] = [o["position"][0], o["position"][1], z]
        out.append(o)
    return out


def second_ball(position, skin, glow=(1.0, 0.7, 0.3, 1), name="ball2", trail="trail_ember"):
    """A second player ball with the first one's controller and tuning but a look of its own:
    `skin` names three materials, SKIN (what it shows), SKIN_skin (the one skin it wears
    whatever skin the player chose, so the two balls never look alike) and SKIN_x (its own
    death fade). The shared looks (track, pads, tokens) are the first ball's: both fade them
    alike. It keeps to its lane (the controller holds z) and jumps on the same taps. Its trail
    is its own too (`trail`, a template without particles, so no random draws), whichever trail
    the player chose for the first ball."""
    return {"name": name, "position": list(position), "components": [
        {"type": "SphereCollider", "radius": 0.5, "dynamicFriction": 0},
        {"type": "RigidBody", "mass": 1, "constraints": ["FreezeRotation"]},
        {"type": "ball_script", "speed": 8, "gravity": -43,
         "mt": "track", "mt_default": "track_default",
         "BMT": skin, "BMT2": "ball_burnt", "XMT": skin + "_x",
         "shootMT": "shoot", "shootMT1": "shoot_ref", "boostMT": "boost", "boostMT1": "boost_ref",
         "gravityMT": "gravity", "gravityMT1": "gravity_ref", "glassMT": "glass", "glassMT1": "glass_ref",
         "BMTlist": [skin + "_skin"], "trails": [{"template": trail}]}],
        "children": [
            {"name": name + " look", "components": [
                {"type": "MeshRenderer", "mesh": "sphere", "material": skin},
                {"type": "ball_roll", "radius": 0.5}]},
            {"name": name + " glow", "components": [
                {"type": "PointLight", "color": list(glow), "intensity": 2.2, "range": 6}]}]}
