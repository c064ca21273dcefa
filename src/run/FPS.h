// A frame-time readout along the top of the screen.
#pragma once

#include "platform/core/script.h"

class FPS : public zorv::Script {
public:
    float deltaTime = 0;  // smoothed frame time, seconds

    void update() override;
    void onOverlay() override;
};
