// The windowed game (and the screenshot mode): SDL2 window, OpenGL renderer,
// SDL_mixer audio. Returns the exit code when the window cannot run; once the game has run,
// it writes the report, the recorded run and the saved state and ends the process itself
// with that code (no teardown of the window, GL and audio: the system reclaims them).
//
// Window input reaches the game through zorv::input(): keys through a mapping table,
// the left mouse button or the first finger as the pointer (pixels, y up from the bottom
// of the drawable), the right button or a second finger as the secondary pointer, the
// gamepad's A button as GamepadA and also as Space (a jump). F11 toggles fullscreen.
//
// Screenshot mode (--screenshot FILE --frames N) runs N frames of exactly 1/60 s (or
// --frame-dt) with the scripted input only, then writes the last frame as a PNG.
#pragma once

#include <cstdint>

#include "platform/app/options.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace zorv {

int runWindow(const Options& o);

// SDL key code (SDL_Keycode) -> our key; Key::Unknown for keys the game has no name for.
Key keyForSdlKeycode(int32_t sdlKeycode);

// A window position (screen coordinates, y down) -> pointer pixels (drawable pixels, y up).
Vec2 windowToPointer(float x, float y, int windowW, int windowH, int drawableW, int drawableH);

}  // namespace zorv
