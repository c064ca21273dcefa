// Replays: a run of one scene as the headless driver's input file, with a header of
// '#' lines that says how to reproduce it:
//
//   # scene: level1            the scene the run plays (a plain name from content/scenes)
//   # build_index: 1           its place in build.json when recorded (informative)
//   # seed: 1                  the game's random seed at the scene's load
//   # frame_dt: 0.0166666675   seconds of a frame without its own "FRAME frame_dt S" line
//   # fixed_dt: 0.0199999996   seconds of a physics step
//   # frames: 1234             frames the run lasts (playback runs this many)
//   # build: zorv-dev          the build that made it (a run replays bit for bit on the same build)
//   # screen: 1280 720         pointer pixel space of the recording (optional)
//   # saved_state: recorded    the saved state at the load follows as pref lines (optional):
//   # pref: "coin" int 200     key (a JSON string), type, value (a JSON string for text)
//
// `--input FILE` takes a replay as it is (header values fill in what the command line does
// not say); `--replay FILE` also takes the scene and the length from it. Numbers are written
// with 9 significant digits, which reads back to the same float.
//
// The recorder turns what the window fed to the input state into such a file: the keys the
// game reads (Space, Up, Escape, Return), pointer presses, releases and moves (the last move
// of a frame only, since only the position at the frame's start is seen), and the length of
// every frame whose time differs from the header's frame_dt (window frames vary).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/options.h"
#include "platform/input/ghost_path.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"

namespace zorv {

class ScriptedInput;

struct ReplayHeader {
    std::string scene;
    std::optional<int> buildIndex;
    std::optional<uint64_t> seed;
    std::optional<float> frameDt;
    std::optional<float> fixedDt;
    std::optional<int64_t> frames;
    std::string build;
    std::optional<std::pair<int, int>> screen;  // width, height in pixels
    bool savedStateRecorded = false;            // prefs holds the whole store at the load
    std::vector<PrefEntry> prefs;
};

// The version string stamped into replays: ZORV_BUILD_VERSION when the build defines it
// (e.g. `git describe`), else "zorv-dev".
std::string buildVersion();

// A scene name that can only name a file inside content/scenes: not empty, no path
// separators, not "." or "..", no control characters. Replay files come from anywhere.
bool isPlainSceneName(std::string_view name);

// The header as '#' lines, each ending in '\n'. Fields without a value are left out.
std::string formatReplayHeader(const ReplayHeader& h);
// Reads the header fields from a parsed input file. Unknown "# key: value" lines are comments.
// Throws std::runtime_error("FILE: header KEY: ...") on a malformed value or an unsafe scene.
ReplayHeader readReplayHeader(const ScriptedInput& in, const std::string& fileName);
ReplayHeader readReplayHeaderFile(const std::string& path);

// Fills the options the command line left open from the header: scene (only for --replay,
// or when neither --scene nor --build-index was given), seed, frame_dt, fixed_dt, and for
// --replay the number of frames. Never overrides a value given on the command line.
void applyReplayHeader(const ReplayHeader& h, Options& o, bool isReplay);
// Reads o.replayFile (or else o.inputFile) and applies its header. No file: nothing to do.
void applyReplayFile(Options& o);

// Records one run of a scene from the input fed to the game.
class ReplayRecorder {
public:
    // A run begins: the header so far (scene, seed, times, saved state) and the engine's frame
    // count at the run's first frame. The current input state becomes the run's first events
    // (a held key or pointer and the pointer's position), so playback starts from it.
    void begin(ReplayHeader header, int64_t firstFrame, const Input& state);
    bool recording() const { return recording_; }
    // The scene of the run, once it is known (a run may begin just before its scene loads).
    void setScene(std::string scene, int buildIndex);
    // A change fed to the input state while the engine had completed `engineFrame` frames
    // (it takes effect in that frame). Keys the game does not read are left out.
    void feed(const InputFeed& f, int64_t engineFrame);
    // The frame `engineFrame` runs for dt seconds.
    void frame(int64_t engineFrame, float dt);
    // The ball after a physics step of the started run (the ghost's path), and how the run
    // ended; steps after its end are not kept.
    void pathStep(Vec3 ball);
    void endPath(GhostPath::End how);
    const GhostPath& path() const { return path_; }
    // The run ends after `engineFrames` completed frames: the file's text, without what was
    // fed for later frames, and the ball's path. Stops recording.
    std::string end(int64_t engineFrames);
    // Keys a recording keeps.
    static bool recordsKey(Key k);

private:
    struct Line {
        int64_t frame;
        bool move;  // a pointer_move (coalesced within its frame)
        std::string text;
    };
    void add(int64_t frame, bool move, std::string text);
    ReplayHeader header_;
    int64_t first_ = 0;
    bool recording_ = false;
    std::vector<Line> lines_;
    GhostPath path_;
    bool pathEnded_ = false;
};

// <data dir>/replays/NAME.txt for a scene name (a plain name, see isPlainSceneName).
std::filesystem::path playerReplayPath(const std::filesystem::path& dataDir, const std::string& scene);
// Writes text to path through a temporary file and a rename, creating the folder; false with
// *error set when it cannot.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& text, std::string* error);

// A float with 9 significant digits, which reads back bit for bit.
std::string formatFloat(float v);

}  // namespace zorv
