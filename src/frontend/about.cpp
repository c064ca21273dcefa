#include "frontend/about.h"

#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

using namespace zorv;

void about::setUp() {
    if (back) back->addListener([] { loadScene(0); });
    if (zorv) zorv->addListener([this] { bonus(); });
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

void about::update() {
    // Escape leads one screen up, to the main menu (by name, unlike the back button).
    if (input().key(Key::Escape)) loadScene("main_menu");
}

void about::lateUpdate() {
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
