// Test helper: PNG bytes or file -> RGBA pixels, through a private copy of stb_image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/render/renderer.h"

namespace zorv::test {

// Turns PNG data, from memory or from a file, into an Image that tests can compare pixel by pixel.
// Both functions ask stb_image for four channels, so a picture stored without alpha still comes
// out as RGBA, and n only receives the channel count of the source. On failure they return false
// and leave out untouched.
inline bool decodePng(const std::vector<uint8_t>& png, Image& out) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    if (!px) return false;
    out.width = w;
    out.height = h;
    // The pixels are copied before stbi_image_free releases the buffer that stb_image allocated; a
    // 2 x 2 picture copies 16 bytes.
    out.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return true;
}

inline bool decodePngFile(const std::string& path, Image& out) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return true;
}

}  // namespace zorv::test
