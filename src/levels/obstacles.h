// Reusable moving obstacles: a group of blocks whose parent carries one of these scripts.
// Each script is a fixed list of slides; every physics step each slide is issued through
// magic_moves::move with its cue at the group's set-up x + start_x + the slide's lead, so a
// group stays still until the ball gets there, then each block travels at speed/400 units
// per step to its target and rests on it. Targets are offsets from the group's set-up
// position (y for "top"/"down", x for "left"/"right"), so one script serves any placement.
#pragma once

#include <span>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

class ball_script;
class obstacle_script;

struct ObstacleMove {
    zorv::GameObject* obstacle_script::*block;  // which block field
    const char* dir;                            // "top", "down", "left", "right"
    float offset;                               // target minus the group's set-up y (or x), units
    float lead;                                 // cue beyond x0 + start_x, units of ball x
    float speed;                                // speed/400 units per step
};

class obstacle_script : public zorv::Script {
public:
    zorv::GameObject* c1 = nullptr;
    zorv::GameObject* c2 = nullptr;
    zorv::GameObject* c3 = nullptr;
    zorv::GameObject* c4 = nullptr;
    zorv::GameObject* c5 = nullptr;
    zorv::GameObject* c6 = nullptr;
    zorv::GameObject* c7 = nullptr;
    zorv::GameObject* c8 = nullptr;
    zorv::GameObject* cs = nullptr;
    zorv::GameObject* ball = nullptr;  // the object "ball"
    ball_script* bs = nullptr;
    zorv::Vec3 start;                  // the group's world position at set-up (x0, y0, z0)
    float start_x = 0;                 // ball x past x0 at which the group starts, units

    virtual std::span<const ObstacleMove> moves() const = 0;
    // Ball-to-group distance in x beyond which the group does nothing; 0 for no limit.
    virtual float reach() const { return 0; }

    void setUp() override;
    void physicsStep() override;
    // Only the blocks the table moves.
    bool usesField(std::string_view field) const override;

    template <class F>
    static void describe(F& f) {
        f("c1", &obstacle_script::c1);
        f("c2", &obstacle_script::c2);
        f("c3", &obstacle_script::c3);
        f("c4", &obstacle_script::c4);
        f("c5", &obstacle_script::c5);
        f("c6", &obstacle_script::c6);
        f("c7", &obstacle_script::c7);
        f("c8", &obstacle_script::c8);
        f("cs", &obstacle_script::cs);
        f("start_x", &obstacle_script::start_x);
    }
};

// The crack family: eight blocks in a staggered wave, only near the ball.
class crack_script : public obstacle_script {
public:
    float reach() const override { return 20; }
};

#define ZORV_OBSTACLE_CLASS(T, Base)                                   \
    class T : public Base {                                            \
    public:                                                            \
        std::span<const ObstacleMove> moves() const override;          \
    }

ZORV_OBSTACLE_CLASS(P1, obstacle_script);
ZORV_OBSTACLE_CLASS(P2, obstacle_script);
ZORV_OBSTACLE_CLASS(P3, obstacle_script);
ZORV_OBSTACLE_CLASS(P3_2, obstacle_script);
ZORV_OBSTACLE_CLASS(P4, obstacle_script);
ZORV_OBSTACLE_CLASS(P5, obstacle_script);
ZORV_OBSTACLE_CLASS(P6, obstacle_script);
ZORV_OBSTACLE_CLASS(P7, obstacle_script);
ZORV_OBSTACLE_CLASS(P8, obstacle_script);
ZORV_OBSTACLE_CLASS(P9, obstacle_script);
ZORV_OBSTACLE_CLASS(P10, obstacle_script);
ZORV_OBSTACLE_CLASS(P11, obstacle_script);
ZORV_OBSTACLE_CLASS(P12, obstacle_script);
ZORV_OBSTACLE_CLASS(P13, obstacle_script);
ZORV_OBSTACLE_CLASS(P14, obstacle_script);
ZORV_OBSTACLE_CLASS(P15, obstacle_script);
ZORV_OBSTACLE_CLASS(P16, obstacle_script);
ZORV_OBSTACLE_CLASS(P17, obstacle_script);
ZORV_OBSTACLE_CLASS(P18, obstacle_script);
ZORV_OBSTACLE_CLASS(P20, obstacle_script);
ZORV_OBSTACLE_CLASS(P21, obstacle_script);
ZORV_OBSTACLE_CLASS(P22, obstacle_script);
ZORV_OBSTACLE_CLASS(P23, obstacle_script);
ZORV_OBSTACLE_CLASS(PLR_D, obstacle_script);
ZORV_OBSTACLE_CLASS(PLR_D1, obstacle_script);
ZORV_OBSTACLE_CLASS(PLR_U, obstacle_script);
ZORV_OBSTACLE_CLASS(PLR_U1, obstacle_script);
ZORV_OBSTACLE_CLASS(CRK_D, crack_script);
ZORV_OBSTACLE_CLASS(CRK_RD, crack_script);
ZORV_OBSTACLE_CLASS(CRK_RU, crack_script);
ZORV_OBSTACLE_CLASS(CRK_U, crack_script);
ZORV_OBSTACLE_CLASS(INV_D, obstacle_script);
ZORV_OBSTACLE_CLASS(INV_U, obstacle_script);

#undef ZORV_OBSTACLE_CLASS
