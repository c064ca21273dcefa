// The numbered series: each class is its level's design table. The classes here are
// pure tables (texts and cues, then the victory test); the ones with height bands,
// colour stages and other mechanisms are in numbered_levels_2.cpp.
//
// Positions (start, end, target) are scene units along the track; a cue's speed is an
// amount per physics step (speed / 400 units per step for a move).
#include "levels/level_script.h"

#include "platform/content/registry.h"

using namespace cue;

// Supplies the fixed data that a shared level skeleton plays: which labels pop up, which scene
// objects slide, and at what ball x each of them starts. The classes override only design(), which
// builds its table on the first call and hands back the same object from then on, so no level here
// keeps state of its own. On each physics step a cue compares the ball's x with its start, takes
// one fixed step or none, and comes to rest on its target. Cues name their objects by string, so
// renaming an object in the scene means changing its table too.
class level1_script : public level_script {
public:
    // The table is a function-local static, so the returned reference stays valid after the call
    // and is shared by all instances of the class. It is const, so nothing that happens in one run
    // can carry over into the next through it.
    const LevelDesign& design() const override {
        // The window is 11 units of run. A label needs 6.6 units to grow, by the note in level4,
        // so this one stands full size for about 4.4 units before it starts to shrink past x 15.
        static const LevelDesign d{52.5f, false, {text("T", 4, 15)}};
        return d;
    }
};
ZORV_LEVEL(level1_script);

class level2_script : public level_script {
public:
    const LevelDesign& design() const override {
        // An empty cue list is a valid table: the level then has no label and no moving object to
        // play.
        static const LevelDesign d{75, false, {}};
        return d;
    }
};
ZORV_LEVEL(level2_script);

class level3 : public level_script {
public:
    const LevelDesign& design() const override {
        // Both ends of a text window are strict, so at exactly x 31 the label does not grow yet.
        // Before that it keeps the scale the scene gave it, apart from the snap of tiny scales to
        // 0.
        static const LevelDesign d{114, false, {text("T", 31, 70)}};
        return d;
    }
};
ZORV_LEVEL(level3);

class level4 : public level_script {
public:
    // A move lists target, start and speed. The target is a world coordinate on the object's own
    // axis, while the start is the ball's x: c3 slides to x 36 and sets off when the ball reaches
    // x 23. At speed 5, c2 gains 5 / 400 = 0.0125 units per step, 80 steps to the unit; the speed
    // 10 moves need 40.
    const LevelDesign& design() const override {
        // The first level's "tap to jump" grows from the load (the window opens behind the
        // start) so that it stands full size before the first jump is due near x 11; a label
        // takes 41 steps, 6.6 units of run, to grow.
        static const LevelDesign d{77,
                                   false,
                                   {
                                       text("T", -10, 25),
                                       move("c2", "top", 1, 7, 5),
                                       move("c3", "right", 36, 23, 10),
                                       move("c6", "down", -1, 44, 10),
                                       move("c7", "top", 1, 55, 10),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level4);

class level4_3 : public level_script {
public:
    const LevelDesign& design() const override {
        // Builds a stair up and a stair down. c5, c7 and c9 rise to 1, 2 and 3 as the ball passes
        // 24, 26 and 28, and c11, c13 and c15 sink to 3, 2 and 1 from 43 on. All share one speed,
        // so a block with further to go arrives later; give it an earlier start or a higher speed
        // if it must be in place sooner.
        static const LevelDesign d{72.5f,
                                   false,
                                   {
                                       move("c2", "left", 10, 1, 5),
                                       move("c5", "top", 1, 24, 5),
                                       move("c7", "top", 2, 26, 5),
                                       move("c9", "top", 3, 28, 5),
                                       move("c11", "down", 3, 43, 5),
                                       move("c13", "down", 2, 45, 5),
                                       move("c15", "down", 1, 47, 5),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level4_3);

class level4_5 : public level_script {
public:
    const LevelDesign& design() const override {
        // The four stair blocks start one unit of run apart and end one unit of height apart, at
        // the same 0.0125 units per step. If they set off from the same height, c8 needs 320 steps
        // to reach 4 while c5 needs 80 to reach 1, so changing one height shifts the timing as
        // well as the shape.
        static const LevelDesign d{83,
                                   false,
                                   {
                                       move("c2", "down", -1, 16, 10),
                                       move("c4", "top", 1, 23, 10),
                                       move("c12", "top", 1, 37, 10),
                                       // a staircase that rises as the ball comes
                                       move("c5", "top", 1, 46, 5),
                                       move("c6", "top", 2, 47, 5),
                                       move("c7", "top", 3, 48, 5),
                                       move("c8", "top", 4, 49, 5),
                                       move("c9", "down", 3, 66, 10),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level4_5);

class level4_6 : public level_script {
public:
    const LevelDesign& design() const override {
        // Table order is not track order: c2 starts at x 1, before the label listed above it opens
        // at x 5. That is harmless because each cue tests the ball's x for itself. At speed 8, c2
        // sinks 0.02 units per step.
        static const LevelDesign d{85,
                                   false,
                                   {
                                       text("T", 5, 15),
                                       move("c2", "down", 3, 1, 8),
                                       move("c3", "down", -1, 14, 10),
                                       move("c23", "top", 1, 25, 10),
                                       move("c9", "down", 2, 40, 10),
                                       move("c11", "top", 1, 48, 10),
                                       move("c15", "top", 1, 60, 10),
                                       move("c17", "top", 4, 68, 10),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level4_6);

class level4_7 : public level_script {
public:
    const LevelDesign& design() const override {
        // The words give the direction of travel and not the sign of the target: "top" with -15
        // lifts an object that lies below -15. An object already at or above its "top" target
        // stays put, so a wrong direction word shows up as a block that never moves. In the finale
        // the starts are 3 units apart; at about 0.16 units of run per step that is some 19 steps,
        // in which a block covers about 4.7 units.
        static const LevelDesign d{192,
                                   false,
                                   {
                                       opening("T"),
                                       move("c14", "down", 0, 74, 15),
                                       move("c15", "right", 87, 74, 25),
                                       move("c18", "top", -15, 66, 7),
                                       move("c19", "top", -15, 72, 7),
                                       move("c20", "top", -15, 78, 7),
                                       move("C1", "down", -2, 132, 5),
                                       move("C2", "down", -2, 138, 5),
                                       // the fast finale: one step is a quarter unit
                                       move("c39", "top", -18, 153, 100),
                                       move("c40", "top", -17, 156, 100),
                                       move("c41", "top", -16, 159, 100),
                                       move("c42", "top", -15, 162, 100),
                                       move("c43", "top", -14, 165, 100),
                                       move("c44", "down", 17, 168, 100),
                                       move("c45", "left", 184, 171, 100),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level4_7);

class level4_8 : public level_script {
public:
    const LevelDesign& design() const override {
        // Objects that act together share a start but are not always listed together: c26, c23 and
        // c25 go at 55, and c28, c29, c31 and c32 at 62. When a start changes, look through the
        // whole table for its partners, or one block of the group will move out of step.
        static const LevelDesign d{85,
                                   false,
                                   {
                                       opening("T"),
                                       move("c9", "down", -3, 26, 10),
                                       move("c15", "down", -3, 32, 10),
                                       move("c12", "top", 2, 26, 10),
                                       move("c14", "top", 2, 32, 10),
                                       move("c26", "down", -4, 55, 10),
                                       move("c28", "down", -4, 62, 10),
                                       move("c23", "down", 0, 55, 10),
                                       move("c29", "top", 2, 62, 10),
                                       move("c25", "top", 2, 55, 10),
                                       move("c31", "down", 0, 62, 10),
                                       move("c32", "top", 3, 62, 10),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level4_8);

class level5 : public level_script {
public:
    // The targets of each pair lie 21.5 units apart, as in 8.5 - (-13) and 5.5 - (-16), so the
    // opening keeps its size and only its height changes. Move both targets by the same amount to
    // raise or lower an opening; changing one alone widens or narrows it. Within a group the
    // starts are 3 units apart, and speed 20 gives 0.05 units per step. T2's window runs to 300,
    // so that label does not begin to shrink before then.
    const LevelDesign& design() const override {
        // Pairs of jaws: at each start one block drops from above and one rises from below.
        static const LevelDesign d{211,
                                   false,
                                   {
                                       text("T", 53, 67),
                                       text("T2", 197, 300),
                                       move("c24", "top", -13, 102, 20),   move("c23", "down", 8.5f, 102, 20),
                                       move("c25", "top", -14.5f, 105, 20), move("c26", "down", 7, 105, 20),
                                       move("c27", "top", -13.5f, 108, 20), move("c28", "down", 8, 108, 20),
                                       move("c30", "top", -13, 124, 20),   move("c31", "down", 8.5f, 124, 20),
                                       move("c33", "top", -14.5f, 127, 20), move("c32", "down", 7, 127, 20),
                                       move("c35", "top", -13.5f, 130, 20), move("c34", "down", 8, 130, 20),
                                       move("c36", "top", -15, 133, 20),   move("c37", "down", 6.5f, 133, 20),
                                       move("c38", "top", -15.5f, 148, 20), move("c39", "down", 6, 148, 20),
                                       move("c42", "top", -14.5f, 151, 20), move("c41", "down", 7, 151, 20),
                                       move("c43", "top", -13.5f, 154, 20), move("c44", "down", 8, 154, 20),
                                       move("c46", "top", -12.5f, 157, 20), move("c45", "down", 9, 157, 20),
                                       move("c47", "top", -14, 160, 20),   move("c48", "down", 7.5f, 160, 20),
                                       move("c49", "top", -13, 163, 20),   move("c50", "down", 8.5f, 163, 20),
                                       move("c52", "top", -14.5f, 166, 20), move("c51", "down", 7, 166, 20),
                                       move("c53", "top", -16, 169, 20),   move("c54", "down", 5.5f, 169, 20),
                                       move("c56", "top", -15, 172, 20),   move("c55", "down", 6.5f, 172, 20),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level5);

class level6 : public level_script {
public:
    // Several blocks have more than one cue, and the windows are what keeps opposite ones apart.
    // The rise of c13 closes at 40 before its fall opens at 41; two open-ended moves in opposite
    // directions would both act on every step and pull against each other.
    const LevelDesign& design() const override {
        // A window can close before its block arrives, and the block then stays where it is. At
        // speed 15 a step is 0.0375 units, so at about 0.16 units of run per step a 3 unit window
        // gives some 19 steps, or 0.7 units of travel. Two open-ended moves in the same direction
        // can share a block, as with c15: the one to 65.5 does nothing once the block is beyond
        // it. While the block is still short of 65.5 after x 63 both act, and it travels at twice
        // the speed.
        static const LevelDesign d{105.5f,
                                   false,
                                   {
                                       opening("T"),
                                       opening("T2"),
                                       move("c2", "down", -1, 6, 10),
                                       move("c4", "top", 1, 10, 10),
                                       move("c6", "right", 30, 21, 20),
                                       move("c7", "right", 34, 21, 20),
                                       // a wave of blocks, each window 3 units of the ball's run
                                       window("c9", "top", 1, 37, 40, 15),
                                       window("c10", "top", 1, 37, 40, 15),
                                       window("c11", "top", 1, 37, 40, 15),
                                       window("c12", "top", 1, 37, 40, 15),
                                       window("c13", "top", 1, 37, 40, 15),
                                       window("c10", "down", 0, 41, 44, 15),
                                       window("c11", "down", 0, 41, 44, 15),
                                       window("c12", "down", 0, 41, 44, 15),
                                       window("c13", "down", 0, 41, 44, 15),
                                       window("c11", "top", 1, 45, 48, 15),
                                       window("c12", "top", 1, 45, 48, 15),
                                       window("c13", "top", 1, 45, 48, 15),
                                       window("c12", "top", 2, 49, 52, 15),
                                       window("c13", "top", 2, 49, 52, 15),
                                       move("c13", "down", 1, 53, 15),
                                       move("c14", "right", 65.5f, 58, 30),
                                       move("c15", "right", 65.5f, 58, 30),
                                       move("c15", "down", -1, 62, 15),
                                       move("c15", "right", 69.5f, 63, 30),
                                       move("c16", "top", 0, 66, 15),
                                       move("c17", "top", 0, 66, 15),
                                       move("c17", "top", 1, 69, 15),
                                       move("c18", "left", 81, 72, 30),
                                       move("c19", "left", 84, 75, 30),
                                       move("c20", "left", 87, 78, 30),
                                       move("c23", "left", 90, 81, 35),
                                       move("c21", "top", 4, 81, 35),
                                       move("c22", "left", 95, 82, 40),
                                       move("c46", "left", 105.5f, 82, 40),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level6);

class level7_script : public level_script {
public:
    const LevelDesign& design() const override {
        // c9 to c12 step down to -4 and c14 to c17 step back up to 0, each one unit of run after
        // the last. The blocks sent to -30 drop at 40 / 400 = 0.1 units per step, so one that
        // starts at 0 is still falling 299 steps later; the target only marks where it ends up.
        static const LevelDesign d{147,
                                   false,
                                   {
                                       text("T", 5, 22),
                                       move("c3", "top", 2, 6, 10),
                                       move("c9", "down", -1, 28, 20),
                                       move("c10", "down", -2, 29, 20),
                                       move("c11", "down", -3, 30, 20),
                                       move("c12", "down", -4, 31, 20),
                                       move("c14", "top", -3, 38, 20),
                                       move("c15", "top", -2, 39, 20),
                                       move("c16", "top", -1, 40, 20),
                                       move("c17", "top", 0, 41, 20),
                                       move("c19", "down", -30, 56, 40),
                                       move("c21", "down", -30, 60, 40),
                                       move("c23", "down", -30, 66, 40),
                                       move("c25", "down", -30, 72, 40),
                                       move("c28", "down", -30, 76, 40),
                                       move("c30", "top", 0, 93, 10),
                                       move("C1", "top", -1, 96.5f, 10),
                                       move("C2", "down", -5, 101.5f, 10),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level7_script);

class level8_5 : public level_script {
public:
    const LevelDesign& design() const override {
        // Cues that share a start can go opposite ways, as c12 and c14 do at 35, because they move
        // different objects. c38 stands before c39 although it starts later, at 128 against 120.
        static const LevelDesign d{157,
                                   false,
                                   {
                                       text("T", 3, 20),
                                       move("c2", "top", 1, 10, 10),
                                       move("c10", "down", -1, 20, 15),
                                       move("c9", "down", -2, 20, 15),
                                       move("c12", "top", 1, 35, 15),
                                       move("c14", "down", -1, 35, 15),
                                       move("c17", "top", 1, 55, 25),
                                       move("c18", "top", 1.5f, 60, 25),
                                       move("c19", "top", 1, 69, 25),
                                       move("c20", "top", 1.5f, 74, 25),
                                       move("c21", "top", 2, 79, 25),
                                       move("c25", "down", -1, 93, 15),
                                       move("c37", "down", -1, 108, 15),
                                       move("c38", "down", -1, 128, 15),
                                       move("c39", "down", -2, 120, 15),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level8_5);

class level9 : public level_script {
public:
    const LevelDesign& design() const override {
        // The first window opens behind the start, so the message grows from the first step.
        static const LevelDesign d{183.5f, false, {text("T", -10, 7), text("T2", 181, 184)}};
        return d;
    }
};
ZORV_LEVEL(level9);

class level21 : public level_script {
public:
    const LevelDesign& design() const override {
        // The second value is true here and in level22 and false in the other tables of this file,
        // so check it when copying a table. The 8 unit window leaves the label about 1.4 units of
        // run at full size.
        static const LevelDesign d{56, true, {text("T", 14, 22)}};
        return d;
    }
};
ZORV_LEVEL(level21);

class level22 : public level_script {
public:
    const LevelDesign& design() const override {
        // No cues here, so the table carries only the two leading values.
        static const LevelDesign d{99, true, {}};
        return d;
    }
};
ZORV_LEVEL(level22);

class level23 : public level_script {
public:
    const LevelDesign& design() const override {
        // At speed 10 a block needs 40 steps per unit, about 6.4 units of run. If c4 starts at 0
        // it is therefore up near x 26.4, and a later start would have to allow for that distance.
        static const LevelDesign d{105, false, {move("c4", "top", 1, 20, 10), move("c16", "top", -2, 53, 10)}};
        return d;
    }
};
ZORV_LEVEL(level23);

class level24 : public level_script {
public:
    const LevelDesign& design() const override {
        // Speed 3.5 gives 0.00875 units per step, about 114 steps to the unit, the slowest move in
        // this file. The fall to 5 is spread over a long stretch of the run after x 12.
        static const LevelDesign d{124, false, {opening("T"), move("c3", "down", 5, 12, 3.5f)}};
        return d;
    }
};
ZORV_LEVEL(level24);
