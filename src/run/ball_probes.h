// The ball's seven death probes, shared by both ball controllers. Each hit writes its
// code to the debug log; all probes run even after a hit.
#pragma once

#include "platform/core/math.h"

struct BallProbes {
    zorv::Vec3 position;  // the ball's centre
    float distToGround;   // y half-extent of the ball's collider
    float gravity;        // < 0: floor below; > 0: floor above
    int c;                // live steps left with the impact probes off
    float minH, maxH;     // the height band
    bool grounded;        // IsGrounded() this step
};

// True if any probe hit.
bool runDeathProbes(const BallProbes& p);

// One step of the gravity-change window: a change opens it (20), every step closes it by one.
// previous and c are updated in place.
void stepGravityWindow(float gravity, float& previous, int& c);

// Ray towards the current floor from 0.3 behind the centre (see ball_script::IsGrounded).
bool groundedAt(zorv::Vec3 position, float distToGround, float gravity);

constexpr float kBallJumpSpeed = 11.5f;  // units/s away from the floor
