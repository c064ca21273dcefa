// The preview run ("previewLevel"): the ball starts by itself, jumps at set places so the
// trail shows its arc, and is put back at the start when it reaches the loop's end, so the
// trail the player is looking at ("previewTrail") plays on until he leaves. Back and Escape
// return to the trails screen.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv
class ball_script;

class preview_run : public zorv::Script {
public:
    zorv::GameObject* ball = nullptr;
    zorv::Button* back = nullptr;
    zorv::Text* caption = nullptr;          // shows the trail's name
    std::vector<std::string> names;         // trail names, index = trail
    std::vector<zorv::GameObject*> hide;    // run interface parts that mean nothing here
    float endX = 40;                        // the loop's end: back to the ball's start x
    std::vector<float> jumps;               // x at which the ball jumps, each once a lap

    void setUp() override;
    void physicsStep() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("ball", &preview_run::ball);
        f("back", &preview_run::back);
        f("caption", &preview_run::caption);
        f("names", &preview_run::names);
        f("hide", &preview_run::hide);
        f("endX", &preview_run::endX);
        f("jumps", &preview_run::jumps);
    }

private:
    ball_script* bs_ = nullptr;
    zorv::Vec3 start_;
    size_t nextJump_ = 0;
    bool hidden_ = false;
    int laps_ = 0;
};
