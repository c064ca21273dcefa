#include "platform/app/session.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/traceable.h"
#include "platform/input/input.h"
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
}

std::vector<Traceable::Value> Session::ballState() {
    std::vector<Traceable::Value> out;
    GameObject* ball = find("ball");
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

void Session::start() {
    Engine& e = engine();
    e.setContentRoot(findContentRoot(opt_.contentDir));
    e.loadBuildList();
    time().fixedDeltaTime = opt_.fixedDt;
    gameRandom().setSeed(opt_.seed.value_or(1));

    std::string msg;
    std::filesystem::path dir = opt_.dataDir.empty() ? defaultDataDir() : std::filesystem::path(opt_.dataDir);
    bool ok = prefs().open(dir, &msg);
    if (!msg.empty()) {
        std::cerr << "zorv: " << msg << "\n";
        logLine(msg);
    }
    if (!ok) std::cerr << "zorv: playing on without saving progress\n";

    if (!opt_.inputFile.empty()) {
        script_.parseFile(opt_.inputFile);
        haveScript_ = true;
    }
    if (opt_.buildIndex)
        e.loadSceneNow(*opt_.buildIndex);
    else
        e.loadSceneNow(opt_.scene.empty() ? e.buildList().at(0) : opt_.scene);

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
        e.afterPhysicsStep = [this] { writeTraceRow(); };
    }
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
    if (haveScript_) script_.apply(time().frameCount, input());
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
    json ball = json::object();
    for (auto& v : ballState()) {
        if (v.flag)
            ball[v.name] = v.value != 0;
        else
            ball[v.name] = v.value;
    }
    r["ball"] = ball.empty() ? json(nullptr) : ball;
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
    return r.dump(2);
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
    float dt = o.frameDtGiven ? o.frameDt : 1.0f / 60.0f;
    for (int64_t f = 0; f < o.frames && !engine().quitRequested(); ++f) s.runFrame(dt);
    s.writeReport();
    prefs().commit();
    engine().setRenderer(nullptr);
    return 0;
}

}  // namespace zorv
