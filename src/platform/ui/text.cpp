/*
 * Turns a label's fields into a TextStyle and measures its text with it. style() takes its size
 * from fontSizeNow(), so measuring follows the layout the label's UiRect last used, upright or
 * not.
 */
#include "platform/ui/text.h"

#include <stdexcept>

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace zorv {

TextStyle Text::style() const {
    TextStyle s;
    s.fontSize = static_cast<float>(fontSizeNow());
    s.face = bold ? FontFace::Bold : FontFace::Regular;
    s.align = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    return s;
}

Vec2 Text::preferredSize() const {
    // A width of 0 means no wrapping to measureText(), so a label without a UiRect is measured
    // with breaks at "\n" only.
    float wrapWidth = 0;
    if (wrap && gameObject())
        if (auto* r = gameObject()->findComponent<UiRect>()) wrapWidth = r->rectSize().x;
    return measureText(text, style(), wrapWidth);
}

// The upright size needs both a UiRect last laid out upright and a positive portraitFontSize; with
// fontSize 14 and portraitFontSize 0 it stays 14.
int Text::fontSizeNow() const {
    const UiRect* r = gameObject() ? gameObject()->findComponent<UiRect>() : nullptr;
    return r && r->portraitNow() && portraitFontSize > 0 ? portraitFontSize : fontSize;
}

void Text::onAttach() { uiModuleLinked(); }

void Text::describe(Fields<Text>& f) {
    f("text", &Text::text);
    f("fontSize", &Text::fontSize);
    f("portraitFontSize", &Text::portraitFontSize);
    f("color", &Text::color);
    f("wrap", &Text::wrap);
    f("bold", &Text::bold);
    f("lineSpacing", &Text::lineSpacing);
    f("shadowColor", &Text::shadowColor);
    f("shadowOffset", &Text::shadowOffset);
    f("raycastTarget", &Text::raycastTarget);
    f.property("alignment", +[](Text& t, std::string a) {
        if (!parseTextAlign(a, &t.alignment))
            throw std::runtime_error("Text alignment: expected topLeft, top, topRight, left, center, right, bottomLeft, "
                                     "bottom or bottomRight, got \"" + a + "\"");
    });
}


}  // namespace zorv
