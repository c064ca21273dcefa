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
}


}  // namespace zorv
