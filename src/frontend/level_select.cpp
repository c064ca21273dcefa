#include "frontend/level_select.h"

#include <cmath>
#include <string>

#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace zorv;

namespace {
constexpr int kLevels = 60;
// Share of the remaining distance the page container covers each frame: a turn eases out
// over about twenty frames.
constexpr float kGlide = 0.2f;

void show(Text* t) {
    if (t) t->gameObject()->setActive(true);
}

// Element i of the button list, or nullptr past its end: a scene with fewer than 61 buttons
// must not make the lock loop read out of bounds.
Button* at(const std::vector<Button*>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void level_select::AddListener(Button* b, int a) {
    if (!b) return;
    b->addListener([this, a] {
        show(LoadingText);
        loadScene(a);
    });
}

int level_select::get_completed_count() const {
    const std::string progress = keys::progress.get();
    int n = 0;
    for (size_t i = 1; i < progress.size(); ++i)
        if (static_cast<unsigned char>(progress[i]) < static_cast<unsigned char>('5')) ++n;
    return n;
}

void level_select::setUp() {
    // Completed marks. A position past the end of a short (or missing) progress string
    // counts as not completed rather than being read out of bounds.
    s = keys::progress.get();
    for (int i = 1; i <= kLevels; ++i) {
        const bool done = static_cast<size_t>(i) < s.size() &&
                          static_cast<unsigned char>(s[static_cast<size_t>(i)]) < static_cast<unsigned char>('5');
        if (!done)
            if (GameObject* mark = find("c (" + std::to_string(i) + ")")) mark->setActive(false);
    }

    if (Button* back = at(buttons, 0)) back->addListener([] { loadScene("mode_select"); });
    if (coinText) coinText->text = std::to_string(keys::coin.get());
    for (int i = 1; i < static_cast<int>(buttons.size()); ++i) AddListener(buttons[static_cast<size_t>(i)], i);

    p = 1;
    dist = 0;
    l = r = false;
    if (res) {
        keys::res_x.set(static_cast<int>(std::trunc(res->position().x)));
        keys::res_y.set(static_cast<int>(std::trunc(res->position().y)));
    }
    if (left) left->addListener([this] { l = true; });
    if (right) right->addListener([this] { r = true; });

    if (keys::secret.get() == 0) {
        const int n = get_completed_count();
        if (n < kSecondGroupAt) {
            for (int i = 21; i <= 40; ++i)
                if (Button* b = at(buttons, i)) b->interactable = false;
            show(t1);
        }
        if (n < kThirdGroupAt) {
            for (int i = 41; i <= 60; ++i)
                if (Button* b = at(buttons, i)) b->interactable = false;
            show(t2);
        }
    }

    p = keys::page.get();
    if (p == 0) p = 1;
    // Open on the remembered page at once, without gliding.
    if (ch && res) {
        Vec3 c = ch->position();
        ch->setPosition({c.x - res->position().x * static_cast<float>(p - 1), c.y, 0});
    }
}

void level_select::update() {
    if (left) left->interactable = p != 1;
    if (right) right->interactable = p != kPages;

    const float pageWidth = res ? res->position().x : 0.0f;
    // The buttons' enabled state lags one frame behind a turn, so a second click in the very
    // next frame could ask for a page past either end; such a request is dropped.
    if (l && p > 1) {
        p -= 1;
        dist += pageWidth;
    }
    if (r && p < kPages) {
        p += 1;
        dist -= pageWidth;
    }
    keys::page.set(p);

    l = r = false;
    step = dist * kGlide;
    if (ch) {
        Vec3 c = ch->position();
        ch->setPosition({c.x + step, c.y, 0});
    }
    dist -= step;

    // A fresh press, not a held key: the key is still down when the next screen opens,
    // and that screen reads Escape too.
    if (input().keyDown(Key::Escape)) loadScene("mode_select");
}

ZORV_REGISTER_SCRIPT(level_select, 0);
