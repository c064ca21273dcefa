/*
 * Keeps the ball's height limits six either side of its ground height, and declares victory once
 * its x passes victory_x.
 */
#include "endless/piece_check.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "run/ball_script.h"

using namespace zorv;

void piece_check::setUp() {
    GameObject* ball = find("ball");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
}

void piece_check::physicsStep() {
    // After game over, limits and victory stay untouched.
    if (!bs || bs->gameOver) return;
    bs->minH = bs->groundH - 6;
    bs->maxH = bs->groundH + 6;
    if (bs->gameObject()->position().x > victory_x) ball_script::victory = true;
}

ZORV_REGISTER_SCRIPT(piece_check, 10);
