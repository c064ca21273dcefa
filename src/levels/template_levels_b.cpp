// Template series, classes of the second block: a speed change, a camera pulled back, a
// camera that never locks with a floor band that lets the ball fall far, a marker set at
// the end, three short levels that find their ball by name, and an empty class.
//
// Positions are scene units along the track; a cue's speed S moves its object S/400
// units per physics step. Each stepWork() says its order; the skeleton returns early
// while paused and runs the victory test after it.
#include "frontend/saved_keys.h"
#include "levels/level_script.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "run/ball_script.h"
#include "run/camera_script.h"

using namespace cue;

namespace {

camera_script* runCamera(zorv::GameObject* cam) { return cam ? cam->getComponent<camera_script>() : nullptr; }

}  // namespace

// The ball speeds up to 20 units/s for the run-in past x 144. Three pieces of track are
// frictionless (nothing moves them): the ball slides over them without losing speed.
class tmp5 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{175,
                                   false,
                                   {
                                       opening("T"),
                                       move("c3", "top", 2, 27, 20),
                                       move("c8", "right", 58, 44, 14),
                                       move("c9", "right", 61.2f, 44, 14),
                                       move("c10", "right", 64.4f, 44, 14),
                                       move("c11", "right", 71, 44, 14),
                                       move("c12", "right", 74.2f, 44, 14),
                                       move("c13", "right", 77.4f, 44, 14),
                                       move("c15", "right", 87, 44, 14),
                                       move("c17", "right", 91.5f, 44, 14),
                                       move("c18", "right", 94.7f, 44, 14),
                                       move("c19", "right", 97.9f, 44, 14),
                                       move("c20", "right", 103, 44, 14),
                                       move("c21", "right", 106, 44, 14),
                                       move("c24", "right", 114, 44, 14),
                                       move("c23", "right", 115, 44, 14),
                                       move("c25", "right", 118.2f, 44, 14),
                                       move("c26", "right", 121.4f, 44, 14),
                                       move("c27", "right", 125.5f, 44, 14),
                                       move("cb5", "down", 2, 71.8f, 20),
                                       move("cs4", "down", 1.5f, 89, 20),
                                   }};
        return d;
    }
protected:
    void setUpExtra() override {
        for (const char* name : {"c31", "c32", "c2"})
            if (zorv::GameObject* o = zorv::find(name))
                if (auto* c = o->getComponent<zorv::Collider>()) c->material().dynamicFriction = 0;
    }
    void stepWork() override {
        if (ballX() > 144) bs->speed = 20;
        runCues();
    }
};
ZORV_LEVEL(tmp5);

// The camera hangs 4.3 units off the ball (instead of 3.15) for the whole run.
class tmp16 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{198, false, {opening("T")}};
        return d;
    }

protected:
    void setUpExtra() override { cs = runCamera(cam); }
    void stepWork() override {
        if (cs) cs->follow_distance = 4.3f;
        band(10, 6);
        runCues();
    }

private:
    camera_script* cs = nullptr;
};
ZORV_LEVEL(tmp16);

class tmp7 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{275.5f,
                                   false,
                                   {
                                       opening("T"),
                                       move("c34", "down", 3, 2, 5.8f),
                                       move("c3", "down", -1, 12, 15),
                                       move("c5", "down", -1, 43, 15),
                                       move("c9", "down", -1, 65, 15),
                                       move("c17", "top", 0, 110, 15),
                                       move("c25", "down", 2, 195, 15),
                                       move("c28", "down", 1, 215, 15),
                                       move("c29", "down", 2, 215, 15),
                                   }};
        return d;
    }
};
ZORV_LEVEL(tmp7);

// Past x 20 the band's lower edge drops to -66 (absolute): the track descends far below
// its start and a fall there is not a death until the ball is that deep. The camera is
// kept out of its lock mode so it follows the ball down. The victory test reads the
// ball's x as it was before the step's work.
class tmp2 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{142,
                                   false,
                                   {
                                       opening("T"),
                                       move("c7", "right", 33, 27, 13),
                                       move("c8", "right", 36, 27, 13),
                                       move("c9", "right", 39, 27, 13),
                                       move("c12", "left", 51, 27, 13),
                                       move("c11", "left", 48, 27, 13),
                                       move("c10", "left", 45, 27, 13),
                                       move("c16", "right", 57.5f, 43, 15),
                                       move("c17", "right", 62.5f, 43, 15),
                                       move("c18", "right", 67.5f, 43, 15),
                                       move("c31", "top", -59, 101, 15),
                                       move("c32", "top", -58, 101, 15),
                                       move("c33", "top", -57, 101, 15),
                                   }};
        return d;
    }

    void physicsStep() override {
        if (!bs || !ball) return;
        if (bs->paused) return;
        const float x = ballX();
        if (x > 20) bs->minH = -66;
        if (cs) cs->camera_lock = false;
        runCues();
        if (x >= design().victoryX) ball_script::victory = true;
    }

protected:
    void setUpExtra() override { cs = runCamera(cam); }

private:
    camera_script* cs = nullptr;
};
ZORV_LEVEL(tmp2);

// Reaching the end also sets the marker "ach_unf2", on every step past it like the flag.
class tmp4 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{93, false, {text("T", 3, 13)}};
        return d;
    }

protected:
    void onVictoryTest() override { keys::ach_unf2.set(1); }
};
ZORV_LEVEL(tmp4);

// Short levels without a camera field. tmp23's ball may be set on the scene object;
// tmp27's and tmp28's is always the object named "ball".
class tmp23 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{54, false, {text("T", 4, 15)}};
        return d;
    }
    template <class F>
    static void describe(F& f) {
        f("ball", &level_script::ball);
    }
};
ZORV_LEVEL(tmp23);

class tmp27 : public named_ball_level {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{69.39f, false, {}};
        return d;
    }
};
ZORV_LEVEL(tmp27);

class tmp28 : public named_ball_level {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{32.13f, false, {}};
        return d;
    }
};
ZORV_LEVEL(tmp28);

// A level class that does nothing: a scene may carry it where a level object is wanted
// without any script of its own.
class p23 : public zorv::Script {
public:
    void setUp() override {}
    void update() override {}
};
ZORV_REGISTER_SCRIPT(p23, 10);
