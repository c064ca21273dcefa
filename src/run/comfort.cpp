#include "run/comfort.h"

#include "frontend/saved_keys.h"
#include "platform/render/particle_system.h"

namespace comfort {

// Missing reads as on: a new player gets the full show.
bool shakeOn() { return !keys::shake.exists() || keys::shake.get() != 0; }
bool flashesOn() { return !keys::flashes.exists() || keys::flashes.get() != 0; }

void playBurst(zorv::ParticleSystem& ps) {
    if (!flashesOn()) {
        // The scene reloads after the death that plays it, so the change lasts one burst.
        constexpr float kSoft = 1.0f / 3.0f;
        ps.startColor = {ps.startColor.r * kSoft, ps.startColor.g * kSoft, ps.startColor.b * kSoft, ps.startColor.a * kSoft};
    }
    ps.play();
}

}  // namespace comfort
