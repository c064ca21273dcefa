// The music player: one object named "music", with an audio source, that survives every
// scene load. Each scene carries its own "music" object naming the track it wants; the
// first one ever created becomes the player, and every later one hands its track to the
// player (if it differs from the one loaded) and destroys itself.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/content/registry.h"
#include "platform/core/script.h"

class music_manager : public zorv::Script {
public:
    ~music_manager() override;

    // The surviving player; empty until the first "music" object is created, and again
    // once that object is destroyed (a reset of the game's scenes).
    static music_manager* instance;

    // Configuration: the track this scene wants.
    zorv::AudioClip* AudioTrack = nullptr;
    // Build index of the scene in which this object was created.
    int SI = 0;

    static void describe(zorv::Fields<music_manager>& f) { f("AudioTrack", &music_manager::AudioTrack); }

    void onCreate() override;

protected:
    void onDestroyed() override;
};
