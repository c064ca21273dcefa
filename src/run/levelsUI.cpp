#include "run/levelsUI.h"

#include "platform/content/registry.h"

ZORV_REGISTER_SCRIPT(levelsUI, 0);
