/*
 * Turns a text script into a list of events and replays it into an Input. Parsing runs first and
 * resets everything, including the cursor next_; it keeps frames in ascending order, which both
 * apply() and frameTime() depend on. The driver then calls apply() with rising frame numbers, and
 * each call moves the cursor past the events that are due. Frame lengths are also kept in a list
 * of their own, since the driver asks for them by frame number, apart from the cursor. Clicks name
 * an object instead of a position, so they are resolved through the shared UI locator only when
 * they are played.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zorv {

namespace {
// One slot behind both the setter and the getter. It starts as an empty function, which apply()
// checks for before calling it.
UiLocator& locatorSlot() {
    static UiLocator l;
    return l;
}

// std::stof stops at the first character it cannot use, so the used length is compared with the
// whole token: "1.5s" uses 3 of 4 characters and is refused. Every failure, out of range included,
// leaves as one message with the file and line.
float parseNumber(const std::string& s, const std::string& where) {
    try {
        size_t used = 0;
        float v = std::stof(s, &used);
        if (used != s.size()) throw std::invalid_argument(s);
        return v;
    } catch (const std::exception&) {
        throw std::runtime_error(where + ": expected a number, got \"" + s + "\"");
    }
}
}  // namespace

void setUiLocator(UiLocator locator) { locatorSlot() = std::move(locator); }
const UiLocator& uiLocator() { return locatorSlot(); }

void ScriptedInput::parseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    parse(in, path);
}

void ScriptedInput::parse(std::istream& in, const std::string& name) {
    name_ = name;
    events_.clear();
    header_.clear();
    frameTimes_.clear();
    std::string line;
    int n = 0;
    int64_t lastFrame = -1;
    // Every line is counted, blank and comment lines too, so the number in a message is the line's
    // place in the file.
    while (std::getline(in, line)) {
        ++n;
        std::string where = name + ":" + std::to_string(n);
        auto hash = line.find('#');
        if (hash != std::string::npos) {
            std::string comment = line.substr(hash + 1);
            auto colon = comment.find(':');
            // Only a '#' in the first column makes a header entry. The split is at the first
            // colon, so "# start: 10:30" gives "start" and "10:30"; a comment after an event is
            // just dropped.
            if (hash == 0 && colon != std::string::npos) {
                auto trim = [](std::string s) {
                    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
                    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
                };
                header_.emplace_back(trim(comment.substr(0, colon)), trim(comment.substr(colon + 1)));
            }
            // A pure comment line becomes empty here, yields no tokens and is skipped below.
            line = line.substr(0, hash);
        }
        std::istringstream ss(line);
        std::vector<std::string> tok;
        for (std::string t; ss >> t;) tok.push_back(t);
        if (tok.empty()) continue;
        InputEvent e;
        e.line = n;
        try {
            size_t used = 0;
            long long f = std::stoll(tok[0], &used);
            // Refuses trailing characters and negative frames: "12x" uses 2 of 3 characters. The
            // throw lands in the catch just below, which gives it the same message as text that is
            // no number at all.
            if (used != tok[0].size() || f < 0) throw std::invalid_argument(tok[0]);
            e.frame = f;
        } catch (const std::exception&) {
            throw std::runtime_error(where + ": expected a frame number (0 or more) first, got \"" + tok[0] + "\"");
        }
        // Equal frames are allowed, so several events can share one frame in file order. Going
        // backwards is refused because apply() stops at the first event that is not yet due.
        if (e.frame < lastFrame)
            throw std::runtime_error(where + ": frame " + tok[0] + " comes before the previous event's frame");
        lastFrame = e.frame;
        if (tok.size() < 2) throw std::runtime_error(where + ": expected an event after the frame number");
        const std::string& ev = tok[1];
        // The count includes the frame number and the event name, so 3 means one argument.
        auto need = [&](size_t count, const char* usage) {
            if (tok.size() != count) throw std::runtime_error(where + ": expected \"FRAME " + usage + "\"");
        };
        if (ev == "key_down" || ev == "key_up") {
            need(3, "key_down|key_up KEY");
            e.type = ev == "key_down" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = keyFromName(tok[2]);
            if (e.key == Key::Unknown) throw std::runtime_error(where + ": unknown key \"" + tok[2] + "\"");
        } else if (ev == "pointer_down" || ev == "pointer_up" || ev == "pointer_move") {
            need(4, "pointer_down|pointer_up|pointer_move X Y");
            e.type = ev == "pointer_down" ? InputEvent::Type::PointerDown
                     : ev == "pointer_up" ? InputEvent::Type::PointerUp
                                          : InputEvent::Type::PointerMove;
            e.position = {parseNumber(tok[2], where), parseNumber(tok[3], where)};
        } else if (ev == "click") {
            // The object's name is the rest of the line, so that it may hold spaces
            // ("exit to menu"); runs of spaces inside it are kept as written.
            if (tok.size() < 3) throw std::runtime_error(where + ": expected \"FRAME click OBJECT\"");
            e.type = InputEvent::Type::Click;
            // Reads the line again rather than joining tokens, which would lose the inner spacing.
            // The comment is already cut off, so a name cannot contain '#'.
            std::istringstream rest(line);
            std::string frame, word;
            rest >> frame >> word >> std::ws;
            std::getline(rest, e.object);
            while (!e.object.empty() && std::isspace(static_cast<unsigned char>(e.object.back()))) e.object.pop_back();
        } else if (ev == "frame_dt") {
            need(3, "frame_dt SECONDS");
            e.type = InputEvent::Type::FrameDt;
            e.seconds = parseNumber(tok[2], where);
            // Engine::frame clamps long frames anyway; a zero, negative or absurd length is a
            // broken file, not a frame to play.
            if (!(e.seconds > 0 && e.seconds <= 1))
                throw std::runtime_error(where + ": frame_dt must be more than 0 and at most 1 second, got \"" + tok[2] +
                                         "\"");
            // Comparing with the last entry is enough, because frames never decrease and
            // duplicates must therefore be neighbours.
            if (!frameTimes_.empty() && frameTimes_.back().first == e.frame)
                throw std::runtime_error(where + ": a second frame_dt for frame " + tok[0]);
            frameTimes_.emplace_back(e.frame, e.seconds);
        } else {
            throw std::runtime_error(where + ": unknown event \"" + ev +
                                     "\" (expected key_down, key_up, pointer_down, pointer_up, pointer_move, click or "
                                     "frame_dt)");
        }
        events_.push_back(std::move(e));
    }
    // Playback starts from the first event after each successful parse.
    next_ = 0;
}

// Takes everything up to and including this frame, so events of a frame the driver skipped are
// applied late rather than lost. The cursor never moves back here; replaying needs another parse.
void ScriptedInput::apply(int64_t frame, Input& in) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const InputEvent& e = events_[next_++];
        switch (e.type) {
            case InputEvent::Type::KeyDown: in.pressKey(e.key); break;
            case InputEvent::Type::KeyUp: in.releaseKey(e.key); break;
            case InputEvent::Type::PointerDown: in.pointerPress(e.position); break;
            case InputEvent::Type::PointerUp: in.pointerRelease(e.position); break;
            case InputEvent::Type::PointerMove: in.pointerMove(e.position); break;
            case InputEvent::Type::FrameDt: break;  // read by the driver through frameTime()
            case InputEvent::Type::Click: {
                Vec2 c;
                if (!uiLocator() || !uiLocator()(e.object, &c))
                    throw std::runtime_error(name_ + ":" + std::to_string(e.line) + ": click: no UI element \"" +
                                             e.object + "\" on screen at frame " + std::to_string(frame));
                // Press and release arrive together, which Input latches as a tap, so scripts
                // still see both edges.
                in.pointerPress(c);
                in.pointerRelease(c);
                break;
            }
        }
    }
}

float ScriptedInput::frameTime(int64_t frame) const {
    // Binary search for the first entry not before the frame. With entries for frames 3 and 7,
    // asking for 5 lands on 7, which does not match, so the result is 0 and the driver uses its
    // default.
    auto it = std::lower_bound(frameTimes_.begin(), frameTimes_.end(), frame,
                               [](const std::pair<int64_t, float>& p, int64_t f) { return p.first < f; });
    return it != frameTimes_.end() && it->first == frame ? it->second : 0.0f;
}

}  // namespace zorv
