// The credits screen: a page of names with a way back to the main menu.
#pragma once

#include "platform/core/script.h"

namespace zorv {
class Button;
}  // namespace zorv

class credits : public zorv::Script {
public:
    zorv::Button* back = nullptr;

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("back", &credits::back);
    }
};
