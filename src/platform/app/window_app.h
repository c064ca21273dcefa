// The windowed game (and the screenshot mode): SDL2 window, OpenGL renderer,
// SDL_mixer audio. Returns the process exit code.
#pragma once

#include "platform/app/options.h"

namespace zorv {

int runWindow(const Options& o);

}  // namespace zorv
