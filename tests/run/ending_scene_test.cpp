// The shipped closing scene: what it shows of the player's game, the credits roll and the
// camera glide in time with the ending's clock, and the way back to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "frontend/saved_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "run/ending.h"
#include "run/ending_roll.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class EndingScene : public test::EngineTest {
protected:
    std::string text(const char* name) { return find(name)->getComponent<Text>()->text; }
    float textAlpha(const char* name) { return find(name)->getComponent<Text>()->color.a; }
    float imageAlpha(const char* name) { return find(name)->getComponent<UiImage>()->color.a; }
};

}  // namespace

TEST_F(EndingScene, ShowsThePlayersTotalsAndRollsTheCreditsOverTheTrack) {
    // 57 of 60 completed (one position of the string is past the levels), 12 deaths.
    std::string s(100, '7');
    for (int i = 1; i <= 57; ++i) s[static_cast<size_t>(i)] = '2';
    keys::progress.set(s);
    keys::death(5).set(7);  // the statistics screen's count: the levels' own counters
    keys::death(12).set(5);
    keys::coin.set(5310);
    keys::musicV.set(0.8f);
    engine().loadSceneNow("ending");
    step();  // the set-ups
    EXPECT_EQ(text("levelsT"), "57 / 60");
    EXPECT_EQ(text("deathsT"), "12");
    EXPECT_EQ(text("coinsT"), "5310");
    EXPECT_EQ(text("coin text"), "5310");
    EXPECT_EQ(textAlpha("levelsT"), 0);
    EXPECT_EQ(textAlpha("play label"), 0);

    GameObject* cam = find("Main Camera");
    GameObject* roll = find("credits roll");
    const float camX = cam->position().x;
    const float rollY = roll->getComponent<UiRect>()->offset.y;
    step(399);
    EXPECT_GT(cam->position().x, camX + 7);
    EXPECT_GT(roll->getComponent<UiRect>()->offset.y, rollY + 300);
    EXPECT_TRUE(find("music")->getComponent<AudioSource>()->isPlaying());

    // By the picture (clock 8) the whole roll has left the top of the screen, so the
    // totals come up on a clear screen.
    step(395);  // clock 7.95
    for (GameObject* line : roll->children())
        EXPECT_GT(line->getComponent<UiRect>()->screenRect().y0, 720) << line->name();
    EXPECT_EQ(imageAlpha("picture"), 0);

    step(815);  // clock 16.1: picture and totals up, the buttons nearly so
    EXPECT_GT(imageAlpha("picture"), 0.99f);
    EXPECT_FLOAT_EQ(textAlpha("levelsT"), 1);
    EXPECT_FLOAT_EQ(textAlpha("ending title"), 1);
    EXPECT_NEAR(textAlpha("play label"), imageAlpha("play"), 1e-4);
    EXPECT_GT(textAlpha("play label"), 0.6f);
    EXPECT_EQ(sceneName(), "ending");

    step(100);
    EXPECT_EQ(sceneName(), "main_menu");
}

TEST(EndingRoll, FadeRunsFromZeroToOneOverItsLength) {
    const struct {
        float clock, from, length, alpha;
    } cases[] = {{7.9f, 8, 6, 0}, {8, 8, 6, 0}, {11, 8, 6, 0.5f}, {14, 8, 6, 1}, {16, 8, 6, 1}, {15.5f, 14, 3, 0.5f}};
    for (const auto& k : cases) EXPECT_NEAR(ending_roll::fade(k.clock, k.from, k.length), k.alpha, 1e-6) << k.clock;
}
