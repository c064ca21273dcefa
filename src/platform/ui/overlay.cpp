/*
 * Turns a label's rectangle from y-down to y-up pixels and queues it with the UI system.
 */
#include "platform/ui/overlay.h"

#include <string>

#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace zorv::ui {

void overlayLabel(float left, float top, float width, float height, std::string_view text, int fontSize, Color colour,
                  TextAlign align) {
    const float H = static_cast<float>(input().screenHeight());
    // On a 720-pixel screen, top 10 and height 20 give y from 690 to 710.
    PixelRect r{left, H - top - height, left + width, H - top};
    UiSystem::instance().addOverlayLabel(r, std::string(text), static_cast<float>(fontSize), colour, align);
}

void clearOverlay() { UiSystem::instance().clearOverlay(); }

}  // namespace zorv::ui
