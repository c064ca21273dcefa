// What buttons, toggles and sliders share: the interactable flag, the colour tints of the
// four states, the pressed look, and the pointer callbacks the UI system calls.
//
// A selectable that has the keyboard / gamepad focus (UiSystem, "Keyboard and gamepad
// focus") draws with the highlighted tint, as under the pointer, and the UI system rings it.
//
// The tint multiplies the colour of the target graphic (the Image, else the Text, on
// `target`, or on the selectable's own object when `target` is null). A pressed selectable
// also draws its whole subtree slightly smaller (pressedScale) about its centre, so that a
// press reads as a press even on plain-coloured panels.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace zorv {

class GameObject;

class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    // A non-interactable selectable draws with the disabled tint and takes no pointer input:
    // the pointer reaches whatever lies beneath it.
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.96f;
    // Whether the keyboard / gamepad focus may land here. Off for the buttons of a run's
    // heads-up display, which the pointer reaches but Space and the arrows must not.
    bool focusable = true;
    GameObject* target = nullptr;  // graphic to tint; null: this object

    // The state as last drawn / hit-tested.
    State state() const;
    Color stateColor() const;
    // The pointer went down on this selectable and has not been released yet.
    bool isPressed() const;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    void onAttach() override;
    void onDeactivate() override;

    // Called by the UI system from its per-frame update. `rect` is this object's rectangle on
    // screen; `p` the pointer in pixels.
    virtual void pointerDown(Vec2 p, const PixelRect& rect) { (void)p, (void)rect; }
    virtual void pointerDrag(Vec2 p, const PixelRect& rect) { (void)p, (void)rect; }
    // Released over the same selectable it went down on.
    virtual void pointerClick() {}

private:
    friend class UiSystem;
};

}  // namespace zorv
