// Buttons answer with a sound: a tick for every press, a falling tick for the buttons that
// go back (back, exit, no), at the effects volume. One persistent audio source plays them,
// so a sound started by the button that leaves a screen is heard out on the next one.
#pragma once

#include <string_view>

namespace zorv {
class Button;
}

namespace ui_sounds {
// True for the buttons that take the player back or out (by their object name).
bool isBackButton(std::string_view objectName);
// The sound for one click (installed as the UI's click hook at start-up).
void play(const zorv::Button& b);
}  // namespace ui_sounds
