/*
 * Works out how many pixels a canvas unit covers and ties each canvas to the shared UI system.
 * Activation adds the canvas to that system and deactivation removes it; set-up then asks for a
 * layout and each update runs the system's frame.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/content/registry.h"
#include "platform/ui/ui_system.h"

namespace zorv {

// Always works from positive sizes: an empty screen gives 1, and a reference side of zero or less
// falls back to 1280 or 720, so the divisions and logarithms stay finite.
float Canvas::scaleFor(int w, int h) const {
    if (w <= 0 || h <= 0) return 1;
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    const Vec2 ref = portraitFor(w, h) ? portraitReferenceResolution : referenceResolution;
    float rw = ref.x > 0 ? ref.x : 1280.0f;
    float rh = ref.y > 0 ? ref.y : 720.0f;
    float sw = static_cast<float>(w) / rw, sh = static_cast<float>(h) / rh;
    float m = clamp01(match);
    // Blend in log space, so that halfway between "width" and "height" is the geometric mean.
    const float blended = std::exp2(std::log2(sw) * (1 - m) + std::log2(sh) * m);
    // With a 1280 x 720 reference and match 1, a 1024 x 768 screen has sw 0.8 and sh about 1.07;
    // the blend is 1.07, and the cap brings it to 0.8 so the full width fits.
    return keepReferenceOnScreen ? std::min({blended, sw, sh}) : blended;
}

// A square screen counts as landscape, and so does an upright one unless both portrait sides are
// positive.
bool Canvas::portraitFor(int w, int h) const {
    return h > w && portraitReferenceResolution.x > 0 && portraitReferenceResolution.y > 0;
}

void Canvas::setUp() { UiSystem::instance().layout(); }

void Canvas::update() { UiSystem::instance().frameUpdate(); }

void Canvas::onActivate() {
    Script::onActivate();
    UiSystem::instance().addCanvas(this);
}

void Canvas::onDeactivate() { UiSystem::instance().removeCanvas(this); }

void Canvas::describe(Fields<Canvas>& f) {
    f("referenceResolution", &Canvas::referenceResolution);
    f("match", &Canvas::match);
    f("scaleFactor", &Canvas::scaleFactor);
    f("sortOrder", &Canvas::sortOrder);
    f("focusOnRequest", &Canvas::focusOnRequest);
    f("keepReferenceOnScreen", &Canvas::keepReferenceOnScreen);
    f("portraitReferenceResolution", &Canvas::portraitReferenceResolution);
    // Unknown mode names throw, so a misspelt one is not silently ignored.
    f.property("scaleMode", +[](Canvas& c, std::string mode) {
        if (mode == "constantPixelSize")
            c.scaleMode = ScaleMode::ConstantPixelSize;
        else if (mode == "scaleWithScreenSize")
            c.scaleMode = ScaleMode::ScaleWithScreenSize;
        else
            throw std::runtime_error("Canvas scaleMode: expected \"scaleWithScreenSize\" or \"constantPixelSize\", got \"" +
                                     mode + "\"");
    });
}


}  // namespace zorv
