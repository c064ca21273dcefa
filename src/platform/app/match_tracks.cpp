/*
 * Turns a track string into scene files. parseMatchTrack checks and splits the string,
 * trackObjects lays the pieces end to end and works out the finish, and the two writers add the
 * object that ends the run: a piece_check in a content root of its own, or a match_run with a
 * ghost ball in a single scene file. Both writers finish parsing and reading pieces before they
 * touch their target, so a bad track leaves it as it was. makeMatchContent wraps the first writer
 * with a temporary directory and its removal at exit.
 */
#include "platform/app/match_tracks.h"
#include "platform/app/piece_scene_json.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace zorv {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// step counts from 0: step 2 becomes "piece 3 (characters 7-9)".
std::string where(size_t step) {
    // Characters counted from 1, as a person reads the string.
    return "piece " + std::to_string(step + 1) + " (characters " + std::to_string(3 * step + 1) + "-" +
           std::to_string(3 * step + 3) + ")";
}

bool isStart(const std::string& name) { return name == "905" || name == "910"; }

using piece_scene::readJson;
using piece_scene::slab;

}  // namespace

std::vector<std::string> parseMatchTrack(const fs::path& shipped, const std::string& track) {
    // With 8 characters, 8 / 3 * 3 + 1 is 7, so the message reports characters 7-8 as left over. A
    // string shorter than one name gets no such part.
    if (track.size() < 3 || track.size() % 3 != 0)
        throw std::invalid_argument("match track: " + std::to_string(track.size()) +
                                    " characters; a track is a start name and one name per piece, 3 + 3n characters" +
                                    (track.size() > 3 ? " (characters " + std::to_string(track.size() / 3 * 3 + 1) +
                                                            "-" + std::to_string(track.size()) + " are left over)"
                                                      : std::string()));
    std::vector<std::string> names;
    for (size_t i = 0; i < track.size() / 3; ++i) {
        const std::string n = track.substr(3 * i, 3);
        // The digits are checked before the name goes into a file path below, so a slash or a dot
        // cannot get there.
        for (char c : n)
            if (c < '0' || c > '9') throw std::invalid_argument("match track: " + where(i) + " \"" + n + "\" is not a three-digit piece name");
        if (i == 0 && !isStart(n))
            throw std::invalid_argument("match track: " + where(i) + " \"" + n + "\" is not a start piece (905 or 910)");
        if (i > 0 && isStart(n))
            throw std::invalid_argument("match track: " + where(i) + " \"" + n + "\" is a start piece; only the first may be");
        if (!fs::exists(shipped / "templates" / "pieces" / (n + ".json")))
            throw std::invalid_argument("match track: " + where(i) + " \"" + n + "\": no such piece");
        names.push_back(n);
    }
    return names;
}

namespace {
// The run's furniture, a straight, the pieces end to end, the last straights; *victory gets
// the x 8 units past the last piece.
json trackObjects(const fs::path& shipped, const std::vector<std::string>& names, bool localMatch, float* victory) {
    json objects = json::array();
    // nlohmann reads a braced list as an object when each element is a pair that starts with a
    // string, and as an array otherwise. The number of braces in these literals therefore matters.
    objects.push_back({{"template", "ball"}, {"name", "ball"}, {"position", {-9, 1.0, 0}}});
    json camera = {{"template", "run_camera"}, {"name", "Main Camera"}};
    // A match's interface has only the pause panel's controls; the referee binds its exit.
    if (localMatch) {
        json ui = json::object();
        ui["type"] = "levelsUI";
        ui["uiMode"] = 2;
        camera["overrides"] = json::array();
        camera["overrides"].push_back(ui);
    }
    objects.push_back(camera);
    objects.push_back({{"template", "run_ui"}, {"name", "Canvas"}});
    objects.push_back({{"template", "music_level"}, {"name", "music"}});
    objects.push_back({{"template", "sfx"}, {"name", "sfx"}});
    objects.push_back({{"template", "explode_effect"}, {"name", "explode_effect"}});
    objects.push_back({{"name", "trail"}});
    objects.push_back(slab("straight before", -12.5f, 0.5f, 0.0f));
    // Each piece starts where the one before left off: its last child is its exit, relative
    // to the piece's root (the endless generator lays them the same way).
    float x = 0, y = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const json piece = readJson(shipped / "templates" / "pieces" / (names[i] + ".json"));
        const json& kids = piece.at("children");
        // back() on an empty array is undefined, so a piece without children is refused before its
        // exit is read.
        if (kids.empty()) throw std::runtime_error("piece " + names[i] + " has no children");
        // The piece is placed before x and y move on, because they still hold its entrance. With
        // exits of (12, 0) and (10, 2), the second piece starts at (12, 0) and the third at (22,
        // 2).
        objects.push_back({{"template", "pieces/" + names[i]},
                           {"name", "track " + std::to_string(i) + " " + names[i]},
                           {"position", {x, y, 0}}});
        const json& exit = kids.back().at("position");
        x += exit.at(0).get<float>();
        y += exit.at(1).get<float>();
        // Pieces 0, 4, 8 and so on get a lamp. x and y have already moved on, so it hangs 8 above
        // that piece's exit, not its entrance.
        if (i % 4 == 0)
            objects.push_back({{"name", "lamp " + std::to_string(i)},
                               {"position", {x, y + 8, -6}},
                               {"components", {{{"type", "PointLight"}, {"color", {0.6, 0.8, 1, 1}},
                                                {"intensity", 1.6}, {"range", 60}}}}});
    }
    // After the last piece: floor and ceiling, whichever side it leaves the ball on; the run
    // is won 8 units past the end.
    objects.push_back(slab("straight after", x + 0.5f, x + 14.5f, y));
    objects.push_back(slab("straight after, ceiling", x + 0.5f, x + 14.5f, y + 4));
    *victory = x + 8;
    return objects;
}
}  // namespace

float writeLocalMatchScene(const fs::path& shipped, const std::string& track, const fs::path& file) {
    float victory = 0;
    json objects = trackObjects(shipped, parseMatchTrack(shipped, track), true, &victory);
    // The ghost starts level with the ball in x and y and is set apart from it by 0.9 in z alone.
    objects.push_back({{"template", "ghost_ball"}, {"name", "ghost"}, {"position", {-9, 1.0, 0.9}}});
    objects.push_back({{"name", "match"}, {"components", {{{"type", "match_run"}, {"finish_x", victory}}}}});
    // A failure to make the directory is not reported here; the file then fails to open and the
    // check after the write throws. A bare file name has no parent to make.
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    out << json{{"objects", objects}}.dump(1);
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    return victory;
}

float writeMatchContent(const fs::path& shipped, const fs::path& dir, const std::string& track) {
    float victory = 0;
    json objects = trackObjects(shipped, parseMatchTrack(shipped, track), false, &victory);
    objects.push_back({{"name", "finish"}, {"components", {{{"type", "piece_check"}, {"victory_x", victory}}}}});

    std::error_code ec;
    // Making a link over an existing entry throws, so leftovers have to go first. remove_all
    // deletes symlinks without following them, which leaves the shipped folders behind them alone.
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "scenes");
    // The targets are made absolute because a relative one would be looked up from the directory
    // that holds the link.
    for (const char* d : {"templates", "materials", "audio", "fonts"})
        fs::create_directory_symlink(fs::absolute(shipped / d), dir / d);
    // The match scene is listed under after_levels. match_menu is only a name here: this function
    // writes a single scene file.
    std::ofstream(dir / "build.json") << json{{"scenes", {"match_menu"}}, {"after_levels", {kMatchScene}}}.dump();
    std::ofstream(dir / "scenes" / (std::string(kMatchScene) + ".json"))
        << json{{"objects", objects}}.dump(1);
    return victory;
}

namespace {
fs::path& madeDir() {
    static fs::path d;
    return d;
}
void removeMadeDir() {
    // The error code keeps remove_all from throwing, since an exception that leaves an exit
    // handler ends the program through std::terminate.
    std::error_code ec;
    if (!madeDir().empty()) fs::remove_all(madeDir(), ec);
}
}  // namespace

fs::path makeMatchContent(const fs::path& shipped, const std::string& track) {
    // The process id keeps two running processes apart. Within one process, a second call empties
    // and refills the same directory.
    fs::path dir = fs::temp_directory_path() / ("zorv-match-" + std::to_string(::getpid()));
    writeMatchContent(shipped, dir, track);
    // Calling madeDir() here builds its static path before the handler is registered. Exit work
    // runs in reverse order, so the path still exists when removeMadeDir reads it. The empty test
    // registers the handler just once.
    if (madeDir().empty()) std::atexit(removeMadeDir);
    madeDir() = dir;
    return dir;
}

}  // namespace zorv
