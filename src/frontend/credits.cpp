#include "frontend/credits.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

void credits::setUp() {
    if (back) back->addListener([] { zorv::loadScene(0); });
}

void credits::update() {
    // Escape leads one screen up, to the main menu (by name, unlike the back button).
    if (zorv::input().key(zorv::Key::Escape)) zorv::loadScene("main_menu");
}

ZORV_REGISTER_SCRIPT(credits, 0);
