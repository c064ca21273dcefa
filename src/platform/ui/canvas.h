// The root of a screen's user interface. A Canvas on a root object turns its subtree into
// screen-space UI: pixels with y counted up from the bottom of the screen, the screen size
// taken from input().screenWidth() / screenHeight() (the window keeps them current;
// headless runs are 1280 x 720).
//
// Layouts are written in canvas units against a reference resolution (1280 x 720 unless
// set) and scaled to the screen: with the default mode a 1920 x 1080 screen shows the same
// layout 1.5 times larger, and a 720 x 1280 one (upright) at 0.5625, so that its full
// 1280-unit width fits. The canvas object itself is placed at the screen's bottom-left
// corner with the scale as its world scale; its children are laid out by their UiRect.
//
// The canvas is also what runs the UI: its update (early in every frame, before game
// scripts' updates) lays out all canvases, and turns pointer presses and releases into
// clicks, toggles and slider drags. Its set-up lays out once more, so that positions are
// right when other scripts' set-ups read them.
#pragma once

#include "platform/core/math.h"
#include "platform/core/script.h"

namespace zorv {

template <class T>
class Fields;

// Update order of the canvas: before every game script.
constexpr int kUiExecutionOrder = -30000;

class Canvas : public Script {
public:
    enum class ScaleMode {
        ConstantPixelSize,    // one canvas unit is scaleFactor pixels whatever the screen
        ScaleWithScreenSize,  // fit the reference resolution, `match` between width (0) and height (1)
    };

    Vec2 referenceResolution{1280, 720};
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    float match = 1;        // 0: scale with the width, 1: with the height, between: geometric blend
    float scaleFactor = 1;  // pixels per canvas unit in ConstantPixelSize mode
    // ScaleWithScreenSize never scales past what shows the whole reference resolution: a
    // screen taller or narrower than the reference (a phone held upright, 4:3) gets a smaller
    // layout with room to spare above and below, never one cut at the sides.
    bool keepReferenceOnScreen = true;
    int sortOrder = 0;      // canvases with higher orders draw on top and are hit first
    // A run's interface: the keyboard focus shows on its buttons only after a navigation key
    // (arrows, Tab, d-pad) and never by itself, and Space / Enter / the pad's A with no
    // focused button are left to the run (they jump, or take the panel's own shortcut).
    bool focusOnRequest = false;
    // An upright layout: on a screen taller than wide, the canvas scales this resolution to
    // fit instead (720 x 1280 for a phone held upright) and its UiRects use their portrait
    // values. (0, 0): none, the landscape layout scales down to fit.
    Vec2 portraitReferenceResolution{0, 0};

    // The upright layout is in force on a screen of w x h pixels.
    bool portraitFor(int w, int h) const;

    // Pixels per canvas unit on a screen of w x h pixels.
    float scaleFor(int w, int h) const;

    void setUp() override;
    void update() override;

    static void describe(Fields<Canvas>& f);

protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace zorv
