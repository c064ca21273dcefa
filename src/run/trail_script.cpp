/*
 * Looks up the ball, its script and the object's own trail renderer once at set-up; a missing ball
 * leaves bs null.
 */
#include "run/trail_script.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/trail_renderer.h"
#include "run/ball_script.h"

void trail_script::setUp() {
    ball = zorv::find("ball");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
    tr = gameObject()->getComponent<zorv::TrailRenderer>();
}

ZORV_REGISTER_SCRIPT(trail_script, 0);
