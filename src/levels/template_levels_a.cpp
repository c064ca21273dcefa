// The template series, first group: a long table of stepping platforms (tmp1, whose
// opening text also animates while paused), a short one (tmp3), a level that hides its
// track piece by piece (tmp12, the visibility window), a level whose track fades away
// and back on a schedule that tightens with distance (tmp10, the invisibility cycle),
// and a level whose cues all lead their objects (tmp26, ball found by name).
#include <array>

#include "levels/level_script.h"
#include "levels/magic_moves.h"
#include "levels/track_visibility.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "run/ball_script.h"
#include "run/camera_script.h"

using namespace cue;
using zorv::Material;

// Stairs that sink under the ball, a bridge that slides in, and rows of teeth that close
// from above and below. The opening text is popped before the pause test, so it keeps
// growing or shrinking while the run waits paused; the cues stand still meanwhile.
class tmp1 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{111,
                                   false,
                                   {
                                       opening("T"),
                                       move("c3", "down", -1, 2, 10),
                                       move("c5", "down", -1, 4, 10),
                                       move("c7", "down", -1, 6, 10),
                                       move("c9", "down", -1, 8, 10),
                                       move("c11", "down", -1, 10, 10),
                                       move("c13", "down", -1, 12, 10),
                                       move("c15", "down", -1, 14, 10),
                                       move("c16", "down", -2, 16, 10),
                                       move("c17", "right", 22, 18, 10),
                                       move("c20", "down", -1, 29, 10),
                                       move("c22", "down", -1, 30, 10),
                                       move("c24", "down", -1, 31, 10),
                                       move("c26", "down", -1, 32, 10),
                                       move("c28", "top", 0, 35, 10),
                                       move("c30", "top", 1, 48, 10),
                                       move("c32", "right", 57, 53, 15),
                                       move("c33", "right", 60, 53, 15),
                                       move("c34", "right", 63, 53, 15),
                                       move("c38", "top", 0, 81, 5),
                                       move("c39", "top", 1, 94, 5),
                                       move("c40", "top", 2, 102, 15),
                                       move("c35", "top", -2, 53, 15),
                                       move("c46", "down", -3, 54, 15),
                                       move("c47", "top", -2, 55, 15),
                                       move("c48", "down", -3, 56, 15),
                                       move("c36", "top", -2, 57, 15),
                                       move("c49", "down", -3, 58, 15),
                                       move("c50", "top", -2, 59, 15),
                                       move("c51", "down", -3, 60, 15),
                                       move("c37", "top", -2, 61, 15),
                                       move("c52", "down", -3, 62, 15),
                                       move("c43", "top", 0, 44, 10),
                                       move("c45", "top", 0, 45, 10),
                                   }};
        return d;
    }

    void physicsStep() override {
        if (!bs || !ball) return;
        runCues(0, 1);  // the opening text, paused or not
        level_script::physicsStep();
    }

protected:
    void stepWork() override { runCues(1, design().cues.size()); }
};
ZORV_LEVEL(tmp1);

class tmp3 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{128,
                                   false,
                                   {
                                       opening("T"),
                                       move("c7", "down", 2.5f, 25, 4),
                                       move("c11", "down", -1, 59, 15),
                                       move("c12", "down", -2, 59, 15),
                                       move("c13", "down", -3, 59, 15),
                                       move("c19", "down", -2, 59, 15),
                                       move("c20", "down", -1, 59, 15),
                                   }};
        return d;
    }
};
ZORV_LEVEL(tmp3);

// The track's material `mt` fades from its visible look mt1 to the invisible mt2 and
// back, again and again, from the first tap on (never while paused or in the map view).
// Fades come more often and last longer the further the ball gets; `smt` follows the
// same fade between smt1 and smt2.
class tmp10 : public level_script {
public:
    Material* mt = nullptr;
    Material* mt1 = nullptr;
    Material* mt2 = nullptr;
    Material* smt = nullptr;
    Material* smt1 = nullptr;
    Material* smt2 = nullptr;

    // Cooldown (quarter-steps between fade starts) and duration (how far the fade amount
    // climbs before it turns back; above 1 the track holds invisible) by the ball's x.
    static constexpr std::array<FadeStage, 6> kSchedule{{
        {50, 120, 1.40f},
        {75, 120, 1.46f},
        {100, 120, 1.52f},
        {150, 100, 1.58f},
        {200, 85, 1.64f},
        {InvisibilityCycle::kNever, 74, 1.70f},
    }};

    const LevelDesign& design() const override {
        static const LevelDesign d{365, false, {text("T", 2, 10), text("T2", 363, 366)}};
        return d;
    }
    template <class F>
    static void describe(F& f) {
        level_script::describe(f);
        f("mt", &tmp10::mt);
        f("mt1", &tmp10::mt1);
        f("mt2", &tmp10::mt2);
        f("smt", &tmp10::smt);
        f("smt1", &tmp10::smt1);
        f("smt2", &tmp10::smt2);
    }
    const InvisibilityCycle& cycle() const { return cycle_; }

protected:
    void setUpExtra() override {
        cs = cam ? cam->getComponent<camera_script>() : nullptr;
        cycle_.reset();
        magic_moves::blendMaterial(mt, mt1, mt2, 0);
    }
    void stepWork() override {
        band(6, 6);
        runCues();
        cycle_.schedule(kSchedule, ballX());
        cycle_.invis_speed = 0.05f;
        if (!bs->started || bs->paused || (cs && cs->free_cam)) return;
        cycle_.step();
        cycle_.apply(mt, mt1, mt2, smt, smt1, smt2);
    }

private:
    camera_script* cs = nullptr;
    InvisibilityCycle cycle_;
};
ZORV_LEVEL(tmp10);

// Only the stretch of track around the ball is shown: the pieces are the children of `A`
// (the last child is the first piece), 13 shown at the start, and the window slides along
// them over the level's 350 units, hiding one piece behind and showing one ahead per step.
class tmp12 : public level_script {
public:
    zorv::GameObject* A = nullptr;

    static constexpr int kShownAtStart = 13;
    static constexpr VisibilityWindow::Shape kWindow{10, 0, 350, -4, 13};

    const LevelDesign& design() const override {
        static const LevelDesign d{301, false, {opening("T"), text("T2", 300, 314)}};
        return d;
    }
    template <class F>
    static void describe(F& f) {
        level_script::describe(f);
        f("A", &tmp12::A);
    }
    const VisibilityWindow& window() const { return window_; }

protected:
    void setUpExtra() override { window_.build(A, kShownAtStart); }
    void stepWork() override {
        band(6, 6);
        window_.step(ballX(), kWindow);
        runCues();
    }

private:
    VisibilityWindow window_;
};
ZORV_LEVEL(tmp12);

// Every cue leads its object: a piece moves once the ball is `lead` units short of the
// piece's own x, wherever the piece has got to. The ball is found by name.
class tmp26 : public named_ball_level {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{88.1f,
                                   false,
                                   {
                                       move2("c2", "top", 1, 1.5f, 30),
                                       move2("c3", "top", 1.5f, 2, 30),
                                       move2("c4", "top", 7, 3.5f, 30),
                                       move2("c5", "right", 42.2f, 7, 50),
                                       move2("c6", "top", 0.35f, 4, 30),
                                       move2("j1", "top", 3, 6, 30),
                                       move2("j2", "top", 4.15f, 6, 30),
                                       move2("j3", "top", 5.3f, 6, 30),
                                       move2("j7", "top", 2, 6, 30),
                                       move2("j8", "top", 3.5f, 6, 30),
                                       move2("c7", "right", 64.8f, 5, 50),
                                       move2("j10", "top", 4, 6, 50),
                                   }};
        return d;
    }
};
ZORV_LEVEL(tmp26);
