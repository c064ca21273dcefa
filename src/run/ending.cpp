/*
 * Every stage hangs on the clock `c`: the background blends from 3 to 8, the picture fades in
 * until 14, the buttons and coin total until 17, and then scene 0 loads, after about 1700 steps.
 * Set-up silences the music source, which gets its saved volume back around clock 4.
 */
#include "run/ending.h"

#include <algorithm>
#include <string>

#include "frontend/saved_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace zorv;

namespace {
// Replaces the whole colour, so the image turns plain white at alpha `a`; a null object or one
// without an image is skipped.
void imageAlpha(GameObject* o, float a) {
    if (!o) return;
    if (auto* img = o->getComponent<UiImage>()) img->color = Color{1, 1, 1, a};
}
}  // namespace

void ending::setUp() {
    cam = Camera::mainCamera();
    c = 0;
    if (GameObject* m = find("music")) AS = m->getComponent<AudioSource>();
    if (AS) AS->setVolume(0);
    if (coinText)
        if (auto* t = coinText->getComponent<Text>()) t->text = std::to_string(keys::coin.get());
}

void ending::physicsStep() {
    c += 0.01f;
    if (c > 3.9f && c < 4.1f && AS) {
        AS->setVolume(keys::musicV.get());
        AS->play();
    }
    if (c < 8) {
        if (cam) cam->backgroundColor = blend(c1, c2, std::clamp((c - 3) / 5, 0.0f, 1.0f));
    } else if (c < 14) {
        imageAlpha(image, (c - 8) / 6);
    } else if (c < 17) {
        float a = (c - 14) / 3;
        for (GameObject* o : {play, option, exit, shop, about, coinImage}) imageAlpha(o, a);
        if (coinText)
            if (auto* t = coinText->getComponent<Text>()) t->color = Color{0.91764706f, 0.7411765f, 0.05490196f, a};
    } else {
        loadScene(0);
    }
}

ZORV_REGISTER_SCRIPT(ending, 0);
