// The local match: the find button draws an opponent, picks the common mode, builds the
// track, plays it with a ghost and ends on the result screen with the rank saved; without a
// common mode the screen says so and stays. The opponent's run is made by the real child
// process once; elsewhere a test opponent stands in, so that the flow is quick and exact.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "multiplayer/local_match.h"
#include "multiplayer/match_result.h"
#include "multiplayer/multiplayer.h"
#include "multiplayer/server_functions.h"
#include "platform/app/match_ghost.h"
#include "platform/app/match_tracks.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "run/ball_script.h"
#include "run/ghost_ball.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class ReadyOpponent : public OpponentJob {
public:
    explicit ReadyOpponent(GhostPath p) : p_(std::move(p)) {}
    std::optional<GhostPath> poll() override { return p_; }
    GhostPath p_;
};

// A ghost that runs straight along x from the ball's start to `toX` and ends as told.
GhostPath straightGhost(float toX, GhostPath::End end) {
    GhostPath p;
    for (float x = -8.84f; x < toX; x += 0.16f) p.at.push_back({x, 1.0f, 0.0f});
    p.end = end;
    return p;
}

const char* const kFour[4] = {"multi_hard", "multi_pillar", "multi_wall", "multi_invis"};

class LocalMatchTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        local_match::reset();
        saved_ = local_match::opponentMaker;
        for (const char* k : kFour) prefs().setInt(k, 1);
    }
    void TearDown() override {
        local_match::reset();
        local_match::opponentMaker = saved_;
        EngineTest::TearDown();
    }
    // A seed at which the drawn opponent shares a mode with the player (or shares none).
    uint64_t seedWhere(bool common) {
        for (uint64_t s = 1; s < 500; ++s) {
            gameRandom().setSeed(s);
            if (local_match::draw(multiplayer::getModeMask(), 1000).mode.empty() != common) return s;
        }
        ADD_FAILURE() << "no seed found";
        return 1;
    }
    void tap(const std::string& name) {
        PixelRect r;
        ASSERT_TRUE(uiScreenRect(find(name), &r)) << name;
        input().pointerPress(r.centre());
        input().pointerRelease(r.centre());
        frames(1);
    }
    std::string text(const std::string& name) { return find(name)->getComponent<Text>()->text; }
    local_match::OpponentMaker saved_;
};

}  // namespace

// find -> a track of the common mode -> the match scene with the ghost beside the ball ->
// the result screen with both distances -> the rank saved -> back to "multi", which shows it.
TEST_F(LocalMatchTest, FindRunsAMatchToTheResultAndSavesTheRank) {
    struct Case {
        float ghostTo;  // the ghost's run ends here: far past the player's first death, or at once
        bool playerWins;
    } const cases[] = {{60.0f, false}, {-8.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerWins ? "the player wins" : "the ghost wins");
        local_match::reset();
        prefs().setInt("multi_rank", 1000);
        local_match::opponentMaker = [&](const LocalMatch&) {
            return std::make_unique<ReadyOpponent>(straightGhost(c.ghostTo, GhostPath::End::death));
        };
        const uint64_t seed = seedWhere(true);
        engine().loadSceneNow("multi");
        frames(1);
        gameRandom().setSeed(seed);
        tap("find");
        ASSERT_TRUE(local_match::current().has_value());
        const LocalMatch m = *local_match::current();
        EXPECT_EQ(m.playerMask, "1111000");
        EXPECT_NE(m.mode, "");
        EXPECT_EQ(m.mode, server_functions::modes[static_cast<size_t>(
                                std::find(server_functions::modes.begin(), server_functions::modes.end(), m.mode) -
                                server_functions::modes.begin())]);
        EXPECT_NO_THROW(parseMatchTrack(engine().contentRoot(), m.track));
        EXPECT_EQ(m.track.size(), 3u + 3u * local_match::kSteps);
        frames(2);
        ASSERT_EQ(sceneName(), "match");
        ghost_ball* ghost = find("ghost")->getComponent<ghost_ball>();
        ASSERT_NE(ghost, nullptr);

        // The player taps once to start and never jumps: the first obstacle ends his run.
        input().pressKey(Key::Space);
        frames(2);
        input().releaseKey(Key::Space);
        for (int f = 0; f < 3000 && sceneName() == "match"; ++f) {
            frames(1);
            if (f == 30) {
                // Running beside the player, a little behind him on the track.
                EXPECT_NEAR(ghost->gameObject()->position().z, 0.9f, 1e-4f);
            }
        }
        ASSERT_EQ(sceneName(), "match_result");
        frames(1);
        const auto& r = local_match::lastResult();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->won, c.playerWins);
        EXPECT_GT(r->playerDistance, 1.0f);
        EXPECT_NEAR(r->ghostDistance, straightGhost(c.ghostTo, GhostPath::End::death).at.back().x + 9.0f, 0.01f);
        const int change = server_functions::rankChange(1000, m.opponentRank, c.playerWins);
        EXPECT_EQ(r->rankChange, change);
        EXPECT_EQ(prefs().getInt("multi_rank"), 1000 + change);
        const match_result::Words w = match_result::wordsFor(*r);
        EXPECT_EQ(text("result title"), c.playerWins ? "you win" : "the ghost wins");
        EXPECT_EQ(text("result you"), w.you);
        EXPECT_EQ(text("result ghost"), w.ghost);
        EXPECT_NE(text("result rank").find(std::to_string(1000 + change)), std::string::npos);
        tap("back");
        frames(1);
        ASSERT_EQ(sceneName(), "multi");
        EXPECT_EQ(text("rank"), "rank " + std::to_string(1000 + change));
    }
}

TEST_F(LocalMatchTest, WithoutACommonModeTheScreenSaysSoAndStays) {
    bool asked = false;
    local_match::opponentMaker = [&](const LocalMatch&) {
        asked = true;
        return std::make_unique<ReadyOpponent>(GhostPath{});
    };
    const uint64_t seed = seedWhere(false);
    engine().loadSceneNow("multi");
    frames(1);
    gameRandom().setSeed(seed);
    tap("find");
    frames(3);
    EXPECT_EQ(sceneName(), "multi");
    EXPECT_FALSE(asked);
    EXPECT_FALSE(local_match::current().has_value());
    EXPECT_EQ(text("find status"), multiplayer::kNoCommonMode);
    EXPECT_EQ(prefs().getInt("multi_rank"), 1000);
}

TEST_F(LocalMatchTest, AnOpponentThatCannotBeMadeLeavesThePlayerOnTheScreen) {
    local_match::opponentMaker = [](const LocalMatch&) { return std::make_unique<ReadyOpponent>(GhostPath{}); };
    const uint64_t seed = seedWhere(true);
    engine().loadSceneNow("multi");
    frames(1);
    gameRandom().setSeed(seed);
    tap("find");
    frames(3);
    EXPECT_EQ(sceneName(), "multi");
    EXPECT_EQ(text("find status"), multiplayer::kNoOpponent);
    EXPECT_TRUE(find("find")->getComponent<Button>()->interactable);
}

// Finishing both: the earlier one wins; equal distances short of the line are a draw.
TEST_F(LocalMatchTest, TheFurtherRunWinsAndAtTheLineTheEarlierOne) {
    struct Case {
        float player, ghost;
        bool playerFinished;
        int64_t playerSteps;
        GhostPath::End ghostEnd;
        size_t ghostSteps;
        bool won, draw;
    } const cases[] = {
        {40, 30, false, 300, GhostPath::End::death, 200, true, false},
        {30, 40, false, 300, GhostPath::End::death, 250, false, false},
        {30, 30.01f, false, 300, GhostPath::End::death, 250, false, true},
        {90, 90, true, 500, GhostPath::End::victory, 510, true, false},
        {90, 90, true, 520, GhostPath::End::victory, 510, false, false},
    };
    for (const Case& c : cases) {
        local_match::reset();
        prefs().setInt("multi_rank", 1500);
        gameRandom().setSeed(seedWhere(true));
        engine().loadSceneNow("multi");
        local_match::opponentMaker = [&](const LocalMatch&) {
            GhostPath p;
            p.at.assign(c.ghostSteps, Vec3{0, 1, 0});
            p.end = c.ghostEnd;
            return std::make_unique<ReadyOpponent>(p);
        };
        ASSERT_TRUE(local_match::find());
        local_match::poll();
        MatchResult r = local_match::finish(c.player, c.ghost, c.playerFinished, c.playerSteps);
        EXPECT_EQ(r.won, c.won) << c.player << " " << c.ghost;
        EXPECT_EQ(r.draw, c.draw) << c.player << " " << c.ghost;
        EXPECT_EQ(prefs().getInt("multi_rank"), 1500 + r.rankChange);
        if (c.draw) {
            EXPECT_EQ(r.rankChange, 0);
        }
    }
}

// The real opponent: `zorv --match-ghost` in a child process solves the track and plays it
// with a person's timing; its path starts at the ball and ends in a death or at the line.
TEST(LocalMatchOpponent, TheChildProcessMakesARunOfTheTrack) {
    engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
    LocalMatch m;
    m.track = "905003011019027";
    m.seed = 4;
    auto job = local_match::runInChildProcess(m, ZORV_BINARY);
    std::optional<GhostPath> p;
    for (int i = 0; i < 1200 && !(p = job->poll()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(p.has_value());
    ASSERT_FALSE(p->empty());
    EXPECT_NEAR(p->at.front().x, -9.0f, 0.5f);
    EXPECT_NE(p->end, GhostPath::End::left);
    EXPECT_GT(p->distance(), 5.0f);
}

// A person's timing: each tap moves by at most three steps, never to or before the start,
// never onto the tap before it; the same seed moves them the same way.
TEST(LocalMatchOpponent, HumanTimingStaysInOrderAndNearThePlan) {
    const std::vector<int64_t> plan = {11, 12, 40, 41, 90, 200, 203, 204, 205, 400};
    int moved = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        std::vector<int64_t> t = humanTiming(plan, 10, seed);
        ASSERT_EQ(t.size(), plan.size());
        EXPECT_EQ(t, humanTiming(plan, 10, seed));
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_GT(t[i], i == 0 ? 10 : t[i - 1]);
            moved += t[i] != plan[i];
            // Taps close together may push each other on; lone ones move three steps at most.
            if (i > 0 && plan[i] - plan[i - 1] > 6 && (i + 1 == plan.size() || plan[i + 1] - plan[i] > 6)) {
                EXPECT_LE(std::abs(t[i] - plan[i]), 3);
            }
        }
    }
    EXPECT_GT(moved, 0);
}
