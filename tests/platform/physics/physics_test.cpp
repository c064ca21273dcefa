// Rays, forces, constraints and moved colliders on the Bullet world.
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {
class PhysicsTest : public test::EngineTest {};
}  // namespace

TEST_F(PhysicsTest, RaysIgnoreTheColliderAroundTheirOriginTriggersAndExcludedLayers) {
    box("floor", {0, -0.5f, 0}, {20, 1, 3});
    GameObject* wall = box("wall", {5, 1, 0}, {1, 2, 3});
    GameObject* ball = scene().create("ball");
    ball->setPosition({0, 0.5f, 0});
    ball->addComponent<SphereCollider>();

    RayHit hit;
    // From inside the ball: the ball is skipped, the wall is hit at its face.
    ASSERT_TRUE(physics().raycast({0, 0.5f, 0}, {1, 0, 0}, 10, &hit));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3);
    // Too short.
    EXPECT_FALSE(physics().raycast({0, 0.5f, 0}, {1, 0, 0}, 4.4f));
    // Down hits the floor; from inside the floor, the floor is ignored.
    ASSERT_TRUE(physics().raycast({0, 0.5f, 0}, {0, -1, 0}, 0.6f, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "floor");
    EXPECT_FALSE(physics().raycast({0, -0.5f, 0}, {0, -1, 0}, 5));

    wall->getComponent<BoxCollider>()->isTrigger = true;
    EXPECT_FALSE(physics().raycast({0, 0.5f, 0}, {1, 0, 0}, 10));
    wall->getComponent<BoxCollider>()->isTrigger = false;
    wall->setLayer(kIgnoreRaysLayer);
    EXPECT_FALSE(physics().raycast({0, 0.5f, 0}, {1, 0, 0}, 10));
    wall->setLayer(0);
    // Hidden objects leave the world.
    wall->setActive(false);
    EXPECT_FALSE(physics().raycast({0, 0.5f, 0}, {1, 0, 0}, 10));
    wall->setActive(true);
    EXPECT_TRUE(physics().raycast({0, 0.5f, 0}, {1, 0, 0}, 10));
}

TEST_F(PhysicsTest, MovedAndScaledCollidersAreSeenByTheNextRay) {
    GameObject* b = box("block", {5, 0.5f, 0}, {1, 1, 1});
    EXPECT_TRUE(physics().raycast({0, 0.5f, 0}, {1, 0, 0}, 6));
    b->setPosition({5, 5, 0});
    EXPECT_FALSE(physics().raycast({0, 0.5f, 0}, {1, 0, 0}, 6));
    b->setLocalScale({1, 20, 1});  // now spans y -5 .. 15
    RayHit hit;
    ASSERT_TRUE(physics().raycast({0, 0.5f, 0}, {1, 0, 0}, 6, &hit));
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3);
    Bounds bb = b->getComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(bb.extents.y, 10, 1e-4);
    // Rotated 90° about z, the tall box lies along x.
    b->setEulerAngles({0, 0, 90});
    EXPECT_NEAR(b->getComponent<BoxCollider>()->bounds().extents.x, 10, 1e-3);
}

TEST_F(PhysicsTest, ForceIsDividedByMassAndConstraintSetsReplaceEachOther) {
    GameObject* o = scene().create("body");
    o->addComponent<SphereCollider>();
    auto* rb = o->addComponent<RigidBody>();
    rb->setMass(2);
    step();  // set-up frame
    rb->setVelocity({0, 0, 0});
    rb->addForce({0, -40, 0});
    step();
    // v = F / m * dt = -40 / 2 * 0.02
    EXPECT_NEAR(rb->velocity().y, -0.4f, 1e-5);
    // A force lasts one step only.
    step();
    EXPECT_NEAR(rb->velocity().y, -0.4f, 1e-5);

    rb->setConstraints(FreezePosition);
    Vec3 at = o->position();
    rb->setVelocity({3, 3, 3});
    step(5);
    EXPECT_EQ(o->position(), at);
    rb->setConstraints(FreezeRotation);  // replaces: position free again
    rb->setVelocity({3, 0, 0});
    step();
    EXPECT_NEAR(o->position().x, at.x + 0.06f, 1e-4);
    EXPECT_EQ(rb->constraints(), unsigned(FreezeRotation));
}

TEST_F(PhysicsTest, BallRestsOnFloorAndScriptTeleportIsKept) {
    box("floor", {0, -0.5f, 0}, {50, 1, 3});
    GameObject* ball = scene().create("ball");
    ball->setPosition({0, 0.5f, 0});
    ball->addComponent<SphereCollider>()->material().dynamicFriction = 0;
    auto* rb = ball->addComponent<RigidBody>();
    rb->setConstraints(FreezeRotation);
    for (int i = 0; i < 100; ++i) {
        rb->addForce({0, -43, 0});
        step();
    }
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
    rb->setVelocity({8, rb->velocity().y, 0});
    rb->addForce({0, -43, 0});
    step();
    EXPECT_NEAR(rb->velocity().x, 8, 1e-4);  // frictionless ball keeps its speed
    ball->setPosition({10, 3, 0});
    step();
    EXPECT_NEAR(ball->position().x, 10 + 8 * 0.02f, 1e-3);
}

// Only colliders that moved or changed are refreshed in Bullet: a moved box whose place in
// the world's list changed (another left before it), a child carried by its parent, and a
// box turned into a trigger must all be seen at once; the untouched ones stay where they are.
TEST_F(PhysicsTest, OnlyMovedOrChangedCollidersAreRefreshedAndEachIsSeenAtOnce) {
    std::vector<GameObject*> posts;
    for (int i = 0; i < 5; ++i) posts.push_back(box("post" + std::to_string(i), {4.0f + 3.0f * i, 0.5f, 0}, {1, 1, 1}));
    auto hitName = [](Vec3 from, Vec3 dir) {
        RayHit hit;
        return physics().raycast(from, dir, 30, &hit) ? hit.collider->gameObject()->name() : std::string("-");
    };
    EXPECT_EQ(hitName({0, 0.5f, 0}, {1, 0, 0}), "post0");
    posts[0]->setActive(false);  // leaves the world; the last post takes its place in the list
    EXPECT_EQ(hitName({0, 0.5f, 0}, {1, 0, 0}), "post1");
    posts[4]->setPosition({2, 0.5f, 0});
    EXPECT_EQ(hitName({0, 0.5f, 0}, {1, 0, 0}), "post4");
    posts[4]->setPosition({16, 5, 0});
    GameObject* carrier = scene().create("carrier");
    posts[1]->setParent(carrier);
    carrier->setPosition({0, 10, 0});
    EXPECT_EQ(hitName({0, 0.5f, 0}, {1, 0, 0}), "post2");
    EXPECT_EQ(hitName({7, 20, 0}, {0, -1, 0}), "post1");
    posts[0]->setActive(true);
    EXPECT_EQ(hitName({0, 0.5f, 0}, {1, 0, 0}), "post0");

    // Friction written on a live floor reaches Bullet: the sliding ball slows. Turned into a
    // trigger, the floor lets the ball through.
    GameObject* floor = box("floor", {0, -0.5f, 20}, {40, 1, 10});
    floor->getComponent<BoxCollider>()->material().dynamicFriction = 0;
    GameObject* ball = scene().create("ball");
    ball->setPosition({0, 0.5f, 20});
    ball->addComponent<SphereCollider>();
    auto* rb = ball->addComponent<RigidBody>();
    rb->setConstraints(FreezeRotation);
    for (int i = 0; i < 20; ++i) rb->addForce({0, -43, 0}), step();
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
    rb->setVelocity({8, 0, 0});
    rb->addForce({0, -43, 0}), step();
    EXPECT_NEAR(rb->velocity().x, 8, 1e-3);
    floor->getComponent<BoxCollider>()->material().dynamicFriction = 1;
    for (int i = 0; i < 5; ++i) rb->addForce({0, -43, 0}), step();
    EXPECT_LT(rb->velocity().x, 7);
    floor->getComponent<BoxCollider>()->isTrigger = true;
    for (int i = 0; i < 10; ++i) rb->addForce({0, -43, 0}), step();
    EXPECT_LT(ball->position().y, 0.0f);
}
