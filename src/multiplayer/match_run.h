// The referee of a local match (object "match" of the match scene): keeps the ball's height
// band as the endless generator does, lets a death end the run where it happens (no count,
// no reload), stops the ball at the finish, starts the ghost with the player, and when the
// player's run is over and the ghost has run as far or a few seconds have passed, hands both
// distances to local_match, which saves the rank and opens the result screen.
#pragma once

#include <cstdint>

#include "platform/core/script.h"

class ball_script;
class ghost_ball;

class match_run : public zorv::Script {
public:
    float finish_x = 0;  // the finish line, units
    // After the player's run ends, at most this many steps (3 s) for the ghost to get as far.
    static constexpr int kWaitSteps = 150;

    void setUp() override;
    void physicsStep() override;

    bool playerDone() const { return done_; }

    template <class F>
    static void describe(F& f) {
        f("finish_x", &match_run::finish_x);
    }

private:
    ball_script* bs_ = nullptr;
    ghost_ball* ghost_ = nullptr;
    float spawnX_ = 0;
    int64_t steps_ = 0;      // steps since the first tap
    bool done_ = false, finished_ = false, reported_ = false;
    float distance_ = 0;
    int waited_ = 0;
};
