// The saved-keys catalogue: key texts, the docs table made from it, and that the game
// writes no key the catalogue lacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "frontend/saved_keys.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

const std::filesystem::path kDocs = std::filesystem::path(ZORV_SOURCE_DIR) / "docs" / "saved-keys.md";
constexpr const char* kBegin = "<!-- saved keys: begin -->\n";
constexpr const char* kEnd = "<!-- saved keys: end -->";

}  // namespace

TEST(SavedKeys, TextsAreTheStoredNames) {
    EXPECT_EQ(keys::coin.name(), "coin");
    EXPECT_EQ(keys::progress.name(), "s");
    EXPECT_EQ(keys::recordReplays.name(), "recordReplays");
    for (int i : {0, 1, 7, 10, 60, 199, 2147483647}) {
        EXPECT_EQ(keys::death(i).name(), indexedKey("d", i));
        EXPECT_EQ(keys::lc(i).name(), indexedKey("lc", i));
        EXPECT_EQ(keys::haveTrail(i).name(), indexedKey("haveTrail", i));
        EXPECT_EQ(keys::best_time(i).name(), indexedKey("best_time", i));
    }
    static_assert(keys::endless("crack")->runs.name() == "wall_runs");
    static_assert(keys::endless("standard harder")->best.name() == "harder_best");
    static_assert(keys::endless("previewLevel") == nullptr);
}

TEST(SavedKeys, EveryKeyHasOneRow) {
    // A fixed key that an indexed family could also produce, or two rows with one text,
    // would make the catalogue ambiguous.
    std::set<std::string_view> seen;
    for (const keys::KeyInfo& k : keys::kCatalogue) {
        EXPECT_TRUE(seen.insert(k.text).second) << k.text;
        if (!k.indexed) {
            EXPECT_EQ(keys::rowOf(k.text), &k) << k.text;
        }
        EXPECT_FALSE(k.meaning.empty()) << k.text;
    }
}

TEST(SavedKeys, AccessorsReadAndWriteTheStore) {
    prefs().deleteAll();
    EXPECT_EQ(keys::coin.get(), 0);  // never written: the store's zero, not the seed
    keys::coin.seed();
    EXPECT_EQ(prefs().getInt("coin"), 200);
    keys::coin.set(7);
    keys::coin.seed();  // a stored value stays
    keys::coin.add(5);
    EXPECT_EQ(prefs().getInt("coin"), 12);
    keys::death(4).add(1);
    EXPECT_EQ(prefs().getInt("d4"), 1);
    keys::progress.set("5555");
    EXPECT_EQ(prefs().getString("s"), "5555");
    keys::progress.erase();
    EXPECT_FALSE(prefs().hasKey("s"));
    prefs().deleteAll();
}

// docs/saved-keys.md carries the table made from the catalogue. After adding a key, run
// this test with ZORV_UPDATE_DOCS=1 to rewrite the table.
TEST(SavedKeys, DocsListTheCatalogue) {
    std::ifstream in(kDocs);
    ASSERT_TRUE(in) << kDocs;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const size_t b = text.find(kBegin), e = text.find(kEnd);
    ASSERT_TRUE(b != std::string::npos && e != std::string::npos && b < e) << "markers missing in " << kDocs;
    const std::string table = text.substr(b + std::string(kBegin).size(), e - b - std::string(kBegin).size());
    const std::string want = keys::catalogueMarkdown();
    if (table != want && std::getenv("ZORV_UPDATE_DOCS")) {
        text.replace(b + std::string(kBegin).size(), table.size(), want);
        std::ofstream(kDocs) << text;
        return;
    }
    EXPECT_EQ(table, want) << "docs/saved-keys.md is out of date: run this test with ZORV_UPDATE_DOCS=1";
}

namespace {
class SavedKeysGameTest : public test::EngineTest {};
}  // namespace

TEST_F(SavedKeysGameTest, TheMainMenuWritesOnlyCataloguedKeys) {
    engine().loadSceneNow(0);
    step(3);
    const auto entries = prefs().entries();
    EXPECT_GT(entries.size(), 50u);
    for (const PrefEntry& en : entries) {
        const keys::KeyInfo* row = keys::rowOf(en.key);
        ASSERT_NE(row, nullptr) << en.key << " is not in the catalogue";
        EXPECT_EQ(row->type, en.type) << en.key;
    }
}
