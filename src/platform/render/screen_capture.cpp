/*
 * Fetches the last drawn frame from the running renderer and turns images into PNG data, in memory
 * or on disk. writePng encodes before it opens the file, so an image that cannot be encoded leaves
 * an existing file untouched.
 */
#include "platform/render/screen_capture.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/engine.h"

// The one definition of the PNG writer in the program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace zorv {

bool captureScreen(Image& out) {
    Renderer* r = engine().renderer();
    return r && r->capture(out);
}

namespace {
void appendBytes(void* ctx, void* data, int size) {
    // ctx is the output vector that encodePng hands to the encoder; appending lets the data arrive
    // in several pieces.
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<const uint8_t*>(data);
    v->insert(v->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> out;
    // The encoder reads by width and height alone, so the buffer must match them exactly: 2 x 2
    // needs 16 bytes. Widening before multiplying avoids int overflow here.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return out;
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

bool writePng(const Image& image, const std::filesystem::path& file, std::string* error) {
    std::vector<uint8_t> png = encodePng(image);
    if (png.empty()) {
        if (error) *error = "no pixels to write";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes buffered bytes, so the check after it also catches errors that appear only
    // then.
    out.close();
    if (!out) {
        if (error) *error = file.string() + ": write failed";
        return false;
    }
    return true;
}

}  // namespace zorv
