#include "frontend/ui_sounds.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "frontend/saved_keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

using namespace zorv;

namespace ui_sounds {

namespace {
// Button ticks sit under the run's own effects: heard, never louder than a jump.
constexpr float kClickVolume = 0.5f;
constexpr const char* kPlayerName = "ui sounds";

AudioSource* player() {
    Scene& persistent = engine().persistentScene();
    GameObject* o = persistent.find(kPlayerName);
    if (!o) {
        o = persistent.create(kPlayerName);
        o->addComponent<AudioSource>();
    }
    return o->getComponent<AudioSource>();
}

// Installed before main() runs: every screen's buttons answer from the first frame.
[[maybe_unused]] const bool installed = [] {
    UiSystem::instance().onButtonClick = play;
    return true;
}();
}  // namespace

bool isBackButton(std::string_view objectName) {
    std::string n(objectName);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n.rfind("back", 0) == 0 || n.rfind("exit", 0) == 0 || n.rfind("close", 0) == 0 || n == "no";
}

void play(const Button& b) {
    AudioClip* clip = audioClips().get(isBackButton(b.gameObject()->name()) ? "ui_back" : "ui_click");
    if (!clip) return;  // a content root without the UI sounds (tests): silent
    AudioSource* s = player();
    if (!s) return;
    s->setClip(clip);
    s->setVolume(keys::sfxV.get() * kClickVolume);
    s->play();
}

}  // namespace ui_sounds
