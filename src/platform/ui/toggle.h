// An on/off switch: a click flips it and runs the value handlers with the new state.
// `graphic` names the object that shows while the toggle is on (a check mark); without
// one the toggle draws its own box at its left edge, filled while on.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/selectable.h"

namespace zorv {

template <class T>
class Fields;

class Toggle : public Selectable {
public:
    Toggle() = default;
    Toggle(const Toggle& o)
        : Selectable(o), graphic(o.graphic), boxColor(o.boxColor), checkColor(o.checkColor), isOn_(o.isOn_) {}
    Toggle& operator=(const Toggle&) = delete;

    GameObject* graphic = nullptr;
    Color boxColor{0.12f, 0.14f, 0.2f, 1};
    Color checkColor{0.2f, 0.95f, 1.0f, 1};

    bool isOn() const { return isOn_; }
    // Changing the state runs the handlers; setting the same state does nothing.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    std::vector<std::function<void(bool)>> onValueChanged;
    void addListener(std::function<void(bool)> fn) { onValueChanged.push_back(std::move(fn)); }
    void removeAllListeners() { onValueChanged.clear(); }

    static void describe(Fields<Toggle>& f);

protected:
    void pointerClick() override;

private:
    bool isOn_ = false;
};

}  // namespace zorv
