// The comfort settings as the run reads them: camera shake, and flashing bursts of light
// (the death explosion, the pulsing start prompt). Both are on unless the player turned
// them off in the settings; neither changes what happens in a run, only what is shown.
#pragma once

namespace zorv {
class ParticleSystem;
}

namespace comfort {
bool shakeOn();
bool flashesOn();
// Plays a burst; with flashes off it is a soft glow (a third of the brightness) instead.
void playBurst(zorv::ParticleSystem& ps);
}  // namespace comfort
