/*
 * Holds the one shared clock, built with its defaults on first use.
 */
#include "platform/core/time.h"

namespace zorv {

Time& time() {
    static Time t;
    return t;
}

}  // namespace zorv
