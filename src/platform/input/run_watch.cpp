/*
 * Holds the one RunWatch that all callers of runWatch() share.
 */
#include "platform/input/run_watch.h"

namespace zorv {

RunWatch& runWatch() {
    static RunWatch w;
    return w;
}

}  // namespace zorv
