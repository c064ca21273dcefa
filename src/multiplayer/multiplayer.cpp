#include "multiplayer/multiplayer.h"

#include "frontend/saved_keys.h"
#include "multiplayer/local_match.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace zorv;

namespace {
// The modes' keys in mask order.
const keys::IntKey* const kModeKeys[7] = {&keys::multi_hard,  &keys::multi_pillar, &keys::multi_wall,
                                          &keys::multi_invis, &keys::multi_dark,   &keys::multi_spin,
                                          &keys::multi_inverse};
}  // namespace

int multiplayer::selectedCount() {
    int n = 0;
    for (const keys::IntKey* k : kModeKeys) n += k->get() == 1 ? 1 : 0;
    return n;
}

std::string multiplayer::getModeMask() {
    std::string mask;
    for (const keys::IntKey* k : kModeKeys) mask += std::to_string(k->get());
    return mask;
}

Button* multiplayer::toggleOf(int k) const {
    Button* const b[7] = {hardB, pillarB, wallB, invisB, darkB, spinB, inverseB};
    return b[k];
}

GameObject* multiplayer::markerOf(int k) const {
    GameObject* const t[7] = {hardT, pillarT, wallT, invisT, darkT, spinT, inverseT};
    return t[k];
}

void multiplayer::setUp() {
    for (int k = 0; k < 7; ++k) {
        // Only an exact 1 shows: the scene holds every marker hidden, and set-up never hides one.
        if (kModeKeys[k]->get() == 1 && markerOf(k)) markerOf(k)->setActive(true);
        if (Button* b = toggleOf(k)) b->addListener([this, k] { toggle(k); });
    }
    if (backB) backB->addListener([] { loadScene("mode_select"); });
    if (findB) findB->addListener([this] { findMatch(); });
    if (statusText) statusText->text = local_match::waiting() ? kFinding : "";
    keys::multi_rank.seed();
    if (rankText) rankText->text = "rank " + std::to_string(keys::multi_rank.get());
}

void multiplayer::toggle(int k) {
    const keys::IntKey& key = *kModeKeys[k];
    GameObject* marker = markerOf(k);
    // Any value but 0 counts as "on" here, so a stray value is cleared by the first click.
    if (key.get() != 0) {
        if (marker) marker->setActive(false);
        key.set(0);
    } else {
        if (marker) marker->setActive(true);
        key.set(1);
    }
}

void multiplayer::findMatch() {
    if (local_match::waiting()) return;
    const bool found = local_match::find();
    if (statusText) statusText->text = found ? kFinding : kNoCommonMode;
}

void multiplayer::update() {
    const bool enough = selectedCount() > 3;
    if (findText) findText->setActive(!enough);
    if (local_match::waiting()) {
        local_match::poll();
        if (local_match::failed() && statusText) statusText->text = kNoOpponent;
    }
    // One match at a time: find waits while the opponent's run is being made.
    if (findB) findB->interactable = enough && !local_match::waiting();
}

ZORV_REGISTER_SCRIPT(multiplayer, 0);
