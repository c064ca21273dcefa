// Holds D to capture the screen: one PNG per rendered frame, named by the saved counter
// "scr", into the screenshots folder of the player's data directory.
#pragma once

#include <filesystem>

#include "platform/core/script.h"

class screenshot : public zorv::Script {
public:
    void onOverlay() override;
    // Where the files go: "screenshots" beside the saved state.
    static std::filesystem::path folder();
};
