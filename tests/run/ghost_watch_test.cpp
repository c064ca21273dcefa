// Ghosts and watching one's own runs: the path a recorded run carries, a ghost that replays
// it without touching the player's run, the best winning run kept for a level's ghost, and
// the "watch" button that plays the run just made on the side of the saved state and comes
// back to its panel exactly where the run ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/replay.h"
#include "platform/app/session.h"
#include "platform/app/solver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/ghost_path.h"
#include "platform/input/input.h"
#include "platform/input/run_watch.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "run/ghost_ball.h"
#include "support/level_content.h"

namespace fs = std::filesystem;
using namespace zorv;
using zorv::test::LevelContent;

TEST(GhostPathText, RoundTripsInsideAReplayAndSkipsWhatIsNotAPath) {
    GhostPath p;
    p.at = {{-8.84f, 1.0f, 0.0f}, {-8.68f, 1.02f, 0.0f}, {123.456f, -3.5f, 0.25f}};
    p.end = GhostPath::End::death;
    const std::string text = "# scene: level1\n# seed: 3\n11 key_down Space\n# path: 1 2\n# path: x y z\n" +
                             formatGhostPath(p) + "12 key_up Space\n";
    GhostPath q = readGhostPath(text);
    ASSERT_EQ(q.at.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(q.at[i].x, p.at[i].x);
        EXPECT_FLOAT_EQ(q.at[i].y, p.at[i].y);
        EXPECT_FLOAT_EQ(q.at[i].z, p.at[i].z);
    }
    EXPECT_EQ(q.end, GhostPath::End::death);
    EXPECT_NEAR(q.distance(), 123.456f + 8.84f, 1e-3f);
    // The input of such a file still plays: the path lines are comments to the driver.
    std::istringstream in(text);
    ScriptedInput si;
    si.parse(in, "t");
    EXPECT_EQ(si.events().size(), 2u);
    EXPECT_TRUE(readGhostPath("# scene: level1\n11 key_down Space\n").empty());
}

TEST(GhostPathText, TheRecorderKeepsThePathUntilTheRunEnds) {
    ReplayRecorder r;
    ReplayHeader h;
    h.scene = "level1";
    r.begin(h, 0, input());
    r.pathStep({1, 1, 0});
    r.pathStep({2, 1, 0});
    r.endPath(GhostPath::End::victory);
    r.pathStep({3, 1, 0});  // after the victory: not the run's any more
    GhostPath p = readGhostPath(r.end(100));
    ASSERT_EQ(p.at.size(), 2u);
    EXPECT_EQ(p.end, GhostPath::End::victory);
    r.begin(h, 100, input());
    EXPECT_TRUE(r.path().empty());
}

namespace {

struct BallEnd {
    float x = 0, y = 0;
    bool operator==(const BallEnd&) const = default;
};

class GhostAndWatch : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zorv-ghost-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        freshLaunch();
        engine().setRenderer(&renderer_);
        engine().setContentRoot(content_.root());
        engine().loadBuildList();
        SolveRequest rq;
        rq.scene = LevelContent::kLevel;
        rq.windowLimit = 1;
        rq.centre = false;
        SolveResult r = solveLevel(rq);
        ASSERT_TRUE(r.solved) << r.message;
        win_ = r.replay;
        winFrames_ = r.frames;
        freshLaunch();
    }
    void TearDown() override {
        engine().resetToEmptyScene("empty", -1);
        engine().setRenderer(nullptr);
        prefs().deleteAll();
        fs::remove_all(dir_);
    }
    static void freshLaunch() {
        engine().resetToEmptyScene("empty", -1);
        engine().templates().clear();
        materials().reset();
        ASSERT_TRUE(physics().reset());
        time() = Time{};
        input().reset();
        debugLog().clear();
        prefs().deleteAll();
        gameRandom().setSeed(1);
    }
    // The solver's winning input, frame by frame, with the ball after the last frame.
    BallEnd playWin(int frames, const std::function<void(int)>& eachFrame = {}) {
        std::istringstream in(win_);
        ScriptedInput si;
        si.parse(in, "win");
        for (int f = 0; f < frames; ++f) {
            si.apply(f, input());
            if (eachFrame) eachFrame(f);
            engine().frame(1.0f / 60.0f);
        }
        Vec3 p = find("ball")->position();
        return {p.x, p.y};
    }
    NullRenderer renderer_;
    LevelContent content_;
    fs::path dir_;
    std::string win_;
    int64_t winFrames_ = 0;
};

}  // namespace

// The ghost runs beside the ball through the level's obstacles and the player's run is the
// same to the bit with it and without it; with the setting off, or no best run, there is none.
TEST_F(GhostAndWatch, AGhostReplaysBesideThePlayerAndChangesNothingOfHisRun) {
    engine().loadSceneNow(LevelContent::kLevel);
    const BallEnd alone = playWin(static_cast<int>(winFrames_));
    const int coinsAlone = prefs().getInt("coin");

    // A ghost straight through the block at x 20: it has nothing to hit, and dies at x 36.
    GhostPath p;
    for (float x = 0.16f; x < 36; x += 0.16f) p.at.push_back({x, 0.5f, 0.0f});
    p.end = GhostPath::End::death;
    const std::string best = bestRunPath(dir_, LevelContent::kLevel).string();
    fs::create_directories(fs::path(best).parent_path());
    std::ofstream(best) << formatGhostPath(p);

    struct Case {
        int setting;
        bool file, ghost;
    } const cases[] = {{0, true, false}, {1, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        freshLaunch();
        prefs().setInt("ghost", c.setting);
        if (!c.file) fs::rename(best, best + ".away");
        engine().loadSceneNow(LevelContent::kLevel);
        ghost_ball* g = spawnBestRunGhost(dir_.string());
        if (!c.file) fs::rename(best + ".away", best);
        ASSERT_EQ(g != nullptr, c.ghost);
        if (!g) continue;
        EXPECT_EQ(g->gameObject()->getComponentInChildren<Collider>(true), nullptr);
        float seenX = 0, seenZ = 0;
        const BallEnd with = playWin(static_cast<int>(winFrames_), [&](int f) {
            if (f == 200) {
                seenX = g->gameObject()->position().x;
                seenZ = g->gameObject()->position().z;
            }
        });
        EXPECT_EQ(with, alone);
        EXPECT_EQ(prefs().getInt("coin"), coinsAlone);
        EXPECT_GT(seenX, 5.0f);
        EXPECT_FLOAT_EQ(seenZ, 0.9f);
        EXPECT_TRUE(g->finished()) << g->stepsRun() << " of " << p.at.size();
        // Its run ended in a death: it is gone from sight where it died.
        EXPECT_FALSE(g->gameObject()->children().front()->activeSelf());
    }
}

// A window session: win the level, press "watch" on the victory panel. The run plays again
// with the saved state it began with, writes nothing meanwhile, and ends where the live run
// ended, on the victory panel, with the player's saved state as it was; it can be watched
// again. The run was kept as the level's best, with its path.
TEST_F(GhostAndWatch, WatchPlaysTheRunJustMadeAndComesBackToThePanel) {
    Options o;
    o.scene = LevelContent::kLevel;
    o.contentDir = content_.root().string();
    o.dataDir = (dir_ / "data").string();
    o.seed = 1;
    Session s(o);
    s.start();
    prefs().setInt("lc1", 5);  // what the first completion pays
    std::istringstream in(win_);
    ScriptedInput si;
    si.parse(in, "win");
    for (int f = 0; f < winFrames_ + 20; ++f) {
        si.apply(f, input());
        s.runFrame(1.0f / 60.0f);
    }
    ASSERT_TRUE(find("Panel_victory")->activeSelf());
    const Vec3 end = find("ball")->position();
    const int coins = prefs().getInt("coin");
    const std::string progress = prefs().getString("s");
    ASSERT_GT(coins, 0);

    for (int watch = 0; watch < 2; ++watch) {
        SCOPED_TRACE(watch == 0 ? "first watch" : "again");
        Button* b = find("watch")->getComponent<Button>();
        s.runFrame(1.0f / 60.0f);
        ASSERT_TRUE(b->interactable);
        b->click();
        s.runFrame(1.0f / 60.0f);
        ASSERT_TRUE(s.watching());
        EXPECT_TRUE(prefs().writesHeld());
        s.runFrame(1.0f / 60.0f);
        EXPECT_FALSE(find("Panel_victory")->activeSelf());  // the level from its start
        int frames = 0;
        while (s.watching() && frames++ < 5000) s.runFrame(1.0f / 60.0f);
        EXPECT_FALSE(s.watching());
        EXPECT_FALSE(prefs().writesHeld());
        EXPECT_TRUE(find("Panel_victory")->activeSelf());
        const Vec3 again = find("ball")->position();
        EXPECT_EQ(again.x, end.x);
        EXPECT_EQ(again.y, end.y);
        EXPECT_EQ(prefs().getInt("coin"), coins);
        EXPECT_EQ(prefs().getString("s"), progress);
    }
    const fs::path best = bestRunPath(dir_ / "data", LevelContent::kLevel);
    ASSERT_TRUE(fs::exists(best));
    GhostPath p = readGhostPathFile(best.string());
    EXPECT_EQ(p.end, GhostPath::End::victory);
    EXPECT_NEAR(p.at.back().x, end.x, 0.5f);
}
