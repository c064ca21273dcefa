// The mode selection screen between the main menu and the three ways to play (levels,
// endless, multiplayer), with the coin count; and two small helpers of the menus:
// mouseExit closes a pop-up panel on a press outside it, util finds objects by name
// including those of loaded templates.
#pragma once

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv

class mode_select : public zorv::Script {
public:
    zorv::Button *levelsB = nullptr, *endlessB = nullptr, *multiB = nullptr, *back = nullptr;
    zorv::Text* coinText = nullptr;

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("levelsB", &mode_select::levelsB);
        f("endlessB", &mode_select::endlessB);
        f("multiB", &mode_select::multiB);
        f("back", &mode_select::back);
        f("coinText", &mode_select::coinText);
    }
};

// Sits on the object whose rectangle is the panel's area, next to a PointerRegion: while
// the pointer is outside that area, a held press hides panel1.
class mouseExit : public zorv::Script {
public:
    zorv::GameObject* panel1 = nullptr;  // the panel to close

    // Bound to the PointerRegion on this object at set-up.
    void enter() { on = true; }
    void exit() { on = false; }
    bool isOn() const { return on; }

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("panel1", &mouseExit::panel1);
    }

private:
    bool on = false;  // the pointer is over the panel's area
};

class util {
public:
    // First object named Name among everything the engine holds, active or not: the running
    // scene, then persistent objects, then loaded templates (each in creation order). A plain
    // find never looks at templates. nullptr if there is none.
    static zorv::GameObject* find(std::string_view Name);
};
