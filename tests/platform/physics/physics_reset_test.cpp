// PhysicsWorld::reset: refused while anything is in the world, and a reset world works.
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "support/engine_fixture.h"

using namespace zorv;

class PhysicsReset : public zorv::test::EngineTest {};

TEST_F(PhysicsReset, IsRefusedWhileACollidersOrBodyIsRegisteredAndTheWorldKeepsWorking) {
    GameObject* floor = box("floor", {0, -0.5f, 0}, {10, 1, 10});
    ASSERT_EQ(physics().colliderCount(), 1u);
    EXPECT_FALSE(physics().reset());
    // A refused reset must leave the floor registered: its top is at y 0 (centre -0.5, height 1),
    // so the ray from y 2 meets it well within length 5.
    EXPECT_TRUE(physics().raycast({0, 2, 0}, {0, -1, 0}, 5));

    GameObject* ball = scene().create("ball");
    ball->setPosition({0, 3, 0});
    ball->addComponent<SphereCollider>();
    auto* rb = ball->addComponent<RigidBody>();
    (void)rb;
    EXPECT_FALSE(physics().reset());
    destroy(floor);
    step();
    EXPECT_FALSE(physics().reset()) << "the ball is still in the world";
}

TEST_F(PhysicsReset, AFreshWorldTakesNewCollidersAndBodiesAndRunsTheSameAsTheFirst) {
    // Builds the same scene on each call and returns the ball's position after each of 60 steps,
    // so both worlds get identical input.
    auto drop = [this] {
        box("floor", {0, -0.5f, 0}, {10, 1, 10});
        box("step", {0.7f, 0.1f, 0}, {1, 0.2f, 10});
        GameObject* ball = scene().create("ball");
        ball->setPosition({0.2f, 2, 0});
        ball->addComponent<SphereCollider>();
        auto* rb = ball->addComponent<RigidBody>();
        std::vector<Vec3> path;
        for (int i = 0; i < 60; ++i) {
            // A force lasts for one step only, so it is added again before each one.
            rb->addForce({3, -43, 0});
            step();
            path.push_back(ball->position());
        }
        return path;
    };
    std::vector<Vec3> first = drop();
    // The scene is emptied first because reset refuses while a collider is still registered.
    scene_ = &engine().resetToEmptyScene("test", 1);
    ASSERT_EQ(physics().colliderCount(), 0u);
    ASSERT_TRUE(physics().reset());
    std::vector<Vec3> second = drop();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Equality is exact, without a tolerance, so even a tiny effect of state left from the
        // first run fails.
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
    }
    EXPECT_LT(second.back().y, 1.0f);  // it fell onto the floor and the step
}
