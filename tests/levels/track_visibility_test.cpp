// The two ways a level hides its track: the visibility window over a parent's children
// and the invisibility cycle's fade schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "levels/track_visibility.h"
#include "platform/core/game_object.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class VisibilityWindowTest : public test::EngineTest {
protected:
    // A parent "A" with n children named "p0".."p<n-1>" in child order.
    GameObject* track(int n) {
        GameObject* a = scene().create("A");
        for (int i = 0; i < n; ++i) scene().create("p" + std::to_string(i), a);
        return a;
    }
    // The shown state of each piece of the window, in window order: "1" shown, "0" hidden.
    static std::string shown(const VisibilityWindow& w) {
        std::string s;
        for (GameObject* p : w.pieces()) s += p->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(VisibilityWindowTest, IndicesAreSinglePrecisionAndTruncateTowardZero) {
    const VisibilityWindow::Shape ahead;  // the 350-unit window, hide from x 10
    const VisibilityWindow::Shape late{308, 308, 200, -4, 13};
    const struct {
        const VisibilityWindow::Shape* shape;
        float x;
        int n;
        int hide, show;
    } cases[] = {
        {&ahead, 0, 70, -6, 13},      // nothing hidden yet
        {&ahead, 175, 70, 29, 48},    // half way
        {&ahead, 10.5f, 70, -3, 15},  // -3.9 truncates to -3, not -4
        {&ahead, 350, 70, 64, 83},    // the show index has left the list
        {&ahead, 0, 0, -4, 13},       // an empty list
        {&late, 308, 40, -4, 13},
        {&late, 408, 40, 16, 33},
        {&late, 300, 40, -5, 11},     // -5.6 and 11.4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " n " + std::to_string(c.n));
        EXPECT_EQ(VisibilityWindow::hideIndex(c.x, c.n, *c.shape), c.hide);
        EXPECT_EQ(VisibilityWindow::showIndex(c.x, c.n, *c.shape), c.show);
    }
}

TEST_F(VisibilityWindowTest, BuildReversesTheChildrenAndShowsTheFirstPieces) {
    GameObject* a = track(20);
    VisibilityWindow w;
    w.build(a, 13);
    ASSERT_EQ(w.pieces().size(), 20u);
    EXPECT_EQ(w.pieces().front()->name(), "p19") << "the first piece is the last child";
    EXPECT_EQ(w.pieces().back()->name(), "p0");
    EXPECT_EQ(shown(w), "11111111111110000000");

    VisibilityWindow none;
    none.build(nullptr, 13);
    none.step(175, {});  // no pieces: nothing to touch
    EXPECT_TRUE(none.pieces().empty());
}

TEST_F(VisibilityWindowTest, EachStepHidesOneBehindAndShowsOneAheadInsideTheList) {
    VisibilityWindow w;
    w.build(track(70), 13);
    std::string start = shown(w);
    // At x 0 the hide index is -6 (nothing hidden) and piece 13 is shown.
    w.step(0, {});
    start[13] = '1';
    EXPECT_EQ(shown(w), start);
    w.step(-70, {});  // far behind: both indices negative
    EXPECT_EQ(shown(w), start);

    // A jump straight to x 175: only pieces 29 (hidden) and 48 (shown) change; the
    // pieces between 13 and 47 the window jumped over keep their hidden state.
    w.step(175, {});
    std::string want = start;
    want[29] = '0';
    want[48] = '1';
    EXPECT_EQ(shown(w), want);
    EXPECT_EQ(w.lastHidden(), 29);
    EXPECT_EQ(w.lastShown(), 48);

    // Far past the end: the show index is out of the list, the hide index too.
    w.step(2000, {});
    EXPECT_EQ(shown(w), want);
}

TEST_F(VisibilityWindowTest, ARunSlidesAContiguousWindowToTheEnd) {
    VisibilityWindow w;
    w.build(track(70), 13);
    // The ball at 8 units/s, 50 steps/s: 0.16 units a step; the window moves 0.032
    // pieces a step, so no index is jumped over and the shown pieces stay contiguous.
    for (int k = 0; k * 0.16f < 360; ++k) {
        w.step(k * 0.16f, {});
        const std::string s = shown(w);
        const auto first = s.find('1'), last = s.rfind('1');
        if (first == std::string::npos) continue;
        ASSERT_EQ(s.substr(first, last - first + 1).find('0'), std::string::npos) << "step " << k << ": " << s;
        ASSERT_LE(last - first + 1, 20u) << "step " << k << ": " << s;
    }
    EXPECT_EQ(shown(w).find('1', 0), 66u) << "at the end only the last pieces are left";
}

// ---- the invisibility cycle ----

// Runs `steps` active steps and returns the fade after each one (f[n] after step n).
std::vector<float> fades(InvisibilityCycle& c, int steps, bool count = true) {
    std::vector<float> f{c.cnt2};
    for (int n = 1; n <= steps; ++n) {
        c.step(count);
        f.push_back(c.cnt2);
    }
    return f;
}

TEST(InvisibilityCycleTest, FirstFadeAndPeakFollowCooldownAndDuration) {
    const struct {
        float cooldown, duration;
        int first;  // the active step on which the first fade begins (cnt1 from 70)
    } cases[] = {{120, 1.40f, 201}, {85, 1.64f, 61}, {74, 1.70f, 17}, {135, 1.46f, 261}};
    for (const auto& c : cases) {
        SCOPED_TRACE("cooldown " + std::to_string(c.cooldown));
        InvisibilityCycle cy;
        cy.reset();
        cy.invis_cooldown = c.cooldown;
        cy.invis_duration = c.duration;
        const std::vector<float> f = fades(cy, c.first + 280);  // before the next fade
        for (int n = 1; n < c.first; ++n) ASSERT_EQ(f[n], 0) << "step " << n;
        EXPECT_NEAR(f[c.first], 0.0125f, 1e-6f);
        EXPECT_NEAR(f[c.first + 79], 1.0f, 1e-4f) << "80 steps to invisible";
        // The fade rises past the duration by one step, then falls.
        int peak = c.first;
        for (int n = c.first; n < static_cast<int>(f.size()); ++n)
            if (f[n] > f[peak]) peak = n;
        EXPECT_GT(f[peak], c.duration);
        EXPECT_LT(f[peak], c.duration + 0.0126f);
        EXPECT_LT(f[peak + 1], f[peak]);
        EXPECT_EQ(f.back(), 0) << "back to visible, never below 0";
    }
}

TEST(InvisibilityCycleTest, WithoutCountingAFadeUnderWayCompletesAndNoNewOneBegins) {
    InvisibilityCycle cy;
    cy.reset();
    cy.invis_cooldown = 74;
    cy.invis_duration = 1.70f;
    fades(cy, 20);  // the fade began on step 17
    ASSERT_GT(cy.cnt2, 0);
    const float cnt1 = cy.cnt1;
    const std::vector<float> f = fades(cy, 1000, false);
    EXPECT_GT(*std::max_element(f.begin(), f.end()), 1.70f) << "the fade under way completes";
    EXPECT_EQ(f.back(), 0);
    EXPECT_EQ(cy.cnt1, cnt1) << "cnt1 stood still";
}

TEST(InvisibilityCycleTest, ScheduleTakesTheFirstRowAboveX) {
    static constexpr std::array<FadeStage, 3> kRows{{{50, 120, 1.4f}, {200, 85, 1.64f},
                                                     {InvisibilityCycle::kNever, 74, 1.7f}}};
    const struct {
        float x, cooldown, duration;
    } cases[] = {{0, 120, 1.4f}, {49.9f, 120, 1.4f}, {50, 85, 1.64f}, {199.99f, 85, 1.64f}, {200, 74, 1.7f},
                 {5000, 74, 1.7f}};
    for (const auto& c : cases) {
        InvisibilityCycle cy;
        cy.schedule(kRows, c.x);
        EXPECT_EQ(cy.invis_cooldown, c.cooldown) << "x " << c.x;
        EXPECT_EQ(cy.invis_duration, c.duration) << "x " << c.x;
    }
    // Past every row of a bounded schedule nothing changes.
    InvisibilityCycle cy;
    cy.invis_cooldown = 9;
    static constexpr std::array<FadeStage, 1> kShort{{{100, 50, 1}}};
    cy.schedule(kShort, 100);
    EXPECT_EQ(cy.invis_cooldown, 9);
}

}  // namespace
