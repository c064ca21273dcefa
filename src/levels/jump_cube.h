// A floating jump token: a tap while the ball is inside its radius makes the ball jump in
// mid-air; the token then bursts into particles and disappears for the rest of the load.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

class ball_script;

class jump_cube : public zorv::Script {
public:
    ball_script* bs = nullptr;
    zorv::GameObject* ball = nullptr;     // the object "ball"
    zorv::Vec3 dist;                      // token minus ball position, refreshed every frame
    bool flag = false;                    // used
    zorv::GameObject* particle = nullptr; // the burst effect's template
    float radius = 0.75f;                 // trigger radius, units (strict)

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("particle", &jump_cube::particle);
        f("radius", &jump_cube::radius);
    }
};
