// The final level on its shipped scene: the shortcut's windows, a victory declared once
// that leaves the ball running, the closing sequence (interface and music fade, ending
// music, last looks, picture, trail) and the hand-over to the scene "ending", with the
// camera's free mode and the fade's last decrement.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "frontend/saved_keys.h"
#include "levels/final_level.h"
#include "platform/app/replay.h"
#include "platform/core/random.h"
#include "platform/input/scripted_input.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "run/camera_rotate.h"
#include "run/camera_script.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class FinalLevel : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        keys::musicV.set(0.8f);
        engine().loadSceneNow(60);
        step(61);  // past the scene-start fade
        input().pressKey(Key::Space);
        step();
        input().releaseKey(Key::Space);
        step();
        ball = find("ball");
        bs = ball->getComponent<ball_script>();
        level = find("level")->getComponent<tmp22>();
        cs = find("Main Camera")->getComponent<camera_script>();
        ASSERT_TRUE(bs->started);
        floorY = find("Cube finish")->position().y + 0.5f;  // the ball's centre on the last straight
    }
    // Puts the ball on the last straight at x and runs one step.
    void at(float x) {
        ball->setPosition({x, floorY, 0});
        bs->groundH = floorY;  // as if it had rolled there: the band follows the floor
        bs->minH = floorY - 6;
        bs->maxH = floorY + 100;
        step();
    }
    static bool same(Color a, Color b) {
        return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
    }
    static Color mix(const Material* a, const Material* b, float t) { return blend(a->color, b->color, t); }
    Color sky() { return Camera::mainCamera()->backgroundColor; }

    GameObject* ball = nullptr;
    ball_script* bs = nullptr;
    tmp22* level = nullptr;
    camera_script* cs = nullptr;
    float floorY = 0;
};

}  // namespace

TEST_F(FinalLevel, TheShortcutFiresOnlyStrictlyInsideBothWindows) {
    const struct {
        float x, y;
        bool fires;
    } cases[] = {
        {24.6f, 28.5f, true},  {24.6f, 28.0f, false}, {24.6f, 29.0f, false},
        {24.5f, 28.5f, false}, {25.0f, 28.5f, false}, {23.0f, 28.5f, false},
    };
    for (const auto& k : cases) {
        SetUp();
        GameObject* gate = find("gate");
        ASSERT_FALSE(gate->activeSelf());
        // The level reads the ball's position before the ball's own step moves it.
        ball->setPosition({k.x, k.y, 0});
        level->physicsStep();
        EXPECT_EQ(gate->activeSelf(), k.fires) << k.x << ", " << k.y;
        if (!k.fires) continue;
        EXPECT_EQ(ball->position().x, 668.5f);
        EXPECT_EQ(ball->position().y, -7.65f);
        EXPECT_EQ(find("Main Camera")->position().x, 668.5f);
        EXPECT_EQ(bs->minH, -100);
        // The next steps go on from the landing, whose floor holds the ball, with the sky
        // of that x (the third colour), and the window no longer moves.
        const auto shown = [&] {
            int n = 0;
            for (GameObject* p : level->window().pieces()) n += p->activeSelf();
            return n;
        };
        const int before = shown();
        step(30);
        EXPECT_FALSE(bs->gameOver);
        EXPECT_GT(ball->position().x, 670);
        EXPECT_TRUE(same(sky(), level->c3));
        EXPECT_EQ(shown(), before);
        EXPECT_GE(level->window().lastHidden(), static_cast<int>(level->window().pieces().size()));
    }
}

TEST_F(FinalLevel, VictoryOnceAtX1013AndTheBallRunsOn) {
    const int coins = keys::coin.get();
    at(1012.5f);
    EXPECT_FALSE(ball_script::victory);
    EXPECT_TRUE(level->victoryPending());
    at(1013.2f);
    EXPECT_FALSE(level->victoryPending());
    step();  // the ball's victory step credits the level and clears the flag
    EXPECT_FALSE(ball_script::victory);
    EXPECT_EQ(keys::coin.get(), coins + keys::lc(60).get());
    EXPECT_EQ(keys::complete(60).get(), 1);
    const float x = ball->position().x;
    step(50);
    EXPECT_FALSE(ball_script::victory);  // never declared again
    EXPECT_GT(ball->position().x, x + 7);
    EXPECT_FALSE(find("Panel_victory")->activeSelf());
    // The player can still jump.
    input().pressKey(Key::Space);
    step(3);
    input().releaseKey(Key::Space);
    EXPECT_GT(ball->position().y, floorY + 0.2f);
}

TEST_F(FinalLevel, TheInterfaceAndMusicFadeThenTheEndingMusicStarts) {
    AudioSource* music = find("music")->getComponent<AudioSource>();
    // A run through 1000 .. 1052 takes about 330 steps; held in the stretch, the level
    // reaches 0 after 834: the last decrement is not clamped, and then it stays.
    at(1001);
    EXPECT_NEAR(level->fadeLevel(), 1 - tmp22::kFadeStep, 1e-6);
    for (int i = 0; i < 840; ++i) at(1001);
    EXPECT_LE(level->fadeLevel(), 0.0f);
    EXPECT_GT(level->fadeLevel(), -tmp22::kFadeStep);
    EXPECT_NEAR(music->volume(), 0, 1e-6);
    EXPECT_FLOAT_EQ(find("level_text")->getComponent<Text>()->color.a, level->fadeLevel());
    const float c = level->fadeLevel();
    step(5);
    EXPECT_EQ(level->fadeLevel(), c);
    EXPECT_FALSE(level->musicStarted());
    at(1053);
    EXPECT_TRUE(level->musicStarted());
    EXPECT_EQ(music->clip(), level->AudioTrack);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->volume(), 0.8f, 1e-6);
}

TEST_F(FinalLevel, InFreeModeStagesTextsAndTheEndingRunButNotTheFade) {
    cs->free_cam = true;
    at(1020);
    step(10);
    EXPECT_EQ(level->fadeLevel(), 1);
    at(1060);
    EXPECT_FALSE(level->musicStarted());
    at(1460);  // halfway through the last look
    EXPECT_TRUE(same(level->mt->color, mix(level->mt7, level->mt8, 0.5f)));
    EXPECT_TRUE(same(level->bmt->color, mix(level->bmt1, level->bmt2, 0.5f)));
    at(1490);
    EXPECT_EQ(sceneName(), "tmp22");
    at(1490.2f);
    EXPECT_EQ(sceneName(), "ending");
}

TEST_F(FinalLevel, ClosingLooksSkyAndPicture) {
    const struct {
        float x;
        const Material *from, *to;
        float t;
    } track[] = {
        {1267, level->mt4, level->mt5, 0.4f}, {1300, level->mt5, level->mt5, 0}, {1319, level->mt5, level->mt6, 0.4f},
        {1372, level->mt6, level->mt7, 0.4f}, {1485, level->mt8, level->mt8, 0},
    };
    for (const auto& k : track) {
        at(k.x);
        EXPECT_TRUE(same(level->mt->color, mix(k.from, k.to, k.t))) << k.x;
    }
    at(1485);
    EXPECT_TRUE(same(level->bmt->color, level->bmt2->color));
    EXPECT_TRUE(same(sky(), level->c8));
    at(1300);
    EXPECT_TRUE(same(sky(), level->c5));

    const struct {
        float x, alpha;
    } picture[] = {{1412, -1}, {1416, 0.5f}, {1430, 1.25f}, {1460, 0.5f}, {1479.9f, 0.0025f}, {1480, -1}};
    for (const auto& k : picture) EXPECT_NEAR(tmp22::pictureAlpha(k.x), k.alpha, 1e-4) << k.x;
    at(1416);
    EXPECT_NEAR(find("zorvness")->getComponent<UiImage>()->color.a, 0.5f, 0.03f);
}

TEST_F(FinalLevel, TheRollRisesWithXAndStopsUprightPast1003) {
    EXPECT_EQ(tmp22::rollSpeed(698), 0);
    EXPECT_NEAR(tmp22::rollSpeed(700), 0.3f, 1e-6);
    EXPECT_NEAR(tmp22::rollSpeed(1000), 0.4f, 1e-6);
    auto* cr = find("Main Camera")->getComponent<camera_rotate>();
    GameObject* cam = find("Main Camera");
    cam->setEulerAngles({20, 0, 90});
    at(1005);
    EXPECT_GT(cr->speed, 0.39f);  // not upright: rolls on
    cam->setEulerAngles({20, 0, 358.5f});
    at(1005);
    EXPECT_EQ(cr->speed, 0);
}

TEST_F(FinalLevel, TheTrailFadesPast1440) {
    at(1439);
    EXPECT_EQ(bs->particleFadeSpeed, 0.01f);
    at(1441);
    EXPECT_EQ(bs->particleFadeSpeed, 0.00125f);
}

// The stored shortcut run: the jump at the end of the start ledge, the climb, the move to
// x 668.5 with its gate, and the victory from there, far sooner than the whole way.
TEST_F(FinalLevel, TheStoredShortcutRunTakesTheShortcutAndWins) {
    const std::filesystem::path dir = std::filesystem::path(ZORV_SOURCE_DIR) / "content" / "replays";
    int64_t victoryFrame[2] = {-1, -1};
    bool gateShown[2] = {false, false};
    const char* runs[2] = {"tmp22.txt", "tmp22_shortcut.txt"};
    for (int k = 0; k < 2; ++k) {
        EngineTest::SetUp();
        ScriptedInput in;
        in.parseFile((dir / runs[k]).string());
        const ReplayHeader h = readReplayHeader(in, runs[k]);
        EXPECT_EQ(h.scene, "tmp22");
        gameRandom().setSeed(h.seed.value_or(1));
        engine().loadSceneNow(60);
        for (int64_t f = 0; f < h.frames.value_or(0) + 60 && victoryFrame[k] < 0; ++f) {
            in.apply(f, input());
            engine().frame(h.frameDt.value_or(1.0f / 60.0f));
            if (find("level")->getComponent<tmp22>()->victoryPending() == false) victoryFrame[k] = f;
        }
        gateShown[k] = find("gate")->activeSelf();
        EXPECT_GT(victoryFrame[k], 0) << runs[k];
    }
    EXPECT_FALSE(gateShown[0]);
    EXPECT_TRUE(gateShown[1]);
    EXPECT_LT(victoryFrame[1] * 2, victoryFrame[0]);
}

TEST(FinalLevelBuild, IndexSixtyIsTheFinalLevelAndTheEndingLoadsByName) {
    engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
    engine().loadBuildList();
    ASSERT_GT(engine().buildList().size(), 60u);
    EXPECT_EQ(engine().buildList()[60], "tmp22");
    EXPECT_TRUE(engine().hasScene("ending"));
    EXPECT_GT(engine().buildIndexOf("ending"), 60);
}
