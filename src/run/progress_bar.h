// Shows how far the ball has come in a level on the slider "progress_bar"; after a
// death the bar drains to empty in step with the death fade.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class Slider;
}
class ball_script;

class progress_bar : public zorv::Script {
public:
    zorv::GameObject* ball = nullptr;
    zorv::GameObject* finish = nullptr;
    ball_script* bs = nullptr;
    zorv::Slider* bar = nullptr;
    float cnt = 0;
    float fadeTime = 120;  // steps for the bar to drain after a death
    float last = 0;

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("fadeTime", &progress_bar::fadeTime);
    }
};
