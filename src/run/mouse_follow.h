// Trails the pointer: every frame its object moves toward the point `distanceFromCamera`
// in front of the main camera under the pointer, covering the share
// 1 - e^(-speed * frame time) of the remaining way, so it settles at the same pace
// whatever the frame rate.
#pragma once

#include "platform/core/script.h"

class mouse_follow : public zorv::Script {
public:
    float speed = 8;               // 1/s: the rate of the exponential approach
    float distanceFromCamera = 5;  // units in front of the camera, along its view axis

    void update() override;

    template <class F>
    static void describe(F& f) {
        f("speed", &mouse_follow::speed);
        f("distanceFromCamera", &mouse_follow::distanceFromCamera);
    }
};
