/*
 * Sends reads and writes to the installed backend when both its functions are set, else to a
 * string in memory. Changing the backend copies no text between them.
 */
#include "platform/input/clipboard.h"

namespace zorv {

namespace {
ClipboardBackend& backend() {
    static ClipboardBackend b;
    return b;
}
std::string& memory() {
    static std::string s;
    return s;
}
}  // namespace

void setClipboardBackend(ClipboardBackend b) { backend() = std::move(b); }

void setClipboardText(const std::string& text) {
    if (backend().set && backend().get)
        backend().set(text);
    else
        memory() = text;
}

std::string clipboardText() { return backend().set && backend().get ? backend().get() : memory(); }

}  // namespace zorv
