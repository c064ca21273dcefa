// The moving obstacles and the gravity series on a ball whose x the test sets: every
// obstacle class's slides (block, direction, cue lead, step, resting target) against its
// design, the placement offsets, the pause, the crack family's 20-unit reach, the gravity
// levels' cues and victory lines, the spinner and the placement copier.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/gravity_levels.h"
#include "levels/obstacles.h"
#include "levels/rotate_spinner.h"
#include "levels/to_template.h"
#include "platform/content/registry.h"
#include "platform/physics/collider.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Fixture for the obstacle tests. Set-up leaves one ball at x -100, before the cue of each group
// the tests build, and runs one step so its script is set up there. Tests then build groups, run a
// step for the group's own set-up, and move the ball with ballAt.
class ObstacleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A ball without a body: it never moves by itself, the test places it.
        ballObj = scene().create("ball");
        bs = ballObj->addComponent<ball_script>();
        ballAt(-100);
        step();
    }
    // Only x changes between calls. Slides are triggered by where the ball is on the next step, so
    // a test can jump it across a cue without rolling it there.
    void ballAt(float x) { ballObj->setPosition({x, 0.5f, 0}); }
    // A group of the named class at `at`, its blocks c1..c8 and cs as children at `blockAt`
    // (relative to the group) unless given.
    struct Group {
        // The root is set even when building the script fails, but script then stays null, so a
        // caller that may get an unknown class has to test it first.
        GameObject* root = nullptr;
        obstacle_script* script = nullptr;
        // Looks the child up by name in the scene, not through the script's fields, so it still
        // finds a block whose field a test has cleared.
        GameObject* block(const std::string& name) const {
            return root->findChild(name);
        }
    };
    // Builds a group ready for its first step but does not run that step. Callers place the blocks
    // first and then call step(), because set-up records the group's position in start.
    Group group(const std::string& type, Vec3 at, float start_x) {
        Group g;
        g.root = scene().create(type + " group");
        g.root->setPosition(at);
        // All nine children are made for every class, though a class may slide only one of them;
        // the fields below can then be filled without knowing the type.
        for (const char* n : {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "cs"}) {
            GameObject* b = scene().create(n, g.root);
            b->setLocalPosition({0, 0, 0});
        }
        auto c = ComponentRegistry::instance().create(type);
        // EXPECT with an early return is used because the ASSERT macros of GoogleTest need a
        // function that returns void.
        EXPECT_TRUE(c) << type << " is not registered";
        if (!c) return g;
        // The root takes over ownership of the component here; g.script is only a borrowed pointer
        // and is not valid once the root is destroyed.
        g.script = dynamic_cast<obstacle_script*>(g.root->attach(std::move(c)));
        EXPECT_TRUE(g.script) << type << " is not an obstacle script";
        if (!g.script) return g;
        obstacle_script& s = *g.script;
        s.c1 = g.block("c1"); s.c2 = g.block("c2"); s.c3 = g.block("c3"); s.c4 = g.block("c4");
        s.c5 = g.block("c5"); s.c6 = g.block("c6"); s.c7 = g.block("c7"); s.c8 = g.block("c8");
        s.cs = g.block("cs");
        s.start_x = start_x;
        return g;
    }

    GameObject* ballObj = nullptr;
    ball_script* bs = nullptr;
};

// ---- every obstacle class against its design ----

struct Slide {
    // One expected movement of one block. A block that moves on two axes has two entries, such as
    // c1 of P12, which goes up and then left.
    const char* block;
    const char* dir;
    float offset;  // target minus the group's y (x for left/right)
    // Distance past the group's x plus start_x at which the slide begins: with the group at 50,
    // start_x 2 and lead 2.5, the ball triggers it at 54.5.
    float lead;
    // A step covers speed / 400 units, so 15 gives 0.0375 and 20 gives 0.05.
    float speed;
};
struct Design {
    const char* type;
    std::vector<Slide> slides;
};

// The expected values are written out by hand and not read from the scripts, so a changed number
// in an obstacle class shows up as a failure.
std::vector<Design> designs() {
    // Expands two target lists into eight slides: c1..c4 go down and c5..c8 go up, block k of each
    // four having lead k. Both lists must hold four values, since they are indexed without a
    // check. For CRK_RD, c6 gets offset 4.5 and lead 1.
    auto crack = [](const char* t, std::vector<float> d, std::vector<float> u) {
        Design r{t, {}};
        const char* lower[] = {"c1", "c2", "c3", "c4"};
        const char* upper[] = {"c5", "c6", "c7", "c8"};
        for (int k = 0; k < 4; ++k) r.slides.push_back({lower[k], "down", d[k], float(k), 15});
        for (int k = 0; k < 4; ++k) r.slides.push_back({upper[k], "top", u[k], float(k), 15});
        return r;
    };
    return {
        {"P1", {{"c1", "top", 1, 0, 15}}},
        {"P2", {{"c1", "down", -1, 0, 15}}},
        {"P3", {{"c1", "top", 0, 0, 50}}},
        {"P3_2", {{"c1", "top", -3, 0, 50}}},
        {"P4", {{"c1", "top", 2, 0, 15}, {"c2", "down", -1, 0, 15}}},
        {"P5", {{"c1", "top", 1, 0, 15}, {"c2", "down", -1, 0, 15}}},
        {"P6", {{"c1", "down", -1, 0, 15}, {"c2", "top", 0, 2, 15}}},
        {"P7", {{"c1", "top", 0.5f, 0, 15}, {"c2", "top", 3.1f, 2.5f, 15}, {"c3", "down", -0.5f, 2.5f, 15}}},
        {"P8", {{"c1", "top", 0.5f, 0, 15}, {"c2", "top", 2.3f, 2.5f, 15}, {"c3", "down", -1, 2.5f, 20}}},
        {"P9", {{"c1", "down", -2, 0, 20}, {"c2", "top", 0.6f, 2.5f, 15}, {"c3", "down", -3, 2.5f, 15}}},
        {"P10", {{"c1", "down", -2, 0, 20}, {"c2", "top", -0.2f, 2.5f, 15}, {"c3", "down", -3.5f, 2.5f, 20}}},
        {"P11",
         {{"c1", "top", 4, 0, 20}, {"c2", "down", 0, 0, 20}, {"c2", "left", 3, 1, 20}, {"cs", "down", 0, 0, 20},
          {"cs", "left", 1, 1, 20}}},
        {"P12",
         {{"c1", "top", 3.5f, 0, 33}, {"c1", "left", 2.5f, 0.8f, 20}, {"c2", "down", 0, 0, 20},
          {"c2", "left", 3.75f, 0.8f, 20}, {"c3", "right", 0.5f, 0.8f, 10}, {"cs", "down", 0, 0, 20},
          {"cs", "left", 1.5f, 0.8f, 20}}},
        {"P13",
         {{"c1", "top", 1.4f, 0, 20}, {"c1", "left", 2.5f, 1, 30}, {"c2", "top", 1.4f, 0, 20},
          {"c2", "right", 9.7f, 1, 30}, {"cs", "down", -2.7f, 0, 20}, {"cs", "left", 3.7f, 1, 21}}},
        {"P14",
         {{"c1", "top", 1, 0, 20}, {"c1", "left", 4, 1, 20}, {"c2", "top", 1, 0, 20}, {"c2", "right", 9, 1, 20},
          {"cs", "down", -2, 0, 20}, {"cs", "left", 3.1f, 1, 34}}},
        {"P15",
         {{"c1", "down", -2.2f, 0, 30}, {"c1", "left", 4, 1, 20}, {"c2", "top", 4, 0, 26}, {"c2", "left", 4.7f, 1, 20},
          {"c3", "down", -1.2f, 0, 30}, {"c3", "right", 8, 1, 20}, {"cs", "left", 4, 1, 28}}},
        {"P16",
         {{"c1", "down", -2.2f, 0, 30}, {"c1", "left", 4, 1, 20}, {"c2", "top", 4.7f, 0, 40},
          {"c2", "right", 10.5f, 1, 58}, {"c3", "down", -1.2f, 0, 30}, {"c3", "right", 8, 1, 20},
          {"cs", "left", 4, 1, 27}}},
        {"P17", {{"c1", "down", -3.5f, 0, 20}}},
        {"P18", {{"c1", "down", -3.5f, 0, 20}}},
        {"P20", {{"c2", "top", 1.2f, 0, 30}}},
        {"P21", {{"c2", "down", -2.2f, 0, 30}}},
        {"P22", {{"c2", "top", 2.4f, 0, 20}}},
        {"P23", {{"c2", "top", 1, 0, 20}}},
        {"PLR_D", {{"c1", "top", -3, 0, 30}, {"c2", "down", 2.9f, 0, 30}}},
        {"PLR_D1", {{"c1", "top", -2.5f, 0, 30}, {"c2", "down", 2.9f, 0, 30}}},
        {"PLR_U", {{"c1", "top", 0.3f, 0, 30}, {"c2", "down", 5.7f, 0, 30}}},
        {"PLR_U1", {{"c1", "top", 0, 0, 30}, {"c2", "down", 5.4f, 0, 30}}},
        {"INV_D", {{"c1", "down", -3, 0, 60}, {"c2", "down", 3, 0, 60}}},
        {"INV_U", {{"c1", "top", 0, 0, 60}, {"c2", "top", 6, 0, 60}}},
        crack("CRK_D", {-2, -2, -2, -2}, {4, 4, 4, 4}),
        crack("CRK_RD", {-2, -2, -2, -2}, {4, 4.5f, 4.5f, 4}),
        crack("CRK_RU", {0, -0.5f, -0.5f, 0}, {6, 6, 6, 6}),
        crack("CRK_U", {0, 0, 0, 0}, {6, 6, 6, 6}),
    };
}

bool horizontal(const std::string& dir) { return dir == "left" || dir == "right"; }
// Any name other than top or right counts as the negative direction, so a misspelt one would be
// tested as down.
float sign(const std::string& dir) { return dir == "top" || dir == "right" ? 1.0f : -1.0f; }
// Returns a reference into the vector passed in, which lets the test both read and overwrite the
// coordinate a slide moves along.
float& axis(Vec3& v, const std::string& dir) { return horizontal(dir) ? v.x : v.y; }

// Every slide gets a fresh group and a ball back at -100, so an earlier slide cannot have moved
// the block already. Each one is checked just before its cue, in its first step and at rest.
TEST_F(ObstacleTest, EveryClassSlidesAsDesigned) {
    // x and y differ, and start_x is not zero, so a slide that used the wrong axis or forgot an
    // offset would miss its expected cue or target.
    const Vec3 at{50, 10, 0};
    const float start_x = 2;
    for (const Design& d : designs()) {
        for (const Slide& s : d.slides) {
            SCOPED_TRACE(std::string(d.type) + " " + s.block + " " + s.dir);
            ballAt(-100);
            Group g = group(d.type, at, start_x);
            if (!g.script) continue;
            // Each block starts one unit short of every target it has (so it must travel to it).
            for (const Slide& o : d.slides) {
                // The position is read back for each slide, so a block with two slides keeps the
                // coordinate set by the first. P12's c1 ends at y 10 + 3.5 - 1 = 12.5 and x 50 +
                // 2.5 + 1 = 53.5.
                GameObject* b = g.block(o.block);
                Vec3 p = b->position();
                float target = (horizontal(o.dir) ? at.x : at.y) + o.offset;
                axis(p, o.dir) = target - sign(o.dir);
                b->setPosition(p);
            }
            step();  // set-up
            GameObject* b = g.block(s.block);
            // For P12's c1 going left this is 50 + 2 + 0.8 = 52.8.
            const float cue = at.x + start_x + s.lead;
            Vec3 p0 = b->position();

            ballAt(cue - 0.01f);
            step();
            Vec3 p1 = b->position();
            EXPECT_FLOAT_EQ(axis(p1, s.dir), axis(p0, s.dir)) << "moved before its cue";

            // The cue itself counts: a ball exactly on it must start the block in that same step.
            ballAt(cue);
            step();
            Vec3 p2 = b->position();
            // Subtracting positions near 50 loses precision, as neighbouring floats there are
            // about 4e-6 apart, hence a tolerance in place of exact equality.
            EXPECT_NEAR(axis(p2, s.dir) - axis(p1, s.dir), sign(s.dir) * s.speed / 400, 1e-5f) << "first step";

            step(100);  // one unit at the slowest speed (10) takes 40 steps
            Vec3 p3 = b->position();
            float target = (horizontal(s.dir) ? at.x : at.y) + s.offset;
            // One unit is not a whole number of steps at speed 15: 26 steps cover 0.975 and a 27th
            // would reach 1.0125. Equality here therefore checks that the last step is cut short
            // at the target.
            EXPECT_FLOAT_EQ(axis(p3, s.dir), target) << "resting place";
            destroy(g.root);
            step();
        }
    }
}

TEST_F(ObstacleTest, P4PlacedAt100StartsAt105AndStopsOnItsTarget) {
    ballAt(0);
    Group g = group("P4", {100, 2, 0}, 5);
    // Local to the group at (100, 2), so c1 starts at world (101, 2) and c2 at (102, 5).
    g.block("c1")->setLocalPosition({1, 0, 0});
    g.block("c2")->setLocalPosition({2, 3, 0});
    step();
    EXPECT_FLOAT_EQ(g.script->start.x, 100);
    EXPECT_FLOAT_EQ(g.script->start.y, 2);

    ballAt(104.99f);
    step(5);
    EXPECT_FLOAT_EQ(g.block("c1")->position().y, 2);
    EXPECT_FLOAT_EQ(g.block("c2")->position().y, 5);

    ballAt(105);
    step();
    EXPECT_FLOAT_EQ(g.block("c1")->position().y, 2 + 0.0375f);
    EXPECT_FLOAT_EQ(g.block("c2")->position().y, 5 - 0.0375f);
    // The longer way is c2's, from 5 to 1: 4 / 0.0375 needs 107 steps, so both blocks are at rest
    // well before 200.
    step(200);
    EXPECT_FLOAT_EQ(g.block("c1")->position().y, 4);  // y0 + 2, exactly
    EXPECT_FLOAT_EQ(g.block("c2")->position().y, 1);  // y0 - 1
    EXPECT_FLOAT_EQ(g.block("c1")->position().x, 101);
}

// P1's cue is at 10, so the ball at 20 would start c1 if the pause did not hold it.
TEST_F(ObstacleTest, PausedGameFreezesBlocksButNotSpinners) {
    Group g = group("P1", {10, 0, 0}, 0);
    g.block("c1")->setLocalPosition({0, -1, 0});
    GameObject* spinner = scene().create("spinner");
    auto* r = spinner->addComponent<Rotate>();
    r->speed = 2;
    step();
    bs->paused = true;
    ballAt(20);
    step(10);
    EXPECT_FLOAT_EQ(g.block("c1")->position().y, -1);
    // Eleven turns, not ten: the spinner already turned in the set-up step before the pause. Its
    // angle falls by 2 each step, and -22 reads back as 338.
    EXPECT_NEAR(spinner->eulerAngles().z, 360 - 2 * 11, 1e-3f);

    bs->paused = false;
    step();
    // The ball has not moved since the pause, so the slide depends on it being past the cue and
    // not on the moment of crossing.
    EXPECT_FLOAT_EQ(g.block("c1")->position().y, -1 + 0.0375f);
}

TEST_F(ObstacleTest, SpinnerTurnsAboutZKeepingItsOtherAngles) {
    GameObject* spinner = scene().create("spinner");
    spinner->setEulerAngles({0, 40, 10});
    spinner->addComponent<Rotate>()->speed = 1.5f;
    step(4);
    Vec3 e = spinner->eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 40, 1e-3f);
    // Four steps of 1.5 taken off the starting 10.
    EXPECT_NEAR(e.z, 4, 1e-3f);
}

TEST_F(ObstacleTest, CrackWaveWaitsForTheBallWithin20) {
    // The cue (170) lies well before the reach: nothing moves until the ball is 20 from the group.
    Group g = group("CRK_D", {200, 0, 0}, -30);
    // Height 1 lies between the lower target -2 and the upper target 4, so both halves have room
    // to move in their own direction.
    for (const char* n : {"c1", "c2", "c3", "c4"}) g.block(n)->setLocalPosition({0, 1, 0});
    for (const char* n : {"c5", "c6", "c7", "c8"}) g.block(n)->setLocalPosition({0, 1, 0});
    step();
    ballAt(179);
    step(5);
    for (const char* n : {"c1", "c4", "c5", "c8"}) EXPECT_FLOAT_EQ(g.block(n)->position().y, 1) << n;
    // Exactly 20 away is inside the reach. The cues 170 to 173 are all behind the ball, so the
    // eight blocks start together.
    ballAt(180);
    step();
    for (const char* n : {"c1", "c2", "c3", "c4"}) EXPECT_FLOAT_EQ(g.block(n)->position().y, 1 - 0.0375f) << n;
    for (const char* n : {"c5", "c6", "c7", "c8"}) EXPECT_FLOAT_EQ(g.block(n)->position().y, 1 + 0.0375f) << n;
    // Past the group by more than 20 it stops again, wherever the blocks are.
    ballAt(220.5f);
    step(3);
    EXPECT_FLOAT_EQ(g.block("c1")->position().y, 1 - 0.0375f);
}

TEST_F(ObstacleTest, CrackWaveIsStaggeredOneUnitApart) {
    Group g = group("CRK_U", {200, 0, 0}, 0);
    for (const char* n : {"c1", "c2", "c3", "c4"}) g.block(n)->setLocalPosition({0, 1, 0});
    for (const char* n : {"c5", "c6", "c7", "c8"}) g.block(n)->setLocalPosition({0, 1, 0});
    step();
    struct Case {
        float ballX;
        int moving;  // blocks of each four already moving
    };
    for (Case c : {Case{199.9f, 0}, Case{200, 1}, Case{201.5f, 2}, Case{202, 3}, Case{203, 4}}) {
        SCOPED_TRACE("ball x " + std::to_string(c.ballX));
        // Blocks moved by the previous case are put back, so each case measures a single step from
        // height 1.
        for (const char* n : {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"})
            g.block(n)->setPosition({200, 1, 0});
        ballAt(c.ballX);
        step();
        const char* lower[] = {"c1", "c2", "c3", "c4"};
        const char* upper[] = {"c5", "c6", "c7", "c8"};
        for (int k = 0; k < 4; ++k) {
            bool moves = k < c.moving;
            EXPECT_FLOAT_EQ(g.block(lower[k])->position().y, moves ? 1 - 0.0375f : 1) << lower[k];
            EXPECT_FLOAT_EQ(g.block(upper[k])->position().y, moves ? 1 + 0.0375f : 1) << upper[k];
        }
    }
}

TEST_F(ObstacleTest, EmptyBlockFieldIsSkipped) {
    Group g = group("P4", {10, 0, 0}, 0);
    // Cleared before the first step, so set-up meets the empty field as well as the slide. The c1
    // object itself stays in the scene.
    g.script->c1 = nullptr;
    g.block("c2")->setLocalPosition({0, 1, 0});
    step();
    ballAt(10);
    step();
    EXPECT_FLOAT_EQ(g.block("c2")->position().y, 1 - 0.0375f);
}

// ---- the gravity series ----

class GravityLevelTest : public ObstacleTest {
protected:
    // victory is static and outlives the scene, so it is cleared on both sides of a test to keep
    // one test's win out of the next.
    void SetUp() override {
        ObstacleTest::SetUp();
        ball_script::victory = false;
    }
    void TearDown() override {
        ball_script::victory = false;
        ObstacleTest::TearDown();
    }
    // The component is added first because it supplies the names, and the named objects must exist
    // before the step in which it is set up. A camera or collider the level should find has to be
    // created before this call.
    template <class T>
    T* level() {
        T* l = scene().create("level")->addComponent<T>();
        for (const std::string& n : l->cueObjectNames()) scene().create(n)->setPosition({0, 0, 0});
        step();
        return l;
    }
};

TEST_F(GravityLevelTest, VictoryLines) {
    struct Case {
        const char* type;
        float line;
    };
    for (Case c : {Case{"GGravity1", 106}, Case{"GGravity2", 132.5f}, Case{"gravity1", 52}, Case{"gravity2", 55.2f},
                   Case{"gravity3", 93}}) {
        SCOPED_TRACE(c.type);
        // The reset drops the fixture's ball, so ballObj and bs are pointed at a new one before
        // ballAt is used again.
        engine().resetToEmptyScene("test", 1);
        ballObj = engine().activeScene().create("ball");
        bs = ballObj->addComponent<ball_script>();
        auto comp = ComponentRegistry::instance().create(c.type);
        ASSERT_TRUE(comp);
        ASSERT_TRUE(dynamic_cast<level_script*>(comp.get()));
        engine().activeScene().create("level")->attach(std::move(comp));
        step();
        // Cleared after the set-up step, so only the two steps below can decide the result.
        ball_script::victory = false;
        // The largest float below the line, which leaves no gap between the losing and the winning
        // position.
        ballAt(std::nextafter(c.line, 0.0f));
        step();
        EXPECT_FALSE(ball_script::victory);
        ballAt(c.line);
        step();
        EXPECT_TRUE(ball_script::victory);
    }
    // The double line 55.2 and the float 55.2f split the floats the same way.
    EXPECT_TRUE(double(55.2f) >= 55.2);
    EXPECT_FALSE(double(std::nextafter(55.2f, 0.0f)) >= 55.2);
}

// c14 has 4 units to fall, over a hundred steps, so it is still on its way when the ball reaches
// the line at 106. Victory and movement must happen in the same step.
TEST_F(GravityLevelTest, GGravity1WinsWhileBlocksStillMove) {
    auto* l = level<GGravity1>();
    GameObject* c14 = find("c14");
    c14->setPosition({0, 9, 0});  // c14 falls to 5 from x 73 on, at 0.0375 per step
    ballAt(106);
    step();
    EXPECT_TRUE(ball_script::victory);
    EXPECT_FLOAT_EQ(c14->position().y, 9 - 0.0375f);
    EXPECT_EQ(l->cueObjectNames().size(), 12u);
}

TEST_F(GravityLevelTest, GravityCueTables) {
    // A few cues of each level: block, direction, target, cue x, speed.
    struct Case {
        // Unlike in the obstacle table, target and cue are world coordinates, because the level's
        // blocks have no group to be measured from.
        const char* type;
        const char* block;
        const char* dir;
        float target, cue, speed;
    };
    const Case cases[] = {
        {"GGravity1", "c1", "top", 1, 4, 15},       {"GGravity1", "c10", "right", 70, 60, 40},
        {"GGravity1", "c9", "top", 2, 57.5f, 15},   {"GGravity2", "c2", "down", 1.5f, 1, 30},
        {"GGravity2", "cs1", "top", -7, 79, 10},    {"GGravity2", "cs2", "top", -7, 80, 10},
        {"GGravity2", "c25", "down", -10, 102, 25}, {"gravity1", "c9", "top", 9, 29, 8},
        {"gravity1", "c10", "down", 7, 34, 8},      {"gravity2", "c8", "top", 0, 19.5f, 10},
        {"gravity2", "c15", "right", 53.2f, 45, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.block);
        engine().resetToEmptyScene("test", 1);
        ballObj = engine().activeScene().create("ball");
        bs = ballObj->addComponent<ball_script>();
        ballAt(-100);
        auto comp = ComponentRegistry::instance().create(c.type);
        // Taken before the move below, which empties comp but leaves the component at the same
        // address, so l can still list the names afterwards.
        auto* l = dynamic_cast<level_script*>(comp.get());
        ASSERT_TRUE(l);
        engine().activeScene().create("level")->attach(std::move(comp));
        for (const std::string& n : l->cueObjectNames()) engine().activeScene().create(n);
        GameObject* b = find(c.block);
        ASSERT_TRUE(b);
        float s = std::string(c.dir) == "top" || std::string(c.dir) == "right" ? 1.0f : -1.0f;
        // The table has no left slides, so right alone marks the x axis; a left row would be
        // handled as vertical here.
        bool h = std::string(c.dir) == "right";
        // One unit short of the target, with the other coordinate at 0: c15 of gravity2 starts at
        // x 52.2 for its target 53.2.
        Vec3 p0 = h ? Vec3{c.target - s, 0, 0} : Vec3{0, c.target - s, 0};
        b->setPosition(p0);
        step();
        ballAt(std::nextafter(c.cue, 0.0f));
        step();
        EXPECT_EQ(b->position().x, p0.x);
        EXPECT_EQ(b->position().y, p0.y);
        ballAt(c.cue);
        step();
        float moved = h ? b->position().x - p0.x : b->position().y - p0.y;
        EXPECT_NEAR(moved, s * c.speed / 400, 1e-5f);
    }
}

TEST_F(GravityLevelTest, GGravity2BandCameraAndFriction) {
    // The collider and the camera are made before the level because its set-up looks for them, as
    // the two checks after level() show.
    auto* col = ballObj->addComponent<SphereCollider>();
    GameObject* camObj = scene().create("Main Camera");
    auto* cs = camObj->addComponent<camera_script>();
    auto* l = level<GGravity2>();
    EXPECT_EQ(l->cs, cs);
    EXPECT_FLOAT_EQ(col->material().dynamicFriction, 0.1f);

    // These three values are the opposite of what the level sets, so each change below must come
    // from its step. The camera is released at x 20 already, while minH waits until the ball is
    // past it.
    bs->minH = -6;
    cs->camera_lock = true;
    cs->follow = false;
    ballAt(20);
    step();
    EXPECT_FLOAT_EQ(bs->minH, -6);  // strictly past 20 only
    EXPECT_FALSE(cs->camera_lock);
    EXPECT_TRUE(cs->follow);
    ballAt(20.01f);
    step();
    EXPECT_FLOAT_EQ(bs->minH, -12);

    // Paused: none of it.
    bs->paused = true;
    bs->minH = -6;
    cs->follow = false;
    // Beyond the victory line at 132.5 too, so the pause is shown to hold back the win as well as
    // the band and the camera.
    ballAt(200);
    step();
    EXPECT_FLOAT_EQ(bs->minH, -6);
    EXPECT_FALSE(cs->follow);
    EXPECT_FALSE(ball_script::victory);
}

TEST_F(GravityLevelTest, Gravity3PopsItsLabelOverTheOpening) {
    // Moves the ball off its start before the level exists. The start position was recorded in the
    // fixture's first step, so it must still be -100 and not 5.
    ballAt(5);
    step();
    auto* l = level<gravity3>();
    (void)l;
    GameObject* T = find("T");
    // Zeroed after set-up, so the scale read at the end is what a single step gives with the ball
    // one unit past its start.
    T->setLocalScale({0, 0, 0});
    ASSERT_FLOAT_EQ(bs->ball_start_pos, -100);  // set up where the fixture put the ball
    ballAt(-99);
    step();
    EXPECT_FLOAT_EQ(T->localScale().x, 0.025f);
}

// ---- To_Template ----

TEST_F(ObstacleTest, PlacementCopierMatchesNumberedPairs) {
    // Makes a layout block "Cube (i)" and, if asked, its partner "cube (i)" at the origin. The
    // names differ only in the case of the first letter, so the copier's lookup has to respect
    // case.
    auto pair = [&](int i, Vec3 pos, Vec3 scale, bool withLower) {
        GameObject* upper = scene().create("Cube (" + std::to_string(i) + ")");
        upper->setPosition(pos);
        upper->setLocalScale(scale);
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        if (!withLower) return static_cast<GameObject*>(nullptr);
        GameObject* lower = scene().create("cube (" + std::to_string(i) + ")");
        lower->setPosition({0, 0, 0});
        return lower;
    };
    GameObject* a = pair(1, {1, 2, 3}, {2, 2, 2}, true);
    GameObject* b = pair(199, {4, 5, 6}, {1, 3, 1}, true);
    GameObject* late = pair(200, {7, 7, 7}, {5, 5, 5}, true);  // beyond the numbering
    pair(7, {9, 9, 9}, {1, 1, 1}, false);                      // no lower-case partner
    GameObject* orphan = scene().create("cube (8)");            // no layout block
    orphan->setPosition({-1, -1, -1});
    // Added last, so every pair is already in the scene when the copier first runs.
    scene().create("copier")->addComponent<To_Template>();
    step();
    EXPECT_EQ(a->position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(a->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(b->position(), (Vec3{4, 5, 6}));
    EXPECT_EQ(b->localScale(), (Vec3{1, 3, 1}));
    // Still at the origin: 199 is copied and 200 is not, which fixes the upper end of the
    // numbering.
    EXPECT_EQ(late->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(orphan->position(), (Vec3{-1, -1, -1}));
}

}  // namespace
