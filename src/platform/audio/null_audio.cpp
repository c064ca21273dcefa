/*
 * Keeps the playing state of sources on a clock that update() advances, and holds the slot for the
 * launch's current backend.
 */
#include "platform/audio/null_audio.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace zorv {

// backendChannel: 1 while started, -1 stopped. backendStart: start time on our clock.
void NullAudioBackend::play(AudioSource& s) {
    s.backendChannel = 1;
    s.backendStart = now_;
    s.backendPausedAt = -1;
}

void NullAudioBackend::stop(AudioSource& s) {
    s.backendChannel = -1;
    s.backendPausedAt = -1;
}

void NullAudioBackend::pause(AudioSource& s) {
    // A second pause keeps the first pause time.
    if (s.backendChannel >= 0 && s.backendPausedAt < 0) s.backendPausedAt = now_;
}

void NullAudioBackend::unpause(AudioSource& s) {
    if (s.backendPausedAt >= 0) {
        // Moves the start by the time spent paused: started at 2, paused at 3 and resumed at 7, it
        // starts at 6, so 1 s counts as played.
        s.backendStart += now_ - s.backendPausedAt;
        s.backendPausedAt = -1;
    }
}

bool NullAudioBackend::isPlaying(const AudioSource& s) const {
    if (s.backendChannel < 0 || !s.clip() || s.backendPausedAt >= 0) return false;
    if (s.loop) return true;
    return now_ - s.backendStart < s.clip()->lengthSeconds();
}

static std::unique_ptr<AudioBackend>& slot() {
    // Never freed, so clips and sources destroyed at program exit can still call audio().
    static std::unique_ptr<AudioBackend>* b = new std::unique_ptr<AudioBackend>(std::make_unique<NullAudioBackend>());
    return *b;
}

AudioBackend& audio() { return *slot(); }
void setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

}  // namespace zorv
