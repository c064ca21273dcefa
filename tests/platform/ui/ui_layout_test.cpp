// Anchored layout: rectangles at several screen sizes, the screen-size marker, script moves
// that stick, and the canvas scale modes.
#include <gtest/gtest.h>
#include <algorithm>

#include "platform/core/script.h"
#include "ui_fixture.h"

namespace zorv::test {
namespace {

struct ScreenCase {
    int w, h;
};

class UiLayoutAtSize : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

void expectRect(const PixelRect& r, float x0, float y0, float x1, float y1, const char* what) {
    EXPECT_NEAR(r.x0, x0, 0.01f) << what;
    EXPECT_NEAR(r.y0, y0, 0.01f) << what;
    EXPECT_NEAR(r.x1, x1, 0.01f) << what;
    EXPECT_NEAR(r.y1, y1, 0.01f) << what;
}

TEST_P(UiLayoutAtSize, AnchorsPlaceCornerStretchedAndNestedRects) {
    const auto [W, H] = GetParam();
    setScreen(W, H);
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    // Default: the 1280 x 720 reference scaled with the height, but never wider than the screen.
    const float s = std::min(h / 720.0f, w / 1280.0f);

    GameObject* corner = element("corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
    GameObject* inset = element("inset", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    GameObject* bar = element("bar", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60});
    GameObject* inner = box("inner", {0, 0}, {200, 100}, inset);
    GameObject* leftMid = element("leftMid", inset, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {50, 50});
    frame();

    expectRect(rectOf(corner), w - 120 * s, h - 70 * s, w - 20 * s, h - 20 * s, "corner");
    expectRect(rectOf(inset), 20 * s, 20 * s, w - 20 * s, h - 20 * s, "inset");
    expectRect(rectOf(bar), 0, 0, w, 60 * s, "bar");
    expectRect(rectOf(inner), w / 2 - 100 * s, h / 2 - 50 * s, w / 2 + 100 * s, h / 2 + 50 * s, "inner");
    expectRect(rectOf(leftMid), 30 * s, h / 2 - 25 * s, 80 * s, h / 2 + 25 * s, "leftMid");

    // The object's position is its pivot in pixels.
    Vec3 p = corner->position();
    EXPECT_NEAR(p.x, w - 20 * s, 0.01f);
    EXPECT_NEAR(p.y, h - 20 * s, 0.01f);
}

TEST_P(UiLayoutAtSize, ResMarkerPositionIsTheScreenSizeFromSetUpOn) {
    const auto [W, H] = GetParam();
    setScreen(W, H);

    // Reads the marker the way menu scripts do, in its set-up, before any frame has run.
    struct Reader : Script {
        Vec3 seen{-1, -1, -1};
        void setUp() override { seen = find("res")->position(); }
    };
    GameObject* res = element("res", nullptr, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* reader = scene().create("menu")->addComponent<Reader>();
    frame();

    EXPECT_FLOAT_EQ(reader->seen.x, static_cast<float>(W));
    EXPECT_FLOAT_EQ(reader->seen.y, static_cast<float>(H));
    EXPECT_FLOAT_EQ(res->position().x, static_cast<float>(W));
    EXPECT_FLOAT_EQ(res->position().y, static_cast<float>(H));
}

INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutAtSize,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{1920, 1080}, ScreenCase{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST_F(UiTest, WindowResizeRelaysOutAndTheMarkerFollows) {
    GameObject* res = element("res", nullptr, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* b = box("b", {0, 0}, {100, 100});
    frame();
    EXPECT_EQ(res->position(), Vec3(1280, 720, 0));
    setScreen(1920, 1080);
    frame();
    EXPECT_EQ(res->position(), Vec3(1920, 1080, 0));
    expectRect(rectOf(b), 960 - 75, 540 - 75, 960 + 75, 540 + 75, "scaled box");
}

TEST_F(UiTest, ScriptMovesStickAndStayAnchoredAfterAResize) {
    GameObject* b = box("b", {0, 0}, {100, 100});
    GameObject* child = box("child", {0, 0}, {20, 20}, b);
    frame();
    b->setPosition({100, 200, 0});  // pixels, as a scrolling list or page container moves
    frame();
    EXPECT_EQ(b->position(), Vec3(100, 200, 0));
    EXPECT_EQ(child->position(), Vec3(100, 200, 0));  // children move with their parent
    frame();
    EXPECT_EQ(b->position(), Vec3(100, 200, 0));

    // The move became part of the offset from the centre anchor (-540, -160 canvas units).
    setScreen(1920, 1080);
    frame();
    EXPECT_NEAR(b->position().x, 960 - 540 * 1.5f, 0.01f);
    EXPECT_NEAR(b->position().y, 540 - 160 * 1.5f, 0.01f);
}

TEST_F(UiTest, PagesSideBySideScrollByOneScreenWidth) {
    GameObject* res = element("res", nullptr, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* ch = element("ch", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* page2 = element("page2", ch, {1, 0}, {2, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    frame();
    expectRect(rectOf(page2), 1280, 0, 2560, 720, "page 2 off screen to the right");

    Vec3 p = ch->position();
    ch->setPosition({p.x - res->position().x, p.y, 0});
    frame();
    expectRect(rectOf(page2), 0, 0, 1280, 720, "page 2 on screen");
}

TEST_F(UiTest, LocalScaleShrinksAboutThePivotAndZeroScaleCollapses) {
    GameObject* label = box("label", {100, 0}, {200, 40});
    label->setLocalScale({0.5f, 0.5f, 1});
    frame();
    expectRect(rectOf(label), 740 - 50, 360 - 10, 740 + 50, 360 + 10, "half scale");
    label->setLocalScale({0, 0, 0});
    frame();
    PixelRect r = rectOf(label);
    EXPECT_EQ(r.width(), 0);
    EXPECT_EQ(r.height(), 0);
}

TEST_F(UiTest, PlainObjectsUnderACanvasCoverTheirParent) {
    GameObject* group = scene().create("group", canvasObject);  // no UiRect
    GameObject* inner = element("inner", group, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10});
    frame();
    ASSERT_NE(group->getComponent<UiRect>(), nullptr);
    expectRect(rectOf(group), 0, 0, 1280, 720, "group");
    expectRect(rectOf(inner), 1270, 0, 1280, 10, "bottom-right corner");
}

TEST_F(UiTest, HiddenObjectsAndObjectsOffCanvasHaveNoRectangle) {
    GameObject* b = box("b", {0, 0}, {10, 10});
    GameObject* loose = scene().create("loose");
    loose->addComponent<UiRect>();
    b->setActive(false);
    frame();
    EXPECT_FALSE(uiScreenRect(b, nullptr));
    EXPECT_FALSE(uiScreenRect(loose, nullptr));
    b->setActive(true);
    EXPECT_TRUE(uiScreenRect(b, nullptr));
}

TEST_F(UiTest, CanvasScaleModes) {
    struct Case {
        Canvas::ScaleMode mode;
        float match, factor;
        int w, h;
        float expected;
        bool keepOnScreen = false;
    };
    const Case cases[] = {
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, 1, 1920, 1080, 1.5f},
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, 1, 800, 600, 600.0f / 720},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0, 1, 800, 600, 800.0f / 1280},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1, 2560, 720, 1.4142135f},  // geometric mean of 2 and 1
        {Canvas::ScaleMode::ConstantPixelSize, 1, 2, 800, 600, 2},
        // Kept on screen (the default): the reference's width or height decides where it is short.
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, 1, 1920, 1080, 1.5f, true},
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, 1, 720, 1280, 720.0f / 1280, true},
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, 1, 800, 600, 800.0f / 1280, true},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1, 2560, 720, 1, true},
        {Canvas::ScaleMode::ConstantPixelSize, 1, 2, 800, 600, 2, true},
    };
    for (const Case& c : cases) {
        canvas->scaleMode = c.mode;
        canvas->match = c.match;
        canvas->scaleFactor = c.factor;
        canvas->keepReferenceOnScreen = c.keepOnScreen;
        EXPECT_NEAR(canvas->scaleFor(c.w, c.h), c.expected, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    }
    // The scale reaches the layout: a 100-unit box is 200 pixels at constant scale 2.
    setScreen(800, 600);
    GameObject* b = box("b", {0, 0}, {100, 100});
    frame();
    EXPECT_NEAR(rectOf(b).width(), 200, 0.01f);
}

// A canvas with an upright layout: wide screens keep the landscape values exactly; a screen
// taller than wide fits the portrait reference resolution and uses each portrait value given
// (the others stay), captions take their upright size, and a script's move sticks to the
// layout it was made in.
TEST_F(UiTest, AnUprightCanvasUsesItsPortraitValuesOnlyOnTallScreens) {
    canvas->portraitReferenceResolution = {720, 1280};
    GameObject* b = box("b", {-300, 100}, {200, 60});
    auto* r = b->getComponent<UiRect>();
    r->portraitAnchorMin = r->portraitAnchorMax = Vec2{0.5f, 1};
    r->portraitOffset = Vec2{0, -200};
    r->portraitSize = Vec2{400, 100};
    auto* label = b->addComponent<Text>();
    label->fontSize = 20;
    label->portraitFontSize = 30;
    GameObject* plain = box("plain", {0, 0}, {100, 100});
    frame();
    expectRect(rectOf(b), 640 - 300 - 100, 360 + 100 - 30, 640 - 300 + 100, 360 + 100 + 30, "wide");
    EXPECT_EQ(label->fontSizeNow(), 20);

    setScreen(720, 1280);  // scale 1: the portrait reference fits exactly
    frame();
    expectRect(rectOf(b), 360 - 200, 1280 - 200 - 50, 360 + 200, 1280 - 200 + 50, "upright");
    expectRect(rectOf(plain), 360 - 50, 640 - 50, 360 + 50, 640 + 50, "no portrait values: landscape ones");
    EXPECT_EQ(label->fontSizeNow(), 30);
    b->setPosition({360, 900, 0});
    frame();
    EXPECT_EQ(b->position(), Vec3(360, 900, 0)) << "a move sticks upright";

    setScreen(1280, 720);
    frame();
    expectRect(rectOf(b), 640 - 300 - 100, 360 + 100 - 30, 640 - 300 + 100, 360 + 100 + 30, "wide again, unmoved");
    setScreen(360, 640);  // the same layout at half the size
    frame();
    EXPECT_NEAR(b->position().y, 450.0f, 0.01f);

    // Without a portrait reference an upright screen scales the landscape layout down.
    canvas->portraitReferenceResolution = {0, 0};
    setScreen(720, 1280);
    frame();
    expectRect(rectOf(plain), 360 - 28.125f, 640 - 28.125f, 360 + 28.125f, 640 + 28.125f, "scaled by 0.5625");
}

TEST_F(UiTest, HigherSortOrderCanvasIsLaidOutLaterAndDrawnOnTop) {
    GameObject* top = scene().create("TopCanvas");
    top->addComponent<Canvas>()->sortOrder = 5;
    int lowClicks = 0, highClicks = 0;
    button("high", {0, 0}, {100, 100}, &highClicks, top);
    button("low", {0, 0}, {100, 100}, &lowClicks);
    frame();
    tap({640, 360});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
}

}  // namespace
}  // namespace zorv::test
