// The shop hub: leads to the skins and trails screens and to the coin offer, and shows the
// player's coins.
#pragma once

#include "platform/core/math.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv

class shop : public zorv::Script {
public:
    zorv::Button *back = nullptr, *skinsB = nullptr, *trailsB = nullptr, *coinB = nullptr;
    zorv::Text* coinText = nullptr;

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("back", &shop::back);
        f("skinsB", &shop::skinsB);
        f("trailsB", &shop::trailsB);
        f("coinB", &shop::coinB);
        f("coinText", &shop::coinText);
    }
};

// The coin counter's pulse after a purchase the player cannot pay: the label grows by 4 font
// units a frame up to 70, shrinks back to 40 and is tinted from `rest` toward `peak` on the way.
struct coin_pulse {
    static constexpr int kStep = 4;
    static constexpr int kPeak = 70;
    static constexpr int kRest = 40;
    static constexpr float kTintSpan = 15.0f;  // font units from rest to a full tint
    // One frame; state: 0 idle, 1 growing, 2 shrinking.
    static void step(int& state, zorv::Text* label, zorv::Color rest, zorv::Color peak);
};
