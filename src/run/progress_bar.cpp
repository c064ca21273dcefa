/*
 * Turns the ball's way along x into the slider's value, then drains it after game over.
 */
#include "run/progress_bar.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/ui/slider.h"
#include "run/ball_script.h"

using namespace zorv;

void progress_bar::setUp() {
    ball = find("ball");
    finish = find("Cube finish");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
    GameObject* b = find("progress_bar");
    bar = b ? b->getComponent<Slider>() : nullptr;
}

void progress_bar::physicsStep() {
    if (!bs || !bar || !finish) return;
    if (bs->gameOver) {
        cnt += 1;
        // last keeps the value from before the death: 0.6 with fadeTime 120 shows 0.45 at step 30.
        bar->setValue(last * (1 - cnt / fadeTime));
        return;
    }
    // Zero when start and finish share an x, hence the test before dividing.
    float span = finish->position().x - bs->ball_start_pos;
    bar->setValue(span != 0 ? (ball->position().x - bs->ball_start_pos) / span : 0);
    last = bar->value();
}

ZORV_REGISTER_SCRIPT(progress_bar, 0);
