// The level solver: finds a sequence of taps that takes the ball to victory, writes it as a
// replay, and says how much slack a person would have at each tap.
//
// A plan is a start step and a list of jump steps, counted in physics steps since the
// scene's load. Space is held for the one step before the start and released at it (the
// release starts the ball), then held for exactly the one step of each jump (a held key
// jumps the ball when it stands on its floor). Frames are at most one step long, so the
// key state for a step is set at the start of the frame that runs it.
//
// Search: depth first over jumps. A plan is played from a fresh load of the scene; when
// the ball dies at step D, every step before D and after the plan's last decision is a
// candidate for one more jump, nearest to D first in blocks of kBlock steps; the
// candidates of a block are tried in order of how far their runs get. A candidate at a
// step where the ball is in the air changes nothing: its run is cut off at that step,
// where its state equals the parent run's. When no candidate of any block wins, the
// search backs up to the previous decision. Runs are not snapshotted: a candidate replays
// its prefix from the load (a run of a level costs milliseconds).
//
// Every attempt starts from the state of a fresh launch: the scenes, the template
// library, the materials, the Bullet world (PhysicsWorld::reset), time, input, the random
// seed, the saved state (in memory only; the player's store is never opened) and the debug
// log. The answer is then proved by the headless driver binary in a process of its own;
// its report must say victory and match the solver's final ball state bit for bit.
//
// The ball is read through zorv::Traceable (x, y, vx, vy, started, gameOver, victory), as
// the headless driver's trace reads it. A scene with a second ball "ball2" (a level run by
// two balls on one tap) loses when either ball's gameOver is set, and is solved with kicks
// rejected (see SolveRequest::rejectKicks) for both balls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/options.h"

namespace zorv {

struct SolveRequest {
    std::string scene;              // a scene name, or
    std::optional<int> buildIndex;  // its build index
    uint64_t seed = 1;
    float frameDt = 1.0f / 60.0f;   // seconds per frame; at most fixedDt
    float fixedDt = 0.02f;          // seconds per physics step
    double budgetSeconds = 60;      // processor seconds for the search and the centring; the windows and the proof come after
    int64_t maxSteps = 10000;       // a run that has neither won nor died by then is lost (200 s of play;
                                    // the final level is won after about 130 s)
    int64_t startStep = 10;         // the step whose release starts the ball
    int64_t windowLimit = 30;       // slack is measured up to this many steps either side
    bool centre = true;             // move each jump to the middle of its window before reporting
    // Count a run in which the ball grazes a corner and is kicked forward (its x speed jumps
    // by more than 0.2 in a step) as lost when measuring windows, and search such runs last.
    // For tracks without speed pads, where every kick is a graze.
    bool rejectKicks = false;
    std::filesystem::path verifyBinary;  // the zorv binary for the proof; empty: no proof
    std::ostream* progress = nullptr;    // a line per stage, when set
};

// Where one decision could have been taken (the other decisions as they are) and still win.
struct DecisionWindow {
    std::string what;        // "start" or "jump N" (1-based)
    int64_t step = 0;        // the step it is taken at
    int64_t earliest = 0, latest = 0;
    bool cappedEarly = false, cappedLate = false;  // the measurement stopped at windowLimit
    int64_t width() const { return latest - earliest + 1; }
};

struct SolveResult {
    bool solved = false;    // a winning plan was found (and proved, when a binary was given)
    bool verified = false;  // the headless driver's run agreed
    std::string scene;
    int buildIndex = -1;
    int64_t startStep = 0;
    std::vector<int64_t> jumpSteps;
    int64_t victoryStep = -1;
    int64_t frames = 0;     // frames of the replay (through the frame of victory)
    std::string replay;     // the replay file's text
    std::vector<DecisionWindow> windows;  // the start, then the jumps in order
    int64_t attempts = 0;   // runs played, cut-off ones included
    int64_t stepsSimulated = 0;
    double seconds = 0;
    double bestX = 0;       // furthest x the ball reached alive (for an unsolved level)
    std::string message;    // why it is not solved
    // The narrowest window (nullptr when there are none).
    const DecisionWindow* narrowest() const;
};

// Solves a scene of the engine's current content root (setContentRoot and loadBuildList
// must have been called). Uses the engine's renderer as it is (a NullRenderer or none).
// Throws std::runtime_error on content errors.
SolveResult solveLevel(const SolveRequest& request);

// Plays one plan (the start step and the jump steps, ascending) from a fresh load, as the
// search does; true when the ball wins.
bool planWins(const SolveRequest& request, int64_t startStep, const std::vector<int64_t>& jumpSteps);

// Plays one plan from a fresh load and returns the ball's path from the start step on (its
// position after each step, z 0 as the track's) and how the run ended.
struct PlanPath {
    bool won = false, dead = false;
    std::vector<float> x, y;  // after each step from startStep
    std::string inputLines;   // the plan's presses as replay lines ("11 key_down Space")
    int64_t frames = 0;       // frames played
};
PlanPath playPlanPath(const SolveRequest& request, int64_t startStep, const std::vector<int64_t>& jumpSteps);

// A human summary: attempts, jumps, windows, the narrowest one.
std::string describeSolution(const SolveResult& r, float fixedDt);

// `zorv --solve`: returns the exit code (0 solved and proved, 1 not).
int runSolve(const Options& o);

}  // namespace zorv
