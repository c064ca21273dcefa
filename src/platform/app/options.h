// Command line of the zorv executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorv {

struct Options {
    bool headless = false;
    std::string scene;            // --scene NAME
    std::string matchTrack;       // --match-track STRING (built into a content root; scene "match")
    std::optional<int> buildIndex;  // --build-index N
    int64_t frames = -1;          // --frames N (window: run until quit)
    float frameDt = 1.0f / 60.0f; // --frame-dt S (headless and screenshots)
    bool frameDtGiven = false;
    std::string inputFile;        // --input FILE
    std::string traceFile;        // --trace FILE
    std::vector<std::string> watch;  // --watch a,b
    std::string reportFile;       // --report FILE | -
    std::string dataDir;          // --data-dir DIR
    std::optional<uint64_t> seed; // --seed N
    std::string screenshotFile;   // --screenshot FILE
    std::string contentDir;       // --content DIR (developers)
    std::string replayFile;       // --replay FILE (scene, seed and times from its header)
    bool solve = false;           // --solve
    bool matchGhost = false;      // --match-ghost: a local match's opponent run (with --match-track, --out)
    std::string outFile;          // --out FILE
    double budgetSeconds = 60;    // --budget-seconds S
    std::optional<double> distance;  // --distance D (--solve of an endless scene)
    bool budgetGiven = false;
    float fixedDt = 0.02f;        // --fixed-dt S
    bool fixedDtGiven = false;
    bool framesGiven = false;
    int width = 1280, height = 720;  // --size WxH
    bool fullscreen = false;
    bool uncapped = false;        // --uncapped: the window draws as fast as it can (no cap, no vsync)
};

// Parses argv (without the program name). Throws std::invalid_argument with a message.
Options parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace zorv
