// The SDL_mixer backend, run on SDL's dummy output driver: the device opens and mixes into
// nothing, so every code path of the real backend runs without a sound card.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <memory>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_audio.h"
#include "platform/audio/test_clips.h"
#include "support/engine_fixture.h"

namespace zorv::test {
namespace {

// Polls until done() or the wait runs out (generous: a loaded machine may mix late).
template <class F>
bool waitFor(F done, int milliseconds = 5000) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (done()) return true;
        SDL_Delay(10);
    }
    return done();
}

class SdlAudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine().setContentRoot(content.root());
        writeToneClip(content.root(), "short", 0.2);
        writeToneClip(content.root(), "long", 3.0);
        std::string why;
        auto b = createSdlAudioBackend(&why);
        ASSERT_NE(b, nullptr) << why;
        backend = static_cast<SdlAudioBackend*>(b.get());
        setAudioBackend(std::move(b));
    }
    void TearDown() override {
        engine().resetToEmptyScene("empty", -1);  // sources leave while the backend is up
        setAudioBackend(nullptr);
        EngineTest::TearDown();
    }
    AudioSource* speaker(const std::string& clip) {
        auto* s = scene().create("speaker")->addComponent<AudioSource>();
        s->setClip(audioClips().get(clip));
        EXPECT_NE(s->clip(), nullptr);
        return s;
    }

    TempContent content;
    SdlAudioBackend* backend = nullptr;
};

TEST_F(SdlAudioTest, OpensPlaysAndStops) {
    EXPECT_STREQ(audio().backendName(), "sdl_mixer");
    EXPECT_GT(backend->deviceRate(), 0);
    EXPECT_EQ(backend->channelCount(), SdlAudioBackend::kInitialChannels);
    AudioSource* s = speaker("long");
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SdlAudioTest, AShortClipEndsByItself) {
    AudioSource* s = speaker("short");
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(waitFor([&] { return !s->isPlaying(); }));
}

TEST_F(SdlAudioTest, ALoopingSourceOutlastsItsClip) {
    AudioSource* s = speaker("short");
    s->loop = true;
    s->play();
    SDL_Delay(600);  // three times the clip
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SdlAudioTest, PauseAndUnpause) {
    AudioSource* s = speaker("long");
    s->play();
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    s->unpause();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(SdlAudioTest, VolumeMapsOntoTheMixerScale) {
    AudioSource* s = speaker("long");
    s->setVolume(0.5f);
    s->play();
    ASSERT_GE(s->backendChannel, 0);
    EXPECT_EQ(Mix_Volume(s->backendChannel, -1), MIX_MAX_VOLUME / 2);
    s->setVolume(1.0f);
    EXPECT_EQ(Mix_Volume(s->backendChannel, -1), MIX_MAX_VOLUME);
    s->setVolume(0.0f);
    EXPECT_EQ(Mix_Volume(s->backendChannel, -1), 0);
}

TEST_F(SdlAudioTest, EverySourcePlaysOnItsOwnChannelEvenPastTheFirstThirtyTwo) {
    std::vector<AudioSource*> all;
    for (int i = 0; i < SdlAudioBackend::kInitialChannels + 8; ++i) {
        all.push_back(speaker("long"));
        all.back()->play();
    }
    EXPECT_GE(backend->channelCount(), SdlAudioBackend::kInitialChannels + 8);
    for (AudioSource* s : all) EXPECT_TRUE(s->isPlaying());
    // Stopping one leaves the others alone.
    all[3]->stop();
    EXPECT_FALSE(all[3]->isPlaying());
    EXPECT_TRUE(all[4]->isPlaying());
}

TEST_F(SdlAudioTest, AFinishedSourcesChannelGoesToTheNextSoundAndTheOldSourceStaysStopped) {
    AudioSource* first = speaker("short");
    first->play();
    ASSERT_TRUE(waitFor([&] { return !first->isPlaying(); }));
    std::vector<AudioSource*> others;
    for (int i = 0; i < SdlAudioBackend::kInitialChannels; ++i) {
        others.push_back(speaker("long"));
        others.back()->play();
    }
    EXPECT_FALSE(first->isPlaying());
    first->stop();  // must not halt the channel's new owner
    for (AudioSource* s : others) EXPECT_TRUE(s->isPlaying());
}

TEST_F(SdlAudioTest, AClipThatDoesNotDecodeIsSilentAndReportedOnce) {
    // A header the clip library can time (a data chunk and a byte rate) in an encoding the
    // mixer does not know.
    std::string h = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { h.push_back(static_cast<char>(v)); h.push_back(static_cast<char>(v >> 8)); };
    u32(36 + 2000);
    h += "WAVEfmt ";
    u32(16), u16(0x7777), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    h += "data";
    u32(2000);
    h += std::string(2000, '\x11');
    std::ofstream(content.root() / "audio" / "odd.wav", std::ios::binary) << h;
    AudioSource* s = speaker("odd");
    s->play();
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_FALSE(s->isPlaying());
    int lines = 0;
    for (auto& l : debugLog().lines()) lines += l.find("cannot decode") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// A clip as long as a music track decodes in the background: its source counts as playing
// from play() on and reaches a mixer channel once the decoding is done; a stop or a pause
// made meanwhile holds.
TEST_F(SdlAudioTest, AMusicLengthClipDecodesInTheBackgroundAndPlaysWhenReady) {
    writeToneClip(content.root(), "music", 15.0);  // 650 KB
    AudioSource* a = speaker("music");
    AudioSource* b = speaker("music");
    AudioSource* c = speaker("music");
    a->play();
    b->play();
    c->play();
    EXPECT_TRUE(a->isPlaying());
    b->stop();
    c->pause();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_FALSE(c->isPlaying());
    ASSERT_TRUE(waitFor([&] {
        audio().update(0);
        return a->clip()->backendData != nullptr;
    }));
    audio().update(0);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_GE(a->backendChannel, 0);
    EXPECT_LT(b->backendChannel, 0);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_FALSE(c->isPlaying());
    c->unpause();
    EXPECT_TRUE(c->isPlaying());
    EXPECT_GE(c->backendChannel, 0);
}

TEST_F(SdlAudioTest, OnlyOneBackendAtATime) {
    std::string why;
    EXPECT_EQ(createSdlAudioBackend(&why), nullptr);
    EXPECT_FALSE(why.empty());
}

TEST_F(SdlAudioTest, SwappingBackendsLeavesSourcesStopped) {
    AudioSource* s = speaker("long");
    s->loop = true;
    s->play();
    setAudioBackend(nullptr);
    EXPECT_STREQ(audio().backendName(), "null");
    EXPECT_FALSE(s->isPlaying());
    s->play();  // and the null backend takes over from here
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(SdlAudioTest, AFreedClipTakesItsDecodedSoundWithIt) {
    auto clip = std::make_unique<AudioClip>("tmp", content.root() / "audio" / "long.wav", 3.0);
    AudioSource* s = speaker("long");
    s->setClip(clip.get());
    s->play();
    EXPECT_NE(clip->backendData, nullptr);
    s->setClip(nullptr);
    clip.reset();  // frees the chunk; a leak or a double free shows under the sanitizers
    AudioSource* t = speaker("long");
    t->play();
    EXPECT_TRUE(t->isPlaying());
}

TEST(SdlAudioOpenTest, NoDeviceGivesAReasonAndNoBackend) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string why;
    auto b = createSdlAudioBackend(&why);
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(why.empty());
    // Nothing was left half open: a later open on a working driver succeeds.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    why.clear();
    auto again = createSdlAudioBackend(&why);
    EXPECT_NE(again, nullptr) << why;
}

}  // namespace
}  // namespace zorv::test
