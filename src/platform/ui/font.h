// Glyphs for every piece of text the game draws: UI labels, the overlay and world-space
// labels. Two faces of DejaVu Sans (regular and bold) are rasterised on demand into one
// 8-bit coverage atlas. A glyph is baked at a fixed set of pixel heights ("bake sizes");
// text is drawn from the smallest bake size at or above its on-screen size, so it is
// scaled down slightly at most and stays crisp without a distance-field shader.
//
// Fonts come from content/fonts/ (the files ship with the game), else from the system's
// fonts-dejavu-core folder. Without either, text measures zero and draws nothing, and one
// line goes to the debug log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorv {

enum class FontFace : uint8_t { Regular = 0, Bold = 1 };

// Why a font file's bytes cannot be used (empty, cut short, tables outside the file,
// glyphs outside their table), or "" when they can be handed to the rasteriser. A file
// that fails is skipped for the next candidate.
std::string checkFontFile(const std::vector<unsigned char>& bytes);

// The glyph atlas as the renderer uploads it.
struct FontAtlas {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height coverage values, first row at the top
    // Bumped whenever pixels change (a glyph was added): upload again.
    uint64_t version = 0;
    // Bumped when the atlas was cleared or resized: texture coordinates handed out before
    // are void, and whatever was built from them must be built again.
    uint64_t generation = 0;
};

// One glyph at one bake size. Distances are pixels at the bake size; y is up, from the
// baseline; the box includes one pixel of empty padding so that filtering never bleeds
// a neighbour in.
struct BakedGlyph {
    float advance = 0;                 // pen advance
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen position on the baseline
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates of (x0, y0) and of (x1, y1); v = 0 is the top row
    bool visible = false;              // false for spaces and empty outlines: nothing to draw
};

// Vertical metrics in pixels at a given size; descent is negative (below the baseline).
struct FontMetrics {
    float ascent = 0, descent = 0, lineGap = 0;
    float lineHeight() const { return ascent - descent + lineGap; }
};

class Fonts {
public:
    static Fonts& instance();

    // True once the face's file was found and parsed (tries to load it on first call).
    bool available(FontFace face);
    // The file the face was read from; empty if none was found.
    std::string fileOf(FontFace face);

    // The bake size used for text that appears `pixelSize` pixels high on screen.
    static int bakeSizeFor(float pixelSize);
    // Bakes on first use. A code point the font lacks gives the font's missing-glyph box.
    BakedGlyph glyph(FontFace face, int bakeSize, char32_t cp);
    // Extra advance between a and b, pixels at bakeSize (usually 0 or negative).
    float kerning(FontFace face, int bakeSize, char32_t a, char32_t b);
    // Metrics at any pixel size (em size, as the font size of a label).
    FontMetrics metrics(FontFace face, float pixelSize);

    const FontAtlas& atlas() const { return atlas_; }
    // Forgets every baked glyph (tests; a smaller atlas).
    void resetAtlas(int size = kInitialAtlasSize);
    // Forgets the loaded faces and the atlas, so that the next text looks for the font files
    // again (under a new content root, or in tests).
    void forgetFaces();

    static constexpr int kInitialAtlasSize = 1024;
    static constexpr int kMaxAtlasSize = 4096;

private:
    Fonts();
    struct Face;
    Face* face(FontFace f);
    bool allocate(int w, int h, int* x, int* y);
    void grow();

    struct Shelf {
        int y, height, x;
    };
    FontAtlas atlas_;
    std::vector<Shelf> shelves_;
    int shelfBottom_ = 0;
    struct Impl;
    Impl* impl_;
};

inline Fonts& fonts() { return Fonts::instance(); }
inline const FontAtlas& fontAtlas() { return Fonts::instance().atlas(); }

}  // namespace zorv
