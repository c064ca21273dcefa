// The level selection screen: sixty level buttons on three pages of twenty side by side,
// completed marks, the locks on the second and third groups, and paging with two buttons
// while the page container glides to its new place.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv

class level_select : public zorv::Script {
public:
    // Element 0 is the back button; element i (1 .. 60) starts the level at build index i.
    std::vector<zorv::Button*> buttons;
    zorv::Button* left = nullptr;   // page back
    zorv::Button* right = nullptr;  // page forward
    zorv::GameObject* ch = nullptr;   // holds the three pages side by side
    zorv::GameObject* res = nullptr;  // screen-size marker: its x is one page's width in pixels
    zorv::Text* t1 = nullptr;  // lock notice of levels 21 .. 40 (hidden in the scene)
    zorv::Text* t2 = nullptr;  // lock notice of levels 41 .. 60 (hidden in the scene)
    zorv::Text* LoadingText = nullptr;  // hidden in the scene; shown while a level loads
    zorv::Text* coinText = nullptr;

    // The levels 21 .. 40 open at this many completed levels, 41 .. 60 at kThirdGroupAt.
    static constexpr int kSecondGroupAt = 14;
    static constexpr int kThirdGroupAt = 30;
    static constexpr int kPages = 3;

    // Binds b to: show LoadingText, then load the scene at build index a.
    void AddListener(zorv::Button* b, int a);
    // Completed levels in the progress string (positions 1 and up whose character is below '5').
    int get_completed_count() const;

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("buttons", &level_select::buttons);
        f("left", &level_select::left);
        f("right", &level_select::right);
        f("ch", &level_select::ch);
        f("res", &level_select::res);
        f("t1", &level_select::t1);
        f("t2", &level_select::t2);
        f("LoadingText", &level_select::LoadingText);
        f("coinText", &level_select::coinText);
    }

private:
    std::string s;      // the progress string as read at set-up
    int p = 1;          // current page, 1 .. 3
    float dist = 0;     // pixels the container still has to travel along x
    bool l = false, r = false;  // a page turn back / forward was asked for this frame
    float step = 0;     // pixels moved this frame
};
