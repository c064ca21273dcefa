// The level selection screen on the shipped scene: completed marks, the group locks by
// completed count, paging and its saved page, and where each button leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/level_select.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {
// A progress string of 100 not-completed digits with the given positions completed.
std::string progress(const std::vector<int>& completed) {
    std::string s(100, '7');
    for (int p : completed) s[static_cast<size_t>(p)] = '2';
    return s;
}

class LevelSelectTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
        prefs().setString("s", progress({}));
    }
    void visit() {
        engine().loadSceneNow("level_select");
        frames(1);
    }
    GameObject* obj(const std::string& name) {
        GameObject* o = find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    Button* button(const std::string& name) { return obj(name)->getComponent<Button>(); }
    bool open(int level) { return button("level" + std::to_string(level))->interactable; }
    bool shown(const std::string& name) { return obj(name)->activeInHierarchy(); }
    float containerX() { return obj("pages")->position().x; }
    // Presses and releases the pointer on the centre of a UI object, as a finger would.
    void tap(const std::string& name) {
        PixelRect r;
        ASSERT_TRUE(uiScreenRect(obj(name), &r)) << name;
        input().pointerPress(r.centre());
        input().pointerRelease(r.centre());
        frames(1);
    }
};
}  // namespace

TEST_F(LevelSelectTest, GroupsUnlockByCompletedCountOrTheSecret) {
    struct Case {
        int completed;
        int secret;
        bool second, third;  // levels 21..40 open, 41..60 open
    };
    const Case cases[] = {
        {0, 0, false, false}, {13, 0, false, false}, {14, 0, true, false},
        {29, 0, true, false}, {30, 0, true, true},   {60, 0, true, true},
        {0, 1, true, true},   {13, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("completed " + std::to_string(c.completed) + ", secret " + std::to_string(c.secret));
        // Completions past level 60 count as well; the menu's position 0 never does.
        std::vector<int> done;
        for (int i = 0; i < c.completed; ++i) done.push_back(i < 5 ? 70 + i : i - 4);
        std::string s = progress(done);
        s[0] = '1';
        prefs().setString("s", s);
        prefs().setInt("secret", c.secret);
        visit();
        EXPECT_TRUE(open(1));
        EXPECT_TRUE(open(20));
        for (int level : {21, 33, 40}) EXPECT_EQ(open(level), c.second) << level;
        for (int level : {41, 52, 60}) EXPECT_EQ(open(level), c.third) << level;
        EXPECT_EQ(shown("t1"), !c.second);
        EXPECT_EQ(shown("t2"), !c.third);
    }
}

TEST_F(LevelSelectTest, OnlyCompletedLevelsKeepTheirMark) {
    std::string s = progress({});
    s[1] = '1';
    s[5] = '4';
    s[33] = '0';  // never written by the game, but below '5' all the same
    s[60] = '3';
    s[2] = '5';
    s[59] = '9';
    prefs().setString("s", s);
    visit();
    for (int level = 1; level <= 60; ++level) {
        const bool done = level == 1 || level == 5 || level == 33 || level == 60;
        EXPECT_EQ(shown("c (" + std::to_string(level) + ")"), done) << level;
    }
}

TEST_F(LevelSelectTest, AShortProgressStringHidesTheMissingMarks) {
    prefs().setString("s", "7111");  // positions past the end count as not completed
    visit();
    EXPECT_TRUE(shown("c (1)"));
    EXPECT_TRUE(shown("c (3)"));
    EXPECT_FALSE(shown("c (4)"));
    EXPECT_FALSE(shown("c (60)"));
}

TEST_F(LevelSelectTest, ShowsCoinsAndSavesTheScreenSize) {
    prefs().setInt("coin", 345);
    visit();
    EXPECT_EQ(obj("coin")->getComponent<Text>()->text, "345");
    EXPECT_EQ(prefs().getInt("res_x"), 1280);
    EXPECT_EQ(prefs().getInt("res_y"), 720);
    EXPECT_FALSE(shown("LoadingText"));
}

TEST_F(LevelSelectTest, OpensOnTheSavedPageAndGlidesBackOnePage) {
    visit();
    const float page1 = containerX();
    EXPECT_EQ(prefs().getInt("page"), 1);  // "page" absent reads as the first page
    EXPECT_FALSE(button("pageLeft")->interactable);
    EXPECT_TRUE(button("pageRight")->interactable);

    prefs().setInt("page", 3);
    visit();
    EXPECT_FLOAT_EQ(containerX(), page1 - 2 * 1280);  // no glide on opening
    EXPECT_FALSE(button("pageRight")->interactable);
    EXPECT_TRUE(button("pageLeft")->interactable);

    tap("pageLeft");
    EXPECT_EQ(prefs().getInt("page"), 2);
    // The first frame covers a fifth of the way.
    EXPECT_NEAR(containerX(), page1 - 2 * 1280 + 256, 0.01);
    frames(120);
    EXPECT_NEAR(containerX(), page1 - 1280, 0.5);
    EXPECT_TRUE(button("pageRight")->interactable);
    EXPECT_TRUE(button("pageLeft")->interactable);
    EXPECT_EQ(prefs().getInt("page"), 2);
}

TEST_F(LevelSelectTest, TurnsDuringAGlideAddUpAndStopAtTheLastPage) {
    visit();
    const float page1 = containerX();
    tap("pageRight");
    tap("pageRight");  // still gliding towards page 2
    EXPECT_EQ(prefs().getInt("page"), 3);
    // The arrow is only disabled by the frame after a turn; a second click in that very
    // frame must not take the screen past the last page.
    tap("pageRight");
    frames(120);
    EXPECT_EQ(prefs().getInt("page"), 3);
    EXPECT_NEAR(containerX(), page1 - 2 * 1280, 0.5);
    EXPECT_FALSE(button("pageRight")->interactable);
    // Page 3's buttons are where page 1's were.
    PixelRect r41, r1;
    ASSERT_TRUE(uiScreenRect(obj("level41"), &r41));
    prefs().setInt("page", 1);
    visit();
    ASSERT_TRUE(uiScreenRect(obj("level1"), &r1));
    EXPECT_NEAR(r41.x0, r1.x0, 0.5);
    EXPECT_NEAR(r41.y0, r1.y0, 0.5);
}

TEST_F(LevelSelectTest, ALevelButtonShowsLoadingAndStartsItsBuildIndex) {
    visit();
    button("level1")->click();
    EXPECT_TRUE(shown("LoadingText"));
    frames(1);
    EXPECT_EQ(sceneName(), "level1");
    EXPECT_EQ(sceneBuildIndex(), 1);
}

// Every level built so far, on a save that has opened them all, starts from its button.
TEST_F(LevelSelectTest, EveryBuiltLevelStartsFromItsButton) {
    std::vector<int> all;
    for (int i = 1; i <= 60; ++i) all.push_back(i);
    int built = 0;
    for (int level = 1; level <= 60; ++level) {
        if (!engine().hasBuildIndex(level)) continue;
        ++built;
        SCOPED_TRACE("level " + std::to_string(level));
        prefs().setString("s", progress(all));
        prefs().setInt("secret", 1);
        prefs().setInt("page", (level - 1) / 20);
        visit();
        ASSERT_TRUE(open(level));
        button("level" + std::to_string(level))->click();
        frames(1);
        EXPECT_EQ(sceneBuildIndex(), level);
        EXPECT_EQ(sceneName(), engine().buildList()[static_cast<size_t>(level)]);
    }
    EXPECT_GE(built, 7);
}

TEST_F(LevelSelectTest, ALevelMissingFromTheBuildLeadsToTheMainMenu) {
    // The last level still missing from the build (levels are added while others are made).
    int missing = 0;
    for (int i = 60; i >= 1 && missing == 0; --i)
        if (!engine().hasBuildIndex(i)) missing = i;
    if (missing == 0) GTEST_SKIP() << "every level is built";
    prefs().setInt("secret", 1);
    prefs().setInt("page", (missing - 1) / 20 + 1);
    visit();
    tap("level" + std::to_string(missing));
    EXPECT_EQ(sceneBuildIndex(), 0);
}

TEST_F(LevelSelectTest, ALockedLevelIgnoresTaps) {
    prefs().setInt("page", 2);
    visit();
    tap("level25");
    frames(1);
    EXPECT_EQ(sceneName(), "level_select");
    EXPECT_FALSE(shown("LoadingText"));
}

TEST_F(LevelSelectTest, BackAndEscapeLeadToTheModeSelection) {
    visit();
    tap("back");
    EXPECT_EQ(sceneName(), "mode_select");

    visit();
    input().pressKey(Key::Escape);
    frames(1);
    EXPECT_EQ(sceneName(), "mode_select");
    // The same press, still held, does not go on past the mode selection.
    frames(3);
    EXPECT_EQ(sceneName(), "mode_select");
    input().releaseKey(Key::Escape);
    frames(1);
}
