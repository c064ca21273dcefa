// The run camera through the engine's frames: the set-up offset, the follow easing and
// its inverse, lock and plain tracking, the map view's pull-back, drag and glide, the
// zoom pulse and the death shake (which times itself in seconds, so frames use a fixed dt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "run/camera_script.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class RunCameraTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ball = scene().create("ball");
        ball->setPosition({0, 0.5f, 0});
        cam = scene().create("Main Camera");
        cam->addComponent<Camera>();
        cs = cam->addComponent<camera_script>();
        frames(1);  // set-up, then the first placement
    }
    Vec3 pos() const { return cam->position(); }

    GameObject* ball = nullptr;
    GameObject* cam = nullptr;
    camera_script* cs = nullptr;
};

TEST_F(RunCameraTest, SetUpPlacesTheCameraBehindAndAboveTheBall) {
    EXPECT_NEAR(pos().x, 0, 1e-6);
    EXPECT_NEAR(pos().y, 0.5f + 3.15f, 1e-6);
    EXPECT_NEAR(pos().z, -7, 1e-6);
    EXPECT_FALSE(cs->camera_lock);
    EXPECT_FLOAT_EQ(cs->follow_distance, 3.15f);
    EXPECT_FLOAT_EQ(cs->duration, 0.2f);
    EXPECT_FLOAT_EQ(cs->magnitude, 0.3f);
    EXPECT_EQ(cs->zoom, 0);
}

TEST_F(RunCameraTest, FollowStepGrowsWithTheSquareOfTheHeightError) {
    struct Case {
        bool inverse;
        float above;     // camera height minus ball height before the frame
        float expected;  // after one frame
    };
    const Case cases[] = {
        {false, 3.15f, 3.15f},          // on the wanted height: no change
        {false, 4.15f, 4.15f - 0.07f},  // 1 too high
        {false, 5.15f, 5.15f - 0.28f},  // 2 too high
        {false, 2.15f, 2.15f + 0.07f},  // 1 too low
        {true, -3.15f, -3.15f},         // inverse: the wanted place is below the ball
        {true, -2.15f, -2.15f - 0.07f},
        {true, -5.15f, -5.15f + 0.28f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inverse << " " << c.above);
        cs->follow = true;
        cs->gravity_inverse = c.inverse;
        cam->setPosition({0, 0.5f + c.above, -7});
        frames(1);
        EXPECT_NEAR(pos().y - 0.5f, c.expected, 1e-5);
        EXPECT_EQ(pos().z, -7);
    }
}

TEST_F(RunCameraTest, FollowTracksXAndSettlesOnEitherSide) {
    ball->setPosition({30, 2.5f, 0});
    frames(1000);
    EXPECT_NEAR(pos().x, 30, 1e-5);
    EXPECT_NEAR(pos().y, 2.5f + 3.15f, 0.02f);

    cs->gravity_inverse = true;
    cs->follow_distance = 1.75f;
    frames(2000);
    EXPECT_NEAR(pos().y, 2.5f - 1.75f, 0.02f);
}

TEST_F(RunCameraTest, LockAndPlainTracking) {
    // Lock wins over follow: both x and y ride with the ball at the set-up offset.
    cs->camera_lock = true;
    ball->setPosition({12, 7, 1});
    frames(1);
    EXPECT_NEAR(pos().x, 12, 1e-5);
    EXPECT_NEAR(pos().y, 7 + 3.15f, 1e-5);
    EXPECT_EQ(pos().z, -7);  // depth never follows

    // Neither lock, follow nor free: x tracks, the height stays.
    cs->camera_lock = false;
    cs->follow = false;
    ball->setPosition({20, -3, 0});
    frames(5);
    EXPECT_NEAR(pos().x, 20, 1e-5);
    EXPECT_NEAR(pos().y, 7 + 3.15f, 1e-5);
}

TEST_F(RunCameraTest, WithoutABallTheCameraStaysPut) {
    engine().resetToEmptyScene("no ball", 1);
    GameObject* lone = engine().activeScene().create("Main Camera");
    lone->setPosition({1, 2, 3});
    lone->addComponent<camera_script>();
    frames(3);
    EXPECT_EQ(lone->position(), (Vec3{1, 2, 3}));
}

// ---- the map view ----

class FreeRunCameraTest : public RunCameraTest {
protected:
    void SetUp() override {
        RunCameraTest::SetUp();
        cs->follow = false;
        cs->free_cam = true;
    }
};

TEST_F(FreeRunCameraTest, PullsBackToDepth14) {
    frames(1);
    EXPECT_NEAR(pos().z, -7.3f, 1e-5);
    frames(22);
    EXPECT_NEAR(pos().z, -13.9f, 1e-4);
    frames(1);
    EXPECT_EQ(pos().z, -14);  // the 24th frame is clamped
    frames(10);
    EXPECT_EQ(pos().z, -14);
    EXPECT_NEAR(pos().x, 0, 1e-6);  // no drag, no sideways motion
}

TEST_F(FreeRunCameraTest, DragMovesAgainstTheFingerThenGlides) {
    Vec3 p0 = pos();
    input().pointerPress({100, 100});
    frames(1);  // the drag starts: no movement yet
    EXPECT_NEAR(pos().x, p0.x, 1e-6);
    EXPECT_NEAR(pos().y, p0.y, 1e-6);

    input().pointerMove({90, 80});  // finger 10 left and 20 down
    frames(1);
    EXPECT_NEAR(pos().x - p0.x, 0.3f, 1e-5);  // view 0.03 units per pixel the other way
    EXPECT_NEAR(pos().y - p0.y, 0.6f, 1e-5);

    frames(1);  // held still: no movement
    Vec3 held = pos();
    frames(1);
    EXPECT_NEAR(pos().x, held.x, 1e-6);

    input().pointerMove({80, 80});
    frames(1);  // one more drag frame: 10 px left
    EXPECT_NEAR(pos().x - held.x, 0.3f, 1e-5);
    input().pointerRelease({80, 80});

    // After release each frame moves 0.9 times the frame before.
    float step = 0.3f;
    for (int i = 0; i < 10; ++i) {
        float x0 = pos().x;
        frames(1);
        step *= 0.9f;
        EXPECT_NEAR(pos().x - x0, step, 1e-5) << i;
    }
    EXPECT_NEAR(pos().y, held.y, 1e-5);  // the last drag was level
}

TEST_F(FreeRunCameraTest, FollowTakesPrecedenceOverFree) {
    cs->follow = true;
    cam->setPosition({0, 0.5f + 4.15f, -7});
    frames(1);
    EXPECT_NEAR(pos().y, 0.5f + 4.15f - 0.07f, 1e-5);
    EXPECT_EQ(pos().z, -7);  // no pull-back
}

// ---- zoom pulse ----

TEST_F(RunCameraTest, ZoomPulseGoesBackToMinus8AndReturns) {
    cs->zoom = 1;
    const float zs[] = {-7.5f, -8, -7.5f, -7, -7};
    const int modes[] = {1, 2, 2, 0, 0};
    for (int i = 0; i < 5; ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(pos().z, zs[i]) << i;
        EXPECT_EQ(cs->zoom, modes[i]) << i;
    }
}

// ---- shake ----

TEST_F(RunCameraTest, ShakeStaysInItsEnvelopeAndEndsExactlyWhereItBegan) {
    ball->setPosition({4, 0.5f, 0});
    frames(1);
    const Vec3 origin = pos();
    cs->Shake();
    EXPECT_FALSE(cs->follow);

    const float dt = 0.02f;  // ten frames of shake
    float elapsed = 0;
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        frames(1, dt);
        elapsed += dt;
        // Full amplitude for three quarters of the duration, then a linear fade.
        float k = std::clamp(4 * elapsed / 0.2f - 3, 0.0f, 1.0f);
        float bound = 0.3f * (1 - k) + 1e-5f;
        EXPECT_LE(std::abs(pos().x - origin.x), bound) << i;
        EXPECT_LE(std::abs(pos().y - origin.y), bound) << i;
        EXPECT_EQ(pos().z, origin.z);
        moved |= pos().x != origin.x || pos().y != origin.y;
    }
    EXPECT_TRUE(moved);
    frames(2, dt);
    EXPECT_EQ(pos(), origin);

    // Following is off, so the camera keeps the height of the place of death.
    ball->setPosition({4, 8, 0});
    frames(20, dt);
    EXPECT_EQ(pos().y, origin.y);
}

TEST_F(RunCameraTest, ShakeIsAtFullStrengthUntilThreeQuartersThroughAndGoesBothWays) {
    // Over many shakes, the frames 0.12 and 0.14 s in reach nearly the full 0.3 amplitude,
    // to either side on both axes.
    const Vec3 origin = pos();
    Vec3 lo{}, hi{};
    for (int n = 0; n < 20; ++n) {
        cs->Shake();
        for (int i = 1; i <= 12; ++i) {
            frames(1, 0.02f);
            if (i == 6 || i == 7) {
                Vec3 d = pos() - origin;
                lo = {std::min(lo.x, d.x), std::min(lo.y, d.y), 0};
                hi = {std::max(hi.x, d.x), std::max(hi.y, d.y), 0};
            }
        }
        ASSERT_EQ(pos(), origin);
    }
    for (float extreme : {-lo.x, -lo.y, hi.x, hi.y}) {
        EXPECT_GT(extreme, 0.25f);
        EXPECT_LE(extreme, 0.3f + 1e-5f);
    }
}

TEST_F(RunCameraTest, WithShakeOffTheViewStaysStillButTheRandomSequenceIsTheSame) {
    // The comfort setting must not change any later random draw (recorded runs replay).
    auto drawsAfterAShake = [&](int shake) {
        prefs().setInt("shake", shake);
        gameRandom().setSeed(7);
        const Vec3 origin = pos();
        cs->Shake();
        bool moved = false;
        for (int i = 0; i < 12; ++i) {
            frames(1, 0.02f);
            moved |= pos() != origin;
        }
        return std::make_pair(moved, gameRandom().value());
    };
    auto [movedOn, nextOn] = drawsAfterAShake(1);
    auto [movedOff, nextOff] = drawsAfterAShake(0);
    EXPECT_TRUE(movedOn);
    EXPECT_FALSE(movedOff);
    EXPECT_EQ(nextOn, nextOff);
}

TEST_F(RunCameraTest, ASecondShakeDuringOneIsIgnored) {
    const Vec3 origin = pos();
    cs->Shake();
    frames(3, 0.02f);
    cs->follow = true;
    cs->Shake();          // ignored: neither a new origin nor a new start...
    EXPECT_TRUE(cs->follow);  // ...nor a change to following
    cs->follow = false;
    frames(10, 0.02f);
    EXPECT_EQ(pos(), origin);
}

TEST_F(RunCameraTest, ShakeLastsItsDurationInSecondsWhateverTheFrameRate) {
    struct Case {
        float dt;
        int framesStillRunning;  // frames after which the shake must still run
        int framesOver;          // frames after which it must be over
    };
    // 0.2 s: over after 4 frames at 20 fps plus the frame that ends it; still running
    // after 10 frames at 100 fps (0.1 s).
    for (Case c : {Case{0.05f, 3, 6}, Case{0.01f, 10, 22}}) {
        SCOPED_TRACE(c.dt);
        const Vec3 origin = pos();
        cs->Shake();
        frames(c.framesStillRunning, c.dt);
        cs->follow = true;
        cs->Shake();  // ignored while one runs
        EXPECT_TRUE(cs->follow);
        cs->follow = false;
        frames(c.framesOver - c.framesStillRunning, c.dt);
        EXPECT_EQ(pos(), origin);
        cs->follow = true;
        cs->Shake();  // accepted now: it clears following again
        EXPECT_FALSE(cs->follow);
        frames(30, c.dt);  // let it finish
    }
}

}  // namespace
