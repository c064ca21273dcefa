// What the closing scene shows besides the fades of `ending`, kept in time with the
// ending's clock (its `c`, one unit per 100 physics steps): the camera glides along a
// track towards the dawn while the credits roll up the screen, then the player's totals
// (levels completed, deaths, coins) and the title come up with the picture, and the
// captions of the menu-like buttons come up with the buttons themselves.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

namespace zorv {
class Text;
}

class ending;

class ending_roll : public zorv::Script {
public:
    zorv::GameObject* clock = nullptr;  // carries the `ending` script whose clock is followed
    zorv::GameObject* cam = nullptr;    // moved along +x
    zorv::GameObject* ball = nullptr;   // runs ahead of the camera at the same pace, rolling
    float camSpeed = 0.02f;             // units per physics step
    zorv::GameObject* roll = nullptr;   // the credits column (a UI object), rolled up along y
    float rollFrom = -420;              // its y offset (canvas units) at rollStart
    float rollTo = 1500;                // and at rollEnd
    float rollStart = 0.2f, rollEnd = 8.0f;  // clock units
    zorv::Text *levelsT = nullptr, *deathsT = nullptr, *coinsT = nullptr;
    std::vector<zorv::Text*> withImage;    // faded in with the picture (clock 8 .. 14)
    std::vector<zorv::Text*> withButtons;  // faded in with the buttons (clock 14 .. 17)

    void setUp() override;
    void physicsStep() override;

    // Alpha of a fade that runs from 0 at clock `from` to 1 at `from + length`.
    static float fade(float clock, float from, float length);

    template <class F>
    static void describe(F& f) {
        f("clock", &ending_roll::clock);
        f("cam", &ending_roll::cam);
        f("ball", &ending_roll::ball);
        f("camSpeed", &ending_roll::camSpeed);
        f("roll", &ending_roll::roll);
        f("rollFrom", &ending_roll::rollFrom);
        f("rollTo", &ending_roll::rollTo);
        f("rollStart", &ending_roll::rollStart);
        f("rollEnd", &ending_roll::rollEnd);
        f("levelsT", &ending_roll::levelsT);
        f("deathsT", &ending_roll::deathsT);
        f("coinsT", &ending_roll::coinsT);
        f("withImage", &ending_roll::withImage);
        f("withButtons", &ending_roll::withButtons);
    }

private:
    ending* e_ = nullptr;
    zorv::Vec3 camStart_{}, ballStart_{};
};
