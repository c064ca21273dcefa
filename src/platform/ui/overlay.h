// Immediate-mode text on top of everything, for one frame: scripts call it from onOverlay()
// every frame they want it shown (a frame-time readout, debug text).
//
// The rectangle is given as immediate-mode GUI rectangles are: (left, top) is its top-left
// corner measured from the TOP-left corner of the screen, y growing downward, in pixels;
// (0, 0, screenWidth, h) is a strip along the top of the screen. fontSize is in pixels.
// The text is aligned inside the rectangle (top-left unless told) and not wrapped.
#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/text_layout.h"

namespace zorv::ui {

void overlayLabel(float left, float top, float width, float height, std::string_view text, int fontSize, Color colour,
                  TextAlign align = TextAlign::TopLeft);

// Drops the labels drawn so far (tests).
void clearOverlay();

}  // namespace zorv::ui
