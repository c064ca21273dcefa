#include "platform/app/window_app.h"

#include <iostream>

namespace zorv {

// Replaced by the OpenGL window as soon as the renderer lands.
int runWindow(const Options&) {
    std::cerr << "zorv: this build has no window yet; use --headless\n";
    return 1;
}

}  // namespace zorv
