#include "frontend/mode_select.h"

#include <string>

#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_region.h"
#include "platform/ui/text.h"

using namespace zorv;

void mode_select::setUp() {
    // A mode this build lacks is asked for all the same; the engine then opens the main menu.
    if (levelsB) levelsB->addListener([] { loadScene("level_select"); });
    if (endlessB) endlessB->addListener([] { loadScene("endless_select"); });
    if (multiB) multiB->addListener([] { loadScene("multi"); });
    if (back) back->addListener([] { loadScene(0); });
    if (coinText) coinText->text = std::to_string(keys::coin.get());
}

void mode_select::update() {
    // A fresh press, not a held key: the main menu quits on Escape, and a key still down
    // when it opens must not end the game.
    if (input().keyDown(Key::Escape)) loadScene("main_menu");
}

ZORV_REGISTER_SCRIPT(mode_select, 0);

void mouseExit::setUp() {
    if (auto* region = gameObject()->getComponent<PointerRegion>()) {
        region->onEnter.push_back([this] { enter(); });
        region->onExit.push_back([this] { exit(); });
    }
}

void mouseExit::update() {
    // The region reports enter and exit from the UI update, earlier in the same frame, so a
    // held press that leaves the area closes the panel on that very frame.
    if (input().pointer() && !on && panel1) panel1->setActive(false);
}

ZORV_REGISTER_SCRIPT(mouseExit, 0);

GameObject* util::find(std::string_view Name) {
    Engine& e = engine();
    if (GameObject* o = e.activeScene().find(Name)) return o;
    if (GameObject* o = e.persistentScene().find(Name)) return o;
    return e.templates().find(Name);
}
