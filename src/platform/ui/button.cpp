/*
 * Passes a click first to the UI system's hook, then to the button's own handlers, and names the
 * fields that descriptions can set.
 */
#include "platform/ui/button.h"

#include "platform/content/registry.h"
#include "platform/ui/ui_system.h"

namespace zorv {

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (auto& hook = UiSystem::instance().onButtonClick) hook(*this);
    // Copied after the hook has run, so a handler the hook adds still runs for this click.
    auto handlers = onClick;
    for (auto& h : handlers)
        if (h) h();
}

void Button::describe(Fields<Button>& f) {
    f("interactable", &Button::interactable);
    f("normalColor", &Button::normalColor);
    f("highlightedColor", &Button::highlightedColor);
    f("pressedColor", &Button::pressedColor);
    f("disabledColor", &Button::disabledColor);
    f("pressedScale", &Button::pressedScale);
    f("focusable", &Button::focusable);
    f("target", &Button::target);
}


}  // namespace zorv
