#include "platform/ui/pointer_region.h"

#include "platform/ui/ui_system.h"

namespace zorv {

void PointerRegion::onAttach() { uiModuleLinked(); }

// A hidden region has no pointer over it; it reports an enter again once shown under the pointer.
void PointerRegion::onDeactivate() { inside_ = false; }


}  // namespace zorv
