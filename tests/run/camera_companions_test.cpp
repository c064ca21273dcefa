// The run camera's companions: the roll of camera_rotate (only while the ball runs, taken
// out in the map view), the objects that ride with the ball, and the pointer follower
// whose approach does not depend on the frame rate.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "run/ball_fixture.h"
#include "run/ball_follow.h"
#include "run/camera_rotate.h"
#include "run/camera_script.h"
#include "run/mouse_follow.h"
#include "run/point_light.h"

using namespace zorv;

namespace {

// Moves the ball, camera or pointer through the engine and compares the transforms that result.
// The roll tests advance physics steps with a live ball and read the camera's z angle, while the
// follower and pointer tests advance rendered frames. Each fixture builds its scene afresh, and
// the roll fixture needs one extra step so the camera scripts are set up before a test starts the
// ball.
class CameraRotateTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        cam = scene().create("Main Camera");
        cam->addComponent<Camera>();
        cs = cam->addComponent<camera_script>();
        cr = cam->addComponent<camera_rotate>();
        cr->speed = 2;
        // Pitch and yaw are non-zero so the tests can tell that rolling, and removing the roll,
        // leaves both alone.
        cam->setEulerAngles({20, 5, 0});
        step();  // their set-up
    }
    float roll() const { return cam->eulerAngles().z; }

    GameObject* cam = nullptr;
    camera_script* cs = nullptr;
    camera_rotate* cr = nullptr;
};

TEST_F(CameraRotateTest, NoRollBeforeTheFirstTap) {
    step(20);
    EXPECT_NEAR(roll(), 0, 1e-4);
}

TEST_F(CameraRotateTest, RollsWhileRunningAndHoldsWhilePaused) {
    start();
    // The baseline is read after start(), whose own steps may already have rolled the camera.
    float r0 = roll();
    step(5);
    EXPECT_NEAR(roll() - r0, 10, 1e-3);  // 2 degrees per physics step
    EXPECT_NEAR(cam->eulerAngles().x, 20, 1e-3);
    EXPECT_NEAR(cam->eulerAngles().y, 5, 1e-3);

    // Sets only the flag, without calling pause(), so the flag alone has to stop the roll.
    ball->paused = true;
    float held = roll();
    step(10);
    EXPECT_NEAR(roll(), held, 1e-4);
}

TEST_F(CameraRotateTest, MapViewTakesTheRollOut) {
    start();
    step(10);
    ASSERT_GT(roll(), 1);
    cs->free_cam = true;
    step();
    // A roll of nearly zero may be reported just below 360, so the angle is folded around zero
    // first: 359.99 becomes 539.99, then 179.99, then -0.01.
    EXPECT_NEAR(std::fmod(roll() + 180, 360) - 180, 0, 1e-4);
    EXPECT_NEAR(cam->eulerAngles().x, 20, 1e-3);
    EXPECT_NEAR(cam->eulerAngles().y, 5, 1e-3);
    step(10);  // and keeps it out, even though the ball is running
    EXPECT_NEAR(std::fmod(roll() + 180, 360) - 180, 0, 1e-4);
}

TEST_F(CameraRotateTest, WithoutARunCameraScriptItDoesNothing) {
    // The main camera in this scene does have a camera_script, so the test also shows that this
    // object does not borrow it.
    GameObject* other = scene().create("other");
    auto* lone = other->addComponent<camera_rotate>();
    lone->speed = 5;
    start();
    step(5);
    EXPECT_NEAR(other->eulerAngles().z, 0, 1e-4);
}

class FollowersTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ball = scene().create("ball");
        ball->setPosition({0, 0.5f, 0});
    }
    GameObject* ball = nullptr;
};

TEST_F(FollowersTest, PointLightKeepsItsSetUpOffsetFromItsBall) {
    GameObject* light = scene().create("light");
    light->setPosition({1, 2.5f, -3});
    light->addComponent<point_light>()->ball = ball;
    // The offset is taken during this frame, so the ball may move only afterwards. Here it is (1,
    // 2, -3), which puts the light at (11, 6.5, -3) once the ball is at (10, 4.5, 0).
    frames(1);
    ball->setPosition({10, 4.5f, 0});
    frames(1);
    EXPECT_NEAR(light->position().x, 11, 1e-5);
    EXPECT_NEAR(light->position().y, 6.5f, 1e-5);
    EXPECT_NEAR(light->position().z, -3, 1e-5);
}

TEST_F(FollowersTest, BallFollowKeepsItsConfiguredOffset) {
    GameObject* o = scene().create("halo");
    // Unlike point_light above, this script is handed no ball and has to find it by itself.
    o->addComponent<ball_follow>()->offset = {0, 2, 1};
    ball->setPosition({7, 1, 0});
    frames(1);
    EXPECT_EQ(o->position(), (Vec3{7, 3, 1}));
}

TEST_F(FollowersTest, FollowersWithoutABallStayPut) {
    // Replaces the fixture's scene, ball included. The halo's non-zero offset would show up if it
    // were applied without a ball.
    engine().resetToEmptyScene("no ball", 1);
    GameObject* light = engine().activeScene().create("light");
    light->setPosition({1, 2, 3});
    light->addComponent<point_light>();
    GameObject* halo = engine().activeScene().create("halo");
    halo->setPosition({4, 5, 6});
    halo->addComponent<ball_follow>()->offset = {0, 2, 0};
    frames(3);
    EXPECT_EQ(light->position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(halo->position(), (Vec3{4, 5, 6}));
}

class MouseFollowTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* cam = scene().create("Main Camera");
        camera = cam->addComponent<Camera>();
        follower = scene().create("cursor");
        mf = follower->addComponent<mouse_follow>();
    }
    Camera* camera = nullptr;
    GameObject* follower = nullptr;
    mouse_follow* mf = nullptr;
};

TEST_F(MouseFollowTest, CoversTheSameShareOfTheWayPerSecondAtAnyFrameRate) {
    input().pointerMove({900, 500});
    // The third component is the distance in front of the camera, which the assertion below
    // confirms along the forward axis.
    const Vec3 goal = camera->screenToWorldPoint({900, 500, 5});
    ASSERT_NEAR(dot(goal - camera->gameObject()->position(), Vec3::forward()), 5, 1e-4);

    // After 0.1 s the remaining way is e^(-8 * 0.1) of the start, at 10 or 40 fps.
    Vec3 after[2];
    const float rates[2] = {0.1f, 0.025f};
    for (int r = 0; r < 2; ++r) {
        // Both runs start from the origin, so the share covered is simply position over goal. They
        // take 1 and 4 frames, and rounding keeps a quotient just under 4 from losing a frame.
        follower->setPosition({0, 0, 0});
        frames(static_cast<int>(std::lround(0.1f / rates[r])), rates[r]);
        after[r] = follower->position();
    }
    // About 0.449, so the follower has covered some 55% of the way. Four frames each leaving
    // e^(-0.2) multiply to the same remainder, which a fixed share per frame would not.
    float remaining = std::exp(-8 * 0.1f);
    for (const Vec3& p : after) {
        EXPECT_NEAR(p.x, goal.x * (1 - remaining), 1e-4);
        EXPECT_NEAR(p.y, goal.y * (1 - remaining), 1e-4);
        EXPECT_NEAR(p.z, goal.z * (1 - remaining), 1e-4);
    }
}

TEST_F(MouseFollowTest, SettlesOnThePointUnderThePointer) {
    input().pointerMove({640, 360});  // the centre: straight ahead
    // Differs from the distance of 5 in the test above, so the final z of 3 proves the field is
    // used.
    mf->distanceFromCamera = 3;
    frames(200);
    EXPECT_NEAR(follower->position().x, 0, 1e-4);
    EXPECT_NEAR(follower->position().y, 0, 1e-4);
    EXPECT_NEAR(follower->position().z, 3, 1e-4);
}

}  // namespace
