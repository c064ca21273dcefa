// WAV files: 16-bit PCM, the format the game's sound content is written in. The reader is
// for the tools and tests that check that content; the game itself decodes clips in the
// audio backend.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorv {

struct WavData {
    int rate = 0;                // samples per second per channel
    int channels = 0;            // 1 mono, 2 stereo
    std::vector<float> samples;  // interleaved, in [-1, 1)
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Writes mono samples as 16-bit PCM. Samples are clamped to [-1, 1] and rounded to the
// nearest step. Returns false with *error set (may be null) when the file cannot be written.
bool writeWav(const std::filesystem::path& file, const std::vector<float>& mono, int rate, std::string* error);

// Reads a 16-bit PCM WAV file (any channel count). Returns false with *error set (may be
// null) for a missing, truncated or differently encoded file.
bool readWav(const std::filesystem::path& file, WavData& out, std::string* error);

}  // namespace zorv
