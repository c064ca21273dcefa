// Pointer/touch, keyboard and gamepad state as the scripts see it.
//
// Edges (pressed / released) are latched twice: once for the frame in which they
// arrived (seen by update and lateUpdate) and once for the next physics step (seen by
// the first physicsStep callback run after the edge, even if that is a later frame).
// A tap is thus never lost in a frame without a physics step and never counted twice
// in a frame with several. Queries made inside physicsStep read the step latch.
//
// "Held" (key, pointer, secondary) is true while the button is down, and also for the
// frame and for the one step whose latch holds its press: a tap pressed and released
// before a frame or a step saw it still counts as held there, once. The *Live queries give
// the device state alone, for the code that feeds this state.
#pragma once

#include <bitset>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace zorv {

enum class Key : int {
    Unknown = 0,
    Space, Up, Down, Left, Right, Return, Escape, Backspace, Tab, Delete, LeftShift, RightShift,
    LeftControl, RightControl, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    GamepadA, GamepadB, GamepadStart,
    GamepadUp, GamepadDown, GamepadLeft, GamepadRight,  // the d-pad
    PageUp, PageDown,
    Count
};

// "Space", "Up", "Return", "Escape", "D", "F11", "0".."9", "A".."Z", ...; Unknown if none.
Key keyFromName(std::string_view name);
std::string keyName(Key k);

// One change fed to the input state, as the replay recorder sees it. Positions are
// pointer pixels (y up).
struct InputFeed {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove };
    Kind kind = Kind::KeyDown;
    Key key = Key::Unknown;
    Vec2 position;
};

// What the player last pressed with; None until the window has seen a press (headless
// runs and replays never set it).
enum class InputDevice { None, Keyboard, Mouse, Touch, Gamepad };

class Input {
public:
    // ---- queries (scripts) ----
    bool key(Key k) const { return (held_[idx(k)] && !claimed_[idx(k)]) || edges().down[idx(k)]; }
    bool keyDown(Key k) const { return edges().down[idx(k)]; }
    bool keyUp(Key k) const { return edges().up[idx(k)]; }

    // Primary pointer: left mouse button or a touch.
    bool pointer() const { return pointerHeld_ || edges().pointerDown; }
    bool pointerDown() const { return edges().pointerDown; }
    bool pointerUp() const { return edges().pointerUp; }
    // Pixels, origin bottom-left of the window, y up.
    Vec2 pointerPosition() const { return pointerPos_; }
    // Secondary button (right mouse button, two-finger touch).
    bool secondary() const { return secondaryHeld_ || edges().secondaryDown; }
    bool secondaryDown() const { return edges().secondaryDown; }
    bool secondaryUp() const { return edges().secondaryUp; }
    // Per-frame scroll amount (mouse wheel), positive up.
    float scroll() const { return scroll_; }
    bool anyKeyDown() const { return edges().down.any(); }

    // ---- feeding (platform: window events, scripted input) ----
    // Whether the device holds it right now (no latched taps).
    bool keyLive(Key k) const { return held_[idx(k)]; }
    bool pointerLive() const { return pointerHeld_; }
    bool secondaryLive() const { return secondaryHeld_; }
    void pressKey(Key k);
    void releaseKey(Key k);
    void pointerPress(Vec2 pos);
    void pointerRelease(Vec2 pos);
    void pointerMove(Vec2 pos);
    void secondaryPress();
    void secondaryRelease();
    void addScroll(float s) { pendingScroll_ += s; }
    void setLastDevice(InputDevice d) { lastDevice_ = d; }
    InputDevice lastDevice() const { return lastDevice_; }
    // Screen height in pixels, to turn window coordinates (y down) into ours (y up).
    void setScreenSize(int w, int h) { screenW_ = w; screenH_ = h; }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

    // ---- frame protocol (engine) ----
    void beginFrame();      // edges that arrived since the last frame become this frame's
    void endPhysicsStep();  // the step latch has been seen
    void reset();           // forget everything (scene tests); the feed observer stays
    // A UI element took the pointer's tap: the physics step that has not yet seen it does
    // not get it either, so a quick click on a button is not also a jump.
    void claimPointerTap();
    // The UI's keyboard focus took this key's press (moving the focus, pressing a button): from
    // now until its release the key reads as not held, and neither the press nor the release
    // reaches the scripts, so a key that drives the focus is never also a jump. Call it between
    // beginFrame and the frame's first physics step. The release then shows in
    // claimedKeyUp() for the frame that sees it.
    void claimKey(Key k);
    bool claimed(Key k) const { return claimed_[idx(k)]; }
    // Frame queries for the UI: the key went down / came up since the last frame, claimed or
    // not (a claimed release is only seen here).
    bool keyDownForUi(Key k) const { return frame_.down[idx(k)]; }
    bool claimedKeyUp(Key k) const { return claimedUp_[idx(k)]; }

    // Told of every key press and release, pointer press, release and move after it has been
    // applied (key repeats, which change nothing, are not reported). One observer at a time;
    // an empty function removes it.
    void setFeedObserver(std::function<void(const InputFeed&)> observer) { observer_ = std::move(observer); }

private:
    struct Edges {
        std::bitset<static_cast<size_t>(Key::Count)> down, up;
        bool pointerDown = false, pointerUp = false, secondaryDown = false, secondaryUp = false;
        void merge(const Edges& o) {
            down |= o.down;
            up |= o.up;
            pointerDown |= o.pointerDown;
            pointerUp |= o.pointerUp;
            secondaryDown |= o.secondaryDown;
            secondaryUp |= o.secondaryUp;
        }
    };
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    const Edges& edges() const;

    std::bitset<static_cast<size_t>(Key::Count)> held_;
    // Keys whose press the UI took; a claimed release waits in pendingClaimedUp_ for the next
    // frame, which shows it in claimedUp_.
    std::bitset<static_cast<size_t>(Key::Count)> claimed_, pendingClaimedUp_, claimedUp_;
    bool pointerHeld_ = false, secondaryHeld_ = false;
    // Before any pointer event the pointer rests at the centre of the default screen, as a
    // mouse inside the window would.
    Vec2 pointerPos_{640, 360};
    float scroll_ = 0, pendingScroll_ = 0;
    Edges pending_, frame_, step_;
    int screenW_ = 1280, screenH_ = 720;
    InputDevice lastDevice_ = InputDevice::None;
    std::function<void(const InputFeed&)> observer_;
    void tell(InputFeed::Kind kind, Key k, Vec2 pos) const {
        if (observer_) observer_(InputFeed{kind, k, pos});
    }
};

Input& input();

}  // namespace zorv
