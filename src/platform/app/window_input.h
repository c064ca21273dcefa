// SDL's events -> the game's input (zorv::input()), the same for the desktop window and the
// browser page:
// - keys through a mapping table (key repeats are ignored);
// - the left mouse button or the first finger is the pointer (drawable pixels, y up from the
//   bottom), the right button or a second finger the secondary pointer, the wheel scrolls;
//   mouse events SDL makes up from touches are ignored (touches come as touches);
// - a game controller's A is GamepadA and also Space (a jump), B and Start are GamepadB /
//   GamepadStart and also Escape, the d-pad GamepadUp / Down / Left / Right. Space is held
//   while either the keyboard or the pad's A holds it, so releasing one does not drop the
//   other; Escape the same with the keyboard, B and Start;
// - pads are opened as they connect (SDL_CONTROLLERDEVICEADDED) and closed as they go; the
//   caller initialises SDL's game controller subsystem;
// - the window losing the focus releases everything held, so nothing stays down that the
//   player can no longer release here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace zorv {

// SDL key code (SDL_Keycode) -> our key; Key::Unknown for keys the game has no name for.
Key keyForSdlKeycode(int32_t sdlKeycode);

// A window position (screen coordinates, y down) -> pointer pixels (drawable pixels, y up).
Vec2 windowToPointer(float x, float y, int windowW, int windowH, int drawableW, int drawableH);

// What the input needs of the window it reads.
struct InputWindow {
    // The window in screen coordinates (the mouse events' unit) and its drawable in pixels.
    std::function<void(int& w, int& h)> windowSize, drawableSize;
    // F11 also switches fullscreen where this is set (not in a page: there F11 is the
    // browser's). F11 reaches the game as a key either way.
    std::function<void()> toggleFullscreen;
};

class WindowInput {
public:
    explicit WindowInput(InputWindow window) : window_(std::move(window)) {}
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    void handle(const SDL_Event& e);
    // A pad connecting or going: handled even while a replay or a watched run ignores the
    // player's input, so a pad plugged in meanwhile works once the player has the game back.
    static bool deviceEvent(const SDL_Event& e) {
        return e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED;
    }
    // False from a focus loss until the focus comes back.
    bool focused() const { return focused_; }
    // Releases everything held (the focus went elsewhere).
    void releaseAll();

private:
    Vec2 toPointer(float x, float y) const;
    void setSpace();
    void setEscape();
    void handleFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    void handlePadButton(Uint8 button, bool down);

    InputWindow window_;
    bool spaceByKeyboard_ = false, spaceByPad_ = false;
    bool escapeByKeyboard_ = false, escapeByB_ = false, escapeByStart_ = false;
    bool focused_ = true;
    std::optional<SDL_FingerID> primary_, secondary_;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace zorv
