// The null backend keeps time in frames so that headless runs see sources play for their
// clip's length, exactly as a player would hear them.
#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "support/engine_fixture.h"

namespace zorv::test {
namespace {

class NullAudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_STREQ(audio().backendName(), "null");
        source = scene().create("speaker")->addComponent<AudioSource>();
        source->setClip(&halfSecond);
    }
    // Frames of 1/60 s. 30 frames make 0.5 s, so 29 are inside a half-second clip and 31 past it.
    AudioClip halfSecond{"half", "half.wav", 0.5};
    AudioClip other{"other", "other.wav", 2.0};
    AudioSource* source = nullptr;
};

TEST_F(NullAudioTest, PlaysForTheClipsLengthThenStops) {
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    frames(29);
    EXPECT_TRUE(source->isPlaying());
    frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullAudioTest, LoopingSourcePlaysUntilStopped) {
    source->loop = true;
    source->play();
    frames(300);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullAudioTest, PlayAgainRestartsFromTheBeginning) {
    source->play();
    frames(20);
    source->play();
    frames(20);  // 40 frames since the first start, 20 since the restart
    EXPECT_TRUE(source->isPlaying());
    frames(11);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullAudioTest, PausedTimeDoesNotCount) {
    source->play();
    frames(10);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    frames(100);
    source->unpause();
    EXPECT_TRUE(source->isPlaying());
    frames(18);  // 28 frames played
    EXPECT_TRUE(source->isPlaying());
    frames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullAudioTest, ChangingTheClipStopsTheSource) {
    source->loop = true;
    source->play();
    source->setClip(&other);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    frames(60);  // past the first clip's length, inside the second's
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(NullAudioTest, ASourceWithoutAClipNeverPlays) {
    source->setClip(nullptr);
    source->play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullAudioTest, PlayOnAwakeStartsWhenTheObjectGoesLive) {
    GameObject* o = scene().create("awake");
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->setClip(&halfSecond);
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(NullAudioTest, VolumeIsClampedToTheUnitRange) {
    source->setVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->setVolume(-0.5f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->setVolume(0.25f);
    EXPECT_EQ(source->volume(), 0.25f);
}

}  // namespace
}  // namespace zorv::test
