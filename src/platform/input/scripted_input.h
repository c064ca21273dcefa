// Scripted input for headless runs, replays and tests: one event a line,
//   FRAME EVENT ARGS      e.g.  "10 key_up Space", "42 pointer_down 640 300", "90 click pauseB"
// '#' starts a comment. Events apply at the start of their frame, in file order.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace zorv {

class GameObject;

struct InputEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Click };
    int64_t frame = 0;
    Type type = Type::KeyDown;
    Key key = Key::Unknown;
    Vec2 position;
    std::string object;  // Click
    int line = 0;
};

class ScriptedInput {
public:
    // Throws std::runtime_error("NAME:LINE: ...") on a bad line.
    void parse(std::istream& in, const std::string& name);
    void parseFile(const std::string& path);
    const std::vector<InputEvent>& events() const { return events_; }
    // '#' header lines of the form "# key: value" (replays keep their metadata there).
    const std::vector<std::pair<std::string, std::string>>& header() const { return header_; }
    // Feeds the events of this frame to the input state. A click needs the on-screen centre of
    // a UI element; it throws when no element of that name is on screen.
    void apply(int64_t frame, Input& in);

private:
    std::vector<InputEvent> events_;
    std::vector<std::pair<std::string, std::string>> header_;
    size_t next_ = 0;
    std::string name_;
};

// Finds the centre, in pixels (y up), of the named UI element; installed by the UI toolkit.
using UiLocator = std::function<bool(const std::string& name, Vec2* centre)>;
void setUiLocator(UiLocator locator);
const UiLocator& uiLocator();

}  // namespace zorv
