// The settings screen on the shipped scene: controls shown from and written to the saved
// state every frame, the replay-recording switch, and the confirmed reset's exact keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/render/particle_system.h"
#include "run/comfort.h"
#include "run/music_manager.h"
#include "run/tap_prompt.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Drives the settings scene through the saved store: a test writes prefs(), opens the scene for
// one frame, changes a control or clicks a button, steps again, then compares the store and the
// engine state that follows it. Control changes are saved by the screen's own frame, so a check on
// a saved value comes after a step(). The reset tests also load the main menu, which supplies the
// experience table to compare with and builds the new progress string. open() loads the scene
// afresh, so the tests take a new settings reference on each visit.
class SettingsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
    }
    // Opens the screen and runs its first frame (set-up, then one frame of saving).
    settings& open() {
        engine().loadSceneNow("settings");
        step();
        GameObject* o = find("settings");
        // EXPECT_NE, because gtest's ASSERT macros only compile in functions that return void and
        // this one returns a reference.
        EXPECT_NE(o, nullptr);
        return *o->getComponent<settings>();
    }
    // The main menu's experience table, read from its scene object.
    std::vector<int> menuLevelsXp() {
        engine().loadSceneNow(0);
        // Copied by value, since the next line replaces the scene whose object owns the table.
        std::vector<int> xp = find("menu")->getComponent<main_menu>()->levels_xp;
        engine().resetToEmptyScene("test", 1);
        return xp;
    }
};

TEST_F(SettingsTest, EveryFieldIsBoundOnTheScene) {
    settings& s = open();
    EXPECT_NE(s.resetB, nullptr);
    EXPECT_NE(s.back, nullptr);
    EXPECT_NE(s.vsync, nullptr);
    EXPECT_NE(s.q, nullptr);
    EXPECT_NE(s.musicV, nullptr);
    EXPECT_NE(s.sfxV, nullptr);
    EXPECT_NE(s.ResetPanel, nullptr);
    EXPECT_NE(s.yes, nullptr);
    EXPECT_NE(s.no, nullptr);
    EXPECT_NE(s.replays, nullptr);
    EXPECT_NE(s.shake, nullptr);
    EXPECT_NE(s.flashes, nullptr);
    EXPECT_FALSE(s.ResetPanel->activeSelf()) << "the confirmation starts hidden";
}

TEST_F(SettingsTest, ComfortTogglesAreOnWhenMissingAndSavedAtOnce) {
    // By the second pass shake is already saved as 0 while flashes is still missing, so each
    // toggle's default is seen on its own. After the loop both keys hold 0, which the checks below
    // depend on.
    for (const char* key : {"shake", "flashes"}) {
        SCOPED_TRACE(key);
        settings& s = open();
        Toggle* t = std::string(key) == "shake" ? s.shake : s.flashes;
        EXPECT_TRUE(t->isOn());
        t->setIsOn(false);
        step();
        EXPECT_EQ(prefs().getInt(key), 0);
        settings& again = open();
        EXPECT_FALSE((std::string(key) == "shake" ? again.shake : again.flashes)->isOn());
    }
    // What the run reads: the prompt stops pulsing, a burst of light is a third as bright.
    EXPECT_FLOAT_EQ(tapPromptAlpha(0.0), tapPromptAlpha(0.3));
    ParticleSystem ps;
    ps.startColor = {0.9f, 0.6f, 0.3f, 1};
    // With flashes off all four channels are scaled, alpha included: red goes from 0.9 to 0.3 and
    // alpha from 1 to 1/3.
    comfort::playBurst(ps);
    EXPECT_NEAR(ps.startColor.r, 0.3f, 1e-6f);
    EXPECT_NEAR(ps.startColor.a, 1.0f / 3, 1e-6f);
    prefs().setInt("flashes", 1);
    // Only flashes was turned back on and shake is still 0, so the prompt's pulse depends on
    // flashes alone.
    EXPECT_NE(tapPromptAlpha(0.0), tapPromptAlpha(0.3));
}

TEST_F(SettingsTest, OpeningAndLeavingResavesTheValuesWithQualityNormalised) {
    struct Case {
        int quality, vsync;
        int savedQuality, savedVsync;
    };
    // A toggle has two states, so any non-zero number shows as on and is saved back as the on
    // value: quality 7, 1 and -1 all become 2, and vsync 3 becomes 1. Zero stays zero in both.
    const Case cases[] = {{2, 1, 2, 1}, {0, 0, 0, 0}, {7, 1, 2, 1}, {1, 3, 2, 1}, {-1, 0, 2, 0}};
    for (const Case& c : cases) {
        prefs().setInt("quality", c.quality);
        prefs().setInt("vsync", c.vsync);
        prefs().setFloat("musicV", 0.4f);
        prefs().setFloat("sfxV", 0.65f);
        settings& s = open();
        EXPECT_EQ(s.q->isOn(), c.quality != 0) << c.quality;
        EXPECT_EQ(s.vsync->isOn(), c.vsync != 0) << c.vsync;
        EXPECT_EQ(prefs().getInt("quality"), c.savedQuality) << c.quality;
        EXPECT_EQ(time().qualityLevel, c.savedQuality) << c.quality;
        EXPECT_EQ(prefs().getInt("vsync"), c.savedVsync) << c.vsync;
        EXPECT_EQ(time().vSyncCount, c.savedVsync) << c.vsync;
        // The volumes pass through the sliders and are saved again on the same frame, so this
        // shows that the round trip does not alter them.
        EXPECT_FLOAT_EQ(prefs().getFloat("musicV"), 0.4f);
        EXPECT_FLOAT_EQ(prefs().getFloat("sfxV"), 0.65f);
    }
}

TEST_F(SettingsTest, TogglesSwitchTheEngineAndTheSavedValuesAtOnce) {
    prefs().setInt("quality", 2);
    prefs().setInt("vsync", 1);
    settings& s = open();
    s.q->setIsOn(false);
    s.vsync->setIsOn(false);
    // Setting a toggle changes only the control; the screen copies it to the store and the engine
    // when its frame runs.
    step();
    EXPECT_EQ(prefs().getInt("quality"), 0);
    EXPECT_EQ(time().qualityLevel, 0);
    EXPECT_EQ(prefs().getInt("vsync"), 0);
    EXPECT_EQ(time().vSyncCount, 0);
    s.q->setIsOn(true);
    s.vsync->setIsOn(true);
    step();
    EXPECT_EQ(prefs().getInt("quality"), 2);
    EXPECT_EQ(time().qualityLevel, 2);
    EXPECT_EQ(prefs().getInt("vsync"), 1);
    EXPECT_EQ(time().vSyncCount, 1);
}

TEST_F(SettingsTest, SlidersSaveTheVolumesAndTheMusicFollows) {
    prefs().setFloat("musicV", 1.0f);
    prefs().setFloat("sfxV", 1.0f);
    settings& s = open();
    ASSERT_NE(music_manager::instance, nullptr) << "the scene starts the menu music";
    // The player sits on the music manager's object, not on the settings object, so its volume
    // shows that the saved value reached the music.
    AudioSource* player = music_manager::instance->gameObject()->getComponent<AudioSource>();
    ASSERT_NE(player, nullptr);
    s.musicV->setValue(0.25f);
    s.sfxV->setValue(0.75f);
    step();
    EXPECT_FLOAT_EQ(prefs().getFloat("musicV"), 0.25f);
    EXPECT_FLOAT_EQ(prefs().getFloat("sfxV"), 0.75f);
    EXPECT_FLOAT_EQ(player->volume(), 0.25f);
    // Silence has to be stored as a real 0 and followed by the player, not taken for a missing
    // value.
    s.musicV->setValue(0.0f);
    step();
    EXPECT_FLOAT_EQ(prefs().getFloat("musicV"), 0.0f);
    EXPECT_FLOAT_EQ(player->volume(), 0.0f);
}

TEST_F(SettingsTest, RecordReplaysIsOnWhenMissingAndSavedAsOneOrZero) {
    settings& s = open();
    EXPECT_TRUE(s.replays->isOn());
    // The key was missing, so the first frame itself wrote the 1 that the toggle shows by default.
    EXPECT_EQ(prefs().getInt("recordReplays"), 1);
    s.replays->setIsOn(false);
    step();
    EXPECT_EQ(prefs().getInt("recordReplays"), 0);

    settings& again = open();
    EXPECT_FALSE(again.replays->isOn()) << "a saved 0 stays off on the next visit";
    // Any non-zero number reads as on and is normalised: the stored 5 is 1 again after one frame.
    prefs().setInt("recordReplays", 5);
    EXPECT_TRUE(open().replays->isOn());
    EXPECT_EQ(prefs().getInt("recordReplays"), 1);
}

TEST_F(SettingsTest, ResetPanelOpensAndCancelsWithoutTouchingTheProgress) {
    prefs().setInt("xp", 500);
    prefs().setString("s", "5" + std::string(99, '1'));
    settings& s = open();
    s.resetB->click();
    EXPECT_TRUE(s.ResetPanel->activeSelf());
    s.no->click();
    // The frame also runs the screen's saving, so the checks below cover both the cancel and the
    // save that follows it.
    step();
    EXPECT_FALSE(s.ResetPanel->activeSelf());
    EXPECT_EQ(prefs().getInt("xp"), 500);
    EXPECT_TRUE(prefs().hasKey("s"));
}

TEST_F(SettingsTest, ResetForgetsExactlyTheProgressKeys) {
    // Taken before any key is set below, because it loads the main menu and then an empty scene.
    const std::vector<int> menuXp = menuLevelsXp();
    ASSERT_GT(menuXp.size(), 60u);
    const char* bests[] = {"standard_best", "harder_best", "pillar_best", "simple_best", "dark_best",
                           "invis_best",    "crack_best",  "spin_best",   "inverse_best"};
    Prefs& p = prefs();
    p.setString("s", "5" + std::string(99, '2'));
    // Only a sample of the range 1 to 199 is stored. The reset is expected to write a zero for
    // every index, including those that had no key before.
    for (int i : {1, 7, 60, 199}) p.setInt(indexedKey("d", i), 9);
    p.setInt("d200", 4);  // beyond the per-level range: not the reset's
    p.setInt("secret", 1);
    p.setInt("xp", 1234);
    p.setInt("deaths", 88);
    for (const char* k : bests) p.setInt(k, 321);
    // A wrong value that the reset must replace with entry 5 of the menu's table.
    p.setInt("lx5", 999);
    // Survivors.
    p.setInt("coin", 4321);
    p.setInt("complete3", 1);
    p.setInt("lc3", 25);
    p.setInt("map4", 1);
    p.setInt("have2", 1);
    p.setInt("haveTrail1", 1);
    p.setInt("skin", 2);
    p.setInt("simple_runs", 6);
    // Close in name to the erased key secret, as simple_runs is to simple_best: the reset has to
    // go by exact names, not by prefixes.
    p.setInt("secret_gold", 1);
    p.setInt("ach_gold", 1);
    p.setInt("quality", 2);
    p.setInt("vsync", 1);
    p.setFloat("musicV", 0.5f);
    p.setFloat("sfxV", 0.3f);
    p.setInt("recordReplays", 0);

    settings& s = open();
    EXPECT_EQ(s.levels_xp, menuXp) << "the reset must pay back what the main menu seeds";
    s.resetB->click();
    s.yes->click();
    step();

    EXPECT_FALSE(s.ResetPanel->activeSelf());
    EXPECT_FALSE(p.hasKey("s"));
    for (int i = 1; i <= 199; ++i) {
        // The key is checked first because getInt also returns 0 for a key that was never written;
        // the reset stores the zero.
        ASSERT_TRUE(p.hasKey(indexedKey("d", i))) << i;
        EXPECT_EQ(p.getInt(indexedKey("d", i)), 0) << i;
    }
    EXPECT_EQ(p.getInt("d200"), 4);
    // The per-level range starts at 1, so the reset must not create an entry for index 0.
    EXPECT_FALSE(p.hasKey("d0"));
    EXPECT_FALSE(p.hasKey("secret"));
    EXPECT_EQ(p.getInt("xp"), 0);
    EXPECT_EQ(p.getInt("deaths"), 0);
    for (const char* k : bests) EXPECT_FALSE(p.hasKey(k)) << k;
    // The lx keys count from 0, unlike the d keys, and there is one for each table entry.
    for (size_t i = 0; i < menuXp.size(); ++i) EXPECT_EQ(p.getInt(indexedKey("lx", static_cast<int>(i))), menuXp[i]) << i;

    EXPECT_EQ(p.getInt("coin"), 4321);
    EXPECT_EQ(p.getInt("complete3"), 1);
    EXPECT_EQ(p.getInt("lc3"), 25);
    EXPECT_EQ(p.getInt("map4"), 1);
    EXPECT_EQ(p.getInt("have2"), 1);
    EXPECT_EQ(p.getInt("haveTrail1"), 1);
    EXPECT_EQ(p.getInt("skin"), 2);
    EXPECT_EQ(p.getInt("simple_runs"), 6);
    EXPECT_EQ(p.getInt("secret_gold"), 1);
    EXPECT_EQ(p.getInt("ach_gold"), 1);
    EXPECT_EQ(p.getInt("quality"), 2);
    EXPECT_EQ(p.getInt("vsync"), 1);
    EXPECT_FLOAT_EQ(p.getFloat("musicV"), 0.5f);
    EXPECT_FLOAT_EQ(p.getFloat("sfxV"), 0.3f);
    // A stored 0 differs from a missing key here: had the reset erased it, recording would come
    // back on.
    EXPECT_EQ(p.getInt("recordReplays"), 0);
}

TEST_F(SettingsTest, AfterAResetTheMenuMakesAFreshProgressStringAndFirstWinsStayPaid) {
    prefs().setString("s", "5" + std::string(99, '3'));
    prefs().setInt("complete1", 1);
    settings& s = open();
    // Clicked while the confirmation panel is still closed, so the click must have no effect.
    s.yes->click();
    step();
    EXPECT_TRUE(prefs().hasKey("s")) << "the confirmation is hidden: its button cannot be pressed";
    s.resetB->click();
    s.yes->click();
    step();
    engine().loadSceneNow(0);
    step();
    const std::string fresh = prefs().getString("s");
    ASSERT_EQ(fresh.size(), 100u);
    // The new string has 100 characters from '5' to '9', so none of the old '3' marks can remain.
    for (char c : fresh) EXPECT_TRUE(c >= '5' && c <= '9') << c;
    EXPECT_EQ(prefs().getInt("complete1"), 1) << "level 1 will not pay again when won";
}

TEST_F(SettingsTest, HeldEscapeAndBackBothLeaveForTheMainMenu) {
    open();
    input().pressKey(Key::Escape);
    step();
    ASSERT_FALSE(engine().loadHistory().empty());
    // The history names the scene that was asked for last, and the build index below confirms the
    // one now running.
    EXPECT_EQ(engine().loadHistory().back().name, "main_menu");
    EXPECT_EQ(sceneBuildIndex(), 0);
    // Released so that the second visit leaves through the Back button and not through a key still
    // held down.
    input().releaseKey(Key::Escape);

    settings& s = open();
    s.back->click();
    step();
    EXPECT_EQ(sceneName(), "main_menu");
    EXPECT_EQ(sceneBuildIndex(), 0);
}

}  // namespace
