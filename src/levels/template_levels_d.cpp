// Template series, six classes: the falling bridges (tmp1ofCh2, tmp2ofCh2, whose scenes
// name the ball field `Ball`), the plain-track classes tmp6 and tmp15, the dimming light
// of tmp21 and the turning pieces of tmp19.
//
// Each stepWork() says its order; the skeleton returns early while paused and runs the
// victory test after it (tmp6 runs its own, in double precision).
#include <vector>

#include "frontend/saved_keys.h"
#include "levels/level_script.h"
#include "levels/magic_moves.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/point_light.h"
#include "run/ball_script.h"

using namespace cue;

// Stones rise and sink under the ball's path from x 42 on; its scene names the ball `Ball`.
class tmp1ofCh2 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{103.5f,
                                   false,
                                   {
                                       move("c5", "top", 2.5f, 42, 15),
                                       move("c10", "top", 3.5f, 46, 20),
                                       move("c8", "top", 1, 52, 10),
                                       move("c27", "top", 5.5f, 52, 10),
                                       move("c17", "top", -2, 70, 10),
                                       move("c18", "down", -2.5f, 69, 15),
                                       move("c19", "down", -2, 72.1f, 15),
                                       move("c20", "down", -1.5f, 75.2f, 15),
                                       move("c21", "down", 4, 75.2f, 15),
                                       move("c22", "down", -2.25f, 78.3f, 15),
                                       move("c23", "down", -3, 81.4f, 15),
                                   }};
        return d;
    }
};
ZORV_LEVEL(tmp1ofCh2);

// Plain track in a band of -7/+7 around the floor. The victory x is compared in double
// precision: 162.2 has no exact float, and the float nearest it lies just below it, so a
// ball standing on that float has not yet won.
class tmp6 : public level_script {
public:
    static constexpr double kVictoryX = 162.2;

    const LevelDesign& design() const override {
        static const LevelDesign d{162.2f, false, {}};  // kVictoryX, for the level checks
        return d;
    }

    void physicsStep() override {
        if (!bs || !ball) return;
        if (bs->paused) return;
        band(7, 7);
        if (static_cast<double>(ballX()) >= kVictoryX) ball_script::victory = true;
    }
};
ZORV_LEVEL(tmp6);

// Plain track, band -10/+6; winning it also sets the marker "ach_unf3" (on every step
// past the line, like the flag).
class tmp15 : public banded_level {
public:
    tmp15() : banded_level(10, 6) {}
    const LevelDesign& design() const override {
        static const LevelDesign d{117, false, {opening("T"), opening("T2"), text("T3", 116, 130)}};
        return d;
    }

protected:
    void onVictoryTest() override { keys::ach_unf3.set(1); }
};
ZORV_LEVEL(tmp15);

// Platforms turn into place as the ball comes: quarter turns about z, a flip about x, two
// gates swinging about y, two side pieces sliding in along z, and at the end a row of
// slats that each stand up (a turn about x) when the ball is 2 units short of them.
class tmp19 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{
            173.5f,
            false,
            {
                opening("T"),
                rotate("c4", "ncl", 90, 7, 7, 80),
                rotate("c7", "cl", -90, 14, 14, 80),
                rotate("c8", "ncl", 270, 20.5f, 20.5f, 80),
                rotate("c9", "cl", -90, 25, 25, 80),
                rotate("c5", "ncl", 0, 30.5f, 30.5f, 80),
                rotate("c6", "xcl", -90, 37, 37, 100),
                rotate("c13", "yncl", 90, 10.3f, 500, 60),
                rotate("c16", "ncl", 0, 61, 61, 140),
                rotate("c19", "cl", 180, 73, 72.8f, 140),
                rotate("c18", "ncl", 180, 79.5f, 79.5f, 140),
                rotate("c20", "ncl", 180, 85.5f, 85.5f, 140),
                rotate("c25", "ycl", 0, 91.9f, 90, 140),
                rotate("c26", "yncl", 0, 91.9f, 90, 140),
                move("c22", "in", -0.5f, 102.5f, 60),
                move("c23", "out", 0.5f, 102.5f, 60),
                rotate("c27", "ncl", 0, 104, 104, 140),
                // Led turns from here on: `start` holds the lead (the turn begins once the
                // ball's x reaches the object's own x minus it), `end` is absolute.
                rotate("c28", "xncl", 90, kLead, 112, 140),
                rotate("c29", "xncl", 90, kLead, 116, 140),
                rotate("c30", "xncl", 90, kLead, 120, 140),
                rotate("c33", "xncl", 90, kLead, 120, 140),
                rotate("c34", "xncl", 90, kLead, 120, 140),
                rotate("c35", "xncl", 90, kLead, 120, 140),
                rotate("c36", "xncl", 90, kLead, 120, 140),
                rotate("c37", "xncl", 90, kLead, 120, 140),
                rotate("c38", "xncl", 90, kLead, 120, 140),
                rotate("c39", "xncl", 90, kLead, 120, 140),
                rotate("c40", "xncl", 90, kLead, 120, 140),
                rotate("c41", "xncl", 90, kLead, 120, 140),
                rotate("c42", "xncl", 90, kLead, 120, 140),
                rotate("c43", "xncl", 90, kLead, 120, 140),
            }};
        return d;
    }
    // Index of the first led turn in the design.
    static constexpr size_t kFirstLed = 17;

protected:
    void setUpExtra() override {
        led_.clear();
        const auto& cues = design().cues;
        for (size_t i = kFirstLed; i < cues.size(); ++i) led_.push_back(zorv::find(cues[i].object));
    }
    void stepWork() override {
        x = ballX();
        band(6, 10);
        runCues(0, kFirstLed);
        const auto& cues = design().cues;
        for (size_t i = kFirstLed; i < cues.size(); ++i) {
            const Cue& c = cues[i];
            zorv::GameObject* g = led_[i - kFirstLed];
            if (!g) continue;
            magic_moves::rotate(ball, g, c.dir, c.target, g->position().x - c.start, c.end, c.speed);
        }
    }

private:
    static constexpr float kLead = 2;
    float x = 0;  // the ball's x at the start of the step
    std::vector<zorv::GameObject*> led_;  // the led turns' objects, in design order
};
ZORV_LEVEL(tmp19);

// The light `L` (the one that travels with the ball) reaches less far as the run goes
// on: 40 units at x 0, falling by 1 per 20 units of run, 30 from x 200 on.
class tmp21 : public level_script {
public:
    zorv::PointLight* L = nullptr;

    const LevelDesign& design() const override {
        static const LevelDesign d{214, false, {opening("T"), text("T2", 302, 305)}};
        return d;
    }
    template <class F>
    static void describe(F& f) {
        level_script::describe(f);
        f("L", &tmp21::L);
    }

protected:
    void stepWork() override {
        x = ballX();
        band(6, 10);
        dif = 200 - x > 0 ? 200 - x : 0;
        if (L) L->range = dif / 20 + 30;
        runCues();
    }

private:
    float x = 0;    // the ball's x at the start of the step
    float dif = 0;  // distance left to x 200, at least 0
};
ZORV_LEVEL(tmp21);

// Ten stones drop from the sky to height 8 as the run starts, then sink in stages to the
// heights the ball needs (several carry two or three cues with falling targets: each takes
// over as the ball passes its start); later pillars shoot up out of the way or drop into
// it. Its scene names the ball `Ball`. The text is issued after the cues.
class tmp2ofCh2 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{115,
                                   false,
                                   {
                                       move("c1", "down", 8, 2, 15),
                                       move("c2", "down", 8, 2, 15),
                                       move("c3", "down", 8, 2, 15),
                                       move("c4", "down", 8, 2, 15),
                                       move("c5", "down", 8, 0.7f, 15),
                                       move("c6", "down", 8, 2, 15),
                                       move("c7", "down", 8, 2, 15),
                                       move("c8", "down", 8, 2, 15),
                                       move("c9", "down", 8, 2, 15),
                                       move("c10", "down", 8, 2, 15),
                                       move("c1", "down", 5, 9, 15),
                                       move("c2", "down", 5, 9, 10),
                                       move("c3", "down", 7, 10, 15),
                                       move("c5", "down", -5, 9.8f, 20),
                                       move("c6", "down", 7, 11, 15),
                                       move("c7", "down", 7, 11, 15),
                                       move("c11", "down", -5, 25, 20),
                                       move("c12", "down", -5, 26, 20),
                                       move("c13", "down", -5, 27, 20),
                                       move("c14", "top", 15, 40, 15),
                                       move("c15", "down", -3.5f, 40, 30),
                                       move("c17", "top", 15, 52, 20),
                                       move("c18", "down", -3.5f, 49, 25),
                                       move("c20", "down", -0.25f, 53.5f, 30),
                                       move("c21", "top", 15, 64, 30),
                                       move("c22", "down", -5, 64, 50),
                                       move("c23", "down", -3.5f, 64, 50),
                                       move("c24", "down", -3.5f, 66, 30),
                                       move("c29", "down", 5, 84, 2),
                                       move("c30", "down", 5, 85, 3),
                                       move("c31", "down", 5, 86, 4),
                                       move("c32", "down", 5, 87, 5),
                                       move("c6", "down", 5, 22, 10),
                                       move("c7", "down", 5, 25, 10),
                                       move("c8", "down", 5, 28.5f, 10),
                                       move("c9", "down", 5, 31.5f, 10),
                                       move("c10", "down", 5, 34, 10),
                                       opening("T"),
                                   }};
        return d;
    }
};
ZORV_LEVEL(tmp2ofCh2);
