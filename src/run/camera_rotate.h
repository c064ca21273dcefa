// A slow roll of the run camera: while the ball runs, `speed` degrees are added to the
// camera's z angle every physics step. In the map view the roll is taken out again.
// Lives on the camera object beside its camera_script; the spin variant raises `speed`.
#pragma once

#include "platform/core/script.h"

class ball_script;
class camera_script;

class camera_rotate : public zorv::Script {
public:
    float speed = 0;  // degrees of roll per physics step

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("speed", &camera_rotate::speed);
    }

private:
    ball_script* bs = nullptr;
    camera_script* cs = nullptr;
};
