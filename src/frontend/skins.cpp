/*
 * Sells and selects ball skins, with the saved keys as the only record of what is owned and
 * chosen. The lists P, U and T share the skin index. A buy click that can be paid ends in select,
 * which a use click reaches directly; setUp brings the scene in line with the save.
 */
#include "frontend/skins.h"

#include <string>

#include "frontend/saved_keys.h"
#include "frontend/shop.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace zorv;

namespace {
// An index outside the list gives null, which show ignores, so a saved skin number with no mark
// does no harm here.
template <class T>
T* at(const std::vector<T*>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : nullptr;
}
template <class T>
void show(T* c, bool on) {
    if (c) c->gameObject()->setActive(on);
}
}  // namespace

void skins::mark(int idx, bool on) { show(at(T, idx), on); }

void skins::select(int idx) {
    // The old mark is found through the saved key, so it must be hidden before the key is
    // overwritten.
    mark(keys::skin.get(), false);
    keys::skin.set(idx);
    mark(idx, true);
}

void skins::AddListener(Button* b, int a) {
    if (b) b->addListener([this, a] { select(a); });
}

void skins::buy(int idx, int price) {
    if (keys::coin.get() < price) {
        coinState = 1;
        return;
    }
    keys::have(idx).set(1);
    keys::coin.add(-price);
    if (CoinText) CoinText->text = std::to_string(keys::coin.get());
    show(at(P, idx), false);
    show(at(U, idx), true);
    select(idx);
}

void skins::setUp() {
    for (int i = 0; i < static_cast<int>(P.size()); ++i) {
        // Only owned skins are switched; the rest keep the button states set in the scene.
        if (keys::have(i).get() == 1) {
            show(at(P, i), false);
            show(at(U, i), true);
        }
    }
    mark(keys::skin.get(), true);
    if (back) back->addListener([] { loadScene("shop"); });
    for (int i = 0; i < static_cast<int>(U.size()); ++i) AddListener(U[static_cast<size_t>(i)], i);
    // A button beyond the end of the price table gets no listener.
    for (int i = 0; i < static_cast<int>(P.size()) && i < static_cast<int>(kPrices.size()); ++i)
        if (Button* b = P[static_cast<size_t>(i)]) {
            const int price = kPrices[static_cast<size_t>(i)];
            b->addListener([this, i, price] { buy(i, price); });
        }
    if (CoinText) CoinText->text = std::to_string(keys::coin.get());
}

void skins::update() {
    coin_pulse::step(coinState, CoinText, coin1, coin2);
    if (input().keyDown(Key::Escape)) loadScene("shop");
}

ZORV_REGISTER_SCRIPT(skins, 0);
