// A 3D preview that sits under a row of a menu screen: each frame it places its object at the
// world point behind the centre of a UI object (`anchor`), at the depth where one world unit
// spans `unitShare` of the anchor's height, so the preview keeps to its row however the list
// scrolls or the screen is sized. "spin" turns the object about the view axis (a ball rolling
// toward the right); "orbit" flies it round a flat figure eight `width` by `height` world
// units (a trail drawing behind it). Hidden while its anchor is hidden or off screen.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

class shop_preview : public zorv::Script {
public:
    zorv::GameObject* anchor = nullptr;
    std::string mode = "spin";
    float unitShare = 0.6f;    // share of the anchor's height that one world unit covers
    float speed = 3.0f;        // spin: degrees per frame; orbit: world units per frame
    float width = 2.0f, height = 0.5f;
    float phase = 0;           // where on its figure the orbit starts, 0 .. 1

    void setUp() override;
    void lateUpdate() override;

    template <class F>
    static void describe(F& f) {
        f("anchor", &shop_preview::anchor);
        f("mode", &shop_preview::mode);
        f("unitShare", &shop_preview::unitShare);
        f("speed", &shop_preview::speed);
        f("width", &shop_preview::width);
        f("height", &shop_preview::height);
        f("phase", &shop_preview::phase);
    }

private:
    float angle_ = 0;       // spin, degrees
    float t_ = 0;           // orbit parameter, radians
    zorv::Vec3 scale_{1, 1, 1};
    bool hidden_ = false;
};
