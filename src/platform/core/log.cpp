#include "platform/core/log.h"

#include <cstdio>

namespace zorv {

void DebugLog::write(std::string_view line) {
    // Keep a bounded history: a long session must not grow without limit.
    constexpr size_t kMaxLines = 100000;
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 10);
    lines_.emplace_back(line);
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void DebugLog::warn(std::string_view line) {
    write(line);
    if (!echo_) std::fprintf(stderr, "zorv: %.*s\n", static_cast<int>(line.size()), line.data());
}

DebugLog& debugLog() {
    static DebugLog log;
    return log;
}

}  // namespace zorv
