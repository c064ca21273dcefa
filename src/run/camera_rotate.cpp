/*
 * Builds the roll up in the camera's own z angle, keeping no total, and does nothing unless set-up
 * found both scripts.
 */
#include "run/camera_rotate.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "run/ball_script.h"
#include "run/camera_script.h"

using namespace zorv;

void camera_rotate::setUp() {
    GameObject* ball = find("ball");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
    cs = gameObject()->getComponent<camera_script>();
}

void camera_rotate::physicsStep() {
    if (!bs || !cs) return;
    GameObject* cam = gameObject();
    Vec3 e = cam->eulerAngles();
    // Comes before the pause and start checks, so the roll is cleared in those states too and
    // later builds up from 0.
    if (cs->free_cam) {
        cam->setEulerAngles({e.x, e.y, 0});
        return;
    }
    if (bs->paused || !bs->started) return;
    cam->setEulerAngles({e.x, e.y, e.z + speed});
}

ZORV_REGISTER_SCRIPT(camera_rotate, 0);
