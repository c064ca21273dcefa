// Template-series classes tmp1, tmp3, tmp10, tmp12 and tmp26, driven step by step by
// hand: a ball with ball_script (its own steps never run here, so the test sets its run
// state), a camera with the run camera script, and the level's script on another object.
// Each class's victory x and cue objects, then what each does beyond its table: tmp1's
// text while paused, tmp10's fade schedule and its gate, tmp12's window over the
// children of A, and tmp26's cues led by their objects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/level_script.h"
#include "levels/window_sight.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/social/game_services.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "support/engine_fixture.h"
#include "support/level_class_fixture.h"

using namespace zorv;
using nlohmann::json;

namespace {

class TemplateLevelATest : public test::LevelClassTest {
protected:
    void SetUp() override {
        LevelClassTest::SetUp();
        addCamera();
    }
};

using test::words;

TEST_F(TemplateLevelATest, EveryClassWinsAtItsVictoryXAndCuesItsObjects) {
    const struct {
        const char* cls;
        float victoryX;
        const char* objects;  // the objects the cues name, in order of first use
    } classes[] = {
        {"tmp1", 111,
         "T c3 c5 c7 c9 c11 c13 c15 c16 c17 c20 c22 c24 c26 c28 c30 c32 c33 c34 c38 c39 c40 c35 c46 c47 c48 c36 "
         "c49 c50 c51 c37 c52 c43 c45"},
        {"tmp3", 128, "T c7 c11 c12 c13 c19 c20"},
        {"tmp10", 365, "T T2"},
        {"tmp12", 301, "T T2"},
        {"tmp26", 88.1f, "c2 c3 c4 c5 c6 j1 j2 j3 j7 j8 c7 j10"},
    };
    for (const auto& c : classes) {
        SetUp();
        expectClass(c.cls, c.victoryX, c.objects);
    }
}

TEST_F(TemplateLevelATest, Tmp1sOpeningTextAnimatesWhilePausedAndItsCuesWait) {
    GameObject* T = scene().create("T");
    T->setLocalScale({0, 0, 0});
    GameObject* c3 = scene().create("c3");
    c3->setPosition({5, 0, 0});
    level_script* level = make("tmp1");
    level->setUp();
    ballAt(2.5f);  // inside the opening window and past c3's start
    bs->paused = true;
    run(level, 4);
    EXPECT_NEAR(T->localScale().x, 0.1f, 1e-5f) << "the text grows while paused";
    EXPECT_EQ(c3->position().y, 0) << "the cues stand still";
    bs->paused = false;
    run(level);
    EXPECT_LT(c3->position().y, 0) << "c3 sinks once the run goes on";
    EXPECT_NEAR(T->localScale().x, 0.125f, 1e-5f);
}

// ---- tmp10: the invisibility cycle with its schedule by distance ----

class Tmp10Test : public TemplateLevelATest {
protected:
    void SetUp() override {
        TemplateLevelATest::SetUp();
        level = make("tmp10");
        // mt1 red (visible), mt2 blue (invisible); smt1 black, smt2 green.
        test::TempContent content;
        materials().setRoot(content.root());
        const std::pair<const char*, json> looks[] = {
            {"mt", {0.5, 0.5, 0.5, 1}}, {"mt1", {1, 0, 0, 1}}, {"mt2", {0, 0, 1, 1}},
            {"smt", {0.5, 0.5, 0.5, 1}}, {"smt1", {0, 0, 0, 1}}, {"smt2", {0, 1, 0, 1}},
        };
        for (const auto& [field, colour] : looks) {
            const std::string name = std::string("tla_") + field;
            content.write("materials/" + name + ".json", json{{"color", colour}}.dump());
            bind(level, field, name);
        }
        materials().setRoot(engine().contentRoot());
        track = materials().get("tla_mt");
        second = materials().get("tla_smt");
        level->setUp();
        bs->started = true;
    }
    // The fade the track shows: 0 is mt1, 1 the invisible mt2.
    float fade() const { return track->color.b; }

    level_script* level = nullptr;
    Material* track = nullptr;
    Material* second = nullptr;
};

TEST_F(Tmp10Test, SetUpShowsTheVisibleLookAndTheFirstFadeBeginsOnThe201stActiveStep) {
    EXPECT_EQ(track->color.r, 1);
    EXPECT_EQ(fade(), 0);
    ballAt(20);
    run(level, 200);
    EXPECT_EQ(fade(), 0);
    run(level);
    EXPECT_NEAR(fade(), 0.0125f, 1e-6f);
    // Below x 50 the fade amount climbs past 1.40 (held invisible above 1), then falls.
    float peak = 0;
    int fallingFrom = 0;
    for (int n = 1; n <= 240; ++n) {
        run(level);
        EXPECT_NEAR(second->color.g, track->color.b, 1e-6f) << "smt follows the same fade";
        if (fade() < 1 && peak >= 1 && !fallingFrom) fallingFrom = n;
        peak = std::max(peak, fade());
    }
    EXPECT_EQ(peak, 1) << "the look clamps at invisible";
    EXPECT_NEAR(fallingFrom, 144, 2) << "held invisible until the amount passed 1.40 and fell back to 1";
    EXPECT_EQ(fade(), 0);
}

TEST_F(Tmp10Test, FadesComeSoonerFurtherOn) {
    // Steps from one fade's start to the next: cooldown / 0.25 + 1.
    const struct {
        float x;
        int period;
    } cases[] = {{40, 481}, {120, 401}, {180, 341}, {300, 297}};
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        SetUp();
        ballAt(c.x);
        int first = 0, second = 0;
        float before = 0;
        for (int n = 1; n <= 1100 && !second; ++n) {
            run(level);
            if (before == 0 && fade() > 0) (first ? second : first) = n;
            before = fade();
        }
        EXPECT_EQ(second - first, c.period);
    }
}

TEST_F(Tmp10Test, TheCycleWaitsBeforeTheFirstTapWhilePausedAndInTheMapView) {
    const struct {
        const char* what;
        std::function<void(bool)> hold;
    } cases[] = {
        {"before the first tap", [this](bool on) { bs->started = !on; }},
        {"while paused", [this](bool on) { bs->paused = on; }},
        {"in the map view", [this](bool on) { cs->free_cam = on; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ballAt(20);
        run(level, 100);
        c.hold(true);
        run(level, 300);
        c.hold(false);
        run(level, 100);
        EXPECT_EQ(fade(), 0) << "200 active steps: no fade yet";
        run(level);
        EXPECT_NEAR(fade(), 0.0125f, 1e-6f) << "the 201st active step";
    }
}

// ---- tmp12: the visibility window over the children of A ----

TEST_F(TemplateLevelATest, Tmp12ShowsThirteenPiecesThenSlidesItsWindow) {
    GameObject* A = scene().create("A");
    std::vector<GameObject*> children;
    for (int i = 0; i < 70; ++i) children.push_back(scene().create("p" + std::to_string(i), A));
    level_script* level = make("tmp12");
    bind(level, "A", "A");
    level->setUp();
    // The first piece of the window is A's last child.
    for (int k = 0; k < 70; ++k)
        ASSERT_EQ(children[static_cast<size_t>(69 - k)]->activeSelf(), k < 13) << "piece " << k;
    // The band is 6 either side of the floor.
    bs->groundH = 2;
    ballAt(175);
    run(level);
    EXPECT_FALSE(children[69 - 29]->activeSelf());
    EXPECT_TRUE(children[69 - 48]->activeSelf());
    EXPECT_EQ(bs->minH, -4);
    EXPECT_EQ(bs->maxH, 8);
    // Paused, the window stands still.
    bs->paused = true;
    ballAt(200);
    run(level);
    EXPECT_FALSE(children[69 - 53]->activeSelf());
}

// ---- tmp26: cues led by their objects ----

TEST_F(TemplateLevelATest, Tmp26CuesStartALeadShortOfTheirObjectAndMoveOnWithIt) {
    GameObject* j1 = scene().create("j1");
    j1->setPosition({40, 0, 0});
    GameObject* c5 = scene().create("c5");
    c5->setPosition({30, 0, 0});
    level_script* level = make("tmp26");
    level->setUp();
    ballAt(33.9f);
    run(level);
    EXPECT_EQ(j1->position().y, 0) << "lead 6: not yet at 33.9";
    ballAt(34);
    run(level);
    EXPECT_GT(j1->position().y, 0) << "lead 6 on an object at x 40 starts at 34";
    // c5 (right to 42.2, lead 7) with the ball standing at 23.5: it starts, and as it moves
    // right its start moves on, until the ball is short of it again.
    ballAt(23.5f);
    run(level, 40);
    EXPECT_GT(c5->position().x, 30.5f);
    EXPECT_LT(c5->position().x, 30.5f + 0.13f) << "stopped once its start passed the ball";
}

// ---- level 37: the causeway read through the window ----

// The window constants of the class that runs the level.
const VisibilityWindow::Shape kTmp12Window{10, 0, 350, -4, 13};

TEST(Level37, EveryStoneIsLitAtLeastASecondBeforeTheBallAndPutOutOnlyBehindIt) {
    const nlohmann::json scene = test::shippedScene("level37");
    const auto sights = test::windowSights(scene, "A", 13, kTmp12Window, 0);
    ASSERT_GT(sights.size(), 13u);
    const auto unfair = test::unfairPieces(sights);
    EXPECT_TRUE(unfair.empty()) << unfair.size() << " pieces, first: " << (unfair.empty() ? "" : unfair.front());

    // The check itself: the same course cut into pieces three times as fine is lit only
    // 13 pieces (a third of the distance) ahead, under 50 steps, and fails.
    nlohmann::json fine = {{"objects", nlohmann::json::array()}};
    nlohmann::json a = {{"name", "A"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 1500; ++i) {
        const float x = (i + 0.5f) * 350.0f / 1500;
        json box = json::object();
        box["position"] = {x, -0.5, 0};
        box["scale"] = {350.0f / 1500, 1, 3};
        json piece = json::object();
        piece["name"] = "p" + std::to_string(i);
        piece["children"] = json::array({box});
        a["children"].insert(a["children"].begin(), piece);
    }
    fine["objects"].push_back(a);
    EXPECT_FALSE(test::unfairPieces(test::windowSights(fine, "A", 13, kTmp12Window, 0)).empty());
}

TEST(Level37, WinningItRecordsTrueSight) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("zorv-level37-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const std::string cmd = std::string(ZORV_BINARY) + " --headless --report - --scene level37 --frames 2400" +
                            " --input " + ZORV_SOURCE_DIR + "/content/replays/level37.txt --data-dir " +
                            data.string() + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ASSERT_EQ(p ? pclose(p) : -1, 0) << cmd;
    fs::remove_all(data);
    const json r = json::parse(out);
    ASSERT_TRUE(r["prefs"].contains("complete37")) << "the stored run wins level 37";
    // Achievement row 4 of the local record is "true sight"; its key holds the unlock time.
    ASSERT_TRUE(r["prefs"].contains("ach_at4"));
    EXPECT_NE(r["prefs"]["ach_at4"]["value"].get<long long>(), 0);
}

}  // namespace
