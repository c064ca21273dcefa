/*
 * Slides a window of active pieces along a track and fades track materials by a timer. build()
 * fills the list that VisibilityWindow::step() indexes from the ball's x. The fade takes its
 * limits from schedule(), moves cnt2 in step() and blends both materials by it in apply().
 */
#include "levels/track_visibility.h"

#include "levels/magic_moves.h"
#include "platform/core/game_object.h"

using zorv::GameObject;
using zorv::Material;

void VisibilityWindow::build(GameObject* parent, int shown) {
    L.clear();
    idx1 = idx2 = 0;
    if (!parent) return;
    const auto& children = parent->children();
    L.assign(children.rbegin(), children.rend());
    for (size_t i = shown < 0 ? 0 : static_cast<size_t>(shown); i < L.size(); ++i) L[i]->setActive(false);
}

// Single precision throughout, and the cast truncates toward zero: a value of -3.9 is
// index -3, which lies outside the list like any negative one.
int VisibilityWindow::hideIndex(float x, int n, const Shape& s) {
    // With 70 pieces, x 47.5 and the default shape this is 37.5 / 350 * 70 - 4 = 3.5, so index 3;
    // showIndex() gives 22.
    return static_cast<int>((x - s.hideFrom) / s.span * static_cast<float>(n) + s.hideOffset);
}

int VisibilityWindow::showIndex(float x, int n, const Shape& s) {
    return static_cast<int>((x - s.showFrom) / s.span * static_cast<float>(n) + s.showOffset);
}

void VisibilityWindow::step(float x, const Shape& shape) {
    const int n = static_cast<int>(L.size());
    idx1 = hideIndex(x, n, shape);
    idx2 = showIndex(x, n, shape);
    // Hiding comes first, so a piece picked by both indices ends up shown.
    if (idx1 >= 0 && idx1 < n) L[static_cast<size_t>(idx1)]->setActive(false);
    if (idx2 >= 0 && idx2 < n) L[static_cast<size_t>(idx2)]->setActive(true);
}

void InvisibilityCycle::reset() {
    cnt1 = 70;
    cnt2 = 0;
    flag = false;
}

void InvisibilityCycle::schedule(std::span<const FadeStage> rows, float x) {
    for (const FadeStage& r : rows)
        if (x < r.below) {
            invis_cooldown = r.cooldown;
            invis_duration = r.duration;
            return;
        }
}

void InvisibilityCycle::step(bool count) {
    const float d = invis_speed * 0.25f;
    if (count) cnt1 += 0.25f;
    // The test is strict: from 0, a cooldown of 10 is passed on the 41st counted step.
    if (cnt1 > invis_cooldown) {
        flag = true;
        cnt1 = 0;
        cnt2 += d;
    } else if (flag) {
        cnt2 += d;
    } else {
        cnt2 -= d;
    }
    if (cnt2 > invis_duration) flag = false;
    // Without this floor the next fade would have to climb back from below zero.
    if (cnt2 < 0) cnt2 = 0;
}

void InvisibilityCycle::apply(Material* mt, const Material* visible, const Material* invisible, Material* smt,
                              const Material* smt1, const Material* smt2) const {
    magic_moves::blendMaterial(mt, visible, invisible, cnt2);
    magic_moves::blendMaterial(smt, smt1, smt2, cnt2);
}
