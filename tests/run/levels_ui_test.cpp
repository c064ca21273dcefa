// The in-run interface on the shipped first level: every handler of the level mode,
// and the endless mode's pricing through a stand-in generator.
#include <gtest/gtest.h>

#include "endless/endless_link.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "run/levelsUI.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Drives the shipped level at build index 1 through its real buttons. The ui pointer stays null
// until enter() runs, so each test calls enter() before using it.
class LevelsUiTest : public test::EngineTest {
protected:
    // The content root must be set before the build list is read, because enter() loads by build
    // index. In the "s" string the character at a level's number holds that level's state. All '7'
    // means that no level counts as completed.
    void SetUp() override {
        EngineTest::SetUp();
        engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
        prefs().setString("s", std::string(100, '7'));
        prefs().setFloat("musicV", 0.8f);
    }
    // Prefs that the labels depend on must be set before this call. The frame after the load runs
    // the scene's set-ups, and ui is looked up afresh because each load builds the level anew.
    void enter() {
        engine().loadSceneNow(1);
        step();
        ui = find("Main Camera")->getComponent<levelsUI>();
        ASSERT_NE(ui, nullptr);
    }
    // Calls the button's handler directly instead of sending a pointer event, then runs one frame
    // so that a scene load the handler asked for has happened before the caller checks.
    void click(const char* name) {
        GameObject* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<Button>()->click();
        step();
    }
    std::string label(const char* name) { return find(name)->getComponent<Text>()->text; }
    levelsUI* ui = nullptr;
};

}  // namespace

TEST_F(LevelsUiTest, LabelsShowLevelDeathsAndTheRewardOfAFirstWin) {
    prefs().setInt("d1", 4);
    prefs().setInt("lc1", 30);
    enter();
    EXPECT_EQ(label("level_text"), "level 1");
    EXPECT_EQ(label("death_text"), "deaths: 4");
    EXPECT_EQ(label("rewardText"), "+ 30");
    EXPECT_FALSE(find("Panel_pause")->activeSelf());
    EXPECT_FALSE(find("Panel_victory")->activeSelf());
    // With the completion flag set, the same level offers nothing more, so the label drops from 30
    // to 0 although lc1 still holds 30. The second enter() is needed to build the label again.
    prefs().setInt("complete1", 1);
    enter();
    EXPECT_EQ(label("rewardText"), "+ 0");
}

TEST_F(LevelsUiTest, PauseResumeAndRetryCountOnlyUncompletedLevels) {
    enter();
    click("pause");
    EXPECT_TRUE(ui->bs->paused);
    EXPECT_TRUE(find("Panel_pause")->activeSelf());
    EXPECT_FALSE(find("pause")->activeSelf());
    click("resume");
    EXPECT_FALSE(ui->bs->paused);
    EXPECT_TRUE(find("pause")->activeSelf());

    // Taken before the pause, so the check below also proves that pausing loads nothing and that
    // retry loads exactly once.
    size_t loads = engine().loadHistory().size();
    click("pause");
    click("retry");
    EXPECT_EQ(engine().loadHistory().size(), loads + 1);
    EXPECT_EQ(prefs().getInt("d1"), 1);
    EXPECT_EQ(prefs().getInt("deaths"), 0);  // retries are not deaths for achievements

    // Position 1 now reads '2', which marks level 1 as completed. The retry below must then leave
    // d1 at the 1 it got from the first retry.
    std::string s(100, '7');
    s[1] = '2';
    prefs().setString("s", s);
    enter();
    click("pause");
    click("retry");
    EXPECT_EQ(prefs().getInt("d1"), 1);
}

// The map costs 5 coins each time: 12 becomes 7 through the offer, then 7 becomes 2 directly. What
// separates the two paths is map1, which the first purchase sets to 1 and which outlives the
// reload.
TEST_F(LevelsUiTest, MapButtonBuysAgainOnceBoughtElseOffersFirst) {
    prefs().setInt("coin", 12);
    enter();
    click("pause");
    click("map");
    EXPECT_TRUE(find("Panel_ad")->activeSelf());
    EXPECT_EQ(prefs().getInt("coin"), 12);
    click("continue");  // buy
    EXPECT_EQ(prefs().getInt("coin"), 7);
    EXPECT_EQ(prefs().getInt("map1"), 1);
    EXPECT_FALSE(find("Panel_ad")->activeSelf());
    EXPECT_FALSE(find("resume")->getComponent<Button>()->interactable);

    enter();
    click("pause");
    click("map");
    EXPECT_EQ(prefs().getInt("coin"), 2);  // charged again, no offer shown
    EXPECT_FALSE(find("Panel_ad")->activeSelf());
}

// The offer replaces the pause panel while it shows, and a player short of coins leaves it
// by pointer: "not now" puts the pause panel back, still paused, nothing charged.
TEST_F(LevelsUiTest, TheMapOfferShowsAloneAndClosesBackToThePause) {
    // Three coins are below the price of 5, so the purchase is refused and the offer stays open
    // until it is closed.
    prefs().setInt("coin", 3);
    enter();
    click("pause");
    click("map");
    EXPECT_TRUE(find("Panel_ad")->activeSelf());
    EXPECT_FALSE(find("Panel_pause")->activeSelf()) << "no pause buttons under the offer";
    click("continue");  // too few coins: nothing happens
    EXPECT_EQ(prefs().getInt("coin"), 3);
    EXPECT_TRUE(find("Panel_ad")->activeSelf());
    click("closeAd");
    EXPECT_FALSE(find("Panel_ad")->activeSelf());
    EXPECT_TRUE(find("Panel_pause")->activeSelf());
    EXPECT_TRUE(ui->bs->paused);
    EXPECT_EQ(prefs().getInt("coin"), 3);
    EXPECT_EQ(prefs().getInt("map1"), 0);
}

TEST_F(LevelsUiTest, ExitsAndNext) {
    enter();
    AudioSource* music = find("music")->getComponent<AudioSource>();
    click("pause");  // paused: the music does not creep back up
    music->setVolume(0.3f);
    // The panel is shown by hand, since no run is won here.
    find("Panel_victory")->setActive(true);
    // Clicked without the helper, which would run a frame and carry out the exit's scene load
    // before the volume could be read.
    find("exit")->getComponent<Button>()->click();
    EXPECT_NEAR(music->volume(), 1.0f, 1e-6);  // exactly 1, not "musicV"
    engine().requestLoad(1);  // stay for the next checks
    step();
    enter();
    click("pause");
    music = find("music")->getComponent<AudioSource>();
    music->setVolume(0.3f);
    // The level selection (or, in a build without it, the main menu); the volume is left alone.
    find("exit to menu")->getComponent<Button>()->click();
    EXPECT_NEAR(music->volume(), 0.3f, 1e-6);
    step();
    EXPECT_TRUE(sceneName() == "level_select" || sceneBuildIndex() == 0) << sceneName();
    enter();
    find("Panel_victory")->setActive(true);
    click("next");
    EXPECT_EQ(sceneBuildIndex(), 2);
}

namespace {
// Stands in for the endless generator on the camera object.
class fake_endless : public Script, public EndlessLink {
public:
    // The price is a plain field so that each case can set its own. The mode records the last call
    // that reached the generator: "x" means none did, and a respawn after the mode was set would
    // show as "respawned".
    int price = 5;
    std::string mode = "x";
    int runPrice() const override { return price; }
    const keys::EndlessKeys& variantKeys() const override { return *keys::endless("standard"); }
    void setMode(const std::string& m) override { mode = m; }
    void respawn() override { mode = "respawned"; }
};
ZORV_REGISTER_SCRIPT(fake_endless, 0);
}  // namespace

TEST_F(LevelsUiTest, EndlessModesChargeThePrice) {
    enter();
    GameObject* cam = find("Main Camera");
    auto* e = cam->addComponent<fake_endless>();
    ui->e = e;
    struct Case { int price, coins; bool heavy; int after; const char* mode; int runs; };
    // Normal mode starts even when the player is short: 3 coins at price 5 end at 0, not -2, while
    // 12 end at 7. Heavy mode is refused outright when coins are lacking: at price 3, 6 coins stay
    // 6 with no mode set and no run counted, while 7 coins are enough and end at 0.
    for (Case k : {Case{5, 3, false, 0, "normal", 1}, Case{5, 12, false, 7, "normal", 1},
                   Case{3, 6, true, 6, "x", 0}, Case{3, 7, true, 0, "heavy", 1}}) {
        e->price = k.price;
        // The mode and the run count are reset for each case. Otherwise values left by the case
        // before would hide a refusal, which shows only as nothing having changed.
        e->mode = "x";
        prefs().setInt("coin", k.coins);
        prefs().deleteKey("normal_runs");
        if (k.heavy)
            ui->heavyMode();
        else
            ui->normalMode();
        EXPECT_EQ(prefs().getInt("coin"), k.after) << k.price << " " << k.coins;
        EXPECT_EQ(e->mode, k.mode);
        EXPECT_EQ(prefs().getInt("normal_runs"), k.runs);
    }
}
