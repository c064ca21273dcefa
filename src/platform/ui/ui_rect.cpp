#include "platform/ui/ui_rect.h"

#include "platform/content/registry.h"
#include "platform/ui/ui_system.h"

namespace zorv {

void UiRect::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
    offset = {0, 0};
}

void UiRect::onAttach() { uiModuleLinked(); }

void UiRect::describe(Fields<UiRect>& f) {
    f("anchorMin", &UiRect::anchorMin);
    f("anchorMax", &UiRect::anchorMax);
    f("pivot", &UiRect::pivot);
    f("offset", &UiRect::offset);
    f("size", &UiRect::size);
    // Shorthands: one anchor point for both corners, or covering the parent. Fields are
    // applied in name order, so "anchorMin"/"anchorMax" refine "anchor", and "offset"/"size"
    // refine "fillParent".
    f.property("anchor", +[](UiRect& r, Vec2 a) { r.setAnchor(a); });
    f.property("fillParent", +[](UiRect& r, bool on) {
        if (on) r.stretch();
    });
    // The upright layout (portraitAnchor sets both corners; the others refine it).
    f.property("portraitAnchor", +[](UiRect& r, Vec2 a) { r.portraitAnchorMin = r.portraitAnchorMax = a; });
    f.property("portraitAnchorMin", +[](UiRect& r, Vec2 a) { r.portraitAnchorMin = a; });
    f.property("portraitAnchorMax", +[](UiRect& r, Vec2 a) { r.portraitAnchorMax = a; });
    f.property("portraitPivot", +[](UiRect& r, Vec2 a) { r.portraitPivot = a; });
    f.property("portraitOffset", +[](UiRect& r, Vec2 a) { r.portraitOffset = a; });
    f.property("portraitSize", +[](UiRect& r, Vec2 a) { r.portraitSize = a; });
}


}  // namespace zorv
