// "Watch the run just made": a panel's button asks, and the session that records the
// player's runs (the window's) answers: it plays the run again from its recorded input, on
// the side of the saved state (nothing the replay does is kept), and leaves the player where
// the run ended, on the same panel. Where nothing records runs (headless, screenshots,
// replays, tests) `request` is empty and the button stays hidden.
#pragma once

#include <functional>

namespace zorv {

struct RunWatch {
    std::function<bool()> available;  // there is a run to watch now
    std::function<void()> request;    // play it from the end of this frame
    bool watching = false;            // a run is being played
};

RunWatch& runWatch();

}  // namespace zorv
