// Keeps its object at `offset` from the object "ball", every frame.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

class ball_follow : public zorv::Script {
public:
    zorv::Vec3 offset;  // own position minus the ball's, units

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("offset", &ball_follow::offset);
    }

private:
    zorv::GameObject* ball = nullptr;
};
