// Set-up helper of the hand-built levels: the numbered blocks "Cube (i)" are the layout,
// and each "cube (i)" (lower case, i from 1 to 199) is given the layout block's position and
// scale. A number for which either object is missing is skipped.
#pragma once

#include "platform/core/script.h"

class To_Template : public zorv::Script {
public:
    static constexpr int kLastNumber = 199;

    void setUp() override;
    void to_template();

    template <class F>
    static void describe(F&) {}
};
