// The motion library, one operation at a time, called directly the way level scripts
// call it once per step: cues before, on and after their windows, the clamps onto the
// target, the exact values after N calls, and the words that do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/magic_moves.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class MagicMovesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ball = scene().create("ball");
        G = scene().create("G");
    }
    void ballAt(float x) { ball->setPosition({x, 0.5f, 0}); }
    // Angle differences on the circle, for read-back angles near the 0/360 seam.
    static float angleDiff(float a, float b) {
        float d = wrapDegrees(a - b);
        return d > 180 ? 360 - d : d;
    }

    GameObject* ball = nullptr;
    GameObject* G = nullptr;
};

// ---- the linear family: move, windowed move, move2, change_scale ----

enum class Op { Move, Window, Move2, Scale };

struct LinearCase {
    const char* what;
    Op op;
    const char* dir;
    Vec3 from;  // position (scale for Scale)
    float target, start, end, speed;
    float ballX;
    int calls;
    Vec3 expected;
};

void call(const LinearCase& c, GameObject* ball, GameObject* G) {
    switch (c.op) {
        case Op::Move: magic_moves::move(ball, G, c.dir, c.target, c.start, c.speed); break;
        case Op::Window: magic_moves::move(ball, G, c.dir, c.target, c.start, c.end, c.speed); break;
        case Op::Move2: magic_moves::move2(ball, G, c.dir, c.target, c.start, c.speed); break;
        case Op::Scale: magic_moves::change_scale(ball, G, c.dir, c.target, c.start, c.speed); break;
    }
}

TEST_F(MagicMovesTest, LinearStepTable) {
    // Speeds 100, 200 and 400 give steps of exactly 0.25, 0.5 and 1 unit per call.
    const LinearCase cases[] = {
        // cue: plain move acts from start on, with no upper bound
        {"before the cue", Op::Move, "top", {0, 0, 0}, 3.1f, 10, 0, 100, 9.99f, 5, {0, 0, 0}},
        {"on the cue", Op::Move, "top", {0, 0, 0}, 3.1f, 10, 0, 100, 10, 1, {0, 0.25f, 0}},
        {"far past the cue", Op::Move, "top", {0, 0, 0}, 3.1f, 10, 0, 100, 5000, 4, {0, 1, 0}},
        // 12 calls reach 3.0, the 13th is clamped to 3.1 and later calls do nothing
        {"12 calls", Op::Move, "top", {0, 0, 0}, 3.1f, 10, 0, 100, 20, 12, {0, 3, 0}},
        {"13 calls clamp", Op::Move, "top", {0, 0, 0}, 3.1f, 10, 0, 100, 20, 13, {0, 3.1f, 0}},
        {"at rest on target", Op::Move, "top", {0, 0, 0}, 3.1f, 10, 0, 100, 20, 40, {0, 3.1f, 0}},
        // every word, one call, the other axes untouched
        {"down", Op::Move, "down", {1, 2, 3}, -10, 0, 0, 200, 1, 1, {1, 1.5f, 3}},
        {"right", Op::Move, "right", {1, 2, 3}, 10, 0, 0, 200, 1, 1, {1.5f, 2, 3}},
        {"left", Op::Move, "left", {1, 2, 3}, -10, 0, 0, 200, 1, 1, {0.5f, 2, 3}},
        {"in", Op::Move, "in", {1, 2, 3}, 10, 0, 0, 200, 1, 1, {1, 2, 3.5f}},
        {"out", Op::Move, "out", {1, 2, 3}, -10, 0, 0, 200, 1, 1, {1, 2, 2.5f}},
        {"out clamps from above", Op::Move, "out", {1, 2, 3}, 2.2f, 0, 0, 400, 1, 3, {1, 2, 2.2f}},
        // never away from the target, never off the target, unknown words
        {"top, target below", Op::Move, "top", {0, 5, 0}, 1, 0, 0, 100, 50, 10, {0, 5, 0}},
        {"left, target to the right", Op::Move, "left", {5, 0, 0}, 9, 0, 0, 100, 50, 10, {5, 0, 0}},
        {"exactly on target", Op::Move, "down", {0, 2, 0}, 2, 0, 0, 100, 50, 10, {0, 2, 0}},
        {"capitalised word", Op::Move, "Top", {0, 0, 0}, 5, 0, 0, 100, 50, 3, {0, 0, 0}},
        {"scale word on move", Op::Move, "xhigh", {0, 0, 0}, 5, 0, 0, 100, 50, 3, {0, 0, 0}},
        // windowed move: both bounds inclusive
        {"window: before start", Op::Window, "right", {0, 0, 0}, 5, 10, 20, 100, 9.99f, 3, {0, 0, 0}},
        {"window: at start", Op::Window, "right", {0, 0, 0}, 5, 10, 20, 100, 10, 1, {0.25f, 0, 0}},
        {"window: at end", Op::Window, "right", {0, 0, 0}, 5, 10, 20, 100, 20, 1, {0.25f, 0, 0}},
        {"window: past end", Op::Window, "right", {0, 0, 0}, 5, 10, 20, 100, 20.01f, 3, {0, 0, 0}},
        {"window: clamps", Op::Window, "top", {0, 0, 0}, 0.6f, 10, 20, 200, 15, 5, {0, 0.6f, 0}},
        // move2: the cue is the object's x minus the lead
        {"move2: short of the lead", Op::Move2, "top", {50, 0, 0}, 5, 10, 0, 100, 39.99f, 3, {50, 0, 0}},
        {"move2: at the lead", Op::Move2, "top", {50, 0, 0}, 5, 10, 0, 100, 40, 2, {50, 0.5f, 0}},
        // moving away from the ball shifts the cue: after one step it is 40.25
        {"move2: right outruns its cue", Op::Move2, "right", {50, 0, 0}, 60, 10, 0, 100, 40, 5, {50.25f, 0, 0}},
        {"move2: left keeps its cue", Op::Move2, "left", {50, 0, 0}, 49, 10, 0, 100, 40, 3, {49.25f, 0, 0}},
        // change_scale on the local scale
        {"scale: before the cue", Op::Scale, "xhigh", {1, 1, 1}, 2, 10, 0, 100, 9, 3, {1, 1, 1}},
        {"xhigh", Op::Scale, "xhigh", {1, 1, 1}, 2, 10, 0, 100, 10, 1, {1.25f, 1, 1}},
        {"xlow", Op::Scale, "xlow", {1, 1, 1}, 0, 10, 0, 100, 10, 1, {0.75f, 1, 1}},
        {"yhigh", Op::Scale, "yhigh", {1, 1, 1}, 2, 10, 0, 100, 10, 1, {1, 1.25f, 1}},
        {"ylow", Op::Scale, "ylow", {1, 1, 1}, 0, 10, 0, 100, 10, 1, {1, 0.75f, 1}},
        {"zhigh", Op::Scale, "zhigh", {1, 1, 1}, 2, 10, 0, 100, 10, 1, {1, 1, 1.25f}},
        {"zlow", Op::Scale, "zlow", {1, 1, 1}, 0, 10, 0, 100, 10, 1, {1, 1, 0.75f}},
        {"scale: clamps", Op::Scale, "yhigh", {1, 1, 1}, 1.6f, 10, 0, 200, 30, 4, {1, 1.6f, 1}},
        {"scale: low clamps at 0", Op::Scale, "zlow", {1, 1, 0.3f}, 0, 10, 0, 400, 30, 2, {1, 1, 0}},
        {"scale: high, target below", Op::Scale, "xhigh", {2, 1, 1}, 1, 10, 0, 100, 30, 3, {2, 1, 1}},
        {"move word on scale", Op::Scale, "top", {1, 1, 1}, 2, 10, 0, 100, 30, 3, {1, 1, 1}},
    };
    for (const LinearCase& c : cases) {
        SCOPED_TRACE(c.what);
        G->setLocalScale({1, 1, 1});
        G->setPosition({0, 0, 0});
        if (c.op == Op::Scale)
            G->setLocalScale(c.from);
        else
            G->setPosition(c.from);
        ballAt(c.ballX);
        for (int i = 0; i < c.calls; ++i) call(c, ball, G);
        Vec3 got = c.op == Op::Scale ? G->localScale() : G->position();
        // Clamped values are the target exactly; the others are sums of exact steps.
        EXPECT_EQ(got, c.expected) << got.x << " " << got.y << " " << got.z;
    }
}

TEST_F(MagicMovesTest, WindowedMoveStopsShortForGoodOncePastTheEnd) {
    ballAt(10);
    for (int i = 0; i < 3; ++i) magic_moves::move(ball, G, "top", 5, 10, 12, 100);
    EXPECT_EQ(G->position().y, 0.75f);
    ballAt(12.5f);
    for (int i = 0; i < 50; ++i) magic_moves::move(ball, G, "top", 5, 10, 12, 100);
    EXPECT_EQ(G->position().y, 0.75f);
}

TEST_F(MagicMovesTest, MoveIsWorldPositionUnderAMovedParent) {
    GameObject* parent = scene().create("parent");
    parent->setPosition({0, 10, 0});
    G->setParent(parent, false);  // world y 10
    ballAt(0);
    for (int i = 0; i < 10; ++i) magic_moves::move(ball, G, "top", 11, 0, 200);
    EXPECT_FLOAT_EQ(G->position().y, 11);
    EXPECT_FLOAT_EQ(G->localPosition().y, 1);
}

TEST_F(MagicMovesTest, MissingObjectsDoNothing) {
    ballAt(100);
    magic_moves::move(nullptr, G, "top", 5, 0, 100);
    magic_moves::move(ball, nullptr, "top", 5, 0, 100);
    magic_moves::move(ball, nullptr, "top", 5, 0, 10, 100);
    magic_moves::move2(ball, nullptr, "top", 5, 0, 100);
    magic_moves::change_scale(nullptr, G, "xhigh", 5, 0, 100);
    magic_moves::rotate(ball, nullptr, "cl", 90, 0, 0, 10);
    magic_moves::popText(ball, static_cast<GameObject*>(nullptr), 0, 200);
    magic_moves::popText(ball, static_cast<Component*>(nullptr), 0, 200);
    magic_moves::change_gravity(ball, nullptr, "top", 0, 10, 0, 200, 1);
    magic_moves::rotateCam(ball, nullptr, "top", 0, 0, 200, 1);
    magic_moves::change_fov(nullptr, "increase", 90, 100);
    EXPECT_EQ(G->position(), Vec3::zero());
    EXPECT_EQ(G->localScale(), Vec3::one());
}

// ---- rotate ----

TEST_F(MagicMovesTest, RotateStepsPerWord) {
    // speed 39.5 turns 1 degree per call.
    struct Case {
        const char* dir;
        Vec3 from;
        Vec3 expected;  // angles after one call
    };
    const Case cases[] = {
        {"cl", {0, 0, 100}, {0, 0, 99}},
        {"ncl", {0, 0, 100}, {0, 0, 101}},
        {"ncl", {30, 0, 10}, {0, 0, 11}},     // the other angles are set to 0
        {"cl", {0, 0, 0.5f}, {0, 0, 359.5f}}, // across the seam
        {"ycl", {0, 100, 0}, {0, 101, 0}},
        {"yncl", {0, 100, 0}, {0, 99, 0}},
        {"yncl", {0, 100, 40}, {0, 99, 0}},
        {"xncl", {10, 0, 0}, {11, 0, 0}},
        {"xcl", {10, 0, 0}, {9, 0, 0}},
        {"spin", {0, 0, 100}, {0, 0, 100}},   // unknown word
    };
    ballAt(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        G->setEulerAngles(c.from);
        magic_moves::rotate(ball, G, c.dir, 200, 0, 10, 39.5f);
        Vec3 e = G->eulerAngles();
        EXPECT_NEAR(angleDiff(e.x, c.expected.x), 0, 1e-3);
        EXPECT_NEAR(angleDiff(e.y, c.expected.y), 0, 1e-3);
        EXPECT_NEAR(angleDiff(e.z, c.expected.z), 0, 1e-3);
    }
}

TEST_F(MagicMovesTest, RotateXTurnsAboutTheObjectsOwnAxisKeepingItsYaw) {
    G->setEulerAngles({0, 90, 0});
    ballAt(5);
    magic_moves::rotate(ball, G, "xncl", 200, 0, 10, 395);  // 10 degrees
    Quat expected = Quat::fromEuler({0, 90, 0}) * Quat::axisAngle({1, 0, 0}, 10);
    Vec3 v = G->rotation().rotate({0, 0, 1});
    Vec3 w = expected.rotate({0, 0, 1});
    EXPECT_NEAR(v.x, w.x, 1e-5);
    EXPECT_NEAR(v.y, w.y, 1e-5);
    EXPECT_NEAR(v.z, w.z, 1e-5);
    EXPECT_NEAR(G->eulerAngles().y, 90, 1e-3);
}

TEST_F(MagicMovesTest, RotateBeforeStartDoesNothing) {
    G->setEulerAngles({20, 0, 100});
    ballAt(-0.01f);
    magic_moves::rotate(ball, G, "ncl", 0, 0, 10, 39.5f);
    EXPECT_NEAR(G->eulerAngles().x, 20, 1e-3);
    EXPECT_NEAR(G->eulerAngles().z, 100, 1e-3);
}

TEST_F(MagicMovesTest, RotateSpinsThroughTargetBeforeEndAndSettlesAfter) {
    // target -90 aims at 270; 1 degree per call.
    G->setEulerAngles({0, 0, 272.5f});
    ballAt(5);
    for (int i = 0; i < 10; ++i) magic_moves::rotate(ball, G, "cl", -90, 0, 10, 39.5f);
    EXPECT_NEAR(G->eulerAngles().z, 262.5f, 1e-3);  // went through 270 without stopping

    // Past the end it keeps turning the way of "cl" all the way round, and settles on the
    // first call that finds it strictly within 3 degrees of 270.
    ballAt(10);
    int calls = 0;
    while (std::abs(G->eulerAngles().z - 270) > 1e-3f && calls < 1000) {
        magic_moves::rotate(ball, G, "cl", -90, 0, 10, 39.5f);
        ++calls;
    }
    // 262.5 -> 0 -> 360 -> 272.5 is 350 steps, then the settling call.
    EXPECT_EQ(calls, 351);
    for (int i = 0; i < 20; ++i) magic_moves::rotate(ball, G, "cl", -90, 0, 10, 39.5f);
    EXPECT_NEAR(G->eulerAngles().z, 270, 1e-3);
}

TEST_F(MagicMovesTest, RotateSettleWindowIsStrictAndSetsTheOtherAnglesToZero) {
    // speed 3.95 turns 0.1 degree per call.
    struct Case {
        const char* dir;
        Vec3 from;
        float target;
        Vec3 expected;
    };
    const Case cases[] = {
        {"ncl", {0, 0, 47.5f}, 50, {0, 0, 50}},    // 2.5 short: settles
        {"ncl", {0, 0, 46.5f}, 50, {0, 0, 46.6f}}, // 3.5 short: one more step
        {"cl", {0, 0, 52.5f}, 50, {0, 0, 50}},     // beyond it by 2.5, either side counts
        {"ycl", {0, 48, 0}, 50, {0, 50, 0}},
        {"xncl", {48, 30, 0}, 50, {50, 0, 0}},     // settling also clears yaw and roll
        // no wrap-around: 359 is 359 away from 0, so it keeps turning
        {"ncl", {0, 0, 359}, 0, {0, 0, 359.1f}},
    };
    ballAt(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        G->setEulerAngles(c.from);
        magic_moves::rotate(ball, G, c.dir, c.target, 0, 10, 3.95f);
        Vec3 e = G->eulerAngles();
        EXPECT_NEAR(angleDiff(e.x, c.expected.x), 0, 1e-3);
        EXPECT_NEAR(angleDiff(e.y, c.expected.y), 0, 1e-3);
        EXPECT_NEAR(angleDiff(e.z, c.expected.z), 0, 1e-3);
    }
}

// ---- popText ----

TEST_F(MagicMovesTest, PopTextLeavesTheLabelAloneOnTheBounds) {
    for (float x : {4.0f, 15.0f}) {
        G->setLocalScale({0.5f, 0.5f, 0.5f});
        ballAt(x);
        magic_moves::popText(ball, G, 4, 15);
        EXPECT_EQ(G->localScale(), (Vec3{0.5f, 0.5f, 0.5f})) << x;
    }
}

TEST_F(MagicMovesTest, PopTextGrowsFor41CallsAndShrinksFor42ThenSnapsToZero) {
    G->setLocalScale({0, 0, 0});
    ballAt(5);
    int grew = 0;
    for (int i = 0; i < 100; ++i) {
        float before = G->localScale().x;
        magic_moves::popText(ball, G, 4, 15);
        if (G->localScale().x != before) ++grew;
    }
    EXPECT_EQ(grew, 41);
    EXPECT_NEAR(G->localScale().x, 1.025f, 1e-5);
    EXPECT_EQ(G->localScale().y, G->localScale().x);
    EXPECT_EQ(G->localScale().z, G->localScale().x);

    ballAt(15.01f);
    for (int i = 0; i < 42; ++i) magic_moves::popText(ball, G, 4, 15);
    // The last shrinking step overshoots below 0 for one call...
    EXPECT_NEAR(G->localScale().x, -0.025f, 1e-5);
    magic_moves::popText(ball, G, 4, 15);
    // ...and the next call snaps it to 0, where it stays.
    EXPECT_EQ(G->localScale(), Vec3::zero());
    for (int i = 0; i < 10; ++i) magic_moves::popText(ball, G, 4, 15);
    EXPECT_EQ(G->localScale(), Vec3::zero());
}

TEST_F(MagicMovesTest, PopTextSnapsTinyScalesAndUsesTheScaleReadFirst) {
    struct Case {
        const char* what;
        float from, ballX;
        float expected;
    };
    const Case cases[] = {
        {"tiny, before the window", 0.005f, 0, 0},
        {"tiny, inside: snap then grow from the value read", 0.005f, 5, 0.03f},
        {"just at the snap bound", 0.01f, 0, 0.01f},
        {"before the window a shown label stays", 0.5f, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        G->setLocalScale({c.from, c.from, c.from});
        ballAt(c.ballX);
        magic_moves::popText(ball, G, 4, 15);
        EXPECT_FLOAT_EQ(G->localScale().x, c.expected);
    }
}

TEST_F(MagicMovesTest, PopTextTakesTheLabelComponent) {
    Text* label = G->addComponent<Text>();
    G->setLocalScale({0, 0, 0});
    ballAt(5);
    magic_moves::popText(ball, label, 4, 15);
    EXPECT_FLOAT_EQ(G->localScale().x, 0.025f);
}

// ---- change_gravity ----

class ChangeGravityTest : public MagicMovesTest {
protected:
    void SetUp() override {
        MagicMovesTest::SetUp();
        bs = ball->addComponent<ball_script>();
        bs->gravity = -43;
        cam = scene().create("Main Camera");
        cam->addComponent<Camera>();
        cs = cam->addComponent<camera_script>();
        cs->follow_distance = 3.15f;
        cam->setPosition({0, 4, -7});
        cam->setEulerAngles({20, 0, 0});
    }
    float pitch() const { return cam->eulerAngles().x; }

    ball_script* bs = nullptr;
    camera_script* cs = nullptr;
    GameObject* cam = nullptr;
};

TEST_F(ChangeGravityTest, FollowHandOverAroundTheStart) {
    // start 10, from 0, to 10: off in (9.5, 11.5), on again in (k, k + 0.1) with
    // k = 10 * 0.133 + 1.234 + 10 = 12.564. The window is [10, 10.5] so the main
    // effect does not get in the way.
    struct Case {
        float x;
        bool followBefore, followAfter;
    };
    const Case cases[] = {
        {9.5f, true, true},      // the lower bound is strict
        {9.51f, true, false},
        {10.25f, true, false},
        {11.49f, true, false},
        {11.5f, true, true},     // the upper bound is strict
        {12.56f, false, false},  // short of k
        {12.6f, false, true},
        {12.66f, false, true},
        {12.67f, false, false},  // past k + 0.1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The delay depends on the height of the flip, whichever way it goes.
        for (float from : {0.0f, 20.0f}) {
            cs->follow = c.followBefore;
            ballAt(c.x);
            magic_moves::change_gravity(ball, cam, "top", from, 10, 10, 10.5f, 1);
            EXPECT_EQ(cs->follow, c.followAfter) << "from " << from;
        }
    }
}

TEST_F(ChangeGravityTest, OutsideTheWindowNothingButTheHandOver) {
    for (float x : {9.99f, 12.01f}) {
        ballAt(x);
        magic_moves::change_gravity(ball, cam, "top", 0, 10, 10, 12, 1);
        EXPECT_EQ(bs->gravity, -43);
        EXPECT_FALSE(cs->gravity_inverse);
        EXPECT_NEAR(pitch(), 20, 1e-4);
        EXPECT_EQ(cam->position(), (Vec3{0, 4, -7}));
    }
}

TEST_F(ChangeGravityTest, TopWithSpeed15ReachesTheGoalsInOneCall) {
    cam->setEulerAngles({20, 10, 0});
    ballAt(10);  // on the start bound
    magic_moves::change_gravity(ball, cam, "top", 0, 10, 10, 12, 15);
    EXPECT_EQ(bs->gravity, 43);
    EXPECT_TRUE(cs->gravity_inverse);
    EXPECT_NEAR(pitch(), 340, 1e-3);               // looking 20 degrees up
    EXPECT_NEAR(cam->eulerAngles().y, 10, 1e-3);   // yaw kept
    EXPECT_NEAR(cam->position().y, 10 - (3.15f + 0.85f), 1e-5);
    EXPECT_EQ(cam->position().x, 0);
    EXPECT_EQ(cam->position().z, -7);
}

TEST_F(ChangeGravityTest, DownWithSpeed15FromTheCeilingSide) {
    bs->gravity = 43;
    cs->gravity_inverse = true;
    cam->setEulerAngles({340, 0, 0});
    cam->setPosition({0, 6, -7});
    ballAt(12);  // on the end bound
    magic_moves::change_gravity(ball, cam, "down", 10, 0, 10, 12, 15);
    EXPECT_EQ(bs->gravity, -43);
    EXPECT_FALSE(cs->gravity_inverse);
    EXPECT_NEAR(pitch(), 20, 1e-3);  // by way of 380
    EXPECT_NEAR(cam->position().y, 0 + 3.15f + 0.85f, 1e-5);
}

TEST_F(ChangeGravityTest, SpeedOneMovesAFifteenthOfTheWayPerCall) {
    struct Case {
        const char* dir;
        float fromPitch, fromY, to;
        float pitch, y;  // after one call
    };
    const Case cases[] = {
        // top: pitch goal 340 (= -20 from 20), height goal to - 4
        {"top", 20, 4, 10, 20 - 40.0f / 15, 4 + 2.0f / 15},
        {"top", 350, 4, 10, 350 - 10.0f / 15, 4 + 2.0f / 15},
        // down: pitch goal 20 (= 380 from 340), height goal to + 4
        {"down", 340, 6, 0, 340 + 40.0f / 15, 6 - 2.0f / 15},
        {"down", 10, 6, 0, 10 + 10.0f / 15, 6 - 2.0f / 15},
    };
    ballAt(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + " " + std::to_string(c.fromPitch));
        cam->setEulerAngles({c.fromPitch, 0, 0});
        cam->setPosition({0, c.fromY, -7});
        magic_moves::change_gravity(ball, cam, c.dir, 0, c.to, 10, 12, 1);
        EXPECT_NEAR(angleDiff(pitch(), c.pitch), 0, 1e-3);
        EXPECT_NEAR(cam->position().y, c.y, 1e-5);
    }
}

TEST_F(ChangeGravityTest, RepeatedCallsConvergeOnTheGoals) {
    ballAt(11);
    for (int i = 0; i < 300; ++i) magic_moves::change_gravity(ball, cam, "top", 0, 10, 10, 12, 1);
    EXPECT_NEAR(angleDiff(pitch(), 340), 0, 1e-2);
    EXPECT_NEAR(cam->position().y, 6, 1e-3);
    for (int i = 0; i < 300; ++i) magic_moves::change_gravity(ball, cam, "down", 10, 0, 10, 12, 1);
    EXPECT_NEAR(angleDiff(pitch(), 20), 0, 1e-2);
    EXPECT_NEAR(cam->position().y, 4, 1e-3);
}

TEST_F(ChangeGravityTest, UnknownWordOnlyHandsOver) {
    ballAt(10);
    magic_moves::change_gravity(ball, cam, "up", 0, 10, 10, 12, 15);
    EXPECT_FALSE(cs->follow);
    EXPECT_EQ(bs->gravity, -43);
    EXPECT_FALSE(cs->gravity_inverse);
    EXPECT_NEAR(pitch(), 20, 1e-4);
}

TEST_F(ChangeGravityTest, WithoutTheScriptsNothingHappens) {
    GameObject* bare = scene().create("bare camera");
    bare->setEulerAngles({20, 0, 0});
    ballAt(10);
    magic_moves::change_gravity(ball, bare, "top", 0, 10, 10, 12, 15);
    EXPECT_NEAR(bare->eulerAngles().x, 20, 1e-4);
    EXPECT_EQ(bs->gravity, -43);

    GameObject* plainBall = scene().create("plain ball");
    plainBall->setPosition({10, 0, 0});
    magic_moves::change_gravity(plainBall, cam, "top", 0, 10, 10, 12, 15);
    EXPECT_NEAR(pitch(), 20, 1e-4);
    EXPECT_TRUE(cs->follow);
}

// ---- rotateCam ----

TEST_F(MagicMovesTest, RotateCamStopsInsideTheTwoDegreeBand) {
    // speed 3.95: one degree per call. target -20 aims at 340; "top" lowers the pitch.
    G->setEulerAngles({20.5f, 0, 0});
    ballAt(5);
    int calls = 0;
    float last = -1;
    while (calls < 200) {
        magic_moves::rotateCam(ball, G, "top", -20, 0, 10, 3.95f);
        ++calls;
        float p = G->eulerAngles().x;
        if (std::abs(p - last) < 1e-4f) break;
        last = p;
    }
    // 20.5 down to 341.5 is 39 steps; the 40th call finds it inside [338, 342].
    EXPECT_EQ(calls, 40);
    EXPECT_NEAR(G->eulerAngles().x, 341.5f, 1e-3);
}

TEST_F(MagicMovesTest, RotateCamTable) {
    struct Case {
        const char* what;
        const char* dir;
        float from, target, ballX;
        float expected;
    };
    const Case cases[] = {
        {"before the window", "down", 10, 40, -0.01f, 10},
        {"on start", "down", 10, 40, 0, 11},
        {"on end", "down", 10, 40, 10, 11},
        {"past the window", "down", 10, 40, 10.01f, 10},
        {"goes the way of the word, not the target", "down", 20.5f, 10, 5, 21.5f},
        {"top", "top", 30, 0, 5, 29},
        {"inside the band", "down", 38.5f, 40, 5, 38.5f},
        {"unknown word", "up", 10, 40, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        G->setEulerAngles({c.from, 15, 0});
        ballAt(c.ballX);
        magic_moves::rotateCam(ball, G, c.dir, c.target, 0, 10, 3.95f);
        EXPECT_NEAR(G->eulerAngles().x, c.expected, 1e-3);
        EXPECT_NEAR(G->eulerAngles().y, 15, 1e-3);  // yaw kept
    }
}

// ---- change_fov ----

TEST_F(MagicMovesTest, ChangeFovSteps) {
    struct Case {
        const char* dir;
        float from, target, speed;
        std::vector<float> after;  // field of view after each call
    };
    const Case cases[] = {
        {"decrease", 60, 50, 300, {57, 54, 51, 50, 50}},
        {"increase", 60, 61.5f, 100, {61, 61.5f, 61.5f}},
        {"increase", 70, 60, 100, {70, 70}},  // never away from the target
        {"decrease", 50, 50, 100, {50}},      // on the target
        {"widen", 60, 90, 100, {60}},
    };
    Camera* camera = G->addComponent<Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        camera->fieldOfView = c.from;
        for (float want : c.after) {
            magic_moves::change_fov(G, c.dir, c.target, c.speed);
            EXPECT_FLOAT_EQ(camera->fieldOfView, want);
        }
    }
    // An object without a camera is left alone.
    magic_moves::change_fov(ball, "increase", 90, 100);
}

// ---- colour helpers ----

TEST_F(MagicMovesTest, BlendHelpersClampTheirFactor) {
    Material a("a"), b("b"), out("out");
    a.color = {0, 0, 0, 1};
    b.color = {1, 0.5f, 0, 1};
    a.emission = Color::black();
    b.emission = {0, 0, 1, 1};
    struct Case {
        float t;
        float r;
    };
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{3, 1}}) {
        magic_moves::blendMaterial(&out, &a, &b, c.t);
        EXPECT_FLOAT_EQ(out.color.r, c.r) << c.t;
        EXPECT_FLOAT_EQ(out.emission.b, c.r) << c.t;
        EXPECT_FLOAT_EQ(magic_moves::blendColor(a.color, b.color, c.t).g, c.r * 0.5f) << c.t;
    }
    magic_moves::blendMaterial(&out, nullptr, &b, 1);  // a missing look leaves it alone
    EXPECT_FLOAT_EQ(out.color.r, 1);

    Camera* camera = G->addComponent<Camera>();
    magic_moves::setBackground(G, {0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(camera->backgroundColor, (Color{0.2f, 0.3f, 0.4f, 1}));
    magic_moves::blendBackground(G, Color::black(), Color::white(), 7);
    EXPECT_EQ(camera->backgroundColor, Color::white());
    magic_moves::blendBackground(G, Color::black(), Color::white(), -2);
    EXPECT_EQ(camera->backgroundColor, Color::black());
    magic_moves::setBackground(ball, Color::white());  // no camera: nothing
}

}  // namespace
