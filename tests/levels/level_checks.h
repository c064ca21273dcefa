// The checks every numbered level must pass before it ships: its scene loads, every object
// its level script's cues name exists, its finish gate stands on or just past its class's
// victory x, and its stored winning replay (content/replays/NAME.txt) reaches victory when a
// fresh headless launch plays it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorv::test {

struct LevelCheck {
    int buildIndex = -1;
    std::string scene;
    std::vector<std::string> problems;  // each names the level
    bool ok() const { return problems.empty(); }
    std::string report() const;         // the problems, one a line
};

// Checks the level at a build index of a content root. Loads the scene in this process (the
// engine is left on an empty scene afterwards) and runs the replay through `binary`.
LevelCheck checkLevel(const std::filesystem::path& contentRoot, int buildIndex, const std::filesystem::path& binary);

}  // namespace zorv::test
