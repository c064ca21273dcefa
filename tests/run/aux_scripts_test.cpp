// The small scene scripts: the ending sequence, the progress bar, screenshots and the
// frame-time overlay.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/slider.h"
#include "run/FPS.h"
#include "run/ball_fixture.h"
#include "run/ending.h"
#include "run/progress_bar.h"
#include "run/screenshot.h"

using namespace zorv;

namespace {
class AuxScriptsTest : public test::BallTest {};
}  // namespace

TEST_F(AuxScriptsTest, ProgressBarRunsFromStartToFinishAndDrainsAfterADeath) {
    GameObject* finish = scene().create("Cube finish");
    finish->setPosition({40, 0, 0});
    GameObject* barObj = scene().create("progress_bar");
    auto* bar = barObj->addComponent<Slider>();
    GameObject* pb = scene().create("pb");
    pb->setActive(false);
    auto* p = pb->addComponent<progress_bar>();
    pb->setActive(true);
    step();
    EXPECT_NEAR(bar->value(), 0, 1e-4);
    start();
    step(123);  // 125 steps at 0.16: x = 20
    // Read in the physics step, before the world moves the ball: one step (0.16) behind.
    EXPECT_NEAR(bar->value(), (ballObj->position().x - 0.16f) / 40, 1e-4);
    EXPECT_GT(bar->value(), 0.45f);
    float last = bar->value();
    ball->is_endless = true;  // no reload: the bar is watched past the death fade
    ball->gameOver = true;
    step(60);
    EXPECT_NEAR(bar->value(), last * 0.5f, 1e-3);
    step(60);
    EXPECT_NEAR(bar->value(), 0, 1e-4);
    step(30);
    EXPECT_EQ(bar->value(), 0);  // held at the slider's minimum
    EXPECT_EQ(p->cnt, 150);
}

TEST_F(AuxScriptsTest, EndingStartsTheMusicNear400StepsAndLeavesAfter1700) {
    test::TempContent c;
    c.write("build.json", R"({"scenes": ["menu"], "after_levels": ["ending"]})");
    c.write("scenes/menu.json", R"({"objects": []})");
    c.write("scenes/ending.json", R"({"objects": [
        {"name": "music", "components": [{"type": "AudioSource", "loop": true, "clip": null}]},
        {"name": "Main Camera", "components": [{"type": "Camera", "main": true}]},
        {"name": "seq", "components": [{"type": "ending", "c1": [0, 0, 0], "c2": [1, 1, 1]}]}]})");
    c.use();
    prefs().setFloat("musicV", 0.7f);
    engine().loadSceneNow("ending");
    AudioSource* music = find("music")->getComponent<AudioSource>();
    int raised = -1, left = -1;
    for (int i = 1; i <= 1800 && left < 0; ++i) {
        step();
        if (raised < 0 && music && music->volume() > 0) raised = i;
        if (sceneName() == "menu") left = i;
    }
    EXPECT_NEAR(raised, 391, 3);
    EXPECT_NEAR(left, 1700, 3);
}

TEST_F(AuxScriptsTest, ScreenshotCountsFirstAndTheOverlayShowsTheFrameTime) {
    GameObject* o = scene().create("shots");
    o->addComponent<screenshot>();
    input().pressKey(Key::D);
    step(2);
    input().releaseKey(Key::D);
    step();
    // Headless: no pixels to write, but the counter and the log markers advance per frame.
    EXPECT_EQ(prefs().getInt("scr"), 2);
    int enters = 0;
    for (auto& l : debugLog().lines()) enters += l == "enter";
    EXPECT_EQ(enters, 2);

    GameObject* f = scene().create("fps");
    auto* fps = f->addComponent<FPS>();
    for (int i = 0; i < 200; ++i) engine().frame(0.02f);
    EXPECT_NEAR(fps->deltaTime, 0.02f, 1e-4);
}
