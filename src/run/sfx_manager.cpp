#include "run/sfx_manager.h"

#include "frontend/saved_keys.h"
#include "platform/core/game_object.h"

namespace {
float sfxVolume() { return keys::sfxV.get(); }
// The ball's jump is frequent; at the full setting it would drown the music.
constexpr float kJumpScale = 0.2f;
}  // namespace

void sfx_manager::setUp() { AS = gameObject()->getComponent<zorv::AudioSource>(); }

void sfx_manager::start(zorv::AudioClip* clip, float volume) {
    AS->setClip(clip);
    AS->setVolume(volume);
    AS->play();  // from the start, cutting off whatever the source was playing
}

void sfx_manager::PlayDeathSound() {
    if (!AS) return;
    start(DeathSound, sfxVolume());
}

void sfx_manager::PlayjumpSound() {
    if (!AS || AS->isPlaying()) return;
    start(JumpSound, sfxVolume() * kJumpScale);
}

void sfx_manager::PlayjumpSound2() {
    if (!AS || AS->isPlaying()) return;
    start(JumpSound, sfxVolume());
}

void sfx_manager::PlayBoostSound() {
    if (!AS) return;
    start(BoostSound, sfxVolume());
}

ZORV_REGISTER_SCRIPT(sfx_manager, 0);
