/*
 * Turns a run's header into '#' lines and back, fills command-line options from it, and records
 * live input as a replay file. Reading goes from the parsed input file through readReplayHeader,
 * which checks each value it knows, to applyReplayHeader, which sets just what the command line
 * left open. Recording starts with begin, takes input, frame times and ball positions as they
 * come, and finishes with end, which returns the whole text. The recorder's frame numbers count
 * from the run's first frame, not from the engine's start. The formatters and the parsers must
 * stay in step, since what one writes the other has to accept.
 */
#include "platform/app/replay.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/time.h"
#include "platform/input/scripted_input.h"

namespace zorv {

std::string buildVersion() {
#ifdef ZORV_BUILD_VERSION
    return ZORV_BUILD_VERSION;
#else
    return "zorv-dev";
#endif
}

// The character is widened as unsigned because plain char may be signed: the bytes of a UTF-8 name
// from 0x80 up would then be negative and fail the test for control characters.
bool isPlainSceneName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::string formatFloat(float v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

namespace {

const char* typeName(PrefType t) {
    switch (t) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::Text: return "text";
    }
    return "int";
}

// Key and text are written as JSON strings, so spaces, quotes and line breaks inside them are
// escaped and the entry stays on one header line that parsePref can split again.
std::string formatPref(const PrefEntry& e) {
    // A saved text that is not UTF-8 (written by an older build) is recorded with U+FFFD in
    // place of its bad bytes: the header must never stop the game.
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    std::string out = nlohmann::json(e.key).dump(-1, ' ', false, replace) + " " + typeName(e.type) + " ";
    switch (e.type) {
        case PrefType::Int: out += std::to_string(e.i); break;
        case PrefType::Float: out += formatFloat(e.f); break;
        case PrefType::Text: out += nlohmann::json(e.s).dump(-1, ' ', false, replace); break;
    }
    return out;
}

// A JSON string at the start of s; returns the text after it.
std::string_view takeJsonString(std::string_view s, std::string* out) {
    if (s.empty() || s[0] != '"') throw std::invalid_argument("expected a quoted name");
    size_t i = 1;
    for (; i < s.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. For "a\"b" int 5 the closing quote is found at index 5, the first 6 characters
        // are parsed as JSON and int 5 is returned. A backslash at the very end runs i past the
        // size and counts as unterminated.
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == '"') break;
    }
    if (i >= s.size()) throw std::invalid_argument("unterminated quoted text");
    *out = nlohmann::json::parse(s.substr(0, i + 1)).get<std::string>();
    s.remove_prefix(i + 1);
    while (!s.empty() && (s[0] == ' ' || s[0] == '\t')) s.remove_prefix(1);
    return s;
}

// Splits "coin" int 200 into the key, the type up to the next space, and the value. Each branch
// sets `used` to the characters it consumed, and the shared check at the end refuses leftovers:
// 200x consumes 3 of 4 and throws. Number conversions throw by themselves on text that is not a
// number, and the caller turns all of these into a header error.
PrefEntry parsePref(std::string_view v) {
    PrefEntry e;
    v = takeJsonString(v, &e.key);
    size_t sp = v.find(' ');
    if (sp == std::string_view::npos) throw std::invalid_argument("expected \"KEY\" int|float|text VALUE");
    std::string type(v.substr(0, sp));
    std::string value(v.substr(sp + 1));
    size_t used = 0;
    if (type == "int") {
        e.type = PrefType::Int;
        // Read as long long first, so that a number just outside 32 bits is seen and refused
        // instead of being cut down by the cast.
        long long n = std::stoll(value, &used);
        if (n < INT32_MIN || n > INT32_MAX) throw std::invalid_argument("int out of range");
        e.i = static_cast<int32_t>(n);
    } else if (type == "float") {
        e.type = PrefType::Float;
        e.f = std::stof(value, &used);
    } else if (type == "text") {
        e.type = PrefType::Text;
        // takeJsonString also skips blanks after the closing quote, so trailing spaces count as
        // used while any other text is refused.
        std::string_view rest = takeJsonString(value, &e.s);
        used = value.size() - rest.size();
    } else {
        throw std::invalid_argument("unknown type \"" + type + "\"");
    }
    if (used != value.size()) throw std::invalid_argument("trailing text after the value");
    return e;
}

}  // namespace

std::string formatReplayHeader(const ReplayHeader& h) {
    std::string out;
    if (!h.scene.empty()) out += "# scene: " + h.scene + "\n";
    if (h.buildIndex) out += "# build_index: " + std::to_string(*h.buildIndex) + "\n";
    if (h.seed) out += "# seed: " + std::to_string(*h.seed) + "\n";
    if (h.frameDt) out += "# frame_dt: " + formatFloat(*h.frameDt) + "\n";
    if (h.fixedDt) out += "# fixed_dt: " + formatFloat(*h.fixedDt) + "\n";
    if (h.frames) out += "# frames: " + std::to_string(*h.frames) + "\n";
    out += "# build: " + (h.build.empty() ? buildVersion() : h.build) + "\n";
    if (h.screen) out += "# screen: " + std::to_string(h.screen->first) + " " + std::to_string(h.screen->second) + "\n";
    // The saved_state line is written even when there are no prefs, which tells an empty store
    // from one that was not recorded. Prefs without the flag are dropped, because the reader
    // rejects pref lines that lack it.
    if (h.savedStateRecorded) {
        out += "# saved_state: recorded\n";
        for (const PrefEntry& e : h.prefs) out += "# pref: " + formatPref(e) + "\n";
    }
    return out;
}

// Entries are taken in file order: a repeated key overwrites the earlier value, except pref, which
// adds one entry per line. Keys matching no branch are ignored.
ReplayHeader readReplayHeader(const ScriptedInput& in, const std::string& fileName) {
    ReplayHeader h;
    for (const auto& entry : in.header()) {
        // Named copies, not structured bindings: lambdas below capture them (clang 14 cannot
        // capture a structured binding).
        const std::string& key = entry.first;
        const std::string& value = entry.second;
        auto fail = [&](const std::string& why) -> std::runtime_error {
            return std::runtime_error(fileName + ": header " + key + ": " + why + " (got \"" + value + "\")");
        };
        // The whole value must be consumed: "12.5" stops after 2 of 4 characters and fails. The
        // throw inside the try is caught just below on purpose, so that bad text, overflow and a
        // number out of range all end in the same message.
        auto whole = [&](long long min, long long max = std::numeric_limits<long long>::max()) {
            try {
                size_t used = 0;
                long long n = std::stoll(value, &used);
                if (used != value.size() || n < min || n > max) throw std::invalid_argument(value);
                return n;
            } catch (const std::exception&) {
                throw fail("expected a whole number" + std::string(min == 0 ? " (0 or more)" : ""));
            }
        };
        auto seconds = [&] {
            try {
                size_t used = 0;
                float s = std::stof(value, &used);
                // Written as a negated range so that NaN, for which both comparisons are false, is
                // refused too.
                if (used != value.size() || !(s > 0 && s <= 1)) throw std::invalid_argument(value);
                return s;
            } catch (const std::exception&) {
                throw fail("expected seconds, more than 0 and at most 1");
            }
        };
        if (key == "scene") {
            if (!isPlainSceneName(value)) throw fail("not a plain scene name");
            h.scene = value;
        } else if (key == "build_index") {
            h.buildIndex = static_cast<int>(whole(0, std::numeric_limits<int>::max()));
        } else if (key == "seed") {
            h.seed = static_cast<uint64_t>(whole(0));
        } else if (key == "frame_dt") {
            h.frameDt = seconds();
        } else if (key == "fixed_dt") {
            float s = seconds();
            // A narrower range than seconds() allows: 0.5 passes there as a frame time but is
            // refused here as a physics step.
            if (s < kMinFixedDeltaTime || s > kMaxFixedDeltaTime) throw fail("a physics step is 0.0001 to 0.1 seconds");
            h.fixedDt = s;
        } else if (key == "frames") {
            h.frames = whole(0);
        } else if (key == "build") {
            h.build = value;
        } else if (key == "screen") {
            std::istringstream ss(value);
            int w = 0, hh = 0;
            std::string rest;
            // Reading a third word must fail, so "1280 720" is accepted and "1280 720 60" is not.
            if (!(ss >> w >> hh) || (ss >> rest) || w <= 0 || hh <= 0) throw fail("expected WIDTH HEIGHT in pixels");
            h.screen = std::make_pair(w, hh);
        } else if (key == "saved_state") {
            if (value != "recorded") throw fail("expected \"recorded\"");
            h.savedStateRecorded = true;
        } else if (key == "pref") {
            try {
                h.prefs.push_back(parsePref(value));
            } catch (const std::exception& e) {
                throw fail(std::string("expected \"KEY\" int|float|text VALUE: ") + e.what());
            }
        }
    }
    // Checked after the loop, so the pref lines may come before the saved_state line.
    if (!h.prefs.empty() && !h.savedStateRecorded)
        throw std::runtime_error(fileName + ": header: pref lines without \"# saved_state: recorded\"");
    return h;
}

ReplayHeader readReplayHeaderFile(const std::string& path) {
    ScriptedInput in;
    in.parseFile(path);
    return readReplayHeader(in, path);
}

// Scene and build index are one choice: if the command line gave either, both header values are
// ignored, and if the header has both, the scene name wins.
void applyReplayHeader(const ReplayHeader& h, Options& o, bool isReplay) {
    if (o.scene.empty() && !o.buildIndex) {
        if (!h.scene.empty())
            o.scene = h.scene;
        else if (h.buildIndex)
            o.buildIndex = h.buildIndex;
    }
    if (!o.seed && h.seed) o.seed = h.seed;
    // Setting the Given flag marks the header's time as a chosen value, so applying another header
    // later would not replace it.
    if (!o.frameDtGiven && h.frameDt) o.frameDt = *h.frameDt, o.frameDtGiven = true;
    if (!o.fixedDtGiven && h.fixedDt) o.fixedDt = *h.fixedDt, o.fixedDtGiven = true;
    // A replay stops where the recording stopped, in the window as in the headless driver:
    // the recorded run is over there (the player left or reloaded its scene).
    if (isReplay && !o.framesGiven && h.frames) o.frames = *h.frames;
}

void applyReplayFile(Options& o) {
    // When both files are named, only the replay's header is read.
    const bool isReplay = !o.replayFile.empty();
    const std::string& path = isReplay ? o.replayFile : o.inputFile;
    if (path.empty()) return;
    applyReplayHeader(readReplayHeaderFile(path), o, isReplay);
}

// ---- recorder ----

bool ReplayRecorder::recordsKey(Key k) {
    return k == Key::Space || k == Key::Up || k == Key::Escape || k == Key::Return;
}

namespace {
std::string pointerText(const char* event, Vec2 p) {
    return std::string(event) + " " + formatFloat(p.x) + " " + formatFloat(p.y);
}
}  // namespace

// Clears everything left from an earlier run, so one recorder can serve many runs. The pointer's
// position is added before any press, so frame 0 opens with a pointer_move.
void ReplayRecorder::begin(ReplayHeader header, int64_t firstFrame, const Input& state) {
    header_ = std::move(header);
    if (header_.build.empty()) header_.build = buildVersion();
    first_ = firstFrame;
    recording_ = true;
    lines_.clear();
    path_ = GhostPath{};
    pathEnded_ = false;
    // Where the run begins: the pointer's position, and whatever is already held.
    add(0, true, pointerText("pointer_move", state.pointerPosition()));
    if (state.pointerLive()) add(0, false, pointerText("pointer_down", state.pointerPosition()));
    for (Key k : {Key::Space, Key::Up, Key::Escape, Key::Return})
        if (state.keyLive(k)) add(0, false, "key_down " + keyName(k));
}

// A negative build index means the scene has none, and the header line is then left out. The
// header is turned into text only in end, so this may be called at any time before that.
void ReplayRecorder::setScene(std::string scene, int buildIndex) {
    header_.scene = std::move(scene);
    if (buildIndex >= 0)
        header_.buildIndex = buildIndex;
    else
        header_.buildIndex.reset();
}

// A move replaces the last line only if that line is a move of the same frame. Move, move, press,
// move within one frame gives three lines: the press keeps the position that led to it, and the
// later move stays after it.
void ReplayRecorder::add(int64_t frame, bool move, std::string text) {
    if (move && !lines_.empty() && lines_.back().move && lines_.back().frame == frame) {
        lines_.back().text = std::move(text);
        return;
    }
    lines_.push_back({frame, move, std::move(text)});
}

void ReplayRecorder::feed(const InputFeed& f, int64_t engineFrame) {
    if (!recording_) return;
    // With a first frame of 100, input at engine frame 105 is stored as frame 5. Anything fed
    // before the first frame is counted as frame 0.
    int64_t frame = engineFrame > first_ ? engineFrame - first_ : 0;
    switch (f.kind) {
        case InputFeed::Kind::KeyDown:
        case InputFeed::Kind::KeyUp:
            if (!recordsKey(f.key)) return;
            add(frame, false, std::string(f.kind == InputFeed::Kind::KeyDown ? "key_down " : "key_up ") + keyName(f.key));
            break;
        case InputFeed::Kind::PointerDown: add(frame, false, pointerText("pointer_down", f.position)); break;
        case InputFeed::Kind::PointerUp: add(frame, false, pointerText("pointer_up", f.position)); break;
        case InputFeed::Kind::PointerMove: add(frame, true, pointerText("pointer_move", f.position)); break;
    }
}

void ReplayRecorder::frame(int64_t engineFrame, float dt) {
    if (!recording_) return;
    float usual = header_.frameDt.value_or(1.0f / 60.0f);
    // Compares bits, not values with a tolerance: a time that differs in the last bit gets its own
    // line, since playback has to use exactly the same step. Without a frame_dt in the header,
    // 1/60 is the usual time.
    if (std::memcmp(&dt, &usual, sizeof dt) == 0) return;
    int64_t frame = engineFrame > first_ ? engineFrame - first_ : 0;
    add(frame, false, "frame_dt " + formatFloat(dt));
}

void ReplayRecorder::pathStep(Vec3 ball) {
    if (recording_ && !pathEnded_) path_.at.push_back(ball);
}

// The first ending counts; later calls change nothing, and pathStep keeps no more positions.
void ReplayRecorder::endPath(GhostPath::End how) {
    if (!recording_ || pathEnded_) return;
    path_.end = how;
    pathEnded_ = true;
}

// The length must be set before the header is formatted, since it becomes the frames line. A run
// from engine frame 100 to 160 lasts 60 frames and keeps lines for frames 0 to 59. Frame 0 is kept
// even for a run of no frames, so the starting state is not lost. The path is not cleared and can
// still be read through path() until the next begin.
std::string ReplayRecorder::end(int64_t engineFrames) {
    header_.frames = engineFrames > first_ ? engineFrames - first_ : 0;
    recording_ = false;
    std::string out = formatReplayHeader(header_);
    for (const Line& l : lines_)
        if (l.frame < *header_.frames || l.frame == 0) out += std::to_string(l.frame) + " " + l.text + "\n";
    lines_.clear();
    out += formatGhostPath(path_);
    return out;
}

// The name becomes part of a path, so one that could lead out of the replays folder throws before
// the path is built.
std::filesystem::path playerReplayPath(const std::filesystem::path& dataDir, const std::string& scene) {
    if (!isPlainSceneName(scene)) throw std::invalid_argument("not a plain scene name: \"" + scene + "\"");
    return dataDir / "replays" / (scene + ".txt");
}

bool writeFileAtomically(const std::filesystem::path& path, const std::string& text, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A bare file name has no parent, and there is then no folder to create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        if (error) *error = path.parent_path().string() + ": cannot be created: " + ec.message();
        return false;
    }
    // The temporary file lies beside the target so that the rename stays within one file system
    // and replaces the old file in one step. The process id keeps two running programs from
    // writing the same temporary file.
    fs::path tmp = path;
    tmp += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the check because a full disk may show only when the buffer is written
        // out. The block then closes the stream before the rename.
        out.flush();
        if (!out) {
            if (error) *error = tmp.string() + ": cannot be written";
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        if (error) *error = path.string() + ": cannot be replaced: " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace zorv
