/*
 * Chooses what an image is drawn with, a picture file or a built-in sprite, and reads its fields
 * from descriptions, where sprites are given by name.
 */
#include "platform/ui/image.h"

#include <stdexcept>

#include "platform/content/registry.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_textures.h"

namespace zorv {

// Returns false for an unknown name and leaves *out as it was; an empty name counts as "none".
bool parseUiSprite(const std::string& name, UiSprite* out) {
    if (name.empty() || name == "none") *out = UiSprite::None;
    else if (name == "rounded") *out = UiSprite::Rounded;
    else if (name == "roundedOutline") *out = UiSprite::RoundedOutline;
    else if (name == "circle") *out = UiSprite::Circle;
    else if (name == "glow") *out = UiSprite::Glow;
    else return false;
    return true;
}

// A texture name wins over the sprite, which is then not looked at.
int UiImage::textureId() const {
    if (!texture.empty()) return uiTextures().fileTexture(texture);
    return uiTextures().spriteTexture(sprite);
}

void UiImage::onAttach() { uiModuleLinked(); }

void UiImage::describe(Fields<UiImage>& f) {
    f("color", &UiImage::color);
    f("cornerRadius", &UiImage::cornerRadius);
    f("texture", &UiImage::texture);
    f("preserveAspect", &UiImage::preserveAspect);
    f("raycastTarget", &UiImage::raycastTarget);
    f.property("sprite", +[](UiImage& i, std::string s) {
        // The parser writes straight into the image, so on a bad name the sprite keeps its earlier
        // value when the error is thrown.
        if (!parseUiSprite(s, &i.sprite))
            throw std::runtime_error("Image sprite: expected none, rounded, roundedOutline, circle or glow, got \"" + s +
                                     "\"");
    });
}

}  // namespace zorv
