// The endless screens: the run interface's mode panel, pause and exits; the variant
// selection's locks; the "get coin" screen's ways out.
#include <gtest/gtest.h>

#include <string>

#include "endless/Endless.h"
#include "endless/endless_select.h"
#include "frontend/saved_keys.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "support/endless_fixture.h"

using namespace zorv;

namespace {
// Clicks through the endless screens as a player would and checks where each click leads and what
// it leaves in the saved keys. Each test writes the keys first, loads a scene so that its panels
// and locks are built from them, clicks or presses Escape, and then reads the labels, the panel
// states or the name of the latest load. Keys last from one case to the next, so a case rewrites
// those it depends on.
class EndlessScreensTest : public EndlessSceneTest {
protected:
    // At least one scene must have been loaded before this is called, because it reads the last
    // entry of the history.
    std::string lastLoad() const { return engine().loadHistory().back().name; }
};
}  // namespace

TEST_F(EndlessScreensTest, NormalAndHeavyChargeTheirPriceOrLeadToGetCoinAndPracticeIsFree) {
    // With no paid runs the prices are 2 and 5. Four coins fall short of heavy and five are
    // exactly enough, so the price itself suffices. A refusal takes no coins and counts no run,
    // and practice starts with no coins at all.
    const struct {
        int coins;
        const char* button;
        int coinsAfter, runsAfter;
        const char* mode;  // nullptr: "get coin" opened instead
    } cases[] = {
        {4, "normalButton", 2, 1, "normal"},
        {4, "heavyButton", 4, 0, nullptr},
        {5, "heavyButton", 0, 1, "heavy"},
        {1, "normalButton", 1, 0, nullptr},
        {0, "PracticeButton", 0, 0, "practice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins));
        keys::coin.set(c.coins);
        // A paid start raises this count, and the count sets the price, so it goes back to 0 for
        // each case.
        keys::normal_runs.set(0);
        enter("standard");
        click(c.button);
        EXPECT_EQ(keys::coin.get(), c.coinsAfter);
        EXPECT_EQ(keys::normal_runs.get(), c.runsAfter);
        if (c.mode) {
            EXPECT_EQ(e->mode, c.mode);
            EXPECT_FALSE(find("Panel_mode")->activeSelf());
        } else {
            EXPECT_EQ(lastLoad(), "get coin");
        }
    }
}

TEST_F(EndlessScreensTest, ThePanelShowsPricesAndBestAndAPausedRunResumes) {
    // The crack scene keeps its paid runs under wall_runs but its best under crack_best. 51 runs
    // give the top prices, 7 and 17.
    keys::wall_runs.set(51);
    keys::crack_best.set(377);
    enter("crack");
    EXPECT_EQ(label("NormalBdesc"), "play for 7     ");
    EXPECT_EQ(label("heavyBdesc"), "play for 17    ");
    EXPECT_EQ(label("best"), "best: 377");
    EXPECT_TRUE(find("Panel_mode")->activeSelf());
    EXPECT_FALSE(find("Panel_pause")->activeSelf());
    EXPECT_FALSE(find("Panel_gameover")->activeSelf());

    click("PracticeButton");
    click("pause");
    EXPECT_TRUE(e->bs->paused);
    EXPECT_TRUE(find("Panel_pause")->activeSelf());
    click("resume");
    EXPECT_FALSE(e->bs->paused);
    // The run was resumed just above, so the paused flag checked below can only come from this key
    // press.
    input().pressKey(Key::Escape);
    step();
    input().releaseKey(Key::Escape);
    step();
    EXPECT_TRUE(e->bs->paused);  // Escape pauses too
}

TEST_F(EndlessScreensTest, RetriesAndExits) {
    // The scene's build index picks both its character in the progress string and its death
    // counter.
    const int index = engine().buildIndexOf("standard");
    std::string s(100, '7');
    const struct {
        char progress;
        const char* button;
        bool pause;
        int deaths;
        const char* scene;
    } cases[] = {
        {'7', "retry", true, 1, "standard"},  // the pause panel's retry counts in an uncompleted slot
        {'2', "retry", true, 0, "standard"},
        {'7', "retryB", false, 0, "standard"},  // the game-over retry never counts
        {'7', "exit", false, 0, "endless_select"},
        {'7', "exit to menu", true, 0, "endless_select"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The same slot is rewritten for each case: a '7' there lets the pause panel's retry count
        // a death, a '2' does not.
        s[static_cast<size_t>(index)] = c.progress;
        keys::progress.set(s);
        keys::death(index).set(0);
        enter("standard");
        click("PracticeButton");
        if (c.pause) {
            click("pause");
        } else {
            // The retryB and exit buttons are tried after a game over, so the ball has to die
            // first.
            die(30);
            frames(2);
        }
        click(c.button);
        EXPECT_EQ(lastLoad(), c.scene);
        EXPECT_EQ(keys::death(index).get(), c.deaths);
    }
}

TEST_F(EndlessScreensTest, EachVariantOpensWithItsLevelAndTheSecretOpensAll) {
    // Level is the slot of the progress string that unlocks the variant: a '3' in slot 12 opens
    // simple and leaves the other eight locked.
    const struct {
        const char* scene;
        int level;
    } variants[] = {{"simple", 12}, {"pillars", 14}, {"standard", 19}, {"invis", 34}, {"standard harder", 39},
                    {"crack", 48}, {"dark", 49}, {"spin", 53}, {"inverse", 54}};
    // Open names the one variant expected to be unlocked, and nullptr means all of them. The keys
    // are written before the load because the locks are read from the freshly loaded scene.
    auto check = [&](const std::string& progress, int secret, const char* open) {
        keys::progress.set(progress);
        keys::secret.set(secret);
        keys::coin.set(321);
        engine().loadSceneNow("endless_select");
        step();
        auto* sel = find("endless select")->getComponent<endless_select>();
        ASSERT_NE(sel, nullptr);
        EXPECT_EQ(sel->coinText->text, "321");
        // Button and lock must be opposites in every row, so a variant opened by the wrong slot
        // shows up as well as one left shut.
        for (const auto& r : sel->rows()) {
            bool shouldOpen = open == nullptr || std::string(open) == r.scene;
            EXPECT_EQ(r.button->interactable, shouldOpen) << r.scene;
            EXPECT_EQ(r.lock->gameObject()->activeSelf(), !shouldOpen) << r.scene;
        }
    };
    check(std::string(100, '7'), 1, nullptr);  // the secret area opens all
    for (const auto& v : variants) {
        SCOPED_TRACE(v.scene);
        std::string s(100, '7');
        s[static_cast<size_t>(v.level)] = '3';
        check(s, 0, v.scene);
    }
    // A fresh install (and the settings reset, which writes a new string): all locked.
    keys::progress.set(std::string(100, '7'));
    keys::secret.set(0);
    engine().loadSceneNow("endless_select");
    step();
    for (const auto& r : find("endless select")->getComponent<endless_select>()->rows()) {
        EXPECT_FALSE(r.button->interactable) << r.scene;
        EXPECT_TRUE(r.lock->gameObject()->activeSelf()) << r.scene;
    }
}

TEST_F(EndlessScreensTest, VariantButtonsBackAndEscapeLeadWhereTheySay) {
    // The secret unlocks every variant, so harderB and inverseB can be clicked without any level
    // progress.
    keys::secret.set(1);
    const struct {
        const char* screen;
        const char* button;  // nullptr: the Escape key
        const char* scene;
    } cases[] = {
        {"endless_select", "harderB", "standard harder"},
        {"endless_select", "inverseB", "inverse"},
        {"endless_select", "back", "mode_select"},
        {"endless_select", nullptr, "mode_select"},
        {"get coin", "levelsButton", "level_select"},
        {"get coin", "endlessButton", "endless_select"},
        {"get coin", "back", "main_menu"},
        {"get coin", nullptr, "main_menu"},
        {"mode_select", "endless", "endless_select"},
    };
    keys::coin.set(3);
    engine().loadSceneNow("get coin");
    step();
    EXPECT_EQ(label("coins line"), "you have 3 coins");
    EXPECT_EQ(label("coin"), "3");
    for (const auto& c : cases) {
        // A null button cannot be put into the string, so the trace names Escape instead.
        SCOPED_TRACE(std::string(c.screen) + " " + (c.button ? c.button : "Escape"));
        engine().loadSceneNow(c.screen);
        step();
        if (c.button) {
            click(c.button);
        } else {
            input().pressKey(Key::Escape);
            step();
            // The key is released within the case so that it is not still held when the next
            // screen loads.
            input().releaseKey(Key::Escape);
        }
        step();
        EXPECT_EQ(lastLoad(), c.scene);
    }
}
