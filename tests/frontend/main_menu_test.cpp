// The main menu's seeding and refresh of the saved state, on the shipped menu scene.
#include <gtest/gtest.h>

#include "frontend/stats.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {
class MainMenuTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
    }
    void visit() {
        engine().loadSceneNow(0);
        step();
    }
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
    for (Case k : {Case{-3, 1}, Case{0, 1}, Case{7, 7}}) {
        prefs().setInt("life", k.life);
        visit();
        EXPECT_EQ(prefs().getInt("life"), k.expect) << k.life;
    }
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
