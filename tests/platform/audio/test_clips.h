// Real clip files for audio tests, written with our synthesiser into a content root.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/audio/wav_file.h"

namespace zorv::test {

// Writes ROOT/audio/NAME.wav: a soft sine of the given length (seconds) at 22050 Hz mono.
inline void writeToneClip(const std::filesystem::path& root, const std::string& name, double seconds,
                          double hz = 440) {
    std::vector<float> s;
    synth::Patch tone;
    tone.oscs = {synth::OscLayer{synth::Wave::Sine}};
    tone.amp = {0.005, 0.0, 1.0, 0.005};
    synth::renderNote(tone, 69 + 12 * std::log2(hz / 440.0), seconds - 0.005, 0.5f, 22050, s, 0, 1);
    s.resize(static_cast<size_t>(seconds * 22050), 0.0f);
    std::filesystem::create_directories(root / "audio");
    std::string error;
    ASSERT_TRUE(writeWav(root / "audio" / (name + ".wav"), s, 22050, &error)) << error;
}

}  // namespace zorv::test
