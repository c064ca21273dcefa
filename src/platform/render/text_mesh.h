// A text label in the world: glyphs laid in the object's local xy plane (x to the
// right, y up), read from the front by a camera looking along +z, scaled and turned
// with the object. Drawn with alpha blending after the opaque scene, so bright colours
// glow like the rest of the neon.
//
//     {"type": "TextMesh", "text": "TAP TO JUMP", "fontSize": 10, "characterSize": 0.1,
//      "color": [0.4, 1, 1, 1], "anchor": "middleCenter"}
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_world.h"
#include "platform/ui/text_layout.h"

namespace zorv {

template <class T> class Fields;

class TextMesh : public Component {
public:
    std::string text;
    // The height of one em in world units is fontSize * characterSize (1 by default).
    float fontSize = 10;
    float characterSize = 0.1f;
    Color color = Color::white();
    // Which point of the text block sits at the object's origin; also aligns the lines
    // ("left", "center", "right" part). Scene files: "upperLeft" ... "middleCenter" ... "lowerRight".
    TextAlign anchor = TextAlign::Center;
    bool bold = false;
    float lineSpacing = 1;

    static void describe(Fields<TextMesh>& f);
    float emSize() const { return fontSize * characterSize; }

    ~TextMesh() override;

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    template <class> friend class LiveList;
    LiveSlot live_;
};

}  // namespace zorv
