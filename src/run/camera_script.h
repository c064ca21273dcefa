// The run camera: follows the ball, shakes on death, has a free mode for the map view.
#pragma once

#include "platform/core/script.h"
#include "platform/core/math.h"

class camera_script : public zorv::Script {
public:
    bool follow = true;           // the camera tracks the ball
    bool free_cam = false;        // map view: the player drags the camera; the ball's step pauses
    bool gravity_inverse = false; // the camera sits on the ceiling side
    float follow_distance = 0;
    bool camera_lock = false;

    // Starts a shake of `duration` seconds with amplitude `amount` units.
    void Shake(float duration = 0.5f, float amount = 0.3f);

    float shakeDuration = 0;
    float shakeAmount = 0;
};
