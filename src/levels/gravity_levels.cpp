/*
 * Holds the constant tables of five levels: a victory x each, plus the cues that slide blocks or
 * pop a text. The level skeleton reads a table through design() at set-up and again on its
 * unpaused physics steps, pairing cues with scene objects by index, so a table must not change
 * once built. Work beyond the table goes in setUpExtra and stepWork, as GGravity2 does for
 * friction, height band and camera flags.
 */
#include "levels/gravity_levels.h"

#include "platform/content/registry.h"
#include "platform/physics/collider.h"
#include "run/ball_script.h"
#include "run/camera_script.h"

using namespace zorv;
using namespace cue;

namespace {
constexpr float kGGravity2Friction = 0.1f;  // the ball slides along the track's walls
constexpr float kGGravity2DropX = 20;       // past this ball x the band reaches down to kGGravity2Low
constexpr float kGGravity2Low = -12;
}  // namespace

// A row gives object, direction, target, the ball x that starts it, and speed; a step covers speed
// / 400 units. So c1 rises from ball x 4 on by 0.0375 a step and is clamped at y 1. A block
// already at or beyond its target, seen in its direction of travel, stays put.
const LevelDesign& GGravity1::design() const {
    static const LevelDesign d{106,
                               false,
                               {
                                   move("c1", "top", 1, 4, 15),
                                   move("c2", "top", 2, 5, 15),
                                   move("c3", "top", 3, 6, 15),
                                   move("c4", "top", 4, 7, 15),
                                   move("c6", "down", 7, 30, 15),
                                   move("c7", "down", 7, 40, 15),
                                   move("c8", "down", 7, 50, 15),
                                   move("c9", "top", 2, 57.5f, 15),
                                   move("c10", "right", 70, 60, 40),
                                   move("c12", "down", 7, 71, 15),
                                   move("c13", "down", 6, 72, 15),
                                   move("c14", "down", 5, 73, 15),
                               }};
    return d;
}

// Rows are tested independently against the ball's x, so c2 with start 1 may stand after c8 with
// start 45. Rows with equal numbers, such as c12, c14 and cs1, set off on the same step.
const LevelDesign& GGravity2::design() const {
    static const LevelDesign d{132.5f,
                               false,
                               {
                                   move("c5", "top", 1, 21, 15),
                                   move("c6", "top", 1, 20, 15),
                                   move("c8", "down", 4, 45, 25),
                                   move("c2", "down", 1.5f, 1, 30),
                                   move("c10", "top", -3, 69, 20),
                                   move("c12", "top", -7, 79, 10),
                                   move("c14", "top", -7, 79, 10),
                                   move("cs1", "top", -7, 79, 10),
                                   move("c16", "top", -7, 80, 10),
                                   move("c17", "top", -7, 80, 10),
                                   move("cs2", "top", -7, 80, 10),
                                   move("c18", "down", -7, 90, 15),
                                   move("c20", "down", -7, 101, 25),
                                   move("c21", "down", -7, 103, 25),
                                   move("c22", "down", -7, 105, 25),
                                   move("c23", "down", -7, 107, 25),
                                   move("c25", "down", -10, 102, 25),
                                   move("c26", "down", -10, 110, 25),
                               }};
    return d;
}

// Runs after the skeleton has resolved ball and cam; a component that is not found leaves a null
// pointer, which its uses test.
void GGravity2::setUpExtra() {
    cs = cam ? cam->getComponent<camera_script>() : nullptr;
    cl = ball ? ball->getComponent<Collider>() : nullptr;
    if (cl) cl->material().dynamicFriction = kGGravity2Friction;
}

void GGravity2::stepWork() {
    // Blocks never move the ball, so the x read here is also the one the victory test sees.
    if (ballX() > kGGravity2DropX) bs->minH = kGGravity2Low;
    // Both camera flags are rewritten on every unpaused step, so a change made elsewhere lasts
    // only until the next one.
    if (cs) cs->camera_lock = false;
    runCues();
    if (cs) cs->follow = true;
}

const LevelDesign& gravity1::design() const {
    static const LevelDesign d{52,
                               false,
                               {
                                   move("c7", "down", 7, 22, 8),
                                   move("c9", "top", 9, 29, 8),
                                   move("c10", "down", 7, 34, 8),
                               }};
    return d;
}

// The victory line 55.2 is meant in double precision; a float ball x reaches it exactly
// when it reaches 55.2f (the nearest float above), so the float test is the same line.
const LevelDesign& gravity2::design() const {
    // c7, c8 and c9 rise to -1, 0 and 1 with starts half a unit apart, which makes a staircase;
    // c11 to c13 sink in the same rhythm.
    static const LevelDesign d{55.2f,
                               false,
                               {
                                   move("c7", "top", -1, 19, 10),
                                   move("c8", "top", 0, 19.5f, 10),
                                   move("c9", "top", 1, 20, 10),
                                   move("c11", "down", 2, 33, 10),
                                   move("c12", "down", 1, 33.5f, 10),
                                   move("c13", "down", 0, 34, 10),
                                   move("c15", "right", 53.2f, 45, 15),
                               }};
    return d;
}

const LevelDesign& gravity3::design() const {
    static const LevelDesign d{93, false, {opening("T")}};
    return d;
}

ZORV_LEVEL(GGravity1);
ZORV_LEVEL(GGravity2);
ZORV_LEVEL(gravity1);
ZORV_LEVEL(gravity2);
ZORV_LEVEL(gravity3);
