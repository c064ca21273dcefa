#include "run/music_manager.h"

#include "frontend/saved_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

music_manager* music_manager::instance = nullptr;

namespace {
// Scenes above the numbered levels (menus, endless runs, the ending) start a new track at
// once; a level leaves it stopped and the ball starts it at the first tap.
constexpr int kLastLevelIndex = 60;
}  // namespace

music_manager::~music_manager() {
    if (instance == this) instance = nullptr;
}

void music_manager::onDestroyed() {
    if (instance == this) instance = nullptr;
}

void music_manager::onCreate() {
    SI = zorv::sceneBuildIndex();
    if (!instance) {
        instance = this;
        auto* source = gameObject()->getComponent<zorv::AudioSource>();
        if (!source) return;  // the scene lacks the player's source: nothing to play
        source->setClip(AudioTrack);
        source->setVolume(keys::musicV.get());
        source->loop = true;
        source->play();
        zorv::dontDestroyOnLoad(gameObject());
        return;
    }
    auto* player = instance->gameObject()->getComponent<zorv::AudioSource>();
    // The same track keeps playing untouched, volume included: a retry never restarts it.
    if (player && player->clip() != AudioTrack) {
        player->setClip(AudioTrack);  // stops the old track
        player->setVolume(keys::musicV.get());
        player->loop = true;
        if (SI > kLastLevelIndex) player->play();
    }
    zorv::destroy(gameObject());
}

ZORV_REGISTER_SCRIPT(music_manager, 0);
