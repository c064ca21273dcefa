// Template series, the late long levels: the ceiling run with its close camera and the
// low-gravity finish, the long climb with a band that opens near its end, and the plain
// long tracks. Each stepWork() keeps its class's order of work; the skeleton returns
// early while paused and runs the victory test after it.
#include "levels/level_script.h"
#include "levels/track_visibility.h"
#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "run/ball_script.h"
#include "run/camera_script.h"

using namespace cue;

namespace {

// The run camera script on the level's camera object, or nullptr.
camera_script* runCamera(zorv::GameObject* cam) { return cam ? cam->getComponent<camera_script>() : nullptr; }

}  // namespace

// The ceiling run. Nineteen pieces slide in toward x 100 as the ball comes near them,
// six more grow or shrink on the way to x 200, and from x 254 the ball falls under a weak
// gravity (-8 units/s^2, floor below) for the rest of the run. The camera rides close
// (1.75 units) all the way.
class tmp18 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{283.5f,
                                   false,
                                   {
                                       move("c13", "left", 100, 95, 15),
                                       move("c17", "left", 100, 97, 15),
                                       move("c15", "left", 100, 97, 15),
                                       move("c16", "left", 100, 97, 15),
                                       move("c14", "left", 100, 100, 15),
                                       move("c18", "left", 100, 100, 15),
                                       move("c19", "left", 100, 102, 15),
                                       move("c20", "left", 100, 102, 15),
                                       move("c21", "left", 100, 102, 15),
                                       move("c24", "left", 100, 102, 15),
                                       move("c22", "left", 100, 104, 15),
                                       move("c23", "left", 100, 104, 15),
                                       move("c25", "left", 100, 104, 15),
                                       move("c26", "left", 100, 104, 15),
                                       move("c44", "left", 100, 104, 15),
                                       move("c45", "left", 100, 104, 15),
                                       move("c46", "left", 100, 106, 15),
                                       move("c47", "left", 100, 107, 15),
                                       move("c48", "left", 100, 107, 15),
                                       scale("c88", "ylow", 3, 165, 30),
                                       scale("c91", "ylow", 3, 179, 30),
                                       scale("c92", "ylow", 3, 193, 30),
                                       scale("c89", "yhigh", 6, 174, 30),
                                       scale("c90", "yhigh", 6, 188, 30),
                                       scale("c93", "yhigh", 6, 200, 30),
                                       opening("T"),
                                   }};
        return d;
    }

    static constexpr float kCameraDistance = 1.75f;  // units above (below) the ball
    static constexpr float kLowGravityX = 254;       // from here on gravity is kLowGravity
    static constexpr float kLowGravity = -8;         // units/s^2, the floor below

protected:
    void setUpExtra() override { cs = runCamera(cam); }
    void stepWork() override {
        x = ballX();
        band(6, 10);
        if (cs) cs->follow_distance = kCameraDistance;
        runCues();
        if (x >= kLowGravityX) bs->gravity = kLowGravity;
    }

private:
    camera_script* cs = nullptr;
    float x = 0;
};
ZORV_LEVEL(tmp18);

// The long climb: the band reaches 10 below and 8 above the last floor, and 12 above it
// past x 341, where the last stretch throws the ball higher. The ball is the scene's
// object "ball" (the class has no fields).
class tmp29 : public named_ball_level {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{410, false, {opening("T")}};
        return d;
    }
    template <class F>
    static void describe(F&) {}

    static constexpr float kHighBandX = 341;  // past it the band reaches 12 above the floor, not 8

protected:
    void stepWork() override {
        bs->minH = bs->groundH - 10;
        bs->maxH = bs->groundH + (ballX() > kHighBandX ? 12.0f : 8.0f);
        runCues();
    }
};
ZORV_LEVEL(tmp29);

// A long plain track: a band of 6 each way, a hint early on and a word at the end.
class tmp11 : public banded_level {
public:
    tmp11() : banded_level(6, 6) {}
    const LevelDesign& design() const override {
        static const LevelDesign d{360, false, {text("T", 2, 10), text("T2", 363, 368)}};
        return d;
    }
};
ZORV_LEVEL(tmp11);

// A plain track with a deep band (10 below, 6 above); the ball is the scene's "ball".
class tmp25 : public named_ball_level {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{196.1f, false, {opening("T")}};
        return d;
    }
    template <class F>
    static void describe(F&) {}

protected:
    void stepWork() override {
        band(10, 6);
        runCues();
    }
};
ZORV_LEVEL(tmp25);

// A plain track with a tall band (6 below, 10 above) and a word just before the end.
class tmp20 : public banded_level {
public:
    tmp20() : banded_level(6, 10) {}
    const LevelDesign& design() const override {
        static const LevelDesign d{351.4f, false, {opening("T"), text("T2", 349, 353)}};
        return d;
    }
};
ZORV_LEVEL(tmp20);

// The track shown only around the ball: the pieces are the children of `A` (the first
// piece along the run is A's last child); 13 stand at the load, and the window slides over
// them while the ball runs 350 units, showing one piece ahead and hiding one behind per step.
class tmp9 : public level_script {
public:
    zorv::GameObject* A = nullptr;

    const LevelDesign& design() const override {
        static const LevelDesign d{351, false, {opening("T"), opening("T2")}};
        return d;
    }
    template <class F>
    static void describe(F& f) {
        level_script::describe(f);
        f("A", &tmp9::A);
    }

    static constexpr int kShownAtLoad = 13;
    const VisibilityWindow& window() const { return L; }

protected:
    void setUpExtra() override { L.build(A, kShownAtLoad); }
    void stepWork() override {
        x = ballX();
        band(6, 6);
        L.step(x, VisibilityWindow::Shape{});
        runCues();
    }

private:
    VisibilityWindow L;
    float x = 0;
};
ZORV_LEVEL(tmp9);
