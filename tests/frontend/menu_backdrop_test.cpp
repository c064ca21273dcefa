// The main menu's backdrop on the shipped scene: the ball runs the track by itself (on the
// blocks' tops, over every gap, round again at the end), the camera comes along, and the
// pylons beat with the music unless flashes are off.
#include <gtest/gtest.h>

#include "frontend/menu_backdrop.h"
#include "platform/prefs/prefs.h"
#include "support/engine_fixture.h"

using namespace zorv;

class MenuBackdropTest : public test::EngineTest {
protected:
    menu_backdrop& open() {
        engine().loadSceneNow("main_menu");
        step();
        return *find("menu backdrop")->getComponent<menu_backdrop>();
    }
};

TEST_F(MenuBackdropTest, TheBallRunsTheTrackOnTopOfItAndStartsOver) {
    menu_backdrop& m = open();
    GameObject* ball = find("menu ball");
    // Flat on the first block (top 0), over the first gap higher than either top, on the raised
    // third block (top 0.5).
    EXPECT_FLOAT_EQ(m.heightAt(-3), 0.5f);
    EXPECT_GT(m.heightAt(0.5f), 1.4f);
    EXPECT_FLOAT_EQ(m.heightAt(11), 1.0f);
    EXPECT_FLOAT_EQ(m.heightAt(18), 0.5f);
    const float x0 = ball->position().x;
    const Vec3 cam0 = find("Main Camera")->position();
    frames(60);
    EXPECT_NEAR(ball->position().x - x0, m.speed, 0.05f) << "one second at its speed";
    EXPECT_GT(find("Main Camera")->position().x, cam0.x) << "the camera comes along";
    float lowest = 1e9f, highest = -1e9f, last = ball->position().x;
    bool wrapped = false;
    for (int i = 0; i < 60 * 20; ++i) {
        frames(1);
        const Vec3 p = ball->position();
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        wrapped |= p.x < last;
        last = p.x;
    }
    EXPECT_TRUE(wrapped) << "back to the start after the far end";
    EXPECT_GE(lowest, 0.5f - 1e-4f) << "never sinks into a block";
    EXPECT_GT(highest, 1.9f) << "hops";
}

TEST_F(MenuBackdropTest, PylonsBeatWithTheMusicUnlessFlashesAreOff) {
    menu_backdrop& m = open();
    EXPECT_FLOAT_EQ(m.beat(0), 1);
    EXPECT_LT(m.beat(0.3), 0.2f);
    EXPECT_FLOAT_EQ(m.beat(0.6), 1) << "100 beats a minute";
    GameObject* pylon = find("menu pylon 0");
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lo = std::min(lo, pylon->localScale().y);
        hi = std::max(hi, pylon->localScale().y);
    }
    EXPECT_GT(hi, lo * 1.05f);
    prefs().setInt("flashes", 0);
    open();
    pylon = find("menu pylon 0");
    const float rest = pylon->localScale().y;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(pylon->localScale().y, rest);
    }
}
