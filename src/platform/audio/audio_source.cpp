/*
 * Forwards a scene object's sound calls to the current audio backend, keeping the clip, the volume
 * and the play-on-awake state itself.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_backend.h"
#include "platform/content/registry.h"

namespace zorv {

AudioSource::~AudioSource() { audio().release(*this); }

void AudioSource::setClip(AudioClip* c) {
    if (c == clip_) return;
    // Stops while clip_ is still the old clip; setting the same clip again returns above and lets
    // it play on.
    stop();
    clip_ = c;
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    audio().setVolume(*this, volume_);
}

void AudioSource::play() {
    if (!clip_) return;
    audio().play(*this);
}

void AudioSource::stop() { audio().stop(*this); }
void AudioSource::pause() { audio().pause(*this); }
void AudioSource::unpause() { audio().unpause(*this); }
bool AudioSource::isPlaying() const { return clip_ && audio().isPlaying(*this); }

void AudioSource::onActivate() {
    if (playOnAwake && !awakePlayed_) {
        // Set once, so activating the object again does not restart the sound.
        awakePlayed_ = true;
        play();
    }
}

void AudioSource::onDestroyed() { audio().release(*this); }

ZORV_REGISTER_COMPONENT(AudioSource);

}  // namespace zorv
