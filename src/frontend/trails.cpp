/*
 * Builds the trail list from the scene's rows, sells and selects trails, and scrolls the list.
 * setUp fills buy, use, tick and watch so that one index means the same row in each, and the click
 * listeners carry that index. Prices are read from the labels at each click. lateUpdate turns
 * pointer and wheel input into dif, moves the list by it, then applies the limits.
 */
#include "frontend/trails.h"

#include <cctype>
#include <string>

#include "frontend/saved_keys.h"
#include "frontend/shop.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace zorv;

namespace {
template <class T>
T* at(const std::vector<T*>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : nullptr;
}
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
void show(Button* b, bool on) {
    if (b) b->gameObject()->setActive(on);
}
GameObject* child(GameObject* o, size_t i) { return o && i < o->children().size() ? o->children()[i] : nullptr; }

// The price on a buy button: its first child's label, a decimal integer; -1 when it is not one.
int priceOf(Button* b) {
    GameObject* c = b ? child(b->gameObject(), 0) : nullptr;
    Text* t = c ? c->getComponent<Text>() : nullptr;
    // Nine digits at most keeps std::stoi within int: 999999999 fits. The digit test below also
    // refuses signs and spaces, so "-5" gives -1.
    if (!t || t->text.empty() || t->text.size() > 9) return -1;
    for (char ch : t->text)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
    return std::stoi(t->text);
}
}  // namespace

void trails::select(int a) {
    show(at(tick, keys::trail.get()), false);
    keys::trail.set(a);
    show(at(tick, a), true);
}

void trails::purchase(int a) {
    const int price = priceOf(at(buy, a));
    // Zero passes as a valid price; only the -1 from priceOf is refused.
    if (price < 0) {
        // A scene error: never sell a trail for an unreadable price.
        logLine("trails: the buy label of row " + std::to_string(a) + " is not a price");
        return;
    }
    if (keys::coin.get() < price) {
        coinState = 1;
        return;
    }
    keys::coin.add(-price);
    // Must run before keys::trail is set below, since that key tells which mark is showing.
    show(at(tick, keys::trail.get()), false);
    keys::haveTrail(a).set(1);
    keys::trail.set(a);
    show(at(use, a), true);
    show(at(buy, a), false);
    show(at(tick, a), true);
}

void trails::AddListenerBuy(Button* b, int a) {
    if (b) b->addListener([this, a] { purchase(a); });
}

void trails::AddListenerUse(Button* b, int a) {
    if (b) b->addListener([this, a] { select(a); });
}

void trails::setUp() {
    if (back) back->addListener([] { loadScene("shop"); });
    pre = dif = Vec3{};
    isTouching = false;
    // The main menu saves the screen height on every visit; opened straight from the command
    // line, the screen's own height keeps the list from sliding off the top.
    y = keys::res_y.exists() ? keys::res_y.get() : input().screenHeight();
    // The lists are appended to below, so a repeated set-up must start from empty ones to keep
    // index and row equal.
    buy.clear();
    use.clear();
    tick.clear();
    watch.clear();
    if (!trailsParent) return;
    const std::vector<GameObject*> rows = trailsParent->children();
    // Written as i + 1 < size so that the last child is left out and an empty list does not wrap
    // the unsigned size.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        GameObject* row = rows[i];
        const int a = static_cast<int>(i);
        GameObject* b = child(row, 2);
        GameObject* u = child(row, 1);
        GameObject* w = child(row, 3);
        // A missing child is stored as null rather than skipped, which keeps the later rows at
        // their own index.
        tick.push_back(child(row, 0));
        buy.push_back(b ? b->getComponent<Button>() : nullptr);
        use.push_back(u ? u->getComponent<Button>() : nullptr);
        watch.push_back(w ? w->findComponent<Button>() : nullptr);
        AddListenerBuy(buy.back(), a);
        AddListenerUse(use.back(), a);
        if (Button* p = watch.back()) p->addListener([a] {
                keys::previewTrail.set(a);
                loadScene("previewLevel");
            });
        if (keys::haveTrail(a).get() == 1)
            show(buy.back(), false);
        else
            show(use.back(), false);
        // Marks are only hidden here, so the chosen row's mark has to be active in the scene
        // already.
        if (a != keys::trail.get()) show(tick.back(), false);
    }
    if (coinText) coinText->text = std::to_string(keys::coin.get());
}

void trails::update() {
    coin_pulse::step(coinState, coinText, coin1, coin2);
    // Refreshed every frame, which is why purchase does not touch the label.
    if (coinText) coinText->text = std::to_string(keys::coin.get());
    if (input().keyDown(Key::Escape)) loadScene("shop");
}

void trails::lateUpdate() {
    const Input& in = input();
    const Vec2 ptr = in.pointerPosition();
    const Vec3 now{ptr.x, ptr.y, 0};
    if (!isTouching && in.pointer()) {
        isTouching = true;
        // With pre equal to now, dif comes out as zero on the frame of the press, so the list does
        // not jump to a new touch.
        pre = now;
    } else if (!in.pointer()) {
        isTouching = false;
        // Both a released drag and a wheel notch fade through here: a step of 60 becomes 57, then
        // 54.15.
        dif = dif * kGlide;
    }
    if (isTouching) {
        // Previous minus current, subtracted again below: a pointer going from 100 to 110 gives
        // -10 and raises the list by 10.
        dif = pre - now;
        pre = now;
    } else if (in.scroll() != 0) {
        // The wheel turned up shows what lies above: the list moves down.
        dif = Vec3{0, in.scroll() * kWheelStep, 0};
    }
    if (!trailsParent) return;
    const Vec3 p = trailsParent->position();
    trailsParent->setPosition({p.x, p.y - dif.y, 0});
    if (trailsParent->position().y < static_cast<float>(y)) trailsParent->setPosition({p.x, static_cast<float>(y), 0});
    // Lowers the list by as much as its bottom element stands above 0, for example 30. Coming
    // after the limit on y, this one wins when a short list cannot meet both.
    if (last && last->position().y > 0) {
        const Vec3 q = trailsParent->position();
        trailsParent->setPosition({q.x, q.y - last->position().y, 0});
    }
}

ZORV_REGISTER_SCRIPT(trails, 0);
