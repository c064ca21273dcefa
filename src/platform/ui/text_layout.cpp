/*
 * Breaks UTF-8 text into lines and places a textured quad for each visible glyph, or only measures
 * the result. layoutText() and measureText() share the same path: decode to code points, pick a
 * bake size in makeShaper(), split with breakLines(), then take the height from blockHeight(), so
 * both agree on the size for the same width. Lines are index ranges into the decoded string, which
 * must stay unchanged while they are in use.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/ui/utf8.h"

namespace zorv {

namespace {
struct AlignName {
    const char* name;
    TextAlign align;
};
// Searched from the top: textAlignName() returns the first name listed for an alignment, so the
// nine main names must stay ahead of the aliases.
constexpr AlignName kAlignNames[] = {
    {"topLeft", TextAlign::TopLeft},       {"top", TextAlign::Top},
    {"topRight", TextAlign::TopRight},     {"left", TextAlign::Left},
    {"center", TextAlign::Center},         {"right", TextAlign::Right},
    {"bottomLeft", TextAlign::BottomLeft}, {"bottom", TextAlign::Bottom},
    {"bottomRight", TextAlign::BottomRight},
    // the same places under other common names
    {"upperLeft", TextAlign::TopLeft},     {"upperCenter", TextAlign::Top},
    {"topCenter", TextAlign::Top},         {"upperRight", TextAlign::TopRight},
    {"middleLeft", TextAlign::Left},       {"middleCenter", TextAlign::Center},
    {"centre", TextAlign::Center},         {"middle", TextAlign::Center},
    {"middleRight", TextAlign::Right},     {"lowerLeft", TextAlign::BottomLeft},
    {"lowerCenter", TextAlign::Bottom},    {"bottomCenter", TextAlign::Bottom},
    {"lowerRight", TextAlign::BottomRight},
};

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower needs the cast: a negative char, as UTF-8 bytes can be, is outside its domain.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

constexpr int kTabSpaces = 4;

// Code points as laid out: control characters other than the line break take no room.
bool isLineBreak(char32_t c) { return c == U'\n'; }
bool isSkipped(char32_t c) { return (c < 0x20 && c != U'\n' && c != U'\t') || c == 0x7F; }
bool isBreakSpace(char32_t c) { return c == U' ' || c == U'\t'; }

struct Line {
    size_t begin, end;  // [begin, end) into the code points
    float width;
};

struct Shaper {
    FontFace face;
    int bake;
    float k;  // box units per baked pixel
    float advance(char32_t c) {
        if (c == U'\t') return fonts().glyph(face, bake, U' ').advance * k * kTabSpaces;
        if (isSkipped(c)) return 0;
        return fonts().glyph(face, bake, c).advance * k;
    }
    float kern(char32_t a, char32_t b) {
        if (isSkipped(a) || isSkipped(b) || a == U'\t' || b == U'\t') return 0;
        return fonts().kerning(face, bake, a, b) * k;
    }
};

// pixelsPerUnit only chooses the bake size; k scales back to box units. With fontSize 20 and a
// bake size of 40, k is 0.5 and an 18-pixel advance becomes 9 units.
Shaper makeShaper(const TextStyle& s) {
    float px = std::max(s.fontSize * s.pixelsPerUnit, 0.0f);
    int bake = Fonts::bakeSizeFor(px);
    return {s.face, bake, s.fontSize / static_cast<float>(bake)};
}

// Greedy breaking in one pass; returns at least one line, even an empty one, and a final "\n" adds
// an empty line. Example with no kerning, advances of 10 and maxWidth 35: in "ab cd" the c would
// reach 40, so the line ends before the space at width 20, and the next starts at c with width 10.
std::vector<Line> breakLines(const std::u32string& cps, const TextStyle& style, float maxWidth, Shaper& sh) {
    std::vector<Line> lines;
    const bool wrap = style.wrap && maxWidth > 0;
    size_t begin = 0;
    float width = 0;
    size_t lastSpace = std::string::npos;  // index of the last break space in the current line
    float widthAtSpace = 0;                // line width before that space
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (isLineBreak(c)) {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        float add = sh.advance(c) + (i > begin ? sh.kern(cps[i - 1], c) : 0.0f);
        // The 0.01 keeps rounding errors from wrapping text in a box of its own measured width.
        // Spaces may hang past the edge without a break, and i > begin stops a first character
        // wider than the box from leaving an empty line before it.
        if (wrap && !isBreakSpace(c) && width + add > maxWidth + 0.01f && i > begin) {
            if (lastSpace != std::string::npos) {
                // Break at the last space; the spaces at the break belong to neither line.
                lines.push_back({begin, lastSpace, widthAtSpace});
                size_t next = lastSpace;
                while (next < cps.size() && isBreakSpace(cps[next])) ++next;
                begin = next;
            } else {
                // One word wider than the box: break inside it.
                lines.push_back({begin, i, width});
                begin = i;
            }
            width = 0;
            // Characters after the break, up to and including c, are measured afresh, without
            // kerning against the character before the new line's start.
            for (size_t j = begin; j <= i; ++j)
                width += sh.advance(cps[j]) + (j > begin ? sh.kern(cps[j - 1], cps[j]) : 0.0f);
            lastSpace = std::string::npos;
            continue;
        }
        // Only the first space of a run is a break point, so widthAtSpace leaves the whole run
        // out.
        if (isBreakSpace(c) && (i == begin || !isBreakSpace(cps[i - 1]))) {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += add;
    }
    lines.push_back({begin, cps.size(), width});
    return lines;
}

// Only the gaps between lines use lineH: with ascent 11, descent -3 and lineH 17, three lines take
// 14 + 34 = 48.
float blockHeight(const FontMetrics& m, float lineH, int n) {
    if (n <= 0) return 0;
    return (m.ascent - m.descent) + static_cast<float>(n - 1) * lineH;
}
}  // namespace

bool parseTextAlign(std::string_view name, TextAlign* out) {
    for (const auto& e : kAlignNames)
        if (equalsNoCase(name, e.name)) {
            *out = e.align;
            return true;
        }
    return false;
}

const char* textAlignName(TextAlign a) {
    for (const auto& e : kAlignNames)
        if (e.align == a) return e.name;
    return "topLeft";
}

float horizontalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft: case TextAlign::Left: case TextAlign::BottomLeft: return 0.0f;
        case TextAlign::Top: case TextAlign::Center: case TextAlign::Bottom: return 0.5f;
        default: return 1.0f;
    }
}

float verticalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::BottomLeft: case TextAlign::Bottom: case TextAlign::BottomRight: return 0.0f;
        case TextAlign::Left: case TextAlign::Center: case TextAlign::Right: return 0.5f;
        default: return 1.0f;
    }
}

TextBlock layoutText(std::string_view utf8, const TextStyle& style, float x0, float y0, float x1, float y1) {
    TextBlock out;
    if (utf8.empty() || !(style.fontSize > 0) || !fonts().available(style.face)) {
        out.atlasGeneration = fontAtlas().generation;
        return out;
    }
    std::u32string cps = decodeUtf8(utf8);
    Shaper sh = makeShaper(style);
    std::vector<Line> lines = breakLines(cps, style, x1 - x0, sh);
    FontMetrics m = fonts().metrics(style.face, style.fontSize);
    float lineH = m.lineHeight() * style.lineSpacing;
    int n = static_cast<int>(lines.size());
    float blockH = blockHeight(m, lineH, n);
    // y runs up, so in a box from 0 to 100 a block 40 high has its top at 100, 70 or 40 for top,
    // middle or bottom.
    float fv = verticalFactor(style.align), fh = horizontalFactor(style.align);
    // Baseline of the first line: the block's top (ascent of line 1) placed by the alignment.
    float top = y0 + (y1 - y0) * fv + blockH * (1.0f - fv);
    float baseline = top - m.ascent;
    auto snap = [&](float v) { return style.snapToPixels ? std::round(v) : v; };

    out.lineCount = n;
    out.height = blockH;
    for (const Line& line : lines) {
        out.width = std::max(out.width, line.width);
        // A line wider than the box makes the difference negative: 70 wide in 50, centred, starts
        // 10 left of x0.
        float pen = snap(x0 + ((x1 - x0) - line.width) * fh);
        // Only the copy is rounded; baseline keeps its fraction, so rounding does not add up from
        // line to line.
        float by = snap(baseline);
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t c = cps[i];
            // Same kerning and advances as breakLines(), so the pen's travel matches line.width,
            // which the alignment used.
            if (i > line.begin) pen += sh.kern(cps[i - 1], c);
            if (c == U'\t' || isSkipped(c)) {
                pen += sh.advance(c);
                continue;
            }
            BakedGlyph g = fonts().glyph(style.face, sh.bake, c);
            if (g.visible) {
                float gx = snap(pen);
                out.quads.push_back({gx + g.x0 * sh.k, by + g.y0 * sh.k, gx + g.x1 * sh.k, by + g.y1 * sh.k, g.u0,
                                     g.v0, g.u1, g.v1});
            }
            pen += g.advance * sh.k;
        }
        baseline -= lineH;
    }
    out.atlasGeneration = fontAtlas().generation;
    return out;
}

Vec2 measureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    if (utf8.empty() || !(style.fontSize > 0) || !fonts().available(style.face)) return {0, 0};
    std::u32string cps = decodeUtf8(utf8);
    Shaper sh = makeShaper(style);
    std::vector<Line> lines = breakLines(cps, style, wrapWidth, sh);
    FontMetrics m = fonts().metrics(style.face, style.fontSize);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    return {w, blockHeight(m, m.lineHeight() * style.lineSpacing, static_cast<int>(lines.size()))};
}

}  // namespace zorv
