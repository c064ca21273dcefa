// Audio clips: sound files under content/audio/, named by their file name without
// extension ("jump" for content/audio/jump.ogg). The clip knows its length so that
// the null backend can keep time without decoding anything.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zorv {

class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file, double lengthSeconds, bool silent = false)
        : name_(std::move(name)), file_(std::move(file)), length_(lengthSeconds), silent_(silent) {}
    // Tells the backend to free what it decoded for (or remembers about) this clip.
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    double lengthSeconds() const { return length_; }
    // A stand-in for a sound file that is missing or cannot be read: it plays as silence
    // (0 s long), so that a damaged install still loads every level.
    bool silent() const { return silent_; }
    // Backend data (decoded samples), owned by the audio backend, which frees it in
    // AudioBackend::forgetClip (called by the destructor) or when it shuts down.
    void* backendData = nullptr;

private:
    std::string name_;
    std::filesystem::path file_;
    double length_;
    bool silent_;
};

class AudioClipLibrary {
public:
    void setRoot(std::filesystem::path contentRoot);
    // Finds ROOT/audio/NAME.ogg or NAME.wav under the current root; nullptr if neither
    // exists. A file whose headers cannot be read gives a silent clip and one warning that
    // names the file and the reason. Clips are cached per file, so a clip
    // found under an earlier root stays valid (sources may still hold it) and a new root
    // never hands out a clip of the old one.
    AudioClip* get(std::string_view name);
    // The silent stand-in for a clip name that has no file (one per name, one warning).
    AudioClip* silentStandIn(std::string_view name);
    // Frees every clip. Only while no source holds one.
    void reset();

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

AudioClipLibrary& audioClips();

// Length in seconds of a WAV or Ogg Vorbis file, read from its headers; negative if unreadable.
double audioFileLength(const std::filesystem::path& file);

}  // namespace zorv
