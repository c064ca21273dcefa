// A button: runs its click handlers when the pointer goes down on it and comes up over it
// again. Handlers are bound in code (usually at a script's set-up):
//
//   find("pause")->getComponent<Button>()->addListener([this] { bs->pause(); });
//
// Handlers run from the UI system's update, early in the frame, one after another in the
// order they were added. A handler may load a scene, hide or destroy the button or add
// listeners: the click works on a copy of the list, and destroyed objects stay valid until
// the end of the frame. Copies of a button (templates) start without handlers.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/selectable.h"

namespace zorv {

template <class T>
class Fields;

class Button : public Selectable {
public:
    Button() = default;
    Button(const Button& o) : Selectable(o) {}  // handlers are bound in code, per copy
    Button& operator=(const Button&) = delete;

    std::vector<std::function<void()>> onClick;
    void addListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void removeAllListeners() { onClick.clear(); }
    // Runs the handlers as a click would (if the button is interactable and live).
    void click();

    static void describe(Fields<Button>& f);

protected:
    void pointerClick() override { click(); }
};

}  // namespace zorv
