// The multiplayer screen on the shipped scene "multi": toggles saved at once, the find button
// and its hint, the markers at set-up, the mode mask, back.
#include <gtest/gtest.h>

#include <string>

#include "multiplayer/multiplayer.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {
// The order is that of the mask: kModes[k] is character k of getModeMask(), so "dark", at index 4,
// is the fifth digit.
const char* const kModes[7] = {"hard", "pillar", "wall", "invis", "dark", "spin", "inverse"};

class MultiScreenTest : public test::EngineTest {
protected:
    // The frame after the load lets the screen set itself up from the saved values before a test
    // reads it.
    void visit() {
        engine().loadSceneNow("multi");
        frames(1);
    }
    // Press and release land in the same frame, at the centre of the element's screen rectangle. A
    // failed ASSERT here leaves this helper, not the calling test, which carries on with the
    // failure recorded.
    void tap(const std::string& name) {
        PixelRect r;
        ASSERT_TRUE(uiScreenRect(find(name), &r)) << name;
        input().pointerPress(r.centre());
        input().pointerRelease(r.centre());
        frames(1);
    }
    bool markerShown(const std::string& mode) { return find(mode + " marker")->activeSelf(); }
    bool findEnabled() { return find("find")->getComponent<Button>()->interactable; }
    bool hintShown() { return find("find hint")->activeSelf(); }
};
}  // namespace

TEST_F(MultiScreenTest, TogglesSaveAtOnceAndFindNeedsFourModes) {
    visit();
    EXPECT_EQ(multiplayer::getModeMask(), "0000000");
    // Selects hard, pillar and wall, one short of the four that enable the button.
    for (int k = 0; k < 3; ++k) tap(kModes[k]);
    EXPECT_EQ(prefs().getInt("multi_wall"), 1);
    EXPECT_TRUE(markerShown("wall"));
    EXPECT_FALSE(findEnabled());
    EXPECT_TRUE(hintShown());
    // The fourth mode is the last digit, so the mask goes from 1110000 to 1110001.
    tap("inverse");
    EXPECT_EQ(multiplayer::getModeMask(), "1110001");
    EXPECT_TRUE(findEnabled());
    EXPECT_FALSE(hintShown());
    // Off again: saved at once, back under four.
    tap("hard");
    EXPECT_EQ(prefs().getInt("multi_hard"), 0);
    EXPECT_FALSE(markerShown("hard"));
    EXPECT_FALSE(findEnabled());
    // The choice outlives the screen.
    visit();
    EXPECT_EQ(multiplayer::getModeMask(), "0110001");
    EXPECT_TRUE(markerShown("pillar"));
    EXPECT_FALSE(markerShown("hard"));
}

TEST_F(MultiScreenTest, AStrayValueIsNotCountedAndOneClickClearsIt) {
    // The store is filled before the scene loads, so the screen meets the 2 at set-up. The mask
    // shows the digit as stored, while the count takes just the values equal to 1: 1110200 counts
    // as 3.
    prefs().setInt("multi_dark", 2);
    for (const char* m : {"hard", "pillar", "wall"}) prefs().setInt(std::string("multi_") + m, 1);
    visit();
    EXPECT_FALSE(markerShown("dark"));
    EXPECT_EQ(multiplayer::selectedCount(), 3);
    EXPECT_EQ(multiplayer::getModeMask(), "1110200");
    EXPECT_FALSE(findEnabled());
    // The first click turns 2 into 0 rather than 1. The second sets 1, which makes four modes and
    // enables the button.
    tap("dark");
    EXPECT_EQ(prefs().getInt("multi_dark"), 0);
    EXPECT_FALSE(markerShown("dark"));
    tap("dark");
    EXPECT_EQ(prefs().getInt("multi_dark"), 1);
    EXPECT_TRUE(markerShown("dark"));
    EXPECT_TRUE(findEnabled());
}

TEST_F(MultiScreenTest, BackOpensTheModeSelection) {
    visit();
    tap("back");
    // The frame run inside tap() is enough for the scene change to finish.
    EXPECT_EQ(sceneName(), "mode_select");
}
