// Gradients and curves: what particles and trails sample every frame, and what the
// death fade edits key by key.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gradient.h"

using namespace zorv;

namespace {

void expectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}

}  // namespace

TEST(Gradient, ColourAndAlphaKeysInterpolateIndependently) {
    Gradient g;
    g.colorKeys = {{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}};
    // Alpha keys at other times than the colour keys.
    g.alphaKeys = {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}};
    struct Case {
        float t;
        Color want;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},     // before the first key: the first values
        {0.0f, {1, 0, 0, 1}},
        {0.25f, {0.75f, 0, 0.25f, 1}},
        {0.5f, {0.5f, 0, 0.5f, 1}},
        {0.75f, {0.25f, 0, 0.75f, 0.5f}},
        {1.0f, {0, 0, 1, 0}},
        {2.0f, {0, 0, 1, 0}},      // after the last key: the last values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        expectColor(g.evaluate(c.t), c.want);
    }
}

TEST(Gradient, EmptyKeyListsAreOpaqueWhite) {
    expectColor(Gradient{}.evaluate(0.3f), {1, 1, 1, 1});
    Gradient onlyAlpha;
    onlyAlpha.alphaKeys = {{0.25f, 0.0f}};
    expectColor(onlyAlpha.evaluate(0.7f), {1, 1, 1, 0.25f});
}

TEST(Gradient, FromColorsSpreadsKeysAndKeepsEachAlpha) {
    Gradient g = Gradient::fromColors({{1, 1, 1, 1}, {1, 0, 0, 0.5f}, {0, 0, 0, 0}});
    ASSERT_EQ(g.colorKeys.size(), 3u);
    ASSERT_EQ(g.alphaKeys.size(), 3u);
    EXPECT_FLOAT_EQ(g.colorKeys[1].time, 0.5f);
    EXPECT_FLOAT_EQ(g.alphaKeys[1].alpha, 0.5f);
    expectColor(g.evaluate(0.25f), {1, 0.5f, 0.5f, 0.75f});
    // One colour is a constant gradient.
    expectColor(Gradient::constant({0.2f, 0.4f, 0.6f, 0.8f}).evaluate(0.9f), {0.2f, 0.4f, 0.6f, 0.8f});
}

TEST(Gradient, AlphaLoweredBelowZeroStaysBelowZero) {
    // A fade lowers every alpha key by a fixed step with no lower limit; the gradient must
    // report what it holds so the fade can test "first key above 0".
    Gradient g = Gradient::fromColors({{1, 1, 1, 0.005f}, {1, 1, 1, 0.0f}});
    for (auto& k : g.alphaKeys) k.alpha -= 0.01f;
    EXPECT_LT(g.evaluate(0).a, 0.0f);
}

TEST(Gradient, KeysCoincidingInTimeDoNotDivideByZero) {
    Gradient g;
    g.colorKeys = {{{1, 0, 0, 1}, 0.5f}, {{0, 1, 0, 1}, 0.5f}};
    Color c = g.evaluate(0.5f);
    EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.g));
}

TEST(Curve, ConstantOrKeysTimesMultiplier) {
    Curve constant = 2.5f;
    EXPECT_TRUE(constant.isConstant());
    EXPECT_FLOAT_EQ(constant.evaluate(0.7f), 2.5f);

    // A curve from 0.5 down to 0 with multiplier 5: 2.5 at the start, 1.25 half way.
    Curve c{5.0f, {{0, 0.5f}, {1, 0}}};
    EXPECT_FLOAT_EQ(c.evaluate(0), 2.5f);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 1.25f);
    EXPECT_FLOAT_EQ(c.evaluate(1), 0);
    // Moving the first key's value (as a script does before each assignment) changes the curve.
    c.keys[0].value = -0.5f;
    EXPECT_FLOAT_EQ(c.evaluate(0), -2.5f);
}
