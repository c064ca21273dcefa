// A camera: the view from its object (looking along the object's +z, y up) with a
// background colour that also tints the fog, so distant track fades into the sky.
//
// The main camera is the live object named "Main Camera" that carries a camera; if
// there is none, the first live camera with `main` set; if none has it, the first live
// camera at all (so a scene with a single camera needs no flag).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_math.h"
#include "platform/render/render_world.h"

namespace zorv {

template <class T> class Fields;

class Camera : public Component {
public:
    Color backgroundColor{0.02f, 0.02f, 0.06f, 1.0f};
    // Vertical, degrees, on a screen of kDesignAspect or wider. A narrower screen (a phone
    // held upright) keeps the horizontal field of view that this gives at kDesignAspect, so
    // that as much of the track ahead stays in view: the vertical angle grows instead.
    float fieldOfView = 60;
    static constexpr float kDesignAspect = 16.0f / 9.0f;
    float nearClip = 0.3f;   // world units
    float farClip = 1000;
    bool main = false;
    // Linear fog to the background colour between these view distances (world units);
    // nothing is drawn past fogEnd.
    bool fog = true;
    float fogStart = 25;
    float fogEnd = 140;

    static void describe(Fields<Camera>& f);

    // The main camera (see above), or nullptr.
    static Camera* mainCamera();

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // The vertical field of view (degrees) used on a screen of this aspect (width / height).
    float verticalFieldOfView(float aspect) const;
    // World point -> screen pixels (x from the left, y from the bottom) and z = distance in
    // front of the camera along its view axis (negative behind it). Screen size in pixels.
    Vec3 worldToScreenPoint(Vec3 world, int screenW, int screenH) const;
    // Screen pixels (x, y from the bottom) and z = distance in front of the camera -> world point.
    Vec3 screenToWorldPoint(Vec3 screen, int screenW, int screenH) const;
    // The same with the running renderer's screen size (the input's when there is no renderer).
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;

    ~Camera() override;

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    template <class> friend class LiveList;
    LiveSlot live_;
};

}  // namespace zorv
