// The audio backend seen from the engine. Sources talk to it; the engine calls
// update() once per frame. The null backend plays nothing but keeps time, so a
// source "is playing" for its clip's length in headless runs.
#pragma once

#include <memory>

namespace zorv {

class AudioClip;
class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(AudioSource& s) = 0;
    virtual void stop(AudioSource& s) = 0;
    virtual void pause(AudioSource& s) = 0;
    virtual void unpause(AudioSource& s) = 0;
    virtual bool isPlaying(const AudioSource& s) const = 0;
    virtual void setVolume(AudioSource& s, float volume) = 0;
    // The source is going away: forget it (and stop its sound).
    virtual void release(AudioSource& s) = 0;
    // The clip is going away: free whatever was decoded for it (AudioClip::backendData).
    virtual void forgetClip(AudioClip&) {}
    // Once per frame, after the frame's callbacks; dt in seconds.
    virtual void update(double dt) = 0;
    virtual const char* backendName() const = 0;
};

// The launch's backend; the null backend until the app installs another one.
AudioBackend& audio();
void setAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace zorv
