// A constant spinner: turns its object about z by `speed` degrees every physics step,
// paused game or not (it is scenery, not part of the run).
#pragma once

#include "platform/core/script.h"

class Rotate : public zorv::Script {
public:
    float speed = 0;  // degrees per physics step; positive turns clockwise seen from -z

    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("speed", &Rotate::speed);
    }
};
