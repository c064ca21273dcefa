// The late template levels (ceiling run, long climb, plain long tracks), driven step by
// step by hand: a ball object carrying ball_script (its own steps never run here, so the
// test sets its run state), the level's script on another object, and only the scene
// objects each check needs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/level_script.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "support/engine_fixture.h"
#include "support/level_class_fixture.h"

using namespace zorv;

namespace {

class TemplateLevelETest : public test::LevelClassTest {
protected:
    void SetUp() override {
        LevelClassTest::SetUp();
        bs->gravity = -43;
    }
};

using test::words;

}  // namespace

TEST_F(TemplateLevelETest, EachClassWinsFromItsVictoryXAndCuesItsObjects) {
    const struct {
        const char* cls;
        float victoryX;
        const char* objects;  // in order of first use
    } cases[] = {
        {"tmp18", 283.5f,
         "c13 c17 c15 c16 c14 c18 c19 c20 c21 c24 c22 c23 c25 c26 c44 c45 c46 c47 c48 c88 c91 c92 c89 c90 c93 T"},
        {"tmp29", 410, "T"},
        {"tmp11", 360, "T T2"},
        {"tmp25", 196.1f, "T"},
        {"tmp20", 351.4f, "T T2"},
        {"tmp9", 351, "T T2"},
    };
    for (const auto& c : cases) expectClass(c.cls, c.victoryX, c.objects);
}

TEST_F(TemplateLevelETest, HeightBandsFollowTheFloor) {
    const struct {
        const char* cls;
        float x;
        float minH, maxH;  // with the ball's last floor at y 2
    } cases[] = {
        {"tmp18", 10, -4, 12},
        {"tmp11", 10, -4, 8},
        {"tmp25", 10, -8, 8},
        {"tmp20", 10, -4, 12},
        {"tmp29", 10, -8, 10},
        {"tmp29", 341, -8, 10},  // 8 above up to 341 inclusive
        {"tmp29", std::nextafter(341.0f, 1e9f), -8, 14},  // 12 above just past it
        {"tmp29", 400, -8, 14},
    };
    for (const auto& c : cases) expectBandAt(c.cls, c.x, c.minH, c.maxH, /*followsFloor=*/true);
}

// Classes that find their ball by name have no ball (or camera) field a scene could set.
TEST_F(TemplateLevelETest, TheClimbAndTheDeepTrackFindTheirBallByName) {
    for (const char* cls : {"tmp25", "tmp29"}) {
        SCOPED_TRACE(cls);
        const ComponentType* type = ComponentRegistry::instance().find(cls);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->field("ball"), nullptr);
        EXPECT_EQ(type->field("cam"), nullptr);
        level_script* level = load(cls);
        bs->groundH = 1;
        ballAt(20);
        run(level);
        EXPECT_FLOAT_EQ(bs->minH, -9) << "the object named ball carries the band";
    }
}

class CeilingRun : public TemplateLevelETest {
protected:
    void SetUp() override {
        TemplateLevelETest::SetUp();
        GameObject* camObj = scene().create("Main Camera");
        camObj->addComponent<Camera>();
        cs = camObj->addComponent<camera_script>();
        level = load("tmp18");
    }
    GameObject* piece(const std::string& name, Vec3 at, Vec3 scale = {1, 1, 1}) {
        GameObject* o = scene().create(name);
        o->setPosition(at);
        o->setLocalScale(scale);
        level->setUp();  // resolves the new cue object
        return o;
    }
    camera_script* cs = nullptr;
    level_script* level = nullptr;
};

TEST_F(CeilingRun, TheCameraRidesCloseAndGravityTurnsWeakFromX254) {
    bs->gravity = 43;  // on the ceiling
    ballAt(std::nextafter(254.0f, -1e9f));
    run(level);
    EXPECT_FLOAT_EQ(cs->follow_distance, 1.75f);
    EXPECT_FLOAT_EQ(bs->gravity, 43) << "short of x 254 the ceiling holds";

    ballAt(254);
    run(level);
    EXPECT_FLOAT_EQ(bs->gravity, -8);

    // Whatever else writes gravity later on (a pad), the level sets it again every step.
    bs->gravity = 43;
    ballAt(270);
    run(level);
    EXPECT_FLOAT_EQ(bs->gravity, -8);

    // Paused, nothing is written.
    bs->gravity = 43;
    cs->follow_distance = 3;
    bs->paused = true;
    run(level, 5);
    EXPECT_FLOAT_EQ(bs->gravity, 43);
    EXPECT_FLOAT_EQ(cs->follow_distance, 3);
}

TEST_F(CeilingRun, PiecesSlideInTowardX100FromTheirCue) {
    GameObject* c13 = piece("c13", {130, 5, 0});   // from x 95
    GameObject* c14 = piece("c14", {130, 5, 0});   // from x 100
    GameObject* c48 = piece("c48", {100.05f, 5, 0});  // from x 107, nearly there
    ballAt(std::nextafter(95.0f, -1e9f));
    run(level);
    EXPECT_FLOAT_EQ(c13->position().x, 130);
    ballAt(95);
    run(level, 4);
    EXPECT_FLOAT_EQ(c13->position().x, 130 - 4 * 0.0375f);
    EXPECT_FLOAT_EQ(c14->position().x, 130) << "its cue starts at x 100";
    ballAt(107);
    run(level, 3);
    EXPECT_FLOAT_EQ(c48->position().x, 100) << "clamped onto the target, then left alone";
    EXPECT_FLOAT_EQ(c14->position().x, 130 - 3 * 0.0375f);
    EXPECT_FLOAT_EQ(c13->position().y, 5);
}

TEST_F(CeilingRun, PillarsShrinkOrGrowToTheirHeights) {
    GameObject* c88 = piece("c88", {172, 3, 0}, {1, 8, 1});   // shrinks to 3 from x 165
    GameObject* c89 = piece("c89", {180, 3, 0}, {1, 1, 1});   // grows to 6 from x 174
    ballAt(165);
    run(level, 2);
    EXPECT_FLOAT_EQ(c88->localScale().y, 8 - 2 * 0.075f);
    EXPECT_FLOAT_EQ(c89->localScale().y, 1);
    ballAt(174);
    run(level, 100);
    EXPECT_FLOAT_EQ(c88->localScale().y, 3);
    EXPECT_FLOAT_EQ(c89->localScale().y, 6);
    EXPECT_FLOAT_EQ(c88->localScale().x, 1);
}

// The window over A's children: 13 pieces at the load, then one shown ahead and one hidden
// behind per step; the band and texts run as on the other plain tracks.
TEST_F(TemplateLevelETest, TheWindowLevelShowsOnlyTheTrackAroundTheBall) {
    GameObject* a = scene().create("A");
    std::vector<GameObject*> pieces;  // in window order: the last child first
    for (int i = 0; i < 70; ++i) pieces.insert(pieces.begin(), scene().create("slot " + std::to_string(i), a));
    GameObject* levelObj = scene().create("level");
    auto made = ComponentRegistry::instance().create("tmp9");
    auto* level = dynamic_cast<level_script*>(made.get());
    ASSERT_NE(level, nullptr);
    levelObj->attach(std::move(made));
    const ComponentType* type = ComponentRegistry::instance().find("tmp9");
    ASSERT_NE(type->field("A"), nullptr);
    class Bind : public BindContext {
    public:
        std::string where() const override { return "template_levels_e_test"; }
        GameObject* findObject(std::string_view name) override { return zorv::find(name); }
        GameObject* findTemplate(std::string_view) override { return nullptr; }
        void defer(std::function<void()> fn) override { fn(); }
    } ctx;
    type->field("A")->bind(*level, "A", ctx);
    level->setUp();
    auto shown = [&] {
        std::string s;
        for (GameObject* p : pieces) s += p->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), std::string(13, '1') + std::string(57, '0'));

    ballAt(0);
    run(level);
    EXPECT_EQ(shown(), std::string(14, '1') + std::string(56, '0')) << "x 0 shows piece 13";

    // At x 175 piece 29 goes and piece 48 comes; the ones the jump skipped keep their state.
    ballAt(175);
    bs->groundH = 0;
    run(level);
    std::string want = std::string(14, '1') + std::string(56, '0');
    want[29] = '0';
    want[48] = '1';
    EXPECT_EQ(shown(), want);
    EXPECT_FLOAT_EQ(bs->minH, -6);
    EXPECT_FLOAT_EQ(bs->maxH, 6);

    // Far past the end both indices are outside the list: nothing changes, nothing breaks.
    ballAt(500);
    run(level);
    EXPECT_EQ(shown(), want);
}
