#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_region.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_textures.h"

namespace zorv {

namespace {
bool live(const Component* c) { return c && c->isActiveAndEnabled() && !c->gameObject()->destroyed(); }

template <class T>
T* liveComponent(const GameObject* o) {
    T* c = o->findComponent<T>();
    return live(c) ? c : nullptr;
}

Color clampColor(Color c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }
Color mulColor(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Headless "click NAME" events press and release at the centre of the named element.
const bool kLocatorInstalled = [] {
    setUiLocator([](const std::string& name, Vec2* centre) { return UiSystem::instance().locate(name, centre); });
    return true;
}();
}  // namespace

void uiModuleLinked() { (void)kLocatorInstalled; }

// Every UI component registers here rather than in its own file: each component's file
// references this one, so whichever UI type a program uses brings all of them, and a scene
// file can name any of them even when no code of the program does.
ZORV_REGISTER_SCRIPT(Canvas, kUiExecutionOrder);
ZORV_REGISTER_COMPONENT(UiRect);
ZORV_REGISTER_COMPONENT(Button);
ZORV_REGISTER_COMPONENT(Toggle);
ZORV_REGISTER_COMPONENT(Slider);
ZORV_REGISTER_COMPONENT(Text);
ZORV_REGISTER_COMPONENT(PointerRegion);
ZORV_REGISTER_COMPONENT(ScrollView);
// Scene files say "Image"; in code the class is UiImage (zorv::Image is a screen capture).
static ::zorv::Registrar<UiImage> zorv_registrar_UiImage("Image", 0, false);

UiSystem& UiSystem::instance() {
    // Never destroyed: components deregister from it during static destruction.
    static UiSystem* s = new UiSystem();
    return *s;
}

// ---------------------------------------------------------------- bookkeeping

void UiSystem::addCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::removeCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    // Node pointers may dangle once the canvas's objects are freed.
    nodes_.clear();
    explicitTargets_.clear();
    scrollNodes_.clear();
    places_.clear();
    if (canvases_.empty()) {
        // Nothing left to run the UI (a scene unload or a test's fresh world): the next canvas
        // starts a new frame sequence, whatever the frame counter says.
        lastUpdateFrame_ = -1;
        pressed_ = hovered_ = nullptr;
        pressedInside_ = false;
        focused_ = keyPressed_ = keyClick_ = nullptr;
    }
}

void UiSystem::forget(const Selectable* s) {
    if (pressed_ == s) {
        pressed_ = nullptr;
        pressedInside_ = false;
    }
    if (hovered_ == s) hovered_ = nullptr;
    if (focused_ == s) focused_ = nullptr;
    if (keyPressed_ == s) keyPressed_ = nullptr;
    if (keyClick_ == s) keyClick_ = nullptr;
}

// ---------------------------------------------------------------- layout

void UiSystem::layout() {
    ++pass_;
    nodes_.clear();
    explicitTargets_.clear();
    scrollNodes_.clear();
    screenW_ = input().screenWidth();
    screenH_ = input().screenHeight();
    if (screenW_ <= 0 || screenH_ <= 0) return;  // minimised: nothing on screen
    const float W = static_cast<float>(screenW_), H = static_cast<float>(screenH_);

    std::vector<Canvas*> order;
    for (Canvas* c : canvases_) {
        if (!live(c)) continue;
        // A canvas inside another canvas's tree is laid out as part of that tree.
        bool nested = false;
        for (GameObject* p = c->gameObject()->parent(); p && !nested; p = p->parent()) nested = liveComponent<Canvas>(p);
        if (!nested) order.push_back(c);
    }
    std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        bool pa = a->gameObject()->persistent(), pb = b->gameObject()->persistent();
        if (pa != pb) return !pa;  // objects kept across loads draw over the scene's own
        return a->sequence() < b->sequence();
    });

    for (Canvas* c : order) {
        GameObject* co = c->gameObject();
        const float s = c->scaleFor(screenW_, screenH_);
        layoutPortrait_ = c->portraitFor(screenW_, screenH_);
        // The canvas sits at the screen's bottom-left corner, one canvas unit = s pixels.
        Vec3 lp = co->localPosition();
        if (!co->parent()) {
            if (lp.x != 0 || lp.y != 0) co->setLocalPosition({0, 0, lp.z});
            Vec3 ls = co->localScale();
            if (ls.x != s || ls.y != s) co->setLocalScale({s, s, ls.z});
        } else {
            Vec3 wp = co->position();
            if (wp.x != 0 || wp.y != 0) co->setPosition({0, 0, wp.z});
            Vec3 ps = co->parent()->lossyScale();
            Vec3 ls = co->localScale();
            Vec3 want{ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ls.z};
            if (ls.x != want.x || ls.y != want.y) co->setLocalScale(want);
        }
        UiRect* r = co->findComponent<UiRect>();
        if (!r) r = co->addComponent<UiRect>();
        r->localMin_ = {0, 0};
        r->localMax_ = {W / s, H / s};
        r->screen_ = {0, 0, W, H};
        r->pixelScale_ = {s, s};
        r->pass_ = pass_;
        r->portrait_ = layoutPortrait_;
        r->written_ = false;  // the canvas's place is the screen's, not the layout's to keep
        Selectable* own = liveComponent<Selectable>(co);
        ScrollView* sv = liveComponent<ScrollView>(co);
        size_t idx = nodes_.size();
        nodes_.push_back({co, r, own, own, 0, sv});
        if (sv) scrollNodes_.emplace_back(sv, idx);
        if (own && own->target && own->target != co) explicitTargets_.emplace_back(own->target, own);
        if (auto* sl = dynamic_cast<Slider*>(own)) placeSliderParts(sl);
        layoutChildren(co, idx, r->localMin_, r->localMax_, {0, 0}, {s, s}, own, sv);
        nodes_[idx].end = nodes_.size();
    }
}

void UiSystem::layoutChildren(GameObject* parent, size_t parentNode, Vec2 pMin, Vec2 pMax, Vec2 pPivot, Vec2 pScale,
                              Selectable* owner, ScrollView* scroll) {
    (void)parentNode;
    const Vec2 pw = pMax - pMin;
    for (GameObject* o : parent->children()) {
        if (o->destroyed() || !o->activeSelf()) continue;
        UiRect* r = o->findComponent<UiRect>();
        if (!r) {
            // A plain grouping object under a canvas covers its parent.
            r = o->addComponent<UiRect>();
            r->stretch();
        }
        Vec3 lp = o->localPosition();
        // The values in force: the upright ones where the canvas is upright and they are given.
        const bool up = layoutPortrait_;
        const Vec2 anchorMin = up && r->portraitAnchorMin ? *r->portraitAnchorMin : r->anchorMin;
        const Vec2 anchorMax = up && r->portraitAnchorMax ? *r->portraitAnchorMax : r->anchorMax;
        const Vec2 pivot = up && r->portraitPivot ? *r->portraitPivot : r->pivot;
        const Vec2 size = up && r->portraitSize ? *r->portraitSize : r->size;
        Vec2& offset = up && r->portraitOffset ? *r->portraitOffset : r->offset;
        // A script moved the object since the last layout: keep the move.
        if (r->written_ && (lp.x != r->writtenLocal_.x || lp.y != r->writtenLocal_.y))
            offset = offset + Vec2{lp.x - r->writtenLocal_.x, lp.y - r->writtenLocal_.y};

        Vec2 aMin{pMin.x + anchorMin.x * pw.x, pMin.y + anchorMin.y * pw.y};
        Vec2 aMax{pMin.x + anchorMax.x * pw.x, pMin.y + anchorMax.y * pw.y};
        Vec2 span = aMax - aMin;
        Vec2 sz = span + size;
        Vec2 pivotLocal{aMin.x + span.x * pivot.x + offset.x, aMin.y + span.y * pivot.y + offset.y};
        if (lp.x != pivotLocal.x || lp.y != pivotLocal.y) o->setLocalPosition({pivotLocal.x, pivotLocal.y, lp.z});
        r->written_ = true;
        r->writtenLocal_ = pivotLocal;

        r->localMin_ = {-sz.x * pivot.x, -sz.y * pivot.y};
        r->localMax_ = {sz.x * (1 - pivot.x), sz.y * (1 - pivot.y)};
        Vec3 ls = o->localScale();
        Vec2 scale{pScale.x * ls.x, pScale.y * ls.y};
        Vec2 pivotWorld{pPivot.x + pScale.x * pivotLocal.x, pPivot.y + pScale.y * pivotLocal.y};
        float ax = pivotWorld.x + scale.x * r->localMin_.x, bx = pivotWorld.x + scale.x * r->localMax_.x;
        float ay = pivotWorld.y + scale.y * r->localMin_.y, by = pivotWorld.y + scale.y * r->localMax_.y;
        r->screen_ = {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
        r->pixelScale_ = scale;
        r->pass_ = pass_;
        r->portrait_ = up;

        Selectable* own = liveComponent<Selectable>(o);
        ScrollView* sv = liveComponent<ScrollView>(o);
        size_t idx = nodes_.size();
        nodes_.push_back({o, r, own, own ? own : owner, 0, sv ? sv : scroll});
        if (sv) scrollNodes_.emplace_back(sv, idx);
        if (own && own->target && own->target != o) explicitTargets_.emplace_back(own->target, own);
        // Before the children, so that a fill or handle below the slider follows its value at once.
        if (auto* sl = dynamic_cast<Slider*>(own)) placeSliderParts(sl);
        layoutChildren(o, idx, r->localMin_, r->localMax_, pivotWorld, scale, own ? own : owner, sv ? sv : scroll);
        nodes_[idx].end = nodes_.size();
    }
}

void UiSystem::placeSliderParts(Selectable* s) {
    auto* sl = static_cast<Slider*>(s);
    const float t = sl->normalizedValue();
    auto rectOf = [](GameObject* o) -> UiRect* {
        if (!o) return nullptr;
        UiRect* r = o->findComponent<UiRect>();
        return r ? r : o->addComponent<UiRect>();
    };
    const bool horizontal = sl->direction == Slider::Direction::LeftToRight ||
                            sl->direction == Slider::Direction::RightToLeft;
    const bool reversed = sl->direction == Slider::Direction::RightToLeft ||
                          sl->direction == Slider::Direction::TopToBottom;
    if (UiRect* f = rectOf(sl->fillRect)) {
        float a = reversed ? 1 - t : 0, b = reversed ? 1 : t;
        if (horizontal) {
            f->anchorMin.x = a;
            f->anchorMax.x = b;
        } else {
            f->anchorMin.y = a;
            f->anchorMax.y = b;
        }
    }
    if (UiRect* h = rectOf(sl->handleRect)) {
        float a = reversed ? 1 - t : t;
        if (horizontal)
            h->anchorMin.x = h->anchorMax.x = a;
        else
            h->anchorMin.y = h->anchorMax.y = a;
    }
}

bool UiSystem::syncToggleGraphics() {
    bool changed = false;
    std::vector<Toggle*> toggles;
    for (const Node& n : nodes_)
        if (auto* t = dynamic_cast<Toggle*>(n.own)) toggles.push_back(t);
    for (Toggle* t : toggles)
        if (t->graphic && !t->graphic->destroyed() && t->graphic->activeSelf() != t->isOn()) {
            t->graphic->setActive(t->isOn());
            changed = true;
        }
    return changed;
}

// ---------------------------------------------------------------- pointer

bool UiSystem::takesPointer(const Node& n) const {
    if (n.own) return true;
    if (auto* img = liveComponent<UiImage>(n.obj); img && img->raycastTarget && img->color.a > 0) return true;
    if (auto* txt = liveComponent<Text>(n.obj); txt && txt->raycastTarget) return true;
    return false;
}

Selectable* UiSystem::hitTest(Vec2 p) const {
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (!n.rect->screen_.contains(p) || !takesPointer(n)) continue;
        Selectable* target = n.own ? n.own : n.owner;
        if (!target) return nullptr;              // an image or text over nothing interactive
        if (!target->interactable) continue;      // greyed out: the press goes through
        return target;
    }
    return nullptr;
}

void UiSystem::frameUpdate() {
    const int64_t frame = time().frameCount;
    if (frame == lastUpdateFrame_) return;
    lastUpdateFrame_ = frame;
    layout();
    if (syncToggleGraphics()) layout();
    if (scrollFrame()) layout();

    const Input& in = input();
    const Vec2 p = in.pointerPosition();
    const bool down = in.pointerDown() && !noticeTookPress_, up = in.pointerUp(), held = in.pointer();
    Selectable* over = hitTest(p);
    auto rectOf = [](Selectable* s) { return s->gameObject()->findComponent<UiRect>()->screenRect(); };

    // Work out every effect first, then run the handlers: a handler may change the UI.
    std::vector<std::function<void()>> actions;
    for (const Node& n : nodes_) {
        auto* region = liveComponent<PointerRegion>(n.obj);
        if (!region) continue;
        bool inside = n.rect->screen_.contains(p);
        if (inside == region->inside_) continue;
        region->inside_ = inside;
        auto handlers = inside ? region->onEnter : region->onExit;
        actions.push_back([handlers] {
            for (auto& h : handlers)
                if (h) h();
        });
    }
    if (down) {
        pressed_ = over;
        if (over) {
            PixelRect r = rectOf(over);
            actions.push_back([over, p, r] { over->pointerDown(p, r); });
        }
    } else if (held && pressed_) {
        Selectable* s = pressed_;
        PixelRect r = rectOf(s);
        actions.push_back([s, p, r] { s->pointerDrag(p, r); });
    }
    if (up) {
        Selectable* t = pressed_;
        pressed_ = nullptr;
        if (t && t == over) {
            input().claimPointerTap();
            actions.push_back([t] { t->pointerClick(); });
        }
    } else if (!held) {
        pressed_ = nullptr;  // the release was never seen (focus lost): nothing is pressed
    }
    hovered_ = over;
    pressedInside_ = pressed_ && pressed_ == over;

    // The pointer takes over from the keyboard focus as soon as it moves or presses.
    if (down || (lastPointer_.x >= 0 && (p.x != lastPointer_.x || p.y != lastPointer_.y))) {
        focusVisible_ = autoFocus_ = false;
        keyPressed_ = keyClick_ = nullptr;
    }
    lastPointer_ = p;
    if (Selectable* k = keyClick_) {
        keyClick_ = nullptr;
        actions.push_back([k] { k->pointerClick(); });
    }

    Scene* scene = &engine().activeScene();
    for (auto& a : actions) {
        a();
        // A handler that replaced the scene at once has freed what the rest would touch.
        if (&engine().activeScene() != scene) break;
    }
}

// ---------------------------------------------------------------- keyboard focus

namespace {

constexpr Key kNavKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Tab,
                            Key::GamepadUp, Key::GamepadDown, Key::GamepadLeft, Key::GamepadRight};
constexpr Key kPressKeys[] = {Key::Return, Key::Space, Key::GamepadA};
constexpr Key kPageKeys[] = {Key::PageUp, Key::PageDown};

Vec2 navDirection(Key k) {
    switch (k) {
        case Key::Up:
        case Key::GamepadUp: return {0, 1};
        case Key::Down:
        case Key::GamepadDown: return {0, -1};
        case Key::Left:
        case Key::GamepadLeft: return {-1, 0};
        case Key::Right:
        case Key::GamepadRight: return {1, 0};
        default: return {0, 0};
    }
}

}  // namespace

bool UiSystem::runInterface() const {
    for (Canvas* c : canvases_)
        if (live(c) && c->focusOnRequest) return true;
    return false;
}

// Every element the focus may land on, in reading order: top to bottom in bands of 8 pixels,
// left to right within a band; elements in the top seventh of the screen (the corner buttons:
// back, page turns) come after the rest. On a scrolling page, elements above and below the
// screen count too, while nothing covers the page (a panel over it shuts them out).
std::vector<Selectable*> UiSystem::focusCandidates() {
    layout();
    struct Entry {
        Selectable* s;
        bool top;
        int row;
        float x;
    };
    std::vector<Entry> entries;
    places_.clear();
    const float W = static_cast<float>(screenW_), H = static_cast<float>(screenH_);
    for (const Node& n : nodes_) {
        Selectable* s = n.own;
        if (!s || !s->interactable || !s->focusable) continue;
        const Vec2 c = n.rect->screen_.centre();
        if (c.x < 0 || c.x > W) continue;
        const bool onScreen = c.y >= 0 && c.y <= H;
        bool inView = onScreen && hitTest(c) == s;
        if (!inView) {
            // Covered (a panel's backdrop) or not taking presses; on a scrolling page, an
            // element outside its view can be scrolled to.
            if (!n.scroll) continue;
            const PixelRect view = viewRect(n.scroll);
            if ((c.y >= view.y0 && c.y <= view.y1) || !viewUncovered(n.scroll)) continue;
        }
        places_.push_back({s, {n.scroll, inView}});
        entries.push_back({s, !n.scroll && c.y > H * 6 / 7, static_cast<int>(std::floor((H - c.y) / 8)), c.x});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.top != b.top) return !a.top;
        if (a.row != b.row) return a.row < b.row;
        return a.x < b.x;
    });
    std::vector<Selectable*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.s);
    return out;
}

UiSystem::FocusPlace UiSystem::placeOf(const Selectable* s) const {
    for (const auto& [sel, place] : places_)
        if (sel == s) return place;
    return {};
}

Selectable* UiSystem::focusStart(const std::vector<Selectable*>& candidates) const {
    if (hovered_ && std::find(candidates.begin(), candidates.end(), hovered_) != candidates.end() &&
        placeOf(hovered_).inView)
        return hovered_;
    for (Selectable* s : candidates)
        if (placeOf(s).inView) return s;
    return candidates.front();
}

// The candidate nearest in direction `dir`: ahead of the focused one's centre, scored by the
// distance ahead plus twice the distance aside, so that a row or column is followed before
// a diagonal. nullptr at the edge.
Selectable* UiSystem::focusStep(const std::vector<Selectable*>& candidates, Vec2 dir) const {
    auto centreOf = [](Selectable* s) { return s->gameObject()->findComponent<UiRect>()->screenRect().centre(); };
    const Vec2 from = centreOf(focused_);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : candidates) {
        if (s == focused_) continue;
        const Vec2 d = centreOf(s) - from;
        const float ahead = d.x * dir.x + d.y * dir.y;
        const float aside = std::fabs(d.x * dir.y - d.y * dir.x);
        if (ahead < 1) continue;
        const float score = ahead + 2 * aside;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

void UiSystem::setFocus(Selectable* s) {
    focused_ = s;
    focusVisible_ = s != nullptr;
    rehome_ = false;
}

void UiSystem::resetFocus() {
    focused_ = keyPressed_ = keyClick_ = nullptr;
    focusVisible_ = false;
    rehome_ = false;
    const InputDevice d = input().lastDevice();
    autoFocus_ = d == InputDevice::Keyboard || d == InputDevice::Gamepad;
}

// ---------------------------------------------------------------- scrolling views

float UiSystem::unitsToPixels(const GameObject* o) {
    const UiRect* r = o->findComponent<UiRect>();
    return r && std::fabs(r->pixelScale_.y) > 0 ? std::fabs(r->pixelScale_.y) : 1.0f;
}

PixelRect UiSystem::viewRect(const ScrollView* v) const {
    const float k = unitsToPixels(v->gameObject());
    const float W = static_cast<float>(screenW_), H = static_cast<float>(screenH_);
    const UiRect* r = v->gameObject()->findComponent<UiRect>();
    const float top = r && r->portraitNow() && v->portraitViewTop >= 0 ? v->portraitViewTop : v->viewTop;
    return {0, std::min(H, v->viewBottom * k), W, std::max(0.0f, H - top * k)};
}

bool UiSystem::viewUncovered(const ScrollView* v) const {
    for (const auto& [view, idx] : scrollNodes_) {
        if (view != v) continue;
        const Vec2 p = viewRect(v).centre();
        // Whatever draws over the page and takes a press at its middle covers it.
        for (size_t i = nodes_.size(); i-- > nodes_[idx].end;)
            if (nodes_[i].rect->screen_.contains(p) && takesPointer(nodes_[i])) return false;
        return true;
    }
    return false;
}

float UiSystem::scrollNeeded(const ScrollView* v, const PixelRect& r) const {
    const float m = v->margin * unitsToPixels(v->gameObject());
    PixelRect view = viewRect(v);
    view.y0 += m;
    view.y1 -= m;
    if (r.y1 > view.y1 || r.height() > view.height()) return view.y1 - r.y1;  // above (or taller): its top edge
    if (r.y0 < view.y0) return view.y0 - r.y0;
    return 0;
}

void UiSystem::scrollIntoView(Selectable* s) {
    const FocusPlace place = placeOf(s);
    if (!place.view) return;
    // Replaces what was pending: the page heads for the newly focused element.
    place.view->pending_ = scrollNeeded(place.view, s->gameObject()->findComponent<UiRect>()->screenRect());
}

void UiSystem::scrollStep(ScrollView* v, float pixelsUp) {
    // Steps add up, so that a key held or pressed fast scrolls on without waiting for the ease.
    v->pending_ += pixelsUp;
    rehome_ = true;
}

// The page the page keys scroll: the focused element's, else the first one nothing covers.
ScrollView* UiSystem::viewForKeys() const {
    if (focusVisible_ && focused_)
        if (ScrollView* v = placeOf(focused_).view) return v;
    for (const auto& [v, idx] : scrollNodes_)
        if (viewUncovered(v)) return v;
    return nullptr;
}

bool UiSystem::scrollFrame() {
    if (scrollNodes_.empty()) return false;
    const Input& in = input();
    const Vec2 p = in.pointerPosition();
    // The pointer scrolls the page as the script does it: a press, a move or the wheel ends
    // a key's scroll at once.
    const bool pointerBusy = in.pointer() || in.scroll() != 0 ||
                             (lastPointer_.x >= 0 && (p.x != lastPointer_.x || p.y != lastPointer_.y));
    bool movedAny = false;
    for (const auto& [v, idx] : scrollNodes_) {
        GameObject* o = v->gameObject();
        const Vec3 at = o->position();
        // The script's limit held the page where the last frame's move began: the scroll is over.
        if (v->moved_ && std::fabs(at.y - v->movedFrom_) < 0.01f) v->pending_ = 0;
        v->moved_ = false;
        if (pointerBusy || !viewUncovered(v)) v->pending_ = 0;
        if (v->pending_ == 0) continue;
        float step = v->pending_ * ScrollView::kEase;
        if (std::fabs(step) < ScrollView::kMinPixels)
            step = std::copysign(std::min(ScrollView::kMinPixels, std::fabs(v->pending_)), v->pending_);
        o->setPosition({at.x, at.y + step, at.z});
        v->pending_ -= step;
        if (std::fabs(v->pending_) < 0.01f) v->pending_ = 0;
        v->moved_ = true;
        v->movedFrom_ = at.y;
        movedAny = true;
    }
    return movedAny;
}

void UiSystem::keyFrame() {
    Input& in = input();
    auto pressedNow = [&](Key k) { return in.keyDownForUi(k); };
    bool anyDown = false, anyRelease = keyPressed_ != nullptr;
    for (Key k : kNavKeys) anyDown = anyDown || pressedNow(k);
    for (Key k : kPressKeys) anyDown = anyDown || pressedNow(k);
    for (Key k : kPageKeys) anyDown = anyDown || pressedNow(k);
    const bool run = runInterface();
    const bool wantAuto = autoFocus_ && !run && !focusVisible_;
    if (!anyDown && !anyRelease && !wantAuto && !focusVisible_) return;

    std::vector<Selectable*> candidates = focusCandidates();
    const bool focusValid = focused_ && std::find(candidates.begin(), candidates.end(), focused_) != candidates.end();
    if (!focusValid) focused_ = nullptr;
    if (keyPressed_ && keyPressed_ != focused_) keyPressed_ = nullptr;

    // A press held on the focused element clicks it at the release.
    if (keyPressed_ && in.claimedKeyUp(static_cast<Key>(keyPressedKey_))) {
        keyClick_ = keyPressed_;
        keyPressed_ = nullptr;
    }
    if (candidates.empty()) return;  // nothing to focus: every key stays the scripts'
    if (wantAuto) setFocus(focusStart(candidates));
    if (focusVisible_ && !focused_) focused_ = focusStart(candidates);  // the panel it was on closed

    // A key's scroll took the focused element off screen: once the page rests, the focus moves
    // to the nearest element of the page in view (shown whole), or waits out of sight until one
    // comes into view.
    if (rehome_ && focusVisible_ && focused_) {
        const FocusPlace here = placeOf(focused_);
        if (here.inView || !here.view) {
            rehome_ = false;
        } else if (here.view->pending_ == 0) {
            const Vec2 from = focused_->gameObject()->findComponent<UiRect>()->screenRect().centre();
            Selectable* best = nullptr;
            float bestD = 0;
            for (Selectable* s : candidates) {
                const FocusPlace pl = placeOf(s);
                if (!pl.inView || pl.view != here.view) continue;
                const Vec2 d = s->gameObject()->findComponent<UiRect>()->screenRect().centre() - from;
                const float dist = d.x * d.x + d.y * d.y;
                if (!best || dist < bestD) {
                    best = s;
                    bestD = dist;
                }
            }
            if (best) {
                focused_ = best;
                keyPressed_ = nullptr;
                rehome_ = false;
                scrollIntoView(best);
            }
        }
    }

    for (Key k : kPageKeys) {
        if (!pressedNow(k)) continue;
        ScrollView* v = viewForKeys();
        if (!v) continue;  // no page: the key is the scripts'
        in.claimKey(k);
        const PixelRect view = viewRect(v);
        const float page = view.height() * 0.85f;
        scrollStep(v, k == Key::PageDown ? page : -page);
    }

    for (Key k : kNavKeys) {
        if (!pressedNow(k)) continue;
        in.claimKey(k);
        if (!focusVisible_ || !focused_) {
            setFocus(focusStart(candidates));
            continue;
        }
        if (k == Key::Tab) {
            const bool back = in.keyLive(Key::LeftShift) || in.keyLive(Key::RightShift);
            auto it = std::find(candidates.begin(), candidates.end(), focused_);
            const size_t i = static_cast<size_t>(it - candidates.begin()), n = candidates.size();
            focused_ = candidates[back ? (i + n - 1) % n : (i + 1) % n];
            rehome_ = false;
            scrollIntoView(focused_);
            continue;
        }
        const Vec2 dir = navDirection(k);
        if (auto* sl = dynamic_cast<Slider*>(focused_); sl && dir.y == 0) {
            const float step = sl->wholeNumbers ? 1.0f : (sl->maxValue - sl->minValue) / 10;
            const bool reversed = sl->direction == Slider::Direction::RightToLeft;
            sl->setValue(sl->value() + ((dir.x > 0) != reversed ? step : -step));
            continue;
        }
        keyPressed_ = nullptr;
        const FocusPlace here = placeOf(focused_);
        Selectable* next = nullptr;
        bool onPage = false;  // next is on the focused element's own page
        if (here.view && dir.y != 0) {
            // Up and down keep to the page while it has elements that way.
            std::vector<Selectable*> page;
            for (Selectable* s : candidates)
                if (placeOf(s).view == here.view) page.push_back(s);
            next = focusStep(page, dir);
            onPage = next != nullptr;
        }
        // Out of sight after a scroll, the focus stays on its page: up and down scroll on.
        if (!next && !(here.view && !here.inView && dir.y != 0)) next = focusStep(candidates, dir);
        ScrollView* scrollView = next ? placeOf(next).view : (dir.y != 0 ? (here.view ? here.view : viewForKeys()) : nullptr);
        if (next) {
            const FocusPlace there = placeOf(next);
            // A page of text: a button far down the page waits while the player reads toward it.
            if (there.view && there.view->arrowStep > 0 && dir.y != 0 && (onPage || !there.inView)) {
                const float step = there.view->arrowStep * unitsToPixels(there.view->gameObject());
                const float need = scrollNeeded(there.view, next->gameObject()->findComponent<UiRect>()->screenRect());
                if (std::fabs(need) > step) {
                    scrollStep(there.view, dir.y < 0 ? step : -step);
                    continue;
                }
            }
            focused_ = next;
            rehome_ = false;
            scrollIntoView(next);
        } else if (scrollView && dir.y != 0) {
            // Nothing further that way: the page scrolls on toward its end (its script's limit).
            const float units = scrollView->arrowStep > 0 ? scrollView->arrowStep
                                                          : viewRect(scrollView).height() / 4 /
                                                                unitsToPixels(scrollView->gameObject());
            const float step = units * unitsToPixels(scrollView->gameObject());
            scrollStep(scrollView, dir.y < 0 ? step : -step);
        }
    }
    bool justShown = false;  // the pad's A comes with a Space: one press shows the focus, not both
    for (Key k : kPressKeys) {
        if (!pressedNow(k)) continue;
        if (!focusVisible_ || !focused_) {
            if (run) continue;  // a run's own key: the jump, or the panel's shortcut
            in.claimKey(k);
            setFocus(focusStart(candidates));
            justShown = true;
            continue;
        }
        in.claimKey(k);
        if (keyPressed_ || justShown) continue;
        if (!placeOf(focused_).inView) {
            // Out of sight: the press brings it into view first; the next one presses it.
            rehome_ = false;
            scrollIntoView(focused_);
            continue;
        }
        keyPressed_ = focused_;
        keyPressedKey_ = static_cast<int>(k);
        // Pressed and released before this frame: a whole click at once.
        if (in.claimedKeyUp(k)) {
            keyClick_ = keyPressed_;
            keyPressed_ = nullptr;
        }
    }
}

bool UiSystem::locate(std::string_view name, Vec2* centre) {
    layout();
    for (const Node& n : nodes_) {
        if (n.obj->name() != name) continue;
        Vec2 c = n.rect->screen_.centre();
        if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(screenW_) || c.y > static_cast<float>(screenH_)) continue;
        if (centre) *centre = c;
        return true;
    }
    return false;
}

std::vector<UiSystem::DrawnLabel> UiSystem::drawnLabels() {
    layout();
    std::vector<DrawnLabel> out;
    for (const Node& n : nodes_) {
        auto* txt = liveComponent<Text>(n.obj);
        if (!txt || txt->text.empty() || txt->color.a <= 0) continue;
        const PixelRect& r = n.rect->screen_;
        const float px = static_cast<float>(txt->fontSizeNow()) * std::fabs(n.rect->pixelScale_.y);
        if (px < 0.5f) continue;
        TextStyle st = txt->style();
        st.fontSize = px;
        st.snapToPixels = true;
        const TextBlock block = layoutText(txt->text, st, r.x0, r.y0, r.x1, r.y1);
        if (block.quads.empty()) continue;
        PixelRect g{1e30f, 1e30f, -1e30f, -1e30f};
        for (const GlyphQuad& q : block.quads)
            g = {std::min({g.x0, q.x0, q.x1}), std::min({g.y0, q.y0, q.y1}), std::max({g.x1, q.x0, q.x1}),
                 std::max({g.y1, q.y0, q.y1})};
        out.push_back({n.obj, r, g});
    }
    return out;
}

bool UiSystem::screenRectOf(const GameObject* object, PixelRect* out) {
    if (!object) return false;
    layout();
    UiRect* r = object->findComponent<UiRect>();
    // Only objects this layout reached (shown, under a live canvas) have a current rectangle.
    if (!r || r->pass_ != pass_) return false;
    if (out) *out = r->screen_;
    return true;
}

bool uiScreenRect(const GameObject* object, PixelRect* out) { return UiSystem::instance().screenRectOf(object, out); }

// ---------------------------------------------------------------- overlay

void UiSystem::addOverlayLabel(const PixelRect& rect, std::string text, float fontSize, Color colour,
                               TextAlign align) {
    const int64_t frame = time().frameCount;
    if (overlayFrame_ != frame) {
        overlay_.clear();
        overlayFrame_ = frame;
    }
    overlay_.push_back({rect, std::move(text), fontSize, colour, align});
}

void UiSystem::clearOverlay() {
    overlay_.clear();
    overlayFrame_ = -2;
}

// ---------------------------------------------------------------- notices

namespace {

constexpr Color kNoticeBackground{0.07f, 0.07f, 0.09f, 0.88f};
constexpr Color kNoticeText{1.0f, 0.93f, 0.75f, 1.0f};

// The banner's text style and margin at this screen height (pixels).
TextStyle noticeStyle(int screenH) {
    TextStyle st;
    st.fontSize = std::max(14.0f, static_cast<float>(screenH) / 40.0f);
    st.wrap = true;
    st.align = TextAlign::TopLeft;
    st.snapToPixels = true;
    return st;
}

std::string noticeLine(const std::vector<std::string>& notices) {
    std::string line = notices.front();
    if (notices.size() > 1) line += "  (1 of " + std::to_string(notices.size()) + ")";
    line += "  Tap here to close.";
    return line;
}

}  // namespace

void UiSystem::showNotice(std::string text) { notices_.push_back(std::move(text)); }

bool UiSystem::noticeRect(PixelRect* out) const {
    if (notices_.empty()) return false;
    const int W = input().screenWidth(), H = input().screenHeight();
    const TextStyle st = noticeStyle(H);
    const float pad = st.fontSize * 0.6f;
    const float textW = std::max(1.0f, static_cast<float>(W) - 4 * pad);
    const Vec2 size = measureText(noticeLine(notices_), st, textW);
    const float h = std::max(size.y, st.fontSize * 1.2f) + 2 * pad;
    *out = PixelRect{pad, static_cast<float>(H) - pad - h, static_cast<float>(W) - pad, static_cast<float>(H) - pad};
    return true;
}

void UiSystem::noticeFrame() {
    noticeTookPress_ = false;
    PixelRect r;
    if (!input().pointerDown() || !noticeRect(&r) || !r.contains(input().pointerPosition())) return;
    notices_.erase(notices_.begin());
    noticeTookPress_ = true;
}

// ---------------------------------------------------------------- drawing

// Appends quads, applying the pressed looks (scale about a centre) of the subtrees it is in.
class UiSystem::Emitter {
public:
    explicit Emitter(std::vector<UiQuad>& out) : out_(out) {}

    struct Squeeze {
        size_t end;
        Vec2 c;
        float k;
    };
    std::vector<Squeeze> squeezes;

    void quad(float x0, float y0, float x1, float y1, Color c, int tex, float u0, float v0, float u1, float v1) {
        if (c.a <= 0) return;
        for (const Squeeze& s : squeezes) {
            x0 = s.c.x + (x0 - s.c.x) * s.k;
            x1 = s.c.x + (x1 - s.c.x) * s.k;
            y0 = s.c.y + (y0 - s.c.y) * s.k;
            y1 = s.c.y + (y1 - s.c.y) * s.k;
        }
        out_.push_back({x0, y0, x1, y1, c, tex, u0, v0, u1, v1});
    }
    void plain(const PixelRect& r, Color c) { quad(r.x0, r.y0, r.x1, r.y1, c, kUiWhiteTexture, 0, 0, 1, 1); }
    // The whole texture over r (bottom edge = last image row).
    void textured(const PixelRect& r, Color c, int tex) { quad(r.x0, r.y0, r.x1, r.y1, c, tex, 0, 1, 1, 0); }
    // A rounded rectangle from the disc (or ring) sprite: its four quarters are the corners,
    // its middle row and column are stretched along the edges.
    void nineSlice(const PixelRect& r, float radius, Color c, int tex) {
        float rad = std::min({radius, r.width() * 0.5f, r.height() * 0.5f});
        if (rad < 0.5f) {
            if (tex == kUiDiscTexture) plain(r, c);
            else textured(r, c, tex);
            return;
        }
        const float xs[4] = {r.x0, r.x0 + rad, r.x1 - rad, r.x1};
        const float ys[4] = {r.y0, r.y0 + rad, r.y1 - rad, r.y1};
        const float us[4] = {0, 0.5f, 0.5f, 1};
        const float vs[4] = {1, 0.5f, 0.5f, 0};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                quad(xs[i], ys[j], xs[i + 1], ys[j + 1], c, tex, us[i], vs[j], us[i + 1], vs[j + 1]);
            }
    }
    void text(const TextBlock& block, Color c, Vec2 shift = {0, 0}) {
        for (const GlyphQuad& g : block.quads)
            quad(g.x0 + shift.x, g.y0 + shift.y, g.x1 + shift.x, g.y1 + shift.y, c, kUiFontTexture, g.u0, g.v0, g.u1,
                 g.v1);
    }

private:
    std::vector<UiQuad>& out_;
};

void UiSystem::beginFadeIn() { fadeFrom_ = fadeOnLoad_ ? time().time : -1; }

float UiSystem::fadeAlpha() const {
    if (fadeFrom_ < 0) return 0;
    const double t = (time().time - fadeFrom_) / kFadeSeconds;
    if (t >= 1) return 0;
    const float u = static_cast<float>(std::max(t, 0.0));
    return 1 - u * u * (3 - 2 * u);  // eased both ends: no step in brightness as it starts or ends
}

const UiDrawList& UiSystem::buildDrawList() {
    // A glyph added mid-build may have reset the font atlas (full): build once more then.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = fontAtlas().generation;
        layout();
        if (syncToggleGraphics()) layout();
        drawList_.quads.clear();
        drawList_.screenWidth = screenW_;
        drawList_.screenHeight = screenH_;
        Emitter e(drawList_.quads);

        for (size_t i = 0; i < nodes_.size(); ++i) {
            while (!e.squeezes.empty() && i >= e.squeezes.back().end) e.squeezes.pop_back();
            const Node& n = nodes_[i];
            const PixelRect& r = n.rect->screen_;
            const Vec2 scale = n.rect->pixelScale_;
            const float unit = std::fabs(scale.y);  // pixels per canvas unit at this object

            if (n.own && n.own->state() == Selectable::State::Pressed && n.own->pressedScale != 1)
                e.squeezes.push_back({n.end, r.centre(), n.own->pressedScale});

            Color tint{1, 1, 1, 1};
            if (n.own && (!n.own->target || n.own->target == n.obj)) tint = n.own->stateColor();
            for (auto& [obj, sel] : explicitTargets_)
                if (obj == n.obj) tint = sel->stateColor();

            if (auto* img = liveComponent<UiImage>(n.obj)) {
                Color c = clampColor(mulColor(clampColor(img->color), tint));
                int tex = img->textureId();
                switch (img->sprite) {
                    case UiSprite::Rounded:
                    case UiSprite::RoundedOutline:
                        if (img->texture.empty()) {
                            e.nineSlice(r, img->cornerRadius * unit, c, tex);
                            break;
                        }
                        [[fallthrough]];
                    default:
                        if (tex == kUiWhiteTexture) {
                            e.plain(r, c);
                        } else if (img->preserveAspect && uiTexture(tex)) {
                            const UiTexture* t = uiTexture(tex);
                            float ta = static_cast<float>(t->width) / static_cast<float>(std::max(t->height, 1));
                            PixelRect fit = r;
                            if (r.width() > r.height() * ta) {
                                float w = r.height() * ta;
                                fit.x0 = r.centre().x - w * 0.5f;
                                fit.x1 = fit.x0 + w;
                            } else {
                                float h = r.width() / ta;
                                fit.y0 = r.centre().y - h * 0.5f;
                                fit.y1 = fit.y0 + h;
                            }
                            e.textured(fit, c, tex);
                        } else {
                            e.textured(r, c, tex);
                        }
                }
            }

            if (n.own && n.own == focused()) {
                // The focus ring: a bright outline just outside the element, breathing slowly
                // so that it reads as the keyboard's place rather than as a decoration.
                const float grow = 5 * unit;
                const float pulse = 0.8f + 0.2f * std::sin(static_cast<float>(time().time) * 5.0f);
                PixelRect ring{r.x0 - grow, r.y0 - grow, r.x1 + grow, r.y1 + grow};
                const float radius = std::min(ring.width(), ring.height()) * 0.3f;
                e.nineSlice(ring, std::min(radius, 24 * unit), {1, 1, 1, pulse}, kUiRingTexture);
            }

            if (auto* sl = dynamic_cast<Slider*>(n.own); sl && !sl->fillRect && !sl->handleRect) {
                const float t = sl->normalizedValue();
                const bool horizontal = sl->direction == Slider::Direction::LeftToRight ||
                                        sl->direction == Slider::Direction::RightToLeft;
                const bool reversed = sl->direction == Slider::Direction::RightToLeft ||
                                      sl->direction == Slider::Direction::TopToBottom;
                const float thick = horizontal ? r.height() : r.width();
                e.nineSlice(r, thick * 0.5f, clampColor(sl->backgroundColor), kUiDiscTexture);
                PixelRect fill = r;
                Vec2 knob;
                if (horizontal) {
                    float x = reversed ? r.x1 - t * r.width() : r.x0 + t * r.width();
                    (reversed ? fill.x0 : fill.x1) = x;
                    knob = {x, r.centre().y};
                } else {
                    float y = reversed ? r.y1 - t * r.height() : r.y0 + t * r.height();
                    (reversed ? fill.y0 : fill.y1) = y;
                    knob = {r.centre().x, y};
                }
                if (t > 0) e.nineSlice(fill, thick * 0.5f, clampColor(sl->fillColor), kUiDiscTexture);
                const float kr = thick * 0.75f;
                e.textured({knob.x - kr, knob.y - kr, knob.x + kr, knob.y + kr},
                           clampColor(mulColor(sl->handleColor, sl->stateColor())), kUiDiscTexture);
            }

            if (auto* tg = dynamic_cast<Toggle*>(n.own); tg && !tg->graphic) {
                const float side = std::min(r.width(), r.height());
                PixelRect box{r.x0, r.centre().y - side * 0.5f, r.x0 + side, r.centre().y + side * 0.5f};
                e.nineSlice(box, side * 0.25f, clampColor(mulColor(tg->boxColor, tint)), kUiDiscTexture);
                if (tg->isOn()) {
                    const float in = side * 0.22f;
                    PixelRect check{box.x0 + in, box.y0 + in, box.x1 - in, box.y1 - in};
                    e.nineSlice(check, side * 0.14f, clampColor(tg->checkColor), kUiDiscTexture);
                }
            }

            if (auto* txt = liveComponent<Text>(n.obj); txt && !txt->text.empty()) {
                const float px = static_cast<float>(txt->fontSizeNow()) * unit;
                if (px >= 0.5f) {
                    TextStyle st = txt->style();
                    st.fontSize = px;
                    st.snapToPixels = true;
                    TextBlock block = layoutText(txt->text, st, r.x0, r.y0, r.x1, r.y1);
                    Color c = clampColor(mulColor(clampColor(txt->color), tint));
                    if (txt->shadowColor.a > 0) {
                        Color sc = clampColor(txt->shadowColor);
                        sc.a *= c.a;
                        e.text(block, sc, {txt->shadowOffset.x * unit, txt->shadowOffset.y * unit});
                    }
                    e.text(block, c);
                }
            }
        }

        if (const float veil = fadeAlpha(); veil > 0) {
            e.squeezes.clear();
            e.plain({0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)}, {0, 0, 0, veil});
        }
        const int64_t frame = time().frameCount;
        if (overlayFrame_ == frame || overlayFrame_ == frame - 1) {
            e.squeezes.clear();
            for (const OverlayLabel& l : overlay_) {
                TextStyle st;
                st.fontSize = l.fontSize;
                st.align = l.align;
                st.snapToPixels = true;
                e.text(layoutText(l.text, st, l.rect.x0, l.rect.y0, l.rect.x1, l.rect.y1), clampColor(l.colour));
            }
        }
        if (PixelRect r; noticeRect(&r)) {
            e.squeezes.clear();
            const TextStyle st = noticeStyle(screenH_);
            const float pad = st.fontSize * 0.6f;
            e.nineSlice(r, pad, kNoticeBackground, kUiDiscTexture);
            e.text(layoutText(noticeLine(notices_), st, r.x0 + pad, r.y0 + pad, r.x1 - pad, r.y1 - pad), kNoticeText);
        }
        if (fontAtlas().generation == generation) break;
    }
    return drawList_;
}

const UiDrawList& uiDrawList() { return UiSystem::instance().buildDrawList(); }

}  // namespace zorv
