/*
 * Copies the ball's position plus the offset to its own object, and stays put without a ball.
 */
#include "run/ball_follow.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"

using namespace zorv;

void ball_follow::setUp() {
    // A ball already named through follow() is kept.
    if (!ball) ball = find("ball");
}

void ball_follow::update() {
    if (!ball) return;
    gameObject()->setPosition(ball->position() + offset);
}

ZORV_REGISTER_SCRIPT(ball_follow, 0);
