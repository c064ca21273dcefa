// The effect player of a run scene: the object named "sfx" with one audio source that
// every effect shares. A death or boost cuts off whatever is playing; a jump never cuts
// off anything, so the death and boost sounds are always heard out.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/script.h"

class sfx_manager : public zorv::Script {
public:
    // Configuration: the effects.
    zorv::AudioClip* DeathSound = nullptr;
    zorv::AudioClip* JumpSound = nullptr;
    zorv::AudioClip* BoostSound = nullptr;
    // The object's own audio source, taken at set-up.
    zorv::AudioSource* AS = nullptr;

    static void describe(zorv::Fields<sfx_manager>& f) {
        f("DeathSound", &sfx_manager::DeathSound);
        f("JumpSound", &sfx_manager::JumpSound);
        f("BoostSound", &sfx_manager::BoostSound);
    }

    void setUp() override;

    // Volumes are the "sfxV" setting, [0, 1]; the ball's own jump plays at a fifth of it
    // because it is heard on nearly every second of a run.
    void PlayDeathSound();   // interrupts
    void PlayjumpSound();    // only while nothing plays
    void PlayjumpSound2();   // the launch-pad jump: full volume, only while nothing plays
    void PlayBoostSound();   // interrupts

private:
    void start(zorv::AudioClip* clip, float volume);
};
