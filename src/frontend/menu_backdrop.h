// The main menu's backdrop is alive: a ball runs the menu track by itself, hopping every
// gap and stepping onto every raised block, rolling as it goes, and starts over at the far
// end; the camera drifts along with it; the pylons beat with the menu music (100 beats a
// minute). Drawing only: nothing here is physics, and nothing takes input.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

class menu_backdrop : public zorv::Script {
public:
    zorv::GameObject* ball = nullptr;  // the running ball (a sphere of radius 0.5)
    zorv::GameObject* cam = nullptr;   // the menu camera; follows the ball's x at its own offset
    float speed = 3.5f;                // units per second along x
    float bpm = 100;                   // the menu music's tempo

    // Where the ball's centre is at distance x along the track: on a block's top, or on a
    // hop between two blocks (apex 1 unit above the higher top). Exposed for tests.
    float heightAt(float x) const;
    // The pylons' beat: 1 on a beat, decaying to 0 before the next.
    float beat(double seconds) const;

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("ball", &menu_backdrop::ball);
        f("cam", &menu_backdrop::cam);
        f("speed", &menu_backdrop::speed);
        f("bpm", &menu_backdrop::bpm);
    }

private:
    struct Block {
        float x0, x1, top;
    };
    std::vector<Block> blocks_;                  // "menu track N", by x
    std::vector<zorv::GameObject*> pylons_;      // "menu pylon N"
    std::vector<zorv::Vec3> pylonScale_;         // their scales at set-up
    zorv::Vec3 camOffset_;                       // camera position minus the ball's at set-up
    float x_ = 0;                                // the ball's distance along x
    double t_ = 0;                               // seconds since set-up
};
