/*
 * Picks the camera a frame is seen through and converts between world space, view space and screen
 * pixels. Cameras enter the shared render world's list on activation and leave it on deactivation
 * or destruction, and the main camera is searched for there afresh on each call. The projection
 * and both point conversions take their angle from the same aspect-corrected field of view, so
 * picking stays in step with what is drawn.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"

namespace zorv {

void Camera::describe(Fields<Camera>& f) {
    f("backgroundColor", &Camera::backgroundColor);
    f("fieldOfView", &Camera::fieldOfView);
    f("nearClip", &Camera::nearClip);
    f("farClip", &Camera::farClip);
    f("main", &Camera::main);
    f("fog", &Camera::fog);
    f("fogStart", &Camera::fogStart);
    f("fogEnd", &Camera::fogEnd);
}

Camera* Camera::mainCamera() {
    const auto& cams = renderWorld().cameras.items();
    Camera* named = nullptr;
    Camera* flagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : cams) {
        // An empty best loses to any candidate; otherwise the lower activation order wins,
        // whatever the list's own order.
        auto earlier = [c](Camera* best) { return !best || c->live_.order < best->live_.order; };
        if (c->gameObject()->name() == "Main Camera" && earlier(named)) named = c;
        if (c->main && earlier(flagged)) flagged = c;
        if (earlier(any)) any = c;
    }
    return named ? named : (flagged ? flagged : any);
}

Mat4 Camera::viewMatrix() const {
    const GameObject* o = gameObject();
    return Mat4::view(o->position(), o->rotation());
}

float Camera::verticalFieldOfView(float aspect) const {
    const float fov = std::clamp(fieldOfView, 0.1f, 179.0f);
    // Written as a negation so that a NaN aspect also returns here, before the division below.
    if (!(aspect > 0) || aspect >= kDesignAspect) return fov;
    constexpr float kRadPerDeg = 3.14159265358979f / 180.0f;
    // Widens the half-angle's tangent by the ratio of aspects: 60 degrees on a square screen
    // becomes about 91.5.
    const float tanHalf = std::tan(fov * 0.5f * kRadPerDeg) * kDesignAspect / aspect;
    return std::clamp(2.0f * std::atan(tanHalf) / kRadPerDeg, 0.1f, 179.0f);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    float n = std::max(nearClip, 0.001f);
    // Keeps far beyond near, so the depth range is never zero: near 0.3 with far 0 gives 0.3003.
    float f = std::max(farClip, n * 1.001f);
    return Mat4::perspective(verticalFieldOfView(aspect), aspect > 0 ? aspect : 1.0f, n, f);
}

Vec3 Camera::worldToScreenPoint(Vec3 world, int w, int h) const {
    Vec3 v = viewMatrix().transformPoint(world);
    Mat4 p = projectionMatrix(static_cast<float>(w) / static_cast<float>(std::max(h, 1)));
    float in[4] = {v.x, v.y, v.z, 1}, clip[4];
    p.transform4(in, clip);
    // A point level with the eye has no projection; dividing by its near-zero w would blow up.
    if (std::fabs(clip[3]) < 1e-12f) return {0, 0, v.z};
    float nx = clip[0] / clip[3], ny = clip[1] / clip[3];
    return {(nx * 0.5f + 0.5f) * static_cast<float>(w), (ny * 0.5f + 0.5f) * static_cast<float>(h), v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s, int w, int h) const {
    float aspect = static_cast<float>(w) / static_cast<float>(std::max(h, 1));
    float tanHalf = std::tan(verticalFieldOfView(aspect) * 3.14159265358979f / 360.0f);
    float nx = s.x / static_cast<float>(std::max(w, 1)) * 2.0f - 1.0f;
    float ny = s.y / static_cast<float>(std::max(h, 1)) * 2.0f - 1.0f;
    // Undoes the projection at depth s.z; a depth of 0 gives the camera's own position for every
    // pixel.
    Vec3 local{nx * tanHalf * aspect * s.z, ny * tanHalf * s.z, s.z};
    const GameObject* o = gameObject();
    return o->position() + o->rotation().rotate(local);
}

namespace {
void screenSize(int& w, int& h) {
    if (Renderer* r = engine().renderer()) {
        w = r->width();
        h = r->height();
    } else {
        w = input().screenWidth();
        h = input().screenHeight();
    }
}
}  // namespace

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    int w, h;
    screenSize(w, h);
    return worldToScreenPoint(world, w, h);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    int w, h;
    screenSize(w, h);
    return screenToWorldPoint(screen, w, h);
}

void Camera::onActivate() { renderWorld().cameras.add(this, renderWorld().nextOrder()); }
void Camera::onDeactivate() { renderWorld().cameras.remove(this); }
// Leaves no dangling pointer for mainCamera() to follow.
Camera::~Camera() { renderWorld().cameras.remove(this); }

}  // namespace zorv
