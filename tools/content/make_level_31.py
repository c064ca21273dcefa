#!/usr/bin/env python3
"""Writes content/scenes/level31.json (class level12, victory at x 460): the long evening.
The track's shared look passes through ten colours, one per 50 units (the class's stages),
and the sky turns from the sunset to night between x 100 and 250; from x 375 the ball runs
at 11 units/s. On the way: floors that sink and a lift, a slider that lengthens a ledge, a
pyramid rising out of the ground, stairs assembling in the distance, pillars that shoot up
just in time, slow pillars still rising under the ball, a long run of risers and sinkers
meeting the ball, two barrier arms that lift, a door that swings open, an oncoming staircase
that slides toward the ball, bars spinning overhead (never jump under them), a plank that
tilts down into a ramp, and a floor that falls away in front of the ball. Run from the
repository root.

Motion: a cue of speed S moves a centre S/400 units per physics step while the ball runs
0.16 (0.22 from x 375): /5 moves 0.078, /15 0.23, /30 0.47, /50 0.78 units per unit the ball
runs (before the speed-up). Targets are the centres the class names; each block's height is
chosen to put its top where the run needs it. Most risers are given the travel that ends as
the ball is one unit short of them, so they are still moving when the ball comes into view.
Turns: /30 turns 0.76 degrees a step, /40 1.01.
"""
from level_kit import block, decor_box, finish_gate, lamp, look, pylon, skeleton, text_mesh, write_scene

VICTORY_X = 460
TH = look("t6")
ED, OB = TH["edge"], TH["obstacle"]
MT = "t6_dusk"                       # the platforms' shared look; the stages rewrite it
RATE = {5: 5 / 400 / 0.16, 15: 15 / 400 / 0.16, 30: 30 / 400 / 0.16, 50: 50 / 400 / 0.16}


def b(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=MT, edge_material=ED)


def mover(name, x0, x1, centre, top, rises, travel, material=MT):
    """A block whose cue takes its centre to `centre` (the class's target), with its top
    then at `top`; it starts `travel` below (rises) or above (sinks) that."""
    h = 2.0 * (top - centre)
    start = centre - travel if rises else centre + travel
    edges = material == MT
    return block(name, x0, x1, start + h / 2, height=h, material=material, edge_material=ED, edges=edges)


def arriving(x0, cue, speed):
    """Travel that ends as the ball is one unit short of x0."""
    return max(0.5, round(RATE[speed] * (x0 - 1 - cue), 2))


def start_run():
    return [
        b("f0", -6, 6, 0),
        mover("c8", 8.2, 12, -1, -0.5, False, 0.5),
        mover("c2", 14.5, 18, -2, -1.5, False, 1.5),
        # The lift: top -3.5 -> 1.5 from ball x 9 (until 30.4); hop on from c2, ride it up.
        mover("c4", 19.5, 31, 1, 1.5, True, 5),
        # The slider lengthens the lift's top: from x 27 it moves right (centre 29.75 ->
        # 33.75) half a hair below the lift's top, so the ball rolls from one onto the
        # other and off the slider's far end down to c9; without it the ball falls short.
        dict(block("c11", 27.75, 31.75, 1.45, height=1.0, material=MT, edge_material=ED)),
        mover("c9", 35.5, 39, -1, -0.5, False, 2),
        mover("c6", 41.5, 45, -2, -1.5, False, 3),
        mover("c10", 46.5, 50, -1, -0.5, False, 2),
        b("f1", 51.5, 55, 0.5),
        # The pyramid rises out of the ground from x 28..32: steps of one up and down.
        mover("c12", 56.5, 60, 1, 1.5, True, 2),
        mover("c13", 60, 64, 2, 2.5, True, 3),
        mover("c14", 64, 68, 3, 3.5, True, 4),
        mover("c15", 68, 72, 2, 2.5, True, 3),
        mover("c16", 72, 76, 1, 1.5, True, 2),
        b("f2", 78.2, 82, 1.5),
        # Stairs that assemble ahead while the ball climbs the pyramid.
        mover("c19", 83.5, 87, 2, 2.5, False, 2),
        mover("c24", 89.5, 93, 1, 1.5, True, 4),
        mover("c29", 94.5, 98, 2, 2.5, False, 2),
        mover("c32", 100.5, 104, 1, 1.5, True, 4),
    ]


def pillars():
    return [
        # Fast pillars (/50) shooting up from the haze as the ball nears.
        mover("c43", 106.5, 109.5, -14, 0, True, 4),
        mover("c44", 111, 114, -13, 1, True, 5),
        mover("c45", 115.5, 118.5, -12, 2, True, 6),
        mover("c48", 120, 125, -13.5, 0.5, True, 6),
        # A tooth over c48 (underside 1.3 over its top when down): no jump on c48.
        mover("c46", 122, 123, 9.5, 17.2, False, 6, material=OB),
        # Slow pillars (/5) still rising under the ball.
        mover("c40", 127.5, 131, -15, 0, True, 6),
        mover("c41", 133, 136.5, -15, 0, True, 6),
        mover("c42", 138.5, 142, -15, 0, True, 6),
    ]


# (name, x0, x1, centre, top, rises, cue): risers and sinkers that meet the ball.
MEETERS = [
    ("c55", 144.2, 148, -2, 0, True, 117), ("c56", 149.5, 153, -1, 1, True, 117),
    ("c54", 154.5, 158, 0.5, 2, False, 114), ("c62", 159.5, 163, 2.5, 3, True, 114),
    ("c64", 165.2, 169, 2.5, 3, True, 120.2), ("c63", 170.5, 174, 3.5, 4, True, 122.4),
    ("c69", 176.5, 180, 2.5, 3, True, 122.4), ("c59", 182.5, 186, 0.5, 2, False, 122.4),
    ("c66", 187.5, 191, 2.5, 3, True, 129), ("c65", 193.5, 197, 0.5, 2, False, 129),
    ("c68", 198.5, 202, 2.5, 3, True, 133), ("c67", 204.5, 208, 0.5, 2, False, 133),
    ("c58", 210.5, 214, -2, 1, True, 126), ("c599", 215.5, 219, -1.25, 2, True, 126),
    ("c60", 221.5, 225, -2, 1, True, 131), ("c622", 226.5, 230, -1.25, 2, True, 131),
]


def arm(name, pivot_x, y, length, toward):
    """A barrier arm over the track: a pivot (the turned object) with the bar as its child,
    pointing `toward` (+1 ahead, -1 back); lifting, it clears the air over the floor."""
    half = length / 2
    return {"name": name, "position": [pivot_x, y, 0], "children": [
        {"name": name + " bar", "position": [toward * half, 0, 0], "scale": [length, 0.3, 3.2],
         "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "cube", "material": OB}]}]}


def spinner(name, x, y):
    """A bar across the track over the floor, turning about the run's axis for good: at
    the ball's line it reaches down to y - 1.5 only when it stands near upright."""
    return {"name": name, "position": [x, y, 0], "children": [
        {"name": name + " bar", "scale": [0.4, 0.3, 3.0],
         "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "cube", "material": OB}]}]}


def middle():
    out = []
    for name, x0, x1, c, top, rises, cue in MEETERS:
        out.append(mover(name, x0, x1, c, top, rises, arriving(x0, cue, 15)))
    out += [
        b("f3", 232.2, 277, 2),
        # Two arms over the jump from c622 down to f3 lift from x 213.5 (70 degrees by
        # 224.6) into a V the jump passes through; lowered, they would stop its peak.
        arm("c73", 229.5, 4.4, 2.6, +1),
        arm("c72", 235, 4.4, 2.6, -1),
        # A door across f3, hinged at the near edge, swings open away from the ball from x
        # 219 (90 degrees by 238); its swing crosses the ball's line ahead of the ball.
        {"name": "c84", "position": [237, 2, -1.5], "children": [
            {"name": "c84 door", "position": [0, 0.8, 1.5], "scale": [0.4, 1.6, 3],
             "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "cube", "material": OB}]}]},
        spinner("c87", 240.5, 4.2),
    ]
    # The oncoming staircase: from x 197 every step slides toward the ball at 0.47 of its
    # speed (toward centre x 190); hop up onto each as it comes, roll down the far side
    # (its gaps are short: the steps close in on the ball) and drop to f4.
    steps = [("c74", 277, 3), ("c75", 285.5, 4), ("c76", 294, 5), ("c77", 302.5, 4), ("c78", 311, 3),
             ("c79", 319.5, 2.5)]
    for name, x0, top in steps:
        out.append(b(name, x0, x0 + 7, top))
    out += [
        b("f4", 277, 316, 1),
        spinner("c89", 300, 3.2),
        spinner("c91", 312, 3.2),
        b("f5", 318.2, 328, 1),
        b("f6", 330.2, 340, 1),
        b("f7", 342.2, 350, 1),
        b("f8", 351.5, 356, 2),
        b("f9", 358.2, 362, 2),
        b("f10", 363.5, 370, 3),
        # The plank tilts 30 degrees from x 360.2 (by 366.5) into a ramp down to f11.
        {"name": "c83", "position": [370, 2.75, 0], "children": [
            {"name": "c83 plank", "position": [3, 0, 0], "scale": [6, 0.5, 3],
             "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "cube", "material": MT}]}]},
        b("f11", 375, 390, 0),
        # c82: a slick stretch (its collider's friction is lowered at set-up).
        b("c82", 392.5, 402, 0),
        b("f12", 404.5, 414, 0),
        b("f13", 416.5, 426, 0),
        b("f14", 428.5, 444, 0),
    ]
    return out


def collapse():
    """The floor ahead falls away tile by tile (c117..c122, from x 442 every 2, /30): run
    down the falling steps and jump to the last ledge before they are gone."""
    out = []
    # The far tiles go first (c117 at 451.5..453 from x 442, c122 at 444..445.5 from x 452),
    # so the floor crumbles toward the ball and every tile ahead lies lower than the last.
    for k, name in enumerate(("c117", "c118", "c119", "c120", "c121", "c122")):
        out.append(b(name, 451.5 - 1.5 * k, 453 - 1.5 * k, 0))
    # Jump from the tiles still standing clear over the falling ones to f15; a ball that
    # stays on the tiles sinks with them and meets f15's side.
    out.append(b("f15", 453.5, 480, 0, height=10))
    return out


def decor():
    out = [pylon("pylon %d" % i, x, 14 + (i * 37 % 9), -10, 14 + (i % 3) * 6, material=TH["pylon"])
           for i, x in enumerate(range(-10, 480, 10))]
    for i, x in enumerate(range(6, 470, 40)):
        out.append(lamp("lamp %d" % i, x, 9, TH["lamps"][i % len(TH["lamps"])], intensity=1.8))
    return out


# The ten looks of the track, one per 50 units: the sunset's gold through rose, violet and
# the night's blues to a moonlit silver.
LOOKS = [
    ([0.40, 0.31, 0.28, 1], [0.10, 0.05, 0.05, 1]), ([0.55, 0.38, 0.18, 1], [0.30, 0.16, 0.03, 1]),
    ([0.60, 0.28, 0.16, 1], [0.38, 0.10, 0.04, 1]), ([0.55, 0.18, 0.22, 1], [0.40, 0.05, 0.12, 1]),
    ([0.45, 0.16, 0.38, 1], [0.30, 0.05, 0.32, 1]), ([0.30, 0.16, 0.45, 1], [0.16, 0.06, 0.40, 1]),
    ([0.16, 0.18, 0.45, 1], [0.06, 0.10, 0.45, 1]), ([0.10, 0.26, 0.42, 1], [0.03, 0.22, 0.40, 1]),
    ([0.18, 0.28, 0.36, 1], [0.08, 0.20, 0.30, 1]), ([0.30, 0.34, 0.42, 1], [0.14, 0.18, 0.27, 1]),
]
SKY_START = [0.62, 0.36, 0.34, 1]
SKY_END = [0.04, 0.04, 0.12, 1]


def materials():
    mats = {MT: {"color": LOOKS[0][0], "emission": LOOKS[0][1], "smoothness": 0.5}}
    for i, (c, e) in enumerate(LOOKS):
        mats["%s%d" % (MT, i + 1)] = {"color": c, "emission": e, "smoothness": 0.5}
    return mats


def level():
    objs = skeleton("level12", TH)
    # The ball fades the stage material at death and restores it from the first look.
    objs[0]["overrides"] = [{"type": "ball_script", "mt": MT, "mt_default": MT + "1"}]
    comp = {"type": "level12", "mt": MT, "sc1": SKY_START, "sc2": SKY_END}
    for i in range(10):
        comp["mt%d" % (i + 1)] = "%s%d" % (MT, i + 1)
    objs[7]["components"] = [comp]
    objs += [
        text_mesh("T", "the long evening", [4, 3.2, 2.5], color=(1.0, 0.85, 0.6, 1)),
        text_mesh("T2", "ten colours to the night", [4, 2.4, 2.5], color=(1.0, 0.75, 0.55, 1), size=0.07),
        text_mesh("T3", "night falls", [462, 3, 2.5], color=(0.8, 0.85, 1.0, 1)),
    ]
    objs += start_run() + pillars() + middle() + collapse()
    objs += finish_gate(VICTORY_X + 2, 0)
    return objs + decor()


if __name__ == "__main__":
    th = dict(TH)
    th["materials"] = dict(TH["materials"], **materials())
    write_scene("level31", level(), th)
