// A sound emitter on a scene object: one clip at a time, a volume, play / stop.
// It survives scene loads when its object does (the music player).
#pragma once

#include "platform/core/component.h"

namespace zorv {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o)
        : Component(o), loop(o.loop), playOnAwake(o.playOnAwake), clip_(o.clip_), volume_(o.volume_) {}
    ~AudioSource() override;

    AudioClip* clip() const { return clip_; }
    // Changing the clip stops what is playing (the next play() starts the new clip).
    void setClip(AudioClip* c);
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to [0, 1]
    void play();              // from the start of the clip
    void stop();
    void pause();
    void unpause();
    bool isPlaying() const;

    bool loop = false;
    bool playOnAwake = false;

    template <class F>
    static void describe(F& f) {
        f("clip", &AudioSource::clip_);
        f("volume", &AudioSource::volume_);
        f("loop", &AudioSource::loop);
        f("playOnAwake", &AudioSource::playOnAwake);
    }

    // Backend state (channel, start time), owned by the backend.
    int backendChannel = -1;
    double backendStart = 0;
    double backendPausedAt = -1;

protected:
    void onActivate() override;
    void onDestroyed() override;

private:
    AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool awakePlayed_ = false;
};

}  // namespace zorv
