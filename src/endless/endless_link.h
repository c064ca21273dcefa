// What the run interface needs from the endless track generator on its object: the
// run's price, the saved keys of its variant (best distance, paid-run count), the chosen
// play mode and the continue. The generator implements it.
#pragma once

#include <string>

#include "frontend/saved_keys.h"

class EndlessLink {
public:
    virtual ~EndlessLink() = default;
    virtual int runPrice() const = 0;              // coins for a normal run
    // The variant's keys, e.g. *keys::endless("standard"): standard_best, normal_runs.
    virtual const keys::EndlessKeys& variantKeys() const = 0;
    // "x" until chosen, then "practice", "normal" or "heavy".
    virtual void setMode(const std::string& mode) = 0;
    virtual void respawn() = 0;
};
