/*
 * Maps pointer positions and numbers to a value between two limits. A press or drag goes through
 * fractionAt() to a 0..1 share, then setNormalizedValue() and setValue(), which limits, stores and
 * notifies. value_ may hold an out-of-range number loaded through describe(), so value() limits it
 * again at each read.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/content/registry.h"

namespace zorv {

// NaN is replaced first because std::clamp would let it through. Whole numbers are clamped again
// after rounding: with the range 0 to 3.5, 3.5 rounds to 4 and comes back to 3.
float Slider::limit(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::setValue(float v) {
    // Compared with the limited value: if 8 is stored and maxValue has dropped to 5, setValue(5)
    // stores 5 but runs no handler.
    float before = value();
    value_ = limit(v);
    if (value_ == before) return;
    // The copy lets a handler add or remove listeners without disturbing this loop.
    auto handlers = onValueChanged;
    for (auto& h : handlers)
        if (h) h(value_);
}

// Works for a reversed range too: from 10 down to 0, the value 2.5 gives -7.5 / -10 = 0.75. Equal
// ends return 0 rather than divide by zero.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * clamp01(t)); }

float Slider::fractionAt(Vec2 p, const PixelRect& r) const {
    auto frac = [](float v, float a, float b) { return b > a ? clamp01((v - a) / (b - a)) : 0.0f; };
    switch (direction) {
        case Direction::RightToLeft: return 1 - frac(p.x, r.x0, r.x1);
        case Direction::BottomToTop: return frac(p.y, r.y0, r.y1);
        case Direction::TopToBottom: return 1 - frac(p.y, r.y0, r.y1);
        default: return frac(p.x, r.x0, r.x1);
    }
}

void Slider::pointerDown(Vec2 p, const PixelRect& rect) { setNormalizedValue(fractionAt(p, rect)); }

void Slider::pointerDrag(Vec2 p, const PixelRect& rect) { setNormalizedValue(fractionAt(p, rect)); }

void Slider::describe(Fields<Slider>& f) {
    f("interactable", &Slider::interactable);
    f("normalColor", &Slider::normalColor);
    f("highlightedColor", &Slider::highlightedColor);
    f("pressedColor", &Slider::pressedColor);
    f("disabledColor", &Slider::disabledColor);
    f("pressedScale", &Slider::pressedScale);
    f("focusable", &Slider::focusable);
    f("target", &Slider::target);
    f("minValue", &Slider::minValue);
    f("maxValue", &Slider::maxValue);
    f("wholeNumbers", &Slider::wholeNumbers);
    f("fillRect", &Slider::fillRect);
    f("handleRect", &Slider::handleRect);
    f("backgroundColor", &Slider::backgroundColor);
    f("fillColor", &Slider::fillColor);
    f("handleColor", &Slider::handleColor);
    // Stored as given; read through value(), which limits it to the range (fields are
    // applied in name order, so the range may not be known yet).
    f.property("value", +[](Slider& s, float v) { s.value_ = v; });
    f.property("direction", +[](Slider& s, std::string d) {
        if (d == "leftToRight")
            s.direction = Direction::LeftToRight;
        else if (d == "rightToLeft")
            s.direction = Direction::RightToLeft;
        else if (d == "bottomToTop")
            s.direction = Direction::BottomToTop;
        else if (d == "topToBottom")
            s.direction = Direction::TopToBottom;
        else
            throw std::runtime_error("Slider direction: expected leftToRight, rightToLeft, bottomToTop or topToBottom, got \"" +
                                     d + "\"");
    });
}


}  // namespace zorv
