/*
 * Builds and stores the RGBA pictures the UI draws with, addressed by small integer ids that are
 * indices into one growing list. The constructor generates the disc, glow and ring sprites from
 * distance functions; file pictures are decoded on first request and appended behind them. Callers
 * turn a sprite or a file name into an id, then pass that id to get() for the pixels. A picture
 * that cannot be loaded falls back to the plain white id.
 */
#include "platform/ui/ui_textures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"

// stb_image is compiled here privately (static functions), PNG and JPEG only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace zorv {

namespace {
constexpr int kSpriteSize = 64;

// A white square sprite whose alpha is coverage(distance of the texel centre from the middle).
template <class F>
std::unique_ptr<UiTexture> makeSprite(const char* name, F coverage) {
    auto t = std::make_unique<UiTexture>();
    t->name = name;
    t->width = t->height = kSpriteSize;
    t->rgba.resize(static_cast<size_t>(kSpriteSize) * kSpriteSize * 4);
    const float c = kSpriteSize * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            // Measured from texel centres, so the sprite is symmetric: x = 0 gives -31.5 and x =
            // 63 gives 31.5.
            float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
            float a = std::clamp(coverage(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            uint8_t* p = &t->rgba[(static_cast<size_t>(y) * kSpriteSize + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    return t;
}
}  // namespace

UiTextures& UiTextures::instance() {
    // Never deleted, so the pictures outlive static destruction at exit.
    static UiTextures* t = new UiTextures();
    return *t;
}

UiTextures::UiTextures() {
    // The order of the pushes below fixes the ids: disc 2, glow 3, ring 4. The constants returned
    // by spriteTexture must agree with it.
    textures_.resize(2);  // 0 white and 1 font atlas belong to the renderer
    // Outer radius one texel inside the square so that the anti-aliased edge is whole.
    constexpr float R = kSpriteSize * 0.5f - 1.0f;
    // With R = 31, alpha is full up to d = 30.5, half at 31 and zero from 31.5.
    textures_.push_back(makeSprite("disc", [](float d) { return R - d + 0.5f; }));
    textures_.push_back(makeSprite("glow", [](float d) {
        // Smoothstep times t: halfway out (d = 16) t is 0.5 and the alpha 0.5 * 0.5 = 0.25.
        float t = std::clamp(1.0f - d / (kSpriteSize * 0.5f), 0.0f, 1.0f);
        return t * t * (3 - 2 * t) * t;  // bright core, long soft tail
    }));
    constexpr float inner = R - 6.0f;
    textures_.push_back(makeSprite("ring", [](float d) {
        // The smaller of the two edge ramps wins, leaving a band from 25 to 31 with half alpha at
        // both radii.
        return std::min(R - d + 0.5f, d - inner + 0.5f);
    }));
}

int UiTextures::spriteTexture(UiSprite s) const {
    switch (s) {
        case UiSprite::Rounded: case UiSprite::Circle: return kUiDiscTexture;
        case UiSprite::RoundedOutline: return kUiRingTexture;
        case UiSprite::Glow: return kUiGlowTexture;
        default: return kUiWhiteTexture;
    }
}

int UiTextures::fileTexture(std::string_view name) {
    std::filesystem::path file = engine().contentRoot() / "textures" / std::string(name);
    if (!file.has_extension()) file += ".png";
    // Keyed by the file, so that another content root (tests) reads its own pictures.
    const std::string key = file.string();
    if (auto it = byName_.find(key); it != byName_.end()) return it->second;
    int w = 0, h = 0, n = 0;
    // The final 4 forces four channels whatever the file holds, which the size computed for the
    // copy below relies on.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        logWarning("texture " + file.string() + " cannot be read (" + std::string(stbi_failure_reason() ? stbi_failure_reason() : "?") +
                "): drawn plain");
        // Failures are cached too, so a bad file is tried and logged once per path.
        byName_[key] = kUiWhiteTexture;
        return kUiWhiteTexture;
    }
    auto t = std::make_unique<UiTexture>();
    t->name = std::string(name);
    t->width = w;
    t->height = h;
    t->rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    int id = static_cast<int>(textures_.size());
    textures_.push_back(std::move(t));
    byName_[key] = id;
    return id;
}

const UiTexture* UiTextures::get(int id) const {
    // Ids 0 and 1 have no pixels here, so they give nullptr just as unknown ids do.
    if (id < 2 || id >= static_cast<int>(textures_.size())) return nullptr;
    return textures_[static_cast<size_t>(id)].get();
}

}  // namespace zorv
