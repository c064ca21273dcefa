// The clipboard: the system's where a window has installed it, else a text kept in memory
// (headless runs and tests), so that a "copy" button always does what it says.
#pragma once

#include <functional>
#include <string>

namespace zorv {

struct ClipboardBackend {
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
};

// Installs the system clipboard; a backend without both functions goes back to memory.
void setClipboardBackend(ClipboardBackend b);
void setClipboardText(const std::string& text);
std::string clipboardText();

}  // namespace zorv
