// The store on a bad day: a process killed while it writes, damaged files, folders it
// cannot use, files another process holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_test_util.h"

namespace zorv {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// ---- killed mid-write ----

// Child process: writes "k"+n = n, kWritesPerFrame keys per frame from `first` on, commits
// after each frame and then reports the last committed n through the pipe. Never returns.
[[noreturn]] void writeFramesUntilKilled(const fs::path& dir, int64_t first, int fd) {
    alarm(60);  // never outlive a parent that died without killing us
    constexpr int kWritesPerFrame = 5;
    Prefs p;
    std::string message;
    if (!p.open(dir, &message)) _exit(3);
    for (int64_t n = first;; ++n) {
        p.setInt(indexedKey("k", static_cast<int>(n)), static_cast<int32_t>(n));
        if ((n - first + 1) % kWritesPerFrame != 0) continue;
        if (!p.commit()) _exit(4);
        if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
    }
}

// Reads 8-byte progress reports until one is at least target (or the pipe ends); returns
// the largest report, or -1 if none came.
int64_t readProgress(int fd, int64_t target) {
    int64_t last = -1;
    int64_t value = 0;
    size_t have = 0;
    for (;;) {
        const ssize_t got = read(fd, reinterpret_cast<char*>(&value) + have, sizeof value - have);
        if (got <= 0) return last;
        have += static_cast<size_t>(got);
        if (have < sizeof value) continue;
        have = 0;
        last = std::max(last, value);
        if (target >= 0 && last >= target) return last;
    }
}

// kill -9 at random points of a stream of frame commits, three times over on the same
// file: every frame reported committed must be there after each crash, and the file must
// pass the integrity check.
TEST(PrefsDurabilityTest, KillDuringCommitsLosesNoCommittedFrame) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    std::mt19937 rng(7);
    int64_t next = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeFramesUntilKilled(dir.path(), next, fds[1]);
        }
        close(fds[1]);
        // Far enough in that the log has been checkpointed into the file at least once.
        const int64_t target = next + 2000 + static_cast<int64_t>(rng() % 4000);
        const int64_t reached = readProgress(fds[0], target);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const int64_t committed = std::max(reached, readProgress(fds[0], -1));
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        ASSERT_GE(committed, target);

        Prefs p;
        std::string message;
        ASSERT_TRUE(p.open(dir.path(), &message)) << message;
        EXPECT_EQ(message, "");
        for (int64_t n = 0; n <= committed; ++n) {
            const std::string key = indexedKey("k", static_cast<int>(n));
            ASSERT_EQ(p.getInt(key), n) << key << " lost; last committed " << committed;
        }
        // Frames after the last report may or may not have made it, but only whole frames.
        const auto entries = p.entries();
        EXPECT_EQ(entries.size() % 5, 0u);
        for (const PrefEntry& e : entries) EXPECT_EQ(indexedKey("k", e.i), e.key);
        next = static_cast<int64_t>(entries.size());
        EXPECT_EQ(test::integrityCheck(dir.file()), "ok");
    }
    EXPECT_TRUE(test::filesStartingWith(dir.path(), "prefs.sqlite.damaged").empty());
}

// ---- damaged files ----

class PrefsRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

    // The moved-aside databases, without the side files that travelled with them.
    std::vector<fs::path> damagedCopies() const {
        std::vector<fs::path> out;
        for (const fs::path& p : test::filesStartingWith(dir_.path(), "prefs.sqlite.damaged-")) {
            const std::string name = p.filename().string();
            auto endsWith = [&](const std::string& suffix) {
                return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
            };
            if (!endsWith("-wal") && !endsWith("-shm") && !endsWith("-journal")) out.push_back(p);
        }
        return out;
    }

    // A committed store with enough rows to span many pages, closed so that everything
    // sits in the main file.
    void writeValidStore(int rows) {
        Prefs p;
        std::string message;
        ASSERT_TRUE(p.open(dir_.path(), &message)) << message;
        for (int n = 0; n < rows; ++n) p.setString(indexedKey("row", n), std::string(100, static_cast<char>('a' + n % 26)));
        ASSERT_TRUE(p.commit());
    }

    // Opens the damaged folder, expects a recovery and returns the file it was moved to.
    fs::path openExpectingRecovery(const std::string& expectedBytes) {
        Prefs p;
        std::string message;
        EXPECT_TRUE(p.open(dir_.path(), &message)) << message;
        const auto moved = damagedCopies();
        EXPECT_EQ(moved.size(), 1u);
        if (moved.size() != 1) return {};
        // The player is told what happened and where the old file went.
        EXPECT_NE(message.find("damaged"), std::string::npos) << message;
        EXPECT_NE(message.find(moved[0].string()), std::string::npos) << message;
        EXPECT_TRUE(test::readBytes(moved[0]) == expectedBytes) << "the damaged file was changed";
        // The fresh store works and persists.
        EXPECT_TRUE(p.entries().empty());
        p.setInt("coin", 200);
        EXPECT_TRUE(p.commit());
        EXPECT_EQ(test::query(dir_.file(), "SELECT value FROM prefs WHERE key = 'coin'"),
                  std::vector<std::string>{"200"});
        EXPECT_EQ(test::integrityCheck(dir_.file()), "ok");
        return moved[0];
    }

    TempDir dir_;
};

TEST_F(PrefsRecoveryTest, GarbageFileIsMovedAsideAndReplaced) {
    std::string garbage;
    std::mt19937 rng(1);
    for (int n = 0; n < 8192; ++n) garbage += static_cast<char>(rng());
    test::writeBytes(dir_.file(), garbage);
    const fs::path moved = openExpectingRecovery(garbage);
    // YYYYMMDD-HHMMSS after the prefix.
    const std::string name = moved.filename().string();
    ASSERT_EQ(name.size(), std::string("prefs.sqlite.damaged-").size() + 15) << name;
    EXPECT_EQ(name[std::string("prefs.sqlite.damaged-").size() + 8], '-') << name;
}

TEST_F(PrefsRecoveryTest, TruncatedDatabaseIsMovedAside) {
    writeValidStore(2000);
    ASSERT_FALSE(fs::exists(dir_.path() / "prefs.sqlite-wal"));
    const auto size = fs::file_size(dir_.file());
    ASSERT_GT(size, 100000u);
    fs::resize_file(dir_.file(), size / 2);
    openExpectingRecovery(test::readBytes(dir_.file()));
}

TEST_F(PrefsRecoveryTest, WrongTableShapeIsMovedAside) {
    ASSERT_EQ(test::query(dir_.file(), "CREATE TABLE prefs(name TEXT, amount REAL)").size(), 0u);
    openExpectingRecovery(test::readBytes(dir_.file()));
}

TEST_F(PrefsRecoveryTest, RowsOfUnknownTypeAreMovedAsideNotDropped) {
    writeValidStore(3);
    ASSERT_TRUE(test::query(dir_.file(), "INSERT INTO prefs VALUES('odd', 7, 1)").empty());
    ASSERT_TRUE(test::query(dir_.file(), "PRAGMA wal_checkpoint(TRUNCATE)").size() == 1);
    const fs::path moved = openExpectingRecovery(test::readBytes(dir_.file()));
    EXPECT_EQ(test::query(moved, "SELECT count(*) FROM prefs"), std::vector<std::string>{"4"});
}

// The log files travel with their database: left behind, they would be replayed into the
// fresh file.
TEST_F(PrefsRecoveryTest, SideFilesMoveWithTheDamagedFile) {
    const std::string db(4096, 'x');
    const std::string wal(8192, 'w');
    const std::string shm(32768, 's');
    test::writeBytes(dir_.file(), db);
    test::writeBytes(dir_.path() / "prefs.sqlite-wal", wal);
    test::writeBytes(dir_.path() / "prefs.sqlite-shm", shm);
    Prefs p;
    std::string message;
    ASSERT_TRUE(p.open(dir_.path(), &message)) << message;
    const auto moved = damagedCopies();
    ASSERT_EQ(moved.size(), 1u);
    const fs::path& base = moved[0];
    EXPECT_TRUE(test::readBytes(base) == db);
    EXPECT_TRUE(test::readBytes(base.string() + "-wal") == wal) << "the log was changed or lost";
    // The shared-memory index is rebuilt from the log by whoever opens it; only its
    // presence matters.
    EXPECT_TRUE(fs::exists(base.string() + "-shm"));
    // The fresh store did not pick up the old log.
    EXPECT_TRUE(p.entries().empty());
    EXPECT_EQ(test::integrityCheck(dir_.file()), "ok");
}

// Damage found several times within one second must not overwrite an earlier copy.
TEST_F(PrefsRecoveryTest, EachDamagedCopyIsKept) {
    std::vector<std::string> copies;
    for (int n = 0; n < 4; ++n) {
        copies.push_back("not a database, copy " + std::to_string(n) + std::string(600, static_cast<char>('0' + n)));
        test::writeBytes(dir_.file(), copies.back());
        Prefs p;
        std::string message;
        ASSERT_TRUE(p.open(dir_.path(), &message)) << message;
    }
    const auto moved = damagedCopies();
    ASSERT_EQ(moved.size(), copies.size());
    std::vector<std::string> found;
    for (const fs::path& m : moved) found.push_back(test::readBytes(m));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, copies);
}

TEST_F(PrefsRecoveryTest, FolderThatCannotBeCreatedLeavesAWorkingMemoryStore) {
    test::writeBytes(dir_.path() / "plain-file", "x");
    Prefs p;
    p.setInt("early", 1);
    std::string message;
    EXPECT_FALSE(p.open(dir_.path() / "plain-file" / "zorv", &message));
    EXPECT_NE(message, "");
    EXPECT_TRUE(p.file().empty());
    EXPECT_EQ(p.getInt("early"), 1);
    p.setInt("coin", 5);
    EXPECT_EQ(p.getInt("coin"), 5);
    EXPECT_FALSE(p.commit());
}

// A file held by another process is in use, not damaged: it must be left where it is.
TEST_F(PrefsRecoveryTest, FileLockedByAnotherProcessIsLeftAlone) {
    writeValidStore(3);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir_.file().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                   "INSERT INTO prefs VALUES('held', 0, 1); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(holder);

    Prefs p;
    std::string message;
    EXPECT_FALSE(p.open(dir_.path(), &message));
    EXPECT_NE(message.find("in use"), std::string::npos) << message;
    EXPECT_TRUE(test::filesStartingWith(dir_.path(), "prefs.sqlite.damaged").empty());
    sqlite3_close(holder);

    Prefs later;
    ASSERT_TRUE(later.open(dir_.path(), &message)) << message;
    EXPECT_EQ(later.getInt("held"), 1);
    EXPECT_EQ(later.entries().size(), 4u);
}

}  // namespace
}  // namespace zorv
