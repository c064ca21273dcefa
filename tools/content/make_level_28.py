#!/usr/bin/env python3
"""Writes content/scenes/level28.json (class level39, victory at x 206): the climb. The
track starts on the ground, is thrown up by launch pads to a ridge twelve units high,
crosses it on stairs that come down out of the sky, a wall that backs away and a see-saw,
and at x 183 falls off its end into a pit (the class widens the height band to
[-10, 15] from there, so the long fall is survived) where a lid closes over the last
gap. Run from the repository root.

Motion: a cue of speed S moves a centre S/400 units per physics step while the ball runs
0.16, so /15 moves 0.23, /30 0.47, /50 0.78 and /70 1.09 units per unit the ball runs.
A jump lifts the ball 1.54 and carries it 4.3 along x on the flat, about 3.4 onto a
step one unit up, 4.9 down one.

The cues and what they ask:
  c6  right to 17.5 from x 11.5   a raised raft drifting away over the first pit: board it
  c7  left to 25.5 from x 23      a step gliding in toward the ball: jump up onto it as it comes
  c11, s8 down from x 41           two stairs coming down out of reach: wait, then climb them
  s18, s19 down from x 102         stairs lowered from the sky onto the ridge; the token
                                   between them is the second jump up to s19
  s20 right to 127 from x 118      a low block fleeing the ball: jump onto it as it goes
  (P5 group at x 159)              a see-saw: one plank rises, the next sinks
  c47 down to 9 from x 195         the pit's lid coming down over the last stretch: land
                                   before it and stay down
"""
from level_kit import (block, decor_box, finish_gate, group, jump_token, lamp, launch_pad, look, obstacle, pylon,
                       skeleton, slab, text_mesh, write_scene)

VICTORY_X = 206
TH = look("t6")
TR, ED, OB = TH["track"], TH["edge"], TH["obstacle"]


def b(name, x0, x1, top, height=1.0):
    return block(name, x0, x1, top, height=height, material=TR, edge_material=ED)


def ground():
    """From the start to the first launch: rafts and stairs near the ground."""
    return [
        b("c1", -6, 10, 0),
        # The raft: top 1, drifting right from x 11.5 until ball x 21; hop on from the
        # start floor (a ball that stays down meets its side), roll off its end onto c2.
        slab("c6", 10.6, 15.4, 0.5, material=TR, edge_material=ED),
        b("c2", 20, 27.5, 0),
        # The glider: top 1, in from the right from x 23 until ball x 32.6, when it sits on
        # the end of c2; hop up onto it as it comes, then across the gap to c3.
        slab("c7", 27.5, 32.5, 0.5, material=TR, edge_material=ED),
        b("c3", 31, 43, 1),
        # The two stairs come down out of reach (tops 3 and 4.5 at the load) to tops 2 and 3
        # by ball x 43.1 and 44.2: climb them from the end of c3, not before.
        slab("s8", 44.5, 49.5, 2.5, material=TR, edge_material=ED),
        slab("c11", 51, 56, 4, material=TR, edge_material=ED),
        b("c4", 58.2, 62, 3),
        # The first launch pad throws the ball up to the ridge (top 8).
        b("c21", 64.2, 67, 3),
        launch_pad("l1", 67, 68.5, 3, speed=23),
    ]


def ridge():
    """From the first launch to the pit, at tops 8 and 12: gaps of 2.5 in a steady beat."""
    return [
        b("c5", 72, 80, 8),
        b("c8", 82.2, 88, 8),
        b("c9", 90.2, 97, 8),
        b("c10", 99, 106, 8.5),
        # Stairs lowered from the sky: s18 to top 9.5 by ball x 106.3, s19 to top 12 by
        # 107.1; the token between them gives the second jump up.
        slab("s18", 107, 111, 11, material=TR, edge_material=ED),
        jump_token("j1", 112.6, 11.1, material=TH["token"]),
        slab("s19", 114.5, 118.5, 15.5, material=TR, edge_material=ED),
        b("c12", 118.5, 132, 12),
        # The runaway: a low block (top 12.85) that backs away from x 118 (centre 123 ->
        # 127, at rest from ball x 123.1) at four fifths of the ball's speed. Jump onto it
        # while it flees; a ball that stays down meets its side. Roll off its end.
        obstacle("s20", 120.5, 125.5, height=0.85, base=12, material=OB),
        b("c13", 134.2, 140, 12),
        b("c14", 142.2, 148, 12),
        b("c15", 150.2, 156, 12),
        # The see-saw (P5 from ball x 155): plank c1 rises 1.5 under the ball (top 12 ->
        # 13.5 by ball x 161.4), plank c2 sinks half a unit; jump up onto the first, and
        # from its end down across the gap to the second.
        group("saw", "P5", 159, 12, {
            "c1": slab("", -1.5, 2.5, -0.5, material=TR, edge_material=ED),
            "c2": slab("", 5, 9, -0.5, material=TR, edge_material=ED),
        }, start_x=-4),
        b("c16", 169.5, 175, 12.5),
        b("c17", 177.2, 183, 12.5),
    ]


def pit():
    """Past x 183: the fall of ten units, the pit floor and the lid over the last stretch."""
    return [
        b("c18", 186, 194, 2),
        b("c20", 196.2, 220, 2, height=10),
        # The lid: bottom 8 -> 3.3 from ball x 195 (at rest by ball x 199.3). A rolling ball
        # passes under it, a jumping one does not: the last gap is jumped early enough to
        # land before the lid, and nothing after it.
        block("c47", 199, 205, 19.7, height=11.4, material=OB, edges=False),
    ]


def decor():
    out = [pylon("pylon %d" % i, x, 10 + (i * 37 % 9) + (6 if 70 <= x <= 183 else 0), -6, 14 + (i % 3) * 6,
                 material=TH["pylon"])
           for i, x in enumerate(range(-10, 225, 9))]
    # The ridge's struts: thin beams under the high track.
    out += [decor_box("strut %d" % i, [x, 2, 2.2], [0.2, 12, 0.2], ED) for i, x in enumerate(range(76, 183, 12))]
    for i, (x, y) in enumerate(((8, 6), (40, 8), (70, 14), (110, 17), (150, 17), (190, 9))):
        out.append(lamp("lamp " + "abcdef"[i], x, y, TH["lamps"][i % len(TH["lamps"])], intensity=1.8))
    return out


def level():
    objs = skeleton("level39", TH) + [
        text_mesh("T", "up and over", [4, 3.2, 2.5], color=(1.0, 0.8, 0.55, 1)),
    ]
    objs += ground() + ridge() + pit()
    objs += finish_gate(VICTORY_X + 2, 2)
    return objs + decor()


if __name__ == "__main__":
    write_scene("level28", level(), TH)
