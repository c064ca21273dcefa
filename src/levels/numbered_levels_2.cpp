// The numbered series, second half: the classes that do more than play their table.
// Height bands (relative to the ball's last floor, or absolute), colour stages of the
// track and the sky, the invisibility cycle, the secret area, a speed-up, a victory
// marker, and set-up frictions. Each stepWork() says its order; the skeleton returns
// early while paused and runs the victory test after it.
#include <array>

#include "frontend/saved_keys.h"
#include "levels/level_script.h"
#include "levels/look_stages.h"
#include "levels/magic_moves.h"
#include "levels/track_visibility.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/social/game_services.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "services/QuenzelResources.h"

using namespace cue;
using zorv::Color;
using zorv::Material;

namespace {

// Dynamic friction of the collider on `o` (ice-like 0.1 lets a ball slide on tilted floors).
void setFriction(zorv::GameObject* o, float friction) {
    // A missing object is skipped silently, so callers can pass the result of a lookup by name
    // without testing it first.
    if (!o) return;
    // An object without a collider is left alone too. Only the dynamic friction is written; the
    // material's other properties keep their values.
    if (auto* c = o->getComponent<zorv::Collider>()) c->material().dynamicFriction = friction;
}

}  // namespace

// The secret area: a ball that climbs above y 6 has found it. Recorded once per scene
// load (the flag `fl` starts false on every load, so a new run records it again).
class level4_5_5 : public level_script {
public:
    const LevelDesign& design() const override {
        // The label has to stay first, because stepWork() splits this list at kTexts. Another
        // label needs a place in front of the moves and a higher kTexts.
        static const LevelDesign d{79.5f,
                                   false,
                                   {
                                       opening("T"),
                                       move("c2", "down", -1, 8, 10),
                                       move("c9", "down", -10, 24, 30),
                                       move("c5", "top", -10, 29, 12),
                                       move("c7", "top", 2.5f, 53, 15),
                                       move("c8", "top", 1, 63, 15),
                                   }};
        return d;
    }

protected:
    // Plays the label, then tests for the secret, then plays the moves. The two runCues() ranges
    // meet at kTexts, so each cue is played once per step; moving the split changes only what runs
    // before the test.
    void stepWork() override {
        runCues(0, kTexts);
        // The height is the ball's world y, not its height above the floor, and the test is
        // strict: 6.0 does not count and 6.01 does. Without the flag, the block would run again on
        // every step the ball spends above 6.
        if (ball->position().y > 6 && !fl) {
            // Both keys are set before the report is sent, so they do not depend on how the
            // service answers.
            keys::secret.set(1);
            keys::ach_secret.set(1);
            // The empty callback drops the result, so a failed report changes nothing here and is
            // not sent again during this load.
            zorv::gameServices().reportProgress(QuenzelResources::achievement_the_secret, 100, [](bool) {});
            // Set at once and not in the callback, since otherwise further reports would go out
            // while the first was still waiting for its answer.
            fl = true;
        }
        // The upper end comes from the table itself, so moves added at its end are played without
        // a change here.
        runCues(kTexts, design().cues.size());
    }

private:
    static constexpr size_t kTexts = 1;  // the design's first cues that are texts
    bool fl = false;
};
ZORV_LEVEL(level4_5_5);

// The track's shared material fades from mt1 to mt2 over the first 130 units.
class level5_2 : public level_script {
public:
    // mt is the material that gets written, and mt1 and mt2 are the looks it is mixed from. They
    // must be different materials: if mt were also an input, each step would blend from the
    // previous step's result.
    Material* mt = nullptr;
    Material* mt1 = nullptr;
    Material* mt2 = nullptr;

    const LevelDesign& design() const override {
        static const LevelDesign d{164, false, {opening("T"), text("T2", 162, 165)}};
        return d;
    }
    // Hands the visitor each field's name with a pointer to the member. A material added to the
    // class needs a line here as well, or the visitor never learns of it and the pointer stays
    // null.
    template <class F>
    static void describe(F& f) {
        // This static function hides the one in the base class, so the base's fields are visited
        // only because of this call.
        level_script::describe(f);
        f("mt", &level5_2::mt);
        f("mt1", &level5_2::mt1);
        f("mt2", &level5_2::mt2);
    }

protected:
    void stepWork() override {
        runCues();
        // x 65 gives 0.5. The value goes below 0 behind the origin and above 1 past x 130;
        // blendMaterial() clamps it, so the track holds plain mt1 or mt2 there.
        t = ballX() / 130;
        magic_moves::blendMaterial(mt, mt1, mt2, t);
        // Called on every step because the band hangs on the ball's last floor, which changes
        // during the run.
        band(6, 6);
    }

private:
    float t = 0;
};
ZORV_LEVEL(level5_2);

// Reaching the end also sets the marker "ach_unf1", on every step past it like the flag.
class level8 : public level_script {
public:
    const LevelDesign& design() const override {
        // c16 and c17 start together at x 57 and move towards each other's side, one up to 0.5 and
        // the other down to 4, so retime them as a pair.
        static const LevelDesign d{77.5f,
                                   false,
                                   {
                                       opening("T"),
                                       opening("T3"),
                                       text("T2", 73, 100),
                                       move("c3", "down", -1, 10, 15),
                                       move("c5", "top", 1, 10, 15),
                                       move("c8", "top", 2, 28, 15),
                                       move("c11", "top", 2, 33, 15),
                                       move("c12", "top", 2.5f, 37, 15),
                                       move("c13", "top", 2, 41, 15),
                                       move("c16", "top", 0.5f, 57, 15),
                                       move("c17", "down", 4, 57, 15),
                                   }};
        return d;
    }

protected:
    // Writing the same 1 again changes nothing, so the repeated calls past the end need no flag to
    // guard them.
    void onVictoryTest() override { keys::ach_unf1.set(1); }
};
ZORV_LEVEL(level8);

// The spinning level: a slippery ball, and a floor far below (the band's lower edge is
// -18 absolute, so the ball may drop far between the turning platforms).
class level10 : public level_script {
public:
    const LevelDesign& design() const override {
        // A rotation lists target, start, end and speed. Between start and end it simply keeps
        // turning; from end on it stops the first time its angle comes within 3 degrees of the
        // target. So c10 spins from 20.5 and can stop only from 70 on, while c15 and c17, with
        // their end at 200, turn on past every start in the table. Speed 30 is 0.76 degrees per
        // step and 50 is 1.27; a speed whose step were wider than that 3 degree margin could jump
        // over the stopping point.
        static const LevelDesign d{136,
                                   false,
                                   {
                                       text("T", 6, 23),
                                       rotate("c2", "cl", -90, 4, 5, 30),
                                       rotate("c6", "ncl", 0, 15, 15, 30),
                                       rotate("c4", "cl", -90, 34, 34, 50),
                                       rotate("c5", "cl", 0, 35, 35, 50),
                                       rotate("c10", "ncl", 0, 20.5f, 70, 30),
                                       rotate("c12", "cl", 0, 19, 80, 30),
                                       move("c14", "top", -0.5f, 53, 5),
                                       rotate("c15", "ncl", 0, 19.3f, 200, 30),
                                       rotate("c17", "cl", 0, 29.2f, 200, 35),
                                       move("c19", "down", -0.5f, 58, 7),
                                       rotate("c21", "cl", -30, 89, 89, 35),
                                       rotate("c22", "cl", -30, 98, 98, 35),
                                   }};
        return d;
    }

protected:
    // The friction goes on the ball's own collider, so it applies on every surface of the level.
    // level12 instead makes a single track object slippery.
    void setUpExtra() override { setFriction(ball, 0.1f); }
    // Calls no band() because only the lower edge is to be fixed; band() would tie the limits to
    // the ball's last floor.
    void stepWork() override {
        runCues();
        bs->minH = -18;  // the upper edge stays the ball controller's
    }
};
ZORV_LEVEL(level10);

// The track's shared material fades from mt1 to mt2 over the first 310 units.
class level11 : public level_script {
public:
    Material* mt = nullptr;
    Material* mt1 = nullptr;
    Material* mt2 = nullptr;

    const LevelDesign& design() const override {
        // T2's window is 4 units long, shorter than the 6.6 units of run a label takes to grow at
        // the pace noted for level4, so at that pace it does not reach full size.
        static const LevelDesign d{316.5f, false, {text("T", 0, 13), text("T2", 314, 318)}};
        return d;
    }
    // The base's fields go first, then the three materials. The strings are the names the visitor
    // knows the fields by, so renaming a member in code does not require a new string, but a
    // changed string breaks the match with data that uses the old one.
    template <class F>
    static void describe(F& f) {
        level_script::describe(f);
        f("mt", &level11::mt);
        f("mt1", &level11::mt1);
        f("mt2", &level11::mt2);
    }

protected:
    void stepWork() override {
        runCues();
        band(6, 6);
        // x 155 is half way. From x 310 on the clamped factor stays at 1, so the last stretch
        // before the end shows plain mt2.
        t = ballX() / 310;
        magic_moves::blendMaterial(mt, mt1, mt2, t);
    }

private:
    float t = 0;
};
ZORV_LEVEL(level11);

// The long level: ten track looks, one per 50 units up to x 450, a sky that turns from
// sc1 to sc2 over [100, 250], and the run speed raised to 11 units/s from x 375 on.
class level12 : public level_script {
public:
    Material* mt = nullptr;
    // The looks are numbered in track order. A further look needs a field, a line in describe(),
    // an entry in the looks array and a stage in kTrack.
    Material *mt1 = nullptr, *mt2 = nullptr, *mt3 = nullptr, *mt4 = nullptr, *mt5 = nullptr;
    Material *mt6 = nullptr, *mt7 = nullptr, *mt8 = nullptr, *mt9 = nullptr, *mt10 = nullptr;
    Color sc1, sc2;  // the sky's start and end colour

    // c12 to c16 form a hump of heights 1, 2, 3, 2, 1, one unit of run apart. The rotations all
    // have an end at or before their start, so they may settle as soon as they have turned far
    // enough: c72 at speed 40 turns 1.01 degrees per step, and from angle 0 it is within 3 degrees
    // of -70 after 67 steps and then set exactly. The falls from c117 to c122 start 2 units apart.
    const LevelDesign& design() const override {
        static const LevelDesign d{
            460,
            false,
            {
                opening("T"),
                opening("T2"),
                text("T3", 454, 464),
                move("c8", "down", -1, 5, 15),
                move("c2", "down", -2, 5, 15),
                move("c9", "down", -1, 15, 15),
                move("c6", "down", -2, 15, 15),
                move("c4", "top", 1, 9, 15),
                move("c10", "down", -1, 26, 15),
                move("c11", "right", 33.75f, 27, 15),
                move("c12", "top", 1, 28, 15),
                move("c13", "top", 2, 29, 15),
                move("c14", "top", 3, 30, 15),
                move("c15", "top", 2, 31, 15),
                move("c16", "top", 1, 32, 15),
                move("c19", "down", 2, 50, 15),
                move("c24", "top", 1, 57, 15),
                move("c29", "down", 2, 63, 15),
                move("c32", "top", 1, 70, 15),
                move("c40", "top", -15, 58, 5),
                move("c41", "top", -15, 64.5f, 5),
                move("c42", "top", -15, 71, 5),
                move("c43", "top", -14, 96, 50),
                move("c44", "top", -13, 98.2f, 50),
                move("c45", "top", -12, 102.4f, 50),
                move("c46", "down", 9.5f, 104.3f, 50),
                move("c48", "top", -13.5f, 104.3f, 50),
                move("c62", "top", 2.5f, 114, 15),
                move("c54", "down", 0.5f, 114, 15),
                move("c64", "top", 2.5f, 120.2f, 15),
                move("c59", "down", 0.5f, 122.4f, 15),
                move("c69", "top", 2.5f, 122.4f, 15),
                move("c63", "top", 3.5f, 122.4f, 15),
                move("c66", "top", 2.5f, 129, 15),
                move("c68", "top", 2.5f, 133, 15),
                move("c65", "down", 0.5f, 129, 15),
                move("c67", "down", 0.5f, 133, 15),
                move("c55", "top", -2, 117, 15),
                move("c56", "top", -1, 117, 15),
                move("c58", "top", -2, 126, 15),
                move("c599", "top", -1.25f, 126, 15),
                move("c60", "top", -2, 131, 15),
                move("c622", "top", -1.25f, 131, 15),
                move("c76", "left", 190, 197, 30),
                move("c74", "left", 190, 197, 30),
                move("c75", "left", 190, 197, 30),
                move("c77", "left", 190, 197, 30),
                move("c78", "left", 190, 197.3f, 30),
                move("c79", "left", 190, 197.3f, 30),
                rotate("c72", "cl", -70, 213.5f, 213, 40),
                rotate("c73", "ncl", 70, 213.5f, 213, 40),
                rotate("c84", "ycl", 90, 219, 219, 30),
                rotate("c87", "xcl", 180, 211, 210, 30),
                rotate("c89", "xncl", 180, 215, 210, 30),
                rotate("c91", "xcl", 180, 226.2f, 210, 30),
                rotate("c83", "cl", -30, 360.2f, 257, 30),
                move("c117", "down", -7, 442, 30),
                move("c118", "down", -7, 444, 30),
                move("c119", "down", -7, 446, 30),
                move("c120", "down", -7, 448, 30),
                move("c121", "down", -7, 450, 30),
                move("c122", "down", -7, 452, 30),
            }};
        return d;
    }
    template <class F>
    static void describe(F& f) {
        level_script::describe(f);
        f("mt", &level12::mt);
        f("mt1", &level12::mt1);
        f("mt2", &level12::mt2);
        f("mt3", &level12::mt3);
        f("mt4", &level12::mt4);
        f("mt5", &level12::mt5);
        f("mt6", &level12::mt6);
        f("mt7", &level12::mt7);
        f("mt8", &level12::mt8);
        f("mt9", &level12::mt9);
        f("mt10", &level12::mt10);
        f("sc1", &level12::sc1);
        f("sc2", &level12::sc2);
    }

protected:
    // Done once at set-up, as the value stays on the collider. If no object is called "c82",
    // setFriction() does nothing.
    void setUpExtra() override { setFriction(zorv::find("c82"), 0.1f); }
    void stepWork() override {
        const float x = ballX();
        runCues();
        band(6, 6);
        // Before x 100 the factor is negative and clamps to 0, which keeps the sky at sc1; x 175
        // gives 0.5. From x 250 on nothing is written and the last blend stays: a final call at x
        // 249.9 leaves the sky at 0.999 of the way to sc2.
        if (x < 250) magic_moves::blendBackground(cam, sc1, sc2, (x - 100) / 150);
        // Track looks 1..10: the stage below 50 (k + 1) fades look k + 1 into look k + 2.
        static constexpr std::array<LookStage, 9> kTrack{{
            {50, 0, 50, 0, 1},
            {100, 50, 50, 1, 2},
            {150, 100, 50, 2, 3},
            {200, 150, 50, 3, 4},
            {250, 200, 50, 4, 5},
            {300, 250, 50, 5, 6},
            {350, 300, 50, 6, 7},
            {400, 350, 50, 7, 8},
            {450, 400, 50, 8, 9},
        }};
        // The last two numbers of a stage are indexes into this array, so its order has to match
        // kTrack. It is rebuilt from the fields on each step; a static array would keep the
        // pointers of the first instance that ran.
        const std::array<Material*, 10> looks{mt1, mt2, mt3, mt4, mt5, mt6, mt7, mt8, mt9, mt10};
        // At x 130 the stage that ends at 150 applies, with factor (130 - 100) / 50 = 0.6 between
        // mt3 and mt4. Beyond x 450 no stage is left, the result is null, and mt keeps its last
        // look, so the pointer has to be tested before use.
        if (const LookStage* s = blendStage(mt, kTrack, looks, x)) t = s->factor(x);
        // Written again on each step from x 375 on, so a speed set elsewhere lasts no longer than
        // the next step. Before 375 the level leaves the speed alone.
        if (ballX() >= 375) bs->speed = 11;
    }

private:
    float t = 0;
};
ZORV_LEVEL(level12);

class level38 : public banded_level {
public:
    // The band's two distances are constants handed to the base class, so this level needs no
    // stepWork() of its own. level39 and level40 set their band by hand because they have other
    // work to do in each step.
    level38() : banded_level(8, 10) {}
    const LevelDesign& design() const override {
        // c26, c27 and c28 start together at 220 and at one speed, yet end one unit apart, so
        // blocks that start level come to rest one after another, 20 steps apart at 0.05 units per
        // step.
        static const LevelDesign d{366,
                                   false,
                                   {
                                       move("c7", "down", -1, 58, 30),
                                       move("c8", "down", -2, 58, 30),
                                       move("c3", "top", 1, 16, 15),
                                       move("c11", "top", 1, 63, 20),
                                       move("c26", "down", -4, 220, 20),
                                       move("c27", "down", -5, 220, 20),
                                       move("c28", "down", -6, 220, 20),
                                       move("c30", "top", -5, 240, 20),
                                       opening("T"),  // texts after the cues in this level
                                   }};
        return d;
    }
};
ZORV_LEVEL(level38);

// Past x 183 the track drops into a pit: the band becomes [-10, 15] whatever the floor.
class level39 : public level_script {
public:
    const LevelDesign& design() const override {
        // The speeds differ on purpose of timing, not distance alone: s18 and s19 both start at
        // 102, but s19 falls 0.125 units per step against 0.075. c47 is the fastest at 0.175.
        static const LevelDesign d{206,
                                   false,
                                   {
                                       move("c6", "right", 17.5f, 11.5f, 30),
                                       move("c7", "left", 25.5f, 23, 30),
                                       move("c11", "down", 2.5f, 41, 30),
                                       move("s8", "down", 1.5f, 41, 30),
                                       move("s18", "down", 9, 102, 30),
                                       move("s19", "down", 11.5f, 102, 50),
                                       move("s20", "right", 127, 118, 50),
                                       move("c47", "down", 9, 195, 70),
                                       opening("T"),  // texts after the cues in this level
                                   }};
        return d;
    }

protected:
    // The band is set before the cues play, so its limits for this step rest on the ball's
    // position and not on what the cues move.
    void stepWork() override {
        x = ballX();
        // The test is strict, so at exactly x 183 the relative band still holds. A band that hangs
        // on the last floor touched would not suit a ball dropping into the pit, so from there the
        // limits are fixed heights. Each step sets one of the two, and a ball back at 183 or less
        // gets the relative band again.
        if (x > 183)
            bandAbsolute(-10, 15);
        else
            band(6, 20);
        runCues();
    }

private:
    float x = 0;
};
ZORV_LEVEL(level39);

// The final numbered level: growing pillars, seven track looks and five sky stages up
// to x 560, then a track that fades to invisible and back again and again.
class level40 : public level_script {
public:
    // mt is the track's working material and has two writers in turn: the look stages up to x 560,
    // and the invisibility cycle after that.
    Material* mt = nullptr;
    Material *mt1 = nullptr, *mt2 = nullptr, *mt3 = nullptr, *mt4 = nullptr, *mt5 = nullptr, *mt6 = nullptr,
             *mt7 = nullptr;
    Material* mtINV = nullptr;  // the invisible look of the track
    Material* smt = nullptr;    // a second material faded with the track by the cycle
    Material* smt1 = nullptr;
    Material* smt2 = nullptr;
    // kSky refers to these by position, with c1 as 0 and c4 as 3.
    Color c1, c2, c3, c4;  // the sky's stage colours

    const LevelDesign& design() const override {
        // The pillars' cues are relative to the object: one standing at x 100 starts to grow at
        // ball x 86, so a pillar can be shifted in the scene without touching its entry. The falls
        // at 243 are absolute and share one speed, 0.075 units per step, so a target 1.5 lower
        // takes 20 steps more. New growth cues or moves belong before the labels, with kFirstText
        // raised to match.
        static const LevelDesign d{761,
                                   false,
                                   {
                                       // growth: each pillar rises once the ball is 14 units short of it
                                       scaleAhead("c30", "yhigh", 3, 14, 60),
                                       scaleAhead("c31", "yhigh", 5, 14, 60),
                                       scaleAhead("c32", "yhigh", 7, 14, 60),
                                       scaleAhead("c33", "yhigh", 5, 14, 60),
                                       scaleAhead("c34", "yhigh", 7, 14, 60),
                                       scaleAhead("c35", "yhigh", 3, 14, 60),
                                       scaleAhead("c36", "yhigh", 5, 14, 60),
                                       scaleAhead("c43", "yhigh", 3, 14, 60),
                                       scaleAhead("c44", "yhigh", 3, 14, 60),
                                       scaleAhead("c45", "yhigh", 5.4f, 14, 60),
                                       scaleAhead("c39", "yhigh", 3, 14, 60),
                                       scaleAhead("c46", "yhigh", 3, 14, 60),
                                       scaleAhead("c41", "yhigh", 5, 14, 60),
                                       scaleAhead("c42", "yhigh", 3, 14, 60),
                                       scaleAhead("c47", "yhigh", 5, 14, 60),
                                       scaleAhead("c48", "yhigh", 3, 14, 60),
                                       scaleAhead("c49", "yhigh", 5, 14, 60),
                                       scaleAhead("c51", "yhigh", 3, 14, 60),
                                       scaleAhead("c50", "yhigh", 5, 14, 60),
                                       scaleAhead("c52", "yhigh", 7, 14, 60),
                                       scaleAhead("c53", "yhigh", 5, 14, 60),
                                       scaleAhead("c54", "yhigh", 3, 14, 60),
                                       scaleAhead("c55", "yhigh", 5, 14, 60),
                                       scaleAhead("c56", "yhigh", 7, 14, 60),
                                       scaleAhead("c57", "yhigh", 5, 14, 60),
                                       scaleAhead("c58", "yhigh", 3, 14, 60),
                                       scaleAhead("c59", "yhigh", 3, 14, 60),
                                       scaleAhead("c60", "yhigh", 5, 14, 60),
                                       // moves
                                       move("c77", "down", -0.5f, 243, 30),
                                       move("c73", "down", -2, 243, 30),
                                       move("c74", "down", -3.5f, 243, 30),
                                       move("c75", "down", -5, 243, 30),
                                       move("c76", "down", -7, 243, 30),
                                       move("c79", "down", -8.5f, 243, 30),
                                       move("c80", "down", -10, 243, 30),
                                       move("c81", "down", -11.5f, 243, 30),
                                       move("c82", "top", -10.3f, 268, 30),
                                       move("c83", "right", 284.5f, 272, 30),
                                       move("c86", "top", -14.7f, 283, 30),
                                       move("c87", "top", -13.4f, 286, 30),
                                       // texts, issued after the invisibility cycle
                                       opening("T"),
                                       opening("T2"),
                                       text("T3", 757, 767),
                                   }};
        return d;
    }
    // Covers the looks, the cycle's materials and the sky colours after the base's own fields.
    // mtINV and the smt group matter only to the cycle and the set-up, so a missing entry among
    // them would not show in the first part of the run.
    template <class F>
    static void describe(F& f) {
        level_script::describe(f);
        f("mt", &level40::mt);
        f("mt1", &level40::mt1);
        f("mt2", &level40::mt2);
        f("mt3", &level40::mt3);
        f("mt4", &level40::mt4);
        f("mt5", &level40::mt5);
        f("mt6", &level40::mt6);
        f("mt7", &level40::mt7);
        f("mtINV", &level40::mtINV);
        f("smt", &level40::smt);
        f("smt1", &level40::smt1);
        f("smt2", &level40::smt2);
        f("c1", &level40::c1);
        f("c2", &level40::c2);
        f("c3", &level40::c3);
        f("c4", &level40::c4);
    }

protected:
    void setUpExtra() override {
        // Looked up once and kept for the per-step test. It may be null, when there is no camera
        // object or the object has no such script, so each use has to check it.
        cs = cam ? cam->getComponent<camera_script>() : nullptr;
        cycle.reset();
        // Set after reset(), so that reset() cannot overwrite it.
        cycle.invis_speed = 0.05f;
        // Factor 0 gives smt the plain smt1 look. The cycle is the only other code in this class
        // that writes smt, and it waits until past x 560, so without this line smt would keep
        // whatever look it had at load.
        magic_moves::blendMaterial(smt, smt1, smt2, 0);
    }

    // The looks come before the cycle because both write mt, and the cycle must have the last word
    // once it runs. The cues are split around the cycle at kFirstText: growth and moves before it,
    // labels after it.
    void stepWork() override {
        x = ballX();
        band(6, 10);
        // Each change takes the 10 units that end at its stage's threshold.
        static constexpr std::array<LookStage, 6> kTrack{{
            {62, 52, 10, 0, 1},
            {100, 90, 10, 1, 2},
            {214, 204, 10, 2, 3},
            {300, 290, 10, 3, 4},
            {405, 395, 10, 4, 5},
            {560, 550, 10, 5, 6},
        }};
        // Each stage starts from the colour the one before it ended on (0 to 1, 1 to 2, 2 to 0, 0
        // to 2, 2 to 3), so the sky never jumps. Keep that chain when inserting a stage. The
        // track's first change, at 62, has no partner here.
        static constexpr std::array<LookStage, 5> kSky{{
            {100, 90, 10, 0, 1},
            {214, 204, 10, 1, 2},
            {300, 290, 10, 2, 0},
            {405, 395, 10, 0, 2},
            {560, 550, 10, 2, 3},
        }};
        // Listed in the order the kTrack indexes expect: the stage that ends at 62 uses 0 and 1,
        // so it fades mt1 into mt2.
        const std::array<Material*, 7> looks{mt1, mt2, mt3, mt4, mt5, mt6, mt7};
        // Between two changes the next stage already applies with a negative factor: at x 150 it
        // is (150 - 204) / 10 = -5.4, which clamps to 0 and holds mt3. At x 209 it is 0.5. Past
        // 560 no stage applies, and mt is left to the cycle.
        if (const LookStage* s = blendStage(mt, kTrack, looks, x)) t = s->factor(x);
        const std::array<Color, 4> sky{c1, c2, c3, c4};
        blendSkyStage(cam, kSky, sky, x);
        runCues(0, kFirstText);
        invisibilityCycle();
        // Starts exactly where the first range ended and runs to the end of the table, so no cue
        // is skipped or played twice.
        runCues(kFirstText, design().cues.size());
    }

private:
    // Past x 560 the track fades to mtINV and back (see InvisibilityCycle); fades come
    // a cooldown of 85 before x 650 and of 74 from there on.
    void invisibilityCycle() {
        // The last entry uses kNever as its limit, so a stage is there for any x beyond 650.
        static constexpr std::array<FadeStage, 2> kSchedule{{{650, 85, 1.64f}, {InvisibilityCycle::kNever, 74, 1.70f}}};
        // Runs before the early return, so the cooldown follows the ball's position even on steps
        // when the cycle itself stands still.
        cycle.schedule(kSchedule, x);
        // While the ball has not started, is paused, or the camera is free, neither step() nor
        // apply() is called, so the fade freezes where it is and goes on from there. A null cs
        // counts as a camera that is not free.
        if (!bs->started || bs->paused || (cs && cs->free_cam) || !(x > 560)) return;
        cycle.step();
        // Comes after step(), so the materials show this step's state. The track fades between mt7
        // and mtINV; mt7 is also where the last look stage ends, so the hand-over at x 560 brings
        // no jump. smt moves between smt1 and smt2 with it.
        cycle.apply(mt, mt7, mtINV, smt, smt1, smt2);
    }

    // 28 growth cues and 12 moves make 40. The number is not derived from the table, so it has to
    // be changed by hand whenever one of them is added or removed.
    static constexpr size_t kFirstText = 40;  // the design's growth cues and moves come first
    camera_script* cs = nullptr;
    float x = 0;
    float t = 0;
    // Keeps its progress from step to step, which is why setUpExtra() resets it before a run.
    InvisibilityCycle cycle;
};
ZORV_LEVEL(level40);
