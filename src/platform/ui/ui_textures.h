// Textures the UI draw list refers to by id. Ids 0 and 1 are the renderer's own: 0 is plain
// white (untextured quads), 1 the font atlas (fontAtlas(), 8-bit coverage). From 2 up come
// RGBA images: the built-in sprites, then pictures from content/textures/ in the order they
// were first used. Pixels are straight (not premultiplied) alpha, first row at the top; the
// sprites are white with their shape in the alpha channel, drawn tinted by the quad colour.
// Sprites are drawn much smaller than their pixels, so the renderer should sample them with
// mipmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/image.h"

namespace zorv {

constexpr int kUiWhiteTexture = 0;
constexpr int kUiFontTexture = 1;
constexpr int kUiDiscTexture = 2;  // "rounded" (as nine slices) and "circle"
constexpr int kUiGlowTexture = 3;
constexpr int kUiRingTexture = 4;  // "roundedOutline"

struct UiTexture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, first row at the top
    uint64_t version = 1;       // bumped if the pixels are replaced
};

class UiTextures {
public:
    static UiTextures& instance();

    int spriteTexture(UiSprite s) const;
    // Loads content/textures/NAME (PNG or JPEG; ".png" is tried when NAME has no extension) on
    // first use. A missing or unreadable file gives 0 (plain white) and one debug-log line.
    int fileTexture(std::string_view name);
    // nullptr for 0, 1 and unknown ids.
    const UiTexture* get(int id) const;
    // Number of ids in use (2 + sprites + pictures): ids run from 2 to count() - 1.
    int count() const { return static_cast<int>(textures_.size()); }

private:
    UiTextures();
    std::vector<std::unique_ptr<UiTexture>> textures_;  // index = id; 0 and 1 empty
    std::unordered_map<std::string, int> byName_;
};

inline UiTextures& uiTextures() { return UiTextures::instance(); }
inline const UiTexture* uiTexture(int id) { return UiTextures::instance().get(id); }

}  // namespace zorv
