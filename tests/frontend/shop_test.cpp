// The shop on the shipped scenes: the hub's ways out, skin and trail purchases (paid, selected,
// refused with the coin pulse), free selection, the trail list's drag, glide, wheel and limits,
// the preview run, and the skin and trail the ball then wears in a level.
#include <gtest/gtest.h>

#include "frontend/preview_run.h"
#include "frontend/shop.h"
#include "frontend/skins.h"
#include "frontend/trails.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "run/ball_script.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Plays the shop, skins and trails scenes by clicks, drags, wheel and keys, then compares the
// store with the buttons and marks shown. Ownership is kept in have and haveTrail plus an index,
// the choice in skin and trail, and prices come off coin; the ball in a level is dressed from the
// same choice keys. A click on a buy or use button changes the store at once, while a scene change
// or pointer, wheel and key input takes effect on the next step().
class ShopTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefs().setInt("res_y", 720);  // as the main menu saves it on the test screen
        // Skin 0 and trail 0 are owned from the start. With no choice saved, getInt gives 0, so
        // they are the selected ones too.
        prefs().setInt("have0", 1);
        prefs().setInt("haveTrail0", 1);
    }
    template <class T>
    T& visit(const char* scene) {
        engine().loadSceneNow(scene);
        step();
        // Works only for scenes that hold an object with the scene's own name carrying T, as shop,
        // skins and trails do.
        return *find(scene)->getComponent<T>();
    }
    // Counts hidden parents as well as the object itself. Null reads as not shown, so an unbound
    // field fails an EXPECT_TRUE instead of crashing the test.
    static bool shown(Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool shown(GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(ShopTest, TheHubLeadsToEachScreenAndBack) {
    const std::pair<const char*, std::string> ways[] = {
        {"skinsB", "skins"}, {"trailsB", "trails"}, {"coinB", "get coin"}, {"back", "main_menu"}};
    for (const auto& [button, scene] : ways) {
        shop& s = visit<shop>("shop");
        // The std::string on the right makes == compare the text; two plain const char pointers
        // would be compared by address.
        Button* b = button == std::string("skinsB")    ? s.skinsB
                    : button == std::string("trailsB") ? s.trailsB
                    : button == std::string("coinB")   ? s.coinB
                                                       : s.back;
        b->click();
        step();
        EXPECT_EQ(sceneName(), scene) << button;
    }
    prefs().setInt("coin", 321);
    EXPECT_EQ(visit<shop>("shop").coinText->text, "321");
    input().pressKey(Key::Escape);
    step();
    EXPECT_EQ(sceneName(), "main_menu");
}

TEST_F(ShopTest, ASkinTooDearPulsesTheCounterAndOneJustAffordableIsBoughtAndWorn) {
    // One coin short of the price of 50.
    prefs().setInt("coin", 49);
    skins& s = visit<skins>("skins");
    ASSERT_EQ(s.P.size(), 12u);
    EXPECT_EQ(s.CoinText->fontSize, 40);
    s.P[1]->click();
    EXPECT_EQ(prefs().getInt("coin"), 49);
    EXPECT_EQ(prefs().getInt("have1"), 0);
    int peak = 0;
    // The size moves by 4 a frame: 40 to 56 after four frames, 72 after eight, then back to 40
    // after sixteen. At f == 3 it is the first size past 55, as the third frame only reached 52.
    for (int f = 0; f < 16; ++f) {
        step();
        peak = std::max(peak, s.CoinText->fontSize);
        if (f == 3) {
            EXPECT_EQ(s.CoinText->fontSize, 56);
            EXPECT_NEAR(s.CoinText->color.g, s.coin2.g, 1e-4f) << "fully tinted from 55 on";
        }
    }
    EXPECT_EQ(peak, 72);
    EXPECT_EQ(s.CoinText->fontSize, 40) << "grows for 8 frames, shrinks for 8";
    EXPECT_EQ(s.coinState, 0);

    // Changed while the screen is open: the purchase must go by the stored amount at the moment of
    // the click, not by what was read on entry.
    prefs().setInt("coin", 50);
    s.P[1]->click();
    EXPECT_EQ(prefs().getInt("coin"), 0);
    EXPECT_EQ(prefs().getInt("have1"), 1);
    EXPECT_EQ(prefs().getInt("skin"), 1);
    // No step() in between, so the purchase itself updates the label; the trails screen below does
    // it on its next frame.
    EXPECT_EQ(s.CoinText->text, "0");
    EXPECT_FALSE(shown(s.P[1]));
    EXPECT_TRUE(shown(s.U[1]));
    EXPECT_TRUE(shown(s.T[1]));
    EXPECT_FALSE(shown(s.T[0])) << "the mark moved";

    // A later visit shows the skin owned and selected.
    skins& again = visit<skins>("skins");
    EXPECT_FALSE(shown(again.P[1]));
    EXPECT_TRUE(shown(again.U[1]));
    EXPECT_TRUE(shown(again.T[1]));
    EXPECT_FALSE(shown(again.U[2]));
}

TEST_F(ShopTest, UsingAnOwnedSkinMovesTheMarkForFree) {
    prefs().setInt("coin", 7);
    prefs().setInt("have3", 1);
    prefs().setInt("have5", 1);
    prefs().setInt("skin", 5);
    // Skin 5 is selected and 3 is merely owned, so the click has to move the mark and leave the
    // coins alone.
    skins& s = visit<skins>("skins");
    EXPECT_TRUE(shown(s.T[5]));
    s.U[3]->click();
    EXPECT_EQ(prefs().getInt("skin"), 3);
    EXPECT_EQ(prefs().getInt("coin"), 7);
    EXPECT_TRUE(shown(s.T[3]));
    EXPECT_FALSE(shown(s.T[5]));
}

TEST_F(ShopTest, ATrailCostsWhatItsLabelSaysAndIsSelected) {
    prefs().setInt("coin", 99);
    trails& t = visit<trails>("trails");
    ASSERT_GE(t.buy.size(), 8u);
    const std::string price = t.buy[1]->gameObject()->children()[0]->getComponent<Text>()->text;
    // The amounts 99 and 130 used in this test are chosen around this price, so a changed label
    // stops the test here.
    ASSERT_EQ(price, "100");
    EXPECT_TRUE(shown(t.tick[0]));
    EXPECT_FALSE(shown(t.use[1]));
    t.buy[1]->click();
    // 1 means the refused-purchase pulse has started; the counter goes back to 0 when it ends.
    EXPECT_EQ(t.coinState, 1);
    EXPECT_EQ(prefs().getInt("haveTrail1"), 0);

    prefs().setInt("coin", 130);
    t.buy[1]->click();
    EXPECT_EQ(prefs().getInt("coin"), 30);
    EXPECT_EQ(prefs().getInt("haveTrail1"), 1);
    EXPECT_EQ(prefs().getInt("trail"), 1);
    EXPECT_TRUE(shown(t.use[1]));
    EXPECT_FALSE(shown(t.buy[1]));
    EXPECT_TRUE(shown(t.tick[1]));
    EXPECT_FALSE(shown(t.tick[0]));
    // The coin label is refreshed by the screen's frame, so 130 - 100 = 30 appears only after this
    // step.
    step();
    EXPECT_EQ(t.coinText->text, "30");

    t.use[0]->click();
    EXPECT_EQ(prefs().getInt("trail"), 0);
    EXPECT_EQ(prefs().getInt("coin"), 30);
    EXPECT_TRUE(shown(t.tick[0]));
    EXPECT_FALSE(shown(t.tick[1]));
}

TEST_F(ShopTest, TheTrailListGlidesAfterADragAndKeepsWithinItsLimits) {
    trails& t = visit<trails>("trails");
    // Screen y grows upwards on a 720-high screen, so 720 is the list at its top and larger values
    // mean it has scrolled up.
    auto top = [&] { return t.trailsParent->position().y; };
    EXPECT_FLOAT_EQ(top(), 720.0f);
    // Dragging down at the top does nothing.
    input().pointerPress({640, 400});
    step();
    input().pointerMove({640, 200});
    step();
    input().pointerRelease({640, 200});
    // Extra frames, so that a glide left over from the refused drag would show.
    for (int i = 0; i < 20; ++i) step();
    EXPECT_FLOAT_EQ(top(), 720.0f);

    // Up by 100 in one frame: followed, then 95 % of it each frame after release.
    input().pointerPress({640, 200});
    step();
    input().pointerMove({640, 300});
    step();
    EXPECT_NEAR(top(), 820.0f, 0.01f);
    input().pointerRelease({640, 300});
    // The glide starts from the last frame's move of 100 and keeps 95 % of it each frame: 95 here,
    // then 95 * 0.95 = 90.25, for 1005.25 in all.
    step();
    EXPECT_NEAR(top(), 820.0f + 95.0f, 0.01f);
    step();
    EXPECT_NEAR(top(), 820.0f + 95.0f + 90.25f, 0.01f);

    // Far up: the bottom element rests on the screen's bottom edge.
    for (int k = 0; k < 8; ++k) {
        input().pointerPress({640, 50});
        step();
        input().pointerMove({640, 650});
        step();
        input().pointerRelease({640, 650});
        step();
    }
    // After 200 frames a glide has shrunk to 0.95^200, about 0.00004 of its first speed, so the
    // list is at rest when it is measured.
    for (int i = 0; i < 200; ++i) step();
    EXPECT_NEAR(t.last->position().y, 0.0f, 0.01f);
    EXPECT_GT(top(), 720.0f + 300.0f) << "the list is taller than the screen";

    // The wheel turned up brings the list back down, and it stops at the top.
    const float bottom = top();
    input().addScroll(1);
    step();
    // One notch moves the list by the whole step within its first frame.
    EXPECT_NEAR(top(), bottom - trails::kWheelStep, 0.01f);
    for (int k = 0; k < 40; ++k) {
        input().addScroll(1);
        step();
    }
    for (int i = 0; i < 200; ++i) step();
    EXPECT_FLOAT_EQ(top(), 720.0f);
}

// Down walks the focus down the trail rows, into those below the screen: the list follows so
// that the focused button is whole under the top bar, within the list's limits, and Enter
// buys from the last row as a tap would.
TEST_F(ShopTest, TheKeysWalkTheTrailListAndItFollowsTheFocus) {
    prefs().setInt("coin", 5000);
    trails& t = visit<trails>("trails");
    auto focused = [] { return UiSystem::instance().focused(); };
    // Presses and releases before the first frame, so it acts as one short tap. The 40 frames let
    // the list catch up with the focus, and both limits are checked on each of them. A failed
    // ASSERT leaves only this lambda, not the test.
    auto key = [&](Key k) {
        input().pressKey(k);
        input().releaseKey(k);
        for (int i = 0; i < 40; ++i) {
            step();
            ASSERT_GE(t.trailsParent->position().y, 720.0f - 0.01f);
            ASSERT_LE(t.last->position().y, 0.01f);
        }
    };
    key(Key::Down);
    ASSERT_NE(focused(), nullptr);
    const size_t rows = t.buy.size();
    // The bound of two more than the row count ends the walk if the focus gets stuck; the ASSERT
    // after the loop then reports it.
    for (size_t i = 0; i < rows + 2 && focused() != t.buy.back(); ++i) {
        // Down runs along the watch buttons, so in the last row Right is needed to reach its buy
        // button.
        key(focused() == t.watch.back() ? Key::Right : Key::Down);
        PixelRect r;
        ASSERT_TRUE(uiScreenRect(focused()->gameObject(), &r));
        EXPECT_GE(r.y0, 0.0f) << focused()->gameObject()->name();
        // The top 100 of the 720 belong to the bar, so a button must end at 620 or lower to be
        // fully visible.
        EXPECT_LE(r.y1, 620.0f) << focused()->gameObject()->name();
    }
    ASSERT_EQ(focused(), t.buy.back()) << "the last row is reached";
    EXPECT_GT(t.trailsParent->position().y, 720.0f + 300.0f);
    key(Key::Return);
    EXPECT_EQ(prefs().getInt("haveTrail" + std::to_string(rows - 1)), 1);
}

TEST_F(ShopTest, WatchingATrailRunsThePreviewWithIt) {
    trails& t = visit<trails>("trails");
    ASSERT_TRUE(t.watch[4]);
    t.watch[4]->click();
    step();
    ASSERT_EQ(sceneName(), "previewLevel");
    EXPECT_EQ(prefs().getInt("previewTrail"), 4);
    step();
    auto* ball = find("ball")->getComponent<ball_script>();
    ASSERT_TRUE(ball->trail);
    // rfind with position 0 tests for a prefix, so the name may have more text after trail_aurora.
    EXPECT_EQ(ball->trail->name().rfind("trail_aurora", 0), 0u) << ball->trail->name();
    auto& run = *find("preview")->getComponent<preview_run>();
    EXPECT_EQ(find("preview name")->getComponent<Text>()->text, "aurora");
    float furthest = 0;
    bool looped = false;
    float last = ball->gameObject()->position().x;
    for (int i = 0; i < 60 * 12; ++i) {
        step();
        const float x = ball->gameObject()->position().x;
        furthest = std::max(furthest, x);
        // The ball runs towards larger x, so a drop of more than 10 within one frame can only be
        // the jump back to the start.
        looped |= x < last - 10;
        last = x;
    }
    EXPECT_TRUE(ball->started) << "no tap needed";
    EXPECT_FALSE(ball->gameOver);
    EXPECT_TRUE(looped);
    EXPECT_LE(furthest, run.endX + 1);
    // The preview must leave the player's saved death count untouched.
    EXPECT_EQ(prefs().getInt("deaths"), 0);
    input().pressKey(Key::Escape);
    step();
    EXPECT_EQ(sceneName(), "trails");
}

TEST_F(ShopTest, TheBallWearsTheSelectedSkinAndTrailAndRolls) {
    prefs().setInt("skin", 7);
    prefs().setInt("trail", 4);
    engine().loadSceneNow(1);
    step();
    GameObject* ball = find("ball");
    GameObject* look = find("ball look");
    ASSERT_TRUE(look);
    Material* worn = look->getComponent<MeshRenderer>()->material;
    Material* skin = materials().get("skin_magma");
    ASSERT_TRUE(worn && skin);
    // Textures are compared rather than material pointers, so the ball may wear a material of its
    // own.
    EXPECT_EQ(worn->texture, skin->texture);
    EXPECT_FALSE(worn->texture.empty());
    EXPECT_EQ(ball->getComponent<ball_script>()->trail->name().rfind("trail_aurora", 0), 0u);

    input().pressKey(Key::Space);
    step();
    input().releaseKey(Key::Space);
    const Quat before = look->rotation();
    for (int i = 0; i < 10; ++i) step();
    const Quat after = look->rotation();
    // Rolling about the z axis changes just z and w of the quaternion, so their combined change
    // measures the turn.
    EXPECT_GT(std::abs(before.z - after.z) + std::abs(before.w - after.w), 0.05f) << "the look turns as the ball runs";
}

}  // namespace
