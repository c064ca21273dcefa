// The endless track generator on the shipped endless scenes: the run price, laying pieces
// and straights, the height band, the payout of a game over with its continue, and the
// keyboard restart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "endless/Endless.h"
#include "frontend/saved_keys.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/social/game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "run/levelsUI.h"
#include "services/QuenzelResources.h"
#include "support/endless_fixture.h"

using namespace zorv;

// Drives a loaded scene's Endless component from outside and compares the track, the labels and
// the saved keys with worked numbers. The price table alone needs no scene; the other tests write
// the saved keys they need, call enter, then either set end and dist and lay pieces by hand or
// call die(x) and run frames. A key that set-up reads, such as the paid run count, has to be
// written before enter. The game-over tests count frames exactly, because the continue and the
// restart both depend on how many have passed since the death.
TEST(EndlessPrice, PaidRunCountsSetTheNormalAndHeavyPrice) {
    // The rows sit on both sides of the steps after 10, 20, 40 and 50 runs, and 900 shows that the
    // price stays at 7. The heavy price is two and a half times the normal one, rounded down: 3
    // gives 7.5 and so 7, 7 gives 17.5 and so 17.
    struct Case {
        int runs, normal, heavy;
    } cases[] = {{0, 2, 5}, {10, 2, 5}, {11, 3, 7}, {20, 3, 7}, {21, 4, 10}, {40, 5, 12},
                 {41, 6, 15}, {50, 6, 15}, {51, 7, 17}, {900, 7, 17}};
    for (const Case& c : cases) {
        EXPECT_EQ(Endless::priceFor(c.runs), c.normal) << c.runs;
        EXPECT_EQ(Endless::heavyPrice(Endless::priceFor(c.runs)), c.heavy) << c.runs;
    }
}

TEST_F(EndlessSceneTest, SetUpFillsTheVariantNamesAndThePriceFromThePaidRuns) {
    // Eleven is the first run count priced at 3, so the labels below must read 3 and 7. It is
    // written before enter because set-up works out the price.
    keys::hard_runs.set(11);
    enter("standard harder");
    EXPECT_EQ(e->displayName, "Hard");
    EXPECT_EQ(e->bestName, "harder_best");
    EXPECT_EQ(e->runName, "hard_runs");
    EXPECT_EQ(e->coinName, "hard_coin");
    EXPECT_EQ(e->xpName, "hard_xp");
    EXPECT_EQ(e->leaderboardName, QuenzelResources::leaderboard_hard);
    EXPECT_EQ(e->price, 3);
    EXPECT_EQ(e->mode, "x");
    // The trailing spaces belong to the label text, and the comparison is exact.
    EXPECT_EQ(label("NormalBdesc"), "play for 3     ");
    EXPECT_EQ(label("heavyBdesc"), "play for 7    ");
    // The variant's set-up laid the first straight (its first gap) and piece.
    ASSERT_GE(e->L.size(), 2u);
    EXPECT_FLOAT_EQ(e->L[0]->localScale().x, 5);
    EXPECT_EQ(e->dist, 0);
}

TEST_F(EndlessSceneTest, AStraightFillsItsGapAndUnderInvertedGravityBecomesACeiling) {
    enter("standard");
    struct Case {
        float gravity;
        float y;
    } cases[] = {{-43, 2}, {43, 6}};
    for (const Case& c : cases) {
        e->bs->gravity = c.gravity;
        e->end = {100, 2, 0};
        // The centre lands at 100 + 5/2 + 0.5 = 103, while end advances by the full length to 105.
        // With gravity 43 the straight is laid 4 higher, at 2 + 4 = 6, yet end.y stays 2, so the
        // track goes on from the same height.
        e->Add_straight(5);
        GameObject* s = e->L.back();
        EXPECT_FLOAT_EQ(s->position().x, 103);
        EXPECT_FLOAT_EQ(s->position().y, c.y);
        EXPECT_FLOAT_EQ(s->position().z, 0);
        EXPECT_FLOAT_EQ(s->localScale().x, 5);
        EXPECT_FLOAT_EQ(e->end.x, 105);
        EXPECT_FLOAT_EQ(e->end.y, 2);
    }
}

TEST_F(EndlessSceneTest, AddLaysGapAndPieceEndsAtItsExitAndKeepsAtMostTwentyOneAlive) {
    enter("standard");
    // The template's exit lies 6 along and 1.5 up. From end 10 with dist 3 the piece starts at 13,
    // and the track then ends at 13 + 6 = 19, 1.5 higher.
    GameObject* tpl = piece("fx ramp", {6, 1.5f, 0});
    e->end = {10, 0, 0};
    e->dist = 3;
    size_t before = e->L.size();
    e->Add({tpl});
    ASSERT_EQ(e->L.size(), before + 2);
    EXPECT_FLOAT_EQ(e->L[before]->localScale().x, 3);            // the gap straight
    EXPECT_EQ(e->L.back()->name(), "fx ramp");
    EXPECT_FLOAT_EQ(e->L.back()->position().x, 13);              // placed at the end after the gap
    EXPECT_FLOAT_EQ(e->end.x, 19);
    EXPECT_FLOAT_EQ(e->end.y, 1.5f);
    EXPECT_FLOAT_EQ(e->L.back()->child(0)->position().y, 1.5f);  // no offset outside "pillars"

    // With dist 0 an Add lays no gap straight, so it appends exactly one object and the count can
    // settle.
    e->dist = 0;
    for (int i = 0; i < 40; ++i) e->Add({tpl});
    EXPECT_EQ(e->L.size(), 21u);  // one destroyed per Add once more than twenty are alive
    e->dist = 2;
    e->Add({tpl});
    EXPECT_EQ(e->L.size(), 22u);  // a gap straight adds one more than it removes
}

TEST_F(EndlessSceneTest, PillarsOffsetTheFirstChildOfPiecesAddedWithAddOnly) {
    enter("pillars");
    // A list of one piece takes the random choice out of Add, which leaves the child's offset as
    // the only thing that varies.
    GameObject* tpl = piece("fx pillar", {6, 0, 0});
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        e->Add({tpl});
        // The template's first child sits 1.5 above its piece, so dy is only what Add moved it by:
        // a whole number from -2 to 2, in height alone.
        float dy = e->L.back()->child(0)->position().y - (e->L.back()->position().y + 1.5f);
        EXPECT_GE(dy, -2);
        EXPECT_LE(dy, 2);
        EXPECT_FLOAT_EQ(dy, std::round(dy));
        EXPECT_FLOAT_EQ(e->L.back()->child(0)->position().z, 0);
        moved = moved || dy != 0;
        // PillarAdd lays the same template with its child left at 1.5, so the offset belongs to
        // Add and not to the scene.
        e->PillarAdd({tpl});
        EXPECT_FLOAT_EQ(e->L.back()->child(0)->position().y, e->L.back()->position().y + 1.5f);
    }
    // Without this check the loop would also pass if the offset were zero every time.
    EXPECT_TRUE(moved);
}

TEST_F(EndlessSceneTest, BeforeAModeIsChosenNoTapStartsTheRunAndAfterItTheBandFollowsTheFloor) {
    enter("standard");
    // The key goes down for one step and is then released, which is one tap; the five further
    // steps give a wrongly accepted tap time to move the ball.
    input().pressKey(Key::Space);
    step();
    input().releaseKey(Key::Space);
    step(5);
    EXPECT_TRUE(e->bs->jumpDisable);
    EXPECT_FALSE(e->bs->started);
    EXPECT_NEAR(e->ball->position().x, 0, 1e-4);

    click("PracticeButton");
    EXPECT_FALSE(e->bs->jumpDisable);
    input().pressKey(Key::Space);
    step();
    input().releaseKey(Key::Space);
    step(30);
    EXPECT_TRUE(e->bs->started);
    // The allowed height band is 6 to either side of the current ground height, so it moves with
    // the floor the ball is on.
    EXPECT_FLOAT_EQ(e->bs->minH, e->bs->groundH - 6);
    EXPECT_FLOAT_EQ(e->bs->maxH, e->bs->groundH + 6);
    EXPECT_EQ(label("score"), "score: " + std::to_string(static_cast<int>(e->ball->position().x)));
    EXPECT_TRUE(e->bs->is_endless);
}

namespace {
// One death and what it must leave behind. The label and the coins are separate columns because
// practice shows a reward without paying it.
struct Payout {
    const char* scene;
    const char* mode;
    float x;
    int best;       // best before
    int bestAfter;
    int coins;      // coins added
    int xp;         // experience added
    const char* label;
    bool gold;
};
}  // namespace

// Standard in normal mode pays 0.4 times the square of the distance in hundreds, rounded down: 650
// gives 0.4 x 42.25 = 16.9, so 16. Experience comes only from beating the old best, at a rate set
// by the variant: 812 against 700 in standard gives 112 x 0.5 = 56, and 650 against 700 gives
// none.
TEST_F(EndlessSceneTest, AGameOverPaysOnceByTheSquareOfTheDistance) {
    const Payout cases[] = {
        {"standard", "normal", 250, 0, 250, 2, 125, "+ 2", false},
        {"standard", "heavy", 250, 0, 250, 4, 125, "+ 4", false},
        {"spin", "heavy", 1000, 0, 1000, 300, 1200, "+ 300", true},
        {"standard", "normal", 812.7f, 700, 812, 26, 56, "+ 26", false},
        {"standard", "normal", 650, 700, 700, 16, 0, "+ 16", false},
        {"standard harder", "practice", 500, 0, 500, 0, 500, "+ 32", false},
        {"standard", "normal", 2, 0, 2, 0, 1, "+ 0", false},
    };
    for (const Payout& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.mode + " " + std::to_string(c.x));
        // Coins, experience and the gold flag are saved keys that outlive a scene load, so each
        // case starts them afresh.
        keys::coin.set(1000);
        keys::xp.set(0);
        keys::ach_gold.set(0);
        const keys::EndlessKeys* k = keys::endless(c.scene);
        k->best.set(c.best);
        enter(c.scene);
        // Reports left from earlier cases or from entering the scene would upset the counts below.
        services()->clearReports();
        e->mode = c.mode;
        die(c.x);
        frames(3);
        EXPECT_TRUE(e->ui->gameoverPanel->activeSelf());
        EXPECT_EQ(label("rewardText"), c.label);
        EXPECT_EQ(keys::coin.get(), 1000 + c.coins);
        EXPECT_EQ(keys::xp.get(), c.xp);
        EXPECT_EQ(k->best.get(), c.bestAfter);
        EXPECT_EQ(keys::ach_gold.get(), c.gold ? 1 : 0);
        int gold = 0, posted = 0;
        for (const ServiceReport& r : services()->reports()) {
            gold += r.kind == ServiceReport::Kind::Progress && r.id == QuenzelResources::achievement_the_gold_digger;
            if (r.kind == ServiceReport::Kind::Score) {
                ++posted;
                EXPECT_EQ(r.id, e->leaderboardName);
                // The score is sent without its fraction, 812.7 as 812, and it is this run's
                // distance even when the saved best is higher, as with 650 against 700.
                EXPECT_EQ(r.value, std::trunc(c.x));
            }
        }
        EXPECT_EQ(gold, c.gold ? 1 : 0);
        EXPECT_EQ(posted, 1);  // once per game over, however many game-over frames
    }
}

TEST_F(EndlessSceneTest, TheOneContinueRunsOnBelowAndPaysOnlyTheDifference) {
    keys::coin.set(0);
    enter("standard");
    e->mode = "normal";
    die(1000);  // 0.4 x 10^2 = 40
    frames(2);
    EXPECT_EQ(keys::coin.get(), 40);
    Vec3 dead = e->ball->position();
    click("continue");  // too early: the death shake still holds the camera
    EXPECT_TRUE(e->bs->gameOver);
    // With the two frames above this makes twenty since the death, enough for the continue to be
    // accepted.
    frames(18);

    click("continue");
    EXPECT_FALSE(e->ui->gameoverPanel->activeSelf());
    EXPECT_FALSE(e->bs->gameOver);
    EXPECT_NE(e->bs->respawned, 0);
    // The ball restarts 100 below the place of death, the new floor lies 2 under it and the camera
    // 3 above it.
    EXPECT_NEAR(e->ball->position().y, dead.y - 100, 0.5f);
    EXPECT_FALSE(find("continue")->getComponent<Button>()->interactable);
    GameObject* floor = nullptr;
    // The continue's floor is recognised by its length of 14. Its centre is half a unit ahead of
    // the place of death, so the ball comes down near its middle.
    for (GameObject* o : e->L)
        if (o->localScale().x == 14) floor = o;
    ASSERT_NE(floor, nullptr);
    EXPECT_NEAR(floor->position().x, dead.x + 0.5f, 1e-3);
    EXPECT_NEAR(floor->position().y, dead.y - 102, 1e-3);
    EXPECT_NEAR(find("Camera Endless")->position().y, dead.y - 97, 0.5f);
    EXPECT_EQ(e->delay, 0);  // the next game over waits its own twenty frames
    // A tap before the ball has landed on the new floor starts it inside the band.
    input().pressKey(Key::Space);
    step();
    input().releaseKey(Key::Space);
    step(20);
    EXPECT_TRUE(e->bs->started);
    EXPECT_FALSE(e->bs->gameOver);
    EXPECT_NEAR(e->bs->groundH, floor->position().y + 1, 0.05f);

    die(1500);  // 0.4 x 15^2 = 90, of which 40 were paid
    frames(20);
    // Called directly, since the disabled button could hide a respawn that still worked.
    e->respawn();  // the one continue is spent: its button stays disabled
    EXPECT_FALSE(find("continue")->getComponent<Button>()->interactable);
    // The label shows the whole run's reward of 90, while the coins grow by only 50, from 40 to
    // 90.
    EXPECT_EQ(label("rewardText"), "+ 90");
    EXPECT_EQ(keys::coin.get(), 90);
}

TEST_F(EndlessSceneTest, TheContinueDoesNothingWhileTheBallRefusesIt) {
    enter("standard");
    e->mode = "practice";
    die(100);
    // Twenty frames rule out the early-click refusal, so AdEnable alone is what stops the respawn.
    frames(20);
    e->bs->AdEnable = true;
    Vec3 before = e->ball->position();
    e->respawn();
    EXPECT_TRUE(e->bs->gameOver);
    EXPECT_EQ(e->ball->position().y, before.y);
}

TEST_F(EndlessSceneTest, SpaceOrReturnRestartsOnlyAfterTwentyGameOverFrames) {
    for (Key k : {Key::Space, Key::Return}) {
        enter("standard");
        e->mode = "practice";
        die(50);
        input().pressKey(k);
        // Counted after enter, so that only the restart's own load ends the loop. The limit of 40
        // frames makes a missing restart fail instead of hanging.
        size_t loads = engine().loadHistory().size();
        int frame = 0;
        while (engine().loadHistory().size() == loads && frame < 40) {
            frames(1);
            ++frame;
        }
        input().releaseKey(k);
        EXPECT_EQ(frame, 20);
        EXPECT_EQ(engine().loadHistory().back().name, "standard");
    }
}
