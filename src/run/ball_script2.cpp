/*
 * Each physics step is either waiting, dead or live, chosen by `started` and then `gameOver`;
 * while paused or in the map view nothing runs. A live step updates the gravity window before the
 * death probes, which take its counter, then handles the jump and last the forward speed. A hit
 * only sets `gameOver`, so the freeze, the burst and the colour blend begin on the next step.
 */
#include "run/ball_script2.h"

#include <algorithm>

#include "frontend/saved_keys.h"
#include "run/comfort.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "run/ball_probes.h"
#include "run/camera_script.h"

using namespace zorv;

void ball_script2::setUp() {
    started = gameOver = paused = false;
    previous_gravity = gravity;
    c = 0;
    rb = gameObject()->getComponent<RigidBody>();
    cl = gameObject()->getComponent<Collider>();
    distToGround = cl ? cl->bounds().extents.y : 0.5f;
    minH = -6;
    maxH = 10;
    groundH = 0;
    fade_time = 0.1f;
    // The death blend writes into BMT itself, so its starting look is copied back from BMT1 here.
    if (BMT && BMT1) BMT->copyFrom(*BMT1);
    particle_flag = true;
    cs = cam ? cam->getComponent<camera_script>() : nullptr;
    if (!explode_particle) explode_particle = find("explode_effect");
}

bool ball_script2::IsGrounded() { return groundedAt(gameObject()->position(), distToGround, gravity); }

void ball_script2::physicsStep() {
    if (paused || (cs && cs->free_cam) || !rb) return;
    if (IsGrounded()) groundH = gameObject()->position().y;
    const Input& in = input();
    const int H = keys::res_y.get();
    // Integer arithmetic: a saved height of 1000 gives 833. For the start this line limits only
    // the pointer; for a jump it limits the keys as well.
    const bool belowLine = in.pointerPosition().y < static_cast<float>(H * 5 / 6);
    if (!started) {
        rb->addForce({0, gravity, 0});
        rb->setVelocity({0, rb->velocity().y, 0});
        if ((in.pointerUp() && belowLine) || in.keyUp(Key::Space) || in.keyUp(Key::Up)) {
            rb->setVelocity({speed, 0, 0});
            started = true;
        }
        return;
    }
    if (gameOver) {
        if (explode_particle) explode_particle->setPosition(gameObject()->position());
        rb->setVelocity({0, 0, 0});
        rb->setConstraints(FreezeAll);
        // The weight is taken before the countdown: 0 on the first dead step, 0.05 on the second,
        // and held at 1 once `fade_time` has run out.
        if (BMT && BMT1 && BMT2) BMT->blendFrom(*BMT1, *BMT2, std::min((0.1f - fade_time) / 0.1f, 1.0f));
        fade_time -= 0.005f;
        if (particle_flag) {
            particle_flag = false;
            if (explode_particle)
                if (auto* ps = explode_particle->getComponent<ParticleSystem>()) comfort::playBurst(*ps);
        }
        return;
    }
    stepGravityWindow(gravity, previous_gravity, c);
    if (runDeathProbes({gameObject()->position(), distToGround, gravity, c, minH, maxH, IsGrounded()})) gameOver = true;
    bool held = in.pointer() || in.key(Key::Space) || in.key(Key::Up);
    if (IsGrounded() && belowLine && held) {
        Vec3 v = rb->velocity();
        // Replaces the vertical speed instead of adding to it, so a held tap cannot build up
        // height over several grounded steps.
        rb->setVelocity({v.x, gravity < 0 ? kBallJumpSpeed : -kBallJumpSpeed, 0});
    }
    Vec3 v = rb->velocity();
    // Only a lower limit: with `speed` 8, an x velocity of 5 becomes 8 while 12 stays 12.
    rb->setVelocity({std::max(v.x, speed), v.y, 0});
    rb->addForce({0, gravity, 0});
}

void ball_script2::pause() {
    paused = true;
    if (!rb) return;
    velocityAtPause = rb->velocity();
    rb->setConstraints(FreezePosition);
}

void ball_script2::resume() {
    paused = false;
    if (!rb) return;
    rb->setConstraints(ConstraintsNone);
    rb->setVelocity(velocityAtPause);
}

ZORV_REGISTER_SCRIPT(ball_script2, 0);
