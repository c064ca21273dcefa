// A window session records the player's runs; each recorded run replays bit for bit in a
// fresh headless launch; the setting turns recording off; watching a replay leaves the
// player's saved state alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/replay.h"
#include "platform/app/replay_check.h"
#include "platform/app/session.h"
#include "platform/app/solver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "support/level_content.h"

namespace fs = std::filesystem;
using namespace zorv;
using zorv::test::LevelContent;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct BallEnd {
    double x = 0, y = 0, vx = 0, vy = 0;
};

class PlayerRuns : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zorv-runs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // As a launch starts.
        engine().resetToEmptyScene("empty", -1);
        engine().templates().clear();
        materials().reset();
        ASSERT_TRUE(physics().reset());
        time() = Time{};
        input().reset();
        debugLog().clear();
        prefs().deleteAll();
        engine().setRenderer(&renderer_);
    }
    void TearDown() override {
        engine().resetToEmptyScene("empty", -1);
        engine().setRenderer(nullptr);
        prefs().deleteAll();
        // The store stays open on a removed folder until the tests end; nothing reads it.
        fs::remove_all(dir_);
    }
    Options windowOptions() const {
        Options o;
        o.scene = LevelContent::kLevel;
        o.contentDir = content_.root().string();
        o.dataDir = (dir_ / "data").string();
        o.seed = 5;
        return o;
    }
    fs::path recorded() const { return dir_ / "data" / "replays" / (std::string(LevelContent::kLevel) + ".txt"); }

    // Frame times of a window that does not keep a steady rate: 8..35 ms.
    static float frameTime(int f) { return 0.008f + static_cast<float>((f * 7919) % 28) * 0.001f; }

    // The ball after each physics step goes to *end (the last step's state stays).
    static void track(BallEnd* end) {
        engine().afterPhysicsStep = [end] {
            for (auto& v : Session::ballState()) {
                if (v.name == "x") end->x = v.value;
                if (v.name == "y") end->y = v.value;
                if (v.name == "vx") end->vx = v.value;
                if (v.name == "vy") end->vy = v.value;
            }
        };
    }

    // Plays like a window: input between frames, frames of varying length. Taps Space at
    // `startFrame` (the release starts the ball) and holds it over [holdFrom, holdTo).
    static void play(Session& s, int frames, int startFrame, int holdFrom, int holdTo) {
        for (int f = 0; f < frames; ++f) {
            if (f == startFrame) input().pressKey(Key::Space);
            if (f == startFrame + 1) input().releaseKey(Key::Space);
            if (f == holdFrom) input().pressKey(Key::Space);
            if (f == holdTo) input().releaseKey(Key::Space);
            input().pointerMove({100.0f + static_cast<float>(f), 50});
            s.runFrame(frameTime(f));
        }
    }

    NullRenderer renderer_;
    LevelContent content_;
    fs::path dir_;
};

void expectSameEnd(const BallEnd& in, const ReplayOutcome& out) {
    ASSERT_TRUE(out.ran) << out.message;
    EXPECT_EQ(in.x, out.x);
    EXPECT_EQ(in.y, out.y);
    EXPECT_EQ(in.vx, out.vx);
    EXPECT_EQ(in.vy, out.vy);
}

}  // namespace

TEST_F(PlayerRuns, EachRunIsWrittenWhenItsSceneIsLeftAndReplaysBitForBit) {
    BallEnd first, second;
    std::string firstText;
    {
        Session s(windowOptions());
        s.start();
        track(&first);
        play(s, 90, 5, 40, 44);
        engine().afterPhysicsStep = nullptr;
        // The player retries: the scene reloads at the end of the next frame; the run ends
        // before that frame.
        engine().requestLoad(LevelContent::kLevel);
        input().pressKey(Key::Space);
        s.runFrame(frameTime(90));
        ASSERT_TRUE(fs::exists(recorded()));
        firstText = slurp(recorded());
        // A second run, left when the game quits (the session ends).
        input().releaseKey(Key::Space);
        track(&second);
        play(s, 70, 3, 30, 31);
        engine().afterPhysicsStep = nullptr;
    }
    std::string secondText = slurp(recorded());
    ASSERT_NE(firstText, secondText);
    const fs::path one = dir_ / "one.txt";
    std::ofstream(one) << firstText;

    ReplayHeader h1 = readReplayHeaderFile(one.string());
    EXPECT_EQ(h1.scene, LevelContent::kLevel);
    EXPECT_EQ(h1.seed, 5u);
    EXPECT_EQ(h1.frames, 90);
    EXPECT_EQ(firstText.find("\n90 "), std::string::npos) << "what was fed for the leaving frame";
    EXPECT_TRUE(h1.savedStateRecorded);
    EXPECT_NE(firstText.find(" frame_dt "), std::string::npos);
    ReplayHeader h2 = readReplayHeaderFile(recorded().string());
    EXPECT_EQ(h2.frames, 70);
    EXPECT_NE(h2.seed, 5u);  // each run draws a seed of its own

    {
        SCOPED_TRACE("the run left by a reload");
        expectSameEnd(first, runReplayHeadless(ZORV_BINARY, content_.root(), one));
    }
    {
        // Its release came between the load and the first frame, and the load left a press in the step latch.
        SCOPED_TRACE("the run left by quitting");
        expectSameEnd(second, runReplayHeadless(ZORV_BINARY, content_.root(), recorded()));
    }
}

TEST_F(PlayerRuns, AnUnstartedRunKeepsTheLastOneAndTheSettingTurnsRecordingOff) {
    {
        Session s(windowOptions());
        s.start();
        play(s, 40, 5, -1, -1);
        engine().requestLoad(LevelContent::kLevel);
        s.runFrame(1.0f / 60.0f);
        ASSERT_TRUE(fs::exists(recorded()));
        play(s, 40, -10, -1, -1);  // the ball of this run is never started
    }
    ReplayHeader h = readReplayHeaderFile(recorded().string());
    EXPECT_EQ(h.frames, 40);

    fs::remove(recorded());
    {
        Session s(windowOptions());
        s.start();
        prefs().setInt("recordReplays", 0);
        play(s, 40, 5, -1, -1);
        engine().requestLoad(LevelContent::kLevel);
        s.runFrame(1.0f / 60.0f);
    }
    EXPECT_FALSE(fs::exists(recorded()));
}

TEST_F(PlayerRuns, WatchingAReplayWithoutADataDirLeavesThePlayersStoreAlone) {
    // A winning run of the test level: its victory would credit coins and mark completion.
    engine().setContentRoot(content_.root());
    engine().loadBuildList();
    SolveRequest rq;
    rq.scene = LevelContent::kLevel;
    rq.windowLimit = 1;
    rq.centre = false;
    SolveResult r = solveLevel(rq);
    ASSERT_TRUE(r.solved) << r.message;
    std::ofstream(dir_ / "win.txt") << r.replay;

    // The player's store (XDG_DATA_HOME/zorv) holds 7 coins.
    fs::path home = dir_ / "xdg";
    std::string env = "XDG_DATA_HOME=" + home.string() + " ";
    std::string bin = ZORV_BINARY;
    ASSERT_EQ(std::system((env + bin + " prefs set coin int 7 > /dev/null").c_str()), 0);
    fs::path store = home / "zorv" / "prefs.sqlite";
    ASSERT_TRUE(fs::exists(store));
    fs::path report = dir_ / "report.json";
    // Past the frame of victory, so that the victory step credits the level.
    std::string cmd = env + bin + " --headless --frames " + std::to_string(r.frames + 10) + " --replay " +
                      (dir_ / "win.txt").string() + " --content " +
                      content_.root().string() + " --report " + report.string() + " 2> " + (dir_ / "err.txt").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir_ / "err.txt");
    nlohmann::json j = nlohmann::json::parse(slurp(report));
    EXPECT_TRUE(j["ball"]["victory"].get<bool>());
    // The run saw the player's saved state (a copy of it) and won on it...
    EXPECT_EQ(j["prefs"]["coin"]["value"].get<int>(), 7) << j["prefs"].dump();
    EXPECT_EQ(j["prefs"]["complete1"]["value"].get<int>(), 1) << j["prefs"].dump();
    // ...but the player's own store did not change.
    std::string listed = (dir_ / "list.txt").string();
    ASSERT_EQ(std::system((env + bin + " prefs list > " + listed).c_str()), 0);
    std::string after = slurp(listed);
    EXPECT_NE(after.find("coin"), std::string::npos) << after;
    EXPECT_EQ(after.find("complete1"), std::string::npos) << after;
    EXPECT_NE(slurp(dir_ / "err.txt").find("copy"), std::string::npos) << slurp(dir_ / "err.txt");
}
