// The "watch" button of the victory and game-over panels: plays the run just made and comes
// back to the panel (platform/input/run_watch.h). Hidden where nothing records runs; greyed
// while a run is being watched.
#pragma once

#include "platform/core/script.h"

namespace zorv {
class Button;
}

class watch_button : public zorv::Script {
public:
    void setUp() override;
    void update() override;

private:
    zorv::Button* button_ = nullptr;
};
