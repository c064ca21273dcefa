#include "run/camera_script.h"

#include "platform/content/registry.h"

void camera_script::Shake(float duration, float amount) {
    shakeDuration = duration;
    shakeAmount = amount;
}

ZORV_REGISTER_SCRIPT(camera_script, 0);
