// One libFuzzer target; ZORV_FUZZ_TARGET names which entry of tests/support/fuzz_entries.h
// it drives. Built only with -DZORV_FUZZ=ON (clang); run by scripts/fuzz.
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "support/fuzz_entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    zorv::debugLog().setEcho(false);  // a warning per input would drown the fuzzer's own output
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static void (*run)(const uint8_t*, size_t) = [] {
        for (const auto& t : zorv::fuzz::targets())
            if (std::strcmp(t.name, ZORV_FUZZ_TARGET) == 0) return t.run;
        std::abort();
    }();
    run(data, size);
    zorv::debugLog().clear();  // the log keeps every line; inputs must not add up
    return 0;
}
