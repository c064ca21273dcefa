#!/usr/bin/env python3
"""A person's keyboard, for real: plays a level's stored winning run by sending its presses as
X key events (xdotool, through the XTEST extension) into the game's own window, at the times
the run has them, and checks that the run the game recorded of itself won.

  real_keys.py ZORV_BINARY REPO_ROOT INDEX [INDEX ...]

Needs a display (run it under xvfb-run). For each build index that holds a level with a
stored run: launch the game on that level in a window with a fresh data folder; wait for the
window; tap once to start the ball; send every later press at the stored run's time after
the start (each held 4 frames, as a person's tap is); give the run a second to end; ask the
game to quit (SIGTERM, which the game takes as closing its window), so that it writes the
replay of the run it saw; play that replay headless and require victory. The recorded replay
holds the real frame times, so its victory is the live run's. Indices without a level are
skipped (and said so). Exits non-zero naming every level that did not win."""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

FRAME = 1.0 / 60.0   # the stored runs' frame time
HOLD = 4 * FRAME     # how long each tap is held


ATTEMPTS = 3  # tries per level before it counts as lost


def presses(replay):
    """(start press frame, start release frame, [later press frames]) of a stored run."""
    events = []
    for line in open(replay):
        if line.startswith("#") or not line.strip():
            continue
        f, what = line.split(None, 1)
        events.append((int(f), what.strip()))
    downs = [f for f, w in events if w.startswith("key_down")]
    ups = [f for f, w in events if w.startswith("key_up")]
    return downs[0], ups[0], downs[1:]


def xdo(*args):
    subprocess.run(["xdotool"] + list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def play(binary, root, index, scene):
    replay = os.path.join(root, "content", "replays", scene + ".txt")
    d0, u0, later = presses(replay)
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
        game = subprocess.Popen([binary, "--build-index", str(index), "--data-dir", data, "--size", "1280x720"],
                                cwd=root, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            win = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)],
                                 capture_output=True, text=True, timeout=30).stdout.split()
            if not win:
                return "its window never showed"
            # No window manager under Xvfb: keyboard focus follows the pointer, so put it on
            # the window and give the window the focus outright.
            xdo("mousemove", "--window", win[0], "640", "360")
            xdo("windowfocus", "--sync", win[0])
            time.sleep(1.5)  # the level loads and settles
            xdo("keydown", "space")
            time.sleep((u0 - d0) * FRAME)
            xdo("keyup", "space")
            t0 = time.perf_counter()
            for f in later:
                at = t0 + (f - u0) * FRAME
                while time.perf_counter() < at:
                    time.sleep(max(0.0, min(0.002, at - time.perf_counter())))
                xdo("keydown", "space")
                time.sleep(HOLD)
                xdo("keyup", "space")
            frames = int(next(l.split(":")[1] for l in open(replay) if l.startswith("# frames:")))
            end = t0 + (frames - u0) * FRAME + 1.0
            while time.perf_counter() < end:
                time.sleep(0.05)
            if game.poll() is not None:
                return "the game ended by itself (code %s): %s" % (game.returncode, game.stderr.read()[-400:])
            game.send_signal(signal.SIGTERM)
            game.wait(timeout=20)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
        recorded = os.path.join(data, "replays", scene + ".txt")
        if not os.path.exists(recorded):
            return "the game recorded no run (%s missing)" % recorded
        r = subprocess.run([binary, "--headless", "--replay", recorded, "--report", "-"], cwd=root, env=env,
                           capture_output=True, text=True)
        try:
            ball = json.loads(r.stdout)["ball"]
        except (ValueError, KeyError):
            return "its recorded run does not play: " + r.stderr[-400:]
        if not ball["victory"] or ball["gameOver"]:
            return "the run with real keys did not win (victory %s, gameOver %s, ball at x %.2f)" % (
                ball["victory"], ball["gameOver"], ball["x"])
        return None


def main():
    binary, root = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    scenes = json.load(open(os.path.join(root, "content", "build.json")))["scenes"]
    failed = []
    for index in (int(a) for a in sys.argv[3:]):
        scene = scenes[index] if index < len(scenes) else None
        if not scene or not os.path.exists(os.path.join(root, "content", "replays", scene + ".txt")):
            print("level %d: not built yet, skipped" % index)
            continue
        # Real keys land on the frames the machine's load lets them land on: a busy machine can
        # push a tap outside its window. A level fails only when every attempt misses.
        for attempt in range(ATTEMPTS):
            why = play(binary, root, index, scene)
            if why is None:
                break
            print("level %d (%s), attempt %d: %s" % (index, scene, attempt + 1, why))
        print("level %d (%s): %s" % (index, scene, "won with real key events" if why is None else why))
        if why:
            failed.append(index)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
