/*
 * Evaluates colour gradients and scalar curves by piecewise linear interpolation through one
 * shared template. Gradients sample colour and alpha from separate key lists and join the results,
 * while curves scale the sampled value. The template expects keys in time order, which the
 * colour-list builders ensure by sorting before they return.
 */
#include "platform/render/gradient.h"

#include <algorithm>

namespace zorv {

namespace {

// Linear interpolation over keys in time order; `get` reads a key's value.
template <class K, class V, class Get>
V sample(const std::vector<K>& keys, float t, V none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // For keys 1 at 0.2 and 3 at 0.6, t = 0.3 gives f = 0.25 and a value of 1.5. Two keys
            // at the same time form a hard step: that exact time yields the first, anything later
            // starts from the second.
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            V a = get(keys[i - 1]), b = get(keys[i]);
            return a + (b - a) * f;
        }
    }
    return get(keys.back());
}

// Supplies just the arithmetic the interpolation needs, without alpha, which has its own keys.
struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

Color Gradient::evaluate(float t) const {
    Rgb c = sample(colorKeys, t, Rgb{1, 1, 1}, [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
    float a = sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {c.r, c.g, c.b, a};
}

void Gradient::sortKeys() {
    // Stable, so keys sharing a time keep their order and a hard step does not flip its sides.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Gradient Gradient::fromColors(const std::vector<Color>& colors) { return fromColors(colors, {}); }

Gradient Gradient::fromColors(const std::vector<Color>& colors, const std::vector<float>& times) {
    Gradient g;
    size_t n = colors.size();
    for (size_t i = 0; i < n; ++i) {
        // Three colours land at 0, 0.5 and 1; a single one takes 0, which avoids dividing by zero.
        float t = times.size() == n ? times[i] : (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
        g.colorKeys.push_back({colors[i], t});
        g.alphaKeys.push_back({colors[i].a, t});
    }
    g.sortKeys();
    return g;
}

bool Gradient::operator==(const Gradient& o) const {
    // Equal sizes keep the indexing below in range. Keys are compared exactly and in order, so
    // gradients that look alike can still differ.
    if (colorKeys.size() != o.colorKeys.size() || alphaKeys.size() != o.alphaKeys.size()) return false;
    for (size_t i = 0; i < colorKeys.size(); ++i)
        if (!(colorKeys[i].color == o.colorKeys[i].color) || colorKeys[i].time != o.colorKeys[i].time) return false;
    for (size_t i = 0; i < alphaKeys.size(); ++i)
        if (alphaKeys[i].alpha != o.alphaKeys[i].alpha || alphaKeys[i].time != o.alphaKeys[i].time) return false;
    return true;
}

float Curve::evaluate(float t) const {
    return multiplier * sample(keys, t, 1.0f, [](const CurveKey& k) { return k.value; });
}

}  // namespace zorv
