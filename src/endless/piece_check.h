// The track script of a piece check: one endless piece laid alone between two straights
// (content/templates/pieces/NNN.json, see docs/endless.md). It does for the ball what the
// endless generator does every frame (the height band follows the last floor height, 6
// either way) and declares victory once the ball is past `victory_x`, so that the level
// solver can play the piece as a level.
#pragma once

#include "platform/core/script.h"

class ball_script;

class piece_check : public zorv::Script {
public:
    float victory_x = 0;  // ball x past which the piece counts as passed, units
    ball_script* bs = nullptr;

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("victory_x", &piece_check::victory_x);
    }
};
