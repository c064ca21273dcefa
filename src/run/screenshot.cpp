/*
 * Saves a numbered PNG of the screen's top-left part while the key is held, and logs a failed
 * write.
 */
#include "run/screenshot.h"

#include <string>

#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen_capture.h"

using namespace zorv;

std::filesystem::path screenshot::folder() {
    const auto& store = prefs().file();
    return (store.empty() ? defaultDataDir() : store.parent_path()) / "screenshots";
}

void screenshot::onOverlay() {
    if (!input().key(Key::D)) return;
    logLine("enter");
    // The number is saved before the capture, so a failed capture uses it up.
    int n = keys::scr.get() + 1;
    keys::scr.set(n);
    Image img;
    if (captureScreen(img)) {
        // The capture is the screen's top-left 1280 x 720 pixels (smaller screens give what there is).
        Image out;
        out.width = std::min(img.width, 1280);
        out.height = std::min(img.height, 720);
        out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
        // Row by row, because the widths can differ: from a 1920-wide screen, row 2 starts at byte
        // 15360 in the source and 10240 in the copy.
        for (int y = 0; y < out.height; ++y)
            std::copy_n(img.rgba.begin() + static_cast<ptrdiff_t>(y) * img.width * 4, out.width * 4,
                        out.rgba.begin() + static_cast<ptrdiff_t>(y) * out.width * 4);
        // Takes the error instead of an exception; writePng then reports the failure.
        std::error_code ec;
        std::filesystem::create_directories(folder(), ec);
        std::string err;
        if (!writePng(out, folder() / (std::to_string(n) + ".png"), &err)) logWarning("screenshot: " + err);
    }
    logLine("done");
}

ZORV_REGISTER_SCRIPT(screenshot, 0);
