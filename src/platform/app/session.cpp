#include "platform/app/session.h"
#include "platform/app/match_tracks.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "frontend/saved_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/traceable.h"
#include "platform/input/input.h"
#include "platform/input/run_watch.h"
#include "platform/prefs/prefs.h"
#include "platform/render/renderer.h"

namespace zorv {

std::filesystem::path findContentRoot(const std::string& override) {
    namespace fs = std::filesystem;
    if (!override.empty()) return fs::path(override);
    if (const char* env = std::getenv("ZORV_CONTENT"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // build/<preset>/zorv -> ../../content; an installed layout keeps content/ beside the binary.
        for (fs::path p : {exe.parent_path() / "content", exe.parent_path().parent_path().parent_path() / "content"})
            if (fs::exists(p / "build.json")) return p;
    }
    return fs::path(ZORV_SOURCE_DIR) / "content";
}

Session::Session(Options o) : opt_(std::move(o)) {}

Session::~Session() {
    if (trace_) std::fclose(trace_);
    if (watching_) endWatch();  // the player's saved state comes back before the last commit
    if (recordRuns_) {
        runWatch() = RunWatch{};
        try {
            endRun(time().frameCount);  // quitting leaves the scene too
        } catch (const std::exception& e) {
            std::cerr << "zorv: the last run could not be recorded: " << e.what() << "\n";
        }
        input().setFeedObserver(nullptr);
        engine().endOfFrame = nullptr;
    }
    if (!tempDataDir_.empty()) {
        // The open store keeps its (now unlinked) files until the launch ends; nothing reads them.
        prefs().commit();
        std::error_code ec;
        std::filesystem::remove_all(tempDataDir_, ec);
    }
}

std::vector<Traceable::Value> Session::ballState(const char* name) {
    std::vector<Traceable::Value> out;
    GameObject* ball = find(name);
    if (!ball) return out;
    Vec3 p = ball->position();
    out.push_back({"x", p.x, false});
    out.push_back({"y", p.y, false});
    out.push_back({"z", p.z, false});
    for (auto& c : ball->components())
        if (auto* t = dynamic_cast<Traceable*>(c.get())) {
            t->traceState(out);
            break;
        }
    return out;
}

namespace {

bool ballStarted() {
    for (auto& v : Session::ballState())
        if (v.name == "started") return v.value != 0;
    return false;
}

// A private folder with a copy of the store's files (the write-ahead log too, which may hold
// the latest commits), or empty when none can be made.
std::filesystem::path copyStoreToTemp(const std::filesystem::path& dir, std::string* why) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "zorv-replay-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
        *why = "no temporary folder for the replay's saved state";
        return {};
    }
    fs::path tmp(buf.data());
    for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        std::error_code ec;
        if (fs::exists(dir / f, ec)) fs::copy_file(dir / f, tmp / f, fs::copy_options::overwrite_existing, ec);
        if (ec) *why = (dir / f).string() + ": cannot be copied: " + ec.message();
    }
    return tmp;
}

}  // namespace

void Session::openStore() {
    dataDir_ = opt_.dataDir.empty() ? defaultDataDir() : std::filesystem::path(opt_.dataDir);
    std::filesystem::path dir = dataDir_;
    if (replay_ && opt_.dataDir.empty()) {
        // Watching a run must not change the player's progress: play it on a copy.
        std::string why;
        tempDataDir_ = copyStoreToTemp(dataDir_, &why);
        if (!why.empty()) std::cerr << "zorv: " << why << "\n";
        if (tempDataDir_.empty()) {
            std::cerr << "zorv: the replay plays without saved state\n";
            return;  // the store stays empty and in memory
        }
        dir = tempDataDir_;
        std::cerr << "zorv: the replay plays on a copy of the saved state; nothing it changes is kept\n";
    }
    std::string msg;
    bool ok = prefs().open(dir, &msg);
    if (!msg.empty()) {
        std::cerr << "zorv: " << msg << "\n";
        logLine(msg);
    }
    if (!ok) std::cerr << "zorv: playing on without saving progress\n";
}

void Session::start() {
    Engine& e = engine();
    e.setContentRoot(findContentRoot(opt_.contentDir));
    e.loadBuildList();

    const std::string& inputPath = opt_.replayFile.empty() ? opt_.inputFile : opt_.replayFile;
    if (!inputPath.empty()) {
        script_.parseFile(inputPath);
        haveScript_ = true;
        inputHeader_ = readReplayHeader(script_, inputPath);
        replay_ = !opt_.replayFile.empty();
        applyReplayHeader(inputHeader_, opt_, replay_);
    }
    if (replay_ && opt_.scene.empty() && !opt_.buildIndex)
        throw std::runtime_error(opt_.replayFile + ": the header names no scene (\"# scene: NAME\")");
    if (opt_.headless && opt_.scene.empty() && !opt_.buildIndex)
        throw std::runtime_error("--headless needs --scene NAME or --build-index N (the input file's header names no scene)");
    if (opt_.headless && opt_.frames < 0)
        throw std::runtime_error("--headless needs --frames N (the replay's header gives no frame count)");
    if (!opt_.scene.empty() && !isPlainSceneName(opt_.scene))
        throw std::runtime_error("\"" + opt_.scene + "\" is not a scene name");

    time().fixedDeltaTime = opt_.fixedDt;
    const uint64_t seed = opt_.seed.value_or(1);
    gameRandom().setSeed(seed);

    openStore();
    if (inputHeader_.savedStateRecorded) {
        // A recorded run starts from the saved state it had; lay it only over a store that is
        // not the player's own (a replay's copy, or a --data-dir chosen for the purpose).
        if (replay_ || !opt_.dataDir.empty()) {
            prefs().deleteAll();
            for (const PrefEntry& p : inputHeader_.prefs) {
                switch (p.type) {
                    case PrefType::Int: prefs().setInt(p.key, p.i); break;
                    case PrefType::Float: prefs().setFloat(p.key, p.f); break;
                    case PrefType::Text: prefs().setString(p.key, p.s); break;
                }
            }
        } else {
            std::cerr << "zorv: " << inputPath
                      << ": its recorded saved state is not laid over the player's store; give --data-dir DIR to use it\n";
        }
    }
    if (inputHeader_.screen && opt_.headless) input().setScreenSize(inputHeader_.screen->first, inputHeader_.screen->second);

    recordRuns_ = !opt_.headless && opt_.screenshotFile.empty() && !replay_;
    if (recordRuns_) {
        input().setFeedObserver([this](const InputFeed& f) { recorder_.feed(f, time().frameCount); });
        e.endOfFrame = [this] { onEndOfFrame(); };
        runWatch().available = [this] { return canWatch(); };
        runWatch().request = [this] {
            if (canWatch()) watchPending_ = true;
        };
        beginRun(time().frameCount, seed);
    }

    if (opt_.buildIndex)
        e.loadSceneNow(*opt_.buildIndex);
    else
        e.loadSceneNow(opt_.scene.empty() ? e.buildList().at(0) : opt_.scene);
    if (recordRuns_) nameRun();

    if (!opt_.traceFile.empty()) {
        trace_ = std::fopen(opt_.traceFile.c_str(), "w");
        if (!trace_) throw std::runtime_error(opt_.traceFile + ": cannot be written");
        std::string header = "step,frame,scene";
        // The ball's columns are fixed by the first scene.
        for (auto& v : ballState()) ballColumns_.push_back(v.name);
        traceBall_ = !ballColumns_.empty();
        for (auto& c : ballColumns_) header += "," + c;
        for (auto& w : opt_.watch)
            for (const char* f : {".x", ".y", ".z", ".sx", ".sy", ".sz", ".active"}) header += "," + w + f;
        std::fprintf(trace_, "%s\n", header.c_str());
    }
    if (trace_ || recordRuns_) e.afterPhysicsStep = [this] { afterStep(); };
}

void Session::afterStep() {
    if (recordRuns_) recordPathStep();
    if (trace_) writeTraceRow();
}

// The ghost's path: where the ball is after each step of a started run, until it dies or wins.
void Session::recordPathStep() {
    if (!recorder_.recording()) return;
    GameObject* ball = find("ball");
    if (!ball) return;
    bool started = false, over = false, won = false;
    for (auto& v : ballState()) {
        if (v.name == "started") started = v.value != 0;
        if (v.name == "gameOver") over = v.value != 0;
        if (v.name == "victory") won = v.value != 0;
    }
    if (!started) return;
    recorder_.pathStep(ball->position());
    if (over)
        recorder_.endPath(GhostPath::End::death);
    else if (won)
        recorder_.endPath(GhostPath::End::victory);
}

// A won run replaces the best one kept for its scene when it won in fewer steps.
void Session::keepIfBest(const std::string& text) {
    const GhostPath& p = recorder_.path();
    if (p.end != GhostPath::End::victory || p.empty() || runScene_ == kMatchScene) return;
    const std::filesystem::path best = bestRunPath(dataDir_, runScene_);
    GhostPath old = readGhostPathFile(best.string());
    if (!old.empty() && old.end == GhostPath::End::victory && old.at.size() <= p.at.size()) return;
    std::string err;
    if (!writeFileAtomically(best, text, &err)) std::cerr << "zorv: " << err << "\n";
}

// ---- recording the player's runs ----

// A run begins before its scene loads (the saved state and the seed are those the load
// sees; input fed after this point belongs to the run) and learns the scene's name once
// it has loaded.
void Session::beginRun(int64_t firstFrame, uint64_t seed) {
    ReplayHeader h;
    h.seed = seed;
    h.frameDt = 1.0f / 60.0f;
    h.fixedDt = time().fixedDeltaTime;
    h.screen = std::make_pair(input().screenWidth(), input().screenHeight());
    h.savedStateRecorded = true;
    h.prefs = prefs().entries();
    recorder_.begin(std::move(h), firstFrame, input());
    runStarted_ = false;
    runNamed_ = false;
    runScene_.clear();
}

void Session::nameRun() {
    loadsSeen_ = engine().loadHistory().size();
    if (!recorder_.recording()) return;
    if (runNamed_) {
        // A load this session did not see coming: where its run started cannot be reproduced.
        recorder_.end(time().frameCount);
        return;
    }
    runScene_ = sceneName();
    recorder_.setScene(runScene_, sceneBuildIndex());
    runNamed_ = true;
}

void Session::endRun(int64_t completedFrames) {
    if (!recorder_.recording()) return;
    std::string text = recorder_.end(completedFrames);
    // A scene left before its first tap was not played: keep the last real run.
    if (!runStarted_ || !runNamed_ || !isPlainSceneName(runScene_)) return;
    saveRun(text);
}

void Session::saveRun(const std::string& text) {
    if (keys::recordReplays.exists() && keys::recordReplays.get() == 0) return;
    std::string err;
    if (!writeFileAtomically(playerReplayPath(dataDir_, runScene_), text, &err)) std::cerr << "zorv: " << err << "\n";
    keepIfBest(text);
}

// ---- watching the run just made ----

bool Session::canWatch() const {
    if (watching_ || watchPending_) return false;
    if (!lastRunText_.empty()) return true;
    return recorder_.recording() && runNamed_ && runStarted_ && isPlainSceneName(runScene_);
}

// The run ends here (and is saved as any run); its scene loads again with the seed and the
// saved state it began with, and its recorded input plays on it. The player's saved state
// waits in memory and nothing is written until the watch is over.
void Session::startWatch() {
    const int64_t now = time().frameCount;
    if (recorder_.recording()) {
        lastRunText_ = recorder_.end(now);
        saveRun(lastRunText_);
    }
    std::istringstream in(lastRunText_);
    watchScript_ = ScriptedInput{};
    watchScript_.parse(in, runScene_);
    const ReplayHeader h = readReplayHeader(watchScript_, runScene_);
    watchFrames_ = h.frames.value_or(0);
    watchFrameDt_ = h.frameDt.value_or(1.0f / 60.0f);
    watchSaved_ = prefs().entries();
    prefs().holdWrites(true);
    prefs().deleteAll();
    for (const PrefEntry& p : h.prefs) {
        switch (p.type) {
            case PrefType::Int: prefs().setInt(p.key, p.i); break;
            case PrefType::Float: prefs().setFloat(p.key, p.f); break;
            case PrefType::Text: prefs().setString(p.key, p.s); break;
        }
    }
    gameRandom().setSeed(h.seed.value_or(1));
    input().reset();
    watchBase_ = now + 1;  // the frame after this one is the run's frame 0
    watching_ = true;
    runWatch().watching = true;
    engine().requestLoad(runScene_);  // carried out right after this end of frame
}

void Session::endWatch() {
    watching_ = false;
    runWatch().watching = false;
    // Whatever the replay still holds is let go: the player's own input starts clean.
    input().reset();
    prefs().deleteAll();
    for (const PrefEntry& p : watchSaved_) {
        switch (p.type) {
            case PrefType::Int: prefs().setInt(p.key, p.i); break;
            case PrefType::Float: prefs().setFloat(p.key, p.f); break;
            case PrefType::Text: prefs().setString(p.key, p.s); break;
        }
    }
    watchSaved_.clear();
    prefs().holdWrites(false);
}

void Session::skipWatch() {
    while (watching_) runFrame(watchFrameDt_);
}

void Session::onEndOfFrame() {
    if (watching_) {
        // The watched run ends where it was left; a load it makes on the way ends it sooner.
        if (!engine().loadPending()) return;
        endWatch();
    } else if (watchPending_) {
        watchPending_ = false;
        startWatch();
        return;
    }
    if (recorder_.recording() && !runStarted_) runStarted_ = ballStarted();
    if (!engine().loadPending()) return;
    lastRunText_.clear();
    // The run ends before this frame, whose end leaves the scene: played back, a replay ends
    // in its own scene (a won level still shows its victory), not in the next one.
    endRun(time().frameCount);
    // The next run's random numbers start from a seed of its own, so that its replay can
    // start from it in a fresh launch.
    uint64_t seed = gameRandom().next();
    gameRandom().setSeed(seed);
    beginRun(time().frameCount + 1, seed);
}

namespace {
void putNumber(std::string& row, double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, ",%.9g", v);
    row += buf;
}
}  // namespace

void Session::writeTraceRow() {
    std::string row = std::to_string(time().stepCount) + "," + std::to_string(time().frameCount) + "," + sceneName();
    if (traceBall_) {
        auto state = ballState();
        for (auto& col : ballColumns_) {
            bool found = false;
            for (auto& v : state)
                if (v.name == col) {
                    if (v.flag)
                        row += v.value != 0 ? ",1" : ",0";
                    else
                        putNumber(row, v.value);
                    found = true;
                    break;
                }
            if (!found) row += ",";
        }
    }
    for (auto& w : opt_.watch) {
        GameObject* o = find(w);
        if (!o) {
            row += ",,,,,,,";
            continue;
        }
        Vec3 p = o->position(), s = o->lossyScale();
        for (float v : {p.x, p.y, p.z, s.x, s.y, s.z}) putNumber(row, v);
        row += o->activeInHierarchy() ? ",1" : ",0";
    }
    std::fprintf(trace_, "%s\n", row.c_str());
}

void Session::runFrame(float dt) {
    const int64_t frame = time().frameCount;
    if (haveScript_) {
        script_.apply(frame, input());
        // A recorded frame lasts what it lasted; a replay's other frames last its frame_dt.
        if (float own = script_.frameTime(frame); own > 0)
            dt = own;
        else if (replay_)
            dt = opt_.frameDt;
    }
    if (watching_) {
        const int64_t rel = frame - watchBase_;
        if (rel >= watchFrames_) {
            endWatch();
        } else {
            watchScript_.apply(rel, input());
            const float own = watchScript_.frameTime(rel);
            dt = own > 0 ? own : watchFrameDt_;
        }
    }
    if (recordRuns_) {
        if (engine().loadHistory().size() != loadsSeen_) nameRun();
        recorder_.frame(frame, dt);
    }
    engine().frame(dt);
    ++frames_;
}

std::string Session::reportJson() const {
    using nlohmann::json;
    json r;
    r["scene"] = sceneName();
    r["build_index"] = sceneBuildIndex();
    r["frames"] = frames_;
    r["steps"] = time().stepCount;
    auto stateOf = [](const char* name) {
        json ball = json::object();
        for (auto& v : ballState(name)) {
            if (v.flag)
                ball[v.name] = v.value != 0;
            else
                ball[v.name] = v.value;
        }
        return ball;
    };
    json ball = stateOf("ball");
    r["ball"] = ball.empty() ? json(nullptr) : ball;
    // The second ball of a two-ball level: its death ends the run as well.
    if (json ball2 = stateOf("ball2"); !ball2.empty()) r["ball2"] = ball2;
    r["log"] = debugLog().lines();
    json loads = json::array();
    for (auto& l : engine().loadHistory()) loads.push_back({{"frame", l.frame}, {"name", l.name}, {"build_index", l.buildIndex}});
    r["scene_loads"] = loads;
    json p = json::object();
    for (auto& en : prefs().entries()) {
        switch (en.type) {
            case PrefType::Int: p[en.key] = {{"type", "int"}, {"value", en.i}}; break;
            case PrefType::Float: p[en.key] = {{"type", "float"}, {"value", en.f}}; break;
            case PrefType::Text: p[en.key] = {{"type", "text"}, {"value", en.s}}; break;
        }
    }
    r["prefs"] = p;
    json watched = json::object();
    for (auto& w : opt_.watch) {
        GameObject* o = find(w);
        if (!o) {
            watched[w] = nullptr;
            continue;
        }
        Vec3 pos = o->position(), s = o->lossyScale();
        watched[w] = {{"x", pos.x}, {"y", pos.y}, {"z", pos.z}, {"sx", s.x}, {"sy", s.y}, {"sz", s.z},
                      {"active", o->activeInHierarchy()}};
    }
    r["watch"] = watched;
    return r.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Session::writeReport() const {
    if (opt_.reportFile.empty()) return;
    std::string text = reportJson() + "\n";
    if (opt_.reportFile == "-") {
        std::cout << text;
        return;
    }
    std::ofstream out(opt_.reportFile);
    if (!out) throw std::runtime_error(opt_.reportFile + ": cannot be written");
    out << text;
}

int runHeadless(const Options& o) {
    NullRenderer renderer;
    engine().setRenderer(&renderer);
    Session s(o);
    s.start();
    // The options after the start carry what a replay's header filled in.
    const Options& so = s.options();
    const float dt = so.frameDt;
    for (int64_t f = 0; f < so.frames && !engine().quitRequested(); ++f) s.runFrame(dt);
    s.writeReport();
    prefs().commit();
    engine().setRenderer(nullptr);
    return 0;
}

}  // namespace zorv
