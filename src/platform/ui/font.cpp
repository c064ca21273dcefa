#include "platform/ui/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"

// stb_truetype is compiled here, privately (static functions), so that no other module's
// copy of it can clash at link time.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#define STBTT_STATIC
// stb_truetype asserts on some malformed tables; a damaged font must never end the game.
// checkFontFile() below turns away the damage it can see before stb reads the file.
#define STBTT_assert(x) ((void)0)
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace zorv {

namespace {
// Pixel heights glyphs are baked at. Finer steps at small sizes, where a 10 % scale-down
// already shows; the largest covers full-screen titles.
constexpr std::array<int, 26> kBakeSizes = {8,  10, 12, 14, 16, 18, 20, 22,  24,  26,  28,  32,  36,
                                            40, 44, 48, 56, 64, 72, 80, 96, 112, 128, 160, 192, 256};

const char* kFaceFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

uint32_t be16(const std::vector<unsigned char>& b, size_t at) { return (uint32_t{b[at]} << 8) | b[at + 1]; }
uint32_t be32(const std::vector<unsigned char>& b, size_t at) { return (be16(b, at) << 16) | be16(b, at + 2); }

}  // namespace

// What stb_truetype reads without bounds checks, checked against the file's size: the
// table directory, the tables it needs, the character map's subtables and the glyph
// locations. Returns the reason a file is unusable, or "" when it can be handed to stb.
std::string checkFontFile(const std::vector<unsigned char>& b) {
    if (b.size() < 12) return b.empty() ? "the file is empty" : "the file is too short for a font";
    const uint32_t version = be32(b, 0);
    if (version != 0x00010000 && version != 0x74727565 /* 'true' */) return "not a TrueType font (wrong header)";
    const size_t numTables = be16(b, 4);
    if (12 + numTables * 16 > b.size()) return "the table directory runs past the end of the file";
    struct Table {
        size_t at = 0, len = 0;
        bool found = false;
    };
    auto table = [&](const char* tag) {
        Table t;
        for (size_t i = 0; i < numTables; ++i) {
            size_t rec = 12 + i * 16;
            if (std::equal(tag, tag + 4, b.begin() + static_cast<long>(rec))) {
                t.at = be32(b, rec + 8);
                t.len = be32(b, rec + 12);
                t.found = true;
            }
        }
        return t;
    };
    for (size_t i = 0; i < numTables; ++i) {
        size_t rec = 12 + i * 16;
        uint64_t end = uint64_t{be32(b, rec + 8)} + be32(b, rec + 12);
        if (end > b.size()) return "a table runs past the end of the file (cut short?)";
    }
    const Table head = table("head"), hhea = table("hhea"), hmtx = table("hmtx"), maxp = table("maxp"),
                cmap = table("cmap"), loca = table("loca"), glyf = table("glyf");
    const struct {
        const Table& t;
        const char* name;
        size_t minLen;
    } needed[] = {{head, "head", 54}, {hhea, "hhea", 36}, {hmtx, "hmtx", 4}, {maxp, "maxp", 6},
                  {cmap, "cmap", 4},  {loca, "loca", 2},  {glyf, "glyf", 0}};
    for (const auto& n : needed) {
        if (!n.t.found) return std::string("no ") + n.name + " table";
        if (n.t.len < n.minLen) return std::string("the ") + n.name + " table is too short";
    }
    const size_t numGlyphs = be16(b, maxp.at + 4);
    const size_t longLoca = be16(b, head.at + 50);
    if (longLoca > 1) return "the head table's location format is unknown";
    const size_t entry = longLoca ? 4 : 2;
    if ((numGlyphs + 1) * entry > loca.len) return "the glyph locations are cut short";
    size_t last = 0;
    for (size_t g = 0; g <= numGlyphs; ++g) {
        size_t at = loca.at + g * entry;
        size_t off = longLoca ? be32(b, at) : be16(b, at) * 2;
        if (off < last || off > glyf.len) return "a glyph lies outside the glyph table";
        last = off;
    }
    if (size_t{be16(b, hhea.at + 34)} * 4 > hmtx.len) return "the horizontal metrics are cut short";
    const size_t subtables = be16(b, cmap.at + 2);
    if (4 + subtables * 8 > cmap.len) return "the character map's directory is cut short";
    for (size_t i = 0; i < subtables; ++i) {
        size_t off = be32(b, cmap.at + 4 + i * 8 + 4);
        if (off + 4 > cmap.len) return "a character map lies outside its table";
        // Formats 0, 4 and 6 give their length in the 16 bits after the format; 12 and 13
        // in 32 bits after a reserved half-word.
        size_t at = cmap.at + off, fmt = be16(b, at), len = 0;
        if (fmt == 12 || fmt == 13) {
            if (off + 8 > cmap.len) return "a character map lies outside its table";
            len = be32(b, at + 4);
        } else {
            len = be16(b, at + 2);
        }
        if (off + len > cmap.len) return "a character map runs past its table";
    }
    return "";
}

namespace {

uint64_t glyphKey(FontFace f, int size, char32_t cp) {
    return (static_cast<uint64_t>(f) << 56) | (static_cast<uint64_t>(size) << 32) | static_cast<uint64_t>(cp);
}
}  // namespace

struct Fonts::Face {
    bool tried = false;
    bool ok = false;
    std::string file;
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    std::unordered_map<char32_t, int> glyphIndex;
    int index(char32_t cp) {
        auto it = glyphIndex.find(cp);
        if (it != glyphIndex.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        glyphIndex.emplace(cp, g);
        return g;
    }
};

struct Fonts::Impl {
    std::array<Face, 2> faces;
    std::unordered_map<uint64_t, BakedGlyph> glyphs;
};

Fonts& Fonts::instance() {
    // Never destroyed: text may still be measured during static destruction of other modules.
    static Fonts* f = new Fonts();
    return *f;
}

Fonts::Fonts() : impl_(new Impl()) { resetAtlas(kInitialAtlasSize); }

Fonts::Face* Fonts::face(FontFace f) {
    Face& face = impl_->faces[static_cast<size_t>(f)];
    if (face.tried) return face.ok ? &face : nullptr;
    face.tried = true;
    std::vector<std::filesystem::path> candidates;
    const std::string name = kFaceFiles[static_cast<size_t>(f)];
    if (!engine().contentRoot().empty()) candidates.push_back(engine().contentRoot() / "fonts" / name);
#ifdef ZORV_SOURCE_DIR
    candidates.push_back(std::filesystem::path(ZORV_SOURCE_DIR) / "content" / "fonts" / name);
#endif
    candidates.push_back(std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name);
    for (const auto& p : candidates) {
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::string why = checkFontFile(face.bytes);
        int offset = why.empty() ? stbtt_GetFontOffsetForIndex(face.bytes.data(), 0) : -1;
        if (why.empty() && offset == 0 && stbtt_InitFont(&face.info, face.bytes.data(), offset)) {
            face.ok = true;
            face.file = p.string();
            return &face;
        }
        logWarning("font " + p.string() + " cannot be used: " + (why.empty() ? "stb_truetype refused it" : why) +
                   "; trying the next one");
        face.bytes.clear();
    }
    logWarning("font " + name + " not found in content/fonts/ or the system's DejaVu folder: text is not drawn");
    return nullptr;
}

bool Fonts::available(FontFace f) { return face(f) != nullptr; }

void Fonts::forgetFaces() {
    for (Face& f : impl_->faces) f = Face{};
    resetAtlas(atlas_.width);
}

std::string Fonts::fileOf(FontFace f) {
    Face* fc = face(f);
    return fc ? fc->file : std::string();
}

int Fonts::bakeSizeFor(float pixelSize) {
    for (int s : kBakeSizes)
        if (static_cast<float>(s) >= pixelSize - 0.01f) return s;
    return kBakeSizes.back();
}

void Fonts::resetAtlas(int size) {
    size = std::clamp(size, 64, kMaxAtlasSize);
    atlas_.width = atlas_.height = size;
    atlas_.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    ++atlas_.version;
    ++atlas_.generation;
    shelves_.clear();
    shelfBottom_ = 0;
    impl_->glyphs.clear();
}

void Fonts::grow() { resetAtlas(std::min(atlas_.width * 2, kMaxAtlasSize)); }

bool Fonts::allocate(int w, int h, int* x, int* y) {
    if (w > atlas_.width || h > atlas_.height) return false;
    // Shelf packing: glyphs of similar height share a row; a row is only reused by glyphs
    // no more than a third shorter, so that tall rows are not filled with small glyphs.
    for (Shelf& s : shelves_) {
        if (h <= s.height && h * 4 >= s.height * 3 - 4 && s.x + w <= atlas_.width) {
            *x = s.x;
            *y = s.y;
            s.x += w;
            return true;
        }
    }
    if (shelfBottom_ + h > atlas_.height) return false;
    shelves_.push_back({shelfBottom_, h, w});
    *x = 0;
    *y = shelfBottom_;
    shelfBottom_ += h;
    return true;
}

BakedGlyph Fonts::glyph(FontFace f, int bakeSize, char32_t cp) {
    Face* fc = face(f);
    if (!fc) return {};
    auto key = glyphKey(f, bakeSize, cp);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;

    int g = fc->index(cp);
    float scale = stbtt_ScaleForMappingEmToPixels(&fc->info, static_cast<float>(bakeSize));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&fc->info, g, &adv, &lsb);
    BakedGlyph out;
    out.advance = static_cast<float>(adv) * scale;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBox(&fc->info, g, scale, scale, &ix0, &iy0, &ix1, &iy1);
    int w = ix1 - ix0, h = iy1 - iy0;
    if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&fc->info, g)) {
        const int pw = w + 2, ph = h + 2;  // one pixel of padding all round
        int ax = 0, ay = 0;
        if (!allocate(pw, ph, &ax, &ay)) {
            // Full: start again in a larger (or, at the limit, an emptied) atlas. Glyphs in
            // use are baked again on demand; the generation tells builders to rebuild.
            grow();
            if (!allocate(pw, ph, &ax, &ay)) return out;  // larger than the whole atlas
        }
        stbtt_MakeGlyphBitmap(&fc->info, &atlas_.pixels[static_cast<size_t>(ay + 1) * atlas_.width + (ax + 1)], w,
                              h, atlas_.width, scale, scale, g);
        ++atlas_.version;
        const float W = static_cast<float>(atlas_.width), H = static_cast<float>(atlas_.height);
        // stb's box is y-down from the baseline; ours is y-up.
        out.x0 = static_cast<float>(ix0 - 1);
        out.x1 = static_cast<float>(ix1 + 1);
        out.y0 = static_cast<float>(-iy1 - 1);
        out.y1 = static_cast<float>(-iy0 + 1);
        out.u0 = static_cast<float>(ax) / W;
        out.u1 = static_cast<float>(ax + pw) / W;
        out.v0 = static_cast<float>(ay + ph) / H;  // the box's bottom edge is the bitmap's last row
        out.v1 = static_cast<float>(ay) / H;
        out.visible = true;
    }
    impl_->glyphs.emplace(key, out);
    return out;
}

float Fonts::kerning(FontFace f, int bakeSize, char32_t a, char32_t b) {
    Face* fc = face(f);
    if (!fc) return 0;
    int k = stbtt_GetGlyphKernAdvance(&fc->info, fc->index(a), fc->index(b));
    if (k == 0) return 0;
    return static_cast<float>(k) * stbtt_ScaleForMappingEmToPixels(&fc->info, static_cast<float>(bakeSize));
}

FontMetrics Fonts::metrics(FontFace f, float pixelSize) {
    Face* fc = face(f);
    if (!fc) return {};
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&fc->info, &asc, &desc, &gap);
    float scale = stbtt_ScaleForMappingEmToPixels(&fc->info, pixelSize);
    return {static_cast<float>(asc) * scale, static_cast<float>(desc) * scale, static_cast<float>(gap) * scale};
}

}  // namespace zorv
