/*
 * Drives groups of blocks that slide into place as the ball approaches, with one shared step
 * routine and a constant table of slides per script class. Set-up records the group's position and
 * looks up the ball; each physics step then walks the table that moves() returns and hands its
 * rows to magic_moves::move, turning offsets and leads into world coordinates. The macros near the
 * end define moves() for a class and register it, so a new obstacle needs a class declaration in
 * the header and a table here.
 */
#include "levels/obstacles.h"

#include <array>
#include <string_view>
#include <utility>

#include "levels/magic_moves.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "run/ball_script.h"

using namespace zorv;

void obstacle_script::setUp() {
    // Taken once, since targets and cues are measured from this point; reading the live position
    // later would shift them if the group moved.
    start = gameObject()->position();
    ball = find("ball");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
}

bool obstacle_script::usesField(std::string_view field) const {
    // Pairs each block member with its field name, so a name can be matched against the member
    // pointers stored in the table rows.
    static constexpr std::pair<GameObject* obstacle_script::*, std::string_view> kBlocks[] = {
        {&obstacle_script::c1, "c1"}, {&obstacle_script::c2, "c2"}, {&obstacle_script::c3, "c3"},
        {&obstacle_script::c4, "c4"}, {&obstacle_script::c5, "c5"}, {&obstacle_script::c6, "c6"},
        {&obstacle_script::c7, "c7"}, {&obstacle_script::c8, "c8"}, {&obstacle_script::cs, "cs"}};
    for (const auto& [member, name] : kBlocks) {
        if (name != field) continue;
        // One row is enough: for P20, whose single row moves c2, "c2" gives true and "c1" gives
        // false.
        for (const ObstacleMove& m : moves())
            if (m.block == member) return true;
        return false;
    }
    // Names outside the block list, such as start_x, count as used whatever the table holds.
    return true;
}

void obstacle_script::physicsStep() {
    if (!ball || !bs) return;
    if (bs->paused) return;
    float r = reach();
    if (r > 0) {
        // Measured from the group's live position, unlike the targets. At exactly the reach
        // distance the slides still run; past it on either side none is issued, even one that is
        // partly done.
        float d = ball->position().x - gameObject()->position().x;
        if (d > r || d < -r) return;
    }
    for (const ObstacleMove& m : moves()) {
        GameObject* block = this->*m.block;
        if (!block) continue;  // an empty block field stops only its own slides
        // As a string_view, == compares the text; on the raw const char* it would compare
        // addresses.
        std::string_view dir = m.dir;
        float base = dir == "left" || dir == "right" ? start.x : start.y;
        // With start (100, 2), start_x -5 and the P11 row left(B2, 3, 1, 20), the target is x =
        // 103 and the cue is ball x = 100 - 5 + 1 = 96.
        magic_moves::move(ball, block, dir, base + m.offset, start.x + start_x + m.lead, m.speed);
    }
}

namespace {
// Table rows read like the designs: up(B1, 1, 0, 15) is "c1 top to y0 + 1, lead 0, speed 15".
// B1..B8 and BS name the block fields c1..c8 and cs (the member names themselves would
// mean the blocks of `this` inside the tables).
constexpr ObstacleMove up(GameObject* obstacle_script::*b, float off, float lead, float speed) {
    return {b, "top", off, lead, speed};
}
constexpr ObstacleMove down(GameObject* obstacle_script::*b, float off, float lead, float speed) {
    return {b, "down", off, lead, speed};
}
constexpr ObstacleMove left(GameObject* obstacle_script::*b, float off, float lead, float speed) {
    return {b, "left", off, lead, speed};
}
constexpr ObstacleMove right(GameObject* obstacle_script::*b, float off, float lead, float speed) {
    return {b, "right", off, lead, speed};
}
constexpr auto B1 = &obstacle_script::c1;
constexpr auto B2 = &obstacle_script::c2;
constexpr auto B3 = &obstacle_script::c3;
constexpr auto B4 = &obstacle_script::c4;
constexpr auto B5 = &obstacle_script::c5;
constexpr auto B6 = &obstacle_script::c6;
constexpr auto B7 = &obstacle_script::c7;
constexpr auto B8 = &obstacle_script::c8;
constexpr auto BS = &obstacle_script::cs;

// The crack wave: c1..c4 fall to their targets and c5..c8 rise, block k of each four one
// unit of ball travel after block k - 1, all at speed 15.
struct CrackTargets {
    float d[4];  // c1..c4, offsets from y0
    float u[4];  // c5..c8
};
// The leads run to 3 and crack_script's reach is 20, so a start_x above 17 would put the last
// pair's cue outside the reach of a group still at its set-up position.
constexpr std::array<ObstacleMove, 8> crack(CrackTargets t) {
    return {down(B1, t.d[0], 0, 15), down(B2, t.d[1], 1, 15), down(B3, t.d[2], 2, 15), down(B4, t.d[3], 3, 15),
            up(B5, t.u[0], 0, 15),   up(B6, t.u[1], 1, 15),   up(B7, t.u[2], 2, 15),   up(B8, t.u[3], 3, 15)};
}
}  // namespace

// The array must stay static: moves() returns a span that only points at it, and a plain local
// would be gone on return. Order 10 runs these scripts after the ball's order 0, as with the pads.
#define ZORV_OBSTACLE_MOVES(T, ...)                                   \
    std::span<const ObstacleMove> T::moves() const {                  \
        static constexpr ObstacleMove m[] = {__VA_ARGS__};            \
        return m;                                                     \
    }                                                                 \
    ZORV_REGISTER_SCRIPT(T, 10)

// The braced lists contain commas that the preprocessor splits on, and __VA_ARGS__ joins them
// again. A list with fewer than four values is filled with zeros, which means a target of y0.
#define ZORV_CRACK_MOVES(T, ...)                                      \
    std::span<const ObstacleMove> T::moves() const {                  \
        static constexpr auto m = crack(CrackTargets{__VA_ARGS__});   \
        return m;                                                     \
    }                                                                 \
    ZORV_REGISTER_SCRIPT(T, 10)

ZORV_OBSTACLE_MOVES(P1, up(B1, 1, 0, 15));
ZORV_OBSTACLE_MOVES(P2, down(B1, -1, 0, 15));
ZORV_OBSTACLE_MOVES(P3, up(B1, 0, 0, 50));
ZORV_OBSTACLE_MOVES(P3_2, up(B1, -3, 0, 50));
ZORV_OBSTACLE_MOVES(P4, up(B1, 2, 0, 15), down(B2, -1, 0, 15));
ZORV_OBSTACLE_MOVES(P5, up(B1, 1, 0, 15), down(B2, -1, 0, 15));
// The second block waits for 2 more units of ball travel, then rises to y0 itself.
ZORV_OBSTACLE_MOVES(P6, down(B1, -1, 0, 15), up(B2, 0, 2, 15));
ZORV_OBSTACLE_MOVES(P7, up(B1, 0.5f, 0, 15), up(B2, 3.1f, 2.5f, 15), down(B3, -0.5f, 2.5f, 15));
ZORV_OBSTACLE_MOVES(P8, up(B1, 0.5f, 0, 15), up(B2, 2.3f, 2.5f, 15), down(B3, -1, 2.5f, 20));
ZORV_OBSTACLE_MOVES(P9, down(B1, -2, 0, 20), up(B2, 0.6f, 2.5f, 15), down(B3, -3, 2.5f, 15));
ZORV_OBSTACLE_MOVES(P10, down(B1, -2, 0, 20), up(B2, -0.2f, 2.5f, 15), down(B3, -3.5f, 2.5f, 20));
// Two rows for one block make a two-stage path: c2 is cued down at lead 0 and left at lead 1.
// Sideways offsets count from the group's x0, not from the block, so a "left" row can have a
// positive offset.
ZORV_OBSTACLE_MOVES(P11, up(B1, 4, 0, 20), down(B2, 0, 0, 20), left(B2, 3, 1, 20), down(BS, 0, 0, 20),
                    left(BS, 1, 1, 20));
ZORV_OBSTACLE_MOVES(P12, up(B1, 3.5f, 0, 33), left(B1, 2.5f, 0.8f, 20), down(B2, 0, 0, 20),
                    left(B2, 3.75f, 0.8f, 20), right(B3, 0.5f, 0.8f, 10), down(BS, 0, 0, 20),
                    left(BS, 1.5f, 0.8f, 20));
ZORV_OBSTACLE_MOVES(P13, up(B1, 1.4f, 0, 20), left(B1, 2.5f, 1, 30), up(B2, 1.4f, 0, 20), right(B2, 9.7f, 1, 30),
                    down(BS, -2.7f, 0, 20), left(BS, 3.7f, 1, 21));
ZORV_OBSTACLE_MOVES(P14, up(B1, 1, 0, 20), left(B1, 4, 1, 20), up(B2, 1, 0, 20), right(B2, 9, 1, 20),
                    down(BS, -2, 0, 20), left(BS, 3.1f, 1, 34));
ZORV_OBSTACLE_MOVES(P15, down(B1, -2.2f, 0, 30), left(B1, 4, 1, 20), up(B2, 4, 0, 26), left(B2, 4.7f, 1, 20),
                    down(B3, -1.2f, 0, 30), right(B3, 8, 1, 20), left(BS, 4, 1, 28));
ZORV_OBSTACLE_MOVES(P16, down(B1, -2.2f, 0, 30), left(B1, 4, 1, 20), up(B2, 4.7f, 0, 40), right(B2, 10.5f, 1, 58),
                    down(B3, -1.2f, 0, 30), right(B3, 8, 1, 20), left(BS, 4, 1, 27));
ZORV_OBSTACLE_MOVES(P17, down(B1, -3.5f, 0, 20));
ZORV_OBSTACLE_MOVES(P18, down(B1, -3.5f, 0, 20));
ZORV_OBSTACLE_MOVES(P20, up(B2, 1.2f, 0, 30));
ZORV_OBSTACLE_MOVES(P21, down(B2, -2.2f, 0, 30));
ZORV_OBSTACLE_MOVES(P22, up(B2, 2.4f, 0, 20));
ZORV_OBSTACLE_MOVES(P23, up(B2, 1, 0, 20));
// The pillars: a block from below and one from above closing toward each other.
ZORV_OBSTACLE_MOVES(PLR_D, up(B1, -3, 0, 30), down(B2, 2.9f, 0, 30));
// The two targets end 2.9 - (-2.5) = 5.4 apart, against 5.9 for PLR_D; PLR_U and PLR_U1 also give
// 5.4.
ZORV_OBSTACLE_MOVES(PLR_D1, up(B1, -2.5f, 0, 30), down(B2, 2.9f, 0, 30));
ZORV_OBSTACLE_MOVES(PLR_U, up(B1, 0.3f, 0, 30), down(B2, 5.7f, 0, 30));
ZORV_OBSTACLE_MOVES(PLR_U1, up(B1, 0, 0, 30), down(B2, 5.4f, 0, 30));
// Two blocks moving together, fast.
ZORV_OBSTACLE_MOVES(INV_D, down(B1, -3, 0, 60), down(B2, 3, 0, 60));
// Both INV tables keep the targets 6 apart; this one sits 3 units higher than INV_D.
ZORV_OBSTACLE_MOVES(INV_U, up(B1, 0, 0, 60), up(B2, 6, 0, 60));

ZORV_CRACK_MOVES(CRK_D, {-2, -2, -2, -2}, {4, 4, 4, 4});
// The middle pairs, c2 with c6 and c3 with c7, end 6.5 apart and the outer ones 6; CRK_RU has the
// same spacing but lowers the falling blocks instead of raising the others.
ZORV_CRACK_MOVES(CRK_RD, {-2, -2, -2, -2}, {4, 4.5f, 4.5f, 4});
ZORV_CRACK_MOVES(CRK_RU, {0, -0.5f, -0.5f, 0}, {6, 6, 6, 6});
ZORV_CRACK_MOVES(CRK_U, {0, 0, 0, 0}, {6, 6, 6, 6});
