// Keeps its object (a light) at a fixed offset from `ball`, taken at set-up; placed after
// all per-frame work so it sees the ball where this frame left it.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

class point_light : public zorv::Script {
public:
    zorv::GameObject* ball = nullptr;

    void setUp() override;
    void lateUpdate() override;

    template <class F>
    static void describe(F& f) {
        f("ball", &point_light::ball);
    }

private:
    zorv::Vec3 offset;  // own position minus the ball's at set-up, units
};
