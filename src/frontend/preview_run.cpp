/*
 * Loops a ball along one stretch without player input. setUp caches the ball's script and start
 * position; physicsStep uses them to start the run, fire the jumps in order and send the ball back
 * at endX. update separately hides the listed objects once and watches for Escape.
 */
#include "frontend/preview_run.h"

#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"

using namespace zorv;

void preview_run::setUp() {
    if (!ball) ball = find("ball");
    bs_ = ball ? ball->getComponent<ball_script>() : nullptr;
    if (ball) start_ = ball->position();
    if (back) back->addListener([] { loadScene("trails"); });
    const int i = keys::previewTrail.get();
    if (caption && i >= 0 && i < static_cast<int>(names.size())) caption->text = names[static_cast<size_t>(i)];
}

void preview_run::physicsStep() {
    if (!bs_ || !ball) return;
    RigidBody* rb = ball->findComponent<RigidBody>();
    if (!rb || bs_->paused || bs_->gameOver) return;
    if (!bs_->started) {
        // No tap needed: the preview starts the run itself.
        bs_->started = true;
        bs_->playTrail();
        rb->setVelocity({bs_->speed, 0, 0});
    }
    const float x = ball->position().x;
    // One entry per step, in list order: with {20, 10} the second waits until x has reached 20.
    if (nextJump_ < jumps.size() && x >= jumps[nextJump_]) {
        if (bs_->IsGrounded()) bs_->jump();
        // Moves on even when the ball was airborne, so that jump is skipped for the lap, not made
        // late.
        ++nextJump_;
    }
    if (x >= endX) {
        ball->setPosition(start_);
        rb->setVelocity({bs_->speed, 0, 0});
        nextJump_ = 0;
        ++laps_;
        // Cleared after the move, so no streak is left from endX back to the start.
        if (bs_->trail)
            if (auto* tr = bs_->trail->findComponent<TrailRenderer>()) tr->clear();
    }
}

void preview_run::update() {
    if (!hidden_) {
        // After every set-up has found its widgets.
        for (GameObject* o : hide)
            if (o) o->setActive(false);
        hidden_ = true;
    }
    if (input().keyDown(Key::Escape)) loadScene("trails");
}

ZORV_REGISTER_SCRIPT(preview_run, 0);
