// Template-series classes of the second block, driven step by step by hand: a ball object
// with ball_script (its own steps never run here), a camera with the run camera script,
// and the level's script on another object. Each class's victory x and cue objects, then
// each mechanism beyond the tables: the speed change and frictions, the camera distance,
// the camera lock and the deep band, the end marker, the fields each class takes from
// its scene object, and the empty class.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_script.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/social/game_services.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "support/engine_fixture.h"
#include "support/level_class_fixture.h"

using namespace zorv;

namespace {

class TemplateLevelBTest : public test::LevelClassTest {
protected:
    void SetUp() override {
        LevelClassTest::SetUp();
        addCamera();
    }
};

using test::words;

TEST_F(TemplateLevelBTest, EveryClassWinsAtItsVictoryXAndCuesItsObjects) {
    const struct {
        const char* cls;
        float victoryX;
        const char* objects;  // the objects the cues name, in order of first use
    } classes[] = {
        {"tmp5", 175, "T c3 c8 c9 c10 c11 c12 c13 c15 c17 c18 c19 c20 c21 c24 c23 c25 c26 c27 cb5 cs4"},
        {"tmp16", 198, "T"},
        {"tmp7", 275.5f, "T c34 c3 c5 c9 c17 c25 c28 c29"},
        {"tmp2", 142, "T c7 c8 c9 c12 c11 c10 c16 c17 c18 c31 c32 c33"},
        {"tmp4", 93, "T"},
        {"tmp23", 54, "T"},
        {"tmp27", 69.39f, ""},
        {"tmp28", 32.13f, ""},
    };
    for (const auto& c : classes) expectClass(c.cls, c.victoryX, c.objects);
}

TEST_F(TemplateLevelBTest, Tmp5SpeedsUpJustPastX144AndKeepsTheSpeed) {
    level_script* level = load("tmp5");
    const struct {
        float x;
        float speed;
    } path[] = {{100, 8}, {144, 8}, {std::nextafter(144.0f, 1e9f), 20}, {170, 20}, {120, 20}};
    for (const auto& p : path) {
        SCOPED_TRACE("x " + std::to_string(p.x));
        ballAt(p.x);
        level->physicsStep();
        EXPECT_EQ(bs->speed, p.speed);
    }
}

TEST_F(TemplateLevelBTest, Tmp5MakesThreeTrackPiecesFrictionless) {
    std::vector<Collider*> slippery, other;
    for (const char* n : {"c31", "c32", "c2"}) slippery.push_back(box(n, {10, 0, 0}, {1, 1, 1})->getComponent<Collider>());
    for (const char* n : {"c3", "c30"}) other.push_back(box(n, {10, 0, 0}, {1, 1, 1})->getComponent<Collider>());
    for (Collider* c : slippery) c->material().dynamicFriction = 0.6f;
    for (Collider* c : other) c->material().dynamicFriction = 0.6f;
    load("tmp5");
    for (Collider* c : slippery) EXPECT_EQ(c->material().dynamicFriction, 0);
    for (Collider* c : other) EXPECT_FLOAT_EQ(c->material().dynamicFriction, 0.6f);
}

TEST_F(TemplateLevelBTest, Tmp16HoldsTheCameraBackAndBandsAroundTheFloor) {
    level_script* level = load("tmp16");
    bs->groundH = 3;
    ballAt(50);
    level->physicsStep();
    EXPECT_FLOAT_EQ(cs->follow_distance, 4.3f);
    EXPECT_FLOAT_EQ(bs->minH, -7);
    EXPECT_FLOAT_EQ(bs->maxH, 9);
    cs->follow_distance = 3.15f;  // something else moved it: the next step puts it back
    bs->groundH = -2;
    level->physicsStep();
    EXPECT_FLOAT_EQ(cs->follow_distance, 4.3f);
    EXPECT_FLOAT_EQ(bs->minH, -12);
    EXPECT_FLOAT_EQ(bs->maxH, 4);
}

TEST_F(TemplateLevelBTest, Tmp2DropsTheBandsLowerEdgePastX20AndNeverLocksTheCamera) {
    level_script* level = load("tmp2");
    bs->minH = -6;
    bs->maxH = 10;
    const struct {
        float x;
        float minH;
    } path[] = {{5, -6}, {20, -6}, {std::nextafter(20.0f, 1e9f), -66}, {120, -66}};
    for (const auto& p : path) {
        SCOPED_TRACE("x " + std::to_string(p.x));
        cs->camera_lock = true;
        ballAt(p.x, -30);
        level->physicsStep();
        EXPECT_EQ(bs->minH, p.minH);
        EXPECT_EQ(bs->maxH, 10) << "the upper edge stays the ball's own";
        EXPECT_FALSE(cs->camera_lock);
    }
    // Paused: nothing is touched.
    bs->paused = true;
    cs->camera_lock = true;
    level->physicsStep();
    EXPECT_TRUE(cs->camera_lock);
}

// The victory test reads the ball's x before the step's cues: a ball carried past the
// victory x by a cue in this step has not won yet; it wins on the next step.
TEST_F(TemplateLevelBTest, Tmp2VictoryReadsTheXFromBeforeTheCues) {
    GameObject* lift = scene().create("c7");  // moves right from x 27 toward 33
    lift->setPosition({20, 0, 0});
    level_script* level = load("tmp2");
    ballObj->setParent(lift);
    ballObj->setPosition({std::nextafter(142.0f, -1e9f), 0.5f, 0});
    level->physicsStep();
    EXPECT_GT(ballObj->position().x, 142) << "the cue carried the ball past the end";
    EXPECT_FALSE(ball_script::victory);
    level->physicsStep();
    EXPECT_TRUE(ball_script::victory);
}

TEST_F(TemplateLevelBTest, Tmp4MarksItsEndOnlyOnceItIsReached) {
    level_script* level = load("tmp4");
    ballAt(std::nextafter(93.0f, -1e9f));
    level->physicsStep();
    EXPECT_FALSE(prefs().hasKey("ach_unf2"));
    ballAt(93);
    level->physicsStep();
    EXPECT_EQ(prefs().getInt("ach_unf2"), 1);
    EXPECT_FALSE(prefs().hasKey("ach_unf1"));
    EXPECT_FALSE(prefs().hasKey("ach_unf3"));
}

TEST_F(TemplateLevelBTest, ClassesTakeOnlyTheirOwnFieldsFromTheScene) {
    const struct {
        const char* cls;
        bool ball, cam;
    } cases[] = {
        {"tmp5", true, true}, {"tmp2", true, true}, {"tmp23", true, false},
        {"tmp27", false, false}, {"tmp28", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(hasField(c.cls, "ball"), c.ball);
        EXPECT_EQ(hasField(c.cls, "cam"), c.cam);
    }
}

TEST_F(TemplateLevelBTest, Tmp27AndTmp28FindTheirBallByName) {
    for (const char* cls : {"tmp27", "tmp28"}) {
        SCOPED_TRACE(cls);
        ball_script::victory = false;
        level_script* level = load(cls);
        ballAt(100);
        level->physicsStep();
        EXPECT_TRUE(ball_script::victory);
    }
}

TEST_F(TemplateLevelBTest, P23IsAnEmptyScript) {
    const ComponentType* t = ComponentRegistry::instance().find("p23");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isScript);
    EXPECT_TRUE(t->fields.empty());
    GameObject* o = scene().create("empty level");
    auto made = ComponentRegistry::instance().create("p23");
    auto* c = dynamic_cast<Script*>(made.get());
    ASSERT_NE(c, nullptr);
    o->attach(std::move(made));
    EXPECT_EQ(dynamic_cast<level_script*>(c), nullptr) << "not a level: it never sets victory";
    ballAt(1000);
    c->setUp();
    c->physicsStep();
    c->update();
    EXPECT_FALSE(ball_script::victory);
}

}  // namespace
