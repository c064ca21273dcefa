#include "platform/ui/toggle.h"

#include "platform/content/registry.h"
#include "platform/core/game_object.h"

namespace zorv {

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (graphic) graphic->setActive(on);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) {
        if (graphic && graphic->activeSelf() != on) graphic->setActive(on);
        return;
    }
    setIsOnWithoutNotify(on);
    auto handlers = onValueChanged;
    for (auto& h : handlers)
        if (h) h(on);
}

void Toggle::pointerClick() {
    if (interactable && isActiveAndEnabled()) setIsOn(!isOn_);
}

void Toggle::describe(Fields<Toggle>& f) {
    f("interactable", &Toggle::interactable);
    f("normalColor", &Toggle::normalColor);
    f("highlightedColor", &Toggle::highlightedColor);
    f("pressedColor", &Toggle::pressedColor);
    f("disabledColor", &Toggle::disabledColor);
    f("pressedScale", &Toggle::pressedScale);
    f("focusable", &Toggle::focusable);
    f("target", &Toggle::target);
    f("graphic", &Toggle::graphic);
    f("boxColor", &Toggle::boxColor);
    f("checkColor", &Toggle::checkColor);
    // The graphic may be named later in the file than the toggle; the UI system keeps it in
    // step with the state every frame anyway.
    f.property("isOn", +[](Toggle& t, bool on) { t.isOn_ = on; });
}


}  // namespace zorv
