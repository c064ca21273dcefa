"""The piece-name lists of the match server and the stage lists of the nine endless
variants, which draw on the same names: one piece is authored once
(content/templates/pieces/NNN.json) and serves every list that names it.

`stage_lists()` gives, per endless scene, its lists P1..Pn; `piece_table()` gives, per
piece name, its family and difficulty (see docs/endless.md)."""

LISTS = {
    "normal1": "002 010 018 026 034 042 050 118 150 160",
    "normal2": "003 011 019 027 035 043 051 119 151 161 124 125 126 131 137 143",
    "normal3": "004 012 020 028 036 044 052 058 064 070 076 120 124 125 127 132 138 144 152 162",
    "normal4": "005 013 021 029 037 045 053 059 065 071 077 083 089 095 101 107 113 121 163 153 128 133 139 145 124 125",
    "normal5": "006 014 022 030 054 060 066 072 078 084 090 096 102 108 114 122 129 134 140 146 154 164",
    "normal6": "023 031 061 067 073 079 085 091 097 103 109 115 130 135 141 147 155 165",
    "hard1": "005 013 021 029 037 045 053 059 065 071 077 083 089 095 101 107 113 121 124 125 128 133 139 145 153 163",
    "hard2": "006 014 022 030 054 060 066 072 078 084 090 096 102 108 114 122 129 134 140 146 154 164",
    "hard3": "023 031 061 067 073 079 085 091 097 103 109 115 130 135 141 147 155 165",
    "pillar1": "149 159", "pillar2": "150 160", "pillar3": "151 161", "pillar4": "152 162",
    "pillar5": "153 163", "pillar6": "154 164", "pillar7": "155 165", "pillar8": "156 166",
    "wall1": "168 186", "wall2": "169 187 175 181", "wall3": "170 188 182 176",
    "wall4": "171 189 177 177 183 183", "wall5": "172 190 184 184 184 178 178 178", "wall6": "179 185",
    "invis1": "001 009 017 025 033 041 049 117 149 159",
    "invis2": "001 009 017 025 033 041 049 057 063 069 075 117 136 142 149 159",
    "invis3": "001 009 017 025 041 049 057 063 069 075 081 087 093 099 105 111 117 136 142 149 159 033",
    "invis4": "057 063 069 075 081 087 093 099 105 111 136 142 149 159 117",
    "dark1": "001 009 017 025 041 049 149 159",
    "dark2": "001 009 017 025 033 041 049 057 063 069 075 124 125 136 142 149 159",
    "dark3": "001 009 017 025 033 041 049 057 063 069 075 081 087 093 099 105 111 124 125 136 142 149 159",
    "dark4": "057 063 069 075 081 087 093 099 105 111 124 125 136 142 149 159",
    "spin1": "001 009 017 025 033 041 049 117 149 159 124 125",
    "spin2": "001 009 017 025 033 041 049 057 063 069 075 117 124 125 149 159",
    "spin3": "001 009 017 025 033 041 049 057 063 069 075 081 087 093 099 105 111 117 124 125 149 159",
    "spin4": "057 063 069 075 081 087 093 099 105 111 117 124 125 149 159",
    "inverse1": "192 199", "inverse2": "193 200", "inverse3": "194 201", "inverse4": "195 202",
    "inverse5": "196 203", "inverse6": "197 204", "inverse7": "198 205",
}
LISTS = {k: v.split() for k, v in LISTS.items()}

START_PIECES = ["905", "910"]   # the first piece of a match track (910 for the pillar mode)

# Which lists each endless scene draws its stages P1..Pn from. "simple" has no list of its
# own among the match lists: it runs the first four stages of the normal lists, each for
# longer than "standard" does.
SCENE_STAGES = {
    "simple": ["normal1", "normal2", "normal3", "normal4"],
    "standard": ["normal%d" % i for i in range(1, 7)],
    "standard harder": ["hard1", "hard2", "hard3"],
    "pillars": ["pillar%d" % i for i in range(1, 9)],
    "crack": ["wall%d" % i for i in range(1, 7)],
    "invis": ["invis%d" % i for i in range(1, 5)],
    "dark": ["dark%d" % i for i in range(1, 5)],
    "spin": ["spin%d" % i for i in range(1, 5)],
    "inverse": ["inverse%d" % i for i in range(1, 8)],
}


def _prefix(list_name):
    return list_name.rstrip("0123456789")


def _stage(list_name):
    return int(list_name[len(_prefix(list_name)):])


# A list's place on one difficulty scale of 1 (first stage of anything) to 6 (the last
# normal stage): the hard lists are the normal lists 4..6, the others spread their stages
# over the whole scale.
def list_level(list_name):
    p, k = _prefix(list_name), _stage(list_name)
    n = sum(1 for l in LISTS if _prefix(l) == p)
    if p == "hard":
        return k + 3.0
    if p in ("normal", "wall"):
        return float(k)
    return 1.0 + (k - 1) * 5.0 / (n - 1)


def family(name):
    """The family a piece is built for, from the lists that name it: pillar, wall and inverse
    pieces serve those modes; a piece of the hard lists is hard; one only in the normal lists
    normal; the rest (drawn by the invisible, dark and spin modes) are invis pieces."""
    pre = {_prefix(l) for l, names in LISTS.items() if name in names}
    for fam in ("inverse", "wall", "pillar", "hard", "normal"):
        if fam in pre:
            return fam
    return "invis"


def piece_names():
    names = sorted({n for names in LISTS.values() for n in names})
    return names


def piece_table():
    table = {}
    for n in piece_names():
        lists = sorted(l for l, names in LISTS.items() if n in names)
        table[n] = {"family": family(n), "level": round(min(list_level(l) for l in lists), 2), "lists": lists,
                    "flips_gravity": family(n) == "inverse",
                    "offset_first_child": any(_prefix(l) == "pillar" and _stage(l) > 1 for l in lists)}
    for n in START_PIECES:
        table[n] = {"family": "start", "level": 0.0, "lists": [], "flips_gravity": False,
                    "offset_first_child": False}
    return table


def stage_lists():
    return {scene: {"P%d" % (i + 1): list(LISTS[l]) for i, l in enumerate(ls)} for scene, ls in SCENE_STAGES.items()}
