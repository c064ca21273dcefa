// The clip library: lengths from file headers, lookup by name under the content root.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/test_clips.h"
#include "support/engine_fixture.h"

namespace zorv::test {
namespace {

// Writes small audio files into temporary content folders and checks what the shared clip library
// returns for them. The library outlives each test, so the fixture points it at folder a before a
// test and back at the engine's content root afterwards. Tests put files under a root's audio
// folder first, then ask for them by bare name; the truncation test measures its file directly.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override { audioClips().setRoot(a.root()); }
    void TearDown() override { audioClips().setRoot(engine().contentRoot()); }
    TempContent a, b;
};

TEST_F(AudioClipTest, FindsAClipAndReadsItsLength) {
    writeToneClip(a.root(), "tone", 0.75);
    AudioClip* c = audioClips().get("tone");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "tone");
    EXPECT_NEAR(c->lengthSeconds(), 0.75, 1e-4);
    EXPECT_EQ(audioClips().get("tone"), c);  // one clip per file
    EXPECT_EQ(audioClips().get("missing"), nullptr);
}

TEST_F(AudioClipTest, ANewRootNeverHandsOutTheOldRootsClip) {
    // The same name gets a different length in each root, so a lookup still answering from the old
    // root would show 0.5 instead of 1.25.
    writeToneClip(a.root(), "tone", 0.5);
    writeToneClip(b.root(), "tone", 1.25);
    AudioClip* first = audioClips().get("tone");
    ASSERT_NE(first, nullptr);
    audioClips().setRoot(b.root());
    AudioClip* second = audioClips().get("tone");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NEAR(second->lengthSeconds(), 1.25, 1e-4);
    // The first clip is still alive for sources that hold it.
    EXPECT_NEAR(first->lengthSeconds(), 0.5, 1e-4);
}

TEST_F(AudioClipTest, UnreadableFilesPlayAsSilenceWithOneWarning) {
    std::ofstream(a.root() / "audio" / "junk.wav") << "not a wave file at all";
    std::ofstream(a.root() / "audio" / "junk2.ogg") << "OggS but nothing else";
    debugLog().clear();
    for (const char* name : {"junk", "junk2"}) {
        AudioClip* c = audioClips().get(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->silent());
        EXPECT_EQ(c->lengthSeconds(), 0);
        EXPECT_EQ(audioClips().get(name), c);  // asked again: the same clip, no second warning
    }
    // Four lookups of two bad files must leave two lines, one per file; the log was cleared just
    // before them so that nothing earlier counts.
    ASSERT_EQ(debugLog().lines().size(), 2u);
    EXPECT_NE(debugLog().lines()[0].find("junk.wav"), std::string::npos) << debugLog().lines()[0];
    EXPECT_FALSE(audioClips().get("tone-never-written"));
    AudioClip* standIn = audioClips().silentStandIn("gone");
    EXPECT_TRUE(standIn->silent());
    EXPECT_EQ(audioClips().silentStandIn("gone"), standIn);
    // The length function signals failure with a negative number, whereas the clip made from the
    // same file reports 0.
    EXPECT_LT(audioFileLength(a.root() / "audio" / "junk.wav"), 0);
    EXPECT_LT(audioFileLength(a.root() / "audio" / "nothing-here.wav"), 0);
}

TEST_F(AudioClipTest, TruncatedDataChunkCountsOnlyTheBytesPresent) {
    writeToneClip(a.root(), "cut", 1.0);
    auto path = a.root() / "audio" / "cut.wav";
    // The header still promises one second, but 22050 bytes at 2 bytes a sample are 11025 samples,
    // half a second at 22050 Hz.
    std::filesystem::resize_file(path, 44 + 22050);  // header + half a second of 16-bit mono
    EXPECT_NEAR(audioFileLength(path), 0.5, 1e-4);
}

}  // namespace
}  // namespace zorv::test
