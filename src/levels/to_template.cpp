/*
 * Gives each numbered lower-case cube the position and scale of its layout block at set-up.
 */
#include "levels/to_template.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"

using namespace zorv;

void To_Template::setUp() { to_template(); }

void To_Template::to_template() {
    for (int i = 1; i <= kLastNumber; ++i) {
        std::string number = " (" + std::to_string(i) + ")";
        GameObject* from = find("Cube" + number);
        GameObject* to = find("cube" + number);
        if (!from || !to) continue;
        to->setPosition(from->position());
        // Rotation is not copied, and the scale is relative to each object's own parent.
        to->setLocalScale(from->localScale());
    }
}

ZORV_REGISTER_SCRIPT(To_Template, 10);
