// Pads the ball rolls over: the speed pad (`boost`), the launch pad (`shoot`) and the
// gravity pad (`shoot_gravity`). None of them uses contact callbacks: every physics step
// each pad compares the ball's centre with its own and asks a short ray whether the ball
// stands on something (see `overPad`). Their colours are faded by the ball with the rest
// of the track, so nothing here touches materials.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class RigidBody;
class Collider;
}  // namespace zorv
class ball_script;
class sfx_manager;

// The shared contact test. The ball counts as on the pad when
//   under normal gravity (gravity < 0):   0 < dy < 1.5
//   under inverted gravity (gravity > 0): -1.5 < dy < 0
// and -h < dx < h (all strict), with dx, dy the ball's centre minus the pad's, and a ray
// from the ball's centre toward its floor over distToGround + margin hits something.
// `inverted` picks which of the two bands is tested; a gravity of exactly 0 is neither.
namespace pad_contact {
bool overPad(const zorv::GameObject* ball, const zorv::GameObject* pad, float h, float distToGround, float margin,
             bool inverted);
}

// Speed pad: while the ball rolls over it its velocity becomes (boost_speed, v, 0), v being a
// strong jump (11.5 units/s away from the floor) on input and a small lift (+0.7) otherwise.
class boost : public zorv::Script {
public:
    zorv::GameObject* ball = nullptr;  // the ball; the object "ball" when not set
    zorv::RigidBody* rb = nullptr;
    zorv::Collider* cl = nullptr;
    float distToGround = 0;            // the ball collider's half height, units
    float bound = 0;                   // the pad collider's half width along x, units
    float boost_speed = 0;             // units/s along +x
    ball_script* bs = nullptr;
    sfx_manager* sfx = nullptr;
    bool flag = true;                  // the boost sound has not played yet (once per pad per load)

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("ball", &boost::ball);
        f("boost_speed", &boost::boost_speed);
    }
};

// Launch pad: throws the ball away from its floor at `speed` units/s, keeping its x speed.
class shoot : public zorv::Script {
public:
    zorv::GameObject* ball = nullptr;
    zorv::RigidBody* rb = nullptr;
    zorv::Collider* cl = nullptr;
    ball_script* bs = nullptr;
    float distToGround = 0;
    float speed = 0;                   // vertical launch speed, units/s
    sfx_manager* sfx = nullptr;
    float bound = 0;

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("speed", &shoot::speed);
    }
};

// Gravity pad: throws the ball once toward the opposite surface and, while the ball is
// within 10 units, keeps driving the gravity flip and the camera's turn over it.
class shoot_gravity : public zorv::Script {
public:
    zorv::GameObject* ball = nullptr;
    zorv::GameObject* cam = nullptr;   // the main camera's object
    zorv::RigidBody* rb = nullptr;
    zorv::Collider* cl = nullptr;
    ball_script* bs = nullptr;
    float distToGround = 0;
    float speed = 0;                   // vertical launch speed, units/s
    float gravity_dist = 0;            // height of the far surface relative to the pad (< 0: below)
    bool flag1 = false;                // the ball has stood on the pad under normal gravity
    bool flag2 = false;                // ... under inverted gravity
    bool flag3 = true;                 // the upward launch is still to come
    bool flag4 = true;                 // the downward launch is still to come

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("speed", &shoot_gravity::speed);
        f("gravity_dist", &shoot_gravity::gravity_dist);
    }
};
