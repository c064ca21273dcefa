// A small level in a temporary content root, for the solver, replay and level-check tests:
// the shipped templates, materials, audio and fonts (linked, not copied), a build list of
// a placeholder menu and one level "check_level", and the level's scene.
//
// The level runs on a floor from x = -5 to past the victory x of the level class it uses
// (level1_script, whose design is read at run time so that its cue objects exist and its
// victory x lies on the floor). One block of height 1 sits on the track at x = 20: the ball
// must jump it. A tall block ("decor", height 3, more than a jump clears) stands beside the
// track at z = 30; breakLevel() moves it onto the track at x = 35, into the ball's only path.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "levels/level_script.h"
#include "platform/content/registry.h"

namespace zorv::test {

class LevelContent {
public:
    static constexpr const char* kLevel = "check_level";

    LevelContent() {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() /
                ("zorv-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "replays");
        const fs::path shipped = fs::path(ZORV_SOURCE_DIR) / "content";
        for (const char* d : {"templates", "materials", "audio", "fonts"})
            fs::create_directory_symlink(shipped / d, root_ / d);
        std::ofstream(root_ / "build.json") << R"({"scenes": ["check_menu", "check_level"]})";
        writeLevel(false);
    }
    ~LevelContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    LevelContent(const LevelContent&) = delete;
    LevelContent& operator=(const LevelContent&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path replayPath() const { return root_ / "replays" / (std::string(kLevel) + ".txt"); }
    // The ball's only path gets blocked by a block taller than any jump.
    void breakLevel() { writeLevel(true); }
    // A second ball "ball2" on a floor of its own at z 4, with its own block of height 1 at
    // x `blockX` (the first ball's lane keeps its block at 20). Nothing ties the two balls'
    // deaths together here: a tool that reads the run must look at both.
    void addSecondBall(float blockX) {
        secondBlockX_ = blockX;
        writeLevel(false);
    }

private:
    void writeLevel(bool broken) {
        using nlohmann::json;
        auto made = ComponentRegistry::instance().create("level1_script");
        auto* level = dynamic_cast<level_script*>(made.get());
        const float victoryX = level ? level->design().victoryX : 50.0f;
        json objects = json::array();
        objects.push_back({{"template", "ball"}, {"name", "ball"}, {"position", {0, 0.5, 0}}});
        objects.push_back({{"template", "run_camera"}, {"name", "Main Camera"}});
        objects.push_back({{"template", "run_ui"}, {"name", "Canvas"}});
        objects.push_back({{"template", "music_level"}, {"name", "music"}});
        objects.push_back({{"template", "sfx"}, {"name", "sfx"}});
        objects.push_back({{"template", "explode_effect"}, {"name", "explode_effect"}});
        objects.push_back({{"name", "trail"}});
        objects.push_back({{"name", "level"}, {"components", {{{"type", "level1_script"}}}}});
        if (level)
            for (const std::string& n : level->cueObjectNames())
                objects.push_back({{"name", n}, {"position", {0, 5, 40}}});
        auto box = [&](const char* name, float x, float y, float z, float sx, float sy, float sz) {
            objects.push_back({{"name", name},
                               {"position", {x, y, z}},
                               {"scale", {sx, sy, sz}},
                               {"components",
                                {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                                 {{"type", "MeshRenderer"}, {"mesh", "cube"}, {"material", "track"}}}}});
        };
        const float end = std::ceil(victoryX) + 20;
        objects.push_back({{"name", "Cube finish"}, {"position", {victoryX + 1, 0, 0}}});
        box("floor", (end - 5) / 2, -0.5f, 0, end + 5, 1, 3);
        box("block", 20, 0.5f, 0, 1, 1, 3);
        if (secondBlockX_ > 0) {
            objects.push_back({{"template", "ball"}, {"name", "ball2"}, {"position", {0, 0.5, 4}}});
            box("floor2", (end - 5) / 2, -0.5f, 4, end + 5, 1, 3);
            box("block2", secondBlockX_, 0.5f, 4, 1, 1, 3);
        }
        if (broken)
            box("decor", 35, 1.5f, 0, 1, 3, 3);
        else
            box("decor", 35, 1.5f, 30, 1, 3, 3);
        std::ofstream(root_ / "scenes" / (std::string(kLevel) + ".json")) << json{{"objects", objects}}.dump(1);
    }

    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path root_;
    float secondBlockX_ = 0;  // no second ball
};

}  // namespace zorv::test
