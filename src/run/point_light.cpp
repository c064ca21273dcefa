/*
 * Carries the object along with the ball; without a ball it is left where it stands.
 */
#include "run/point_light.h"

#include "platform/content/registry.h"

using namespace zorv;

void point_light::setUp() {
    if (!ball) return;
    offset = gameObject()->position() - ball->position();
}

void point_light::lateUpdate() {
    if (!ball) return;
    gameObject()->setPosition(ball->position() + offset);
}

ZORV_REGISTER_SCRIPT(point_light, 0);
