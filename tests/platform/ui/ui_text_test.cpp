// Text: UTF-8 decoding, the font atlas, measurement, line breaking and alignment, and the
// quads labels and overlay labels put into the draw list.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_textures.h"
#include "platform/ui/utf8.h"
#include "ui_fixture.h"

namespace zorv::test {
namespace {

// Text is followed here from bytes to drawn quads. The first tests call the decoder, the font
// store and the layout functions directly; the later ones put a Text component on a fixture
// object, or call the overlay function, and read the draw list. The font atlas is shared state:
// glyphs baked by one test stay for the next, so tests that depend on its contents reset it first.
// Layout boxes and quads have y pointing up, while the overlay label is placed from the top of the
// screen.
TEST(Utf8, DecodesValidTextAndReplacesEachBadByte) {
    struct Case {
        const char* what;
        std::string in;
        std::u32string out;
    };
    // Each bad byte yields its own U+FFFD, and decoding resumes at the next byte. For E2 82 at the
    // end, E2 lacks its third byte and is replaced, then 82 is a lone continuation byte and is
    // replaced too, giving two marks. The "a\x80" literal is split before "b" because b is a hex
    // digit and would otherwise join the escape.
    const Case cases[] = {
        {"ascii", "coin: 200", U"coin: 200"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE", U"\u00E9\u20AC\U0001F3AE"},
        {"lone continuation byte", "a\x80" "b", U"a\uFFFDb"},
        {"truncated sequence at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"UTF-16 surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFFok", U"\uFFFDok"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.in), c.out) << c.what;
    // One code point for each encoded length, from one byte to four, must survive encoding and
    // decoding.
    for (char32_t cp : {U'A', U'\u00E9', U'\u20AC', U'\U0001F3AE'}) EXPECT_EQ(decodeUtf8(encodeUtf8(cp)), std::u32string(1, cp));
}

TEST(Font, BothFacesLoadAndGlyphsLandInTheAtlas) {
    ASSERT_TRUE(fonts().available(FontFace::Regular));
    ASSERT_TRUE(fonts().available(FontFace::Bold));
    // Without the reset an earlier test could have baked this glyph already, and the version would
    // then not rise.
    fonts().resetAtlas();
    const uint64_t v = fontAtlas().version;
    BakedGlyph g = fonts().glyph(FontFace::Bold, 32, U'W');
    ASSERT_TRUE(g.visible);
    EXPECT_GT(fontAtlas().version, v) << "a new glyph changes the atlas";
    EXPECT_GT(g.advance, 20.0f);
    EXPECT_GT(g.y1, 20.0f) << "a capital rises well above the baseline";

    // Its pixels carry coverage.
    const FontAtlas& a = fontAtlas();
    // Texture coordinates are fractions of the atlas, so multiplying by its size gives pixel
    // columns and rows. The rows start from v1 because that is the glyph's top edge and bitmap
    // rows count downwards.
    int x0 = static_cast<int>(g.u0 * a.width), x1 = static_cast<int>(g.u1 * a.width);
    int y0 = static_cast<int>(g.v1 * a.height), y1 = static_cast<int>(g.v0 * a.height);
    int inked = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) inked += a.pixels[static_cast<size_t>(y) * a.width + x] > 128;
    EXPECT_GT(inked, 50);

    const uint64_t v2 = fontAtlas().version;
    fonts().glyph(FontFace::Bold, 32, U'W');  // cached: the atlas is unchanged
    EXPECT_EQ(fontAtlas().version, v2);
    // A space has an advance but nothing to draw, which is why the label test further down counts
    // seven quads for "level 12".
    EXPECT_FALSE(fonts().glyph(FontFace::Regular, 32, U' ').visible);
}

TEST(Font, AFullAtlasGrowsAndStartsANewGeneration) {
    // The atlas starts at 64 pixels, too small for 26 capitals at size 48, so baking them forces
    // at least one growth.
    fonts().resetAtlas(64);
    const uint64_t gen = fontAtlas().generation;
    for (char32_t c = U'A'; c <= U'Z'; ++c) fonts().glyph(FontFace::Regular, 48, c);
    EXPECT_GT(fontAtlas().generation, gen);
    EXPECT_GT(fontAtlas().width, 64);
    // The glyph is fetched again after the growth. Its coordinates are fractions of the atlas
    // size, so values kept from a smaller atlas would point at the wrong pixels.
    BakedGlyph z = fonts().glyph(FontFace::Regular, 48, U'Z');
    EXPECT_TRUE(z.visible);
    EXPECT_LE(z.u1, 1.0f);
    // Puts the default atlas back, so that later tests in the same process do not start from this
    // one.
    fonts().resetAtlas();
}

// Sizes are limited at both ends: 15 goes up to 16, but 2 becomes 8 and 5000 becomes 256. Above
// 256 the baked size is therefore smaller than the screen size.
TEST(Font, BakeSizeIsTheSmallestAtOrAboveTheScreenSize) {
    EXPECT_EQ(Fonts::bakeSizeFor(14), 14);
    EXPECT_EQ(Fonts::bakeSizeFor(15), 16);
    EXPECT_EQ(Fonts::bakeSizeFor(2), 8);
    EXPECT_EQ(Fonts::bakeSizeFor(5000), 256);
}

TEST(TextLayout, MeasuresLinesAndKeepsTrailingSpaces) {
    TextStyle st;
    st.fontSize = 40;
    Vec2 one = measureText("play for 7", st);
    Vec2 spaced = measureText("play for 7     ", st);
    Vec2 two = measureText("play for 7\nplay", st);
    EXPECT_GT(one.x, 100);
    // Five extra spaces must add more than 40 pixels, over 8 each at font size 40.
    EXPECT_GT(spaced.x, one.x + 40) << "trailing spaces push right-aligned prices away from the coin icon";
    // The width is that of the longest line, so the shorter second line "play" changes nothing.
    EXPECT_FLOAT_EQ(two.x, one.x);
    FontMetrics m = fonts().metrics(FontFace::Regular, 40);
    // The descent is negative, below the baseline, so subtracting it adds its depth. One line is
    // ascent plus that depth, and each further line adds lineHeight().
    EXPECT_NEAR(one.y, m.ascent - m.descent, 0.01f);
    EXPECT_NEAR(two.y - one.y, m.lineHeight(), 0.01f);
    EXPECT_LT(measureText("iiii", st).x, measureText("WWWW", st).x);
    st.face = FontFace::Bold;
    EXPECT_GT(measureText("play for 7", st).x, one.x);
    // Empty text has no height either; it does not count as one blank line.
    EXPECT_EQ(measureText("", st), Vec2(0, 0));
}

TEST(TextLayout, WrapsAtSpacesInsideTheBox) {
    TextStyle st;
    st.fontSize = 20;
    st.wrap = true;
    const std::string msg = "the ball runs by itself and a tap makes it jump away from its floor";
    // The four numbers are the box's left, bottom, right and top, so lines have 300 - 100 = 200
    // pixels to fit in.
    TextBlock b = layoutText(msg, st, 100, 0, 300, 400);
    EXPECT_GT(b.lineCount, 2);
    EXPECT_LE(b.width, 200.5f);
    for (const GlyphQuad& q : b.quads) {
        EXPECT_GE(q.x0, 99.0f);  // one pixel of glyph padding
        EXPECT_LE(q.x1, 301.0f);
    }
    // A word wider than the box is broken inside.
    TextBlock w = layoutText("WWWWWWWWWWWWWWWWWWWW", st, 0, 0, 60, 400);
    // Twenty capitals without a space offer no place to break, so the layout must split the word
    // itself to stay within 60 pixels.
    EXPECT_GT(w.lineCount, 3);
    st.wrap = false;
    // With wrapping off, the same message stays on one line and runs past the box instead of being
    // broken.
    EXPECT_EQ(layoutText(msg, st, 100, 0, 300, 400).lineCount, 1);
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
    const PixelRect box{100, 100, 500, 300};
    struct Case {
        // The text's own extent has to be allowed for, since an edge alignment puts the block's
        // edge, not its centre, on the box edge. That is the (0.5 - f) term below. For a block 80
        // wide in this box, Left expects a centre at 100 + 40 = 140, Center at 300 and Right at
        // 500 - 40 = 460.
        TextAlign align;
        float fh, fv;  // where the block's centre should sit, as fractions of the box
    };
    const Case cases[] = {{TextAlign::TopLeft, 0, 1},    {TextAlign::Top, 0.5f, 1},     {TextAlign::TopRight, 1, 1},
                          {TextAlign::Left, 0, 0.5f},    {TextAlign::Center, 0.5f, 0.5f}, {TextAlign::Right, 1, 0.5f},
                          {TextAlign::BottomLeft, 0, 0}, {TextAlign::Bottom, 0.5f, 0},   {TextAlign::BottomRight, 1, 0}};
    for (const Case& c : cases) {
        TextStyle st;
        st.fontSize = 30;
        st.align = c.align;
        TextBlock b = layoutText("HHHH", st, box.x0, box.y0, box.x1, box.y1);
        // The extents below come from the first and last quads, so the list must not be empty.
        // Four equal letters also let the first one stand for the height of them all.
        ASSERT_EQ(b.quads.size(), 4u);
        float minX = b.quads.front().x0, maxX = b.quads.back().x1;
        float minY = b.quads.front().y0, maxY = b.quads.front().y1;
        float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
        float wantX = box.x0 + c.fh * box.width() + (0.5f - c.fh) * (maxX - minX);
        float wantY = box.y0 + c.fv * box.height();
        EXPECT_NEAR(cx, wantX, 4.0f) << textAlignName(c.align);
        // Vertically the block includes the descender room, so allow for it.
        EXPECT_NEAR(cy, wantY + (0.5f - c.fv) * (maxY - minY), 12.0f) << textAlignName(c.align);
        EXPECT_GE(minY, box.y0 - 1) << textAlignName(c.align);
        EXPECT_LE(maxY, box.y1 + 1) << textAlignName(c.align);
    }
    TextAlign a;
    // "middleCenter" is accepted as another name for Center, and "TOPRIGHT" shows that case is
    // ignored. An unknown name returns false; the same word in a scene file makes the load fail.
    EXPECT_TRUE(parseTextAlign("middleCenter", &a));
    EXPECT_EQ(a, TextAlign::Center);
    EXPECT_TRUE(parseTextAlign("TOPRIGHT", &a));
    EXPECT_EQ(a, TextAlign::TopRight);
    EXPECT_FALSE(parseTextAlign("sideways", &a));
}

TEST_F(UiTest, LabelTextBecomesAtlasQuadsInsideItsRectangle) {
    GameObject* o = box("level_text", {0, 200}, {400, 60});  // x 440..840, y 530..590
    auto* t = o->addComponent<Text>();
    t->text = "level 12";
    t->fontSize = 36;
    t->color = {0.03f, 0.62f, 0.64f, 1};
    t->alignment = TextAlign::Center;
    frame();
    const UiDrawList& dl = uiDrawList();
    EXPECT_EQ(dl.screenWidth, 1280);
    EXPECT_EQ(dl.screenHeight, 720);
    // The text has eight characters, but the space draws nothing.
    ASSERT_EQ(dl.quads.size(), 7u) << "one quad per visible glyph: 'level12'";
    for (const UiQuad& q : dl.quads) {
        EXPECT_EQ(q.texture, kUiFontTexture);
        EXPECT_EQ(q.color, t->color);
        EXPECT_GE(q.x0, 440.0f);
        EXPECT_LE(q.x1, 840.0f);
        EXPECT_GE(q.y0, 530.0f - 1);
        EXPECT_LE(q.y1, 590.0f + 1);
        EXPECT_GE(q.u0, 0.0f);
        EXPECT_LE(q.u1, 1.0f);
        EXPECT_GT(q.v0, q.v1) << "the bottom of a glyph is its bitmap's lower row";
    }
    // Glyph quads are whole-pixel aligned at 1:1 so small text stays crisp.
    EXPECT_FLOAT_EQ(dl.quads[0].x0, std::round(dl.quads[0].x0));
}

TEST_F(UiTest, LabelScaleGrowsTextAndZeroScaleHidesIt) {
    GameObject* o = box("T", {0, 0}, {600, 200});
    auto* t = o->addComponent<Text>();
    t->text = "H";
    t->fontSize = 40;
    t->alignment = TextAlign::Center;
    frame();
    // The height is kept as a number because the draw list is built anew after the scale changes.
    // at() throws on an empty list rather than reading past its end.
    const float full = uiDrawList().quads.at(0).y1 - uiDrawList().quads.at(0).y0;
    o->setLocalScale({0.5f, 0.5f, 0.5f});
    // No frame() runs after the scale is set, so the list has to reflect the object's current
    // scale at the moment it is asked for. The margin of 2 leaves room for rounding at the smaller
    // glyph size.
    const float half = uiDrawList().quads.at(0).y1 - uiDrawList().quads.at(0).y0;
    EXPECT_NEAR(half, full / 2, 2.0f);
    o->setLocalScale({0, 0, 0});
    EXPECT_TRUE(uiDrawList().quads.empty());
    o->setLocalScale({-0.025f, -0.025f, -0.025f});  // a popped label one step past zero
    // Either nothing or a single quad is accepted for a slightly negative scale; the point is that
    // the text does not break up or multiply.
    EXPECT_LE(uiDrawList().quads.size(), 1u);
}

TEST_F(UiTest, ShadowIsDrawnUnderTheText) {
    auto* t = box("coin", {0, 0}, {300, 80})->addComponent<Text>();
    t->text = "I";
    t->fontSize = 40;
    t->shadowColor = {0, 0, 0, 0.5f};
    // With y up, (3, -3) moves the shadow right and down.
    t->shadowOffset = {3, -3};
    frame();
    const auto& q = uiDrawList().quads;
    // One letter gives two quads, shadow and text. Quads are drawn in list order, so the shadow
    // must come first or it would cover the letter.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].color, Color(0, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(q[0].x0 - q[1].x0, 3);
    EXPECT_FLOAT_EQ(q[0].y0 - q[1].y0, -3);
}

TEST_F(UiTest, OverlayLabelIsDrawnOnTopAtTheTopOfTheScreenForItsFrame) {
    auto* panel = box("panel", {0, 0}, {1280, 720});
    panel->addComponent<UiImage>();
    // A frame-time readout: a strip along the top, 14 px high.
    ui::overlayLabel(0, 0, 1280, 14, "16.7 ms (60 fps)", 14, {0, 0, 0.5f, 1});
    const UiDrawList& dl = uiDrawList();
    ASSERT_GT(dl.quads.size(), 5u);
    EXPECT_EQ(dl.quads.front().texture, kUiWhiteTexture) << "the panel first";
    for (size_t i = 1; i < dl.quads.size(); ++i) {
        EXPECT_EQ(dl.quads[i].texture, kUiFontTexture);
        EXPECT_GT(dl.quads[i].y0, 700.0f - 6) << "near the top edge (y up)";
        EXPECT_LT(dl.quads[i].x0, 300.0f) << "from the left edge";
    }
    frame();
    frame();  // two frames without a call: gone
    // The label lasts for its own frame and must be asked for again to stay. What remains is the
    // panel's single quad.
    EXPECT_EQ(uiDrawList().quads.size(), 1u);
}

}  // namespace
}  // namespace zorv::test

// An encoded U+FFFD (EF BF BD) is valid input, so the check cannot simply decode and look for
// replacement marks. The rejected strings cover a bare Latin-1 byte, a lone continuation byte, an
// overlong form, a surrogate, a value past U+10FFFF, a cut-off sequence and an impossible lead
// byte.
TEST(Utf8, ValidityCheckAcceptsEveryWellFormedLengthOnly) {
    for (const char* ok : {"", "plain", "caf\xc3\xa9", "\xe2\x82\xac 5", "\xf0\x9f\x8e\xae", "\xef\xbf\xbd"})
        EXPECT_TRUE(zorv::isValidUtf8(ok)) << ok;
    for (const char* bad : {"caf\xe9", "\x80", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "ab\xe2\x82", "\xff"})
        EXPECT_FALSE(zorv::isValidUtf8(bad)) << bad;
}
