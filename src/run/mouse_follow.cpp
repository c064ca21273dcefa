/*
 * Eases the object towards the pointer's place in the world, frame by frame.
 */
#include "run/mouse_follow.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

using namespace zorv;

void mouse_follow::update() {
    Camera* cam = Camera::mainCamera();
    if (!cam) return;
    Vec2 p = input().pointerPosition();
    Vec3 goal = cam->screenToWorldPoint({p.x, p.y, distanceFromCamera});
    // At speed 8 a frame of 0.02 s covers about 0.15 of the way.
    float t = 1.0f - std::exp(-speed * time().deltaTime);
    GameObject* self = gameObject();
    self->setPosition(lerp(self->position(), goal, t));
}

ZORV_REGISTER_SCRIPT(mouse_follow, 0);
