// The effect player: one shared source, which effects cut off and which only wait.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "run/sfx_manager.h"
#include "support/engine_fixture.h"

namespace zorv::test {
namespace {

// One object carries both the source and the manager, as the manager plays through the source
// beside it. The clips belong to the fixture and are handed over by address. Their last argument
// is the length in seconds, which the frame counts in the tests rely on.
class SfxManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefs().setFloat("sfxV", 0.5f);
        GameObject* o = scene().create("sfx");
        source = o->addComponent<AudioSource>();
        sfx = o->addComponent<sfx_manager>();
        sfx->DeathSound = &death;
        sfx->JumpSound = &jump;
        sfx->BoostSound = &boost;
        // The manager picks up its source during this frame, so no effect can sound before it.
        frames(1);  // set-up
    }

    // An effect operation, as a plain function so that cases can sit in tables.
    using Op = void (*)(sfx_manager&);
    // These wrappers also give each effect an address that can be compared, which the cut-in check
    // uses to tell death and boost from the jumps.
    static void death_(sfx_manager& s) { s.PlayDeathSound(); }
    static void jump_(sfx_manager& s) { s.PlayjumpSound(); }
    static void jump2_(sfx_manager& s) { s.PlayjumpSound2(); }
    static void boost_(sfx_manager& s) { s.PlayBoostSound(); }
    AudioClip death{"death", "death.wav", 1.0};
    AudioClip jump{"jump", "jump.wav", 0.3};
    AudioClip boost{"boost", "boost.wav", 0.8};
    AudioSource* source = nullptr;
    sfx_manager* sfx = nullptr;
};

TEST_F(SfxManagerTest, TakesItsOwnSourceAtSetUp) { EXPECT_EQ(sfx->AS, source); }

// With sfxV at 0.5 the first jump sound is the quiet one at 0.1. The second plays the same clip at
// the full 0.5, so only the volume tells them apart.
TEST_F(SfxManagerTest, EachEffectsClipAndVolume) {
    struct Case {
        const char* op;
        Op fn;
        AudioClip* clip;
        float volume;
    } cases[] = {
        {"PlayDeathSound", death_, &death, 0.5f},
        {"PlayjumpSound", jump_, &jump, 0.1f},
        {"PlayjumpSound2", jump2_, &jump, 0.5f},
        {"PlayBoostSound", boost_, &boost, 0.5f},
    };
    for (const Case& c : cases) {
        // Without this stop the death sound of the first case would still be playing, and the jump
        // after it would be ignored.
        source->stop();
        c.fn(*sfx);
        EXPECT_EQ(source->clip(), c.clip) << c.op;
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.op;
        EXPECT_TRUE(source->isPlaying()) << c.op;
    }
}

TEST_F(SfxManagerTest, WhatASecondEffectDoesWhileTheFirstPlays) {
    struct Case {
        const char* first;
        Op firstFn;
        const char* second;
        Op secondFn;
        AudioClip* heard;  // the clip playing afterwards
        float volume;
    } cases[] = {
        // Jumps wait: the playing sound goes on, volume untouched.
        {"death", death_, "jump", jump_, &death, 0.5f},
        {"boost", boost_, "jump", jump_, &boost, 0.5f},
        {"death", death_, "jump2", jump2_, &death, 0.5f},
        {"jump", jump_, "jump2", jump2_, &jump, 0.1f},
        {"jump2", jump2_, "jump", jump_, &jump, 0.5f},
        // Death and boost cut in.
        {"jump", jump_, "death", death_, &death, 0.5f},
        {"jump", jump_, "boost", boost_, &boost, 0.5f},
        {"boost", boost_, "death", death_, &death, 0.5f},
        {"death", death_, "boost", boost_, &boost, 0.5f},
    };
    for (const Case& c : cases) {
        source->stop();
        c.firstFn(*sfx);
        // Three frames are about 0.05 s, well inside the shortest clip of 0.3 s, so the first
        // sound is still playing. They also move the clock on, so a restart gets a different start
        // time.
        frames(3);
        double firstStart = source->backendStart;
        c.secondFn(*sfx);
        std::string what = std::string(c.second) + " during " + c.first;
        EXPECT_EQ(source->clip(), c.heard) << what;
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << what;
        EXPECT_TRUE(source->isPlaying()) << what;
        // The start time shows a restart even where clip and volume could not. A waiting jump must
        // leave it as it was.
        bool cutIn = c.secondFn == &death_ || c.secondFn == &boost_;
        EXPECT_EQ(source->backendStart != firstStart, cutIn) << what << ": restarted?";
    }
}

TEST_F(SfxManagerTest, AJumpWaitsOnlyUntilTheSoundHasEnded) {
    sfx->PlayBoostSound();
    // About 0.33 s into a clip of 0.8 s, so the jump that follows comes while the boost still
    // sounds.
    frames(20);
    sfx->PlayjumpSound();
    EXPECT_EQ(source->clip(), &boost);
    frames(30);  // 50 frames > 0.8 s: the boost is over
    // The jump asked for at frame 20 was dropped, not queued, so nothing plays once the boost is
    // over.
    ASSERT_FALSE(source->isPlaying());
    sfx->PlayjumpSound();
    EXPECT_EQ(source->clip(), &jump);
    EXPECT_TRUE(source->isPlaying());
    // A second jump does not restart the first: it still ends 0.3 s after it began.
    frames(12);
    // Asked for at 12 frames, or 0.2 s, into the jump. After 7 more the first has run 19 frames,
    // about 0.32 s, and is over. A restart here would have kept the source playing until about
    // frame 30.
    sfx->PlayjumpSound();
    frames(7);
    EXPECT_FALSE(source->isPlaying());
}

// Unlike a jump, a death cuts off even its own earlier sound. Without the restart the clip would
// have ended at frame 60, and the source would be silent at frame 80.
TEST_F(SfxManagerTest, ARepeatedDeathStartsAgain) {
    sfx->PlayDeathSound();
    frames(40);
    sfx->PlayDeathSound();
    frames(40);  // 80 frames since the first, 40 since the second: still inside one second
    EXPECT_TRUE(source->isPlaying());
}

// This object has no source, so AS stays null after set-up and each of the four effects must cope
// with that. The last check looks at the fixture's source, to show that the lone manager does not
// play through another object's.
TEST_F(SfxManagerTest, WithoutASourceEffectsDoNothing) {
    GameObject* bare = scene().create("sfx2");
    auto* lone = bare->addComponent<sfx_manager>();
    lone->JumpSound = &jump;
    frames(1);
    EXPECT_EQ(lone->AS, nullptr);
    lone->PlayjumpSound();
    lone->PlayDeathSound();
    lone->PlayjumpSound2();
    lone->PlayBoostSound();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace zorv::test
