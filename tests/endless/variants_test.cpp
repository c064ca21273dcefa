// The nine variants on their shipped scenes: which list and gap each stage uses, the
// pillars' breathers, the colour stages, and the three mechanics (dark light, spin roll,
// invisibility cycle with the continue reset).
#include <gtest/gtest.h>

#include <string>

#include "endless/Endless.h"
#include "endless/endless_variants.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/point_light.h"
#include "run/ball_script.h"
#include "run/camera_rotate.h"
#include "support/endless_fixture.h"

using namespace zorv;

namespace {

// Checks the variants' rules by placing the ball and the track end by hand and then calling
// generate, update or physicsStep directly, without playing a run. enterMarked must come first: it
// loads the scene and swaps the variant's lists for marked pieces. generateAt then records the
// track size in before, and gap reads the new straight relative to it, so gap holds only for the
// latest generateAt. The tests of colour, light, roll and fading put the track end far ahead of
// the ball, out of reach of the look-ahead.
class VariantTest : public EndlessSceneTest {
protected:
    // Enters the scene and gives every list of its variant one marked piece ("list N").
    endless_variant* enterMarked(const std::string& scene) {
        // Loading comes first because set-up lays its own opening track; the lists are replaced
        // only afterwards.
        enter(scene);
        auto* v = find("Camera Endless")->getComponent<endless_variant>();
        EXPECT_NE(v, nullptr);
        std::vector<GameObject*>* lists[] = {&v->P1, &v->P2, &v->P3, &v->P4, &v->P5, &v->P6, &v->P7, &v->P8};
        // With one piece in each list a random draw has a single outcome, and the piece's name
        // tells which list was used.
        for (int i = 0; i < 8; ++i) *lists[i] = {piece("list " + std::to_string(i + 1), {6, 0, 0})};
        return v;
    }
    // One generation step with the track end at endX and the ball at ballX.
    void generateAt(endless_variant* v, float endX, float ballX) {
        e->end = {endX, 0, 0};
        e->ball->setPosition({ballX, 1, 0});
        // Taken after the move and just before generating, so that growth of one means a piece
        // alone and growth of two a straight and a piece.
        before = e->L.size();
        v->generate();
    }
    std::string pieceName() const { return e->L.back()->name(); }
    // Length of the straight laid just before the piece; 0 if none.
    float gap() const {
        if (e->L.size() < before + 2) return 0;
        // The piece is the last object, so the straight laid ahead of it is the one before, and
        // its x scale is its length.
        return e->L[e->L.size() - 2]->localScale().x;
    }
    size_t before = 0;
};

// A track end and ball position, with the list and the gap length that one generation step must
// then use.
struct StageCase {
    const char* scene;
    float endX, ballX;
    const char* list;
    float gap;
};

}  // namespace

// Rows come in pairs around the limits. In standard 299.9 still gets a gap of 1 and 300 gets none,
// although both draw from list 2: gap and list change at different places. The simple rows
// separate the ball from the track end: ball 199 with end 240 draws list 1, ball 200 with end 150
// draws list 2.
TEST_F(VariantTest, EachStageDrawsFromItsListAfterItsGap) {
    const StageCase cases[] = {
        {"standard", 149.9f, 140, "list 1", 2},   {"standard", 299.9f, 290, "list 2", 1},
        {"standard", 300.0f, 290, "list 2", 0},   {"standard", 400, 390, "list 3", 0},
        {"standard", 899, 890, "list 4", 0},      {"standard", 1199, 1190, "list 5", 0},
        {"standard", 1200.0f, 1190, "list 6", 0}, {"standard", 9000, 8990, "list 6", 0},
        // simple follows the ball, not the track end
        {"simple", 240, 199, "list 1", 2},        {"simple", 150, 200, "list 2", 0},
        {"simple", 700, 651, "list 4", 0},
        {"standard harder", 299, 290, "list 1", 0}, {"standard harder", 300, 290, "list 2", 0},
        {"standard harder", 600, 590, "list 3", 0},
        {"pillars", 99, 90, "list 1", 0},         {"pillars", 699, 690, "list 7", 0},
        {"pillars", 710, 690, "list 8", 0},
        {"crack", 449, 440, "list 4", 0},         {"crack", 450, 440, "list 5", 0},
        {"crack", 600, 590, "list 6", 0},
        {"dark", 49, 40, "list 1", 1},            {"dark", 50, 40, "list 2", 0},
        {"dark", 599, 590, "list 3", 0},          {"dark", 600, 590, "list 4", 0},
        {"invis", 49, 40, "list 1", 3},           {"invis", 74, 60, "list 1", 1},
        {"invis", 99, 90, "list 1", 0},           {"invis", 100, 90, "list 2", 0},
        {"invis", 600, 590, "list 4", 0},
        {"inverse", 599, 590, "list 6", 0},       {"inverse", 600, 590, "list 7", 0},
        {"spin", 149, 140, "list 1", 2},          {"spin", 299, 290, "list 2", 1},
        {"spin", 300, 290, "list 3", 0},          {"spin", 600, 590, "list 4", 0},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " end " + std::to_string(c.endX));
        // The scene is loaded anew for each row, so no gap or track carries over from the row
        // before.
        endless_variant* v = enterMarked(c.scene);
        generateAt(v, c.endX, c.ballX);
        ASSERT_GT(e->L.size(), before);
        EXPECT_EQ(pieceName(), c.list);
        EXPECT_FLOAT_EQ(gap(), c.gap);
    }
}

TEST_F(VariantTest, NoPieceUntilTheBallIsWithinTheLookAhead) {
    const struct {
        const char* scene;
        float lookAhead;
    } cases[] = {{"standard", 50}, {"pillars", 40}, {"invis", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        endless_variant* v = enterMarked(c.scene);
        // The limit is strict: with a look-ahead of 50 and the end at 300, a ball at 250 gets
        // nothing and one at 250.1 gets a piece. No gap straight is laid at 300 in these scenes,
        // so one piece means growth of exactly one.
        generateAt(v, 300, 300 - c.lookAhead);
        EXPECT_EQ(e->L.size(), before);
        generateAt(v, 300, 300 - c.lookAhead + 0.1f);
        EXPECT_EQ(e->L.size(), before + 1);  // one piece per call
    }
}

TEST_F(VariantTest, PillarsBreatheWithASevenStraightJustPastEachHundred) {
    // The straight comes only when the end is more than 0 and less than 5 past a hundred: 102.5
    // moves the piece to 102.5 + 7 = 109.5, while 100 and 105 leave it at the end.
    const struct {
        float endX;
        float pieceX;
    } cases[] = {{102.5f, 109.5f}, {100.0f, 100.0f}, {105.0f, 105.0f}, {704.9f, 711.9f}, {250, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endX);
        endless_variant* v = enterMarked("pillars");
        generateAt(v, c.endX, c.endX - 10);
        EXPECT_FLOAT_EQ(e->L.back()->position().x, c.pieceX);
    }
}

TEST_F(VariantTest, SkyAndTrackBlendAcrossTenUnitWindowsAtTheStageBoundaries) {
    endless_variant* v = enterMarked("inverse");
    Camera* cam = Camera::mainCamera();
    // The windows reach 5 to each side of a boundary: around 200 the blend runs from 195 to 205,
    // so 195 is still the pure first colour and 200 is half and half.
    const struct {
        float x;
        Color sky;
    } cases[] = {{0, v->c1}, {195, v->c1}, {200, blend(v->c1, v->c2, 0.5f)}, {420, v->c3},
                 {600, blend(v->c3, v->c4, 0.5f)}, {2000, v->c4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        e->ball->setPosition({c.x, 1, 0});
        e->end = {c.x + 1000, 0, 0};
        v->update();
        EXPECT_NEAR(cam->backgroundColor.r, c.sky.r, 1e-5);
        EXPECT_NEAR(cam->backgroundColor.g, c.sky.g, 1e-5);
        EXPECT_NEAR(cam->backgroundColor.b, c.sky.b, 1e-5);
    }
    // The track look: mt7 from x 605 on; half way between mt1 and mt2 at x 100.
    e->ball->setPosition({100, 1, 0});
    v->update();
    EXPECT_NEAR(v->mt->emission.g, (v->mt1->emission.g + v->mt2->emission.g) / 2, 1e-5);
    e->ball->setPosition({900, 1, 0});
    v->update();
    EXPECT_NEAR(v->mt->emission.g, v->mt7->emission.g, 1e-6);

    // The obstacles and the columns take this place's look once, at set-up.
    EXPECT_EQ(v->smt->emission.g, v->smt1->emission.g);
    // Not every variant has this material, hence the null check.
    if (v->pmt) {
        EXPECT_EQ(v->pmt->emission.g, v->pmt1->emission.g);
    }

    // simple stops writing its looks from x 605 on.
    v = enterMarked("simple");
    // The second load brought a new scene, so the camera has to be fetched again.
    cam = Camera::mainCamera();
    e->end = {5000, 0, 0};
    e->ball->setPosition({900, 1, 0});
    // These colours serve as markers: if update writes nothing at x 900 they survive unchanged,
    // and at x 600 the sky must differ from its marker.
    cam->backgroundColor = Color{0.5f, 0.4f, 0.3f, 1};
    v->mt->emission = Color{0.1f, 0.2f, 0.3f, 1};
    v->update();
    EXPECT_EQ(cam->backgroundColor.g, 0.4f);
    EXPECT_EQ(v->mt->emission.g, 0.2f);
    e->ball->setPosition({600, 1, 0});
    v->update();
    EXPECT_NE(cam->backgroundColor.g, 0.4f);
}

TEST_F(VariantTest, DarkShrinksItsLightAndSpinRollsFasterWithDistance) {
    // The light range is 17 + (600 - x) / 45 and stays at 17 from 600 on: at 400 it is 17 + 200/45
    // = 21.4444. The roll is 0.2 + x/1500 and still grows at 1500, where it reaches 1.2.
    const struct {
        float x, range, roll;
    } cases[] = {{0, 30.3333f, 0.2f}, {400, 21.4444f, 0.4667f}, {600, 17, 0.6f}, {1500, 17, 1.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(dark::lightRange(c.x), c.range, 1e-3);
        EXPECT_NEAR(spin::rollSpeed(c.x), c.roll, 1e-3);
    }
    auto* v = static_cast<dark*>(enterMarked("dark"));
    e->end = {5000, 0, 0};
    e->ball->setPosition({400, 1, 0});
    v->update();
    ASSERT_NE(v->L, nullptr);
    EXPECT_NEAR(v->L->range, 21.4444f, 1e-3);
    // The distance left to 600, here 600 - 400, from which the range above follows.
    EXPECT_NEAR(v->dif, 200, 1e-3);

    enterMarked("spin");
    e->end = {5000, 0, 0};
    e->ball->setPosition({600, 1, 0});
    // A whole frame is run here instead of a direct update, so the speed is read as the running
    // scene sets it.
    frames(1);
    auto* roll = Camera::mainCamera()->gameObject()->getComponent<camera_rotate>();
    ASSERT_NE(roll, nullptr);
    EXPECT_NEAR(roll->speed, 0.6f, 1e-4);
}

// At x 10 the cycle is a cooldown of 150 and a duration of 35, and each unit lasts four steps: 600
// steps between fade starts and 140 for the hold. cnt2 is the blend, 0 for the normal look and 1
// for the faded one, and it moves by 0.02 a step, so a fade takes 50 steps.
TEST_F(VariantTest, InvisFadesOnTheSixHundredAndFirstActiveStepHoldsStopsOnPauseAndResetsOnTheContinue) {
    auto* v = static_cast<invis*>(enterMarked("invis"));
    e->end = {5000, 0, 0};
    e->ball->setPosition({10, 1, 0});
    // The cycle counts only active steps, so the run has to be marked as started by hand.
    v->bs->started = true;
    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i) v->physicsStep();
    };
    tick(600);
    EXPECT_FALSE(v->flag);
    EXPECT_EQ(v->cnt2, 0);
    tick(1);  // the 601st
    EXPECT_TRUE(v->flag);
    EXPECT_NEAR(v->cnt2, 0.02f, 1e-6);
    tick(48);
    EXPECT_LT(v->cnt2, 1);
    tick(1);
    // Fifty additions of 0.02 need not sum to exactly 1 in floating point, hence the slightly
    // lower bound.
    EXPECT_GE(v->cnt2, 0.9999f);
    EXPECT_NEAR(v->mt->emission.b, v->mt2->emission.b, 1e-4);
    EXPECT_NEAR(v->smt->emission.r, v->smt2->emission.r, 1e-4);

    v->bs->paused = true;
    float held = v->cnt1;
    tick(100);
    EXPECT_EQ(v->cnt1, held);
    v->bs->paused = false;
    tick(91);  // the hold ends on the 141st step after the fade began...
    EXPECT_TRUE(v->flag);
    tick(1);
    EXPECT_FALSE(v->flag);
    tick(50);  // ...and the track is back in 50 steps
    EXPECT_NEAR(v->cnt2, 0, 1e-5);

    // Leaving out the paused steps, this brings the total to 1212. The second fade began on step
    // 1201, so it is 12 steps in when the continue interrupts it.
    tick(420);  // the next fade begins 600 steps after the last one began
    EXPECT_GT(v->cnt2, 0);  // the next fade is under way
    v->bs->respawned = 1;
    tick(1);
    EXPECT_TRUE(v->flag2);
    EXPECT_EQ(v->cnt1, 0);
    EXPECT_EQ(v->cnt2, 0);
    EXPECT_NEAR(v->mt->emission.b, v->mt1->emission.b, 1e-6);
}

TEST_F(VariantTest, FurtherAlongFadesComeMoreOftenAndLastLonger) {
    // The rows test the steps at 100 and 600 from both sides. The duration stays below the
    // cooldown in every row, down to 50 against 58, so a hold ends before the next fade is due.
    const struct {
        float x, cooldown, duration;
    } cases[] = {{0, 150, 35}, {99, 150, 35}, {100, 130, 38}, {250, 110, 41}, {399, 90, 44},
                 {450, 75, 46}, {599, 65, 48}, {600, 58, 50}, {5000, 58, 50}};
    for (const auto& c : cases) {
        auto p = invis::cycleAt(c.x);
        EXPECT_EQ(p.first, c.cooldown) << c.x;
        EXPECT_EQ(p.second, c.duration) << c.x;
    }
}
