// The pads on a live run world: the contact test's strict bands, what each pad does to the
// ball's velocity in the step it acts (read by a probe that runs after every pad, before the
// physics world integrates), their sounds, the gravity pad's single throw and repeated flip,
// and the jump token.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "levels/jump_cube.h"
#include "levels/pads.h"
#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "run/ball_fixture.h"
#include "run/camera_script.h"

using namespace zorv;

// Records the ball's velocity as the pads left it in each step.
class pad_velocity_probe : public Script {
public:
    RigidBody* rb = nullptr;
    Vec3 v;
    void physicsStep() override {
        if (rb) v = rb->velocity();
    }
};
ZORV_REGISTER_SCRIPT(pad_velocity_probe, 1000);

namespace {

constexpr float kCeilingBottom = 3;  // the ceiling's lower face; a ball on it has its centre at 2.5

class PadTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        box("ceiling", {100, kCeilingBottom + 0.5f, 0}, {400, 1, 3});
        GameObject* camObj = scene().create("Main Camera");
        camObj->setPosition({0, 3.65f, -10});
        camObj->addComponent<Camera>();
        cs = camObj->addComponent<camera_script>();
        cam = camObj;
        probe = scene().create("probe")->addComponent<pad_velocity_probe>();
        probe->rb = rb;
        boostClip_ = std::make_unique<AudioClip>("boost", "boost.wav", 1.0);
        sfx->BoostSound = boostClip_.get();
        step();
        start();
    }
    // A pad whose top is flush with the floor (or, with `onCeiling`, whose bottom is flush with
    // the ceiling), centred at x with full width w.
    GameObject* padAt(float x, float w, bool onCeiling = false) {
        return onCeiling ? box("pad", {x, kCeilingBottom + 0.25f, 0}, {w, 0.5f, 3})
                         : box("pad", {x, -0.25f, 0}, {w, 0.5f, 3});
    }
    template <class T>
    T* add(GameObject* pad) {
        T* s = pad->addComponent<T>();
        step();  // set-up
        return s;
    }
    // One step with the ball placed at (x, y) and moving at v; returns the velocity the
    // pads left.
    Vec3 stepAt(float x, float y, Vec3 v = {8, 0, 0}) {
        ballObj->setPosition({x, y, 0});
        rb->setVelocity(v);
        step();
        return probe->v;
    }
    void stopSound() { fxSource->stop(); }

    GameObject* cam = nullptr;
    camera_script* cs = nullptr;
    pad_velocity_probe* probe = nullptr;
    std::unique_ptr<AudioClip> boostClip_;
};

// ---- the contact test ----

TEST_F(PadTest, ContactBandsAreStrict) {
    GameObject* pad = scene().create("marker");  // only its position counts
    struct Case {
        const char* what;
        Vec3 ball, pad;
        bool inverted;
        bool on;
    };
    const Case cases[] = {
        {"centred on the floor", {5, 0.5f, 0}, {5, 0, 0}, false, true},
        {"just inside the right edge", {5.99f, 0.5f, 0}, {5, 0, 0}, false, true},
        {"exactly on the right edge", {6, 0.5f, 0}, {5, 0, 0}, false, false},
        {"exactly on the left edge", {4, 0.5f, 0}, {5, 0, 0}, false, false},
        {"just under 1.5 above", {5, 0.5f, 0}, {5, -0.99f, 0}, false, true},
        {"exactly 1.5 above", {5, 0.5f, 0}, {5, -1, 0}, false, false},
        {"level with the pad", {5, 0.5f, 0}, {5, 0.5f, 0}, false, false},
        {"over the pad but in the air", {5, 1.4f, 0}, {5, 0.5f, 0}, false, false},
        {"on the ceiling, normal band", {5, 2.5f, 0}, {5, 3, 0}, false, false},
        {"on the ceiling", {5, 2.5f, 0}, {5, 3, 0}, true, true},
        {"exactly 1.5 below", {5, 2.5f, 0}, {5, 4, 0}, true, false},
        {"on the floor, inverted band", {5, 0.5f, 0}, {5, 0, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ballObj->setPosition(c.ball);
        pad->setPosition(c.pad);
        EXPECT_EQ(pad_contact::overPad(ballObj, pad, 1, 0.5f, 0.2f, c.inverted), c.on);
    }
}

// ---- boost ----

TEST_F(PadTest, BoostVelocityByGravityAndInput) {
    enum class In { None, PointerHeld, SpaceHeld, SpaceDown, UpDown, UpHeld };
    struct Case {
        const char* what;
        bool inverted;
        In in;
        float vy;
    };
    const Case cases[] = {
        {"floor, no input: small lift", false, In::None, 0.7f},
        {"floor, pointer held", false, In::PointerHeld, 11.5f},
        {"floor, Space held", false, In::SpaceHeld, 11.5f},
        {"floor, Up held", false, In::UpHeld, 11.5f},
        {"ceiling, no input: lift stays positive", true, In::None, 0.7f},
        {"ceiling, pointer held", true, In::PointerHeld, -11.5f},
        {"ceiling, Space held from before", true, In::SpaceHeld, 0.7f},
        {"ceiling, Space goes down", true, In::SpaceDown, -11.5f},
        {"ceiling, Up goes down", true, In::UpDown, -11.5f},
        {"ceiling, Up held from before", true, In::UpHeld, 0.7f},
    };
    GameObject* floorPad = padAt(10, 2);
    GameObject* ceilingPad = padAt(30, 2, true);
    auto* a = floorPad->addComponent<boost>();
    auto* b = ceilingPad->addComponent<boost>();
    a->boost_speed = b->boost_speed = 14;
    step();
    ASSERT_FLOAT_EQ(a->bound, 1);
    ASSERT_FLOAT_EQ(a->distToGround, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input().reset();
        switch (c.in) {
            case In::PointerHeld: input().pointerPress({640, 360}); step(); break;
            case In::SpaceHeld: input().pressKey(Key::Space); step(); break;
            case In::UpHeld: input().pressKey(Key::Up); step(); break;
            case In::SpaceDown: input().pressKey(Key::Space); break;
            case In::UpDown: input().pressKey(Key::Up); break;
            case In::None: break;
        }
        ball->gravity = c.inverted ? 43 : -43;
        Vec3 v = c.inverted ? stepAt(30, 2.5f, {8, 0, 2}) : stepAt(10, 0.5f, {8, 0, 2});
        EXPECT_FLOAT_EQ(v.x, 14);
        EXPECT_FLOAT_EQ(v.y, c.vy);
        EXPECT_FLOAT_EQ(v.z, 0);
    }
}

TEST_F(PadTest, BoostHoldsTheBallWhileItRollsAndSoundsOnce) {
    GameObject* pad = padAt(4, 4);
    auto* p = add<boost>(pad);
    p->boost_speed = 12;
    ballObj->setPosition({1, 0.5f, 0});
    rb->setVelocity({8, 0, 0});
    // Roll across without input: every grounded step over the pad gives exactly (12, 0.7, 0).
    int boosted = 0;
    bool soundOnFirst = false;
    for (int i = 0; i < 60 && ballObj->position().x < 7; ++i) {
        float x = ballObj->position().x;
        step();
        if (x > 2.05f && x < 5.95f) {
            SCOPED_TRACE("x " + std::to_string(x));
            EXPECT_FLOAT_EQ(probe->v.x, 12);
            EXPECT_FLOAT_EQ(probe->v.y, 0.7f);
            if (boosted++ == 0) soundOnFirst = fxSource->isPlaying() && fxSource->clip() == boostClip_.get();
        }
    }
    EXPECT_GT(boosted, 10);
    EXPECT_TRUE(soundOnFirst);
    EXPECT_FALSE(p->flag);

    // A second pass is silent.
    stopSound();
    for (float x : {3.0f, 4.0f, 5.0f}) stepAt(x, 0.5f);
    EXPECT_FLOAT_EQ(probe->v.x, 12);
    EXPECT_FALSE(fxSource->isPlaying());
}

TEST_F(PadTest, BoostWithPointerHeldRelaunchesOnEveryGroundedStep) {
    GameObject* pad = padAt(4, 4);
    add<boost>(pad)->boost_speed = 12;
    input().pointerPress({640, 360});
    // Placed back on the pad after every throw: each grounded step is a fresh 11.5.
    for (float x : {2.5f, 3.0f, 3.5f, 4.0f, 5.5f}) {
        Vec3 v = stepAt(x, 0.5f, {8, -3, 0});
        EXPECT_FLOAT_EQ(v.y, 11.5f) << "x " << x;
    }
    // In the air over the pad nothing is replaced: the ball keeps its own (falling) speed.
    Vec3 v = stepAt(4, 1.3f, {8, -3, 0});
    EXPECT_FLOAT_EQ(v.x, 8);
    EXPECT_FLOAT_EQ(v.y, -3);
}

// ---- shoot ----

TEST_F(PadTest, ShootLaunchTable) {
    struct Case {
        const char* what;
        float padW, padX;
        bool onCeiling;
        float ballX;
        bool launched;
    };
    const Case cases[] = {
        {"on a floor pad", 2, 10, false, 10.5f, true},
        {"past a floor pad", 2, 10, false, 11.2f, false},
        {"on a ceiling pad", 2, 30, true, 30, true},
        // A very wide pad: the ball is over it, but more than 20 units from its centre.
        {"wide pad, 19 from the centre", 50, 80, false, 61, true},
        {"wide pad, 21 from the centre", 50, 80, false, 59, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* pad = padAt(c.padX, c.padW, c.onCeiling);
        auto* s = add<shoot>(pad);
        s->speed = 9;
        ball->gravity = c.onCeiling ? 43 : -43;
        stopSound();
        Vec3 v = stepAt(c.ballX, c.onCeiling ? 2.5f : 0.5f, {10, 0, 3});
        EXPECT_FLOAT_EQ(v.x, 10);  // the x speed is kept
        EXPECT_FLOAT_EQ(v.z, 0);
        if (c.launched) {
            EXPECT_FLOAT_EQ(v.y, c.onCeiling ? -9 : 9);
            // The pad's jump sound at full effects volume (the ball's own is a fifth of it).
            EXPECT_TRUE(fxSource->isPlaying());
            EXPECT_EQ(fxSource->clip(), jumpClip_.get());
            EXPECT_FLOAT_EQ(fxSource->volume(), 1);
        } else {
            EXPECT_FLOAT_EQ(v.y, 0);
            EXPECT_FALSE(fxSource->isPlaying());
        }
        destroy(pad);
        step();
    }
}

// ---- shoot_gravity ----

TEST_F(PadTest, GravityPadThrowsOnceAndKeepsTheFlipOverItsBand) {
    GameObject* pad = padAt(10, 2);
    auto* g = add<shoot_gravity>(pad);
    g->speed = 10;
    g->gravity_dist = 3;
    ASSERT_EQ(g->cam, cam);

    Vec3 v = stepAt(10.2f, 0.5f, {8, 0, 0});
    EXPECT_TRUE(g->flag1);
    EXPECT_FALSE(g->flag3);
    EXPECT_FLOAT_EQ(v.y, 10);
    EXPECT_EQ(ball->c, 60);
    EXPECT_FLOAT_EQ(ball->gravity, 43);  // flipped in the same step: the ball is in the band
    EXPECT_TRUE(cs->gravity_inverse);

    // Back on the pad with floor gravity forced: no second throw, but the flip is asserted again
    // anywhere in the band pad x - 0.5 .. pad x + 1.5.
    struct Case {
        float x;
        bool flipped;
    };
    const Case cases[] = {{9.45f, false}, {9.55f, true}, {10.5f, true}, {11.45f, true}, {11.55f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        ball->gravity = -43;
        v = stepAt(c.x, 0.5f, {8, -2, 0});
        EXPECT_FLOAT_EQ(v.y, -2);
        EXPECT_FLOAT_EQ(ball->gravity, c.flipped ? 43 : -43);
    }
}

TEST_F(PadTest, GravityPadOnTheCeilingThrowsDown) {
    GameObject* pad = padAt(10, 2, true);
    auto* g = add<shoot_gravity>(pad);
    g->speed = 10;
    g->gravity_dist = -3;
    ball->gravity = 43;
    Vec3 v = stepAt(10, 2.5f, {8, 0, 0});
    EXPECT_TRUE(g->flag2);
    EXPECT_FALSE(g->flag1);
    EXPECT_FALSE(g->flag4);
    EXPECT_TRUE(g->flag3);
    EXPECT_FLOAT_EQ(v.y, -10);
    EXPECT_FLOAT_EQ(ball->gravity, -43);
    EXPECT_FALSE(cs->gravity_inverse);
}

TEST_F(PadTest, GravityPadWidthIsReadEveryStepAndFarPadsDoNothing) {
    GameObject* pad = padAt(30, 2);
    auto* g = add<shoot_gravity>(pad);
    g->speed = 10;
    // Off a 2-wide pad ...
    stepAt(31.5f, 0.5f);
    EXPECT_FALSE(g->flag1);
    // ... on it once it is stretched to 4.
    pad->setLocalScale({4, 0.5f, 3});
    stepAt(31.5f, 0.5f);
    EXPECT_TRUE(g->flag1);

    // A 30-wide pad is not looked at while the ball is more than 10 from its centre.
    GameObject* wide = padAt(80, 30);
    auto* w = add<shoot_gravity>(wide);
    ball->gravity = -43;
    stepAt(69, 0.5f);
    EXPECT_FALSE(w->flag1);
    stepAt(71, 0.5f);
    EXPECT_TRUE(w->flag1);
}

TEST_F(PadTest, GravityPadFloorFlagWinsOverCeilingFlag) {
    GameObject* pad = padAt(10, 2);
    auto* g = add<shoot_gravity>(pad);
    g->speed = 10;
    g->flag1 = g->flag2 = true;
    ball->gravity = -43;
    Vec3 v = stepAt(10.6f, 1.2f, {8, 0, 0});  // in the band, not on the pad
    EXPECT_FLOAT_EQ(ball->gravity, 43);
    EXPECT_FLOAT_EQ(v.y, 10);
    EXPECT_FALSE(g->flag3);
    EXPECT_TRUE(g->flag4);
}

// ---- jump_cube ----

class JumpCubeTest : public PadTest {
protected:
    void SetUp() override {
        PadTest::SetUp();
        // Hold the ball still so distances to the token are exact.
        ball->paused = true;
        rb->setConstraints(FreezeAll);
        burstTpl = scene().create("burst");
        burstTpl->setPosition({-50, 0, 0});
        auto* ps = burstTpl->addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->gravityModifier = 1;
        token = scene().create("token");
        token->setPosition({20, 1.5f, 0});
        cube = token->addComponent<jump_cube>();
        cube->particle = burstTpl;
        step();
    }
    // The burst copies in the scene (the template excluded).
    std::vector<ParticleSystem*> bursts() {
        std::vector<ParticleSystem*> out;
        for (GameObject* o : scene().roots())
            if (o != burstTpl && o->name().rfind("burst", 0) == 0)
                if (auto* ps = o->getComponent<ParticleSystem>()) out.push_back(ps);
        return out;
    }
    GameObject* burstTpl = nullptr;
    GameObject* token = nullptr;
    jump_cube* cube = nullptr;
};

TEST_F(JumpCubeTest, TriggerTable) {
    enum class In { None, PointerDown, PointerHeld, SpaceHeld, UpHeld };
    struct Case {
        const char* what;
        Vec3 offset;  // ball minus token
        In in;
        bool used;
    };
    const Case cases[] = {
        {"inside, tap", {0.3f, 0, 0}, In::PointerDown, true},
        {"inside, Space held", {0, 0.5f, 0}, In::SpaceHeld, true},
        {"inside, Up held", {0, -0.5f, 0}, In::UpHeld, true},
        {"inside, pointer held from before", {0.3f, 0, 0}, In::PointerHeld, false},
        {"inside, no input", {0.3f, 0, 0}, In::None, false},
        {"exactly on the radius", {0.75f, 0, 0}, In::PointerDown, false},
        {"outside", {0.6f, 0.6f, 0}, In::PointerDown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input().reset();
        cube->flag = false;
        token->setActive(true);
        ballObj->setPosition(token->position() + c.offset);
        rb->setVelocity({0, 0, 0});
        switch (c.in) {
            case In::PointerHeld: input().pointerPress({640, 360}); step(); break;
            case In::SpaceHeld: input().pressKey(Key::Space); step(); break;
            case In::UpHeld: input().pressKey(Key::Up); step(); break;
            default: break;
        }
        if (c.in == In::PointerDown) input().pointerPress({640, 360});
        cube->flag = false;
        token->setActive(true);
        ball->groundH = -99;
        step();
        EXPECT_EQ(cube->flag, c.used);
        EXPECT_EQ(token->activeSelf(), !c.used);
        Vec3 d = token->position() - ballObj->position();
        EXPECT_FLOAT_EQ(cube->dist.x, d.x);
        if (c.used) {
            EXPECT_FLOAT_EQ(rb->velocity().y, 11.5f);
            EXPECT_FLOAT_EQ(ball->groundH, ballObj->position().y);
        } else {
            EXPECT_FLOAT_EQ(ball->groundH, -99);
        }
    }
}

TEST_F(JumpCubeTest, BurstAtTheTokenOnceAndUpwardOnTheCeiling) {
    token->setEulerAngles({0, 0, 30});
    ball->gravity = 43;
    ballObj->setPosition(token->position() + Vec3{0.2f, 0, 0});
    input().pointerPress({640, 360});
    step();
    ASSERT_TRUE(cube->flag);
    EXPECT_FLOAT_EQ(rb->velocity().y, -11.5f);
    auto b = bursts();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_TRUE(b[0]->isPlaying());
    EXPECT_FLOAT_EQ(b[0]->gravityModifier, -1.5f);
    EXPECT_NEAR(length(b[0]->gameObject()->position() - token->position()), 0, 1e-5f);
    EXPECT_NEAR(b[0]->gameObject()->eulerAngles().z, 30, 1e-3f);
    EXPECT_FALSE(token->activeSelf());

    // Used once: further taps do nothing.
    input().pointerRelease({640, 360});
    step();
    input().pointerPress({640, 360});
    rb->setVelocity({0, 0, 0});
    step();
    EXPECT_EQ(bursts().size(), 1u);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0);
}

TEST_F(JumpCubeTest, BurstKeepsItsGravityOnTheFloor) {
    ball->gravity = -43;
    ballObj->setPosition(token->position());
    input().pointerPress({640, 360});
    step();
    auto b = bursts();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(b[0]->gravityModifier, 1);
    EXPECT_FLOAT_EQ(rb->velocity().y, 11.5f);
}

}  // namespace
