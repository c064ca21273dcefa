#include "frontend/settings.h"

#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "run/music_manager.h"

using namespace zorv;

namespace {

// Graphics quality levels as the renderer knows them.
constexpr int kQualityLow = 0;
constexpr int kQualityHigh = 2;
// "d"+i exists for every build index below 200 that can hold a level.
constexpr int kLastDeathIndex = 199;

constexpr const char* kBestKeys[] = {"standard_best", "harder_best", "pillar_best", "simple_best", "dark_best",
                                     "invis_best",    "crack_best",  "spin_best",   "inverse_best"};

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

    Prefs& p = prefs();
    // Without notify: the saved state is being shown, not changed.
    if (q) q->setIsOnWithoutNotify(p.getInt("quality") != 0);
    if (vsync) vsync->setIsOnWithoutNotify(p.getInt("vsync") != 0);
    if (musicV) musicV->setValueWithoutNotify(p.getFloat("musicV"));
    if (sfxV) sfxV->setValueWithoutNotify(p.getFloat("sfxV"));
    if (replays) replays->setIsOnWithoutNotify(!p.hasKey("recordReplays") || p.getInt("recordReplays") != 0);
}

void settings::update() {
    Prefs& p = prefs();
    if (q) {
        const int level = q->isOn() ? kQualityHigh : kQualityLow;
        time().qualityLevel = level;
        p.setInt("quality", level);
    }
    if (vsync) {
        const int count = vsync->isOn() ? 1 : 0;  // refreshes per frame
        time().vSyncCount = count;
        p.setInt("vsync", count);
    }
    if (musicV) {
        p.setFloat("musicV", musicV->value());
        if (AudioSource* player = musicPlayer()) player->setVolume(musicV->value());
    }
    if (sfxV) p.setFloat("sfxV", sfxV->value());
    if (replays) p.setInt("recordReplays", replays->isOn() ? 1 : 0);
    // Escape leads one screen up, to the main menu (by name, unlike the back button).
    if (input().key(Key::Escape)) loadScene("main_menu");
}

void settings::reset() {
    Prefs& p = prefs();
    p.deleteKey("s");  // the main menu makes a fresh progress string on its next start
    for (int i = 1; i <= kLastDeathIndex; ++i) p.setInt(indexedKey("d", i), 0);
    p.deleteKey("secret");
    p.setInt("xp", 0);
    p.setInt("deaths", 0);
    for (const char* key : kBestKeys) p.deleteKey(key);
    for (size_t i = 0; i < levels_xp.size(); ++i) p.setInt(indexedKey("lx", static_cast<int>(i)), levels_xp[i]);
    if (ResetPanel) ResetPanel->setActive(false);
}

ZORV_REGISTER_SCRIPT(settings, 0);
