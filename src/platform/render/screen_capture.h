// Screen captures: the last rendered frame as RGBA pixels, and PNG encoding.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace zorv {

// The last frame the running renderer drew (first row at the top). False when there is no
// renderer or it keeps no pixels (the headless null renderer).
bool captureScreen(Image& out);

// PNG bytes of an RGBA8 image; empty if the image is empty or inconsistent.
std::vector<uint8_t> encodePng(const Image& image);
// Writes the PNG to `file` (replacing it). False with the reason in *error on failure.
bool writePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace zorv
