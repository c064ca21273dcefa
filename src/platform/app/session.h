// One run of the game from the command line: content, build list, saved state, seed,
// scripted input, the first scene; then frames. The window, the screenshot mode and
// the headless driver all run through a Session and differ only in their backends.
//
// Replays: --replay FILE (and a header in an --input file) fills the scene, seed and times
// the command line leaves open. A replay given without --data-dir plays on a temporary
// copy of the player's saved state, so that watching a run credits nothing and counts no
// deaths. A window session (not a screenshot, not a replay) records the player's runs:
// each run of a scene with a started ball is written to <data dir>/replays/SCENE.txt when
// the scene is left or reloaded, or the game quits, unless the saved int "recordReplays"
// is 0 (missing means on). A run ends before the frame that leaves its scene.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/options.h"
#include "platform/app/replay.h"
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
    // The state of the ball (or of another ball object, e.g. "ball2") as the trace sees it
    // (no values when there is no such object).
    static std::vector<Traceable::Value> ballState(const char* name = "ball");

    // True once the header of --replay has been applied and the file is the input.
    bool replaying() const { return replay_; }
    // A recorded run is being watched (platform/input/run_watch.h): the window's own input
    // waits. skipWatch plays the rest at once.
    bool watching() const { return watching_; }
    void skipWatch();

private:
    void writeTraceRow();
    void openStore();
    // Player-run recording (window sessions).
    void beginRun(int64_t firstFrame, uint64_t seed);
    void nameRun();
    void endRun(int64_t completedFrames);
    void onEndOfFrame();
    void afterStep();
    void recordPathStep();
    void keepIfBest(const std::string& text);
    void saveRun(const std::string& text);
    void startWatch();
    void endWatch();
    bool canWatch() const;
    Options opt_;
    bool replay_ = false;
    std::filesystem::path dataDir_;      // the store's folder (the player's, or --data-dir)
    std::filesystem::path tempDataDir_;  // a replay's copy of the store; removed at the end
    ReplayHeader inputHeader_;
    bool recordRuns_ = false;
    ReplayRecorder recorder_;
    size_t loadsSeen_ = 0;               // scene loads the recorder has seen
    bool runNamed_ = false;              // the recorded run knows its scene
    bool runStarted_ = false;            // the ball of the recorded run has been started
    std::string runScene_;
    // Watching the run just made.
    std::string lastRunText_;             // the run ended for a watch, until the scene is left
    bool watchPending_ = false, watching_ = false;
    ScriptedInput watchScript_;
    int64_t watchBase_ = 0, watchFrames_ = 0;  // engine frame of the run's frame 0; its length
    float watchFrameDt_ = 1.0f / 60.0f;
    std::vector<PrefEntry> watchSaved_;   // the player's saved state during the watch
    ScriptedInput script_;
    bool haveScript_ = false;
    int64_t frames_ = 0;
    std::FILE* trace_ = nullptr;
    bool traceBall_ = false;
    std::vector<std::string> ballColumns_;
};

int runHeadless(const Options& o);

}  // namespace zorv
