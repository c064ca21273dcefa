// Reports the pointer entering and leaving an object's rectangle: handlers for "the pointer
// is over this panel" and "it left", bound in code like button handlers. The test is the
// rectangle alone (what is drawn on top does not matter), once a frame in the UI update.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace zorv {

class PointerRegion : public Component {
public:
    PointerRegion() = default;
    PointerRegion(const PointerRegion& o) : Component(o) {}  // handlers are bound per copy
    PointerRegion& operator=(const PointerRegion&) = delete;

    std::vector<std::function<void()>> onEnter;
    std::vector<std::function<void()>> onExit;

    bool isInside() const { return inside_; }

protected:
    void onAttach() override;
    void onDeactivate() override;

private:
    friend class UiSystem;
    bool inside_ = false;
};

}  // namespace zorv
