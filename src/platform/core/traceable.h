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
    struct Value {
        std::string name;
        double value;
        bool flag;  // shown as true/false in the report, 1/0 in the trace
    };
    // Appends values in a fixed order.
    virtual void traceState(std::vector<Value>& out) const = 0;
};

}  // namespace zorv
