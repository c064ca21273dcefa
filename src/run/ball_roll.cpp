/*
 * Turns the parent's movement along x into a rotation of this child object.
 */
#include "run/ball_roll.h"

#include <cmath>

#include "platform/content/registry.h"
#include "run/ball_script.h"

using namespace zorv;

void ball_roll::setUp() {
    GameObject* p = gameObject()->parent();
    ball_ = p ? p->findComponent<ball_script>() : nullptr;
    lastX_ = p ? p->position().x : 0;
}

void ball_roll::lateUpdate() {
    GameObject* p = gameObject()->parent();
    if (!p || radius <= 0) return;
    const float x = p->position().x;
    float dx = x - lastX_;
    // Stored before a large jump is dropped, so the next frame measures from the new place.
    lastX_ = x;
    // A respawn or a jump back to the start is no roll.
    if (std::fabs(dx) > 4 * radius) dx = 0;
    const float side = ball_ && ball_->gravity > 0 ? 1.0f : -1.0f;
    // Distance over radius is the angle in radians: 0.1 units at radius 0.5 is 0.2, about 11.5
    // degrees.
    angle_ += side * dx / radius * 57.2957795f;
    angle_ = std::fmod(angle_, 360.0f);
    gameObject()->setLocalRotation(Quat::fromEuler({0, 0, angle_}));
}

ZORV_REGISTER_SCRIPT(ball_roll, 0);
