// The ball controller through the engine: start, tap regions, probes and their
// codes, the gravity-change window, jumps and their sound, speed, pause, Escape.
#include <gtest/gtest.h>

#include "run/ball_fixture.h"

using namespace zorv;

namespace {
class BallScriptTest : public test::BallTest {};
}  // namespace

TEST_F(BallScriptTest, WaitsThenStartsOnKeyReleaseEvenWithJumpDisable) {
    step(20);
    EXPECT_FALSE(ball->started);
    EXPECT_NEAR(ballObj->position().x, 0, 1e-4);  // waits in place
    EXPECT_NEAR(ballObj->position().y, 0.5f, 0.05f);
    ball->jumpDisable = true;
    // A pointer release cannot start it while jumps are disabled...
    input().pointerPress({640, 300});
    step();
    input().pointerRelease({640, 300});
    step();
    EXPECT_FALSE(ball->started);
    // ...but Up Arrow can.
    input().pressKey(Key::Up);
    step();
    input().releaseKey(Key::Up);
    step();
    EXPECT_TRUE(ball->started);
    EXPECT_NEAR(rb->velocity().x, 8, 1e-4);
    EXPECT_TRUE(musicSource->isPlaying());  // the first tap starts the music
    // No jump while disabled, even with Space held on the floor.
    input().pressKey(Key::Space);
    step(30);
    EXPECT_LT(ballObj->position().y, 0.6f);
}

TEST_F(BallScriptTest, TapRegions) {
    // 1280 x 720: the start line is y = 600, the corner's edge x = 116.
    struct Case { Vec2 at; bool starts; bool jumps; };
    const Case cases[] = {
        {{640, 300}, true, true},    // low and right
        {{50, 300}, true, true},     // low left: below the line
        {{640, 650}, false, true},   // high right: no start, but a held tap jumps
        {{50, 650}, false, false},   // the top-left corner does neither
        {{116, 650}, false, false},  // x = W / 11 still counts as the corner
    };
    for (const Case& k : cases) {
        SetUp();
        input().pointerPress(k.at);
        step();
        input().pointerRelease(k.at);
        step();
        EXPECT_EQ(ball->started, k.starts) << k.at.x << "," << k.at.y;
        if (!ball->started) start();
        step(5);
        float y0 = ballObj->position().y;
        input().pointerPress(k.at);
        step(10);
        EXPECT_EQ(ballObj->position().y > y0 + 0.5f, k.jumps) << k.at.x << "," << k.at.y;
        input().pointerRelease(k.at);
        TearDown();
    }
    SetUp();
}

TEST_F(BallScriptTest, ProbesAndTheirCodes) {
    struct Case {
        const char* what;
        Vec3 centre, size;
        float gravity;
        bool jump;
        const char* code;
    };
    const Case cases[] = {
        {"wall ahead", {4, 2, 0}, {1, 4, 3}, -43, false, "222222"},
        {"block beside in depth", {3, 0.5f, 1.0f}, {1, 1, 1}, -43, false, "66666"},
        {"ceiling touched from below", {4, 1.9f, 0}, {12, 0.5f, 3}, -43, true, "44444"},
    };
    for (const Case& k : cases) {
        SetUp();
        box("obstacle", k.centre, k.size);
        ball->gravity = k.gravity;
        start();
        if (k.jump) input().pressKey(Key::Space);
        for (int i = 0; i < 100 && !ball->gameOver; ++i) step();
        EXPECT_TRUE(ball->gameOver) << k.what;
        EXPECT_TRUE(logged(k.code)) << k.what;
        input().releaseKey(Key::Space);
        TearDown();
    }
    SetUp();
    // The height band.
    start();
    ball->minH = 1;
    step();
    EXPECT_TRUE(ball->gameOver);
    EXPECT_TRUE(logged("333333"));
}

TEST_F(BallScriptTest, LowWallKillsOnlyAirborneBall) {
    // A kerb 0.6 high, its face 0.55 ahead of the ball's centre: only the low probe reaches it.
    box("kerb", {1.05f, 0.3f, 0}, {1, 0.6f, 3});
    start();
    ballObj->setPosition({0, 0.5f, 0});
    step();
    EXPECT_FALSE(ball->gameOver);  // grounded: the low probe is skipped
    ballObj->setPosition({0, 0.8f, 0});  // airborne: the low probe at y 0.55 meets the kerb, the high one passes over
    rb->setVelocity({8, 0, 0});
    step();
    EXPECT_TRUE(ball->gameOver);
    EXPECT_TRUE(logged("111111"));
    EXPECT_FALSE(logged("222222"));
}

TEST_F(BallScriptTest, ImpactProbesStayOffAfterAGravityChange) {
    // A ceiling 0.3 above the ball's top: within the probe's reach (0.6 from the centre).
    box("ceiling", {20, 1.3f, 0}, {60, 0.5f, 3});
    start();
    ball->gravity = -43;  // same value: no window
    step();
    EXPECT_TRUE(ball->gameOver);
    EXPECT_TRUE(logged("44444"));

    SetUp();
    box("ceiling", {20, 1.3f, 0}, {60, 0.5f, 3});
    ball->previous_gravity = ball->gravity = -43;
    start();
    // Bring the ball in under the ceiling while the window is open.
    ballObj->setPosition({-10, 0.5f, 0});
    debugLog().clear();
    ball->gravity = 43;  // flips: floor above now; probe 7 looks down at the floor
    ball->c = 0;
    int firstDeath = -1;
    for (int i = 1; i <= 25 && firstDeath < 0; ++i) {
        rb->setVelocity({8, 0, 0});
        ballObj->setPosition({static_cast<float>(i), 0.5f, 0});
        step();
        if (ball->gameOver) firstDeath = i;
    }
    // The change step and the 18 after it are safe; the 19th live step after it probes again.
    EXPECT_EQ(firstDeath, 20);
    EXPECT_TRUE(logged("55555"));
}

TEST_F(BallScriptTest, HeldTapJumpsOnEveryLandingWithTheSoundAtMostEveryFiveSteps) {
    start();
    input().pressKey(Key::Space);
    int jumps = 0;
    float lastVy = 0;
    for (int i = 0; i < 150; ++i) {
        step();
        float vy = rb->velocity().y;
        if (vy > 10 && lastVy <= 10) ++jumps;
        lastVy = vy;
    }
    EXPECT_GE(jumps, 4);
    EXPECT_FALSE(ball->gameOver);
    EXPECT_NEAR(ballObj->position().x, 8 * 0.02f * 151, 0.5f);

    // The sound gap: jump() five times in a row plays once; the jump itself always happens.
    fxSource->stop();
    int plays = 0;
    for (int i = 0; i < 10; ++i) {
        bool before = fxSource->isPlaying();
        ball->jump();
        if (!before && fxSource->isPlaying()) ++plays;
        EXPECT_NEAR(rb->velocity().y, 11.5f, 1e-4);
        fxSource->stop();
        if (ball->jumpCounter > 0) --ball->jumpCounter;  // what each live step does
    }
    EXPECT_EQ(plays, 2);
    EXPECT_NEAR(fxSource->volume(), 0.2f, 1e-6);  // "sfxV" x 0.2
}

TEST_F(BallScriptTest, FasterVelocityFromAPadIsKeptAndDepthIsCleared) {
    start();
    rb->setVelocity({20, 0, 3});
    step();
    EXPECT_NEAR(rb->velocity().x, 20, 1e-3);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-6);
    rb->setVelocity({2, 0, 0});
    step();
    EXPECT_NEAR(rb->velocity().x, 8, 1e-3);
}

TEST_F(BallScriptTest, PauseAndResumeRestoreTheVelocityAndMusicVolume) {
    prefs().setFloat("musicV", 0.5f);
    start();
    input().pressKey(Key::Space);
    step(3);  // mid-jump
    input().releaseKey(Key::Space);
    Vec3 v = rb->velocity();
    Vec3 at = ballObj->position();
    ball->pause();
    EXPECT_NEAR(musicSource->volume(), 0.15f, 1e-6);
    step(30);
    EXPECT_EQ(ballObj->position(), at);
    EXPECT_NEAR(musicSource->volume(), 0.15f, 1e-6);  // no music return while paused
    ball->resume();
    EXPECT_EQ(rb->velocity(), v);
    EXPECT_NEAR(musicSource->volume(), 0.5f, 1e-6);
    EXPECT_TRUE(ball->started);
    EXPECT_EQ(rb->constraints(), unsigned(ConstraintsNone));

    // The music comes back by "musicV" x 0.004 a step.
    musicSource->setVolume(0.15f);
    step(10);
    EXPECT_NEAR(musicSource->volume(), 0.15f + 10 * 0.002f, 1e-5);
}

TEST_F(BallScriptTest, OneEscapePressActsOnceAcrossSeveralStepsInAFrame) {
    start();
    input().pressKey(Key::Escape);
    engine().frame(0.1f);  // five physics steps in this frame
    EXPECT_TRUE(ball->paused);
    engine().frame(0.1f);
    EXPECT_TRUE(ball->paused);  // still held: no resume
    input().releaseKey(Key::Escape);
    step();
    input().pressKey(Key::Escape);
    step();
    EXPECT_FALSE(ball->paused);  // second press resumes
    input().releaseKey(Key::Escape);
    step();
}
