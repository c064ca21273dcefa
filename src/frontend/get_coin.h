// The "get coin" screen, shown when a paid endless run costs more than the player has:
// how coins are earned (first wins of levels, distance in endless runs), the coin count,
// and the ways there (level selection, endless selection). Back and Escape lead to the
// main menu. Nothing is sold here.
#pragma once

#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv

class get_coin : public zorv::Script {
public:
    zorv::Button *levelsB = nullptr, *endlessB = nullptr, *back = nullptr;
    zorv::Text* coinText = nullptr;
    zorv::Text* haveText = nullptr;  // "you have N coins"

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("levelsB", &get_coin::levelsB);
        f("endlessB", &get_coin::endlessB);
        f("back", &get_coin::back);
        f("coinText", &get_coin::coinText);
        f("haveText", &get_coin::haveText);
    }
};
