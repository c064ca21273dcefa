// A script that exposes its state to the headless driver's trace and report (the
// ball does). Values are numbers; flags are 0 or 1.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zorv {

class Traceable {
public:
    virtual ~Traceable() = default;
    // Appends (name, value) pairs in a fixed order.
    virtual void traceState(std::vector<std::pair<std::string, double>>& out) const = 0;
};

}  // namespace zorv
