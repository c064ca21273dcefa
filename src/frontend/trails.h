// The trails screen: a list of trail rows the player scrolls by dragging (it glides on after
// release) or with the mouse wheel. A row's children are, in order: the selection mark, the
// use button, the buy button (whose first child's label is the price in coins) and, when the
// row has one, a button that watches the trail in the preview run ("previewLevel").
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv

class trails : public zorv::Script {
public:
    zorv::Button* back = nullptr;
    zorv::Text* coinText = nullptr;
    zorv::GameObject* trailsParent = nullptr;  // the scrolling list; every child but the last is a row
    zorv::GameObject* last = nullptr;          // the list's bottom element; never above y = 0
    zorv::Color coin1{1, 0.85f, 0.3f, 1};
    zorv::Color coin2{1, 0.2f, 0.2f, 1};

    std::vector<zorv::Button*> buy, use;     // built at set-up, one per row
    std::vector<zorv::GameObject*> tick;     // selection marks, one per row
    std::vector<zorv::Button*> watch;        // preview buttons (null where a row has none)
    zorv::Vec3 pre, dif;                     // pointer at the previous frame; movement per frame, pixels
    bool isTouching = false;
    int y = 0;                               // screen height (saved "res_y"): trailsParent's lowest y
    int coinState = 0;

    // After release the list keeps this share of its speed each frame.
    static constexpr float kGlide = 0.95f;
    // Pixels the list moves for one notch of the mouse wheel.
    static constexpr float kWheelStep = 60.0f;

    void AddListenerBuy(zorv::Button* b, int a);
    void AddListenerUse(zorv::Button* b, int a);

    void setUp() override;
    void update() override;
    void lateUpdate() override;

    template <class F>
    static void describe(F& f) {
        f("back", &trails::back);
        f("coinText", &trails::coinText);
        f("trailsParent", &trails::trailsParent);
        f("last", &trails::last);
        f("coin1", &trails::coin1);
        f("coin2", &trails::coin2);
    }

private:
    void purchase(int a);
    void select(int a);
};
