// The victory panel tells the run: its time, the attempt it was since the level was opened,
// and the level's best time, which a faster win replaces (saved as "best_time"+i, in steps).
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/saved_keys.h"
#include "platform/app/replay.h"
#include "platform/core/random.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "run/levelsUI.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace zorv;

namespace {

class VictoryStatsTest : public test::EngineTest {
protected:
    // Plays level 1's stored run from a fresh load of the level until its victory.
    int winLevel1() {
        engine().loadSceneNow(1);
        ball_script::victory = false;  // the last win's flag; the ball's set-up clears it too
        const fs::path file = fs::path(ZORV_SOURCE_DIR) / "content" / "replays" / "level1.txt";
        ScriptedInput in;
        in.parseFile(file.string());
        const ReplayHeader h = readReplayHeader(in, file.string());
        gameRandom().setSeed(h.seed.value_or(1));
        for (int64_t f = 0; f < h.frames.value_or(2000) + 200 && !ball_script::victory; ++f) {
            in.apply(f, input());
            engine().frame(h.frameDt.value_or(1.0f / 60.0f));
        }
        EXPECT_TRUE(ball_script::victory);
        frames(2);
        return find("ball")->getComponent<ball_script>()->runSteps;
    }
    std::string text(const char* name) { return find(name)->getComponent<Text>()->text; }
};

}  // namespace

TEST_F(VictoryStatsTest, ThePanelTellsTimeAttemptAndBestAndAFasterWinIsTheNewBest) {
    engine().loadSceneNow(0);  // the menu seeds the level rewards
    frames(2);
    // Two loads of level 1 before the winning one: the win is the third attempt.
    engine().loadSceneNow(1);
    frames(2);
    engine().loadSceneNow(1);
    frames(2);
    const int steps = winLevel1();
    ASSERT_GT(steps, 100);
    EXPECT_EQ(keys::best_time(1).get(), steps);
    char want[64];
    std::snprintf(want, sizeof want, "time %.2f s   attempt 3", steps * 0.02);
    EXPECT_EQ(text("runText"), want);
    EXPECT_EQ(text("bestText"), "first win: that is your best");

    // A slower best on record: this win replaces it and says so.
    keys::best_time(1).set(steps + 50);
    winLevel1();
    EXPECT_EQ(keys::best_time(1).get(), steps);
    EXPECT_EQ(text("bestText").rfind("new best!", 0), 0u) << text("bestText");
    // A faster best on record stays, and is shown.
    keys::best_time(1).set(steps - 10);
    winLevel1();
    EXPECT_EQ(keys::best_time(1).get(), steps - 10);
    std::snprintf(want, sizeof want, "best %.2f s", (steps - 10) * 0.02);
    EXPECT_EQ(text("bestText"), want);
}
