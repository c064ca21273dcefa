#include "platform/core/script.h"

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace zorv {

uint64_t Script::nextSequence() {
    static uint64_t counter = 0;
    return ++counter;
}

int Script::executionOrder() const { return componentType() ? componentType()->executionOrder : 0; }

void Script::onActivate() {
    // The creation callback runs the first time the script's object is live.
    if (!created_ && gameObject() && gameObject()->scene()) gameObject()->scene()->queueCreation(this);
}

}  // namespace zorv
