/*
 * Smooths the frame time in update() and prints it with the matching rate in onOverlay(). The
 * label's height is 2% of the screen's, in whole pixels.
 */
#include "run/FPS.h"

#include <cstdio>

#include "platform/content/registry.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/overlay.h"

using namespace zorv;

// Closes a tenth of the gap each frame, so one slow frame barely moves the readout.
void FPS::update() { deltaTime += (time().deltaTime - deltaTime) * 0.1f; }

void FPS::onOverlay() {
    int w = input().screenWidth(), h = input().screenHeight() * 2 / 100;
    char text[64];
    float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
    ui::overlayLabel(0, 0, static_cast<float>(w), static_cast<float>(h), text, h, Color{0, 0, 0.5f, 1});
}

ZORV_REGISTER_SCRIPT(FPS, 0);
