// The run camera, on the main camera of every run scene. After all per-frame work it
// places the camera by the first mode that applies:
//   lock   (camera_lock)  rides with the ball at the set-up offset;
//   follow (follow)       tracks the ball's x and eases its height toward follow_distance
//                         above the ball (below it under gravity_inverse), by a step per
//                         frame that grows with the square of the height error;
//   free   (free_cam)     the map view: pulls back to z -14 and lets the player drag the view,
//                         which glides on after release;
//   otherwise             tracks the ball's x only.
// Then an optional zoom pulse in z, and the death shake. Motion is per frame except the
// shake, which times itself in seconds.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

class camera_script : public zorv::Script {
public:
    bool camera_lock = false;      // lock mode; cleared at set-up (some levels clear it again)
    bool follow = true;            // follow mode; the starting value is scene configuration
    bool gravity_inverse = false;  // the ball runs on the ceiling: follow from below
    bool free_cam = false;         // map view; the ball's step and some level scripts pause while set
    float follow_distance = 3.15f; // wanted height above (below) the ball, units
    int zoom = 0;                  // zoom pulse: 0 idle, 1 pulling back, 2 returning
    float duration = 0.2f;         // shake length, seconds
    float magnitude = 0.3f;        // shake amplitude, units

    // Starts the death shake (ignored while one is running). Following stops, so the camera
    // stays near the place of death afterwards.
    void Shake();

    void setUp() override;
    void lateUpdate() override;

    // Scene files set the starting modes; the rest is fixed at set-up.
    template <class F>
    static void describe(F& f) {
        f("follow", &camera_script::follow);
        f("gravity_inverse", &camera_script::gravity_inverse);
        f("free_cam", &camera_script::free_cam);
    }

private:
    void freeMode(float& x, float& y);
    void zoomPulse();
    void shakeStep();

    zorv::GameObject* ball = nullptr;
    zorv::Vec3 offset;             // camera minus ball at set-up
    float cam_change = 0;          // this frame's height step in follow mode, units
    bool shake_flag = false;
    float elapsed = 0;             // seconds of the running shake
    zorv::Vec3 originalCamPos;     // where the shake started; the camera returns there
    zorv::Vec3 pre;                // pointer position of the previous frame of a drag, pixels
    zorv::Vec3 dif;                // last pointer movement (previous - current), pixels; decays after release
    bool isTouching = false;
};
