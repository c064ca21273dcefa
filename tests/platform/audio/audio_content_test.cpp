// The shipped sound content: every clip the scenes name exists, plays at a sensible level
// without clipping, starts and ends without a click, and the music loops without a seam.
// Regenerate with tools/synth/make_sounds after changing the synthesiser or the pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>

#include "platform/audio/synth.h"
#include "platform/audio/wav_file.h"

namespace zorv {
namespace {

const std::filesystem::path kAudio = std::filesystem::path(ZORV_SOURCE_DIR) / "content" / "audio";

struct Expected {
    const char* name;
    bool loop;
    double minSeconds, maxSeconds;
};

const Expected kClips[] = {
    {"jump", false, 0.1, 0.6},          {"jump2", false, 0.2, 1.5},        {"boost", false, 0.3, 2.0},
    {"death", false, 0.8, 3.0},         {"music_menu", true, 20, 90},      {"music_level", true, 20, 90},
    {"music_ending", true, 20, 90},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

class AudioContentTest : public ::testing::TestWithParam<Expected> {};

TEST_P(AudioContentTest, LevelsLengthAndEdges) {
    const Expected& e = GetParam();
    WavData w;
    std::string error;
    ASSERT_TRUE(readWav(kAudio / (std::string(e.name) + ".wav"), w, &error)) << error;
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.channels, 1);
    double seconds = static_cast<double>(w.frames()) / w.rate;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);

    synth::Levels l = synth::measure(w.samples);
    EXPECT_LT(l.peakDb(), -0.5) << "headroom";
    EXPECT_GT(l.peakDb(), -3.0) << "normalised";
    EXPECT_EQ(l.clipped, 0u);
    // Not silent, not a square wall: music sits around -14 dBFS, short effects lower.
    EXPECT_GT(l.rmsDb(), e.loop ? -22.0 : -28.0);
    EXPECT_LT(l.rmsDb(), -9.0);

    const float step = synth::typicalStep(w.samples);
    if (e.loop) {
        // Across the seam (last sample, then the first again) the signal moves no more than
        // it typically does from one sample to the next.
        float seam = std::abs(w.samples.back() - w.samples.front());
        EXPECT_LT(seam, 2.0f * step) << "seam " << seam << " typical step " << step;
        // Music is sound all the way round: no second of near-silence anywhere.
        for (size_t at = 0; at + w.rate <= w.samples.size(); at += static_cast<size_t>(w.rate)) {
            std::vector<float> second(w.samples.begin() + static_cast<long>(at),
                                      w.samples.begin() + static_cast<long>(at) + w.rate);
            EXPECT_GT(synth::measure(second).rmsDb(), -35.0) << "silent around " << at / w.rate << " s";
        }
    } else {
        // An effect starts from silence and fades out, so cutting one off for another never clicks.
        EXPECT_LT(std::abs(w.samples.front()), 0.02f);
        EXPECT_LT(std::abs(w.samples.back()), 0.002f);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioContentTest, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioContent, WholeFolderStaysSmall) {
    uintmax_t bytes = 0;
    for (auto& f : std::filesystem::directory_iterator(kAudio))
        if (f.is_regular_file()) bytes += f.file_size();
    EXPECT_LT(bytes, 10u * 1024 * 1024);
}

}  // namespace
}  // namespace zorv
