// A level class driven by hand, step by step: an object "ball" with ball_script whose own
// steps never run (a test sets its run state and moves it with ballAt), optionally a camera
// with the run camera script, and the level's script on an object of its own, bound and set up
// the way a scene load does it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "levels/level_script.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/social/game_services.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "support/engine_fixture.h"

namespace zorv::test {

// The words of a space-separated list, for tables of object names.
inline std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Field values reach a component the way a scene file's do: names are found in the scene.
class SceneBind : public BindContext {
public:
    std::string where() const override { return "level class test"; }
    GameObject* findObject(std::string_view name) override { return zorv::find(name); }
    GameObject* findTemplate(std::string_view) override { throw std::runtime_error("no templates here"); }
    void defer(std::function<void()> fn) override { fn(); }
};

// How a class's victory test differs from the skeleton's `x >= victoryX`.
struct VictoryTwists {
    bool strict = false;  // won only past the victory x, not on it
};

class LevelClassTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ball_script::victory = false;
        setGameServices(std::make_unique<LocalGameServices>());
        ballObj = scene().create("ball");
        bs = ballObj->addComponent<ball_script>();
        bs->speed = 8;
        ballAt(0);
    }
    void TearDown() override {
        ball_script::victory = false;
        EngineTest::TearDown();
    }

    // The run camera, for classes that move or hold it.
    void addCamera() { cs = scene().create("Main Camera")->addComponent<camera_script>(); }

    void ballAt(float x, float y = 0.5f) { ballObj->setPosition({x, y, 0}); }

    // A fresh level object with the class `cls`, not yet set up: bind its fields,
    // then setUp().
    level_script* make(const std::string& cls) {
        GameObject* o = scene().create("level " + cls);
        auto made = ComponentRegistry::instance().create(cls);
        auto* level = dynamic_cast<level_script*>(made.get());
        if (!level) return nullptr;
        o->attach(std::move(made));
        return level;
    }
    // The same, set up at once (a scene load with the class's own defaults).
    level_script* load(const std::string& cls) {
        level_script* level = make(cls);
        if (level) level->setUp();
        return level;
    }
    void bind(level_script* level, const std::string& field, const nlohmann::json& value) {
        const ComponentType* type = ComponentRegistry::instance().find(std::type_index(typeid(*level)));
        ASSERT_NE(type, nullptr);
        const FieldInfo* f = type->field(field);
        ASSERT_NE(f, nullptr) << "no field " << field;
        SceneBind ctx;
        f->bind(*level, value, ctx);
    }
    static bool hasField(const std::string& cls, const char* field) {
        const ComponentType* t = ComponentRegistry::instance().find(cls);
        return t && t->field(field) != nullptr;
    }
    void run(level_script* level, int steps = 1) {
        for (int i = 0; i < steps; ++i) level->physicsStep();
    }

    // One level class's table, checked from a fresh level object: the class is registered
    // as a level class, its cues name `objects` (space-separated, in order of first use),
    // and, once set up, it meets its victory x (expectVictoryAt).
    void expectClass(const std::string& cls, float victoryX, const char* objects, VictoryTwists twists = {}) {
        SCOPED_TRACE(cls);
        level_script* level = make(cls);
        ASSERT_NE(level, nullptr) << "not registered as a level class";
        EXPECT_EQ(level->cueObjectNames(), words(objects));
        level->setUp();
        expectVictoryAt(level, victoryX, twists);
    }

    // The victory test of a set-up class at its victory x: no victory one float short of
    // it; on it a win (a strict class: not yet); none while paused, even far past it; a
    // win one float past it, and the flag kept on the steps after (no level clears it).
    // Leaves the flag set and the ball past the line.
    void expectVictoryAt(level_script* level, float victoryX, VictoryTwists twists = {}) {
        ball_script::victory = false;
        bs->paused = false;
        ballAt(std::nextafter(victoryX, -1e9f));
        run(level);
        EXPECT_FALSE(ball_script::victory) << "just short of the victory x";

        ballAt(victoryX);
        run(level);
        EXPECT_EQ(ball_script::victory, !twists.strict) << "exactly on the victory x";

        ball_script::victory = false;
        bs->paused = true;
        ballAt(victoryX + 50);
        run(level);
        EXPECT_FALSE(ball_script::victory) << "while paused";
        bs->paused = false;

        ballAt(std::nextafter(victoryX, 1e9f));
        run(level);
        EXPECT_TRUE(ball_script::victory) << "just past the victory x";
        run(level, 3);
        EXPECT_TRUE(ball_script::victory) << "on the steps after";
    }

    // An edge of the height band that a class leaves as it was: expectBandAt starts both
    // edges here.
    static constexpr float kNoBand = 99;

    // The height band a fresh, set-up `cls` holds after one step at x, with the ball's last
    // floor at y 2. With `followsFloor`, the band also moves with the floor on the next
    // step (a floor 5 lower, a band 5 lower).
    void expectBandAt(const std::string& cls, float x, float minH, float maxH, bool followsFloor = false) {
        SCOPED_TRACE(cls + " at x " + std::to_string(x));
        level_script* level = make(cls);
        ASSERT_NE(level, nullptr) << "not registered as a level class";
        level->setUp();
        bs->groundH = 2;
        bs->minH = bs->maxH = kNoBand;
        ballAt(x);
        run(level);
        EXPECT_FLOAT_EQ(bs->minH, minH) << "lower edge";
        EXPECT_FLOAT_EQ(bs->maxH, maxH) << "upper edge";
        if (!followsFloor) return;
        bs->groundH = -3;
        run(level);
        EXPECT_FLOAT_EQ(bs->minH, minH - 5) << "lower edge on a floor 5 lower";
        EXPECT_FLOAT_EQ(bs->maxH, maxH - 5) << "upper edge on a floor 5 lower";
    }

    GameObject* ballObj = nullptr;
    ball_script* bs = nullptr;
    camera_script* cs = nullptr;
};

}  // namespace zorv::test
