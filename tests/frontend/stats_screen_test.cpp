// The statistics screen on the shipped scene: the overall score rule and every label.
#include <gtest/gtest.h>

#include <string>

#include "frontend/stats.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Saves counts under the keys the statistics screen reads, opens the scene for one frame and
// compares the label texts. The completed count comes from the progress string, the death count
// from adding up the per-level d keys, and both feed the overall score, which is also tested alone
// as a static function.
class StatsScreenTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
    }
    stats& visit() {
        engine().loadSceneNow("stats");
        step();
        return *find("stats")->getComponent<stats>();
    }
    // A progress string with the first `completed` levels done.
    static std::string progress(int completed) {
        std::string s(100, '7');
        // Position 0 belongs to no level, so 99 is the largest count that fits the 100 characters.
        // A '2' counts as completed, a '7' does not.
        for (int i = 1; i <= completed; ++i) s[static_cast<size_t>(i)] = '2';
        return s;
    }
};

TEST_F(StatsScreenTest, OverallScoreFromCompletedLevelsAndDeaths) {
    struct Case {
        int completed, deaths, score;
    };
    // The score is (completed + 10) * (1000 + 100 * completed) / (100 + deaths) in whole numbers.
    // With the largest int as deaths, the divisor no longer fits 32 bits, so it has to be added up
    // in a wider type.
    const Case cases[] = {
        {0, 0, 100},      // (10 * 1000) / 100
        {60, 40, 3500},   // (70 * 7000) / 140
        {5, 3, 218},      // (15 * 1500) / 103 = 218.4, truncated
        {99, 0, 11881},   // the largest count the progress string allows
        {0, 2147483647, 0},
        {10, -100, 400},  // an edited negative count reads as none, never a zero divisor
    };
    for (const Case& c : cases) EXPECT_EQ(stats::overall_score(c.completed, c.deaths), c.score) << c.completed << " " << c.deaths;
}

TEST_F(StatsScreenTest, LabelsShowTheSavedCounts) {
    prefs().setString("s", progress(5));
    prefs().setInt("d2", 1);
    // The two keys add up to 3 deaths, which with 5 completed levels gives the score of 218 from
    // the table above.
    prefs().setInt("d199", 2);
    prefs().setInt("deaths", 500);  // the achievements' count is not the screen's
    stats& s = visit();
    EXPECT_EQ(s.completed->text, "completed: 5");
    EXPECT_EQ(s.deaths->text, "deaths: 3");
    EXPECT_EQ(s.score->text, "overall score: 218");
}

TEST_F(StatsScreenTest, FreshSaveShowsZerosAndTheBaseScore) {
    stats& s = visit();
    EXPECT_EQ(s.completed->text, "completed: 0");
    EXPECT_EQ(s.deaths->text, "deaths: 0");
    EXPECT_EQ(s.score->text, "overall score: 100");
    EXPECT_EQ(s.standard->text, "normal: 0");
    EXPECT_EQ(s.inverse->text, "inverse: 0");
}

TEST_F(StatsScreenTest, BestDistancesEachFromTheirOwnKey) {
    struct Row {
        // A pointer to member, so one loop can reach a different label of the same screen for each
        // row.
        Text* stats::*label;
        const char* key;
        const char* prefix;
    };
    const Row rows[] = {
        {&stats::standard, "standard_best", "normal: "}, {&stats::harder, "harder_best", "hard: "},
        {&stats::pillar, "pillar_best", "pillars: "},    {&stats::simple, "simple_best", "simple: "},
        {&stats::dark, "dark_best", "dark: "},           {&stats::invis, "invis_best", "invis: "},
        {&stats::crack, "crack_best", "wall: "},         {&stats::spin, "spin_best", "spin: "},
        {&stats::inverse, "inverse_best", "inverse: "},
    };
    // Each key gets its own number, 101 to 109, so a label reading another row's key would show
    // the wrong one.
    int v = 101;
    for (const Row& r : rows) prefs().setInt(r.key, v++);
    stats& s = visit();
    v = 101;
    for (const Row& r : rows) {
        ASSERT_NE(s.*r.label, nullptr) << r.key;
        EXPECT_EQ((s.*r.label)->text, r.prefix + std::to_string(v++)) << r.key;
    }
}

TEST_F(StatsScreenTest, BackAndHeldEscapeLeaveForTheMainMenu) {
    stats& s = visit();
    s.back->click();
    step();
    EXPECT_EQ(sceneBuildIndex(), 0);

    // Back has left the screen, so Escape needs a visit of its own.
    visit();
    input().pressKey(Key::Escape);
    step();
    EXPECT_EQ(engine().loadHistory().back().name, "main_menu");
    input().releaseKey(Key::Escape);
}

}  // namespace
