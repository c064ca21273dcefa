/*
 * Drives the y and z velocity curves of two particle effects from one growing angle; without both
 * effects it does nothing.
 */
#include "run/test_scene.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

using namespace zorv;

namespace {
ParticleSystem* effect(const char* name) {
    GameObject* o = find(name);
    return o ? o->getComponent<ParticleSystem>() : nullptr;
}
}  // namespace

void test_scene::setUp() {
    par = effect("jolt (1)");
    par2 = effect("jolt (2)");
    curv = Curve(1, {{0, 0.5f}, {1, 0}});
    mmc = Curve(5, curv.keys);
}

void test_scene::physicsStep() {
    if (!par || !par2) return;
    // At speed 50 the angle grows by 0.05 a step, a full turn in about 126 steps.
    cnt += speed / 1000;
    constexpr float kPi = 3.14159265358979f;
    auto curveAt = [this](float v) {
        // Works on a copy, so mmc keeps its own keys.
        Curve c = mmc;
        c.keys[0] = {0, v};  // key 0 moved to time 0 with the value
        return c;
    };
    par->velocityOverLifetime.enabled = true;
    par2->velocityOverLifetime.enabled = true;
    par->velocityOverLifetime.y = curveAt(std::sin(cnt));
    par->velocityOverLifetime.z = curveAt(std::cos(cnt));
    // Half a turn ahead flips both signs, so this effect starts opposite to the first.
    par2->velocityOverLifetime.y = curveAt(std::sin(cnt + kPi));
    par2->velocityOverLifetime.z = curveAt(std::cos(cnt + kPi));
}

ZORV_REGISTER_SCRIPT(test_scene, 0);
