// What each fuzz target does with one input, shared by the libFuzzer targets (fuzz/) and
// the suite's replay of the inputs that once crashed (tests/fuzz-regressions/). Each entry
// must survive any bytes: a clear error is fine, a crash or a sanitizer report is a bug.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorv::fuzz {

// A scene file (scenes/fuzz.json under a content root whose templates, materials and
// audio are the shipped ones), loaded and run for a few frames.
void sceneFile(const uint8_t* data, size_t size);
// A template file (templates/fuzz.json), loaded as the template library does.
void templateFile(const uint8_t* data, size_t size);
// A replay or input file: the scripted-input parser and the replay header reader.
void replayFile(const uint8_t* data, size_t size);
// The `zorv prefs` command line: the input split at NUL bytes into arguments, run
// against a scratch data folder.
void prefsCommand(const uint8_t* data, size_t size);
// A font file in the content folder, checked, loaded and asked for glyphs.
void fontFile(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    void (*run)(const uint8_t*, size_t);
};
// Every target, by the name of its folder under tests/fuzz-regressions/ and fuzz/corpus/.
const std::vector<Target>& targets();

}  // namespace zorv::fuzz
