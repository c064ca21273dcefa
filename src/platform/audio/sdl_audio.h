// The real audio backend: SDL_mixer on the default output device. Every playing source
// has a mixer channel of its own, so effects and music never cut each other off; a
// looping source loops inside the mixer, sample-exact. Clips (WAV or Ogg Vorbis) are
// decoded on their first play and kept, converted to the device's format, in
// AudioClip::backendData until the clip or the backend goes away. Long clips (music) are
// decoded on a thread of their own, so that the first frames do not wait for them: their
// source counts as playing from play() and is heard from the first frame after the
// decoding is done (a few frames later).
//
// SDL_mixer is process-wide: at most one SdlAudioBackend exists at a time.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace zorv {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device. Returns nullptr, with the reason in *whyNot (may be
    // null), when no device opens (no sound card, no sound server, SDL_AUDIODRIVER naming a
    // driver that is missing) or when another SdlAudioBackend is open. The caller then keeps
    // the null backend: a launch without sound is still a launch.
    static std::unique_ptr<AudioBackend> create(std::string* whyNot);
    // Stops every channel, frees the decoded clips and closes the device.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void play(AudioSource& s) override;
    void stop(AudioSource& s) override;
    void pause(AudioSource& s) override;
    void unpause(AudioSource& s) override;
    bool isPlaying(const AudioSource& s) const override;
    void setVolume(AudioSource& s, float volume) override;
    void release(AudioSource& s) override { stop(s); }
    void forgetClip(AudioClip& clip) override;
    // Starts the sources whose clips have finished decoding in the background.
    void update(double) override;
    const char* backendName() const override { return "sdl_mixer"; }

    // Mixer channels allocated so far (starts at kInitialChannels, doubles when all are busy).
    int channelCount() const { return static_cast<int>(owner_.size()); }
    // The device's output format as opened: samples per second and channels (1 mono, 2 stereo).
    int deviceRate() const { return rate_; }
    int deviceChannels() const { return outChannels_; }

    // Enough for the music, the effect source and every menu sound at once; more are added
    // when a scene plays more sources than this together.
    static constexpr int kInitialChannels = 32;

private:
    SdlAudioBackend() = default;
    // The source's channel while it owns one, else -1. A channel is owned from play() until
    // stop(), release() or another source takes it over after the sound has ended.
    int channelOf(const AudioSource& s) const;
    int freeChannel();
    Mix_Chunk* chunkFor(AudioClip& clip);
    // Takes a background decoding's result (waiting for it); false when it failed.
    bool finishDecoding(AudioClip& clip);
    void startChannel(AudioSource& s, Mix_Chunk* chunk);

    // Files from this size up are decoded in the background.
    static constexpr uintmax_t kBackgroundDecodeBytes = 512 * 1024;
    struct Waiting {
        AudioSource* source;
        AudioClip* clip;
        bool paused;
    };
    std::map<AudioClip*, std::future<Mix_Chunk*>> decoding_;
    std::vector<Waiting> waiting_;  // sources played while their clip decodes
    Waiting* waitingOf(const AudioSource& s);

    std::vector<AudioSource*> owner_;   // per mixer channel: the source that last played on it
    std::vector<AudioClip*> decoded_;   // clips whose backendData is a Mix_Chunk of ours
    std::vector<AudioClip*> failed_;    // clips that did not decode (reported once each)
    int rate_ = 0;
    int outChannels_ = 0;
};

// The window app's entry point to the backend above (same contract as SdlAudioBackend::create).
std::unique_ptr<AudioBackend> createSdlAudioBackend(std::string* whyNot);

}  // namespace zorv
