// What the renderer draws of the UI, after the 3D scene, in screen pixels (x right, y up from
// the bottom-left corner), back to front, with straight alpha blending:
//
//   for each quad: colour = quad.color * texel(quad.texture at (u, v))
//
// Texture ids (see ui_textures.h): 0 plain white (no texture), 1 the font atlas (an 8-bit
// coverage image, fontAtlas(): the texel is (1, 1, 1, coverage)), 2 and up RGBA images
// (uiTexture(id)). (u0, v0) is the texture coordinate at the corner (x0, y0), (u1, v1) at
// (x1, y1), in [0, 1], with v = 0 the first (top) row of the image. A quad may have
// x0 > x1 or y0 > y1 (mirrored); the renderer draws it as given.
//
// uiDrawList() lays the UI out and builds the list afresh on each call (from the canvases,
// then the overlay labels), so call it once per frame, as late as possible: at present()
// the overlay labels of the frame are in it; at render() the previous frame's are.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace zorv {

struct UiQuad {
    float x0, y0, x1, y1;
    Color color;
    int texture;
    float u0, v0, u1, v1;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    int screenWidth = 0, screenHeight = 0;  // the pixel space of the quads
};

const UiDrawList& uiDrawList();

}  // namespace zorv
