// The about screen: a tall page the player scrolls by dragging, which glides on after
// release, a hidden button that pays a one-time bonus of 3000 coins on its tenth press
// in one visit, and "rate the game" / "tell a friend", which open the share card: there is
// no store page to rate on, so both offer a note about the game (with the player's own
// progress) that "copy" puts on the clipboard.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

#include <string>

namespace zorv {
class Button;
class Text;
}  // namespace zorv

class about : public zorv::Script {
public:
    zorv::Button* back = nullptr;
    zorv::Button *donate1 = nullptr, *donate2 = nullptr;  // "rate the game", "tell a friend"
    zorv::GameObject* sharePanel = nullptr;               // the share card, over the page
    zorv::Text *shareTitle = nullptr, *shareBody = nullptr, *shareNote = nullptr, *copied = nullptr;
    zorv::Button *copyB = nullptr, *closeShareB = nullptr;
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
    // Opens the share card, worded for "rate the game" (rate) or "tell a friend".
    void openShare(bool rate);
    // The note to send: what the game is and how far this player has come.
    static std::string note();

    void setUp() override;
    void update() override;
    void lateUpdate() override;

    template <class F>
    static void describe(F& f) {
        f("back", &about::back);
        f("donate1", &about::donate1);
        f("donate2", &about::donate2);
        f("sharePanel", &about::sharePanel);
        f("shareTitle", &about::shareTitle);
        f("shareBody", &about::shareBody);
        f("shareNote", &about::shareNote);
        f("copied", &about::copied);
        f("copyB", &about::copyB);
        f("closeShareB", &about::closeShareB);
        f("zorv", &about::zorv);
        f("xx", &about::xx);
        f("last", &about::last);
    }
};
