// Template classes tmp8, tmp13, tmp14, tmp17 and tmp24: their victory x and cue objects,
// the bands, the growth led by each object's own x, the ball found by name, and the
// two-ball level played through the real ball controllers (both jump on one tap, either
// death ends the run for both, counted once, both held in the absolute band).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_script.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/social/game_services.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "support/engine_fixture.h"
#include "support/level_class_fixture.h"

using namespace zorv;

namespace {

// The level script driven by hand: a ball object with ball_script whose own steps never run.
class TemplateCTest : public test::LevelClassTest {};

using test::words;

TEST_F(TemplateCTest, EachClassWinsAtItsVictoryXAndCuesItsObjects) {
    const struct {
        const char* cls;
        float victoryX;
        const char* objects;
    } classes[] = {
        {"tmp8", 241,
         "T T2 c2 c4 c5 c6 c8 c9 c11 c12 c13 c14 c15 c18 c16 c19 c20 c21 c22 c23 c24 c25 c26 c27 c28 c29 c31 c32 "
         "c34 c35 c57 c58 c59 c60 c61 c37 c38 c39 c40 c41 c42 c43 c44 c45 c46 c47 c48 c49 c50 c51 c52 c53 c54"},
        {"tmp13", 197, "T T2 c2 c4 c6 c7 c8 c10 c11 c12 c13 c16 c17 c41 c21"},
        {"tmp14", 178.5f,
         "T c3 c32 c33 c5 c6 c10 c12 g5 s3 g6 c11 c15 b0 g14 g9 g7 c17 c21 c46 g12 g15 g10 c31 g11 c45"},
        {"tmp17", 170, "T"},
        {"tmp24", 74.5f, ""},
    };
    for (const auto& c : classes) expectClass(c.cls, c.victoryX, c.objects);
}

TEST_F(TemplateCTest, SpotRowsOfTheMoveTables) {
    auto row = [&](const char* cls, size_t i) { return make(cls)->design().cues.at(i); };
    const struct {
        Cue got;
        const char* object;
        const char* dir;
        float target, start, speed;
    } rows[] = {
        {row("tmp13", 5), "c7", "top", -8, 7.2f, 20},
        {row("tmp13", 14), "c21", "top", 7, 106, 15},
        {row("tmp14", 6), "c10", "left", 38.5f, 31, 17},
        {row("tmp14", 14), "g14", "top", 14, 39, 40},
        {row("tmp14", 25), "c45", "down", -1, 88, 15},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.object);
        EXPECT_EQ(r.got.kind, Cue::Kind::Move);
        EXPECT_STREQ(r.got.object, r.object);
        EXPECT_STREQ(r.got.dir, r.dir);
        EXPECT_FLOAT_EQ(r.got.target, r.target);
        EXPECT_FLOAT_EQ(r.got.start, r.start);
        EXPECT_FLOAT_EQ(r.got.speed, r.speed);
    }
}

TEST_F(TemplateCTest, BandsFollowTheFloorOrAreAbsolute) {
    constexpr float kUntouched = kNoBand;
    const struct {
        const char* cls;
        float minH, maxH;  // with the ball's floor at y 2
    } cases[] = {
        {"tmp13", -4, 8},
        {"tmp14", -10, 12},
        {"tmp17", -10, 10},  // absolute: the floor does not matter
        {"tmp8", kUntouched, kUntouched},
        {"tmp24", kUntouched, kUntouched},
    };
    for (const auto& c : cases) expectBandAt(c.cls, 30, c.minH, c.maxH);
}

// Each growth starts 13 units before its object's x (read on every step, so an object that
// moves takes its start along) and stops at the object's own target.
TEST_F(TemplateCTest, Tmp8GrowthIsLedByTheObjectsOwnX) {
    GameObject* c6 = scene().create("c6");  // grows to y scale 5
    c6->setPosition({50, 0, 0});
    c6->setLocalScale({1, 1, 1});
    level_script* level = make("tmp8");
    level->setUp();
    const float perStep = 30.0f / 400;
    const struct {
        float objectX, ballX;
        int steps;
        float scaleY;  // after the steps, from 1
    } cases[] = {
        {50, std::nextafter(37.0f, 0.0f), 5, 1},
        {50, 37, 4, 1 + 4 * perStep},
        {60, 46.9f, 5, 1},  // moved on: 13 before 60 is 47
        {60, 47, 1, 1 + perStep},
        {50, 40, 200, 5},  // held at the target
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("object at " + std::to_string(c.objectX) + ", ball at " + std::to_string(c.ballX));
        c6->setPosition({c.objectX, 0, 0});
        c6->setLocalScale({1, 1, 1});
        ballAt(c.ballX);
        run(level, c.steps);
        EXPECT_NEAR(c6->localScale().y, c.scaleY, 1e-5f);
        EXPECT_FLOAT_EQ(c6->localScale().x, 1);
    }
}

// Whatever object the scene would hand it, tmp24 plays with the object named "ball": the
// class has no fields for a scene to set.
TEST_F(TemplateCTest, Tmp24FindsItsBallByName) {
    const ComponentType* type = ComponentRegistry::instance().find("tmp24");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->field("ball"), nullptr);
    EXPECT_EQ(type->field("cam"), nullptr);
    GameObject* decoy = scene().create("decoy");
    decoy->addComponent<ball_script>();
    decoy->setPosition({500, 0.5f, 0});
    level_script* level = make("tmp24");
    level->ball = decoy;
    level->setUp();
    run(level);
    EXPECT_FALSE(ball_script::victory) << "the decoy is past the end, the ball is not";
    ballAt(74.5f);
    run(level);
    EXPECT_TRUE(ball_script::victory);
}

// ---- two balls, through their own controllers ----

// Lane 1 at z 0, lane 2 at z 4; WALL1/WALL2 are the x of a wall in each lane (far away
// for none), END2 the x where lane 2's floor ends.
constexpr const char* kTwoBalls = R"({"objects": [
  {"name": "Main Camera", "position": [0, 3.65, -7], "components": [{"type": "Camera"}, {"type": "camera_script"}]},
  {"name": "floor1", "position": [40, -0.5, 0], "scale": [100, 1, 3], "components": [{"type": "BoxCollider"}]},
  {"name": "floor2", "position": [END2_HALF, -0.5, 4], "scale": [END2_FULL, 1, 3], "components": [{"type": "BoxCollider"}]},
  {"name": "wall1", "position": [WALL1, 2, 0], "scale": [1, 4, 3], "components": [{"type": "BoxCollider"}]},
  {"name": "wall2", "position": [WALL2, 2, 4], "scale": [1, 4, 3], "components": [{"type": "BoxCollider"}]},
  {"name": "NAME_A", "position": [0, 0.5, Z_A], "components": [
    {"type": "SphereCollider", "dynamicFriction": 0}, {"type": "RigidBody", "constraints": ["FreezeRotation"]},
    {"type": "ball_script", "speed": 8, "gravity": -43}]},
  {"name": "NAME_B", "position": [0, 0.5, Z_B], "components": [
    {"type": "SphereCollider", "dynamicFriction": 0}, {"type": "RigidBody", "constraints": ["FreezeRotation"]},
    {"type": "ball_script", "speed": 8, "gravity": -43}]},
  {"name": "level", "components": [{"type": "tmp17", "ball2": "ball2"}]}]})";

class TwoBallTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        c.write("build.json", R"({"scenes": ["menu", "two"]})");
        c.write("scenes/menu.json", R"({"objects": []})");
        materials().reset();
        c.use();
        prefs().setString("s", std::string(100, '7'));
        prefs().setInt("res_x", 1280);
        prefs().setInt("res_y", 720);
        setGameServices(nullptr);
    }
    void TearDown() override {
        materials().reset();
        ball_script::victory = false;
        EngineTest::TearDown();
    }
    // `swap` lists the second ball first in the scene, so its controller runs first.
    void load(float wall1, float wall2, float end2 = 90, bool swap = false) {
        std::string s = kTwoBalls;
        auto put = [&](const std::string& key, float v) { s.replace(s.find(key), key.size(), std::to_string(v)); };
        put("END2_HALF", end2 / 2 - 10);
        put("END2_FULL", end2 + 20);
        put("WALL1", wall1);
        put("WALL2", wall2);
        s.replace(s.find("NAME_A"), 6, swap ? "ball2" : "ball");
        s.replace(s.find("NAME_B"), 6, swap ? "ball" : "ball2");
        put("Z_A", swap ? 4 : 0);
        put("Z_B", swap ? 0 : 4);
        c.write("scenes/two.json", s);
        engine().loadSceneNow(1);
        step(60);  // past the scene-start fade
        b1 = find("ball")->getComponent<ball_script>();
        b2 = find("ball2")->getComponent<ball_script>();
    }
    void tap(int held = 1) {
        input().pressKey(Key::Space);
        step(held);
        input().releaseKey(Key::Space);
        step();
    }
    test::TempContent c;
    ball_script* b1 = nullptr;
    ball_script* b2 = nullptr;
};

TEST_F(TwoBallTest, OneTapStartsAndJumpsBothBallsAndTheCameraStaysHigher) {
    load(500, 500);
    tap();
    ASSERT_TRUE(b1->started);
    ASSERT_TRUE(b2->started);
    step(20);
    input().pressKey(Key::Space);
    step();
    input().releaseKey(Key::Space);
    EXPECT_GT(b1->rb->velocity().y, 5);
    EXPECT_GT(b2->rb->velocity().y, 5);
    EXPECT_FLOAT_EQ(find("Main Camera")->getComponent<camera_script>()->follow_distance, 4.3f);
}

// Either ball hitting a wall ends the run for both within a step, the death is counted
// once, and the scene reloads; the controllers' order in the scene does not matter.
TEST_F(TwoBallTest, EitherDeathEndsTheRunForBothAndCountsOnce) {
    const struct {
        const char* what;
        float wall1, wall2;
        bool swap;
    } cases[] = {
        {"first ball hits", 6, 500, false},
        {"second ball hits", 500, 6, false},
        {"second ball hits, its controller first", 500, 6, true},
        {"first ball hits, second's controller first", 6, 500, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        prefs().setInt("deaths", 0);
        prefs().setInt("d1", 0);
        load(k.wall1, k.wall2, 90, k.swap);
        tap();
        int n = 0;
        while (!b1->gameOver && !b2->gameOver && n < 300) step(), ++n;
        ASSERT_LT(n, 300);
        step();
        EXPECT_TRUE(b1->gameOver);
        EXPECT_TRUE(b2->gameOver);
        size_t loads = engine().loadHistory().size();
        step(150);
        EXPECT_GT(engine().loadHistory().size(), loads) << "the scene reloads";
        EXPECT_EQ(prefs().getInt("deaths"), 1);
        EXPECT_EQ(prefs().getInt("d1"), 1);
    }
}

// The band is [-10, 10] in absolute heights for both balls: the second ball falling off
// the end of its lane lives until it is below -10 (a band 6 below its floor would end the
// run at -6), and then both are dead.
TEST_F(TwoBallTest, BothBallsKeepTheAbsoluteBand) {
    load(500, 500, 12);
    tap();
    float lowestAlive = 0;
    int n = 0;
    while (!b1->gameOver && n < 400) {
        if (!b2->gameOver) lowestAlive = std::min(lowestAlive, find("ball2")->position().y);
        step(), ++n;
    }
    ASSERT_LT(n, 400);
    EXPECT_LT(lowestAlive, -9);
    EXPECT_GT(find("ball2")->position().y, -12);
    EXPECT_TRUE(b2->gameOver);
}

}  // namespace
