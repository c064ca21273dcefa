/*
 * Solves a match track, plays the solution with shifted jumps and writes that run as a replay.
 * runMatchGhost prepares the engine first, since makeMatchGhost works on the one shared instance:
 * renderer, content root, then build list. The solver's jump steps go through humanTiming into
 * playPlanPath, which gives back the path, the input lines and the outcome. An unsolved track
 * still yields a replay, of a run without jumps.
 */
#include "platform/app/match_ghost.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/app/match_tracks.h"
#include "platform/app/replay.h"
#include "platform/app/session.h"
#include "platform/app/solver.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/renderer.h"

namespace zorv {

std::vector<int64_t> humanTiming(const std::vector<int64_t>& jumps, int64_t startStep, uint64_t seed) {
    // The product wraps in unsigned arithmetic, which is well defined. Each jump takes three
    // draws, so adding a draw would change the timing of the jumps after it.
    Random rng(seed * 2654435761u + 7);
    std::vector<int64_t> out;
    int64_t last = startStep;
    for (int64_t j : jumps) {
        // The sum of three uniform draws is close to a bell curve; scaled to a spread of
        // about one step, rounded to whole steps and cut off at three.
        float u = rng.value() + rng.value() + rng.value() - 1.5f;
        int64_t d = static_cast<int64_t>(std::lround(std::clamp(u * 2.0f, -3.0f, 3.0f)));
        // The bound is the previous jump after shifting, not before. From start 0, jumps 10 and 11
        // with errors +2 and -1 become 12 and 13: the second would be 10, but must follow 12.
        int64_t t = std::max(j + d, last + 1);
        out.push_back(t);
        last = t;
    }
    return out;
}

MatchGhost makeMatchGhost(const MatchGhostRequest& mr) {
    SolveRequest rq;
    rq.scene = kMatchScene;
    rq.seed = mr.seed;
    rq.frameDt = mr.frameDt;
    rq.fixedDt = mr.fixedDt;
    rq.budgetSeconds = mr.budgetSeconds;
    rq.windowLimit = 4;  // enough to find the middle of a window a person can hit
    rq.centre = true;
    MatchGhost g;
    SolveResult r = solveLevel(rq);
    g.solved = r.solved;
    std::vector<int64_t> jumps;
    int64_t start = rq.startStep;
    if (r.solved) {
        // A solved plan brings its own start step, and both the shifting and the playback have to
        // use it.
        start = r.startStep;
        jumps = humanTiming(r.jumpSteps, start, mr.seed);
    } else {
        g.message = r.message;
    }
    PlanPath run = playPlanPath(rq, start, jumps);
    for (size_t k = 0; k < run.x.size(); ++k) g.path.at.push_back({run.x[k], run.y[k], 0.0f});
    // Victory is tested first, so it wins if both flags are set; a run with neither ends as left.
    g.path.end = run.won ? GhostPath::End::victory : run.dead ? GhostPath::End::death : GhostPath::End::left;
    ReplayHeader h;
    h.scene = kMatchScene;
    h.seed = mr.seed;
    h.frameDt = mr.frameDt;
    h.fixedDt = mr.fixedDt;
    h.frames = run.frames;
    g.replay = formatReplayHeader(h) + "# opponent: a solved run with a person's timing\n" + run.inputLines +
               formatGhostPath(g.path);
    return g;
}

int runMatchGhost(const Options& o) {
    if (o.matchTrack.empty() || o.outFile.empty()) {
        std::cerr << "zorv: --match-ghost needs --match-track TRACK and --out FILE\n";
        return 2;
    }
    NullRenderer renderer;
    engine().setRenderer(&renderer);
    // Declared after the renderer and so destroyed before it, on each return path: the engine lets
    // go of the pointer while it is still valid.
    struct Detach {
        ~Detach() { engine().setRenderer(nullptr); }
    } detach;
    engine().setContentRoot(findContentRoot(o.contentDir));
    engine().loadBuildList();
    MatchGhostRequest rq;
    rq.seed = o.seed.value_or(1);
    if (o.budgetGiven) rq.budgetSeconds = o.budgetSeconds;
    MatchGhost g = makeMatchGhost(rq);
    if (!g.message.empty()) std::cerr << "zorv: match ghost: " << g.message << "\n";
    std::string err;
    if (!writeFileAtomically(o.outFile, g.replay, &err)) {
        std::cerr << "zorv: " << err << "\n";
        return 1;
    }
    return 0;
}

}  // namespace zorv
