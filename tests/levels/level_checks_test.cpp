// Every numbered level of the shipped content passes the level checks; a level whose only
// path gets blocked fails them, and the failure names the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "levels/level_checks.h"
#include "platform/app/solver.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "support/level_content.h"

namespace fs = std::filesystem;
using namespace zorv;
using namespace zorv::test;

namespace {

fs::path shippedContent() { return fs::path(ZORV_SOURCE_DIR) / "content"; }

// Read at test registration, before main: plain JSON, no engine.
std::vector<int> shippedLevels() {
    std::vector<int> out;
    try {
        std::ifstream in(shippedContent() / "build.json");
        nlohmann::json j = nlohmann::json::parse(in);
        const auto& scenes = j.at("scenes");
        // Free indices (null) hold no level yet.
        for (int i = 1; i <= 60 && i < static_cast<int>(scenes.size()); ++i)
            if (!scenes[static_cast<size_t>(i)].is_null()) out.push_back(i);
    } catch (const std::exception&) {
        // An unreadable build list fails every other test that loads content.
    }
    return out;
}

class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { engine().resetToEmptyScene("empty", -1); }
};

}  // namespace

TEST_P(ShippedLevel, LoadsHasItsCueObjectsAndItsReplayWins) {
    LevelCheck c = checkLevel(shippedContent(), GetParam(), ZORV_BINARY);
    EXPECT_TRUE(c.ok()) << c.report();
}

// The build list may hold no level yet; then there is nothing to check.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedLevel);
INSTANTIATE_TEST_SUITE_P(BuildList, ShippedLevel, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<int>& i) { return "index" + std::to_string(i.param); });

class LevelCheckFunction : public ::testing::Test {
protected:
    void SetUp() override {
        engine().setRenderer(&renderer_);
        engine().setContentRoot(content_.root());
        engine().loadBuildList();
    }
    void TearDown() override {
        engine().resetToEmptyScene("empty", -1);
        engine().setRenderer(nullptr);
    }
    // Solves the test level and stores its replay where the checks look for it.
    void storeWinningReplay() {
        SolveRequest rq;
        rq.scene = LevelContent::kLevel;
        rq.budgetSeconds = 30;
        rq.windowLimit = 2;
        rq.centre = false;
        rq.verifyBinary = ZORV_BINARY;
        SolveResult r = solveLevel(rq);
        ASSERT_TRUE(r.solved) << describeSolution(r, rq.fixedDt);
        std::ofstream(content_.replayPath()) << r.replay;
    }
    NullRenderer renderer_;
    LevelContent content_;
};

TEST_F(LevelCheckFunction, PassesTheLevelWithItsReplayAndFailsItOnceItsPathIsBlocked) {
    ASSERT_NO_FATAL_FAILURE(storeWinningReplay());
    LevelCheck good = checkLevel(content_.root(), 1, ZORV_BINARY);
    EXPECT_TRUE(good.ok()) << good.report();

    content_.breakLevel();
    LevelCheck broken = checkLevel(content_.root(), 1, ZORV_BINARY);
    ASSERT_FALSE(broken.ok());
    ASSERT_EQ(broken.problems.size(), 1u) << broken.report();
    EXPECT_NE(broken.problems[0].find("level 1 (check_level)"), std::string::npos) << broken.report();
    EXPECT_NE(broken.problems[0].find("no longer wins"), std::string::npos) << broken.report();
}

TEST_F(LevelCheckFunction, NamesTheLevelWhenItsReplayOrACueObjectIsMissingOrItsGateIsMisplaced) {
    // No replay stored.
    LevelCheck c = checkLevel(content_.root(), 1, ZORV_BINARY);
    ASSERT_EQ(c.problems.size(), 1u) << c.report();
    EXPECT_NE(c.problems[0].find("level 1 (check_level): no winning replay"), std::string::npos) << c.report();
    EXPECT_NE(c.problems[0].find("--solve --build-index 1"), std::string::npos) << c.report();

    // A cue object renamed away.
    auto made = ComponentRegistry::instance().create("level1_script");
    auto* level = dynamic_cast<level_script*>(made.get());
    ASSERT_NE(level, nullptr);
    auto names = level->cueObjectNames();
    if (names.empty()) GTEST_SKIP() << "level1_script cues no object";
    fs::path scene = content_.root() / "scenes" / "check_level.json";
    std::ifstream in(scene);
    nlohmann::json j = nlohmann::json::parse(in);
    for (auto& o : j["objects"])
        if (o.value("name", "") == names[0]) o["name"] = "renamed";
    std::ofstream(scene) << j.dump();
    c = checkLevel(content_.root(), 1, ZORV_BINARY);
    bool named = false;
    for (auto& p : c.problems) named |= p.find("level 1 (check_level): its level script cues object \"" + names[0]) == 0;
    EXPECT_TRUE(named) << c.report();

    // The finish gate short of the victory x, then far past it: both named.
    const float victoryX = level->design().victoryX;
    for (float gx : {victoryX - 0.5f, victoryX + 10}) {
        for (auto& o : j["objects"])
            if (o.value("name", "") == "Cube finish") o["position"] = {gx, 0, 0};
        std::ofstream(scene) << j.dump();
        c = checkLevel(content_.root(), 1, ZORV_BINARY);
        bool gate = false;
        for (auto& p : c.problems) gate |= p.find("level 1 (check_level): its finish gate stands at x") == 0;
        EXPECT_TRUE(gate) << "gate at " << gx << "\n" << c.report();
    }
}
