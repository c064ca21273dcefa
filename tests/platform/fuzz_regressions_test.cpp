// Every input that once crashed a fuzz target (tests/fuzz-regressions/TARGET/) is run again
// through the same entry, in the normal build: it must now end with an error at most.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ui/font.h"
#include "support/engine_fixture.h"
#include "support/fuzz_entries.h"

namespace fs = std::filesystem;
using namespace zorv;

namespace {

std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegressions : public test::EngineTest {
protected:
    void TearDown() override {
        fonts().forgetFaces();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(FuzzRegressions, EveryStoredCrashNowEndsCleanly) {
    const fs::path root = fs::path(ZORV_SOURCE_DIR) / "tests" / "fuzz-regressions";
    for (const auto& target : fuzz::targets()) {
        ASSERT_TRUE(fs::is_directory(root / target.name)) << target.name;
        for (const auto& e : fs::directory_iterator(root / target.name)) {
            if (!e.is_regular_file() || e.path().filename() == ".keep") continue;
            SCOPED_TRACE(e.path().string());
            std::vector<uint8_t> b = bytesOf(e.path());
            target.run(b.data(), b.size());
        }
    }
}

TEST_F(FuzzRegressions, EachEntryTakesAShippedFileAndEmptyInput) {
    // The seeds the fuzzer starts from, and nothing at all, pass through every entry.
    const fs::path content = fs::path(ZORV_SOURCE_DIR) / "content";
    const std::pair<const char*, fs::path> seeds[] = {
        {"scene", content / "scenes" / "level3.json"},     {"template", content / "templates" / "cube.json"},
        {"replay", content / "replays" / "level3.txt"},    {"font", content / "fonts" / "DejaVuSans.ttf"},
    };
    for (const auto& target : fuzz::targets()) {
        target.run(nullptr, 0);
        for (const auto& [name, file] : seeds) {
            if (name != std::string(target.name) || !fs::exists(file)) continue;
            std::vector<uint8_t> b = bytesOf(file);
            target.run(b.data(), b.size());
        }
    }
    const char args[] = "set\0coin\0int\0000005";
    fuzz::prefsCommand(reinterpret_cast<const uint8_t*>(args), sizeof args - 1);
}
