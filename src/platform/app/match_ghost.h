// The opponent of a local match: a solved run of the match track played with a person's
// timing. The track is solved with each jump moved to the middle of the steps in which it
// works; then every tap is moved by a seeded error of about one step (20 ms) either way, as
// a person's thumb would, and that run is played. It may fall short: that is the race. The
// result is a replay of the run with the ball's path, which a ghost ball replays.
//
// `zorv --match-ghost --match-track TRACK --seed N --out FILE [--budget-seconds S]` makes one
// in a process of its own (the solver takes the whole engine), so that the game can go on
// drawing while it works.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/options.h"
#include "platform/input/ghost_path.h"

namespace zorv {

struct MatchGhostRequest {
    uint64_t seed = 1;            // the track's run and the timing errors
    double budgetSeconds = 30;    // for the solver
    float frameDt = 1.0f / 60.0f;
    float fixedDt = 0.02f;
};

struct MatchGhost {
    bool solved = false;       // the track was solved (the noisy run may still fall short)
    std::string replay;        // the noisy run as a replay with its path
    GhostPath path;
    std::string message;
};

// Moves each jump by a person's timing error drawn from `seed`: whole steps, mostly 0 or 1
// either way, at most 3; a jump never moves to or before the start, and two never merge.
std::vector<int64_t> humanTiming(const std::vector<int64_t>& jumps, int64_t startStep, uint64_t seed);

// Solves and plays the engine's current content root's scene "match" (set-up as for the
// solver: a content root from makeMatchContent).
MatchGhost makeMatchGhost(const MatchGhostRequest& request);

// `zorv --match-ghost`: 0 when the replay was written.
int runMatchGhost(const Options& o);

}  // namespace zorv
