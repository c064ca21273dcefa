// Semantics of the preference store: reads of missing and mistyped keys, overwrites,
// deletes, and what survives a close and reopen.
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include "platform/prefs/prefs_test_util.h"

namespace zorv {
namespace {

using test::TempDir;

// A store backed by a file in a fresh folder, reopened on demand.
class FilePrefsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a missing folder
    // or on a store that failed to open.
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        reopen();
    }
    // Closes the store (its destructor commits) and opens the same folder again.
    void reopen() {
        // The old store has to be destroyed first, because its destructor commits and the new
        // store must find those writes when it opens the folder. On the first call, from SetUp,
        // the pointer is null and the reset does nothing.
        store_.reset();
        store_ = std::make_unique<Prefs>();
        std::string message;
        ASSERT_TRUE(store_->open(dir_.path(), &message)) << message;
        // A successful open must also leave the message empty, so a store that opens but reports
        // something fails here too.
        ASSERT_EQ(message, "");
    }
    // The reference goes stale at the next reopen(), which replaces the object. Call store()
    // afresh each time rather than keeping the result across a reopen.
    Prefs& store() { return *store_; }

    // Declared before store_ on purpose of order: members are destroyed in reverse, so the store
    // makes its final commit while dir_ still exists.
    TempDir dir_;
    std::unique_ptr<Prefs> store_;
};

TEST(PrefsTest, MissingKeysReadAsZero) {
    // A store that was never opened works purely in memory: reads, writes and deletes need no
    // folder, and file() stays empty.
    Prefs p;
    EXPECT_EQ(p.getInt("coin"), 0);
    EXPECT_EQ(p.getFloat("musicV"), 0.0f);
    EXPECT_EQ(p.getString("s"), "");
    EXPECT_FALSE(p.hasKey("coin"));
    EXPECT_TRUE(p.entries().empty());
    EXPECT_TRUE(p.file().empty());
}

// Every stored type read through every getter: only the matching getter sees the value.
TEST(PrefsTest, ReadingAnotherTypeGivesZero) {
    struct Case {
        const char* name;
        void (*store)(Prefs&);
        int32_t asInt;
        float asFloat;
        const char* asString;
    };
    // Each row writes the same key "k" with one setter and lists what the three getters must then
    // return. The text "42" reads as 0 through getInt, so text is not parsed into a number. The
    // lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"int", [](Prefs& p) { p.setInt("k", 42); }, 42, 0.0f, ""},
        {"float", [](Prefs& p) { p.setFloat("k", 0.5f); }, 0, 0.5f, ""},
        {"text", [](Prefs& p) { p.setString("k", "42"); }, 0, 0.0f, "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs p;
        c.store(p);
        EXPECT_TRUE(p.hasKey("k"));
        EXPECT_EQ(p.getInt("k"), c.asInt);
        EXPECT_EQ(p.getFloat("k"), c.asFloat);
        EXPECT_EQ(p.getString("k"), c.asString);
    }
}

TEST(PrefsTest, OverwriteReplacesValueAndType) {
    Prefs p;
    p.setString("k", "long text that must not leak into later reads");
    p.setInt("k", 7);
    EXPECT_EQ(p.getInt("k"), 7);
    EXPECT_EQ(p.getString("k"), "");
    p.setFloat("k", 2.5f);
    EXPECT_EQ(p.getInt("k"), 0);
    EXPECT_EQ(p.getFloat("k"), 2.5f);
    p.setString("k", "x");
    EXPECT_EQ(p.getFloat("k"), 0.0f);
    EXPECT_EQ(p.getString("k"), "x");
    // The key went from text to int to float and back to text, yet it must still be one entry,
    // carrying only the last type.
    ASSERT_EQ(p.entries().size(), 1u);
    EXPECT_EQ(p.entries()[0].type, PrefType::Text);
}

TEST(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs p;
    p.deleteKey("never-set");  // no effect, no failure
    p.setInt("a", 1);
    p.setString("b", "");  // an empty text is still a key
    p.setFloat("c", 3.0f);
    EXPECT_TRUE(p.hasKey("b"));

    p.deleteKey("a");
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_EQ(p.getInt("a"), 0);
    EXPECT_TRUE(p.hasKey("b"));
    p.setInt("a", 5);  // a deleted key can come back
    EXPECT_EQ(p.getInt("a"), 5);

    p.deleteAll();
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_FALSE(p.hasKey("c"));
    EXPECT_TRUE(p.entries().empty());
    p.setInt("c", 9);
    EXPECT_EQ(p.getInt("c"), 9);
}

TEST(PrefsTest, EntriesAreSortedByKeyAndCarryTheirValues) {
    Prefs p;
    p.setInt("lc10", 10);
    p.setString("s", "59");
    p.setFloat("musicV", 0.25f);
    p.setInt("lc2", 2);
    p.setInt("gone", 1);
    p.deleteKey("gone");
    const std::vector<PrefEntry> e = p.entries();
    // Five keys were set and one deleted, which leaves four. They sort as text and not by number:
    // "lc10" comes before "lc2" because '1' is less than '2' at the third character.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].key, "lc10");
    EXPECT_EQ(e[0].i, 10);
    EXPECT_EQ(e[1].key, "lc2");
    EXPECT_EQ(e[2].key, "musicV");
    EXPECT_EQ(e[2].type, PrefType::Float);
    EXPECT_EQ(e[2].f, 0.25f);
    EXPECT_EQ(e[3].key, "s");
    EXPECT_EQ(e[3].type, PrefType::Text);
    EXPECT_EQ(e[3].s, "59");
}

TEST(PrefsTest, IndexedKey) {
    // The number is appended in plain decimal, with no separator or padding. The rows include
    // zero, an empty prefix and the largest 32-bit int.
    const std::pair<std::pair<const char*, int>, const char*> cases[] = {
        {{"lc", 7}, "lc7"},
        {{"lc", 0}, "lc0"},
        {{"d", 199}, "d199"},
        {{"haveTrail", 3}, "haveTrail3"},
        {{"complete", 60}, "complete60"},
        {{"", 12}, "12"},
        {{"x", 2147483647}, "x2147483647"},
    };
    for (const auto& [in, expected] : cases) EXPECT_EQ(indexedKey(in.first, in.second), expected);
}

// Comparing addresses shows that both calls return the same object, not two equal ones.
TEST(PrefsTest, TheLaunchStoreIsOneObject) { EXPECT_EQ(&prefs(), &prefs()); }

TEST(PrefsTest, DefaultDataDirFollowsXdgDataHome) {
    // The value is copied into a string because a later setenv may invalidate the pointer that
    // getenv returned. An empty optional records that the variable was unset, which is different
    // from set but empty.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");

    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(defaultDataDir(), std::filesystem::path("/data/xdg/zorv"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);  // only an absolute path counts
    EXPECT_EQ(defaultDataDir(), std::filesystem::path("/home/player/.local/share/zorv"));
    // Set but empty and not set at all are separate states of the environment, and both must fall
    // back to the folder under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(defaultDataDir(), std::filesystem::path("/home/player/.local/share/zorv"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), std::filesystem::path("/home/player/.local/share/zorv"));

    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    // The environment belongs to the whole process, so later tests would see the changed values.
    // The checks above are EXPECT, which carries on after a failure, so this point is still
    // reached when one of them fails.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

TEST_F(FilePrefsTest, ReopenSeesCommittedValuesExactly) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The explicit length of 4 is needed: without it the string would end at the zero byte and
    // hold only "a". The last byte, 0xff, never occurs in valid UTF-8.
    const std::string binary("a\0b\xff", 4);
    store().setInt("min", std::numeric_limits<int32_t>::min());
    store().setInt("max", std::numeric_limits<int32_t>::max());
    store().setFloat("third", 1.0f / 3.0f);
    store().setFloat("tiny", tiny);
    store().setFloat("negzero", -0.0f);
    store().setFloat("inf", -std::numeric_limits<float>::infinity());
    // SQLite stores a NaN bound as a real as NULL, so this key checks that the value still comes
    // back as a NaN after a reopen.
    store().setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store().setString("empty", "");
    store().setString("utf8", "gr\xc3\xbc\xc3\x9f");
    store().setString(binary, binary);  // keys and values are bytes, not C strings
    store().setString("s", std::string(100, '7'));
    ASSERT_TRUE(store().commit());
    EXPECT_EQ(store().file(), dir_.file());

    reopen();
    EXPECT_EQ(store().getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store().getInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store().getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store().getFloat("tiny"), tiny);
    // Minus zero equals plus zero under ==, so only the sign bit shows whether it survived. In the
    // same way a NaN never equals itself and needs isnan below.
    EXPECT_TRUE(std::signbit(store().getFloat("negzero")));
    EXPECT_EQ(store().getFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store().getFloat("nan")));
    EXPECT_TRUE(store().hasKey("empty"));
    EXPECT_EQ(store().getString("utf8"), "gr\xc3\xbc\xc3\x9f");
    EXPECT_EQ(store().getString(binary), binary);
    EXPECT_EQ(store().getString("s"), std::string(100, '7'));
    // One entry for each of the eleven keys set above, so the reload neither dropped a key nor cut
    // the binary one short into another.
    EXPECT_EQ(store().entries().size(), 11u);
}

TEST_F(FilePrefsTest, DeletesAndDeleteAllReachTheFile) {
    store().setInt("a", 1);
    store().setInt("b", 2);
    store().setInt("c", 3);
    ASSERT_TRUE(store().commit());
    store().deleteKey("a");
    store().setInt("new", 4);
    store().deleteKey("new");  // created and deleted between two commits
    ASSERT_TRUE(store().commit());
    reopen();
    EXPECT_FALSE(store().hasKey("a"));
    EXPECT_FALSE(store().hasKey("new"));
    EXPECT_EQ(store().getInt("b"), 2);

    store().deleteAll();
    store().setInt("after", 5);  // written after the wipe in the same frame: survives it
    ASSERT_TRUE(store().commit());
    reopen();
    // Only "after" may remain: "b" and "c" were already in the file from earlier commits, so the
    // wipe has to remove them there and not just in memory.
    ASSERT_EQ(store().entries().size(), 1u);
    EXPECT_EQ(store().getInt("after"), 5);
}

TEST_F(FilePrefsTest, DestructorCommitsPendingWrites) {
    store().setInt("coin", 200);
    reopen();  // no commit() before the close
    EXPECT_EQ(store().getInt("coin"), 200);
}

// Writes stay in memory until commit(), then land in one table with the type codes
// 0 int, 1 float, 2 text.
TEST_F(FilePrefsTest, CommitWritesTheTable) {
    store().setInt("coin", 200);
    store().setFloat("musicV", 0.5f);
    store().setString("s", "5");
    // The query reads the file itself, not the store's memory, so it finds no rows while the three
    // writes are still pending.
    EXPECT_TRUE(test::query(dir_.file(), "SELECT key FROM prefs").empty());
    ASSERT_TRUE(store().commit());
    EXPECT_EQ(test::query(dir_.file(), "SELECT key || ':' || type || ':' || typeof(value) || ':' || value "
                                       "FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coin:0:integer:200", "musicV:1:real:0.5", "s:2:text:5"}));
    // WAL mode is recorded in the database file, which is why a separate query can see the mode
    // the store chose.
    EXPECT_EQ(test::query(dir_.file(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_TRUE(store().commit());  // nothing pending
}

// A write of the value and type a key already holds is no change: nothing to commit. Any
// other write is, down to the bits of a float and the type of the same number.
TEST_F(FilePrefsTest, RewritingTheStoredValueCommitsNothing) {
    store().setInt("coin", 200);
    store().setFloat("musicV", 0.5f);
    store().setFloat("zero", 0.0f);
    store().setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store().setString("s", "5");
    ASSERT_TRUE(store().commit());
    // The counter is the only witness here: commit() returns true whether or not there was
    // anything to write. Ten rounds of identical writes must leave it where it stands now.
    const uint64_t written = store().commitsWritten();
    for (int frame = 0; frame < 10; ++frame) {
        store().setInt("coin", 200);
        store().setFloat("musicV", 0.5f);
        store().setFloat("zero", 0.0f);
        // A comparison with == would call this a change in every round, since a NaN differs from
        // itself, and would miss the step from 0.0f to -0.0f below. Comparing bits gets both
        // right.
        store().setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store().setString("s", "5");
        ASSERT_TRUE(store().commit());
    }
    EXPECT_EQ(store().commitsWritten(), written);

    struct Change {
        const char* what;
        void (*write)(Prefs&);
    };
    // The rows run in order on one store, and the second depends on the first: coin is already the
    // int 201 when it is written as 201.0f, so only the type differs. The new key is written as 0,
    // which is what a missing key reads as, yet it still counts as a change.
    const Change changes[] = {
        {"another int", [](Prefs& p) { p.setInt("coin", 201); }},
        {"the same number as a float", [](Prefs& p) { p.setFloat("coin", 201.0f); }},
        {"minus zero", [](Prefs& p) { p.setFloat("zero", -0.0f); }},
        {"another text", [](Prefs& p) { p.setString("s", "55"); }},
        {"a number as text", [](Prefs& p) { p.setString("musicV", "0.5"); }},
        {"a new key", [](Prefs& p) { p.setInt("fresh", 0); }},
    };
    for (const Change& c : changes) {
        const uint64_t before = store().commitsWritten();
        c.write(store());
        ASSERT_TRUE(store().commit());
        EXPECT_EQ(store().commitsWritten(), before + 1) << c.what;
    }
    store().deleteKey("coin");
    // If this write were skipped as unchanged, only the delete would reach the file and coin would
    // read 0 after the reopen.
    store().setFloat("coin", 201.0f);  // as it stood before the delete: still a change
    ASSERT_TRUE(store().commit());
    reopen();
    EXPECT_EQ(store().getFloat("coin"), 201.0f);
    EXPECT_TRUE(std::signbit(store().getFloat("zero")));
    EXPECT_EQ(store().getString("musicV"), "0.5");
}

TEST_F(FilePrefsTest, WritesBeforeOpenAreLaidOverTheFile) {
    store().setInt("kept", 1);
    store().setInt("overwritten", 2);
    // Closing the store commits 1 and 2 to the file, so the second store has something to load
    // under its own early writes.
    store_.reset();

    Prefs late;
    late.setInt("overwritten", 20);
    late.setString("added", "x");
    EXPECT_FALSE(late.commit());  // nowhere to write yet
    std::string message;
    ASSERT_TRUE(late.open(dir_.path(), &message)) << message;
    EXPECT_EQ(late.getInt("kept"), 1);
    // The 20 set before the open wins over the 2 in the file, while "kept" is loaded because
    // nothing pending touches it. The failed commit above must not have dropped the pending
    // writes.
    EXPECT_EQ(late.getInt("overwritten"), 20);
    EXPECT_EQ(late.getString("added"), "x");
    ASSERT_TRUE(late.commit());
    EXPECT_EQ(test::query(dir_.file(), "SELECT value FROM prefs WHERE key = 'overwritten'"),
              std::vector<std::string>{"20"});
}

TEST_F(FilePrefsTest, OpeningAnotherFolderLeavesTheFirstComplete) {
    store().setInt("first", 1);  // pending when the store moves on
    TempDir other;
    std::string message;
    // Opening a second folder must first commit what is pending to the old one. Unlike writes made
    // before any open, "first" belongs to the old folder and must not be carried over.
    ASSERT_TRUE(store().open(other.path(), &message)) << message;
    EXPECT_FALSE(store().hasKey("first"));
    EXPECT_EQ(store().file(), other.file());
    EXPECT_EQ(test::query(dir_.file(), "SELECT value FROM prefs WHERE key = 'first'"), std::vector<std::string>{"1"});
}

// Another process (the command-line tool, say) holds the write lock: the frame's changes
// must stay pending and go out with a later commit, not vanish.
TEST_F(FilePrefsTest, CommitBlockedByAnotherWriterKeepsChangesForLater) {
    store().setInt("coin", 1);
    ASSERT_TRUE(store().commit());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir_.file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait until its
    // first write and would not block the store's commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store().setInt("coin", 2);
    store().deleteKey("coin");
    store().setInt("coin", 3);
    store().setInt("xp", 100);
    EXPECT_FALSE(store().commit());
    // Reads are served from memory, so the failed commit does not change what the caller sees.
    EXPECT_EQ(store().getInt("coin"), 3);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_TRUE(store().commit());
    // Set, delete and set again on the same key must come out as the last value, 3, and not as the
    // earlier 2 or as a missing row.
    EXPECT_EQ(test::query(dir_.file(), "SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coin=3", "xp=100"}));
}

// A long random session against a plain map: whatever mix of writes, deletes, wipes,
// commits and reopens, the store reads like the map and reopens to the same contents.
TEST_F(FilePrefsTest, RandomSessionMatchesAModel) {
    using Value = std::variant<int32_t, float, std::string>;
    // The map iterates in the byte order of its keys, which is also the order entries() must have,
    // so check() can walk the two side by side.
    std::map<std::string, Value> model;
    // The fixed seed makes a failing session repeat on the next run of the same build.
    std::mt19937 rng(20240611);
    // Gives 0 to n - 1. The argument must be positive, since zero would divide by zero.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    auto check = [&] {
        const std::vector<PrefEntry> e = store().entries();
        // Keeps e[n] below in range. A fatal failure here leaves only the lambda, so the session
        // itself runs on.
        ASSERT_EQ(e.size(), model.size());
        size_t n = 0;
        for (const auto& [key, value] : model) {
            ASSERT_EQ(e[n].key, key);
            if (const auto* i = std::get_if<int32_t>(&value)) {
                EXPECT_EQ(store().getInt(key), *i) << key;
            } else if (const auto* f = std::get_if<float>(&value)) {
                EXPECT_EQ(store().getFloat(key), *f) << key;
            } else {
                EXPECT_EQ(store().getString(key), std::get<std::string>(value)) << key;
            }
            ++n;
        }
    };

    for (int op = 0; op < 4000; ++op) {
        // Only 40 keys, k0 to k39, share 4000 operations, so overwrites, type changes and deletes
        // of existing keys come up often.
        const std::string key = indexedKey("k", pick(40));
        // The bounds below are cumulative and give each action its share in percent: 30 int, 20
        // float, 15 text, 15 delete, 1 wipe, 16 commit and 3 reopen. A roll of 80, for example, is
        // the only one that wipes.
        const int what = pick(100);
        if (what < 30) {
            const int32_t v = static_cast<int32_t>(rng());
            store().setInt(key, v);
            model[key] = v;
        } else if (what < 50) {
            // Eighths from 0 to 124.875 are exact in a float, so the equality in check() needs no
            // tolerance.
            const float v = static_cast<float>(pick(1000)) / 8.0f;
            store().setFloat(key, v);
            model[key] = v;
        } else if (what < 65) {
            // The length runs from 0 to 29, so empty texts occur too and must remain keys.
            const std::string v(static_cast<size_t>(pick(30)), static_cast<char>('a' + pick(26)));
            store().setString(key, v);
            model[key] = v;
        } else if (what < 80) {
            store().deleteKey(key);
            model.erase(key);
        } else if (what < 81) {
            store().deleteAll();
            model.clear();
        } else if (what < 97) {
            ASSERT_TRUE(store().commit());
        } else {
            reopen();
            check();
        }
    }
    // Commits whatever the operations since the last reopen left pending, then compares the final
    // contents as loaded from the file.
    reopen();
    check();
}

}  // namespace
}  // namespace zorv
