// A coloured rectangle: plain, a built-in sprite, or a picture from content/textures/.
//
// Built-in sprites (field "sprite"), white shapes tinted by the colour:
//   "rounded"         rectangle with round corners of cornerRadius canvas units
//   "roundedOutline"  only the outline of that shape (a frame for neon-style panels)
//   "circle"          disc (an ellipse in a non-square rectangle)
//   "glow"            soft round light, bright in the middle and fading out to the edges
// Colours are limited to [0, 1] when drawn, so an alpha above 1 draws fully opaque.
//
// The image stops pointer presses from reaching buttons beneath it while raycastTarget is on
// and it is visible (alpha above zero), so a full-screen image faded out to nothing never
// swallows taps.
//
// The class is UiImage in code and "Image" in scene files (zorv::Image is a screen capture).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zorv {

template <class T>
class Fields;

enum class UiSprite { None, Rounded, RoundedOutline, Circle, Glow };

class UiImage : public Component {
public:
    Color color{1, 1, 1, 1};
    UiSprite sprite = UiSprite::None;
    float cornerRadius = 16;     // canvas units, for rounded sprites
    std::string texture;         // file under content/textures/ (".png" may be left out); empty: none
    bool preserveAspect = false; // fit the picture inside the rectangle instead of stretching it
    bool raycastTarget = true;

    // Texture id for the draw list: the picture's, the sprite's, or 0 (white).
    int textureId() const;

    static void describe(Fields<UiImage>& f);

protected:
    void onAttach() override;
};

bool parseUiSprite(const std::string& name, UiSprite* out);

}  // namespace zorv
