// Trails record where their object went; points expire by the frame time.
#include <gtest/gtest.h>

#include "platform/render/render_world.h"
#include "platform/render/trail_renderer.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class TrailTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        obj = scene().create("ball");
        trail = obj->addComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    // Moves the object 0.2 along x and runs one frame of 1/60 s, n times.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            obj->setPosition(obj->position() + Vec3{0.2f, 0, 0});
            frames(1);
        }
    }
    GameObject* obj = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, PointsOlderThanTheTrailTimeExpire) {
    run(60);
    // One point a frame, none older than 0.5 s.
    EXPECT_NEAR(trail->positionCount(), 30, 1);
    for (const TrailPoint& p : trail->points()) EXPECT_LT(p.age, trail->time);
    // Oldest first, the newest where the object is.
    EXPECT_LT(trail->points().front().position.x, trail->points().back().position.x);
    EXPECT_FLOAT_EQ(trail->points().back().position.x, obj->position().x);

    trail->emitting = false;
    run(29);
    EXPECT_GT(trail->positionCount(), 0);
    run(3);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, AStillObjectAddsNoPointsUntilItMovesFarEnough) {
    frames(1);
    ASSERT_EQ(trail->positionCount(), 1);
    frames(10);
    EXPECT_EQ(trail->positionCount(), 1);
    obj->setPosition({0.05f, 0, 0});  // under minVertexDistance
    frames(1);
    EXPECT_EQ(trail->positionCount(), 1);
    obj->setPosition({0.15f, 0, 0});
    frames(1);
    EXPECT_EQ(trail->positionCount(), 2);
}

TEST_F(TrailTest, SwitchedOffTheTrailIsHiddenAndForgetsItsPoints) {
    run(10);
    ASSERT_GT(trail->positionCount(), 0);
    EXPECT_EQ(renderWorld().trails.size(), 1u);
    trail->setEnabled(false);
    EXPECT_EQ(renderWorld().trails.size(), 0u);
    EXPECT_EQ(trail->positionCount(), 0);
    // Far away meanwhile; switched on again it starts there, without a streak.
    obj->setPosition({100, 0, 0});
    trail->setEnabled(true);
    frames(1);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_FLOAT_EQ(trail->points()[0].position.x, 100.0f);
}

TEST_F(TrailTest, ClearDropsEveryPoint) {
    run(10);
    trail->clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, GradientRunsHeadToTailAndWidthNarrows) {
    trail->colorGradient = Gradient::fromColors({{0, 1, 1, 1}, {1, 0, 1, 0}});
    trail->startWidth = 1.0f;
    trail->endWidth = 0.2f;
    EXPECT_EQ(trail->colorAt(0), (Color{0, 1, 1, 1}));
    EXPECT_EQ(trail->colorAt(1), (Color{1, 0, 1, 0}));
    EXPECT_FLOAT_EQ(trail->widthAt(0.5f), 0.6f);
    EXPECT_FLOAT_EQ(trail->widthAt(2.0f), 0.2f);
}

}  // namespace
