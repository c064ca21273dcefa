// Turns the ball's look (a child of the ball, which never turns itself: its rotation is
// frozen) as if it rolled without slipping along x: on the floor forward is clockwise seen
// from the camera, on the ceiling the other way. Purely visual; the run does not read it.
#pragma once

#include "platform/core/script.h"

class ball_script;

class ball_roll : public zorv::Script {
public:
    float radius = 0.5f;  // world units

    void setUp() override;
    void lateUpdate() override;

    template <class F>
    static void describe(F& f) {
        f("radius", &ball_roll::radius);
    }

private:
    ball_script* ball_ = nullptr;
    float lastX_ = 0;
    float angle_ = 0;  // degrees about z
};
