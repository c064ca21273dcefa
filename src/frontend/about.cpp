#include "frontend/about.h"

#include "frontend/build_facts.h"
#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/clipboard.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace zorv;

void about::setUp() {
    if (back) back->addListener([] { loadScene(0); });
    if (zorv) zorv->addListener([this] { bonus(); });
    if (donate1) donate1->addListener([this] { openShare(true); });
    if (donate2) donate2->addListener([this] { openShare(false); });
    if (copyB) copyB->addListener([this] {
            setClipboardText(note());
            if (copied) copied->gameObject()->setActive(true);
        });
    if (closeShareB) closeShareB->addListener([this] {
            if (sharePanel) sharePanel->setActive(false);
        });
    if (sharePanel) sharePanel->setActive(false);
    pre = dif = Vec3{};
    isTouching = false;
    count = 0;
    // The main menu saves the screen height on every visit. Opened without it (straight from
    // the command line), the screen's own height keeps the page from sliding off the top.
    y = keys::res_y.exists() ? keys::res_y.get() : input().screenHeight();
}

void about::bonus() {
    ++count;
    // Exactly the tenth press, once per saved game: the settings reset keeps "secret_gold".
    if (count == kBonusPresses && keys::secret_gold.get() == 0) {
        keys::coin.set(keys::coin.get() + kBonusCoins);
        keys::secret_gold.set(1);
    }
}

void about::openShare(bool rate) {
    if (!sharePanel) return;
    sharePanel->setActive(true);
    if (copied) copied->gameObject()->setActive(false);
    if (shareTitle) shareTitle->text = rate ? "rate the game" : "tell a friend";
    if (shareBody)
        shareBody->text = rate ? "zorv is in no store yet, so there is no page to rate it on. the rating that counts "
                                 "is a friend who plays: copy this note and send it."
                               : "copy this note and send it to someone who likes a good rhythm.";
    if (shareNote) shareNote->text = note();
}

std::string about::note() {
    int done = 0;
    for (int i = 1; i <= build::kLastLevel; ++i) done += keys::complete(i).get() != 0;
    return "i am playing zorv, a one-touch 3d runner: the ball rolls by itself, you only jump. " +
           std::to_string(done) + " of " + std::to_string(build::kLastLevel) +
           " levels done so far. can you beat that?";
}

void about::update() {
    // Escape leads one screen up, to the main menu (by name, unlike the back button).
    if (input().key(Key::Escape)) loadScene("main_menu");
}

void about::lateUpdate() {
    // The page stays put under the share card.
    if (sharePanel && sharePanel->activeSelf()) {
        isTouching = false;
        dif = Vec3{};
        return;
    }
    const Vec2 ptr = input().pointerPosition();
    const Vec3 now{ptr.x, ptr.y, 0};
    if (!isTouching && input().pointer()) {
        isTouching = true;
        pre = now;
    } else if (!input().pointer()) {
        isTouching = false;
    }
    if (isTouching) {
        dif = pre - now;
        pre = now;
    } else if (input().scroll() != 0) {
        // The wheel turned up shows what lies above: the page moves down, then glides.
        dif = Vec3{0, input().scroll() * kWheelStep, 0};
    } else {
        dif = dif * kGlide;
    }
    if (!xx) return;
    const Vec3 at = xx->position();
    xx->setPosition({at.x, at.y - dif.y, 0});
    // The page's top never comes below the top of the screen ...
    if (xx->position().y < static_cast<float>(y)) xx->setPosition({at.x, static_cast<float>(y), 0});
    // ... and its last element never rises above the bottom edge.
    if (last && last->position().y > 0) {
        const Vec3 p = xx->position();
        xx->setPosition({p.x, p.y - last->position().y, 0});
    }
}

ZORV_REGISTER_SCRIPT(about, 0);
