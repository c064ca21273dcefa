/*
 * Polls the input each frame until the token is spent: the ball must be nearer than the radius in
 * the same frame as the press, and a press outside it does nothing. Without a ball or its script
 * the token stays idle.
 */
#include "levels/jump_cube.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/particle_system.h"
#include "run/ball_script.h"

using namespace zorv;

namespace {
// Particles of a burst on the ceiling fall upward, a little faster than they fall normally.
constexpr float kInvertedParticleGravity = -1.5f;
}  // namespace

void jump_cube::setUp() {
    ball = find("ball");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
}

void jump_cube::update() {
    if (!ball || !bs) return;
    dist = gameObject()->position() - ball->position();
    if (flag) return;
    if (!(length(dist) < radius)) return;
    const Input& in = input();
    if (!(in.pointerDown() || in.key(Key::Space) || in.key(Key::Up))) return;

    // The level's height band is measured from groundH, so it is moved to the ball's current
    // height before the jump starts.
    bs->groundH = ball->position().y;
    if (particle) {
        GameObject* burst = instantiate(particle, gameObject()->position(), gameObject()->rotation());
        if (auto* ps = burst ? burst->getComponentInChildren<ParticleSystem>(true) : nullptr) {
            if (bs->gravity > 0) ps->gravityModifier = kInvertedParticleGravity;
            ps->play();
        }
    }
    flag = true;
    bs->jump();
    gameObject()->setActive(false);
}

ZORV_REGISTER_SCRIPT(jump_cube, 10);
