// The main menu's seeding and refresh of the saved state, on the shipped menu scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/main_menu.h"
#include "frontend/stats.h"
#include "platform/social/game_services.h"
#include "services/QuenzelResources.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {
// Fixture that runs the shipped menu scene against the saved state. Values written to prefs before
// a visit are what the menu starts from, and whatever it seeds or repairs is read back from prefs
// or from its labels afterwards. Prefs last across the visits of one test, so a second visit acts
// as a returning player.
class MainMenuTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The root is set before the build list is loaded, because the list is read from
        // build.json under that root.
        engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
    }
    void visit() {
        engine().loadSceneNow(0);
        // One frame lets the menu do its start-up work before a test reads prefs or labels.
        step();
    }
    // Needs a loaded scene with an object of this name that carries a Text.
    std::string label(const char* name) { return find(name)->getComponent<Text>()->text; }
};
}  // namespace

TEST_F(MainMenuTest, FreshInstallSeedsEverything) {
    visit();
    Prefs& p = prefs();
    EXPECT_EQ(p.getInt("coin"), 200);
    EXPECT_EQ(p.getInt("xp"), 0);
    EXPECT_EQ(p.getInt("quality"), 2);
    EXPECT_EQ(p.getInt("vsync"), 1);
    EXPECT_EQ(p.getFloat("musicV"), 1.0f);
    EXPECT_EQ(p.getFloat("sfxV"), 1.0f);
    EXPECT_EQ(p.getInt("life"), 50);
    EXPECT_EQ(p.getInt("deaths"), 0);
    EXPECT_EQ(p.getInt("have0"), 1);
    EXPECT_EQ(p.getInt("haveTrail0"), 1);
    EXPECT_EQ(p.getInt("res_x"), 1280);
    EXPECT_EQ(p.getInt("res_y"), 720);
    EXPECT_FLOAT_EQ(p.getFloat("spin_coin"), 1.5f);
    std::string s = p.getString("s");
    // Checked before the loop, which would pass without testing anything on an empty string.
    // Digits '5' to '9' mean not completed, hence the completed count of 0 below.
    ASSERT_EQ(s.size(), 100u);
    for (char c : s) EXPECT_TRUE(c >= '5' && c <= '9') << c;
    EXPECT_EQ(stats::get_completed_count(), 0);
    EXPECT_GT(p.getInt("lc1"), 0);
    EXPECT_EQ(label("coin"), "200");
    EXPECT_EQ(label("xp"), "xp: 0");
    EXPECT_EQ(label("playerLevel"), "level: 1");
}

TEST_F(MainMenuTest, LaterVisitsRepairLifeSeedDeathsAndKeepStoredValues) {
    struct Case { int life; int expect; };
    // Zero and negative lives are raised to 1, while a positive value such as 7 is kept.
    for (Case k : {Case{-3, 1}, Case{0, 1}, Case{7, 7}}) {
        prefs().setInt("life", k.life);
        visit();
        EXPECT_EQ(prefs().getInt("life"), k.expect) << k.life;
    }
    // With the total absent, the next visit rebuilds it from the per-level counters: 3 + 2 = 5.
    prefs().deleteKey("deaths");
    prefs().setInt("d4", 3);
    prefs().setInt("d9", 2);
    prefs().setInt("coin", 17);
    prefs().setInt("xp", 300);
    std::string s = prefs().getString("s");
    visit();
    EXPECT_EQ(prefs().getInt("deaths"), 5);
    EXPECT_EQ(prefs().getInt("coin"), 17);
    EXPECT_EQ(prefs().getString("s"), s);
    EXPECT_EQ(label("playerLevel"), "level: 3");
}

namespace {
// Ids of the progress reports in the order they were made; score reports are left out.
std::vector<std::string> unlocked() {
    std::vector<std::string> out;
    for (auto& r : localGameServices()->reports())
        if (r.kind == ServiceReport::Kind::Progress) out.push_back(r.id);
    return out;
}
bool has(const std::vector<std::string>& v, const char* id) { return std::find(v.begin(), v.end(), id) != v.end(); }
}  // namespace

TEST_F(MainMenuTest, TheCheckReportsWhatTheSavedStateEarnsAndPostsEveryBoard) {
    setGameServices(nullptr);
    // This flag is static and outlives scenes, so it is cleared to make the next visit count as
    // the first of a launch.
    main_menu::isconnected = false;
    localGameServices()->setSignInWorks(false);  // a failed sign-in still runs the check
    visit();
    auto* gs = localGameServices();
    EXPECT_TRUE(main_menu::isconnected);
    EXPECT_TRUE(unlocked().empty());
    int scores = 0;
    // The comparison adds 1 only for a score of exactly 0, so a board posted with another value
    // leaves the total short of 10.
    for (auto& r : gs->reports()) scores += r.kind == ServiceReport::Kind::Score && r.value == 0;
    EXPECT_EQ(scores, 10);

    // Ids in "in" must be reported for the row's saved state, and those in "out" must not be.
    struct Case { int completed; int deaths; int standard; int pillar; std::vector<const char*> in, out; };
    // Rows sit on either side of each limit: 19 or 20 levels, 1200 or 1201, 700 or 701, and 99 or
    // 100 deaths.
    const Case cases[] = {
        {19, 0, 1200, 700, {}, {QuenzelResources::achievement_just_beginning, QuenzelResources::achievement_master_of_normal,
                                QuenzelResources::achievement_master_of_pillars}},
        {20, 0, 1201, 701, {QuenzelResources::achievement_just_beginning, QuenzelResources::achievement_master_of_normal,
                            QuenzelResources::achievement_master_of_pillars}, {QuenzelResources::achievement_a_little_zorv}},
        {60, 99, 0, 0, {QuenzelResources::achievement_truly_zorv, QuenzelResources::achievement_flawless_zorvness}, {}},
        {60, 100, 0, 0, {QuenzelResources::achievement_truly_zorv}, {QuenzelResources::achievement_flawless_zorvness}},
    };
    for (const Case& k : cases) {
        std::string s(100, '7');
        // Levels count from 1, so position 0 stays untouched: 19 completed marks positions 1 to
        // 19.
        for (int i = 1; i <= k.completed; ++i) s[static_cast<size_t>(i)] = '2';
        prefs().setString("s", s);
        prefs().setInt("deaths", k.deaths);
        prefs().setInt("standard_best", k.standard);
        prefs().setInt("pillar_best", k.pillar);
        // Without this, the flawless id reported for 99 deaths would still be listed when the 100
        // deaths row expects it absent.
        gs->clearReports();
        visit();  // a later visit reports at once
        auto u = unlocked();
        for (const char* id : k.in) EXPECT_TRUE(has(u, id)) << k.completed << " " << id;
        for (const char* id : k.out) EXPECT_FALSE(has(u, id)) << k.completed << " " << id;
    }
    EXPECT_EQ(gs->signInAttempts(), 1);  // only the first visit of a launch signs in
}

// A menu button whose screen is not in the build leaves the player on the menu (the engine
// logs the request), and never sends him into the first level.
TEST(MainMenuScreens, AScreenTheBuildLacksKeepsThePlayerOnTheMenu) {
    test::TempContent c;
    // level1 takes build index 1 and the two button screens have no index, so a wrong fallback
    // into the first level would show.
    c.write("build.json", R"({"scenes": ["main_menu", "level1"], "after_levels": []})");
    c.write("scenes/main_menu.json", R"({"objects": [
        {"name": "menu", "components": [{"type": "main_menu", "optionB": "settings", "shopB": "shop"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "settings", "components": [{"type": "UiRect"}, {"type": "Button"}]},
            {"name": "shop", "components": [{"type": "UiRect"}, {"type": "Button"}]}]}]})");
    c.write("scenes/level1.json", R"({"objects": []})");
    c.use();
    prefs().deleteAll();
    for (const char* button : {"settings", "shop"}) {
        engine().loadSceneNow(0);
        engine().frame(0.02f);
        find(button)->getComponent<Button>()->click();
        // Two frames give any scene load requested by the click time to happen before the checks.
        engine().frame(0.02f);
        engine().frame(0.02f);
        EXPECT_EQ(sceneName(), "main_menu") << button;
        EXPECT_EQ(sceneBuildIndex(), 0) << button;
    }
    // The engine is shared with other tests, so the shipped content and an empty scene are put
    // back.
    engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
    engine().loadBuildList();
    engine().resetToEmptyScene("empty", -1);
}
