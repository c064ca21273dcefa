// The scripted motion library of level content: slide an object along one axis to a
// target, scale it, turn it, pop a text label in and out, flip gravity with the camera
// following through, tilt the camera and change its field of view.
//
// Every operation is meant to be called unconditionally once per physics step (the run
// camera calls `move` once per frame): it decides from the ball's x whether to act, does
// one fixed step when it does, and nothing once its goal is reached. No operation reads
// the frame time, so an animation's speed is an amount per call. The arithmetic is single
// precision on purpose: the levels' cue values are tuned to it.
//
// Direction words are compared exactly (case-sensitive); a word an operation does not
// know makes the call do nothing. A missing object (or a camera object without its
// camera or run-camera script) also makes the call do nothing.
//
//   move, move2     "top" +y, "down" -y, "right" +x, "left" -x, "in" +z, "out" -z (world position)
//   change_scale    "xhigh"/"xlow", "yhigh"/"ylow", "zhigh"/"zlow" (local scale)
//   rotate          "cl"/"ncl" z angle down/up; "xcl"/"xncl" own-x turn -/+; "ycl"/"yncl" y angle up/down
//   change_gravity  "top" ball runs on the ceiling, "down" on the floor
//   rotateCam       "top" pitch decreases, "down" pitch increases
//   change_fov      "increase", "decrease"
#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace zorv {
class Component;
class GameObject;
class Material;
}  // namespace zorv

class magic_moves {
public:
    magic_moves() = delete;

    // Slides G toward `target` at speed/400 units per call once the ball's x >= start, and
    // comes to rest exactly on `target`; never moves away from it.
    static void move(zorv::GameObject* ball, zorv::GameObject* G, std::string_view dir, float target, float start,
                     float speed);
    // The same, only while start <= ball's x <= end (both inclusive); past `end` G stays
    // where it is even if short of `target`.
    static void move(zorv::GameObject* ball, zorv::GameObject* G, std::string_view dir, float target, float start,
                     float end, float speed);
    // Cue relative to the object: acts once the ball's x >= G's current x - start, so
    // `start` is the lead distance at which G starts to move as the ball comes near.
    static void move2(zorv::GameObject* ball, zorv::GameObject* G, std::string_view dir, float target, float start,
                      float speed);
    // The linear step on one axis of G's local scale.
    static void change_scale(zorv::GameObject* ball, zorv::GameObject* G, std::string_view dir, float target,
                             float start, float speed);

    // Turns G by speed/39.5 degrees per call once the ball's x >= start. Only once the ball's
    // x >= end does it settle: the first call with the angle strictly within 3 degrees of
    // `target` (negative targets count from 360) sets the rotation to exactly `target`.
    static void rotate(zorv::GameObject* ball, zorv::GameObject* G, std::string_view dir, float target, float start,
                       float end, float speed);

    // Grows the label's object by 0.025 of uniform scale per call while start < ball's x < end
    // (until it reaches 1 or more), shrinks it by 0.025 once ball's x > end, and snaps any
    // scale below 0.01 to 0. T is the label's object, or the label component itself (a UI
    // Text or a world TextMesh); what pops is the object's local scale.
    static void popText(zorv::GameObject* ball, zorv::GameObject* T, float start, float end);
    static void popText(zorv::GameObject* ball, zorv::Component* T, float start, float end);

    // Gravity flip: hands the run camera's vertical following over around `start`, and while
    // start <= ball's x <= end sets the ball's gravity and the camera's inverse flag and moves
    // the camera's pitch and height speed/15 of the remaining way to their goals per call.
    // `from` is the height the ball leaves, `to` the height of the surface it will run on.
    // cam: the object carrying the camera and its camera_script.
    static void change_gravity(zorv::GameObject* ball, zorv::GameObject* cam, std::string_view dir, float from,
                               float to, float start, float end, float speed);

    // Tilts the camera by speed/3.95 degrees of pitch per call in the direction `dir` names,
    // while start <= ball's x <= end and the pitch is outside target +- 2 degrees.
    static void rotateCam(zorv::GameObject* ball, zorv::GameObject* cam, std::string_view dir, float target,
                          float start, float end, float speed);

    // Steps the camera's field of view by speed/100 degrees per call toward `target`, every call.
    static void change_fov(zorv::GameObject* cam, std::string_view dir, float target, float speed);

    // ---- colour helpers for level scripts (factors are clamped to [0, 1]) ----
    // `out` becomes the blend of a and b (0 gives a, 1 gives b).
    static void blendMaterial(zorv::Material* out, const zorv::Material* a, const zorv::Material* b, float t);
    static zorv::Color blendColor(zorv::Color a, zorv::Color b, float t);
    // The background colour of the camera on `cam` (which also tints the fog).
    static void setBackground(zorv::GameObject* cam, zorv::Color c);
    static void blendBackground(zorv::GameObject* cam, zorv::Color a, zorv::Color b, float t);
};
