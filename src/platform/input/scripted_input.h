// Scripted input for headless runs, replays and tests: one event a line,
//   FRAME EVENT ARGS      e.g.  "10 key_up Space", "42 pointer_down 640 300", "90 click pauseB"
// '#' starts a comment. Events apply at the start of their frame, in file order.
//
// "FRAME frame_dt S" says that this one frame lasts S seconds (0 < S <= 1). Recorded window
// runs carry one for every frame whose time differs from the file's default, so that the
// physics steps fall into the same frames on playback. Frames without one use the driver's
// frame time (--frame-dt, the replay header's frame_dt, or 1/60 s).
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
    enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Click, FrameDt };
    int64_t frame = 0;
    Type type = Type::KeyDown;
    Key key = Key::Unknown;
    Vec2 position;
    std::string object;  // Click
    float seconds = 0;   // FrameDt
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
    // The frame's own length from a frame_dt line, or 0 when the file gives none for it.
    float frameTime(int64_t frame) const;
    // The frame of the last event (-1 for a file without events).
    int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

private:
    std::vector<InputEvent> events_;
    std::vector<std::pair<std::string, std::string>> header_;
    size_t next_ = 0;
    std::string name_;
    std::vector<std::pair<int64_t, float>> frameTimes_;  // by frame, ascending
};

// Finds the centre, in pixels (y up), of the named UI element; installed by the UI toolkit.
using UiLocator = std::function<bool(const std::string& name, Vec2* centre)>;
void setUiLocator(UiLocator locator);
const UiLocator& uiLocator();

}  // namespace zorv
