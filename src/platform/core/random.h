// The game's own seeded random generator (xoshiro128**), with our own mappings so
// that a seed gives the same numbers on every compiler and standard library.
#pragma once

#include <cstdint>

namespace zorv {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint32_t next();
    // Uniform integer in the half-open range [a, b); returns a when b <= a.
    int range(int a, int b);
    // Uniform float in the closed range [a, b].
    float range(float a, float b);
    // Uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    uint32_t s_[4];
};

// The launch's generator, seeded from --seed (default 1 in headless runs, the clock in the window).
Random& gameRandom();

}  // namespace zorv
