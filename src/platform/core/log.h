// The debug log: the only diagnostics the game writes (death-probe codes, screenshot
// markers, load errors). Lines are kept in order for the headless report and echoed
// to stderr when echo is on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorv {

class DebugLog {
public:
    void write(std::string_view line);
    // A line that says something went wrong (a file that cannot be read, say): logged,
    // and written to stderr even when echo is off.
    void warn(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void setEcho(bool e) { echo_ = e; }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

DebugLog& debugLog();
inline void logLine(std::string_view line) { debugLog().write(line); }
inline void logWarning(std::string_view line) { debugLog().warn(line); }

}  // namespace zorv
