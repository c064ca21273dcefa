/*
 * Makes a click on this object's Button load the named scene.
 */
#include "frontend/scene_link.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

void scene_link::setUp() {
    auto* b = gameObject()->getComponent<zorv::Button>();
    if (!b) return;
    // The listener holds its own copy and needs nothing from this object.
    std::string target = scene;
    b->addListener([target] { zorv::loadScene(target); });
}

ZORV_REGISTER_SCRIPT(scene_link, 0);
