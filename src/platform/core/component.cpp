/*
 * Turns changes of the enabled flag into onActivate and onDeactivate calls, made only when the
 * combined state of component, object and scene flips.
 */
#include "platform/core/component.h"

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace zorv {

const std::string& Component::typeName() const {
    static const std::string empty;
    return type_ ? type_->name : empty;
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    refreshLive();
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::refreshLive() {
    bool want = object_ && !object_->destroyed() && object_->scene() && object_->scene()->live() &&
                enabled_ && object_->activeInHierarchy();
    if (want == live_) return;
    // Set before the hook runs, so a nested refreshLive with the same outcome returns early.
    live_ = want;
    if (want)
        onActivate();
    else
        onDeactivate();
}

}  // namespace zorv
