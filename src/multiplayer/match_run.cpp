#include "multiplayer/match_run.h"

#include <cstdio>

#include "multiplayer/local_match.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "run/ghost_ball.h"

using namespace zorv;

void match_run::setUp() {
    GameObject* ball = find("ball");
    bs_ = ball ? ball->getComponent<ball_script>() : nullptr;
    if (ball) spawnX_ = ball->position().x;
    if (GameObject* g = find("ghost")) ghost_ = g->getComponent<ghost_ball>();
    const auto& m = local_match::current();
    if (ghost_ && m) ghost_->play(m->ghost);
    if (m) {
        if (GameObject* o = find("level_text"))
            if (Text* t = o->getComponent<Text>()) t->text = m->mode + " match";
        if (GameObject* o = find("death_text"))
            if (Text* t = o->getComponent<Text>()) t->text = "ghost of rank " + std::to_string(m->opponentRank);
    }
    // Leaving a match from the pause panel gives it up: no result, no rank change. A match is
    // run once (a retry would race a ghost whose track one has seen) and has no map to buy.
    if (GameObject* o = find("exit to menu"))
        if (Button* b = o->getComponent<Button>()) b->addListener([] { loadScene("multi"); });
    if (GameObject* o = find("exit to menu label"))
        if (Text* t = o->getComponent<Text>()) t->text = "give up";
    for (const char* name : {"retry", "map"})
        if (GameObject* o = find(name)) o->setActive(false);
}

void match_run::physicsStep() {
    if (!bs_) return;
    if (!done_) {
        // A death ends the run where it happens, as in an endless run.
        bs_->is_endless = true;
        if (!bs_->gameOver) {
            bs_->minH = bs_->groundH - 6;
            bs_->maxH = bs_->groundH + 6;
        }
        if (bs_->started) ++steps_;
        const float x = bs_->gameObject()->position().x;
        if (bs_->gameOver) {
            done_ = true;
            distance_ = x - spawnX_;
        } else if (x > finish_x) {
            // Across the line: the ball stops there; its controller has nothing more to do.
            done_ = finished_ = true;
            distance_ = finish_x - spawnX_;
            if (auto* rb = bs_->gameObject()->getComponent<RigidBody>()) {
                rb->setVelocity({0, 0, 0});
                rb->setConstraints(FreezeAll);
            }
            bs_->setEnabled(false);
        }
        return;
    }
    if (reported_) return;
    // Both distances from the ball's place at the start (the ghost's path starts one step on).
    const float ghostFinal = ghost_ && !ghost_->path().empty() ? ghost_->path().at.back().x - spawnX_ : 0.0f;
    // The ghost's run may still be going: let it get as far as it will (it is a sight worth
    // the wait), but never for long.
    const bool ghostDone = !ghost_ || ghost_->finished();
    if (!ghostDone && ++waited_ < kWaitSteps) return;
    reported_ = true;
    local_match::finish(distance_, ghostFinal, finished_, steps_);
}

ZORV_REGISTER_SCRIPT(match_run, 10);
