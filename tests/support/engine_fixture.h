// Fixture for tests that build a tiny world in code: a fresh empty scene, default
// time settings, clean input and log, and helpers to advance it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/prefs.h"

namespace zorv::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        time() = Time{};
        input().reset();
        debugLog().clear();
        prefs().deleteAll();
        // The shipped content, so that no test inherits another's temporary content root.
        engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
        scene_ = &engine().resetToEmptyScene("test", 1);
    }
    void TearDown() override { engine().resetToEmptyScene("empty", -1); }

    Scene& scene() { return *scene_; }
    // A static box collider with its centre at c and full size s.
    GameObject* box(const std::string& name, Vec3 c, Vec3 s) {
        GameObject* o = scene().create(name);
        o->setPosition(c);
        o->setLocalScale(s);
        o->addComponent<BoxCollider>();
        return o;
    }
    // One frame with exactly one physics step (frame time = the step).
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine().frame(time().fixedDeltaTime);
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine().frame(dt);
    }

    Scene* scene_ = nullptr;
};

// A temporary content root with build.json and scene files written by the test.
class TempContent {
public:
    TempContent() {
        root_ = std::filesystem::temp_directory_path() /
                ("zorv-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        std::filesystem::create_directories(root_ / "materials");
        std::filesystem::create_directories(root_ / "audio");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel) << text;
    }
    const std::filesystem::path& root() const { return root_; }
    // Points the engine at this root and reads build.json.
    void use() {
        engine().setContentRoot(root_);
        engine().loadBuildList();
    }

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path root_;
};

}  // namespace zorv::test
