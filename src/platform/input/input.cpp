/*
 * Gathers presses and releases as they arrive and hands them to game code as edges. They wait in
 * pending_ until beginFrame() makes them the frame's set and merges them into the step set, which
 * lasts until endPhysicsStep() empties it. Readers get one set or the other depending on whether a
 * physics step is running. Claiming a key hides its press from both sets and sends its release to
 * a separate one.
 */
#include "platform/input/input.h"

#include <array>
#include <cctype>

#include "platform/core/time.h"

namespace zorv {

namespace {
struct KeyNameEntry {
    Key key;
    const char* name;
};
constexpr KeyNameEntry kNames[] = {
    {Key::Space, "Space"}, {Key::Up, "Up"}, {Key::Down, "Down"}, {Key::Left, "Left"}, {Key::Right, "Right"},
    {Key::Return, "Return"}, {Key::Escape, "Escape"}, {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"},
    {Key::Delete, "Delete"}, {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"},
    {Key::LeftControl, "LeftControl"}, {Key::RightControl, "RightControl"}, {Key::F1, "F1"}, {Key::F2, "F2"},
    {Key::F3, "F3"}, {Key::F4, "F4"}, {Key::F5, "F5"}, {Key::F6, "F6"}, {Key::F7, "F7"}, {Key::F8, "F8"},
    {Key::F9, "F9"}, {Key::F10, "F10"}, {Key::F11, "F11"}, {Key::F12, "F12"}, {Key::GamepadA, "GamepadA"},
    {Key::GamepadB, "GamepadB"}, {Key::GamepadStart, "GamepadStart"}, {Key::GamepadUp, "GamepadUp"},
    {Key::GamepadDown, "GamepadDown"}, {Key::GamepadLeft, "GamepadLeft"}, {Key::GamepadRight, "GamepadRight"},
    {Key::PageUp, "PageUp"}, {Key::PageDown, "PageDown"},
};
}  // namespace

// Aliases are tried first, then the table, then single letters and digits. Table names must match
// in case, so "space" gives Unknown, while "a" and "A" both give Key::A.
Key keyFromName(std::string_view name) {
    if (name == "UpArrow") return Key::Up;
    if (name == "Enter") return Key::Return;
    if (name == "Esc") return Key::Escape;
    for (auto& e : kNames)
        if (name == e.name) return e.key;
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // Relies on Key listing A to Z without gaps, and the digits likewise: "c" becomes 'C', two
        // past Key::A.
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    }
    return Key::Unknown;
}

// Aliases do not survive a round trip: "Esc" is read as Key::Escape and comes back as "Escape".
std::string keyName(Key k) {
    for (auto& e : kNames)
        if (e.key == k) return e.name;
    int i = static_cast<int>(k);
    if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('A' + (i - static_cast<int>(Key::A))));
    if (k >= Key::Num0 && k <= Key::Num9)
        return std::string(1, static_cast<char>('0' + (i - static_cast<int>(Key::Num0))));
    return "Unknown";
}

void Input::pressKey(Key k) {
    if (k == Key::Unknown || held_[idx(k)]) return;  // key repeat is not a new press
    held_[idx(k)] = true;
    pending_.down[idx(k)] = true;
    tell(InputFeed::Kind::KeyDown, k, pointerPos_);
}

void Input::releaseKey(Key k) {
    // A release counts even without a seen press (the press may have gone to another window).
    if (k == Key::Unknown) return;
    held_[idx(k)] = false;
    // The press was hidden by claimKey(), so the release is kept from ordinary readers too;
    // otherwise they would see a release with no press.
    if (claimed_[idx(k)]) {
        claimed_[idx(k)] = false;
        pendingClaimedUp_[idx(k)] = true;
    } else {
        pending_.up[idx(k)] = true;
    }
    tell(InputFeed::Kind::KeyUp, k, pointerPos_);
}

void Input::pointerPress(Vec2 pos) {
    pointerPos_ = pos;
    // A second press while held makes no new edge, but the observer is still told of it.
    if (!pointerHeld_) {
        pointerHeld_ = true;
        pending_.pointerDown = true;
    }
    tell(InputFeed::Kind::PointerDown, Key::Unknown, pos);
}

void Input::pointerRelease(Vec2 pos) {
    pointerPos_ = pos;
    pointerHeld_ = false;
    pending_.pointerUp = true;
    tell(InputFeed::Kind::PointerUp, Key::Unknown, pos);
}

void Input::pointerMove(Vec2 pos) {
    pointerPos_ = pos;
    tell(InputFeed::Kind::PointerMove, Key::Unknown, pos);
}

void Input::secondaryPress() {
    if (secondaryHeld_) return;
    secondaryHeld_ = true;
    pending_.secondaryDown = true;
}

void Input::secondaryRelease() {
    // Unlike a key or pointer release, this one is ignored when no press was seen.
    if (!secondaryHeld_) return;
    secondaryHeld_ = false;
    pending_.secondaryUp = true;
}

void Input::beginFrame() {
    frame_ = pending_;
    // Merged, not assigned: at 60 frames a second and 0.02 s steps, some frames run no step, and
    // their presses must wait for the next one.
    step_.merge(pending_);
    claimedUp_ = pendingClaimedUp_;
    pendingClaimedUp_.reset();
    pending_ = Edges{};
    scroll_ = pendingScroll_;
    pendingScroll_ = 0;
}

// Emptied after each step, so a second step in the same frame does not see the same press again.
void Input::endPhysicsStep() { step_ = Edges{}; }

void Input::claimPointerTap() {
    // Only the step set loses the press; code reading the frame set still sees it.
    step_.pointerDown = false;
}

void Input::claimKey(Key k) {
    if (k == Key::Unknown) return;
    frame_.down[idx(k)] = step_.down[idx(k)] = false;
    if (held_[idx(k)]) {
        // The release is yet to come; this flag makes releaseKey() route it to the claimed set.
        claimed_[idx(k)] = true;
    } else {
        // Pressed and released before this frame: the release is in the same latch; take it too.
        if (frame_.up[idx(k)]) claimedUp_[idx(k)] = true;
        frame_.up[idx(k)] = step_.up[idx(k)] = false;
    }
}

void Input::reset() {
    // The observer is moved out first because assigning a fresh Input would drop it. Everything
    // else, held keys and claims included, returns to its defaults.
    auto keep = std::move(observer_);
    *this = Input{};
    observer_ = std::move(keep);
}

const Input::Edges& Input::edges() const { return time().inPhysicsStep ? step_ : frame_; }

Input& input() {
    static Input in;
    return in;
}

}  // namespace zorv
