// The words that invite the first tap of a run, for the input the player last used.
#pragma once

#include "platform/input/input.h"

// "tap or press space" until the window has seen a press; then the one way that player uses.
const char* tapPromptText(zorv::InputDevice device);
// Opacity of the pulsing prompt at t seconds: between 0.5 and 1, one pulse every 1.2 s.
float tapPromptAlpha(double t);
