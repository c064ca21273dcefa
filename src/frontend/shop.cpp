/*
 * Wires the shop hub's buttons to scene loads and writes the coin count once, at set-up. Also
 * holds the label pulse that the skins and trails screens step from their own update, each with
 * its own state.
 */
#include "frontend/shop.h"

#include <string>

#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace zorv;

void shop::setUp() {
    if (back) back->addListener([] { loadScene(0); });
    if (skinsB) skinsB->addListener([] { loadScene("skins"); });
    if (trailsB) trailsB->addListener([] { loadScene("trails"); });
    if (coinB) coinB->addListener([] { loadScene("get coin"); });
    if (coinText) coinText->text = std::to_string(keys::coin.get());
}

void shop::update() {
    // A fresh press: a press still held from the screen below must not lead on up to the menu.
    if (input().keyDown(Key::Escape)) loadScene("main_menu");
}

void coin_pulse::step(int& state, Text* label, Color rest, Color peak) {
    if (!label) return;
    // Growth comes before the rest test: a pulse begun at 40 is already 44 there, so it stays
    // alive. It turns at 72.
    if (state == 1) label->fontSize += kStep;
    if (state == 2) label->fontSize -= kStep;
    if (label->fontSize >= kPeak) state = 2;
    if (label->fontSize <= kRest) state = 0;
    label->color = blend(rest, peak, static_cast<float>(label->fontSize - kRest) / kTintSpan);
}

ZORV_REGISTER_SCRIPT(shop, 0);
