// The closing sequence after the final level: the sky brightens, a picture and a set of
// menu-like buttons fade in, the music starts again, and the main menu follows.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

namespace zorv {
class AudioSource;
class Camera;
}

class ending : public zorv::Script {
public:
    zorv::Color c1, c2, c3, c4, c5, c6, c7, c8, c9;
    zorv::GameObject *play = nullptr, *option = nullptr, *leaderboard = nullptr, *exit = nullptr, *image = nullptr,
                     *about = nullptr, *shop = nullptr, *coinText = nullptr, *coinImage = nullptr;
    float c = 0;  // the sequence clock: one unit is 100 physics steps
    zorv::Camera* cam = nullptr;
    zorv::AudioSource* AS = nullptr;

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("c1", &ending::c1);
        f("c2", &ending::c2);
        f("play", &ending::play);
        f("option", &ending::option);
        f("leaderboard", &ending::leaderboard);
        f("exit", &ending::exit);
        f("image", &ending::image);
        f("about", &ending::about);
        f("shop", &ending::shop);
        f("coinText", &ending::coinText);
        f("coinImage", &ending::coinImage);
    }
};
