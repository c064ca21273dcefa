// The solver on a small level: it finds the jump, its answer wins in a fresh launch of the
// headless driver (as a replay and as a plain --input file), the windows it reports are
// where the jump can go and no further, and a level with no way through is reported as such.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/replay.h"
#include "platform/app/replay_check.h"
#include "platform/app/solver.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/renderer.h"
#include "support/level_content.h"

namespace fs = std::filesystem;
using namespace zorv;
using zorv::test::LevelContent;

namespace {

class Solver : public ::testing::Test {
protected:
    void SetUp() override {
        engine().setRenderer(&renderer_);
        engine().setContentRoot(content_.root());
        engine().loadBuildList();
        rq_.buildIndex = 1;
        rq_.verifyBinary = ZORV_BINARY;
        rq_.budgetSeconds = 30;
    }
    void TearDown() override {
        engine().resetToEmptyScene("empty", -1);
        engine().setRenderer(nullptr);
    }
    NullRenderer renderer_;
    LevelContent content_;
    SolveRequest rq_;
};

std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace

TEST_F(Solver, FindsTheJumpAndTheHeadlessDriverAgreesBitForBit) {
    SolveResult r = solveLevel(rq_);
    ASSERT_TRUE(r.solved) << describeSolution(r, rq_.fixedDt);
    EXPECT_TRUE(r.verified);
    EXPECT_EQ(r.scene, LevelContent::kLevel);
    EXPECT_EQ(r.buildIndex, 1);
    ASSERT_GE(r.jumpSteps.size(), 1u);
    ASSERT_EQ(r.windows.size(), r.jumpSteps.size() + 1);
    EXPECT_EQ(r.windows[0].what, "start");
    for (const DecisionWindow& w : r.windows) {
        EXPECT_LE(w.earliest, w.step) << w.what;
        EXPECT_GE(w.latest, w.step) << w.what;
    }
    ASSERT_NE(r.narrowest(), nullptr);
    EXPECT_NE(describeSolution(r, rq_.fixedDt).find("narrowest window: " + std::to_string(r.narrowest()->width())),
              std::string::npos);

    // The replay: its header, and nothing but Space presses and releases.
    std::istringstream text(r.replay);
    ScriptedInput in;
    in.parse(text, "solved.txt");
    ReplayHeader h = readReplayHeader(in, "solved.txt");
    EXPECT_EQ(h.scene, LevelContent::kLevel);
    EXPECT_EQ(h.seed, 1u);
    EXPECT_EQ(h.frames, r.frames);
    ASSERT_EQ(in.events().size(), 2 * (r.jumpSteps.size() + 1));
    for (const InputEvent& e : in.events()) EXPECT_EQ(e.key, Key::Space);
    EXPECT_LT(in.lastFrame(), r.frames);

    // The same answer twice: every attempt starts like a fresh launch.
    SolveResult again = solveLevel(rq_);
    EXPECT_EQ(again.replay, r.replay);

    // A plain --input file with the scene and length on the command line plays it the same way.
    fs::path file = content_.root() / "solved.txt";
    std::ofstream(file) << r.replay;
    std::string out = run(std::string(ZORV_BINARY) + " --headless --scene " + LevelContent::kLevel + " --frames " +
                          std::to_string(r.frames) + " --input " + file.string() + " --content " +
                          content_.root().string() + " --data-dir " + (content_.root() / "data").string() +
                          " --report -");
    auto brace = out.find('{');
    ASSERT_NE(brace, std::string::npos) << out;
    nlohmann::json j = nlohmann::json::parse(out.substr(brace));
    EXPECT_TRUE(j["ball"]["victory"].get<bool>()) << out;
}

TEST_F(Solver, AJumpWinsAnywhereInItsWindowAndNotJustOutsideIt) {
    rq_.verifyBinary.clear();
    SolveResult r = solveLevel(rq_);
    ASSERT_TRUE(r.solved) << r.message;
    for (size_t i = 0; i < r.jumpSteps.size(); ++i) {
        const DecisionWindow& w = r.windows[i + 1];
        auto with = [&](int64_t step) {
            std::vector<int64_t> jumps = r.jumpSteps;
            jumps[i] = step;
            return planWins(rq_, r.startStep, jumps);
        };
        EXPECT_TRUE(with(w.earliest)) << w.what;
        EXPECT_TRUE(with(w.latest)) << w.what;
        int64_t before = i == 0 ? r.startStep : r.jumpSteps[i - 1];
        int64_t after = i + 1 < r.jumpSteps.size() ? r.jumpSteps[i + 1] : INT64_MAX;
        if (!w.cappedEarly && w.earliest - 1 > before) {
            EXPECT_FALSE(with(w.earliest - 1)) << w.what;
        }
        if (!w.cappedLate && w.latest + 1 < after) {
            EXPECT_FALSE(with(w.latest + 1)) << w.what;
        }
    }
    // Without the jumps the ball does not get through.
    EXPECT_FALSE(planWins(rq_, r.startStep, {}));
}

// Two balls on one tap, each with a block in its lane; nothing in the level ties their
// deaths, so the solver and the headless driver must each count the second ball's death.
TEST_F(Solver, TheSecondBallsDeathLosesTheRunForTheSolverAndTheHeadlessDriver) {
    content_.addSecondBall(38);
    engine().loadBuildList();
    SolveResult r = solveLevel(rq_);
    ASSERT_TRUE(r.solved) << describeSolution(r, rq_.fixedDt);
    EXPECT_TRUE(r.verified);
    ASSERT_EQ(r.jumpSteps.size(), 2u) << "one jump for each ball's block";
    EXPECT_FALSE(planWins(rq_, r.startStep, {r.jumpSteps[0]})) << "the first ball alone wins, the second dies";

    // The replay without its last jump: the first ball still reaches the end, the second
    // died at its block, and the headless run is not a win.
    std::string text = r.replay;
    for (int k = 0; k < 2; ++k) text.erase(text.rfind('\n', text.size() - 2) + 1);
    fs::path file = content_.root() / "one_jump_short.txt";
    std::ofstream(file) << text;
    ReplayOutcome o = runReplayHeadless(ZORV_BINARY, content_.root(), file);
    ASSERT_TRUE(o.ran) << o.message;
    EXPECT_TRUE(o.victory);
    EXPECT_TRUE(o.gameOver);
    EXPECT_FALSE(o.won());
}

TEST_F(Solver, ALevelWithNoWayThroughIsNotSolvedAndSaysHowFarTheBallGot) {
    content_.breakLevel();
    rq_.budgetSeconds = 2;
    SolveResult r = solveLevel(rq_);
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.replay.empty());
    EXPECT_GT(r.bestX, 20);  // past the block it can jump
    EXPECT_LT(r.bestX, 35);  // not through the wall
    EXPECT_NE(r.message.find("x = "), std::string::npos) << r.message;
    EXPECT_NE(describeSolution(r, rq_.fixedDt).find("not solved"), std::string::npos);
}

TEST(SolverCommand, RefusesInputOfItsOwnAndNeedsALevel) {
    for (const char* args : {"--solve", "--solve --headless --scene level1", "--solve --scene a --replay r.txt"}) {
        std::string out = run(std::string(ZORV_BINARY) + " " + args);
        EXPECT_NE(out.find("zorv: "), std::string::npos) << args << ": " << out;
        EXPECT_NE(out.find("usage"), std::string::npos) << args << ": " << out;
    }
}
