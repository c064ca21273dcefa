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
    AudioClip(std::string name, std::filesystem::path file, double lengthSeconds)
        : name_(std::move(name)), file_(std::move(file)), length_(lengthSeconds) {}
    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    double lengthSeconds() const { return length_; }
    // Backend data (decoded samples), owned by the audio backend.
    void* backendData = nullptr;

private:
    std::string name_;
    std::filesystem::path file_;
    double length_;
};

class AudioClipLibrary {
public:
    void setRoot(std::filesystem::path contentRoot);
    // Finds content/audio/NAME.wav or NAME.ogg; nullptr if neither exists.
    AudioClip* get(std::string_view name);
    void reset();

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

AudioClipLibrary& audioClips();

// Length in seconds of a WAV or Ogg Vorbis file, read from its headers; negative if unreadable.
double audioFileLength(const std::filesystem::path& file);

}  // namespace zorv
