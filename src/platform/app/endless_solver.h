// The endless solver: finds a tap schedule that carries the ball of an endless scene to a
// distance, for one seed of the track generator (`zorv --solve --scene NAME --seed N
// --distance D`), or says at which piece it got stuck.
//
// An endless run is far longer than a level (distance 1200 is some 7500 physics steps), so
// the level solver's way of playing every attempt from a fresh load would cost too much.
// This one keeps the run it has built so far in its own process and tries the candidates for
// the next jump in copies of the process (fork): each copy holds the whole engine state at
// the last decision, presses at its candidate step, runs on until the ball dies or gets a
// piece further, and reports back through a pipe. The search is greedy, one jump at a time:
// after each death of the plan so far, the candidates are the steps before it (nearest
// first, in blocks), and the chosen one is the middle of the widest run of candidates that
// get furthest without a graze (a ball kicked forward by a corner). When no candidate of a
// decision gets past the death, it backs up one decision and takes its next best candidate,
// a few times, replaying the plan from a fresh load to get back.
//
// The run starts as the headless driver's replay would: the practice button is clicked in
// the second frame, Space is released at `startStep` to start the ball. The answer is proved
// like a level's: the headless driver plays the written replay in a fresh process and must
// end with the ball alive past the distance, exactly where the solver's was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace zorv {

struct EndlessSolveRequest {
    std::string scene;
    uint64_t seed = 1;
    double distance = 400;          // ball x to reach alive
    float frameDt = 1.0f / 60.0f;
    float fixedDt = 0.02f;
    double budgetSeconds = 900;
    int64_t startStep = 10;
    int parallel = 0;               // copies at once; 0: the machine's processors
    std::filesystem::path verifyBinary;  // empty: no proof
    std::ostream* progress = nullptr;
};

// The steps at which one jump could have been taken, the others unchanged, with the ball
// living on through the next 500 steps without a graze.
struct EndlessWindow {
    int64_t step = 0, earliest = 0, latest = 0;
    int64_t width() const { return latest - earliest + 1; }
};

struct EndlessSolveResult {
    bool solved = false;
    bool verified = false;
    std::string scene;
    uint64_t seed = 1;
    double distance = 0;
    int64_t startStep = 0;
    std::vector<int64_t> jumpSteps;
    int64_t goalStep = -1;          // the step at which the ball passed the distance
    int64_t frames = 0;
    std::string replay;
    double bestX = 0;               // furthest x reached alive
    std::string stuckPiece;         // the piece the ball could not pass ("pieces/042"), if any
    std::string message;
    int64_t copies = 0;             // candidate runs played
    int64_t stepsSimulated = 0;
    int backtracks = 0;
    double seconds = 0;
    std::vector<EndlessWindow> windows;  // one per jump, when solved
    const EndlessWindow* narrowest() const;
};

EndlessSolveResult solveEndless(const EndlessSolveRequest& request);

// Plays a tap schedule from a fresh load until the ball passes the request's distance or is
// destroyed, calling `afterStep` after every physics step (the soak benchmark's probe).
struct EndlessPlayback {
    int64_t steps = 0;
    double x = 0;
    bool dead = false;
};
EndlessPlayback playEndless(const EndlessSolveRequest& request, int64_t startStep, const std::vector<int64_t>& jumps,
                            const std::function<void()>& afterStep);
std::string describeEndlessSolution(const EndlessSolveResult& r);

}  // namespace zorv
