// A reduced ball controller for scenes that need a running, jumping, dying ball and
// nothing else: no trail, sounds, music, fades, counting, restart or interface. Its
// motion, input and probes are the main controller's, except that the whole top sixth
// of the screen never jumps it.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

namespace zorv {
class RigidBody;
class Collider;
class Material;
}  // namespace zorv
class camera_script;

class ball_script2 : public zorv::Script {
public:
    float speed = 0;  // minimum run speed along +x, units/s
    zorv::RigidBody* rb = nullptr;
    zorv::Collider* cl = nullptr;
    zorv::GameObject* cam = nullptr;  // the camera whose camera_script is read
    camera_script* cs = nullptr;
    bool started = false;
    bool gameOver = false;
    bool paused = false;
    float distToGround = 0;
    zorv::Vec3 velocityAtPause;
    float gravity = 0;
    float previous_gravity = 0;
    int c = 0;
    float minH = 0, maxH = 0, groundH = 0;
    zorv::GameObject* explode_particle = nullptr;
    zorv::Material *BMT = nullptr, *BMT1 = nullptr, *BMT2 = nullptr;
    bool particle_flag = true;
    float fade_time = 0.1f;  // counts down by 0.005 per dead step

    bool IsGrounded();
    void pause();
    void resume();
    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("speed", &ball_script2::speed);
        f("cam", &ball_script2::cam);
        f("gravity", &ball_script2::gravity);
        f("explode_particle", &ball_script2::explode_particle);
        f("BMT", &ball_script2::BMT);
        f("BMT1", &ball_script2::BMT1);
        f("BMT2", &ball_script2::BMT2);
    }
};
