// The ball's death and victory half: death counting, the reload on the 122nd death
// step, first-win rewards, the progress digit, achievement reports, the map view.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/physics/rigid_body.h"
#include "platform/social/game_services.h"
#include "run/ball_script.h"
#include "services/QuenzelResources.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// A level at build index 1: a floor, a wall 5 units ahead, the ball.
constexpr const char* kLevel = R"({"objects": [
  {"name": "floor", "position": [40, -0.5, 0], "scale": [100, 1, 3], "components": [{"type": "BoxCollider"}]},
  {"name": "wall", "position": [WALL, 2, 0], "scale": [1, 4, 3], "components": [{"type": "BoxCollider"}]},
  {"name": "Cube finish", "position": [70, 1, 0]},
  {"name": "ball", "position": [0, 0.5, 0], "components": [
    {"type": "SphereCollider", "dynamicFriction": 0}, {"type": "RigidBody", "constraints": ["FreezeRotation"]},
    {"type": "ball_script", "speed": 8, "gravity": -43, "mt": "plat", "mt_default": "plat_ref",
     "BMT": "skin", "BMT2": "burnt", "XMT": "xskin", "BMTlist": ["s0", "s1"]}]}]})";

class BallDeathVictoryTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        c.write("build.json", R"({"scenes": ["menu", "lvl", "next"]})");
        c.write("scenes/menu.json", R"({"objects": []})");
        c.write("scenes/next.json", R"({"objects": []})");
        for (const char* m : {"plat", "plat_ref", "skin", "burnt", "xskin", "s0", "s1"})
            c.write(std::string("materials/") + m + ".json", R"({"color": [0.5, 0.5, 0.5, 1]})");
        materials().reset();
        c.use();
        prefs().setString("s", std::string(100, '7'));
        prefs().setInt("res_x", 1280);
        prefs().setInt("res_y", 720);
        setGameServices(nullptr);
    }
    void TearDown() override {
        materials().reset();
        EngineTest::TearDown();
    }
    void load(float wallX = 5) {
        std::string level = kLevel;
        level.replace(level.find("WALL"), 4, std::to_string(wallX));
        c.write("scenes/lvl.json", level);
        engine().loadSceneNow(1);
        step(60);  // past the scene-start fade
        ball = find("ball")->getComponent<ball_script>();
    }
    void tap() {
        input().pressKey(Key::Space);
        step();
        input().releaseKey(Key::Space);
        step();
    }
    // Runs until the ball dies; returns the number of steps.
    int runToDeath() {
        int n = 0;
        while (!ball->gameOver && n < 500) step(), ++n;
        return n;
    }
    // Counts death steps until the scene reloads (a new load in the history).
    int deathStepsToReload() {
        size_t loads = engine().loadHistory().size();
        for (int n = 1; n < 400; ++n) {
            step();
            if (engine().loadHistory().size() > loads) return n;
        }
        return -1;
    }
    test::TempContent c;
    ball_script* ball = nullptr;
};

}  // namespace

TEST_F(BallDeathVictoryTest, DeathCountsOnlyUncompletedLevelsAndReloadsOnThe122ndDeathStep) {
    load();
    tap();
    runToDeath();
    // The step on which the probe hit set gameOver; the death sequence starts on the next.
    EXPECT_EQ(deathStepsToReload(), 122);
    EXPECT_EQ(prefs().getInt("d1"), 1);
    EXPECT_EQ(prefs().getInt("deaths"), 1);
    EXPECT_EQ(sceneBuildIndex(), 1);

    // Completed level: no count.
    std::string s(100, '7');
    s[1] = '3';
    prefs().setString("s", s);
    load();
    tap();
    runToDeath();
    deathStepsToReload();
    EXPECT_EQ(prefs().getInt("d1"), 1);
    EXPECT_EQ(prefs().getInt("deaths"), 1);
}

TEST_F(BallDeathVictoryTest, ADeathDuringTheStartFadeReloadsSooner) {
    std::string level = kLevel;
    level.replace(level.find("WALL"), 4, "1.2");
    c.write("scenes/lvl.json", level);
    engine().loadSceneNow(1);
    ball = find("ball")->getComponent<ball_script>();
    step();  // set-up: fcnt 1 -> 3
    tap();   // two more fade steps: fcnt 7
    int toDeath = runToDeath();
    // The fade went on while the ball ran: fcnt = 1 + 2 * (steps so far).
    float fcntAtDeath = ball->fcnt;
    EXPECT_GT(fcntAtDeath, 0);
    int n = deathStepsToReload();
    // The death fade continues from the current fcnt: it needs 122 - fcnt more steps.
    EXPECT_EQ(n, 122 - static_cast<int>(fcntAtDeath)) << toDeath;
    EXPECT_LT(n, 122);
}

// A level whose ball keeps the template's "track" but whose floor wears its own theme's
// material: the death fade dims that floor, and the next load shows it as it was.
TEST_F(BallDeathVictoryTest, TheFadesReachAThemedFloor) {
    for (const char* m : {"track", "track_default"})
        c.write(std::string("materials/") + m + ".json", R"({"color": [0.5, 0.5, 0.5, 1]})");
    c.write("materials/moss.json", R"({"color": [0.2, 0.8, 0.3, 1], "emission": [0.1, 0.4, 0.1, 1]})");
    std::string level = kLevel;
    level.replace(level.find("WALL"), 4, "5");
    level.replace(level.find(R"("mt": "plat", "mt_default": "plat_ref")"), 38, R"("mt": "track", "mt_default": "track_default")");
    level.replace(level.find(R"([{"type": "BoxCollider"}]},)"), 27,
                  R"([{"type": "BoxCollider"}, {"type": "MeshRenderer", "material": "moss"}]},)");
    c.write("scenes/lvl.json", level);
    engine().loadSceneNow(1);
    step(60);
    ball = find("ball")->getComponent<ball_script>();
    Material* moss = materials().get("moss");
    EXPECT_EQ(ball->mt, moss);
    EXPECT_NEAR(moss->color.g, 0.8f, 1e-4);
    tap();
    runToDeath();
    step(60);
    EXPECT_LT(moss->color.g, 0.6f) << "dimmed by the death fade";
    deathStepsToReload();
    step(80);
    EXPECT_NEAR(moss->color.g, 0.8f, 1e-4) << "the reload shows the floor as it was";
    EXPECT_NEAR(moss->emission.g, 0.4f, 1e-4);
}

TEST_F(BallDeathVictoryTest, FirstWinPaysOnceMarksProgressAndReports) {
    prefs().setInt("lc1", 25);
    prefs().setInt("lx1", 40);
    prefs().setInt("coin", 100);
    load(90);
    tap();
    step(5);
    ball_script::victory = true;
    step();
    EXPECT_EQ(prefs().getInt("coin"), 125);
    EXPECT_EQ(prefs().getInt("xp"), 40);
    EXPECT_EQ(prefs().getInt("complete1"), 1);
    char d = prefs().getString("s")[1];
    EXPECT_TRUE(d >= '1' && d <= '4') << d;
    EXPECT_EQ(prefs().getString("s").substr(2), std::string(98, '7'));
    auto* local = localGameServices();
    ASSERT_NE(local, nullptr);
    ASSERT_EQ(local->reports().size(), 1u);  // one completed level: only the score
    EXPECT_EQ(local->reports()[0].id, QuenzelResources::leaderboard_completed_levels);
    EXPECT_EQ(local->reports()[0].value, 1);
    step(10);  // later victory steps pay nothing more
    EXPECT_EQ(prefs().getInt("coin"), 125);
    EXPECT_EQ(local->reports().size(), 1u);

    // Winning again: no coins, a new digit, the reports again.
    load(90);
    tap();
    ball_script::victory = true;
    step();
    EXPECT_EQ(prefs().getInt("coin"), 125);
    EXPECT_EQ(prefs().getInt("xp"), 40);
    EXPECT_EQ(local->reports().size(), 2u);

    // Space on the victory step loads the next build index.
    input().pressKey(Key::Space);
    step();
    EXPECT_EQ(sceneBuildIndex(), 2);
}

TEST_F(BallDeathVictoryTest, MapViewChargesFiveCoinsEveryTimeUnlessDisabled) {
    load(90);
    struct Case { int coins; bool ad; int after; bool opened; };
    for (Case k : {Case{4, false, 4, false}, Case{5, false, 0, true}, Case{50, true, 50, false}}) {
        load(90);
        prefs().setInt("coin", k.coins);
        ball->AdEnable = k.ad;
        prefs().deleteKey("map1");
        ball->LoadMap();
        EXPECT_EQ(prefs().getInt("coin"), k.after) << k.coins;
        EXPECT_EQ(prefs().getInt("map1") == 1, k.opened) << k.coins;
        if (k.opened) {
            EXPECT_EQ(ball->gameObject()->localScale(), (Vec3{0, 0, 0}));
            EXPECT_NEAR(ball->gameObject()->position().x, 90, 1e-4);  // "Cube finish" + 20
        }
    }
}

TEST_F(BallDeathVictoryTest, SavedSkinOutsideTheListFallsBackToTheFirst) {
    prefs().setInt("skin", 7);
    prefs().setInt("trail", -3);
    materials().get("s0")->color = {0.1f, 0.2f, 0.3f, 1};
    load();
    EXPECT_EQ(materials().get("xskin")->color, (Color{0.1f, 0.2f, 0.3f, 1}));
    tap();
    runToDeath();
    EXPECT_GT(deathStepsToReload(), 0);  // the whole death sequence ran without a crash
}

TEST_F(BallDeathVictoryTest, EndlessDeathFreezesAndExplodesButNeitherCountsNorReloads) {
    load();
    GameObject* fx = engine().activeScene().create("explode_effect");
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ball->explode_particle = fx;
    tap();
    ball->is_endless = true;
    runToDeath();
    Color platform = materials().get("plat")->color;
    size_t loads = engine().loadHistory().size();
    step();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ball->rb->constraints(), unsigned(FreezeAll));
    step(200);
    EXPECT_EQ(engine().loadHistory().size(), loads);
    EXPECT_EQ(prefs().getInt("d1"), 0);
    EXPECT_EQ(prefs().getInt("deaths"), 0);
    EXPECT_EQ(materials().get("plat")->color, platform);  // the level does not fade

    // The continue: back to waiting with the band around the ball's height.
    ball->gameOver = false;
    ball->respawned = 1;
    step();
    EXPECT_EQ(ball->respawned, 2);
    EXPECT_FALSE(ball->started);
    float y = ball->gameObject()->position().y;
    EXPECT_NEAR(ball->minH, y - 6, 0.05f);
    EXPECT_NEAR(ball->maxH, y + 6, 0.05f);
    EXPECT_EQ(ball->rb->constraints(), unsigned(ConstraintsNone));
}

TEST_F(BallDeathVictoryTest, TrailFadesAndSwitchesOffOnceItsFirstAlphaKeyIsGone) {
    load();
    GameObject* t = engine().activeScene().create("t");
    auto* tr = t->addComponent<TrailRenderer>();
    tr->colorGradient = Gradient::fromColors({{1, 1, 1, 0.02f}, {1, 1, 1, 0.0f}});
    ball->FadeParticle(t);
    EXPECT_NEAR(tr->colorGradient.alphaKeys[0].alpha, 0.01f, 1e-6);
    EXPECT_TRUE(tr->emitting);
    ball->FadeParticle(t);  // 0.01 -> 0.0
    EXPECT_TRUE(tr->emitting);
    ball->FadeParticle(t);  // first key at 0: off
    EXPECT_FALSE(tr->emitting);
}

TEST_F(BallDeathVictoryTest, TheFinalLevelNeitherFreezesNorShowsThePanelAndClearsVictory) {
    // A build whose index 60 is the final level "tmp22".
    std::string list = "{\"scenes\": [\"menu\"";
    for (int i = 1; i < 60; ++i) list += ", \"menu\"";
    list += ", \"tmp22\"]}";
    c.write("build.json", list);
    std::string level = kLevel;
    level.replace(level.find("WALL"), 4, "90");
    c.write("scenes/tmp22.json", level);
    c.use();
    engine().loadSceneNow(60);
    step(60);
    ball = find("ball")->getComponent<ball_script>();
    prefs().setInt("lc60", 10);
    int coins = prefs().getInt("coin");
    tap();
    ball_script::victory = true;
    // Space in the victory step is a jump here, not the victory panel's next level.
    input().pressKey(Key::Space);
    step();
    input().releaseKey(Key::Space);
    EXPECT_EQ(sceneName(), "tmp22");
    EXPECT_EQ(prefs().getInt("coin"), coins + 10);
    EXPECT_EQ(ball->rb->constraints(), unsigned(FreezeRotation));  // not frozen
    EXPECT_FALSE(ball_script::victory);                             // cleared by the final level
    step(5);
    EXPECT_TRUE(ball->started);
    EXPECT_EQ(prefs().getInt("coin"), coins + 10);  // paid once
    EXPECT_GT(ball->rb->velocity().x, 7.9f);         // still running
}
