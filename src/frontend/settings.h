// The settings screen: graphics quality, vertical sync, music and effect volumes, whether
// the window records replays, and a confirmed reset of the game's progress. Every control
// is applied and saved every frame; there is no apply button.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Slider;
class Toggle;
}  // namespace zorv

class settings : public zorv::Script {
public:
    zorv::Button *resetB = nullptr, *back = nullptr;
    zorv::Toggle *vsync = nullptr, *q = nullptr;
    zorv::Slider *musicV = nullptr, *sfxV = nullptr;  // 0 .. 1
    zorv::GameObject* ResetPanel = nullptr;           // the reset confirmation
    zorv::Button *yes = nullptr, *no = nullptr;
    // Experience paid by each level, index = build index; the reset writes it back to "lx"+i.
    // Kept equal to the main menu's own list.
    std::vector<int> levels_xp;
    // Saved int "recordReplays" (missing reads as on): the window keeps each level's last run.
    zorv::Toggle* replays = nullptr;
    // Comfort: saved ints "shake" (camera shake at a death) and "flashes" (flashing bursts of
    // light, the pulsing start prompt); both missing read as on.
    zorv::Toggle *shake = nullptr, *flashes = nullptr;
    // Saved int "ghost" (off at first): in levels a ghost ball runs the best winning run.
    zorv::Toggle* ghost = nullptr;

    // Forgets the progress (progress string, per-level deaths, the secret area, experience,
    // deaths, best distances) and rewrites the level experience. Coins, first-completion
    // flags, purchases and the settings themselves survive.
    void reset();

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("resetB", &settings::resetB);
        f("back", &settings::back);
        f("vsync", &settings::vsync);
        f("q", &settings::q);
        f("musicV", &settings::musicV);
        f("sfxV", &settings::sfxV);
        f("ResetPanel", &settings::ResetPanel);
        f("yes", &settings::yes);
        f("no", &settings::no);
        f("levels_xp", &settings::levels_xp);
        f("replays", &settings::replays);
        f("shake", &settings::shake);
        f("flashes", &settings::flashes);
        f("ghost", &settings::ghost);
    }
};
