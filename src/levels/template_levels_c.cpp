// Template series, five classes: two banded tables with texts and moves (tmp13, tmp14),
// a table of growth cues led by each object's own x (tmp8), a level run by two balls at
// once (tmp17), and a plain track whose class finds its ball by name (tmp24).
//
// Every class keeps the skeleton's order: return while paused, the class's work in the
// order its stepWork() says, then the victory test on the ball's x.
#include "levels/level_script.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "run/ball_script.h"
#include "run/camera_script.h"

using namespace cue;

// Obstacles that rise out of the track as the ball comes within 13 units of each one:
// every cue is a "yhigh" growth whose start is the object's x minus the lead `x`.
class tmp8 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{241,
                                   false,
                                   {
                                       opening("T"),
                                       opening("T2"),
                                       scaleAhead("c2", "yhigh", 3, kLead, 30),
                                       scaleAhead("c4", "yhigh", 3, kLead, 30),
                                       scaleAhead("c5", "yhigh", 3, kLead, 30),
                                       scaleAhead("c6", "yhigh", 5, kLead, 30),
                                       scaleAhead("c8", "yhigh", 3, kLead, 30),
                                       scaleAhead("c9", "yhigh", 5, kLead, 30),
                                       scaleAhead("c11", "yhigh", 3, kLead, 30),
                                       scaleAhead("c12", "yhigh", 5, kLead, 30),
                                       scaleAhead("c13", "yhigh", 5, kLead, 30),
                                       scaleAhead("c14", "yhigh", 3, kLead, 30),
                                       scaleAhead("c15", "yhigh", 5, kLead, 30),
                                       scaleAhead("c18", "yhigh", 3, kLead, 30),
                                       scaleAhead("c16", "yhigh", 5, kLead, 30),
                                       scaleAhead("c19", "yhigh", 7, kLead, 30),
                                       scaleAhead("c20", "yhigh", 5, kLead, 30),
                                       scaleAhead("c21", "yhigh", 3, kLead, 30),
                                       scaleAhead("c22", "yhigh", 5, kLead, 30),
                                       scaleAhead("c23", "yhigh", 3, kLead, 30),
                                       scaleAhead("c24", "yhigh", 5, kLead, 30),
                                       scaleAhead("c25", "yhigh", 5, kLead, 30),
                                       scaleAhead("c26", "yhigh", 3, kLead, 30),
                                       scaleAhead("c27", "yhigh", 3, kLead, 30),
                                       scaleAhead("c28", "yhigh", 3, kLead, 30),
                                       scaleAhead("c29", "yhigh", 5, kLead, 30),
                                       scaleAhead("c31", "yhigh", 7, kLead, 30),
                                       scaleAhead("c32", "yhigh", 5, kLead, 30),
                                       scaleAhead("c34", "yhigh", 3, kLead, 30),
                                       scaleAhead("c35", "yhigh", 5, kLead, 30),
                                       scaleAhead("c57", "yhigh", 3, kLead, 30),
                                       scaleAhead("c58", "yhigh", 5, kLead, 30),
                                       scaleAhead("c59", "yhigh", 5, kLead, 30),
                                       scaleAhead("c60", "yhigh", 3, kLead, 30),
                                       scaleAhead("c61", "yhigh", 5, kLead, 30),
                                       scaleAhead("c37", "yhigh", 3, kLead, 30),
                                       scaleAhead("c38", "yhigh", 5, kLead, 30),
                                       scaleAhead("c39", "yhigh", 7, kLead, 30),
                                       scaleAhead("c40", "yhigh", 9, kLead, 30),
                                       scaleAhead("c41", "yhigh", 7, kLead, 30),
                                       scaleAhead("c42", "yhigh", 5, kLead, 30),
                                       scaleAhead("c43", "yhigh", 7, kLead, 30),
                                       scaleAhead("c44", "yhigh", 5, kLead, 30),
                                       scaleAhead("c45", "yhigh", 7, kLead, 30),
                                       scaleAhead("c46", "yhigh", 9, kLead, 30),
                                       scaleAhead("c47", "yhigh", 7, kLead, 30),
                                       scaleAhead("c48", "yhigh", 9, kLead, 30),
                                       scaleAhead("c49", "yhigh", 7, kLead, 30),
                                       scaleAhead("c50", "yhigh", 5, kLead, 30),
                                       scaleAhead("c51", "yhigh", 7, kLead, 30),
                                       scaleAhead("c52", "yhigh", 5, kLead, 30),
                                       scaleAhead("c53", "yhigh", 3, kLead, 30),
                                       scaleAhead("c54", "yhigh", 5, kLead, 30),
                                   }};
        return d;
    }

private:
    // Units before an obstacle's own x at which its growth starts.
    static constexpr float kLead = 13;
};
ZORV_LEVEL(tmp8);

class tmp13 : public banded_level {
public:
    tmp13() : banded_level(6, 6) {}
    const LevelDesign& design() const override {
        static const LevelDesign d{197,
                                   false,
                                   {
                                       opening("T"),
                                       text("T2", 195, 198),
                                       move("c2", "down", -1, 5, 15),
                                       move("c4", "top", 1, 9, 15),
                                       move("c6", "top", -9, 4, 20),
                                       move("c7", "top", -8, 7.2f, 20),
                                       move("c8", "left", 29, 21, 15),
                                       move("c10", "top", 1, 32, 15),
                                       move("c11", "top", 2, 36, 15),
                                       move("c12", "top", 1, 39, 15),
                                       move("c13", "down", -1, 42, 15),
                                       move("c16", "top", 1, 53, 15),
                                       move("c17", "top", 2.5f, 50, 15),
                                       move("c41", "right", 78, 69, 20),
                                       move("c21", "top", 7, 106, 15),
                                   }};
        return d;
    }
};
ZORV_LEVEL(tmp13);

// Groups of blocks (s3, b0, g5 ...) move with the single blocks; a deep band (12 below,
// 10 above the floor) lets the ball drop between far-apart floors.
class tmp14 : public banded_level {
public:
    tmp14() : banded_level(12, 10) {}
    const LevelDesign& design() const override {
        static const LevelDesign d{178.5f,
                                   false,
                                   {
                                       opening("T"),
                                       move("c3", "down", 5, 13, 15),
                                       move("c32", "top", 6, 13, 15),
                                       move("c33", "top", 6, 13, 15),
                                       move("c5", "down", 4, 19, 20),
                                       move("c6", "top", 8, 19, 20),
                                       move("c10", "left", 38.5f, 31, 17),
                                       move("c12", "top", 11.2f, 31, 12),
                                       move("g5", "down", 7, 31, 30),
                                       move("s3", "top", 13, 31, 30),
                                       move("g6", "right", 38.5f, 31, 20),
                                       move("c11", "top", 10, 39, 25),
                                       move("c15", "top", 9, 39, 15),
                                       move("b0", "down", 5.5f, 39, 20),
                                       move("g14", "top", 14, 39, 40),
                                       move("g9", "top", 13, 50, 30),
                                       move("g7", "down", 8, 50, 20),
                                       move("c17", "down", 8, 50, 20),
                                       move("c21", "top", 0, 71, 15),
                                       move("c46", "top", 0, 84, 15),
                                       move("g12", "top", 0, 77, 15),
                                       move("g15", "top", 0, 92, 15),
                                       move("g10", "down", -1, 68, 15),
                                       move("c31", "down", -1, 74, 15),
                                       move("g11", "down", -1, 80, 15),
                                       move("c45", "down", -1, 88, 15),
                                   }};
        return d;
    }
};
ZORV_LEVEL(tmp14);

// Two balls on one tap. Each ball runs its own controller; the level ties their deaths
// together (one dead, both dead: the run is over), holds both in the absolute band
// [-10, 10] and keeps the camera 4.3 above the first ball. Only the first ball's x
// decides the opening text and the victory.
class tmp17 : public level_script {
public:
    zorv::GameObject* ball2 = nullptr;

    const LevelDesign& design() const override {
        static const LevelDesign d{170, false, {opening("T")}};
        return d;
    }
    template <class F>
    static void describe(F& f) {
        level_script::describe(f);
        f("ball2", &tmp17::ball2);
    }

protected:
    void setUpExtra() override {
        if (!ball2) ball2 = zorv::find("ball2");
        bs2 = ball2 ? ball2->getComponent<ball_script>() : nullptr;
        cs = cam ? cam->getComponent<camera_script>() : nullptr;
    }

    void stepWork() override {
        x = ballX();
        if (cs) cs->follow_distance = kCameraDistance;
        if (bs2) {
            if (bs->gameOver) bs2->gameOver = true;
            if (bs2->gameOver) bs->gameOver = true;
            // One run, one death: the first ball's controller counts it, the second's never.
            bs2->death_flag = false;
            bs2->minH = kMinH;
            bs2->maxH = kMaxH;
        }
        bandAbsolute(kMinH, kMaxH);
        runCues();
    }

private:
    static constexpr float kCameraDistance = 4.3f;  // units above the first ball
    static constexpr float kMinH = -10, kMaxH = 10;  // both balls' band, absolute heights
    ball_script* bs2 = nullptr;
    camera_script* cs = nullptr;
    float x = 0;  // the first ball's x at the start of the step
};
ZORV_LEVEL(tmp17);

// A plain track. The class has no fields of its own: its ball is the object named "ball",
// found at set-up whatever the scene says.
class tmp24 : public named_ball_level {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{74.5f, false, {}};
        return d;
    }
};
ZORV_LEVEL(tmp24);
