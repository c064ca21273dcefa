// Damaged font files are turned away before the rasteriser reads them, and the next
// candidate font is used instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/engine.h"
#include "platform/ui/font.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Checks that damaged font files are recognised and passed over. The shipped font, read whole into
// memory, is the sound sample: the first test hands altered copies of it to checkFontFile(), which
// answers an empty string for a good file, and the second puts damaged files in a content folder
// and looks at which font is then used. If the shipped file cannot be opened the result is empty,
// which the size assertion in the first test catches.
std::vector<unsigned char> shippedFont() {
    std::ifstream in(std::filesystem::path(ZORV_SOURCE_DIR) / "content" / "fonts" / "DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites four existing bytes with the highest first, the byte order of TrueType files; the
// buffer is not enlarged.
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

}  // namespace

TEST(FontFile, DamageIsFoundBeforeTheRasteriserReadsIt) {
    const std::vector<unsigned char> good = shippedFont();
    ASSERT_GT(good.size(), 100000u);
    EXPECT_EQ(checkFontFile(good), "");
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"12 bytes", {good.begin(), good.begin() + 12}});
    cases.push_back({"cut in half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}});
    cases.push_back({"cut by one byte", {good.begin(), good.end() - 1}});
    // Each edit works on a new copy of the good font, so a case contains just its own damage.
    auto changed = [&](const char* what, auto edit) {
        Case c{what, good};
        edit(c.bytes);
        cases.push_back(c);
    };
    changed("wrong header", [](auto& b) { b[0] = 'X'; });
    // Bytes 4 and 5 hold the number of tables. 65535 records of 16 bytes would need a directory of
    // about 1 MB.
    changed("huge table count", [](auto& b) { b[4] = 0xFF, b[5] = 0xFF; });
    // The table records start at byte 12, after the header; within a record the offset is at 8 and
    // the length at 12. An offset equal to the file size is the first one outside the file.
    changed("a table offset past the end", [&](auto& b) { put32(b, 12 + 8, static_cast<uint32_t>(good.size())); });
    changed("a table length past the end", [](auto& b) { put32(b, 12 + 12, 0x7FFFFFFF); });
    for (const Case& c : cases) EXPECT_NE(checkFontFile(c.bytes), "") << c.what;
}

class FontFallbackTest : public test::EngineTest {
protected:
    void TearDown() override {
        fonts().forgetFaces();  // the next test finds the shipped font again
        EngineTest::TearDown();
    }
};

TEST_F(FontFallbackTest, ADamagedFontInTheContentFolderFallsBackToTheNextOne) {
    const std::vector<unsigned char> good = shippedFont();
    test::TempContent c;
    std::filesystem::create_directories(c.root() / "fonts");
    for (auto [file, bytes] : {std::pair{"DejaVuSans.ttf", std::vector<unsigned char>{}},
                               std::pair{"DejaVuSans-Bold.ttf",
                                         std::vector<unsigned char>(good.begin(), good.begin() + 5000)}}) {
        std::ofstream out(c.root() / "fonts" / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    engine().setContentRoot(c.root());
    // Follows the change of content root, so the next lookup searches the new folder instead of
    // keeping a face found earlier.
    fonts().forgetFaces();
    for (FontFace f : {FontFace::Regular, FontFace::Bold}) {
        ASSERT_TRUE(fonts().available(f));
        // The file in use must lie outside the temporary folder; the glyph below then shows that
        // the fallback really loads.
        EXPECT_EQ(fonts().fileOf(f).find(c.root().string()), std::string::npos) << fonts().fileOf(f);
        EXPECT_GT(fonts().glyph(f, 32, U'A').advance, 0);
    }
}
