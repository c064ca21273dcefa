#include "run/camera_script.h"

#include <algorithm>
#include <cmath>

#include "levels/magic_moves.h"
#include "run/comfort.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

using namespace zorv;

namespace {
const Vec3 kStartOffset{0, 3.15f, -7};  // camera minus ball at set-up, units
constexpr float kFollowGain = 0.07f;    // height step = gain * error^2 per frame
constexpr float kDragScale = 0.03f;     // units of view per pixel of pointer movement
constexpr float kGlide = 0.9f;          // share of the drag speed kept per frame after release
// The map view pulls back to this depth at 0.3 units per frame (move at speed 120), as long
// as the ball is anywhere past x -100, i.e. always in practice.
constexpr float kFreeDepth = -14;
constexpr float kFreeCue = -100;
constexpr float kFreeSpeed = 120;
// Zoom pulse: back to z -8 and forward to -7, half a unit per frame.
constexpr float kZoomStep = 0.5f;
constexpr float kZoomBack = -8;
constexpr float kZoomHome = -7;

Vec3 toVec3(Vec2 v) { return {v.x, v.y, 0}; }
}  // namespace

void camera_script::setUp() {
    camera_lock = false;
    follow_distance = 3.15f;
    zoom = 0;
    elapsed = 0;
    shake_flag = false;
    pre = dif = Vec3::zero();
    isTouching = false;
    duration = 0.2f;
    magnitude = 0.3f;

    ball = find("ball");
    if (!ball) return;
    gameObject()->setPosition(ball->position() + kStartOffset);
    offset = gameObject()->position() - ball->position();
}

void camera_script::lateUpdate() {
    if (!ball) return;
    GameObject* self = gameObject();
    Vec3 c = self->position();
    Vec3 b = ball->position();
    float x, y;
    if (camera_lock) {
        x = b.x + offset.x;
        y = b.y + offset.y;
    } else if (follow) {
        float e = gravity_inverse ? (c.y - b.y) + follow_distance : (c.y - b.y) - follow_distance;
        cam_change = -kFollowGain * std::fabs(e) * e;
        x = b.x + offset.x;
        y = c.y + cam_change;
    } else if (free_cam) {
        x = c.x;
        y = c.y;
        freeMode(x, y);
    } else {
        x = b.x + offset.x;
        y = c.y;
    }
    self->setPosition({x, y, self->position().z});

    zoomPulse();
    if (shake_flag) shakeStep();
}

void camera_script::freeMode(float& x, float& y) {
    magic_moves::move(ball, gameObject(), "out", kFreeDepth, kFreeCue, kFreeSpeed);

    const Input& in = input();
    if (!isTouching && in.pointer()) {
        isTouching = true;
        pre = toVec3(in.pointerPosition());
    } else if (!in.pointer()) {
        isTouching = false;
    }
    if (isTouching) {
        Vec3 now = toVec3(in.pointerPosition());
        dif = pre - now;
        pre = now;
    } else {
        dif = dif * kGlide;
    }
    // The view moves against the finger.
    x = x + dif.x * kDragScale;
    y = y + dif.y * kDragScale;
}

void camera_script::zoomPulse() {
    GameObject* self = gameObject();
    if (zoom == 1) {
        Vec3 p = self->position();
        self->setPosition({p.x, p.y, p.z - kZoomStep});
        if (self->position().z <= kZoomBack) zoom = 2;
    } else if (zoom == 2) {
        Vec3 p = self->position();
        self->setPosition({p.x, p.y, p.z + kZoomStep});
        if (self->position().z >= kZoomHome) zoom = 0;
    }
}

void camera_script::shakeStep() {
    GameObject* self = gameObject();
    if (elapsed >= duration) {
        shake_flag = false;
        self->setPosition(originalCamPos);
        return;
    }
    elapsed += time().deltaTime;
    // Full strength for the first three quarters, then a linear fade to nothing.
    float k = std::clamp(4.0f * elapsed / duration - 3.0f, 0.0f, 1.0f);
    float a = magnitude * (1.0f - k);
    float r1 = gameRandom().value();
    float r2 = gameRandom().value();
    // With shake off the draws still happen, so that the game's random sequence, and every
    // run recorded with shake on, stays the same.
    if (!comfort::shakeOn()) r1 = r2 = 0.5f;
    self->setPosition({originalCamPos.x + (2 * r1 - 1) * a, originalCamPos.y + (2 * r2 - 1) * a, self->position().z});
}

void camera_script::Shake() {
    if (shake_flag) return;
    originalCamPos = gameObject()->position();
    elapsed = 0;
    shake_flag = true;
    follow = false;
}

ZORV_REGISTER_SCRIPT(camera_script, 0);
