// The local game services: what they are told survives in the preference store, and their
// screens, opened from the main menu's buttons, show it; Back and Escape lead to the menu.
#include <gtest/gtest.h>

#include "frontend/main_menu.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/social/game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/QuenzelResources.h"
#include "services/local_record.h"
#include "services/services_screens.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Each test gets its own LocalGameServices over a preference store that the base fixture has just
// emptied, so no unlock or score carries over from an earlier test.
class LocalServicesTest : public test::EngineTest {
protected:
    // The base set-up runs first because it empties the preferences and resets the scene. The
    // static isconnected flag outlives a test, so it is cleared by hand and the menu starts from
    // the same state each time.
    void SetUp() override {
        EngineTest::SetUp();
        setGameServices(std::make_unique<LocalGameServices>());
        main_menu::isconnected = false;
    }
    // The services are removed while the engine still holds the test's scene; the base then swaps
    // in an empty one.
    void TearDown() override {
        setGameServices(nullptr);
        EngineTest::TearDown();
    }
    // Preferences a test wants the menu to see must be set before this call, because it loads
    // scene 0 and runs a frame before it clicks.
    void clickOnMenu(const char* button) {
        engine().loadSceneNow(0);
        step();
        find(button)->getComponent<Button>()->click();
        step(2);  // the load, then the new screen's set-up
    }
    std::string label(const std::string& name) { return find(name)->getComponent<Text>()->text; }
};

TEST_F(LocalServicesTest, ReportsAreKeptFirstUnlockAndBestScoreWin) {
    using Q = QuenzelResources;
    local_record::note({ServiceReport::Kind::Progress, Q::achievement_the_secret, 100}, 1'766'534'400);
    local_record::note({ServiceReport::Kind::Progress, Q::achievement_the_secret, 100}, 1'900'000'000);
    local_record::note({ServiceReport::Kind::Progress, Q::achievement_the_die_hard, 50}, 1'766'534'400);
    // An id that belongs to no achievement here must be accepted without disturbing the rows
    // checked below.
    local_record::note({ServiceReport::Kind::Progress, "someone.else", 100}, 1'766'534'400);
    const int secret = local_record::achievementRow(Q::achievement_the_secret);
    EXPECT_EQ(local_record::unlockedAt(secret), 1'766'534'400) << "the first unlock's time stays";
    EXPECT_EQ(local_record::unlockedAt(local_record::achievementRow(Q::achievement_the_die_hard)), 0)
        << "progress below 100 does not unlock";

    const int normal = local_record::boardRow(Q::leaderboard_normal);
    EXPECT_FALSE(local_record::best(normal));
    // The highest score comes in the middle, so keeping the first (0) or the last (120) would
    // fail; only keeping the maximum gives 340.
    for (double s : {0.0, 340.0, 120.0}) local_record::note({ServiceReport::Kind::Score, Q::leaderboard_normal, s}, 0);
    EXPECT_EQ(local_record::best(normal), 340);
    // 5e12 is far above the largest 32-bit int, 2147483647, so the stored best must stop at that
    // limit.
    local_record::note({ServiceReport::Kind::Score, Q::leaderboard_deaths, 5e12}, 0);
    EXPECT_EQ(local_record::best(local_record::boardRow(Q::leaderboard_deaths)), 2147483647) << "clamped, not wrapped";
}

TEST_F(LocalServicesTest, TheClientKeepsItsReportsInThePreferenceStore) {
    // The store is what outlives the launch (its file is written every frame).
    gameServices().activate();
    gameServices().reportProgress(QuenzelResources::achievement_true_sight, 100, nullptr);
    gameServices().reportScore(77, QuenzelResources::leaderboard_spin, nullptr);
    // The client stamps the unlock itself, so the exact value is unknown; the lower bound, in Unix
    // seconds, tells a real time from 0, which means locked.
    EXPECT_GT(prefs().getInt("ach_at4"), 1'700'000'000);
    EXPECT_EQ(prefs().getInt("board_best8"), 77);
}

TEST_F(LocalServicesTest, TheMenusAchievementsButtonShowsWhatWasReported) {
    std::string s(100, '7');
    s[18] = '2';  // level 18 completed: the main menu's check unlocks "the tryhard"
    prefs().setString("s", s);
    clickOnMenu("achievements");
    ASSERT_EQ(sceneName(), "achievements");
    EXPECT_EQ(localGameServices()->achievementScreensShown(), 1);
    auto& a = *find("achievements")->getComponent<achievements_screen>();
    // The lists run in parallel: one index picks the name, hint, state and mark of the same
    // achievement.
    ASSERT_EQ(a.names.size(), 18u);
    EXPECT_EQ(a.names[3]->text, "the tryhard");
    EXPECT_EQ(a.hows[3]->text, "complete level 18");
    // rfind from position 0 is a prefix test; the rest of the text varies from run to run.
    EXPECT_EQ(a.states[3]->text.rfind("unlocked ", 0), 0u) << a.states[3]->text;
    EXPECT_TRUE(a.marks[3]->gameObject()->activeInHierarchy());
    EXPECT_EQ(a.states[0]->text, "locked");
    EXPECT_FALSE(a.marks[0]->gameObject()->activeInHierarchy());
    EXPECT_EQ(a.summary->text, "1 of 18 unlocked");

    a.back->click();
    step();
    EXPECT_EQ(sceneName(), "main_menu");
}

TEST_F(LocalServicesTest, TheMenusLeaderboardsButtonShowsTheBestOnEveryBoard) {
    // The distance is stored before the menu loads, and the menu posts it to the pillars board,
    // read below as row 4.
    prefs().setInt("pillar_best", 412);
    clickOnMenu("leaderboards");
    ASSERT_EQ(sceneName(), "leaderboards");
    auto& l = *find("leaderboards")->getComponent<leaderboards_screen>();
    ASSERT_EQ(l.scores.size(), 12u);
    EXPECT_EQ(l.names[4]->text, "pillars");
    EXPECT_EQ(l.scores[4]->text, "412 m");
    EXPECT_EQ(l.scores[0]->text, "0 levels") << "the menu posts every used board, zeros too";
    EXPECT_EQ(l.scores[10]->text, "no score yet") << "nothing posts to the coins board";
    // The key press only takes effect in the frame that follows, which also brings the menu back.
    input().pressKey(Key::Escape);
    step();
    EXPECT_EQ(sceneName(), "main_menu");
}

}  // namespace
