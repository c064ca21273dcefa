#include "levels/pads.h"

#include <cmath>

#include "levels/magic_moves.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "run/ball_script.h"
#include "run/sfx_manager.h"

using namespace zorv;

namespace {
constexpr float kPadHeight = 1.5f;        // how far above (below) the pad's centre the ball may be, units
constexpr float kBoostJump = 11.5f;       // units/s: the jump off a speed pad, the ball's own jump speed
constexpr float kBoostLift = 0.7f;        // units/s upward while rolling over a speed pad without input
constexpr float kBoostMargin = 0.2f;      // floor ray beyond the ball's half height, units
constexpr float kShootMargin = 0.25f;
constexpr float kGravityMargin = 0.3f;
constexpr float kShootReach = 20;         // |dx| beyond which a launch pad does nothing, units
constexpr float kGravityReach = 10;       // ... a gravity pad
constexpr int kLaunchProbesOff = 60;      // live steps without the ball's impact probes after a throw

float halfHeight(const Collider* c) { return c ? c->bounds().extents.y : 0.5f; }
float halfWidth(const Collider* c) { return c ? c->bounds().extents.x : 0.0f; }
}  // namespace

bool pad_contact::overPad(const GameObject* ball, const GameObject* pad, float h, float distToGround, float margin,
                          bool inverted) {
    Vec3 b = ball->position();
    Vec3 p = pad->position();
    float dx = b.x - p.x;
    float dy = b.y - p.y;
    if (!(-h < dx && dx < h)) return false;
    if (inverted ? !(-kPadHeight < dy && dy < 0) : !(0 < dy && dy < kPadHeight)) return false;
    Vec3 down = inverted ? Vec3{0, 1, 0} : Vec3{0, -1, 0};
    return physics().raycast(b, down, distToGround + margin);
}

// ---- boost ----

void boost::setUp() {
    if (!ball) ball = find("ball");
    if (!ball) return;
    rb = ball->getComponent<RigidBody>();
    cl = ball->getComponent<Collider>();
    bs = ball->getComponent<ball_script>();
    distToGround = halfHeight(cl);
    bound = halfWidth(gameObject()->getComponent<Collider>());
    if (GameObject* fx = find("sfx")) sfx = fx->getComponent<sfx_manager>();
}

void boost::physicsStep() {
    if (!ball || !bs || !rb) return;
    const Input& in = input();
    bool set = false;
    float v = kBoostLift;
    if (bs->gravity < 0 && pad_contact::overPad(ball, gameObject(), bound, distToGround, kBoostMargin, false)) {
        if (in.pointer() || in.key(Key::Space) || in.key(Key::Up)) v = kBoostJump;
        set = true;
    } else if (bs->gravity > 0 &&
               pad_contact::overPad(ball, gameObject(), bound, distToGround, kBoostMargin, true)) {
        // On the ceiling the keys count only in the step they go down; the lift stays
        // positive, toward the ceiling the ball runs on.
        if (in.pointer() || in.keyDown(Key::Space) || in.keyDown(Key::Up)) v = -kBoostJump;
        set = true;
    }
    if (!set) return;
    rb->setVelocity({boost_speed, v, 0});
    if (flag) {
        if (sfx) sfx->PlayBoostSound();
        flag = false;
    }
}

// ---- shoot ----

void shoot::setUp() {
    ball = find("ball");
    if (!ball) return;
    rb = ball->getComponent<RigidBody>();
    cl = ball->getComponent<Collider>();
    bs = ball->getComponent<ball_script>();
    distToGround = halfHeight(cl);
    if (GameObject* fx = find("sfx")) sfx = fx->getComponent<sfx_manager>();
    bound = halfWidth(gameObject()->getComponent<Collider>());
}

void shoot::physicsStep() {
    if (!ball || !bs || !rb) return;
    if (std::fabs(ball->position().x - gameObject()->position().x) > kShootReach) return;
    float vy = 0;
    if (bs->gravity < 0 && pad_contact::overPad(ball, gameObject(), bound, distToGround, kShootMargin, false))
        vy = speed;
    else if (bs->gravity > 0 && pad_contact::overPad(ball, gameObject(), bound, distToGround, kShootMargin, true))
        vy = -speed;
    else
        return;
    rb->setVelocity({rb->velocity().x, vy, 0});
    if (sfx) sfx->PlayjumpSound2();
}

// ---- shoot_gravity ----

void shoot_gravity::setUp() {
    ball = find("ball");
    if (Camera* c = Camera::mainCamera()) cam = c->gameObject();
    flag1 = flag2 = false;
    flag3 = flag4 = true;
    if (!ball) return;
    rb = ball->getComponent<RigidBody>();
    cl = ball->getComponent<Collider>();
    bs = ball->getComponent<ball_script>();
    distToGround = halfHeight(cl);
}

void shoot_gravity::physicsStep() {
    if (!ball || !bs || !rb) return;
    Vec3 p = gameObject()->position();
    if (std::fabs(ball->position().x - p.x) > kGravityReach) return;
    // The pad's width is its x scale (a unit box), read every step because level scripts
    // may stretch the pad.
    float h = gameObject()->localScale().x * 0.5f;
    if (bs->gravity < 0 && pad_contact::overPad(ball, gameObject(), h, distToGround, kGravityMargin, false))
        flag1 = true;
    if (bs->gravity > 0 && pad_contact::overPad(ball, gameObject(), h, distToGround, kGravityMargin, true))
        flag2 = true;

    const float from = p.y, to = p.y + gravity_dist;
    const float start = p.x - 0.5f, end = p.x + 1.5f;
    if (flag1) {
        magic_moves::change_gravity(ball, cam, "top", from, to, start, end, 1);
        if (flag3) {
            rb->setVelocity({rb->velocity().x, speed, 0});
            bs->c = kLaunchProbesOff;
            flag3 = false;
        }
    } else if (flag2) {
        magic_moves::change_gravity(ball, cam, "down", from, to, start, end, 1);
        if (flag4) {
            rb->setVelocity({rb->velocity().x, -speed, 0});
            bs->c = kLaunchProbesOff;
            flag4 = false;
        }
    }
}

// After the ball (order 0), so a pad's velocity is the one the physics step integrates.
ZORV_REGISTER_SCRIPT(boost, 10);
ZORV_REGISTER_SCRIPT(shoot, 10);
ZORV_REGISTER_SCRIPT(shoot_gravity, 10);
