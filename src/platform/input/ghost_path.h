// The ball's path through a recorded run, which a ghost ball replays. It travels inside the
// run's replay file as comment lines, which playback of the input skips:
//
//   # path: 12.5 1 0          the ball after one physics step (x y z), one line per step,
//                             from the step of the run's first tap on
//   # path_end: victory       how the run ended: victory, death or left (the scene was left)
//
// A replay without path lines has no ghost.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace zorv {

struct GhostPath {
    enum class End { left, victory, death };
    std::vector<Vec3> at;  // the ball after each step, from the start of the run
    End end = End::left;
    bool empty() const { return at.empty(); }
    // How far the run got along x from where it started.
    float distance() const { return at.empty() ? 0.0f : at.back().x - at.front().x; }
};

// The path as comment lines, each ending in '\n' (nothing for an empty path).
std::string formatGhostPath(const GhostPath& p);
// The path lines of a replay's text; an empty path when it has none. Malformed lines are
// skipped: a ghost is a nicety and never stops a run.
GhostPath readGhostPath(std::string_view replayText);
GhostPath readGhostPathFile(const std::string& path);

// Where the player's best winning run of a scene is kept: <data dir>/replays/best/SCENE.txt.
std::filesystem::path bestRunPath(const std::filesystem::path& dataDir, const std::string& scene);

}  // namespace zorv
