/*
 * Opens endless scenes from a menu and locks those not yet earned. rows() is the one table behind
 * both passes of setUp: the first binds every present button to its scene, the second disables
 * buttons and shows locks according to the progress string.
 */
#include "endless/endless_select.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "frontend/saved_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace zorv;

std::vector<endless_select::Row> endless_select::rows() const {
    return {{"simple", 12, simpleB, simpleT},   {"standard", 19, standardB, standardT},
            {"standard harder", 39, harderB, hardT}, {"pillars", 14, pillarsB, pillarT},
            {"dark", 49, darkB, darkT},          {"invis", 34, invisB, invisibleT},
            {"crack", 48, crackB, wallT},         {"spin", 53, spinB, spinT},
            {"inverse", 54, inverseB, inverseT}};
}

void endless_select::setUp() {
    for (const Row& r : rows()) {
        // The listener keeps its own copy of the name, because the row belongs to a temporary
        // vector.
        std::string scene = r.scene;
        if (r.button) r.button->addListener([scene] { loadScene(scene); });
    }
    if (back) back->addListener([] { loadScene("mode_select"); });
    if (coinText) coinText->text = std::to_string(keys::coin.get());
    // A nonzero value skips the lock pass, leaving buttons and lock labels as the scene set them.
    if (keys::secret.get() != 0) return;
    const std::string s = keys::progress.get();
    for (const Row& r : rows()) {
        // A progress string too short to hold the position counts as not completed.
        bool done = r.level < static_cast<int>(s.size()) && s[static_cast<size_t>(r.level)] <= '4';
        // For "simple" (level 12) the string needs at least 13 characters, with character 12 at
        // most '4'.
        if (done) continue;
        if (r.button) r.button->interactable = false;
        if (r.lock) r.lock->gameObject()->setActive(true);
    }
}

void endless_select::update() {
    // A fresh press: a key still held from the screen before must not bounce back.
    if (input().keyDown(Key::Escape)) loadScene("mode_select");
}

ZORV_REGISTER_SCRIPT(endless_select, 0);
