// Fixture for UI tests: an empty world with a canvas, helpers that build anchored UI
// objects in code and feed the pointer through the input state as the window would.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace zorv::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui::clearOverlay();
        canvasObject = scene().create("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
    }

    // A UI object with the given anchors, pivot, offset and size (canvas units).
    GameObject* element(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 offset, Vec2 size) {
        GameObject* o = scene().create(name, parent ? parent : canvasObject);
        auto* r = o->addComponent<UiRect>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->offset = offset;
        r->size = size;
        return o;
    }
    // A centred box of the given size, its centre `offset` from the parent's centre.
    GameObject* box(const std::string& name, Vec2 offset, Vec2 size, GameObject* parent = nullptr) {
        return element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
    }
    // A button with an image, counting its clicks into *clicks.
    Button* button(const std::string& name, Vec2 offset, Vec2 size, int* clicks, GameObject* parent = nullptr) {
        GameObject* o = box(name, offset, size, parent);
        o->addComponent<UiImage>();
        auto* b = o->addComponent<Button>();
        if (clicks) b->addListener([clicks] { ++*clicks; });
        return b;
    }

    PixelRect rectOf(const GameObject* o) {
        PixelRect r;
        EXPECT_TRUE(uiScreenRect(o, &r)) << o->name() << " has no screen rectangle";
        return r;
    }

    void frame() { engine().frame(1.0f / 60.0f); }
    void press(Vec2 p) {
        input().pointerPress(p);
        frame();
    }
    void drag(Vec2 p) {
        input().pointerMove(p);
        frame();
    }
    void release(Vec2 p) {
        input().pointerRelease(p);
        frame();
    }
    void tap(Vec2 p) {
        input().pointerPress(p);
        input().pointerRelease(p);
        frame();
    }
    void setScreen(int w, int h) { input().setScreenSize(w, h); }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace zorv::test
