/*
 * Recomputes each position and alpha from the ending's clock on every step instead of adding up
 * increments, so nothing can drift from the fades of `ending`. Without that script nothing moves
 * and the faded texts stay hidden.
 */
#include "run/ending_roll.h"

#include <algorithm>
#include <string>

#include "frontend/saved_keys.h"
#include "frontend/stats.h"
#include "platform/content/registry.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "run/ending.h"

using namespace zorv;

namespace {
constexpr int kLevels = 60;

void alpha(Text* t, float a) {
    if (t) t->color.a = a;
}
}  // namespace

// Clamped at both ends: from 8 with length 6, clock 11 gives 0.5 and anything past 14 gives 1.
// `length` must not be 0.
float ending_roll::fade(float clock, float from, float length) {
    return std::clamp((clock - from) / length, 0.0f, 1.0f);
}

void ending_roll::setUp() {
    if (clock) e_ = clock->getComponent<ending>();
    if (cam) camStart_ = cam->position();
    if (ball) ballStart_ = ball->position();
    if (levelsT) levelsT->text = std::to_string(stats::get_completed_count()) + " / " + std::to_string(kLevels);
    if (deathsT) deathsT->text = std::to_string(stats::get_death_count());
    if (coinsT) coinsT->text = std::to_string(keys::coin.get());
    for (Text* t : withImage) alpha(t, 0);
    for (Text* t : withButtons) alpha(t, 0);
    // Places everything for the current clock at once; the start positions must have been stored
    // by now, since the step offsets from them.
    physicsStep();
}

void ending_roll::physicsStep() {
    if (!e_) return;
    const float c = e_->c;
    const float run = camSpeed * c * 100;  // units travelled so far
    if (cam) cam->setPosition(camStart_ + Vec3{run, 0, 0});
    if (ball) {
        // At the default speed, clock 10 gives a run of 20 units.
        ball->setPosition(ballStart_ + Vec3{run, 0, 0});
        // Rolling without sliding: one turn per 2 pi radii (the ball's radius is 0.5).
        ball->setRotation(Quat::fromEuler({0, 0, -run / 0.5f * 57.29578f}));
    }
    if (roll)
        if (auto* r = roll->getComponent<UiRect>()) {
            const float k = fade(c, rollStart, rollEnd - rollStart);
            r->offset.y = rollFrom + (rollTo - rollFrom) * k;
        }
    for (Text* t : withImage) alpha(t, fade(c, 8, 6));
    for (Text* t : withButtons) alpha(t, fade(c, 14, 3));
}

ZORV_REGISTER_SCRIPT(ending_roll, 0);
