/*
 * Spins an object by rewriting its z angle, with no angle stored here.
 */
#include "levels/rotate_spinner.h"

#include "platform/content/registry.h"
#include "platform/core/game_object.h"

using namespace zorv;

void Rotate::physicsStep() {
    Vec3 e = gameObject()->eulerAngles();
    // Subtracted, so speed 2 takes z from 90 to 88.
    gameObject()->setEulerAngles({e.x, e.y, e.z - speed});
}

ZORV_REGISTER_SCRIPT(Rotate, 10);
