// Anchored layout of UI objects. Every object under a Canvas has a UiRect: its rectangle is
// placed inside its parent's rectangle by anchors (fractions of the parent's width and
// height), a pivot (the point of the rectangle that sits at the object's position), an
// offset of the pivot and a size. Units are canvas units: pixels of the canvas's reference
// resolution (1280 x 720 by default), scaled to the screen by the canvas.
//
//   anchor box  = parent rect from anchorMin to anchorMax (same anchors: a point)
//   size        = anchor box size + `size`
//   pivot point = anchor box point at `pivot` + `offset`
//
// So with anchors (0.5, 0.5) the rectangle is `size` big, centred `offset` away from the
// parent's centre; with anchors (0, 0)-(1, 1) and size (0, 0) it covers the parent; with
// anchors (1, 1) it keeps its place relative to the top-right corner whatever the screen.
// Anchors outside [0, 1] are allowed (pages side by side: anchors (1, 0)-(2, 1) put a
// page one parent width to the right).
//
// The layout runs every frame (and before any set-up reads a position). It writes each
// object's transform so that position() is the pivot in screen pixels (y up from the
// bottom of the screen) and the world scale is pixels per own unit. A script may move a
// UI object with setPosition / setLocalPosition like any object: the layout notices the
// move and adds it to `offset`, so the move sticks and the object stays anchored from its
// new place when the screen size changes.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zorv {

// A rectangle in screen pixels, y up; x0 <= x1 and y0 <= y1.
struct PixelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    // Edges count as inside, so that a touch on the boundary of two buttons hits one of them.
    bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    bool operator==(const PixelRect&) const = default;
};

template <class T>
class Fields;

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0, 0};     // pivot from its anchor point, canvas units of the parent
    Vec2 size{100, 100};   // added to the anchor box's size, canvas units

    // The upright layout: under a canvas with a portraitReferenceResolution, on a screen taller
    // than wide, each value given here replaces the one above. A script's move of the object
    // goes to the offset in force.
    std::optional<Vec2> portraitAnchorMin, portraitAnchorMax, portraitPivot, portraitOffset, portraitSize;

    // Covers the parent exactly.
    void stretch();
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void setAnchor(Vec2 a) { setAnchors(a, a); }

    // ---- results of the last layout ----
    // Rectangle on screen, pixels. Valid after a layout ran (uiScreenRect() runs one).
    const PixelRect& screenRect() const { return screen_; }
    // Width and height in the object's own units (before its scale).
    Vec2 rectSize() const { return {localMax_.x - localMin_.x, localMax_.y - localMin_.y}; }
    // The last layout used the upright values.
    bool portraitNow() const { return portrait_; }

    static void describe(Fields<UiRect>& f);

protected:
    void onAttach() override;

private:
    friend class UiSystem;
    PixelRect screen_;
    Vec2 localMin_, localMax_;  // own rectangle relative to the pivot, own units
    Vec2 pixelScale_{1, 1};     // screen pixels per own unit
    bool written_ = false;      // the layout has placed the object at least once
    Vec2 writtenLocal_;         // the local position the layout wrote last
    uint64_t pass_ = 0;         // the layout pass that computed the values above
    bool portrait_ = false;     // that pass laid the object out upright
};

}  // namespace zorv
