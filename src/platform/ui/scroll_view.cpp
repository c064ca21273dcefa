/*
 * Describes the view's five settings by name and calls uiModuleLinked() on attach; the scroll
 * state (pending_, moved_, movedFrom_) is left out of describe().
 */
#include "platform/ui/scroll_view.h"

#include "platform/content/registry.h"
#include "platform/ui/ui_system.h"

namespace zorv {

void ScrollView::onAttach() { uiModuleLinked(); }

void ScrollView::describe(Fields<ScrollView>& f) {
    f("viewTop", &ScrollView::viewTop);
    f("portraitViewTop", &ScrollView::portraitViewTop);
    f("viewBottom", &ScrollView::viewBottom);
    f("margin", &ScrollView::margin);
    f("arrowStep", &ScrollView::arrowStep);
}

}  // namespace zorv
