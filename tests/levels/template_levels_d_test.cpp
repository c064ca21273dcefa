// Six template-series classes driven step by step by hand (the ball's own controller
// never runs here): victory lines, the double-precision line of tmp6, the bands, the
// dimming light, the led turns of tmp19, the staged drops of tmp2ofCh2, the marker of
// tmp15, and the ball field spelled `Ball`.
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
#include "platform/prefs/prefs.h"
#include "platform/render/point_light.h"
#include "run/ball_script.h"
#include "support/engine_fixture.h"
#include "support/level_class_fixture.h"

using namespace zorv;
using nlohmann::json;

namespace {

class TemplateLevelsD : public test::LevelClassTest {};

using test::words;

TEST_F(TemplateLevelsD, EachClassWinsFromItsVictoryXAndCuesItsObjects) {
    const struct {
        const char* cls;
        float victoryX;
        const char* objects;
    } cases[] = {
        {"tmp1ofCh2", 103.5f, "c5 c10 c8 c27 c17 c18 c19 c20 c21 c22 c23"},
        {"tmp21", 214, "T T2"},
        {"tmp15", 117, "T T2 T3"},
        {"tmp2ofCh2", 115,
         "c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11 c12 c13 c14 c15 c17 c18 c20 c21 c22 c23 c24 c29 c30 c31 c32 T"},
        {"tmp19", 173.5f,
         "T c4 c7 c8 c9 c5 c6 c13 c16 c19 c18 c20 c25 c26 c22 c23 c27 c28 c29 c30 c33 c34 c35 c36 c37 c38 c39 "
         "c40 c41 c42 c43"},
    };
    for (const auto& c : cases) expectClass(c.cls, c.victoryX, c.objects);
}

// 162.2 is not a float: the nearest one lies just below it and has not won.
TEST_F(TemplateLevelsD, Tmp6ComparesItsLineInDoublePrecision) {
    level_script* level = make("tmp6");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->cueObjectNames().empty());
    level->setUp();
    const float nearest = 162.2f;
    ASSERT_LT(static_cast<double>(nearest), 162.2);

    const struct {
        float x;
        bool paused;
        bool won;
    } cases[] = {
        {nearest, false, false},
        {std::nextafter(nearest, 1e9f), false, true},
        {200, true, false},
        {200, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + (c.paused ? " paused" : ""));
        ball_script::victory = false;
        bs->paused = c.paused;
        ballAt(c.x);
        run(level);
        EXPECT_EQ(ball_script::victory, c.won);
    }
}

TEST_F(TemplateLevelsD, BandsFollowTheFloor) {
    const struct {
        const char* cls;
        float minH, maxH;  // with the ball's floor at y 2
    } cases[] = {
        {"tmp6", -5, 9},
        {"tmp15", -8, 8},
        {"tmp19", -4, 12},
        {"tmp21", -4, 12},
        {"tmp1ofCh2", kNoBand, kNoBand},  // none of its own
        {"tmp2ofCh2", kNoBand, kNoBand},
    };
    for (const auto& c : cases) expectBandAt(c.cls, 30, c.minH, c.maxH);
}

TEST_F(TemplateLevelsD, Tmp21DimsItsLightFrom40To30OverTheFirst200Units) {
    GameObject* lampObj = scene().create("lamp");
    auto* light = lampObj->addComponent<PointLight>();
    light->range = 7;
    level_script* level = make("tmp21");
    bind(level, "L", "lamp");
    level->setUp();
    const struct {
        float x, range;
    } path[] = {{0, 40}, {100, 35}, {150, 32.5f}, {200, 30}, {213, 30}, {-20, 41}};
    for (const auto& p : path) {
        SCOPED_TRACE("x " + std::to_string(p.x));
        ballAt(p.x);
        run(level);
        EXPECT_FLOAT_EQ(light->range, p.range);
    }
    // A pause leaves the light where it stands.
    bs->paused = true;
    ballAt(100);
    run(level);
    EXPECT_FLOAT_EQ(light->range, 41);
}

// The last turns start 2 units before their own object, wherever it stands; the earlier
// ones from their absolute start.
TEST_F(TemplateLevelsD, Tmp19LedTurnsStartTwoUnitsShortOfTheirObject) {
    GameObject* near = scene().create("c28");  // led, end 112
    GameObject* far = scene().create("c43");   // led, end 120
    GameObject* fixed = scene().create("c4");  // ncl 90 from x 7
    near->setPosition({114, 0, 0});
    far->setPosition({150, 0, 0});
    level_script* level = make("tmp19");
    level->setUp();
    auto turned = [](GameObject* g) { return length(g->eulerAngles()) > 1e-3f; };

    ballAt(6.9f);
    run(level);
    EXPECT_FALSE(turned(fixed));
    ballAt(7);
    run(level);
    EXPECT_TRUE(turned(fixed));

    ballAt(111.9f);
    run(level, 5);
    EXPECT_FALSE(turned(near));
    ballAt(112);
    run(level);
    EXPECT_TRUE(turned(near));
    EXPECT_FALSE(turned(far)) << "its own lead is from x 148";
    ballAt(148);
    run(level, 200);
    EXPECT_TRUE(turned(far));
    EXPECT_NEAR(far->eulerAngles().x, 90, 1e-3f) << "settled on its target past its end";
}

// A stone with three falling "down" cues steps from the sky to 8, then 7 past x 11,
// then 5 past x 22, never back up.
TEST_F(TemplateLevelsD, Tmp2ofCh2StonesSinkInStages) {
    GameObject* c6 = scene().create("c6");
    c6->setPosition({30, 20, 0});
    level_script* level = make("tmp2ofCh2");
    level->setUp();
    const struct {
        float x, y;
    } path[] = {{1, 20}, {2, 8}, {10.9f, 8}, {11, 7}, {21.9f, 7}, {22, 5}, {100, 5}};
    for (const auto& p : path) {
        SCOPED_TRACE("x " + std::to_string(p.x));
        ballAt(p.x);
        run(level, 2000);
        EXPECT_FLOAT_EQ(c6->position().y, p.y);
    }
}

TEST_F(TemplateLevelsD, Tmp15SetsItsMarkerOnlyOnceWon) {
    level_script* level = make("tmp15");
    level->setUp();
    ballAt(116.9f);
    run(level);
    EXPECT_FALSE(prefs().hasKey("ach_unf3"));
    ballAt(117);
    run(level);
    EXPECT_EQ(prefs().getInt("ach_unf3"), 1);
}

// Both falling-bridge scenes give the ball as `Ball`; the class follows that object.
TEST_F(TemplateLevelsD, TheBallSpelledBallIsTheOneThatWins) {
    for (const char* cls : {"tmp1ofCh2", "tmp2ofCh2"}) {
        SCOPED_TRACE(cls);
        GameObject* other = scene().create(std::string("runner ") + cls);
        other->addComponent<ball_script>();
        level_script* level = make(cls);
        bind(level, "Ball", other->name());
        level->setUp();
        ballAt(500);  // the object named "ball" is far past the line
        other->setPosition({10, 0.5f, 0});
        run(level);
        EXPECT_FALSE(ball_script::victory);
        other->setPosition({120, 0.5f, 0});
        run(level);
        EXPECT_TRUE(ball_script::victory);
        ball_script::victory = false;
    }
}

}  // namespace
