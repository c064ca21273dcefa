// The about screen: a tall page the player scrolls by dragging, which glides on after
// release, and a hidden button that pays a one-time bonus of 3000 coins on its tenth press
// in one visit.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
}  // namespace zorv

class about : public zorv::Script {
public:
    zorv::Button* back = nullptr;
    zorv::Button *donate1 = nullptr, *donate2 = nullptr;  // no behaviour of their own
    zorv::Button* zorv = nullptr;                          // the hidden bonus button
    zorv::GameObject* xx = nullptr;    // the page; its pivot is its top edge
    zorv::GameObject* last = nullptr;  // the page's last element; its pivot must stay at or below y = 0
    zorv::Vec3 pre;                    // pointer position of the previous frame of a drag, pixels
    zorv::Vec3 dif;                    // last frame's pointer movement (previous - current), pixels
    bool isTouching = false;           // a drag is in progress
    int y = 0;                         // screen height in pixels (saved "res_y")
    int count = 0;                     // presses of the hidden button in this visit

    static constexpr int kBonusPresses = 10;
    static constexpr int kBonusCoins = 3000;
    // After release the page keeps this share of its speed each frame.
    static constexpr float kGlide = 0.9f;
    // Pixels the page moves for one notch of the mouse wheel (before the glide).
    static constexpr float kWheelStep = 40.0f;

    // One press of the hidden button.
    void bonus();

    void setUp() override;
    void update() override;
    void lateUpdate() override;

    template <class F>
    static void describe(F& f) {
        f("back", &about::back);
        f("donate1", &about::donate1);
        f("donate2", &about::donate2);
        f("zorv", &about::zorv);
        f("xx", &about::xx);
        f("last", &about::last);
    }
};
