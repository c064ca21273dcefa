// The about and credits screens on the shipped scenes: the hidden one-time bonus, the drag
// scrolling with its glide and both page limits, and the ways back.
#include <gtest/gtest.h>

#include "frontend/about.h"
#include "frontend/credits.h"
#include "platform/core/engine.h"
#include "platform/input/clipboard.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class AboutTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
        prefs().setInt("res_y", 720);  // as the main menu saves it on the test screen
        prefs().setInt("coin", 200);
    }
    about& visit() {
        engine().loadSceneNow("about");
        step();
        return *find("about")->getComponent<about>();
    }
    void press(about& a, int n) {
        for (int i = 0; i < n; ++i) a.zorv->click();
    }
    // Drags the pointer from y0 to y1 (pixels, y up) in equal moves, one frame each.
    void drag(float y0, float y1, int moves = 4) {
        input().pointerPress({640, y0});
        step();
        for (int i = 1; i <= moves; ++i) {
            input().pointerMove({640, y0 + (y1 - y0) * i / moves});
            step();
        }
        input().pointerRelease({640, y1});
        step();
    }
    float pageTop(about& a) { return a.xx->position().y; }
};

TEST_F(AboutTest, TenthPressPaysTheBonusOncePerSavedGame) {
    about& a = visit();
    press(a, 9);
    EXPECT_EQ(prefs().getInt("coin"), 200);
    press(a, 1);
    EXPECT_EQ(prefs().getInt("coin"), 3200);
    EXPECT_EQ(prefs().getInt("secret_gold"), 1);
    press(a, 15);
    EXPECT_EQ(prefs().getInt("coin"), 3200) << "later presses do nothing";

    about& again = visit();
    press(again, 10);
    EXPECT_EQ(prefs().getInt("coin"), 3200) << "paid at most once";
}

TEST_F(AboutTest, PressesCountAgainFromZeroOnEveryVisit) {
    press(visit(), 9);
    about& a = visit();
    EXPECT_EQ(a.count, 0);
    press(a, 1);
    EXPECT_EQ(prefs().getInt("coin"), 200) << "nine, leave, one: no bonus";
    press(a, 9);
    EXPECT_EQ(prefs().getInt("coin"), 3200) << "ten in one visit";
}

TEST_F(AboutTest, DraggingDownStopsWithThePageTopAtTheScreenTop) {
    about& a = visit();
    EXPECT_FLOAT_EQ(pageTop(a), 720.0f);
    drag(500, 100);
    EXPECT_FLOAT_EQ(pageTop(a), 720.0f);
    for (int i = 0; i < 30; ++i) step();  // the glide pushes the same way
    EXPECT_FLOAT_EQ(pageTop(a), 720.0f);
}

TEST_F(AboutTest, DraggingUpFollowsTheFingerThenGlidesAndStopsAtTheLastElement) {
    about& a = visit();
    drag(100, 300, 2);  // two moves of 100 pixels
    // The release frame already glides: 200 followed, then 100 * 0.9.
    EXPECT_NEAR(pageTop(a), 720.0f + 200.0f + 90.0f, 0.01f);
    step();
    EXPECT_NEAR(pageTop(a), 720.0f + 200.0f + 90.0f + 81.0f, 0.01f);
    EXPECT_FALSE(a.isTouching);

    for (int k = 0; k < 6; ++k) drag(50, 650);
    for (int i = 0; i < 60; ++i) step();
    EXPECT_NEAR(a.last->position().y, 0.0f, 0.01f) << "the last element rests on the bottom edge";
    const float bottom = pageTop(a);
    EXPECT_GT(bottom, 720.0f + 300.0f) << "the page is taller than the screen";
    drag(50, 650);
    EXPECT_NEAR(pageTop(a), bottom, 0.01f);

    // And back down again to the top limit.
    for (int k = 0; k < 6; ++k) drag(650, 50);
    for (int i = 0; i < 60; ++i) step();
    EXPECT_FLOAT_EQ(pageTop(a), 720.0f);
}

TEST_F(AboutTest, TheWheelScrollsThePageWithinItsLimits) {
    about& a = visit();
    input().addScroll(-1);  // turned down: what lies below comes up
    step();
    EXPECT_NEAR(pageTop(a), 720.0f + about::kWheelStep, 0.01f);
    for (int i = 0; i < 200; ++i) {
        input().addScroll(-3);
        step();
    }
    EXPECT_NEAR(a.last->position().y, 0.0f, 0.01f) << "stops at the last element";
    for (int i = 0; i < 400; ++i) {
        input().addScroll(3);
        step();
    }
    EXPECT_FLOAT_EQ(pageTop(a), 720.0f) << "and back up to the top";
}

// Without a pointer: Down reads the page a few lines at a time rather than jumping past the
// text, reaches the buttons below it whole on screen, Page Down / Page Up turn nearly a whole
// screen, and Up comes back to the title, whose ten presses pay the bonus as a finger's would.
// The page never leaves its limits.
TEST_F(AboutTest, KeysReadThePageReachItsButtonsAndComeBackToTheHiddenOne) {
    about& a = visit();
    auto focusedName = [] {
        Selectable* s = UiSystem::instance().focused();
        return s ? s->gameObject()->name() : std::string();
    };
    auto key = [&](Key k, int settle = 40) {
        input().pressKey(k);
        input().releaseKey(k);
        for (int i = 0; i < settle; ++i) {
            step();
            ASSERT_GE(pageTop(a), 720.0f - 0.01f);
            ASSERT_LE(a.last->position().y, 0.01f);
        }
    };
    key(Key::Down);
    ASSERT_EQ(focusedName(), "zorv") << "the first key shows the focus, on the title";
    key(Key::Down);
    EXPECT_NEAR(pageTop(a), 720.0f + 120.0f, 0.5f) << "one arrow reads on by 120 units";

    int presses = 1;
    while (focusedName() != "donate1" && presses < 30) {
        key(Key::GamepadDown);  // the d-pad reads as the arrows do
        ++presses;
    }
    ASSERT_EQ(focusedName(), "donate1");
    EXPECT_GT(presses, 4) << "the text came before the buttons";
    PixelRect r;
    ASSERT_TRUE(uiScreenRect(a.donate1->gameObject(), &r));
    EXPECT_GE(r.y0, 0.0f);
    EXPECT_LE(r.y1, 620.0f) << "whole, below the top bar";
    key(Key::Down);
    EXPECT_EQ(focusedName(), "creditsB");
    for (int i = 0; i < 4; ++i) key(Key::Down);
    EXPECT_NEAR(a.last->position().y, 0.0f, 0.01f) << "on to the page's end";

    key(Key::PageUp);
    const float afterPage = pageTop(a);
    key(Key::PageDown);
    EXPECT_NEAR(a.last->position().y, 0.0f, 0.01f);
    EXPECT_NEAR(pageTop(a) - afterPage, 620.0f * 0.85f, 1.0f) << "a page is most of the view";

    presses = 0;
    while (!(focusedName() == "zorv" && pageTop(a) < 720.5f) && presses < 40) {
        key(Key::Up);
        ++presses;
    }
    EXPECT_EQ(focusedName(), "zorv");
    EXPECT_NEAR(pageTop(a), 720.0f, 0.5f);
    for (int i = 0; i < 10; ++i) key(Key::Return, 2);
    EXPECT_EQ(prefs().getInt("coin"), 3200);
}

TEST_F(AboutTest, WithoutASavedHeightTheScreenHeightIsTheTopLimit) {
    prefs().deleteKey("res_y");
    about& a = visit();
    EXPECT_EQ(a.y, input().screenHeight());
    drag(500, 100);
    EXPECT_FLOAT_EQ(pageTop(a), static_cast<float>(input().screenHeight()));
}

TEST_F(AboutTest, BackAndHeldEscapeLeaveForTheMainMenu) {
    about& a = visit();
    a.back->click();
    step();
    EXPECT_EQ(sceneBuildIndex(), 0);

    visit();
    input().pressKey(Key::Escape);
    step();
    EXPECT_EQ(engine().loadHistory().back().name, "main_menu");
    input().releaseKey(Key::Escape);
}

// Both support buttons open the share card (worded for each), whose note counts the levels
// this player has won; "copy" puts exactly that note on the clipboard and "close" hides it.
TEST_F(AboutTest, RateAndTellAFriendOpenTheShareCardWhoseNoteCopies) {
    prefs().setInt("complete1", 1);
    prefs().setInt("complete7", 1);
    setClipboardText("");
    about& a = visit();
    ASSERT_NE(a.sharePanel, nullptr);
    EXPECT_FALSE(a.sharePanel->activeSelf());
    for (auto [button, title] : {std::pair{a.donate1, "rate the game"}, std::pair{a.donate2, "tell a friend"}}) {
        button->click();
        step();
        EXPECT_TRUE(a.sharePanel->activeSelf()) << title;
        EXPECT_EQ(a.shareTitle->text, title);
        EXPECT_NE(a.shareNote->text.find("2 of 60 levels"), std::string::npos) << a.shareNote->text;
        EXPECT_FALSE(a.copied->gameObject()->activeSelf());
        a.copyB->click();
        step();
        EXPECT_EQ(clipboardText(), a.shareNote->text);
        EXPECT_TRUE(a.copied->gameObject()->activeSelf());
        a.closeShareB->click();
        step();
        EXPECT_FALSE(a.sharePanel->activeSelf());
        setClipboardText("");
    }
    EXPECT_EQ(sceneName(), "about");
}

TEST_F(AboutTest, CreditsOnlyLeadBack) {
    engine().loadSceneNow("credits");
    step();
    credits* c = find("credits")->getComponent<credits>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->back, nullptr);
    c->back->click();
    step();
    EXPECT_EQ(sceneBuildIndex(), 0);

    engine().loadSceneNow("credits");
    step();
    input().pressKey(Key::Escape);
    step();
    EXPECT_EQ(engine().loadHistory().back().name, "main_menu");
    input().releaseKey(Key::Escape);
}

}  // namespace

namespace {

// A 12 ms Escape tap (pressed and released between two frames) still leaves the screens
// that look for a held Escape, at 60 and 144 frames a second.
TEST_F(AboutTest, QuickEscapeTapLeavesEveryScreenThatWaitsForAHeldEscape) {
    for (const char* screen : {"settings", "about", "stats", "credits"}) {
        for (float dt : {1.0f / 60, 1.0f / 144}) {
            SCOPED_TRACE(testing::Message() << screen << " at " << dt << " s frames");
            engine().loadSceneNow(screen);
            step();
            ASSERT_EQ(sceneName(), screen);
            input().pressKey(Key::Escape);
            input().releaseKey(Key::Escape);
            frames(1, dt);
            frames(1, dt);
            EXPECT_EQ(sceneName(), "main_menu");
        }
    }
}

}  // namespace
