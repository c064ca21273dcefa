// The reduced controller: same run and probes, but the top sixth never jumps it, and a
// dead ball stays frozen with its explosion instead of restarting the scene.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "run/ball_script2.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {
// Each test starts with a ball already running: SetUp builds the floor, the explosion's particle
// system and the ball, lets the ball settle, then presses and releases Space.
class BallScript2Test : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefs().setInt("res_x", 1280);
        prefs().setInt("res_y", 720);
        box("floor", {100, -0.5f, 0}, {400, 1, 3});
        GameObject* fx = scene().create("explode_effect");
        ps = fx->addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        obj = scene().create("ball");
        // Kept inactive until the components, speed and gravity are in place, so the script never
        // becomes active half configured.
        obj->setActive(false);
        obj->setPosition({0, 0.5f, 0});
        obj->addComponent<SphereCollider>()->material().dynamicFriction = 0;
        obj->addComponent<RigidBody>();
        ball = obj->addComponent<ball_script2>();
        ball->speed = 8;
        ball->gravity = -43;
        obj->setActive(true);
        step(10);
        input().pressKey(Key::Space);
        step();
        input().releaseKey(Key::Space);
        step();
    }
    GameObject* obj = nullptr;
    ball_script2* ball = nullptr;
    ParticleSystem* ps = nullptr;
};
}  // namespace

TEST_F(BallScript2Test, KeysNeedThePointerBelowTheTopSixth) {
    ASSERT_TRUE(ball->started);
    // At height 720 the top sixth begins at y 600. Space stays held through both halves, so moving
    // the pointer is the only change that can let the jump happen.
    input().pointerMove({640, 650});  // top sixth
    input().pressKey(Key::Space);
    step(20);
    EXPECT_LT(obj->position().y, 0.6f);
    input().pointerMove({640, 300});
    step(3);
    EXPECT_GT(obj->position().y, 0.7f);
    input().releaseKey(Key::Space);
}

TEST_F(BallScript2Test, ADeadBallStaysFrozenWithItsExplosion) {
    // The near face is at x 5.5. At 0.16 units a step the ball gets there well within the loop's
    // 100 steps.
    box("wall", {6, 2, 0}, {1, 4, 3});
    for (int i = 0; i < 100 && !ball->gameOver; ++i) step();
    ASSERT_TRUE(ball->gameOver);
    step();
    Vec3 at = obj->position();
    EXPECT_TRUE(ps->isPlaying());
    // Comparing the count after 300 more steps would also expose a delayed reload.
    size_t loads = engine().loadHistory().size();
    step(300);
    EXPECT_EQ(obj->position(), at);
    EXPECT_EQ(engine().loadHistory().size(), loads);
}
