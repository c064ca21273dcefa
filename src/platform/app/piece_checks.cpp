/*
 * Tries out single pieces by building a small content root around one of them and running the
 * solver on it. runPiecesCommand sets up the shared engine without drawing, then either writes the
 * root and stops, solves one variant, or solves the variants that checksFor derives from the piece
 * table. solvePieceCheck does the work for one variant: it writes a temporary root, points the
 * engine at it, solves, and puts the old root back. Results go to out, progress and errors to err.
 */
#include "platform/app/piece_checks.h"
#include "platform/app/piece_scene_json.h"

#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/app/session.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace zorv {

namespace fs = std::filesystem;
using nlohmann::json;

std::string PieceCheck::sceneName() const { return "piece_" + piece; }

// A zero offset is left out and a negative one keeps its sign: "123", "123 inverted", "123 offset
// -2".
std::string PieceCheck::label() const {
    std::string s = piece;
    if (inverted) s += " inverted";
    if (offset) s += " offset " + std::to_string(offset);
    return s;
}

namespace {

using piece_scene::readJson;
using piece_scene::slab;

}  // namespace

void writePieceCheckContent(const fs::path& shipped, const fs::path& dir, const PieceCheck& c) {
    // The piece's JSON is copied into the scene instead of being named as a template, so the
    // offset can be applied to the copy while the shipped file stays as it is.
    json piece = readJson(shipped / "templates" / "pieces" / (c.piece + ".json"));
    json& kids = piece.at("children");
    if (kids.empty()) throw std::runtime_error("piece " + c.piece + " has no children");
    const json& exit = kids.back().at("position");
    // The exit is copied before the offset is applied. The straights after the piece therefore
    // stay at the original exit, even if the first child is also the last.
    const float ex = exit.at(0).get<float>(), ey = exit.at(1).get<float>();
    // Only the height of the first child moves: with offset -2, a child at y 1 goes to -1.
    if (c.offset) {
        json& p = kids.front()["position"];
        p[1] = p.at(1).get<float>() + static_cast<float>(c.offset);
    }
    piece["name"] = "piece " + c.piece;

    json objects = json::array();
    // An inverted run mirrors the start: one unit below the ceiling at y 4 instead of one above
    // the floor at y 0. The ball's script and the camera's script each need their own override to
    // match.
    json ball = {{"template", "ball"}, {"name", "ball"}, {"position", {-9, c.inverted ? 3.0 : 1.0, 0}}};
    if (c.inverted) ball["overrides"] = {{{"type", "ball_script"}, {"gravity", 43}}};
    objects.push_back(ball);
    json cam = {{"template", "run_camera"}, {"name", "Main Camera"}};
    if (c.inverted) cam["overrides"] = {{{"type", "camera_script"}, {"gravity_inverse", true}}};
    objects.push_back(cam);
    objects.push_back({{"template", "run_ui"}, {"name", "Canvas"}});
    objects.push_back({{"template", "music_level"}, {"name", "music"}});
    objects.push_back({{"template", "sfx"}, {"name", "sfx"}});
    objects.push_back({{"template", "explode_effect"}, {"name", "explode_effect"}});
    objects.push_back({{"name", "trail"}});
    objects.push_back({{"name", "check"}, {"components", {{{"type", "piece_check"}, {"victory_x", ex + 8}}}}});
    // The lamp hangs over the middle of the piece and its range grows with the length: an exit at
    // x 20 puts it at x 10 with range 60.
    objects.push_back({{"name", "lamp"},
                       {"position", {ex / 2, 8, -6}},
                       {"components", {{{"type", "PointLight"}, {"color", {0.6, 0.8, 1, 1}}, {"intensity", 1.6},
                                        {"range", 40 + ex}}}}});
    // Before the piece: the straight the ball runs on (floor, or ceiling when inverted).
    objects.push_back(slab("straight before", -12.5f, 0.5f, c.inverted ? 4.0f : 0.0f));
    objects.push_back(piece);
    // After it: floor and ceiling, whichever side the piece leaves the ball on.
    objects.push_back(slab("straight after", ex + 0.5f, ex + 14.5f, ey));
    objects.push_back(slab("straight after, ceiling", ex + 0.5f, ex + 14.5f, ey + 4));

    std::error_code ec;
    // The target is emptied first, so with the scene command whatever the --dir directory held is
    // lost.
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "scenes");
    for (const char* d : {"templates", "materials", "audio", "fonts"})
        fs::create_directory_symlink(fs::absolute(shipped / d), dir / d);
    // The name in the build list and the name of the scene file both come from sceneName(), as
    // does the scene asked for in solvePieceCheck; the three have to agree.
    std::ofstream(dir / "build.json") << json{{"scenes", {"check_menu"}}, {"after_levels", {c.sceneName()}}}.dump();
    std::ofstream(dir / "scenes" / (c.sceneName() + ".json")) << json{{"objects", objects}}.dump(1);
}

SolveResult solvePieceCheck(const fs::path& shipped, const PieceCheck& c, SolveRequest rq) {
    // Gives each check in this process its own directory, for example zorv-piece-PID-0-123 and
    // then zorv-piece-PID-1-123, even when the same piece comes up again.
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("zorv-piece-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + c.piece);
    writePieceCheckContent(shipped, dir, c);
    // Runs when the solver returns and also when it throws. The old root goes back before the
    // directory is deleted, so the engine is not left pointing at a folder that is gone.
    struct Cleanup {
        fs::path dir;
        fs::path oldRoot;
        ~Cleanup() {
            engine().setContentRoot(oldRoot);
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir, engine().contentRoot()};
    // Must come after cleanup has been built, since that is where the root to restore is read.
    engine().setContentRoot(dir);
    engine().loadBuildList();
    // rq is a copy, so these changes do not reach the caller, which uses one request for a whole
    // table. The build index is cleared so that the scene name alone picks the scene.
    rq.scene = c.sceneName();
    rq.buildIndex.reset();
    rq.rejectKicks = true;  // pieces have no speed pads: a kick is a graze
    // A piece is short: a run that has neither won nor died in 60 s is stuck.
    return solveLevel(rq);
}

std::vector<std::string> pieceNames(const fs::path& table) {
    std::vector<std::string> out;
    const json t = readJson(table);
    // A nlohmann object keeps its keys sorted, so the names come out in string order, whatever
    // their order in the file.
    for (auto it = t.begin(); it != t.end(); ++it) out.push_back(it.key());
    return out;
}

std::vector<PieceCheck> checksFor(const fs::path& table, const std::string& piece) {
    json t = readJson(table);
    if (!t.contains(piece)) throw std::runtime_error("no piece \"" + piece + "\" in " + table.string());
    const json& info = t.at(piece);
    // The plain check always comes first. A piece with both flags gets four checks: plain,
    // inverted, offset -2 and offset 2; inversion and offset are not combined. A missing flag
    // counts as false.
    std::vector<PieceCheck> out{{piece, false, 0}};
    if (info.value("flips_gravity", false)) out.push_back({piece, true, 0});
    if (info.value("offset_first_child", false)) {
        out.push_back({piece, false, -2});
        out.push_back({piece, false, 2});
    }
    return out;
}

namespace {

struct Args {
    std::vector<std::string> names;
    bool inverted = false;
    bool offsetGiven = false;
    int offset = 0;
    double budget = 30;
    std::string content;
    std::string dir;
};

// from skips the command word. Options and piece names may be mixed in any order.
Args parse(const std::vector<std::string>& a, size_t from) {
    Args o;
    for (size_t i = from; i < a.size(); ++i) {
        // Takes the next word without looking at it, which is what lets "--offset -2" through
        // although a word with a leading dash is otherwise refused as an unknown option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= a.size()) throw std::invalid_argument(a[i] + ": missing value");
            return a[++i];
        };
        if (a[i] == "--inverted") o.inverted = true;
        else if (a[i] == "--offset") o.offset = std::stoi(value()), o.offsetGiven = true;
        else if (a[i] == "--budget-seconds") o.budget = std::stod(value());
        else if (a[i] == "--content") o.content = value();
        else if (a[i] == "--dir") o.dir = value();
        else if (!a[i].empty() && a[i][0] == '-') throw std::invalid_argument("unknown option " + a[i]);
        else o.names.push_back(a[i]);
    }
    return o;
}

}  // namespace

int runPiecesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const char* use =
        "usage: zorv pieces check NNN [--inverted] [--offset B] [--budget-seconds S] [--content DIR]\n"
        "       zorv pieces table [NNN ...] [--budget-seconds S] [--content DIR]\n"
        "       zorv pieces scene NNN --dir DIR [--inverted] [--offset B] [--content DIR]\n";
    if (args.empty()) {
        err << use;
        return 2;
    }
    Args o;
    try {
        o = parse(args, 1);
    } catch (const std::exception& e) {
        err << "zorv: " << e.what() << "\n" << use;
        return 2;
    }
    const fs::path shipped = findContentRoot(o.content);
    // The table lies beside the content root, not in it: for /a/content it is
    // /a/tools/content/endless_pieces.json. Only the table command reads it.
    const fs::path table = shipped.parent_path() / "tools" / "content" / "endless_pieces.json";
    NullRenderer renderer;
    engine().setRenderer(&renderer);
    struct Detach {
        ~Detach() { engine().setRenderer(nullptr); }
    } detach;
    SolveRequest rq;
    rq.budgetSeconds = o.budget;
    std::error_code ec;
    // With the error code, a failed lookup, as on a system without /proc, leaves the path empty
    // instead of throwing.
    rq.verifyBinary = fs::read_symlink("/proc/self/exe", ec);
    // From here on an exception gives exit code 1 without the usage text, even for a wrong number
    // of names; the option errors above give 2 with it.
    try {
        const std::string& cmd = args[0];
        if (cmd == "scene") {
            if (o.names.size() != 1 || o.dir.empty()) throw std::invalid_argument("scene takes one piece and --dir");
            PieceCheck c{o.names[0], o.inverted, o.offset};
            writePieceCheckContent(shipped, o.dir, c);
            out << "wrote " << o.dir << ": scene " << c.sceneName() << " (zorv --content " << o.dir << " --scene "
                << c.sceneName() << ")\n";
            return 0;
        }
        if (cmd == "check") {
            if (o.names.size() != 1) throw std::invalid_argument("check takes one piece");
            PieceCheck c{o.names[0], o.inverted, o.offset};
            // Only check reports progress; table prints one row for each variant instead.
            rq.progress = &err;
            SolveResult r = solvePieceCheck(shipped, c, rq);
            out << "piece " << c.label() << ": " << describeSolution(r, rq.fixedDt);
            return r.solved ? 0 : 1;
        }
        if (cmd == "table") {
            std::vector<std::string> names = o.names.empty() ? pieceNames(table) : o.names;
            int failed = 0;
            // The columns are 17, 7, 11 and 7 characters wide, the same as the setw calls below,
            // so the two must change together.
            out << "check            jumps  narrowest  steps  result\n";
            for (const std::string& n : names) {
                for (const PieceCheck& c : checksFor(table, n)) {
                    SolveResult r = solvePieceCheck(shipped, c, rq);
                    const DecisionWindow* w = r.narrowest();
                    // Being solved is not enough: the narrowest window must span at least 3 steps,
                    // so a width of 2 fails as too narrow. w can be null, hence the test here and
                    // in the printing.
                    bool ok = r.solved && w && w->width() >= 3;
                    if (!ok) ++failed;
                    // Each row is flushed at once because the next solve may take a good part of
                    // its time budget.
                    out << std::left << std::setw(17) << c.label() << std::setw(7) << r.jumpSteps.size()
                        << std::setw(11) << (w ? std::to_string(w->width()) + " " + w->what : "-")
                        << std::setw(7) << r.victoryStep
                        << (r.solved ? (ok ? "ok" : "window too narrow") : "NOT SOLVED: " + r.message) << "\n"
                        << std::flush;
                }
            }
            return failed ? 1 : 0;
        }
    } catch (const std::exception& e) {
        err << "zorv: " << e.what() << "\n";
        return 1;
    }
    // Each known command returns inside the try block, so only an unknown command word gets here.
    err << use;
    return 2;
}

}  // namespace zorv
