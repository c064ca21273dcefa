#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace zorv {

namespace {

// 44.1 kHz stereo, 16-bit; the device may pick another rate (clips are converted on load).
constexpr int kRequestedRate = 44100;
// Samples per device buffer: 1024 at 44.1 kHz is 23 ms, short enough that a jump sound
// lands with the tap and long enough not to underrun on a busy desktop.
constexpr int kBufferSamples = 1024;

bool gOpen = false;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::create(std::string* whyNot) {
    auto fail = [whyNot](std::string why) -> std::unique_ptr<AudioBackend> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    if (gOpen) return fail("an SDL_mixer audio device is already open in this process");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio did not start: ") + SDL_GetError());
    // WAV needs no decoder library. A missing Ogg decoder is reported by the first Ogg clip
    // that fails to load, not here: a game whose clips are all WAV still has sound.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(kRequestedRate, AUDIO_S16SYS, 2, kBufferSamples, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        std::string why = std::string("no audio device opened: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    Uint16 format = 0;
    Mix_QuerySpec(&b->rate_, &format, &b->outChannels_);
    Mix_AllocateChannels(kInitialChannels);
    b->owner_.assign(kInitialChannels, nullptr);
    gOpen = true;
    return b;
}

std::unique_ptr<AudioBackend> createSdlAudioBackend(std::string* whyNot) { return SdlAudioBackend::create(whyNot); }

SdlAudioBackend::~SdlAudioBackend() {
    waiting_.clear();
    for (auto& [clip, f] : decoding_)
        if (Mix_Chunk* c = f.get()) Mix_FreeChunk(c);
    decoding_.clear();
    Mix_HaltChannel(-1);
    // Sources outlive the backend when the app swaps backends: leave them stopped, so the
    // next backend does not mistake our channel numbers for its own state.
    for (AudioSource* s : owner_)
        if (s) s->backendChannel = -1;
    for (AudioClip* c : decoded_) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(c->backendData));
        c->backendData = nullptr;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

int SdlAudioBackend::channelOf(const AudioSource& s) const {
    int ch = s.backendChannel;
    if (ch < 0 || ch >= channelCount() || owner_[static_cast<size_t>(ch)] != &s) return -1;
    return ch;
}

int SdlAudioBackend::freeChannel() {
    // A paused channel counts as playing in SDL_mixer, so a paused source keeps its channel.
    for (int ch = 0; ch < channelCount(); ++ch)
        if (!owner_[static_cast<size_t>(ch)] || !Mix_Playing(ch)) return ch;
    int n = channelCount();
    int got = Mix_AllocateChannels(n * 2);
    owner_.resize(static_cast<size_t>(std::max(got, n)), nullptr);
    return got > n ? n : 0;  // allocation refused: take over channel 0 rather than stay silent
}

Mix_Chunk* SdlAudioBackend::chunkFor(AudioClip& clip) {
    if (clip.backendData) return static_cast<Mix_Chunk*>(clip.backendData);
    if (clip.silent()) return nullptr;
    if (std::find(failed_.begin(), failed_.end(), &clip) != failed_.end()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().string().c_str());
    if (!chunk) {
        failed_.push_back(&clip);
        logWarning("audio: cannot decode " + clip.file().string() + ": " + Mix_GetError());
        return nullptr;
    }
    clip.backendData = chunk;
    decoded_.push_back(&clip);
    return chunk;
}

SdlAudioBackend::Waiting* SdlAudioBackend::waitingOf(const AudioSource& s) {
    for (Waiting& w : waiting_)
        if (w.source == &s) return &w;
    return nullptr;
}

bool SdlAudioBackend::finishDecoding(AudioClip& clip) {
    auto it = decoding_.find(&clip);
    if (it == decoding_.end()) return clip.backendData != nullptr;
    Mix_Chunk* chunk = it->second.get();
    decoding_.erase(it);
    if (!chunk) {
        failed_.push_back(&clip);
        logWarning("audio: cannot decode " + clip.file().string() + ": " + Mix_GetError());
        return false;
    }
    clip.backendData = chunk;
    decoded_.push_back(&clip);
    return true;
}

void SdlAudioBackend::update(double) {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        AudioClip* clip = it->first;
        bool ready = it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        ++it;  // finishDecoding erases this clip's entry
        if (ready) finishDecoding(*clip);
    }
    for (size_t i = 0; i < waiting_.size();) {
        Waiting w = waiting_[i];
        if (decoding_.count(w.clip)) {
            ++i;
            continue;
        }
        waiting_.erase(waiting_.begin() + static_cast<long>(i));
        if (w.source->clip() != w.clip || !w.clip->backendData) continue;
        startChannel(*w.source, static_cast<Mix_Chunk*>(w.clip->backendData));
        if (w.paused) pause(*w.source);
    }
}

void SdlAudioBackend::play(AudioSource& s) {
    if (!s.clip() || s.clip()->silent()) return;
    AudioClip& clip = *s.clip();
    if (!clip.backendData && std::find(failed_.begin(), failed_.end(), &clip) == failed_.end()) {
        std::error_code ec;
#ifdef __EMSCRIPTEN__
        const bool big = false;  // one thread in the browser: every clip decodes at once
        (void)ec;
#else
        const bool big = std::filesystem::file_size(clip.file(), ec) >= kBackgroundDecodeBytes && !ec;
#endif
        if (big || decoding_.count(&clip)) {
            if (!decoding_.count(&clip)) {
                std::string path = clip.file().string();
                decoding_[&clip] = std::async(std::launch::async, [path] { return Mix_LoadWAV(path.c_str()); });
            }
            stop(s);  // play() starts from the beginning: whatever the source played ends now
            waiting_.push_back({&s, &clip, false});
            return;
        }
    }
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) {
        stop(s);
        return;
    }
    startChannel(s, chunk);
}

void SdlAudioBackend::startChannel(AudioSource& s, Mix_Chunk* chunk) {
    int ch = channelOf(s);
    if (ch < 0) ch = freeChannel();
    if (AudioSource* prev = owner_[static_cast<size_t>(ch)]; prev && prev != &s) prev->backendChannel = -1;
    owner_[static_cast<size_t>(ch)] = &s;
    s.backendChannel = ch;
    Mix_Volume(ch, mixVolume(s.volume()));
    // Playing on a busy channel replaces its sound, which is what play() from the start means.
    // loops = -1 repeats inside the mixer with no gap between the last and first sample.
    if (Mix_PlayChannel(ch, chunk, s.loop ? -1 : 0) < 0) {
        owner_[static_cast<size_t>(ch)] = nullptr;
        s.backendChannel = -1;
    }
}

void SdlAudioBackend::stop(AudioSource& s) {
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.source == &s; }),
                   waiting_.end());
    int ch = channelOf(s);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        owner_[static_cast<size_t>(ch)] = nullptr;
    }
    s.backendChannel = -1;
}

void SdlAudioBackend::pause(AudioSource& s) {
    if (Waiting* w = waitingOf(s)) w->paused = true;
    if (int ch = channelOf(s); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::unpause(AudioSource& s) {
    if (Waiting* w = waitingOf(s)) w->paused = false;
    if (int ch = channelOf(s); ch >= 0) Mix_Resume(ch);
}

bool SdlAudioBackend::isPlaying(const AudioSource& s) const {
    for (const Waiting& w : waiting_)
        if (w.source == &s) return !w.paused;
    int ch = channelOf(s);
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

void SdlAudioBackend::setVolume(AudioSource& s, float volume) {
    if (int ch = channelOf(s); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudioBackend::forgetClip(AudioClip& clip) {
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.clip == &clip; }),
                   waiting_.end());
    finishDecoding(clip);
    failed_.erase(std::remove(failed_.begin(), failed_.end(), &clip), failed_.end());
    auto it = std::find(decoded_.begin(), decoded_.end(), &clip);
    if (it == decoded_.end()) return;
    decoded_.erase(it);
    // Mix_FreeChunk halts every channel still playing the chunk before freeing it.
    Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.backendData));
    clip.backendData = nullptr;
}

}  // namespace zorv
