#include "frontend/settings.h"

#include "frontend/saved_keys.h"
#include "run/comfort.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "run/music_manager.h"

using namespace zorv;

namespace {

// Graphics quality levels as the renderer knows them.
constexpr int kQualityLow = 0;
constexpr int kQualityHigh = 2;

// The player of the launch's music: the object kept alive across loads. A scene's own
// "music" object is only a request for a track and leaves at the end of its first frame.
AudioSource* musicPlayer() {
    if (music_manager::instance)
        if (auto* s = music_manager::instance->gameObject()->getComponent<AudioSource>()) return s;
    GameObject* m = find("music");
    return m ? m->getComponent<AudioSource>() : nullptr;
}

}  // namespace

void settings::setUp() {
    if (resetB) resetB->addListener([this] {
            if (ResetPanel) ResetPanel->setActive(true);
        });
    if (back) back->addListener([] { loadScene(0); });
    if (no) no->addListener([this] {
            if (ResetPanel) ResetPanel->setActive(false);
        });
    if (yes) yes->addListener([this] { reset(); });

    // Without notify: the saved state is being shown, not changed.
    if (q) q->setIsOnWithoutNotify(keys::quality.get() != 0);
    if (vsync) vsync->setIsOnWithoutNotify(keys::vsync.get() != 0);
    if (musicV) musicV->setValueWithoutNotify(keys::musicV.get());
    if (sfxV) sfxV->setValueWithoutNotify(keys::sfxV.get());
    if (replays) replays->setIsOnWithoutNotify(!keys::recordReplays.exists() || keys::recordReplays.get() != 0);
    if (shake) shake->setIsOnWithoutNotify(comfort::shakeOn());
    if (flashes) flashes->setIsOnWithoutNotify(comfort::flashesOn());
    if (ghost) ghost->setIsOnWithoutNotify(keys::ghost.get() == 1);
}

void settings::update() {
    if (q) {
        const int level = q->isOn() ? kQualityHigh : kQualityLow;
        time().qualityLevel = level;
        keys::quality.set(level);
    }
    if (vsync) {
        const int count = vsync->isOn() ? 1 : 0;  // refreshes per frame
        time().vSyncCount = count;
        keys::vsync.set(count);
    }
    if (musicV) {
        keys::musicV.set(musicV->value());
        if (AudioSource* player = musicPlayer()) player->setVolume(musicV->value());
    }
    if (sfxV) keys::sfxV.set(sfxV->value());
    if (replays) keys::recordReplays.set(replays->isOn() ? 1 : 0);
    if (shake) keys::shake.set(shake->isOn() ? 1 : 0);
    if (flashes) keys::flashes.set(flashes->isOn() ? 1 : 0);
    if (ghost) keys::ghost.set(ghost->isOn() ? 1 : 0);
    // Escape leads one screen up, to the main menu (by name, unlike the back button).
    if (input().key(Key::Escape)) loadScene("main_menu");
}

void settings::reset() {
    keys::progress.erase();  // the main menu makes a fresh progress string on its next start
    for (int i = keys::kFirstDeathIndex; i <= keys::kLastDeathIndex; ++i) keys::death(i).set(0);
    keys::secret.erase();
    keys::xp.set(0);
    keys::deaths.set(0);
    for (const keys::EndlessKeys& e : keys::kEndless) e.best.erase();
    for (size_t i = 0; i < levels_xp.size(); ++i) keys::lx(static_cast<int>(i)).set(levels_xp[i]);
    if (ResetPanel) ResetPanel->setActive(false);
}

ZORV_REGISTER_SCRIPT(settings, 0);
