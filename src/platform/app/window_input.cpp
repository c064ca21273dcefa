/*
 * Turns SDL window events into calls on the shared input() state: key presses and releases,
 * pointer, scroll and the device used last. handle() takes one event at a time and passes fingers
 * and pad buttons to their own helpers. Space and Escape can each be held by several physical
 * buttons, so a flag per source is kept and the game sees one merged key. Losing the window's
 * focus releases whatever is held and clears those flags and the finger slots.
 */
#include "platform/app/window_input.h"

#include <SDL2/SDL.h>

namespace zorv {

// The table is built once, on the first call, and only read afterwards. A keycode that is not in
// it gives Key::Unknown, which handle() drops.
Key keyForSdlKeycode(int32_t code) {
    static const std::unordered_map<int32_t, Key> table = [] {
        std::unordered_map<int32_t, Key> t = {
            {SDLK_SPACE, Key::Space},       {SDLK_UP, Key::Up},
            {SDLK_DOWN, Key::Down},         {SDLK_LEFT, Key::Left},
            {SDLK_RIGHT, Key::Right},       {SDLK_RETURN, Key::Return},
            {SDLK_KP_ENTER, Key::Return},   {SDLK_ESCAPE, Key::Escape},
            {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
            {SDLK_DELETE, Key::Delete},     {SDLK_LSHIFT, Key::LeftShift},
            {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftControl},
            {SDLK_RCTRL, Key::RightControl}, {SDLK_AC_BACK, Key::Escape},  // a phone's back button
            {SDLK_PAGEUP, Key::PageUp},     {SDLK_PAGEDOWN, Key::PageDown},
        };
        const SDL_Keycode fkeys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                     SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
        // The arithmetic here and in the loops below needs F1 to F12, A to Z and Num0 to Num9 to
        // be consecutive in Key. For example, i = 4 maps SDLK_F5 to Key::F1 + 4.
        for (int i = 0; i < 12; ++i) t[fkeys[i]] = static_cast<Key>(static_cast<int>(Key::F1) + i);
        for (int i = 0; i < 26; ++i) t[SDLK_a + i] = static_cast<Key>(static_cast<int>(Key::A) + i);
        for (int i = 0; i < 10; ++i) t[SDLK_0 + i] = static_cast<Key>(static_cast<int>(Key::Num0) + i);
        // The keypad's digits count as the same digits.
        const SDL_Keycode pad[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                   SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        // SDL numbers the keypad's 0 after its 9, so these codes are listed one by one instead of
        // counted up from SDLK_KP_0.
        for (int i = 0; i < 10; ++i) t[pad[i]] = static_cast<Key>(static_cast<int>(Key::Num0) + i);
        return t;
    }();
    auto it = table.find(code);
    return it == table.end() ? Key::Unknown : it->second;
}

// Scales window units to drawable pixels and flips y, so the origin is at the bottom left. With a
// window of 800x600 and a drawable of 1600x1200, (100, 50) becomes (200, 1200 - 100) = (200,
// 1100). A window size of zero falls back to a scale of 1 rather than dividing by zero.
Vec2 windowToPointer(float x, float y, int ww, int wh, int dw, int dh) {
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(dh) - y * sy};
}

WindowInput::~WindowInput() {
    for (auto& [id, c] : pads_) SDL_GameControllerClose(c);
}

void WindowInput::handle(const SDL_Event& e) {
    Input& in = input();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key counts as one press and a held F11 toggles
            // fullscreen once.
            if (e.key.repeat) break;
            Key k = keyForSdlKeycode(e.key.keysym.sym);
            if (k == Key::Unknown) break;
            bool down = e.type == SDL_KEYDOWN;
            if (down) in.setLastDevice(InputDevice::Keyboard);
            if (down && k == Key::F11 && window_.toggleFullscreen) window_.toggleFullscreen();
            if (k == Key::Space) {
                // Only the keyboard's share is recorded here; setSpace() decides whether the
                // game's key changes.
                spaceByKeyboard_ = down;
                setSpace();
            } else if (k == Key::Escape) {
                escapeByKeyboard_ = down;
                setEscape();
            } else if (down) {
                in.pressKey(k);
            } else {
                in.releaseKey(k);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL can make up mouse events from touches; handleFinger() already reports those, so
            // taking them here would count a touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.pointerMove(toPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = toPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A press changes the last device; moving the mouse or letting a button go does not.
            if (down) in.setLastDevice(InputDevice::Mouse);
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down)
                    in.pointerPress(p);
                else
                    in.pointerRelease(p);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                if (down)
                    in.secondaryPress();
                else
                    in.secondaryRelease();
            }
            break;
        }
        case SDL_MOUSEWHEEL: in.addScroll(static_cast<float>(e.wheel.y)); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: handleFinger(e.tfinger, e.type); break;
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here, an instance id in every other pad event.
            if (SDL_IsGameController(e.cdevice.which)) {
                SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
                if (c) {
                    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                    // A pad already open (announced at start-up and again as it connects)
                    // keeps its one handle.
                    if (!pads_.emplace(id, c).second) SDL_GameControllerClose(c);
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                // Closing and erasing go together, so the destructor cannot close the same handle
                // again.
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handlePadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                // Releases that happen while another window has the focus may not arrive here, and
                // a held key would stay down.
                releaseAll();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
            }
            break;
        default: break;
    }
}

// A, B and Start each act twice: as their own Gamepad key and as a source of the shared Space or
// Escape. A button without a mapping still makes the pad the last device but presses nothing.
void WindowInput::handlePadButton(Uint8 button, bool down) {
    Input& in = input();
    if (down) in.setLastDevice(InputDevice::Gamepad);
    Key k = Key::Unknown;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            k = Key::GamepadA;
            spaceByPad_ = down;
            setSpace();
            break;
        // B and Start are the pad's Escape: back on the screens, pause in a run.
        case SDL_CONTROLLER_BUTTON_B:
            k = Key::GamepadB;
            escapeByB_ = down;
            setEscape();
            break;
        case SDL_CONTROLLER_BUTTON_START:
            k = Key::GamepadStart;
            escapeByStart_ = down;
            setEscape();
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: k = Key::GamepadUp; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: k = Key::GamepadDown; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: k = Key::GamepadLeft; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: k = Key::GamepadRight; break;
        default: break;
    }
    if (k == Key::Unknown) return;
    if (down)
        in.pressKey(k);
    else
        in.releaseKey(k);
}

// Both sizes are asked for on each call, so a resize or a fullscreen switch counts from the next
// event on.
Vec2 WindowInput::toPointer(float x, float y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_.windowSize(ww, wh);
    window_.drawableSize(dw, dh);
    return windowToPointer(x, y, ww, wh, dw, dh);
}

// Space is down while at least one source holds it. If the keyboard's Space is held, pressing A
// changes nothing; letting Space go then keeps the key down until A is released too.
void WindowInput::setSpace() {
    bool want = spaceByKeyboard_ || spaceByPad_;
    if (want == input().keyLive(Key::Space)) return;
    if (want)
        input().pressKey(Key::Space);
    else
        input().releaseKey(Key::Space);
}

// B and Start have separate flags, so releasing one while the other is held keeps Escape down.
void WindowInput::setEscape() {
    bool want = escapeByKeyboard_ || escapeByB_ || escapeByStart_;
    if (want == input().keyLive(Key::Escape)) return;
    if (want)
        input().pressKey(Key::Escape);
    else
        input().releaseKey(Key::Escape);
}

// Finger positions come normalised to the window (0..1, y down).
void WindowInput::handleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // With a drawable of 1000x500, a finger at (0.25, 0.2) lands on (250, 400).
    int dw = 0, dh = 0;
    window_.drawableSize(dw, dh);
    Vec2 p{f.x * static_cast<float>(dw), (1.0f - f.y) * static_cast<float>(dh)};
    Input& in = input();
    if (type == SDL_FINGERDOWN) {
        in.setLastDevice(InputDevice::Touch);
        // The first finger is the pointer and a second one the secondary button; further fingers
        // are ignored while both slots are taken.
        if (!primary_) {
            primary_ = f.fingerId;
            in.pointerPress(p);
        } else if (!secondary_) {
            secondary_ = f.fingerId;
            in.secondaryPress();
        }
    } else if (type == SDL_FINGERUP) {
        // Matching by id means that lifting a finger without a slot releases nothing.
        if (primary_ && *primary_ == f.fingerId) {
            primary_.reset();
            in.pointerRelease(p);
        } else if (secondary_ && *secondary_ == f.fingerId) {
            secondary_.reset();
            in.secondaryRelease();
        }
    } else if (primary_ && *primary_ == f.fingerId) {
        in.pointerMove(p);
    }
}

void WindowInput::releaseAll() {
    Input& in = input();
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (in.keyLive(static_cast<Key>(k))) in.releaseKey(static_cast<Key>(k));
    if (in.pointerLive()) in.pointerRelease(in.pointerPosition());
    if (in.secondaryLive()) in.secondaryRelease();
    // The flags must be cleared along with the keys: a keyboard flag left set would make
    // setSpace() keep Space down after the pad's A is released.
    spaceByKeyboard_ = spaceByPad_ = false;
    escapeByKeyboard_ = escapeByB_ = escapeByStart_ = false;
    primary_.reset();
    secondary_.reset();
}

}  // namespace zorv
