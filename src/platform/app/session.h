// One run of the game from the command line: content, build list, saved state, seed,
// scripted input, the first scene; then frames. The window, the screenshot mode and
// the headless driver all run through a Session and differ only in their backends.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/options.h"
#include "platform/core/traceable.h"
#include "platform/input/scripted_input.h"

namespace zorv {

class GameObject;

// content/ next to the executable's build tree, the source tree's, or --content / $ZORV_CONTENT.
std::filesystem::path findContentRoot(const std::string& override);

class Session {
public:
    explicit Session(Options o);
    ~Session();
    // Throws std::runtime_error with a message for the player on any start-up error.
    void start();
    // Applies the frame's scripted input, runs one engine frame.
    void runFrame(float dt);
    int64_t framesRun() const { return frames_; }
    const Options& options() const { return opt_; }
    // Writes the JSON report to the --report target ("-" is stdout).
    void writeReport() const;
    std::string reportJson() const;
    // Ball state as the trace sees it ("" names when there is no ball).
    static std::vector<Traceable::Value> ballState();

private:
    void writeTraceRow();
    Options opt_;
    ScriptedInput script_;
    bool haveScript_ = false;
    int64_t frames_ = 0;
    std::FILE* trace_ = nullptr;
    bool traceBall_ = false;
    std::vector<std::string> ballColumns_;
};

int runHeadless(const Options& o);

}  // namespace zorv
