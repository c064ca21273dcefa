// What the run interface needs from the endless track generator on its object: the
// run's price, the keys of its best distance and paid-run count, the chosen play mode
// and the continue. The generator implements it.
#pragma once

#include <string>

class EndlessLink {
public:
    virtual ~EndlessLink() = default;
    virtual int runPrice() const = 0;              // coins for a normal run
    virtual const std::string& bestKey() const = 0;  // e.g. "standard_best"
    virtual const std::string& runsKey() const = 0;  // e.g. "normal_runs"
    // "x" until chosen, then "practice", "normal" or "heavy".
    virtual void setMode(const std::string& mode) = 0;
    virtual void respawn() = 0;
};
