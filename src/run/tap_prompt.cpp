#include "run/tap_prompt.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/overlay.h"
#include "run/ball_script.h"
#include "run/comfort.h"

using namespace zorv;

const char* tapPromptText(InputDevice device) {
    switch (device) {
        case InputDevice::Touch: return "tap to start";
        case InputDevice::Mouse: return "click to start";
        case InputDevice::Keyboard: return "press space";
        case InputDevice::Gamepad: return "press A";
        case InputDevice::None: break;
    }
    return "tap or press space";
}

float tapPromptAlpha(double t) {
    if (!comfort::flashesOn()) return 0.85f;  // steady, for players who asked for no pulsing
    constexpr double kPeriod = 1.2;  // seconds per pulse
    double s = 0.5 + 0.5 * std::sin(t * 2 * 3.14159265358979 / kPeriod);
    return static_cast<float>(0.5 + 0.5 * s);
}

void ball_script::onOverlay() {
    if (started || gameOver || victory || paused || respawned == 1) return;
    Camera* camera = Camera::mainCamera();
    if (!camera) return;
    const float W = static_cast<float>(input().screenWidth()), H = static_cast<float>(input().screenHeight());
    Vec3 s = camera->worldToScreenPoint(gameObject()->position());
    if (s.z <= 0) return;  // behind the camera
    // Above a ball on the floor, below one on the ceiling, clear of the ball itself; the
    // label's rectangle is measured from the top of the screen.
    // Sized by the screen's height, except on a screen taller than 4:3 wide: the run's camera
    // keeps its horizontal view there, so the ball and the track shrink with the width, and a
    // label sized by the height would stand over the level's own texts.
    const float ref = std::min(H, W * 0.75f);
    const float size = std::round(ref * 0.045f), gap = ref * 0.11f;
    float centreY = H - (gravity > 0 ? s.y - gap : s.y + gap);
    float width = W * 0.5f;
    float left = std::clamp(s.x - width / 2, 0.0f, W - width);
    float top = std::clamp(centreY - size, 0.0f, H - 2 * size);
    ui::overlayLabel(left, top, width, 2 * size, tapPromptText(input().lastDevice()), static_cast<int>(size),
                     Color{0.55f, 0.95f, 1.0f, tapPromptAlpha(time().time)}, TextAlign::Center);
}
