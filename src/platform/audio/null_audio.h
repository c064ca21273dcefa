// Plays nothing, keeps time: a source is playing from play() until its clip's length
// has passed (forever when looping), counted in frame time so headless runs agree.
#pragma once

#include "platform/audio/audio_backend.h"

namespace zorv {

class NullAudioBackend final : public AudioBackend {
public:
    void play(AudioSource& s) override;
    void stop(AudioSource& s) override;
    void pause(AudioSource& s) override;
    void unpause(AudioSource& s) override;
    bool isPlaying(const AudioSource& s) const override;
    void setVolume(AudioSource&, float) override {}
    void release(AudioSource& s) override { stop(s); }
    void update(double dt) override { now_ += dt; }
    const char* backendName() const override { return "null"; }
    double now() const { return now_; }

private:
    double now_ = 0;
};

}  // namespace zorv
