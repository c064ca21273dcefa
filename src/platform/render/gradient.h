// Colour gradients and value curves over a normalised time in [0, 1], used by
// particle systems (colour, size and velocity over a particle's life) and trails
// (colour from the head of the trail to its tail).
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace zorv {

struct GradientColorKey {
    Color color;  // rgb is used; alpha lives in the alpha keys
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;  // not clamped here: fades may push keys below 0
    float time = 0;
};

// Colour and alpha keys are interpolated separately, linearly, each list in time order.
// Before the first key the first value holds, after the last the last one. No colour keys
// give white, no alpha keys give alpha 1.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color evaluate(float t) const;
    // Sorts both key lists by time (scripts may build keys in any order).
    void sortKeys();

    // One key list from colours spread evenly over [0, 1] (one colour: constant); each
    // colour's alpha becomes an alpha key at the same time.
    static Gradient fromColors(const std::vector<Color>& colors);
    // Same with explicit times (times.size() must equal colors.size(); otherwise evenly spread).
    static Gradient fromColors(const std::vector<Color>& colors, const std::vector<float>& times);
    static Gradient constant(Color c) { return fromColors({c}); }

    bool operator==(const Gradient& o) const;
};

struct CurveKey {
    float time = 0;
    float value = 0;
};

// A value over [0, 1]: `multiplier` times the linearly interpolated keys, or just
// `multiplier` when there are no keys (a constant).
struct Curve {
    float multiplier = 1;
    std::vector<CurveKey> keys;

    Curve() = default;
    // Implicit on purpose: `ps->velocityOverLifetime.y = 2.0f` reads as a constant curve.
    Curve(float constant) : multiplier(constant) {}
    Curve(float mult, std::vector<CurveKey> k) : multiplier(mult), keys(std::move(k)) {}

    float evaluate(float t) const;
    bool isConstant() const { return keys.empty(); }
};

}  // namespace zorv
