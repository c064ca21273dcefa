/*
 * Works out a selectable's state and tint on request from the UI system's pressed, hovered and
 * focused selectables, so nothing is cached here; deactivating calls forget() there.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/ui_system.h"

namespace zorv {

void Selectable::onAttach() { uiModuleLinked(); }

void Selectable::onDeactivate() { UiSystem::instance().forget(this); }

bool Selectable::isPressed() const { return UiSystem::instance().pressed() == this; }

Selectable::State Selectable::state() const {
    if (!interactable) return State::Disabled;
    const UiSystem& ui = UiSystem::instance();
    if (ui.keyPressed() == this) return State::Pressed;
    // A press held with the pointer slid off shows Highlighted. This test comes before the hover
    // test, which counts only while nothing is pressed.
    if (ui.pressed() == this) return ui.pressedInside() ? State::Pressed : State::Highlighted;
    if (ui.hovered() == this && !ui.pressed()) return State::Highlighted;
    if (ui.focused() == this) return State::Highlighted;
    return State::Normal;
}

Color Selectable::stateColor() const {
    switch (state()) {
        case State::Disabled: return disabledColor;
        case State::Pressed: return pressedColor;
        case State::Highlighted: return highlightedColor;
        default: return normalColor;
    }
}

}  // namespace zorv
