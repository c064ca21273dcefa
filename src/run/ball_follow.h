// Keeps its object at `offset` from a ball, every frame: the object "ball" unless the ball that
// made this object (a trail copy) named itself with follow().
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

class ball_follow : public zorv::Script {
public:
    zorv::Vec3 offset;  // own position minus the ball's, units

    void setUp() override;
    void update() override;
    void follow(zorv::GameObject* b) { ball = b; }

    template <class F>
    static void describe(F& f) {
        f("offset", &ball_follow::offset);
    }

private:
    zorv::GameObject* ball = nullptr;
};
