// The windowed game (and the screenshot mode): SDL2 window, OpenGL renderer,
// SDL_mixer audio. Returns the exit code when the window cannot run; once the game has run,
// it writes the report, the recorded run and the saved state and ends the process itself
// with that code (no teardown of the window, GL and audio: the system reclaims them).
//
// Window input reaches the game through zorv::input() by WindowInput (window_input.h):
// keys, mouse, touch and game controllers. F11 toggles fullscreen.
//
// Screenshot mode (--screenshot FILE --frames N) runs N frames of exactly 1/60 s (or
// --frame-dt) with the scripted input only, then writes the last frame as a PNG.
#pragma once

#include "platform/app/options.h"
// The event handling it shares with the browser build: the key table, pointer coordinates.
#include "platform/app/window_input.h"

namespace zorv {

int runWindow(const Options& o);

}  // namespace zorv
