"""The endless piece kit: the obstacles every endless piece is built from.

A piece is a template whose root sits at the track end it is laid at. Conventions (the
track generator relies on them):
- the floor is a 1-thick slab whose centre is at the piece's y (top at y + 0.5), covering
  x in [-0.5, L + 0.5], so that the straights before and after join it without a seam;
- under inverted gravity the ball runs under a ceiling whose centre is 4 above the track
  end (underside at y + 3.5);
- the LAST child is the exit marker, an empty object at (L, dy, 0): the next straight or
  piece begins there, dy higher;
- in pillar-family pieces the FIRST child is the group of hanging pillars: the pillars
  variant moves it by a whole b in -2..2 in y, so it must be fair at every such height.

Everything the ball can touch is on layer 0 with a box collider; rims and glow are on
layer 2 (ray tests ignore it). Units: the ball runs 0.16 units per physics step (8 units/s);
a jump lifts it about 1.5 and carries it about 4.3 along x; a moving block travels speed/400
units per step once the ball's x passes its cue.

Materials are shared with the endless scenes, which recolour them per stage: `e_track` for
surfaces the ball runs on, `e_block` for what kills, `e_edge` for rims, and the ball's own
pad materials ("gravity", "shoot", "glass").
"""
import json
import os

DEPTH = 3.0
TRACK = "e_track"
BLOCK = "e_block"
EDGE = "e_edge"
PILLAR = "e_pillar"
FLOOR_TOP = 0.5      # floor top above the piece's y
CEIL_BOTTOM = 3.5    # ceiling underside above the piece's y (inverted gravity)
# Height of a hurdle above the floor: more than 0.75 (a lower block does not kill a grounded
# ball, it stops it), and low enough to be cleared from a take-off anywhere in about 1.6 units.
HURDLE = 0.9


def _r(v):
    return round(v, 4)


def box(name, x0, x1, y0, y1, material, collider=True, layer=0, depth=DEPTH, rims=False):
    """A box spanning x0..x1 and y0..y1 (piece units)."""
    comps = [{"type": "MeshRenderer", "mesh": "cube", "material": material}]
    if collider:
        comps.insert(0, {"type": "BoxCollider"})
    o = {"name": name, "position": [_r((x0 + x1) / 2), _r((y0 + y1) / 2), 0],
         "scale": [_r(x1 - x0), _r(y1 - y0), depth], "components": comps}
    if layer:
        o["layer"] = layer
    h = y1 - y0
    if rims and h > 0:
        # Glowing rims along both edges of the top face; they move with their box.
        o["children"] = [{"name": name + " rim " + side, "layer": 2,
                          "position": [0, _r(0.5 - 0.03 / h), z], "scale": [1, _r(0.06 / h), _r(0.06 / depth)],
                          "components": [{"type": "MeshRenderer", "mesh": "cube", "material": EDGE}]}
                         for side, z in (("near", -0.49), ("far", 0.49))]
    return o


def empty(name, x, y, children=None, components=None):
    o = {"name": name, "position": [_r(x), _r(y), 0]}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def local(o, dx, dy):
    """`o` moved by (-dx, -dy): a child laid in piece units under a parent at (dx, dy)."""
    o = dict(o)
    p = o["position"]
    o["position"] = [_r(p[0] - dx), _r(p[1] - dy), p[2]]
    return o


class Piece:
    """Lays a piece from left to right. `x` is the cursor (where the floor so far ends),
    `y` the floor's centre height there; every element leaves both where the next begins.
    `inverted` pieces run in a tunnel: each floor segment has a ceiling above it."""

    def __init__(self, name, tunnel=False):
        self.name = name
        self.children = []
        self.first = []           # children that must come first (the pillar group)
        self.floors = []          # [x0, x1, y, material] runs of floor, merged
        self.ceilings = []
        self.x = -0.5
        self.y = 0.0
        self.tunnel = tunnel
        self.n = 0
        self.decisions = 0        # jumps a run needs, as the piece was designed
        self.signature = []       # what was laid, for the no-copies check

    # --- naming and bookkeeping
    def uid(self, what):
        self.n += 1
        return "%s %s %d" % (self.name, what, self.n)

    def add(self, *objs):
        self.children.extend(objs)

    def sig(self, *items):
        self.signature.append(tuple(round(i, 2) if isinstance(i, float) else i for i in items))

    # --- the track itself
    def floor(self, length, material=TRACK, ceiling=None):
        """A run of floor of `length`; in a tunnel also its ceiling (ceiling=False leaves it out).
        Runs that continue one another at the same height become one slab: a seam between two
        slabs can kick a ball rolling over it."""
        with_ceiling = ceiling if ceiling is not None else self.tunnel
        self._run(self.floors, length, material)
        if with_ceiling:
            self._run(self.ceilings, length, material)
        self.x += length
        return self

    def ceiling_only(self, length, material=TRACK):
        self._run(self.ceilings, length, material)
        self.x += length
        return self

    def _run(self, runs, length, material):
        if length <= 0:
            return
        x0, x1 = self.x, self.x + length
        if runs and abs(runs[-1][1] - x0) < 1e-6 and runs[-1][2] == self.y and runs[-1][3] == material:
            runs[-1][1] = x1
        else:
            runs.append([x0, x1, self.y, material])

    def _slabs(self):
        out = []
        for i, (x0, x1, y, m) in enumerate(self.floors):
            out.append(box("%s floor %d" % (self.name, i + 1), x0, x1, y - 0.5, y + 0.5, m, rims=True))
        for i, (x0, x1, y, m) in enumerate(self.ceilings):
            out.append(box("%s ceiling %d" % (self.name, i + 1), x0, x1, y + 3.5, y + 4.5, m))
        return out

    def void(self, length):
        """No floor (and in a tunnel no ceiling) for `length`: a gap."""
        self.x += length
        return self

    def finish(self, tail=1.5):
        """Closes the piece with a last run of floor and the exit marker (the last child)."""
        self.floor(tail)
        kids = self.first + self._slabs() + self.children
        L = _r(self.x - 0.5)
        kids.append(empty("exit", L, self.y))
        root = {"name": self.name, "position": [0, 0, 0], "children": kids}
        return root

    # --- static obstacles on the floor (top of floor = y + 0.5)
    def hurdle(self, lead, w, h=HURDLE, tail=0.0):
        """Floor `lead`, a block w wide and h high standing on it, floor `tail`: one jump."""
        self.floor(lead)
        top = self.y + FLOOR_TOP
        self.floor(w)
        self.add(box(self.uid("hurdle"), self.x - w, self.x, top, top + h, BLOCK))
        if tail:
            self.floor(tail)
        self.decisions += 1
        self.sig("hurdle", lead, w, h)
        return self

    def gap(self, lead, g):
        """Floor `lead`, then a gap of g: one jump."""
        self.floor(lead)
        self.void(g)
        self.decisions += 1
        self.sig("gap", lead, g)
        return self

    def step(self, lead, dy, g=0.0):
        """Floor `lead`, then (over a gap of g) the floor continues dy higher: a jump up, a drop down."""
        self.floor(lead)
        self.void(g)
        self.y += dy
        if dy > 0 or g > 0:
            self.decisions += 1
        self.sig("step", lead, dy, g)
        return self

    def hanging(self, lead, w, bottom, length_up=3.0):
        """Floor `lead`, then floor under a block hanging from above with its underside
        `bottom` above the floor top: low enough, it forbids a jump under it."""
        self.floor(lead)
        top = self.y + FLOOR_TOP
        self.floor(w)
        self.add(box(self.uid("hang"), self.x - w, self.x, top + bottom, top + bottom + length_up, BLOCK))
        self.sig("hang", lead, w, bottom)
        return self

    def islands(self, widths, gaps, rise=None, material=TRACK, column=PILLAR, depth=8.0):
        """Stepping stones: islands of the given widths over gaps, each a column standing in
        the void (tops may climb or fall by `rise` per island). One jump per gap."""
        rise = rise or [0] * len(widths)
        for i, (w, g) in enumerate(zip(widths, gaps)):
            self.void(g)
            self.y += rise[i]
            x0 = self.x
            self.floor(w, material=material)
            self.add(box(self.uid("column"), x0 + 0.15, self.x - 0.15, self.y - 0.5 - depth, self.y - 0.5,
                         column, collider=False, layer=2))
            self.decisions += 1
            self.sig("island", w, g, rise[i])
        return self

    # --- moving obstacle groups: a parent object with the group's script, blocks under it
    def group(self, cls, gx, gy, blocks, start_x, name=None):
        """A moving group at (gx, gy) in piece units; `blocks` maps field (c1.., cs) to a box
        laid in piece units. The script's targets are offsets from (gx, gy)."""
        name = name or self.uid(cls)
        kids = []
        comp = {"type": cls, "start_x": _r(start_x)}
        for field, b in blocks.items():
            b = local(b, gx, gy)
            b["name"] = name + "." + field
            kids.append(b)
            comp[field] = b["name"]
        return empty(name, gx, gy, kids, [comp])

    def riser(self, lead, w, cue, cls="P1", tail=0.0):
        """A block hidden in the floor that rises out of it to stand 1 high once the ball is
        `cue` units short of it: a hurdle that appears (P1: by 1 at speed 15; P23: by 1 at 20;
        P20: by 1.2 at 30)."""
        rise = {"P1": 1.0, "P23": 1.0, "P20": 1.2}[cls]
        self.floor(lead)
        top = self.y + FLOOR_TOP
        x0 = self.x
        self.floor(w)
        blk = box("b", x0, x0 + w, top + HURDLE - 1.0 - rise, top + HURDLE - rise, BLOCK)
        field = "c1" if cls == "P1" else "c2"
        self.add(self.group(cls, x0, top + HURDLE - 0.5 - rise, {field: blk}, -cue))
        if tail:
            self.floor(tail)
        self.decisions += 1
        self.sig("riser", cls, lead, w, cue)
        return self

    def lowering_wall(self, lead, w, cue, cls="P2", tail=0.0):
        """A wall too high to jump that sinks to a 1-high hurdle once the ball is `cue` short of
        it (P2: 2 high, sinks 1 at speed 15; P21: 3.2 high, sinks 2.2 at speed 30)."""
        h, drop = (2.0, 1.0) if cls == "P2" else (3.2, 2.2)
        self.floor(lead)
        top = self.y + FLOOR_TOP
        x0 = self.x
        self.floor(w)
        y0 = top + HURDLE + drop - h      # at rest its top is HURDLE above the floor
        blk = box("b", x0, x0 + w, y0, y0 + h, BLOCK)
        field = "c1" if cls == "P2" else "c2"
        self.add(self.group(cls, x0, y0 + h / 2, {field: blk}, -cue))
        if tail:
            self.floor(tail)
        self.decisions += 1
        self.sig("lower", cls, lead, w, cue)
        return self

    def popup(self, lead, w, cue, tail=0.0):
        """A block that shoots up out of the floor (P3, speed 50) to stand 1 high."""
        self.floor(lead)
        top = self.y + FLOOR_TOP
        x0 = self.x
        self.floor(w)
        blk = box("b", x0, x0 + w, top + HURDLE - 2.0, top + HURDLE - 1.0, BLOCK)
        self.add(self.group("P3", x0, top + HURDLE - 0.5, {"c1": blk}, -cue))
        if tail:
            self.floor(tail)
        self.decisions += 1
        self.sig("popup", lead, w, cue)
        return self

    def dropping_floor(self, lead, w, cue, cls="P17"):
        """A stretch of floor that falls away by 3.5 (P17/P18, speed 20) once the ball is `cue`
        short of it: a gap opens ahead; jump it."""
        self.floor(lead)
        x0 = self.x
        blk = box("b", x0, x0 + w, self.y - 0.5, self.y + 0.5, TRACK, rims=True)
        self.add(self.group(cls, x0, self.y, {"c1": blk}, -cue))
        self.x += w
        self.decisions += 1
        self.sig("drop", cls, lead, w, cue)
        return self

    def lift_bridge(self, lead, w, cue, hurdle_w=0.0):
        """A gap whose floor rises out of the pit (P3_2, speed 50) to close it once the ball is
        `cue` short; with hurdle_w > 0 the bridge carries a hurdle rising with it."""
        self.floor(lead)
        x0 = self.x
        gy = self.y + 3.0          # the bridge rises to the group's y - 3, the floor's centre
        self.add(self.group("P3_2", x0, gy, {"c1": box("b", x0, x0 + w, self.y - 3.5, self.y - 2.5, TRACK, rims=True)},
                            -cue))
        if hurdle_w:
            hx = x0 + (w - hurdle_w) / 2
            self.add(self.group("P3_2", hx, gy + 1.0,
                                {"c1": box("b", hx, hx + hurdle_w, self.y - 2.5, self.y - 1.5, BLOCK)}, -cue))
            self.decisions += 1
        self.x += w
        self.sig("bridge", lead, w, cue, hurdle_w)
        return self

    def gate(self, lead, w, cue, tail=0.0):
        """A gate 3 high (P22) that lifts by 2.4 once the ball is `cue` short of it: run under
        it; a jump under it hits it."""
        self.floor(lead)
        top = self.y + FLOOR_TOP
        x0 = self.x
        self.floor(w)
        blk = box("b", x0, x0 + w, top, top + 3.0, BLOCK)
        self.add(self.group("P22", x0, top + 1.5, {"c2": blk}, -cue))
        if tail:
            self.floor(tail)
        self.sig("gate", lead, w, cue)
        return self

    def switch(self, lead, cue, space=3.0, tail=0.0):
        """P5: a hurdle sinks into the floor while, `space` before it, another rises out of it:
        which one stands when the ball gets there decides the jump."""
        self.floor(lead)
        top = self.y + FLOOR_TOP
        x0 = self.x
        self.floor(2.0 + space)
        gy = top + HURDLE - 1.5        # c1 rises to gy + 1, c2 sinks to gy - 1
        c1 = box("b", x0, x0 + 0.7, gy - 0.5, gy + 0.5, BLOCK)
        c2 = box("b", x0 + 1.0 + space, x0 + 1.7 + space, gy - 1.5, gy + 1.5, BLOCK)
        self.add(self.group("P5", x0, gy, {"c1": c1, "c2": c2}, -cue))
        if tail:
            self.floor(tail)
        self.decisions += 1
        self.sig("switch", lead, cue, space)
        return self

    # --- pillars: a column rising from below and one coming down from above (PLR_*)
    PLR = {  # class: (group y above the floor top, c1 height, c2 height); see closing_pillars
        "PLR_U": (-1.4, 4.0, 2.0), "PLR_U1": (-1.1, 4.0, 2.0),
        "PLR_D": (1.9, 4.0, 3.0), "PLR_D1": (1.4, 4.0, 2.0)}
    PLR_TARGET = {"PLR_U": (0.3, 5.7), "PLR_U1": (0.0, 5.4), "PLR_D": (-3.0, 2.9), "PLR_D1": (-2.5, 2.9)}

    def closing_pillars(self, lead, w, cue, cls="PLR_U", tail=0.0):
        """A column rises out of the floor to stand 0.9 high while another comes down from the sky
        to hang 3.3 above the floor: jump through the window between them. Every PLR script
        ends in that shape; they differ in where the columns start and how they get there."""
        self.floor(lead)
        top = self.y + FLOOR_TOP
        x0 = self.x
        self.floor(w)
        gdy, h1, h2 = self.PLR[cls]
        t1, t2 = self.PLR_TARGET[cls]
        gy = top + gdy
        c1_end, c2_end = gy + t1, gy + t2          # centres at rest: c1 top = top + 0.9, c2 bottom = top + 3.3
        low = box("b", x0, x0 + w, c1_end - h1 / 2 - 1.0, c1_end + h1 / 2 - 1.0, BLOCK)   # starts flush
        high = box("b", x0, x0 + w, c2_end - h2 / 2 + 2.0, c2_end + h2 / 2 + 2.0, BLOCK)  # starts 2 higher
        self.add(self.group(cls, x0, gy, {"c1": low, "c2": high}, -cue))
        if tail:
            self.floor(tail)
        self.decisions += 1
        self.sig("plr", cls, lead, w, cue)
        return self

    # --- crack walls (CRK_*): four columns, each a lower and an upper block, part in a wave
    def crack(self, lead, cue, cls="CRK_D", tail=0.0):
        """A wall across the track, four 1-wide columns thick, that cracks open in a wave as the
        ball comes (the group acts only while the ball is within 20 units of it).
        CRK_D / CRK_RD / CRK_RU: the lower blocks sink into the floor and the upper ones rise: run
        through (under the upper blocks a jump is not safe). CRK_U: the lower blocks stay as a
        1-high ledge, 4 long, to jump onto and off, while the upper ones rise out of the way."""
        self.floor(lead)
        top = self.y + FLOOR_TOP
        x0 = self.x
        self.floor(4.0)
        blocks = {}
        if cls in ("CRK_D", "CRK_RD"):
            gy = top + 1.0             # lower 2 high sink 2 (flush); upper rise 1.5 (RD: middle 2)
            lo, hi = (top, top + 2.0), (top + 2.0, top + 5.0)
        elif cls == "CRK_RU":
            gy = top - 0.5             # lower 1 high sink 1 (middle ones 1.5); upper rise 3
            lo, hi = (top, top + 1.0), (top + 1.0, top + 4.0)
        else:
            gy = top + 0.5             # lower 1 high stay; upper rise 4
            lo, hi = (top, top + 1.0), (top + 1.0, top + 3.5)
            self.decisions += 1
        for k in range(4):
            blocks["c%d" % (k + 1)] = box("b", x0 + k, x0 + k + 1, lo[0], lo[1], BLOCK)
            blocks["c%d" % (k + 5)] = box("b", x0 + k, x0 + k + 1, hi[0], hi[1], BLOCK)
        self.add(self.group(cls, x0, gy, blocks, -cue))
        if tail:
            self.floor(tail)
        self.sig("crack", cls, lead, cue)
        return self

    # --- pads
    def launch_pad(self, lead, w, speed, tail=0.0):
        """A launch pad (`shoot`), flush with the floor: throws the ball up at `speed`."""
        self.floor(lead)
        x0 = self.x
        self.add(dict(box(self.uid("launch"), x0, x0 + w, self.y - 0.5, self.y + 0.5, "shoot"),
                      components=[{"type": "BoxCollider"},
                                  {"type": "MeshRenderer", "mesh": "cube", "material": "shoot"},
                                  {"type": "shoot", "speed": speed}]))
        self.x += w
        if tail:
            self.floor(tail)
        self.sig("launch", lead, w, speed)
        return self

    def gravity_pad(self, lead, w, on_ceiling, speed=8.0, tail=0.0):
        """A gravity pad in the floor (to the ceiling) or in the ceiling (back to the floor),
        with the other surface over/under it. `on_ceiling` pads flip a ball running under the
        ceiling down to the floor."""
        self.floor(lead)
        x0 = self.x
        if on_ceiling:
            self._run(self.floors, w, TRACK)
            pad = box(self.uid("gravity pad"), x0, x0 + w, self.y + 3.5, self.y + 4.5, "gravity")
            dist = -3.0
        else:
            self._run(self.ceilings, w, TRACK)
            pad = box(self.uid("gravity pad"), x0, x0 + w, self.y - 0.5, self.y + 0.5, "gravity")
            dist = 3.0
        pad["components"].append({"type": "shoot_gravity", "speed": speed, "gravity_dist": dist})
        self.add(pad)
        self.x = x0 + w
        if tail:
            self.floor(tail)
        self.sig("gpad", lead, w, on_ceiling)
        return self

    def token(self, x, height):
        """A floating jump token `height` above the floor top at x (a tap inside it jumps again)."""
        y = self.y + FLOOR_TOP + height
        self.add({"name": self.uid("token"), "position": [_r(x), _r(y), 0], "scale": [0.45, 0.45, 0.45],
                  "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "glass"},
                                 {"type": "jump_cube", "particle": {"template": "token_burst"}}]})
        self.decisions += 1
        self.sig("token", height)
        return self


def write_json(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(obj, indent=1) + "\n"
    try:
        with open(path) as f:
            if f.read() == text:
                return False
    except OSError:
        pass
    with open(path, "w") as f:
        f.write(text)
    return True
