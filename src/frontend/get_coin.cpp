/*
 * Wires three optional buttons to scene loads by name and fills the coin texts once in setUp, so
 * they do not follow a balance that changes while the screen is open.
 */
#include "frontend/get_coin.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "frontend/saved_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace zorv;

void get_coin::setUp() {
    if (levelsB) levelsB->addListener([] { loadScene("level_select"); });
    if (endlessB) endlessB->addListener([] { loadScene("endless_select"); });
    if (back) back->addListener([] { loadScene("main_menu"); });
    const int coins = keys::coin.get();
    if (coinText) coinText->text = std::to_string(coins);
    // Exactly 1 takes the singular; 0 gives "you have 0 coins".
    if (haveText) haveText->text = "you have " + std::to_string(coins) + (coins == 1 ? " coin" : " coins");
}

void get_coin::update() {
    if (input().keyDown(Key::Escape)) loadScene("main_menu");
}

ZORV_REGISTER_SCRIPT(get_coin, 0);
