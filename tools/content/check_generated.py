#!/usr/bin/env python3
"""Regenerates every level scene from its generator (tools/content/make_level_N.py, each
found by its name) into a scratch folder and compares every file it writes (the scene and
its theme's materials) with the committed one under content/. Exits non-zero, naming the
files, when a generator's output differs from what is committed or a generator fails.
Usage: check_generated.py [REPO_ROOT] (default: the repository holding this file)."""
import filecmp
import glob
import os
import re
import subprocess
import sys
import tempfile


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(here))
    gens = sorted(glob.glob(os.path.join(root, "tools", "content", "make_level_*.py")),
                  key=lambda p: int(re.search(r"make_level_(\d+)\.py$", p).group(1))
                  if re.search(r"make_level_(\d+)\.py$", p) else 0)
    gens = [g for g in gens if re.search(r"make_level_\d+\.py$", g)]
    if not gens:
        print("no level generators under tools/content")
        return 1
    problems = []
    for gen in gens:
        with tempfile.TemporaryDirectory() as out:
            env = dict(os.environ, ZORV_CONTENT_OUT=out)
            r = subprocess.run([sys.executable, gen], cwd=root, env=env, capture_output=True, text=True)
            name = os.path.basename(gen)
            if r.returncode != 0:
                problems.append("%s failed:\n%s" % (name, r.stderr.strip()))
                continue
            written = [os.path.relpath(p, out) for p in glob.glob(os.path.join(out, "**", "*"), recursive=True)
                       if os.path.isfile(p)]
            if not any(w.startswith("scenes" + os.sep) for w in written):
                problems.append("%s wrote no scene (does it write through level_kit.write_scene?)" % name)
            for w in sorted(written):
                committed = os.path.join(root, "content", w)
                if not os.path.exists(committed):
                    problems.append("%s writes content/%s, which is not committed" % (name, w))
                elif not filecmp.cmp(os.path.join(out, w), committed, shallow=False):
                    problems.append("%s writes content/%s differently from the committed file "
                                    "(run: python3 tools/content/%s from the repository root)" % (name, w, name))
    for p in problems:
        print(p)
    print("%d generators, %d problems" % (len(gens), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
