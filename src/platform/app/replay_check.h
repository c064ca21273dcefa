// Plays a replay file through the headless driver binary in a process of its own (a fresh
// launch, as a player's machine would start it) and reads the outcome from its report.
// Used by the solver to prove its answer and by the level checks.
#pragma once

#include <filesystem>
#include <string>

namespace zorv {

struct ReplayOutcome {
    bool ran = false;        // the driver started, ran and wrote its report
    bool victory = false;    // the ball's victory flag at the end
    bool gameOver = false;   // the ball's gameOver flag at the end (or the second ball's, "ball2")
    double x = 0, y = 0, vx = 0, vy = 0;  // the ball at the end
    std::string scene;       // the scene at the end
    std::string message;     // what went wrong when !ran (the driver's own words included)
    bool won() const { return ran && victory && !gameOver; }
};

// Runs `binary --headless --replay FILE --content ROOT --data-dir TMP --report TMP/report.json`
// with an empty saved state of its own (a temporary folder, removed afterwards). The
// arguments go to the program as they are, never through a shell.
ReplayOutcome runReplayHeadless(const std::filesystem::path& binary, const std::filesystem::path& contentRoot,
                                const std::filesystem::path& replay);

}  // namespace zorv
