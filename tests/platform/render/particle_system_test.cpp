// Particle effects simulate in the component, so the same particles exist with or
// without a window: these run with no renderer at all.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Checks particle simulation through counts, ages, positions and colours rather than through a
// drawn picture. burst() builds an effect that the engine starts on its first frame, so a test may
// still change its fields between the helper call and that frame. still() builds one that emits
// only when told to, for tests that follow a single particle. Time advances either with frames(),
// which runs the whole engine at 1/60 s a frame, or with simulate(), which steps one system by a
// chosen time. Fixed seeds keep the random parts repeatable.
class ParticleTest : public test::EngineTest {
protected:
    // A one-shot burst effect, started by its set-up on the first frame.
    ParticleSystem* burst(int count, float lifetime = 1.0f) {
        GameObject* o = scene().create("sparks");
        auto* ps = o->addComponent<ParticleSystem>();
        ps->seed = 11;
        // With no continuous rate, the particle count comes from the burst list alone.
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, count}};
        ps->startLifetime = lifetime;
        // A single cycle of 1 s, so the effect can come to an end by itself; the expiry test
        // relies on this when it expects isStopped().
        ps->looping = false;
        ps->duration = 1;
        return ps;
    }
    // A single particle at rest, emitted by hand, for motion and colour checks.
    ParticleSystem* still(const char* name = "still") {
        GameObject* o = scene().create(name);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->seed = 3;
        // Nothing is emitted unless a test calls emit(), so particles()[0] is known to be the
        // particle that the test made.
        ps->playOnAwake = false;
        ps->shape = "point";
        // With no speed of its own, the particle moves only by the gravity or velocity under test.
        // The 10 s life outlasts the 1 s that the motion test simulates.
        ps->startSpeed = 0;
        ps->startLifetime = 10;
        return ps;
    }
};

TEST_F(ParticleTest, BurstEmitsItsCountOnTheFirstFrameAndAllExpireAfterTheirLifetime) {
    ParticleSystem* ps = burst(30, 1.0f);
    frames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying());
    frames(57);  // 58 frames = 0.97 s
    EXPECT_EQ(ps->particleCount(), 30);
    // 62 frames in all: 62/60 = 1.03 s, just over the lifetime of 1 s.
    frames(4);  // past 1 s
    EXPECT_EQ(ps->particleCount(), 0);
    // The one-shot effect is over once its last particle is gone.
    EXPECT_TRUE(ps->isStopped());
    // isAlive() needs more than a halt in emission to turn false: in the stop test below it stays
    // true while particles remain.
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, BurstLaterInTheCycleFiresOnceWhenItsTimeIsCrossed) {
    ParticleSystem* ps = burst(0);
    // Replaces the burst at time 0 before the first frame runs, so the effect starts with this
    // list only. The 5 s life keeps the 12 particles alive through the last check.
    ps->bursts = {{0.5f, 12}};
    ps->startLifetime = 5;
    frames(29);  // 0.483 s
    EXPECT_EQ(ps->particleCount(), 0);
    // 31 frames = 0.517 s, so the burst time of 0.5 s falls within these two frames.
    frames(2);
    EXPECT_EQ(ps->particleCount(), 12);
    // 91 frames = 1.52 s, past the 1 s cycle and past 0.5 s of what would be a second one; a
    // repeated burst would show as 24.
    frames(60);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleTest, ContinuousRateEmitsPerSecondAndStopsWithANonLoopingCycle) {
    struct Case {
        bool looping;
        int expectAfter2s;
    };
    // At 10 a second, 2 s of looping gives 20 particles, while a single 1 s cycle gives 10. The
    // life of 5 s means none expires in that time, so the count equals the number emitted.
    for (Case c : {Case{true, 20}, Case{false, 10}}) {
        SCOPED_TRACE(c.looping ? "looping" : "one cycle");
        GameObject* o = scene().create(c.looping ? "loop" : "once");
        auto* ps = o->addComponent<ParticleSystem>();
        ps->seed = 5;
        ps->rateOverTime = 10;
        ps->duration = 1;
        ps->looping = c.looping;
        ps->startLifetime = 5;
        // Started by hand because no engine frame runs in this loop, and it is the first frame
        // that would otherwise start the effect.
        ps->play();
        for (int i = 0; i < 120; ++i) ps->simulate(1.0f / 60.0f);
        EXPECT_NEAR(ps->particleCount(), c.expectAfter2s, 1);
        EXPECT_EQ(ps->isEmitting(), c.looping);
    }
}

TEST_F(ParticleTest, ColourOverLifetimeAtMidLifeMultipliesTheStartColour) {
    ParticleSystem* ps = still();
    ps->startLifetime = 1;
    ps->startColor = {0.5f, 1, 1, 1};
    // Halfway between the two colours lies (1, 0.5, 0.5, 0.5); times the start colour (0.5, 1, 1,
    // 1) that is 0.5 in every channel.
    ps->colorOverLifetime = Gradient::fromColors({{1, 1, 1, 1}, {1, 0, 0, 0}});
    ps->colorOverLifetimeEnabled = true;
    ps->emit(1);
    ps->simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    Color c = ps->colorOf(ps->particles()[0]);
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.b, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    // Switched off, the gradient no longer applies.
    ps->colorOverLifetimeEnabled = false;
    // No simulation step lies between the switch and this call, so colorOf() must work out the
    // colour when asked and the particle must keep its start colour unchanged.
    EXPECT_EQ(ps->colorOf(ps->particles()[0]), (Color{0.5f, 1, 1, 1}));
}

TEST_F(ParticleTest, GravityFactorAndVelocityOverLifetimeMoveAParticle) {
    struct Case {
        const char* what;
        float gravityModifier;
        Vec3 velocity;
        Vec3 expectAfter1s;  // from the origin
        float tolerance;
    };
    // The tolerances leave room for the stepping. If each step updates velocity before position,
    // 60 steps fall 4.905 * 61/60 = 4.987, which is 0.08 too far and within 0.15; at half gravity
    // the excess is 0.04, within 0.08.
    const Case cases[] = {
        // Falls about g t^2 / 2 (stepped integration: a little more).
        {"gravity", 1.0f, {0, 0, 0}, {0, -4.905f, 0}, 0.15f},
        {"half gravity", 0.5f, {0, 0, 0}, {0, -2.45f, 0}, 0.08f},
        // Extra velocity moves it by velocity * time and does not accumulate.
        {"velocity over lifetime", 0.0f, {0, 2, -1}, {0, 2, -1}, 1e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = still(c.what);
        ps->gravityModifier = c.gravityModifier;
        if (c.velocity != Vec3{}) {
            ps->velocityOverLifetime.enabled = true;
            ps->velocityOverLifetime.x = c.velocity.x;
            ps->velocityOverLifetime.y = c.velocity.y;
            ps->velocityOverLifetime.z = c.velocity.z;
        }
        ps->emit(1);
        for (int i = 0; i < 60; ++i) ps->simulate(1.0f / 60.0f);
        Vec3 p = ps->worldPositionOf(ps->particles()[0]);
        EXPECT_NEAR(p.x, c.expectAfter1s.x, c.tolerance);
        EXPECT_NEAR(p.y, c.expectAfter1s.y, c.tolerance);
        EXPECT_NEAR(p.z, c.expectAfter1s.z, c.tolerance);
    }
}

TEST_F(ParticleTest, VelocityCurveFollowsTheParticlesLife) {
    ParticleSystem* ps = still();
    // A life of 1 s makes the age in seconds equal to the position along the curve.
    ps->startLifetime = 1;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.y = Curve{5.0f, {{0, 0.5f}, {1, 0}}};  // 2.5 at birth, 0 at the end
    ps->emit(1);
    // With the velocity taken at the end of each step, the sum is 2.5 * (0.5 - 0.0001 * 1275) =
    // 0.931, about 0.006 under the exact integral.
    for (int i = 0; i < 50; ++i) ps->simulate(0.01f);  // half a life
    // Integral of 2.5 (1 - t) over [0, 0.5] = 0.9375; stepped, a little less.
    EXPECT_NEAR(ps->worldPositionOf(ps->particles()[0]).y, 0.9375f, 0.02f);
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* ps = burst(10, 2.0f);
    // Gives the particles something to lose by the pause: at this speed an unfrozen one would have
    // changed position.
    ps->startSpeed = 4;
    frames(1);
    ps->pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    // A copy, not a reference, so it keeps the state at the pause while the system's own list goes
    // on changing.
    std::vector<Particle> before = ps->particles();
    // Half a second against a 2 s life: nobody would expire anyway, so the freeze is proved by the
    // positions and ages below, not by the count.
    frames(30);
    ASSERT_EQ(ps->particleCount(), 10);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps->particles()[i].position, before[i].position);
        EXPECT_EQ(ps->particles()[i].age, before[i].age);
    }
    ps->play();
    frames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NE(ps->particles()[0].position, before[0].position);
    // Resuming continues the cycle: the burst at 0 does not fire again.
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, StopEndsEmissionButLetsParticlesLiveUnlessCleared) {
    GameObject* o = scene().create("stream");
    auto* ps = o->addComponent<ParticleSystem>();
    ps->seed = 2;
    ps->rateOverTime = 60;
    ps->startLifetime = 0.5f;
    frames(10);
    int n = ps->particleCount();
    ASSERT_GT(n, 5);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    frames(1);
    EXPECT_LE(ps->particleCount(), n);
    // 41 frames = 0.68 s since the stop, longer than the 0.5 s life, so even the youngest particle
    // is gone.
    frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    frames(5);
    EXPECT_GT(ps->particleCount(), 0);
    // With true the particles go at once; no frame runs before the count is read.
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingObjectLocalOnesComeAlong) {
    for (bool world : {true, false}) {
        SCOPED_TRACE(world ? "world" : "local");
        ParticleSystem* ps = still(world ? "w" : "l");
        ps->worldSpace = world;
        ps->gameObject()->setPosition({1, 2, 3});
        ps->emit(1);
        // The object moves after the emission and no step follows, so worldPositionOf() alone
        // makes the difference: a local particle is placed from the object's present position (x =
        // 11), a world one stays where it was emitted (x = 1).
        ps->gameObject()->setPosition({11, 2, 3});
        Vec3 p = ps->worldPositionOf(ps->particles()[0]);
        EXPECT_FLOAT_EQ(p.x, world ? 1.0f : 11.0f);
    }
}

TEST_F(ParticleTest, OwnGeneratorLeavesTheGameRandomSequenceAlone) {
    gameRandom().setSeed(99);
    uint32_t expected[4];
    for (auto& e : expected) e = gameRandom().next();

    // Back to the start of the same sequence. A single draw from the game's generator during the
    // three frames would shift the four numbers compared at the end.
    gameRandom().setSeed(99);
    ParticleSystem* ps = burst(50);
    ps->shape = "sphere";
    ps->speedVariation = 0.5f;
    frames(3);
    ASSERT_EQ(ps->particleCount(), 50);
    for (uint32_t e : expected) EXPECT_EQ(gameRandom().next(), e);
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    auto make = [&](const char* name) {
        GameObject* o = scene().create(name);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->seed = 1234;
        ps->shape = "cone";
        ps->angle = 40;
        ps->speedVariation = 0.8f;
        ps->sizeVariation = 0.5f;
        ps->rateOverTime = 90;
        return ps;
    };
    ParticleSystem* a = make("a");
    ParticleSystem* b = make("b");
    frames(20);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    ASSERT_GT(a->particleCount(), 0);
    // Compares by index and exactly, so the two systems must emit in the same order as well as
    // with the same values.
    for (int i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].size, b->particles()[i].size);
    }
}

TEST_F(ParticleTest, MaxParticlesCapsTheCount) {
    ParticleSystem* ps = burst(500);
    // Set before the first frame, so it already limits the burst: of 500 asked for, 40 appear.
    ps->maxParticles = 40;
    frames(1);
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleTest, HiddenObjectNeitherSimulatesNorDraws) {
    ParticleSystem* ps = burst(10, 0.5f);
    frames(1);
    ps->gameObject()->setActive(false);
    // The entry leaves the render world within setActive() itself, with no frame in between.
    EXPECT_EQ(renderWorld().particles.size(), 0u);
    // One second, twice the particles' life: only a halted clock can leave all ten.
    frames(60);
    EXPECT_EQ(ps->particleCount(), 10);  // frozen while hidden
    ps->gameObject()->setActive(true);
    EXPECT_EQ(renderWorld().particles.size(), 1u);
    frames(60);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
