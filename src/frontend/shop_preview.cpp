/*
 * Keeps a 3D object lined up with a UI rectangle by projecting the rectangle's centre into the
 * world every frame. setUp stores the object's scale; lateUpdate zeroes the scale to hide the
 * object and restores it to show it, so the object itself stays active.
 */
#include "frontend/shop_preview.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/ui_rect.h"

using namespace zorv;

namespace {
constexpr float kPi = 3.14159265f;
}

void shop_preview::setUp() {
    scale_ = gameObject()->localScale();
    t_ = phase * 2 * kPi;
}

void shop_preview::lateUpdate() {
    Camera* cam = Camera::mainCamera();
    UiRect* r = anchor ? anchor->findComponent<UiRect>() : nullptr;
    if (!cam || !r) return;
    const PixelRect& px = r->screenRect();
    const int w = input().screenWidth(), h = input().screenHeight();
    const Vec2 c = px.centre();
    // The centre may lie up to one row height off screen: with h 1080 and a row of 100, between
    // -100 and 1180.
    const bool visible = anchor->activeInHierarchy() && px.height() > 0 && c.y > -px.height() &&
                         c.y < static_cast<float>(h) + px.height();
    auto* trail = gameObject()->findComponent<TrailRenderer>();
    if (!visible) {
        if (!hidden_) gameObject()->setLocalScale({0, 0, 0});
        // Cleared on every hidden frame, so no streak joins the old place to the new one on
        // return.
        if (trail) trail->clear();
        hidden_ = true;
        return;
    }
    if (hidden_) {
        gameObject()->setLocalScale(scale_);
        hidden_ = false;
    }
    // One world unit covers unitShare of the row: depth from the vertical field of view.
    const float pixelsPerUnit = px.height() * unitShare;
    const float halfFov = cam->verticalFieldOfView(static_cast<float>(w) / static_cast<float>(std::max(h, 1))) * 0.5f * kPi / 180.0f;
    // At this depth the screen is h / pixelsPerUnit units tall. With h 1000, 60 pixels per unit
    // and a 60 degree field: 1000 / (60 * 2 * 0.577), about 14.4.
    const float depth = static_cast<float>(h) / (pixelsPerUnit * 2 * std::tan(halfFov));
    const Vec3 centre = cam->screenToWorldPoint({c.x, c.y, depth}, w, h);
    if (mode == "orbit") {
        // A figure eight: x = A sin t, y = B sin 2t; advance t by a fixed path length a frame.
        const float A = width * 0.5f, B = height * 0.5f;
        const float dx = A * std::cos(t_), dy = 2 * B * std::cos(2 * t_);
        const float v = std::sqrt(dx * dx + dy * dy);
        // Dividing by the path's speed at t evens out the motion; the floor of 0.05 prevents a
        // division by zero when width and height are 0.
        t_ += speed / std::max(v, 0.05f);
        if (t_ > 2 * kPi) t_ -= 2 * kPi;
        gameObject()->setPosition(centre + Vec3{A * std::sin(t_), B * std::sin(2 * t_), 0});
    } else {
        angle_ -= speed;
        if (angle_ < 0) angle_ += 360;
        gameObject()->setPosition(centre);
        gameObject()->setRotation(Quat::fromEuler({0, 0, angle_}));
    }
}

ZORV_REGISTER_SCRIPT(shop_preview, 0);
