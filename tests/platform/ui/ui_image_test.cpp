// Images: plain, sprite and nine-slice quads, and the built-in sprite pixels.
#include <gtest/gtest.h>

#include "platform/ui/ui_textures.h"
#include "ui_fixture.h"

namespace zorv::test {
namespace {

// Draws images through the fixture's canvas and reads back the quads that a frame leaves in
// uiDrawList(), then checks the pixels of the built-in sprites directly. The quad tests set up a
// UiImage, run frame() and compare corners, colours and texture ids. At the fixture's starting
// screen size one canvas unit is one pixel and {0, 0} is the screen centre, which gives the
// expected numbers. The texture test needs no scene and asks uiTexture() for each id.
TEST_F(UiTest, RoundedImageIsNineSlicesCoveringItsRectangle) {
    GameObject* o = box("panel", {0, 0}, {400, 200});  // 440..840 x 260..460
    auto* img = o->addComponent<UiImage>();
    img->sprite = UiSprite::Rounded;
    img->cornerRadius = 20;
    img->color = {0.2f, 0.4f, 0.6f, 1.5f};  // alpha above 1 draws opaque
    frame();
    const auto& q = uiDrawList().quads;
    ASSERT_EQ(q.size(), 9u);
    float area = 0;
    for (const UiQuad& s : q) {
        EXPECT_EQ(s.texture, kUiDiscTexture);
        EXPECT_EQ(s.color, Color(0.2f, 0.4f, 0.6f, 1));
        // The slices measure 20, 360 and 20 across and 20, 160 and 20 up; a lone gap or overlap
        // would move the sum away from 80000.
        area += (s.x1 - s.x0) * (s.y1 - s.y0);
    }
    EXPECT_NEAR(area, 400 * 200, 0.5f);
    // The bottom-left corner maps the disc's lower-left quarter.
    EXPECT_EQ(q[0].x0, 440);
    EXPECT_EQ(q[0].x1, 460);
    EXPECT_FLOAT_EQ(q[0].u0, 0);
    EXPECT_FLOAT_EQ(q[0].u1, 0.5f);
    EXPECT_FLOAT_EQ(q[0].v0, 1);

    // Canvas scale reaches the corner radius: 1.5x on a 1080p screen.
    setScreen(1920, 1080);
    frame();
    EXPECT_NEAR(uiDrawList().quads[0].x1 - uiDrawList().quads[0].x0, 30, 0.01f);
    // A radius larger than the shape is limited to half its height.
    img->cornerRadius = 500;
    EXPECT_EQ(uiDrawList().quads.size(), 6u) << "no middle column left between the round ends";
}

TEST_F(UiTest, PlainAndSpriteImagesAreOneQuadAndClearOnesNone) {
    GameObject* a = box("a", {-200, 0}, {50, 50});
    a->addComponent<UiImage>();
    GameObject* b = box("b", {0, 0}, {50, 80});
    b->addComponent<UiImage>()->sprite = UiSprite::Circle;
    GameObject* c = box("c", {200, 0}, {50, 50});
    // Zero alpha must leave no quad at all, so the list holds two entries for three images.
    c->addComponent<UiImage>()->color.a = 0;
    frame();
    const auto& q = uiDrawList().quads;
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].texture, kUiWhiteTexture);
    EXPECT_EQ(q[1].texture, kUiDiscTexture);
    EXPECT_EQ(q[1].y1 - q[1].y0, 80) << "a circle in a tall rectangle is an ellipse";
}

TEST(UiTextures, BuiltInSpritesAreWhiteShapes) {
    for (int id : {kUiDiscTexture, kUiGlowTexture, kUiRingTexture}) {
        const UiTexture* t = uiTexture(id);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->rgba.size(), static_cast<size_t>(t->width * t->height * 4));
        // Four bytes per pixel, row after row, with alpha last: pixel (1, 0) has its alpha at
        // index 7.
        auto alpha = [&](int x, int y) { return t->rgba[(static_cast<size_t>(y) * t->width + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << t->name << ": corners are clear";
        // This is the red byte of a corner pixel that is fully clear: the colour stays white there
        // and only alpha cuts the shape.
        EXPECT_EQ(t->rgba[0], 255) << t->name;
        if (id == kUiRingTexture)
            EXPECT_EQ(alpha(t->width / 2, t->height / 2), 0) << "a ring is open in the middle";
        else
            EXPECT_GT(alpha(t->width / 2, t->height / 2), 200) << t->name;
    }
    EXPECT_EQ(uiTexture(kUiWhiteTexture), nullptr);
    EXPECT_EQ(uiTexture(kUiFontTexture), nullptr);
    EXPECT_EQ(uiTexture(9999), nullptr);
}

}  // namespace
}  // namespace zorv::test
