/*
 * Expands a 64-bit seed into four 32-bit words of state and steps them with shifts, xors and
 * rotations; both ranges draw from that stream through next(). Repeating a run needs the same seed
 * and the same order of calls, and one integer range may take several draws.
 */
#include "platform/core/random.h"

namespace zorv {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::setSeed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // A state of all zeros would stay zero for ever, because next() only xors, shifts and rotates
    // it.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection sampling: no modulo bias.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // For a span of 10, 2^32 % 10 is 6, so the top six draws are thrown away and each remainder is
    // equally likely.
    uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

float Random::range(float a, float b) {
    // 24 random bits over 2^24 - 1 gives every value in [0, 1] including both ends.
    float u = static_cast<float>(next() >> 8) / 16777215.0f;
    return a + (b - a) * u;
}

Random& gameRandom() {
    static Random r;
    return r;
}

}  // namespace zorv
