// Lines of text turned into glyph quads inside a box: line breaks, optional word wrap,
// kerning and the nine alignments. Used for UI labels (box = the label's rectangle in
// screen pixels), the overlay, and world-space labels (box in any unit: set
// pixelsPerUnit so that the right bake size is chosen).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/font.h"

namespace zorv {

enum class TextAlign : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Scene-file names: "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft",
// "bottom", "bottomRight" (also "upperLeft" ... "lowerRight" and "middleLeft", "middleCenter",
// "middleRight"); case does not matter. False for anything else.
bool parseTextAlign(std::string_view name, TextAlign* out);
const char* textAlignName(TextAlign a);
// 0 left / bottom, 0.5 centre, 1 right / top.
float horizontalFactor(TextAlign a);
float verticalFactor(TextAlign a);

struct TextStyle {
    float fontSize = 14;  // em size, in the box's units
    FontFace face = FontFace::Regular;
    TextAlign align = TextAlign::TopLeft;
    bool wrap = false;        // break lines at spaces (or inside a too-long word) to fit the box width
    float lineSpacing = 1;    // multiple of the font's own line height
    float pixelsPerUnit = 1;  // on-screen pixels per box unit; picks the bake size
    bool snapToPixels = false;  // whole-unit baselines and pen positions (crisp UI text at 1:1)
};

struct GlyphQuad {
    float x0, y0, x1, y1;  // box units, y up
    float u0, v0, u1, v1;  // font atlas coordinates of (x0, y0) and (x1, y1)
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    float width = 0, height = 0;  // extent of the laid-out lines (advances, not ink)
    int lineCount = 0;
    uint64_t atlasGeneration = 0;  // the atlas generation the coordinates belong to
};

// Lays text out in the box (x0, y0) - (x1, y1). Text may overflow the box: only wrapping
// keeps it inside horizontally; nothing is cut off.
TextBlock layoutText(std::string_view utf8, const TextStyle& style, float x0, float y0, float x1, float y1);
// Size of the text's block: the longest line's advance and the height of all lines.
// wrapWidth > 0 wraps as layoutText would in a box that wide (only if style.wrap).
Vec2 measureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0);

}  // namespace zorv
