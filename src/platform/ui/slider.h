// A value between minValue and maxValue, set by dragging along the slider with the pointer
// (a press anywhere on it jumps the value there) or from code. The value is always kept in
// range (and whole, with wholeNumbers).
//
// Looks: with `fillRect` and/or `handleRect` set, the slider moves those objects (the fill's
// anchors run from the start to the value, the handle's anchors sit at the value), so a
// scene can build the bar from its own images. With neither, the slider draws a rounded
// track, its fill and a round handle in the three colours below.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/selectable.h"

namespace zorv {

template <class T>
class Fields;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& o)
        : Selectable(o),
          minValue(o.minValue),
          maxValue(o.maxValue),
          wholeNumbers(o.wholeNumbers),
          direction(o.direction),
          fillRect(o.fillRect),
          handleRect(o.handleRect),
          backgroundColor(o.backgroundColor),
          fillColor(o.fillColor),
          handleColor(o.handleColor),
          value_(o.value_) {}
    Slider& operator=(const Slider&) = delete;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    GameObject* fillRect = nullptr;
    GameObject* handleRect = nullptr;
    Color backgroundColor{0.26f, 0.3f, 0.42f, 0.9f};
    Color fillColor{0.2f, 0.95f, 1.0f, 1};
    Color handleColor{1, 1, 1, 1};

    // In range: reading after minValue / maxValue changed gives the value limited to the new range.
    float value() const { return limit(value_); }
    // Limits v to the range; runs the handlers if the stored value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = limit(v); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    std::vector<std::function<void(float)>> onValueChanged;
    void addListener(std::function<void(float)> fn) { onValueChanged.push_back(std::move(fn)); }
    void removeAllListeners() { onValueChanged.clear(); }

    // Fraction along the slider (0 at its start, 1 at its end) of a screen point.
    float fractionAt(Vec2 p, const PixelRect& rect) const;

    static void describe(Fields<Slider>& f);

protected:
    void pointerDown(Vec2 p, const PixelRect& rect) override;
    void pointerDrag(Vec2 p, const PixelRect& rect) override;

private:
    float limit(float v) const;
    float value_ = 0;
};

}  // namespace zorv
