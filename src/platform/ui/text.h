// A text label. `fontSize` is the em size in canvas units; the label's own scale (and its
// parents') grows and shrinks it about the pivot, as labels that pop in and out rely on.
// Text is laid out inside the object's rectangle by `alignment`; it may overflow the
// rectangle, and only breaks lines at "\n" unless `wrap` is on.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/text_layout.h"

namespace zorv {

template <class T>
class Fields;

class Text : public Component {
public:
    std::string text;
    int fontSize = 14;
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::TopLeft;
    bool wrap = false;
    bool bold = false;
    float lineSpacing = 1;
    // A copy of the text drawn first, shadowOffset canvas units away (alpha 0: none). A
    // soft dark shadow keeps light text readable over a bright sky.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{2, -2};
    // Text does not stop pointer presses unless this is on.
    bool raycastTarget = false;
    // The em size under a canvas laid out upright (see Canvas::portraitReferenceResolution);
    // 0: fontSize there too.
    int portraitFontSize = 0;
    // The em size in the layout now in force for this label.
    int fontSizeNow() const;

    TextStyle style() const;
    // Size of the text in canvas units (wrapped to the rectangle's width if wrap is on and
    // the label has been laid out).
    Vec2 preferredSize() const;

    static void describe(Fields<Text>& f);

protected:
    void onAttach() override;
};

}  // namespace zorv
