// The numbered level classes, driven step by step by hand: a ball object carrying
// ball_script (its own steps never run here, so the test sets its run state), the
// level's script on another object, and only the scene objects each check needs.
// Covers every class's victory x and cue objects, a few classes' full cue tables, and
// each mechanism beyond the table: height bands, colour stages, the invisibility
// cycle, the secret area, the speed-up, the victory marker and the set-up frictions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/level_script.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/social/game_services.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "services/QuenzelResources.h"
#include "support/engine_fixture.h"
#include "support/level_class_fixture.h"

using namespace zorv;
using nlohmann::json;

namespace {

class NumberedLevelTest : public test::LevelClassTest {
protected:
    // Materials named `prefix`1.. with colour (k / 10, 0, 0) for look k, and `prefix`INV
    // blue, written to a temporary content root and loaded by the fields' names.
    void bindLooks(level_script* level, const std::string& prefix, int count) {
        test::TempContent content;
        materials().setRoot(content.root());
        auto write = [&](const std::string& name, float r, float b) {
            content.write("materials/" + name + ".json", json{{"color", {r, 0, b, 1}}}.dump());
        };
        write(prefix + "mt", 0.5f, 0.5f);
        bind(level, "mt", prefix + "mt");
        for (int k = 1; k <= count; ++k) {
            write(prefix + "mt" + std::to_string(k), k / 10.0f, 0);
            bind(level, "mt" + std::to_string(k), prefix + "mt" + std::to_string(k));
        }
        materials().setRoot(engine().contentRoot());
        track = materials().get(prefix + "mt");
    }

    Material* track = nullptr;
};

using test::words;

// ---- every class: victory x and the objects its cues drive ----

struct ClassCase {
    const char* cls;
    float victoryX;
    bool strict;
    const char* objects;  // the objects the cues name, in order of first use
};

const ClassCase kClasses[] = {
    {"level1_script", 52.5f, false, "T"},
    {"level2_script", 75, false, ""},
    {"level3", 114, false, "T"},
    {"level4", 77, false, "T c2 c3 c6 c7"},
    {"level4_3", 72.5f, false, "c2 c5 c7 c9 c11 c13 c15"},
    {"level4_5", 83, false, "c2 c4 c12 c5 c6 c7 c8 c9"},
    {"level4_5_5", 79.5f, false, "T c2 c9 c5 c7 c8"},
    {"level4_6", 85, false, "T c2 c3 c23 c9 c11 c15 c17"},
    {"level4_7", 192, false, "T c14 c15 c18 c19 c20 C1 C2 c39 c40 c41 c42 c43 c44 c45"},
    {"level4_8", 85, false, "T c9 c15 c12 c14 c26 c28 c23 c29 c25 c31 c32"},
    {"level5", 211, false,
     "T T2 c24 c23 c25 c26 c27 c28 c30 c31 c33 c32 c35 c34 c36 c37 c38 c39 c42 c41 c43 c44 c46 c45 c47 c48 c49 "
     "c50 c52 c51 c53 c54 c56 c55"},
    {"level5_2", 164, false, "T T2"},
    {"level6", 105.5f, false,
     "T T2 c2 c4 c6 c7 c9 c10 c11 c12 c13 c14 c15 c16 c17 c18 c19 c20 c23 c21 c22 c46"},
    {"level7_script", 147, false, "T c3 c9 c10 c11 c12 c14 c15 c16 c17 c19 c21 c23 c25 c28 c30 C1 C2"},
    {"level8", 77.5f, false, "T T3 T2 c3 c5 c8 c11 c12 c13 c16 c17"},
    {"level8_5", 157, false, "T c2 c10 c9 c12 c14 c17 c18 c19 c20 c21 c25 c37 c38 c39"},
    {"level9", 183.5f, false, "T T2"},
    {"level10", 136, false, "T c2 c6 c4 c5 c10 c12 c14 c15 c17 c19 c21 c22"},
    {"level11", 316.5f, false, "T T2"},
    {"level12", 460, false,
     "T T2 T3 c8 c2 c9 c6 c4 c10 c11 c12 c13 c14 c15 c16 c19 c24 c29 c32 c40 c41 c42 c43 c44 c45 c46 c48 c62 c54 "
     "c64 c59 c69 c63 c66 c68 c65 c67 c55 c56 c58 c599 c60 c622 c76 c74 c75 c77 c78 c79 c72 c73 c84 c87 c89 c91 "
     "c83 c117 c118 c119 c120 c121 c122"},
    {"level21", 56, true, "T"},
    {"level22", 99, true, ""},
    {"level23", 105, false, "c4 c16"},
    {"level24", 124, false, "T c3"},
    {"level38", 366, false, "c7 c8 c3 c11 c26 c27 c28 c30 T"},
    {"level39", 206, false, "c6 c7 c11 s8 s18 s19 s20 c47 T"},
    {"level40", 761, false,
     "c30 c31 c32 c33 c34 c35 c36 c43 c44 c45 c39 c46 c41 c42 c47 c48 c49 c51 c50 c52 c53 c54 c55 c56 c57 c58 "
     "c59 c60 c77 c73 c74 c75 c76 c79 c80 c81 c82 c83 c86 c87 T T2 T3"},
};

TEST_F(NumberedLevelTest, EveryClassWinsAtItsVictoryXAndCuesItsObjects) {
    ASSERT_EQ(std::size(kClasses), 27u);
    for (const ClassCase& c : kClasses) expectClass(c.cls, c.victoryX, c.objects, {.strict = c.strict});
}

// ---- full tables of a few classes ----

struct CueRow {
    Cue::Kind kind;
    std::string object, dir;
    float target, start, end, speed;
    bool operator==(const CueRow&) const = default;
};
std::ostream& operator<<(std::ostream& o, const CueRow& r) {
    return o << "{" << int(r.kind) << " " << r.object << " " << r.dir << " target " << r.target << " start "
             << r.start << " end " << r.end << " speed " << r.speed << "}";
}

std::vector<CueRow> rowsOf(const level_script& level) {
    std::vector<CueRow> out;
    for (const Cue& c : level.design().cues) out.push_back({c.kind, c.object, c.dir, c.target, c.start, c.end, c.speed});
    return out;
}

TEST_F(NumberedLevelTest, FullCueTablesOfSpotCheckedClasses) {
    using K = Cue::Kind;
    const struct {
        const char* cls;
        std::vector<CueRow> rows;
    } tables[] = {
        {"level4_3",
         {
             {K::Move, "c2", "left", 10, 1, 0, 5},
             {K::Move, "c5", "top", 1, 24, 0, 5},
             {K::Move, "c7", "top", 2, 26, 0, 5},
             {K::Move, "c9", "top", 3, 28, 0, 5},
             {K::Move, "c11", "down", 3, 43, 0, 5},
             {K::Move, "c13", "down", 2, 45, 0, 5},
             {K::Move, "c15", "down", 1, 47, 0, 5},
         }},
        {"level10",
         {
             {K::Text, "T", "", 0, 6, 23, 0},
             {K::Rotate, "c2", "cl", -90, 4, 5, 30},
             {K::Rotate, "c6", "ncl", 0, 15, 15, 30},
             {K::Rotate, "c4", "cl", -90, 34, 34, 50},
             {K::Rotate, "c5", "cl", 0, 35, 35, 50},
             {K::Rotate, "c10", "ncl", 0, 20.5f, 70, 30},
             {K::Rotate, "c12", "cl", 0, 19, 80, 30},
             {K::Move, "c14", "top", -0.5f, 53, 0, 5},
             {K::Rotate, "c15", "ncl", 0, 19.3f, 200, 30},
             {K::Rotate, "c17", "cl", 0, 29.2f, 200, 35},
             {K::Move, "c19", "down", -0.5f, 58, 0, 7},
             {K::Rotate, "c21", "cl", -30, 89, 89, 35},
             {K::Rotate, "c22", "cl", -30, 98, 98, 35},
         }},
        {"level8",
         {
             {K::OpeningText, "T", "", 0, 0, 0, 0},
             {K::OpeningText, "T3", "", 0, 0, 0, 0},
             {K::Text, "T2", "", 0, 73, 100, 0},
             {K::Move, "c3", "down", -1, 10, 0, 15},
             {K::Move, "c5", "top", 1, 10, 0, 15},
             {K::Move, "c8", "top", 2, 28, 0, 15},
             {K::Move, "c11", "top", 2, 33, 0, 15},
             {K::Move, "c12", "top", 2.5f, 37, 0, 15},
             {K::Move, "c13", "top", 2, 41, 0, 15},
             {K::Move, "c16", "top", 0.5f, 57, 0, 15},
             {K::Move, "c17", "down", 4, 57, 0, 15},
         }},
        {"level39",
         {
             {K::Move, "c6", "right", 17.5f, 11.5f, 0, 30},
             {K::Move, "c7", "left", 25.5f, 23, 0, 30},
             {K::Move, "c11", "down", 2.5f, 41, 0, 30},
             {K::Move, "s8", "down", 1.5f, 41, 0, 30},
             {K::Move, "s18", "down", 9, 102, 0, 30},
             {K::Move, "s19", "down", 11.5f, 102, 0, 50},
             {K::Move, "s20", "right", 127, 118, 0, 50},
             {K::Move, "c47", "down", 9, 195, 0, 70},
             {K::OpeningText, "T", "", 0, 0, 0, 0},
         }},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.cls);
        level_script* level = make(t.cls);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(rowsOf(*level), t.rows);
    }
    // The windowed wave of level6 and the growth cues of level40, one row each.
    EXPECT_EQ(rowsOf(*make("level6"))[6], (CueRow{K::MoveWindow, "c9", "top", 1, 37, 40, 15}));
    EXPECT_EQ(rowsOf(*make("level6"))[19], (CueRow{K::MoveWindow, "c13", "top", 2, 49, 52, 15}));
    EXPECT_EQ(rowsOf(*make("level40"))[9], (CueRow{K::ScaleAhead, "c45", "yhigh", 5.4f, 14, 0, 60}));
    EXPECT_EQ(rowsOf(*make("level12"))[55], (CueRow{K::Rotate, "c83", "cl", -30, 360.2f, 257, 30}));
}

// The cues run from the ball's x; a pause freezes them where they stand.
TEST_F(NumberedLevelTest, APauseFreezesTheChoreographyAndResumeGoesOn) {
    GameObject* c2 = scene().create("c2");  // level4: top to 1 from x 7 at 5/400 per step
    GameObject* T = scene().create("T");    // level4: pops while -10 < x < 25
    T->setLocalScale({0, 0, 0});
    level_script* level = make("level4");
    level->setUp();
    ballAt(12);
    run(level, 4);
    EXPECT_FLOAT_EQ(c2->position().y, 4 * 0.0125f);
    EXPECT_FLOAT_EQ(T->localScale().x, 4 * 0.025f);
    bs->paused = true;
    run(level, 20);
    EXPECT_FLOAT_EQ(c2->position().y, 4 * 0.0125f);
    EXPECT_FLOAT_EQ(T->localScale().x, 4 * 0.025f);
    bs->paused = false;
    run(level);
    EXPECT_FLOAT_EQ(c2->position().y, 5 * 0.0125f);
    EXPECT_FLOAT_EQ(T->localScale().x, 5 * 0.025f);
}

// ---- height bands ----

TEST_F(NumberedLevelTest, HeightBandsFollowTheFloorOrAreAbsolute) {
    constexpr float kUntouched = kNoBand;
    const struct {
        const char* cls;
        float x;
        float minH, maxH;  // with the ball's floor at y 2
    } cases[] = {
        {"level5_2", 10, -4, 8},
        {"level11", 10, -4, 8},
        {"level12", 10, -4, 8},
        {"level38", 10, -6, 12},
        {"level40", 10, -4, 12},
        {"level39", 183, -4, 22},    // relative up to 183 inclusive
        {"level39", 183.01f, -10, 15},  // absolute past it, whatever the floor
        {"level10", 10, -18, kUntouched},  // lower edge only
        {"level4", 10, kUntouched, kUntouched},  // no band of its own
    };
    for (const auto& c : cases) expectBandAt(c.cls, c.x, c.minH, c.maxH);
}

// ---- colour stages ----

TEST_F(NumberedLevelTest, SingleStageFadesOfLevel11AndLevel5_2) {
    const struct {
        const char* cls;
        float x;
        float r;  // mt1 has red 0.1, mt2 red 0.2
    } cases[] = {
        {"level11", 0, 0.1f},      {"level11", 155, 0.15f}, {"level11", 310, 0.2f}, {"level11", 500, 0.2f},
        {"level11", -20, 0.1f},    {"level5_2", 65, 0.15f}, {"level5_2", 130, 0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " at x " + std::to_string(c.x));
        level_script* level = make(c.cls);
        bindLooks(level, std::string("nl_") + c.cls + "_", 2);
        level->setUp();
        ballAt(c.x);
        run(level);
        EXPECT_NEAR(track->color.r, c.r, 1e-6f);
    }
}

TEST_F(NumberedLevelTest, Level12PassesTenTrackLooksAndTurnsTheSky) {
    GameObject* camObj = scene().create("cam");
    Camera* camera = camObj->addComponent<Camera>();
    level_script* level = make("level12");
    bindLooks(level, "nl_level12_", 10);
    bind(level, "cam", "cam");
    bind(level, "sc1", json{0, 0, 0, 1});
    bind(level, "sc2", json{0, 1, 0, 1});
    level->setUp();

    const struct {
        float x;
        float trackR;  // look k has red k / 10
        float skyG;
    } path[] = {
        {0, 0.1f, 0},      {25, 0.15f, 0},   {75, 0.25f, 0},    {100, 0.3f, 0},    {175, 0.45f, 0.5f},
        {249, 0.598f, 0.993333f}, {300, 0.7f, 0.993333f},  // the sky keeps its last look below 250
        {425, 0.95f, 0.993333f}, {449, 0.998f, 0.993333f},
        {450, 0.998f, 0.993333f}, {600, 0.998f, 0.993333f},  // and the track its last below 450
    };
    for (const auto& p : path) {
        SCOPED_TRACE("x " + std::to_string(p.x));
        ballAt(p.x);
        run(level);
        EXPECT_NEAR(track->color.r, p.trackR, 1e-5f);
        EXPECT_NEAR(camera->backgroundColor.g, p.skyG, 1e-5f);
    }
}

TEST_F(NumberedLevelTest, Level40TrackAndSkyStagesEndAtTheirThresholds) {
    GameObject* camObj = scene().create("cam");
    Camera* camera = camObj->addComponent<Camera>();
    camObj->addComponent<camera_script>();
    level_script* level = make("level40");
    bindLooks(level, "nl_level40_", 7);
    bind(level, "cam", "cam");
    // Sky colours told apart by their green: c1 0, c2 0.2, c3 0.4, c4 0.6.
    for (int k = 1; k <= 4; ++k) bind(level, "c" + std::to_string(k), json{0, 0.2f * (k - 1), 0, 1});
    level->setUp();

    const struct {
        float x;
        float trackR;  // mt k has red k / 10
        float skyG;
    } path[] = {
        {40, 0.1f, 0},     {57, 0.15f, 0},  {62, 0.2f, 0},   {95, 0.25f, 0.1f}, {150, 0.3f, 0.2f},
        {209, 0.35f, 0.3f}, {295, 0.45f, 0.2f},  // c3 back to c1
        {400, 0.55f, 0.2f}, {555, 0.65f, 0.5f},  {559.9f, 0.699f, 0.598f},
        {600, 0.699f, 0.598f},  // past 560 (the ball not started) neither look changes
    };
    for (const auto& p : path) {
        SCOPED_TRACE("x " + std::to_string(p.x));
        ballAt(p.x);
        run(level);
        EXPECT_NEAR(track->color.r, p.trackR, 1e-4f);
        EXPECT_NEAR(camera->backgroundColor.g, p.skyG, 1e-4f);
    }
}

// ---- the invisibility cycle of level40 ----

class InvisibilityCycle : public NumberedLevelTest {
protected:
    void SetUp() override {
        NumberedLevelTest::SetUp();
        GameObject* camObj = scene().create("cam");
        camObj->addComponent<Camera>();
        cs = camObj->addComponent<camera_script>();
        level = make("level40");
        bindLooks(level, "nl_invis_", 7);  // mt7 red 0.7, blue 0
        {
            test::TempContent content;
            materials().setRoot(content.root());
            content.write("materials/nl_invis_mtINV.json", R"({"color": [0, 0, 1, 1]})");
            content.write("materials/nl_invis_smt.json", R"({"color": [0.5, 0.5, 0.5, 1]})");
            content.write("materials/nl_invis_smt1.json", R"({"color": [0, 0, 0, 1]})");
            content.write("materials/nl_invis_smt2.json", R"({"color": [0, 1, 0, 1]})");
            bind(level, "mtINV", "nl_invis_mtINV");
            bind(level, "smt", "nl_invis_smt");
            bind(level, "smt1", "nl_invis_smt1");
            bind(level, "smt2", "nl_invis_smt2");
            materials().setRoot(engine().contentRoot());
        }
        smt = materials().get("nl_invis_smt");
        bind(level, "cam", "cam");
        level->setUp();
        bs->started = true;
    }
    // The fade amount the track shows: 0 is mt7, 1 the invisible look.
    float fade() const { return track->color.b; }

    camera_script* cs = nullptr;
    level_script* level = nullptr;
    Material* smt = nullptr;
};

TEST_F(InvisibilityCycle, SetUpShowsTheSecondMaterialsFirstLook) {
    EXPECT_FLOAT_EQ(smt->color.g, 0);
}

TEST_F(InvisibilityCycle, FadesStartOnScheduleAndTakeEightyStepsEachWay) {
    const struct {
        float x;
        int first;   // the active step on which the first fade begins
        int period;  // steps from one fade's start to the next
    } cases[] = {{600, 61, 341}, {700, 17, 297}};
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        SetUp();  // a fresh load for each case
        ballAt(c.x);
        std::vector<float> f{0};  // f[n] = the fade after active step n
        for (int n = 1; n <= c.first + c.period + 1; ++n) {
            run(level);
            f.push_back(fade());
        }
        for (int n = 1; n < c.first; ++n) ASSERT_EQ(f[n], 0) << "step " << n << ": the track shows mt7";
        EXPECT_FLOAT_EQ(track->color.r, 0.7f * (1 - f.back()));
        EXPECT_NEAR(f[c.first], 0.0125f, 1e-6f);
        EXPECT_NEAR(f[c.first + 78], 0.9875f, 1e-4f);
        EXPECT_NEAR(f[c.first + 79], 1.0f, 1e-4f) << "80 steps to invisible";
        // The hold, then 80 steps back, then mt7 until the next start.
        int backAt = 0;
        for (int n = c.first + 80; n < c.first + c.period; ++n)
            if (!backAt && f[n] == 0) backAt = n;
        ASSERT_GT(backAt, c.first + 160);
        EXPECT_LT(f[backAt - 80], 1.0f) << "the fade back took 80 steps";
        EXPECT_NEAR(f[backAt - 81], 1.0f, 1e-6f);
        for (int n = backAt; n < c.first + c.period; ++n) ASSERT_EQ(f[n], 0) << "step " << n;
        EXPECT_NEAR(f[c.first + c.period], 0.0125f, 1e-6f) << "the next fade";
        // The second material follows the same fade.
        EXPECT_NEAR(smt->color.g, f.back(), 1e-6f);
    }
}

TEST_F(InvisibilityCycle, DoesNotAdvanceWhileInactive) {
    const struct {
        const char* what;
        std::function<void(bool)> hold;  // true: make the cycle inactive
    } cases[] = {
        {"before the first tap", [this](bool on) { bs->started = !on; }},
        {"while paused", [this](bool on) { bs->paused = on; }},
        {"in the map view", [this](bool on) { cs->free_cam = on; }},
        {"at x 560 or before", [this](bool on) { ballAt(on ? 560 : 600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ballAt(600);
        run(level, 30);
        c.hold(true);
        run(level, 200);
        c.hold(false);
        run(level, 30);
        EXPECT_EQ(fade(), 0) << "60 active steps: no fade yet";
        run(level);
        EXPECT_NEAR(fade(), 0.0125f, 1e-6f) << "the 61st active step";
    }
}

// ---- the secret area of level4_5_5 ----

TEST_F(NumberedLevelTest, SecretIsRecordedOncePerLoad) {
    LocalGameServices* services = localGameServices();
    ASSERT_NE(services, nullptr);
    auto secretReports = [&] {
        int n = 0;
        for (const ServiceReport& r : services->reports())
            if (r.kind == ServiceReport::Kind::Progress && r.id == QuenzelResources::achievement_the_secret &&
                r.value == 100)
                ++n;
        return n;
    };

    level_script* level = make("level4_5_5");
    level->setUp();
    ballAt(30, 6);  // exactly at y 6 is not above it
    run(level, 5);
    EXPECT_FALSE(prefs().hasKey("secret"));
    EXPECT_EQ(secretReports(), 0);

    ballAt(30, 7);
    run(level, 50);
    EXPECT_EQ(prefs().getInt("secret"), 1);
    EXPECT_EQ(prefs().getInt("ach_secret"), 1);
    EXPECT_EQ(secretReports(), 1);

    // Not again in this run, even after the keys are gone.
    prefs().deleteKey("secret");
    ballAt(30, 2);
    run(level);
    ballAt(30, 8);
    run(level, 10);
    EXPECT_FALSE(prefs().hasKey("secret"));
    EXPECT_EQ(secretReports(), 1);

    // A new run loads the scene again: recorded again.
    level_script* again = make("level4_5_5");
    again->setUp();
    run(again);
    EXPECT_EQ(prefs().getInt("secret"), 1);
    EXPECT_EQ(secretReports(), 2);
}

// ---- level12's speed-up, level8's marker, the set-up frictions ----

TEST_F(NumberedLevelTest, Level12RunsFasterFromX375On) {
    level_script* level = make("level12");
    level->setUp();
    ballAt(374.99f);
    run(level);
    EXPECT_EQ(bs->speed, 8);
    ballAt(375);
    run(level);
    EXPECT_EQ(bs->speed, 11);
    bs->speed = 11;
    ballAt(300);  // holds for the rest of the run
    run(level, 5);
    EXPECT_EQ(bs->speed, 11);
}

TEST_F(NumberedLevelTest, Level8MarksItsEndOnEveryStepPastIt) {
    level_script* level = make("level8");
    level->setUp();
    ballAt(77.49f);
    run(level);
    EXPECT_FALSE(prefs().hasKey("ach_unf1"));
    ballAt(77.5f);
    run(level);
    EXPECT_EQ(prefs().getInt("ach_unf1"), 1);
    EXPECT_TRUE(ball_script::victory);
    prefs().deleteKey("ach_unf1");
    run(level);
    EXPECT_EQ(prefs().getInt("ach_unf1"), 1) << "written again on the next step";
    // Another class leaves the key alone.
    prefs().deleteKey("ach_unf1");
    level_script* other = make("level8_5");
    other->setUp();
    ballAt(200);
    run(other);
    EXPECT_FALSE(prefs().hasKey("ach_unf1"));
}

TEST_F(NumberedLevelTest, SetUpFrictionsOfLevel10AndLevel12) {
    auto* ballCollider = ballObj->addComponent<SphereCollider>();
    ballCollider->material().dynamicFriction = 0.6f;
    auto* c82 = box("c82", {10, 0, 0}, {1, 1, 1})->getComponent<BoxCollider>();
    c82->material().dynamicFriction = 0.6f;

    make("level12")->setUp();
    EXPECT_FLOAT_EQ(c82->material().dynamicFriction, 0.1f);
    EXPECT_FLOAT_EQ(ballCollider->material().dynamicFriction, 0.6f);

    make("level10")->setUp();
    EXPECT_FLOAT_EQ(ballCollider->material().dynamicFriction, 0.1f);
}

}  // namespace
