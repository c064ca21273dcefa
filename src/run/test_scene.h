// Swings two particle effects ("jolt (1)" and "jolt (2)") round in opposite phase.
#pragma once

#include "platform/core/script.h"
#include "platform/render/gradient.h"

namespace zorv {
class ParticleSystem;
}

class test_scene : public zorv::Script {
public:
    zorv::ParticleSystem* par = nullptr;
    zorv::ParticleSystem* par2 = nullptr;
    zorv::Curve curv;
    zorv::Curve mmc;
    float cnt = 0;
    float speed = 0;  // radians per 1000 physics steps

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("speed", &test_scene::speed);
    }
};
