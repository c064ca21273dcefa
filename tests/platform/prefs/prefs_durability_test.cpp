// The store on a bad day: a process killed while it writes, damaged files, folders it
// cannot use, files another process holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

// A file held by another process is in use, not damaged: it must be left where it is,
// and its values (the holder's last commit included) are still the player's.
TEST_F(PrefsRecoveryTest, FileLockedByAnotherProcessIsReadAndLeftAlone) {
    writeValidStore(3);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir_.file().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                   "INSERT INTO prefs VALUES('held', 0, 1); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(holder);
    const std::string before = test::readBytes(dir_.file());

    Prefs p;
    std::string message;
    EXPECT_FALSE(p.open(dir_.path(), &message));
    EXPECT_NE(message.find("in use"), std::string::npos) << message;
    EXPECT_NE(message.find("will not be saved"), std::string::npos) << message;
    EXPECT_TRUE(p.readOnly());
    EXPECT_EQ(p.getInt("held"), 1);
    EXPECT_EQ(p.entries().size(), 4u);
    EXPECT_TRUE(test::filesStartingWith(dir_.path(), "prefs.sqlite.damaged").empty());
    EXPECT_TRUE(test::readBytes(dir_.file()) == before) << "a read-only open changed the file";
    sqlite3_close(holder);

    Prefs later;
    ASSERT_TRUE(later.open(dir_.path(), &message)) << message;
    EXPECT_EQ(later.getInt("held"), 1);
    EXPECT_EQ(later.entries().size(), 4u);
}

// A lock held for a moment at launch (a copy being made, the command-line tool) is waited
// for: the launch must not run on an empty store that is never saved.
TEST_F(PrefsRecoveryTest, BriefLockAtLaunchIsWaitedFor) {
    writeValidStore(3);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir_.file().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sqlite3_exec(holder, "COMMIT; PRAGMA locking_mode=NORMAL; SELECT count(*) FROM prefs;", nullptr, nullptr,
                     nullptr);
        sqlite3_close(holder);
    });
    Prefs p;
    std::string message;
    const bool opened = p.open(dir_.path(), &message);
    release.join();
    EXPECT_TRUE(opened) << message;
    EXPECT_EQ(p.entries().size(), 3u);
    p.setInt("coin", 9);
    EXPECT_TRUE(p.commit());
}

// One writer per folder: a second window reads the progress, saves nothing and says so,
// so it cannot overwrite what the first one saves.
TEST_F(PrefsRecoveryTest, SecondInstanceRunsReadOnly) {
    Prefs first;
    std::string message;
    ASSERT_TRUE(first.open(dir_.path(), &message)) << message;
    first.setInt("coin", 300);
    ASSERT_TRUE(first.commit());

    Prefs second;
    EXPECT_FALSE(second.open(dir_.path(), &message));
    EXPECT_TRUE(second.readOnly());
    EXPECT_NE(message.find("another zorv"), std::string::npos) << message;
    EXPECT_NE(message.find("will not be saved"), std::string::npos) << message;
    EXPECT_EQ(second.getInt("coin"), 300);
    second.setInt("coin", 1);
    EXPECT_FALSE(second.commit());

    first.setInt("xp", 5);
    ASSERT_TRUE(first.commit());
    EXPECT_EQ(test::query(dir_.file(), "SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coin=300", "xp=5"}));

    // The writer's place is free once it has gone.
    first.open(dir_.path() / "elsewhere", &message);
    Prefs third;
    EXPECT_TRUE(third.open(dir_.path(), &message)) << message;
    EXPECT_EQ(third.getInt("coin"), 300);
}

// A link to nowhere is not damaged: nothing is moved, created or reset.
TEST_F(PrefsRecoveryTest, DanglingLinkIsLeftAlone) {
    const fs::path target = dir_.path() / "elsewhere" / "prefs.sqlite";
    fs::create_symlink(target, dir_.file());
    Prefs p;
    std::string message;
    EXPECT_FALSE(p.open(dir_.path(), &message));
    EXPECT_NE(message.find("does not exist"), std::string::npos) << message;
    EXPECT_NE(message.find("will not be saved"), std::string::npos) << message;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_.file())));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(test::filesStartingWith(dir_.path(), "prefs.sqlite.damaged").empty());
}

// A file this user may not read is not damaged. Root reads everything, so the open runs in
// a child that has given up root.
TEST_F(PrefsRecoveryTest, FileWithoutReadPermissionIsLeftAlone) {
    writeValidStore(3);
    if (getuid() != 0) {
        ASSERT_EQ(chmod(dir_.file().c_str(), 0), 0);
    } else {
        ASSERT_EQ(chmod(dir_.file().c_str(), 0600), 0);
    }
    // The folder stays writable for the child, so nothing but the store's own rule keeps
    // the file from being renamed aside.
    ASSERT_EQ(chmod(dir_.path().c_str(), 0777), 0);
    const std::string before = test::readBytes(dir_.file());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        Prefs p;
        std::string message;
        if (p.open(dir_.path(), &message)) _exit(11);
        if (message.find("cannot be read") == std::string::npos) _exit(12);
        if (!test::filesStartingWith(dir_.path(), "prefs.sqlite.damaged").empty()) _exit(13);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11: opened, 12: wrong message, 13: moved aside";
    ASSERT_EQ(chmod(dir_.file().c_str(), 0600), 0);
    EXPECT_TRUE(test::readBytes(dir_.file()) == before);
    EXPECT_TRUE(fs::exists(dir_.file()));
}

// ---- stores on a mount of their own (needs root; skipped otherwise) ----

// A small tmpfs at dir/mnt, unmounted at the end.
class PrefsMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        mnt_ = dir_.path() / "mnt";
        fs::create_directories(mnt_);
        if (getuid() != 0 || mount("tmpfs", mnt_.c_str(), "tmpfs", 0, "size=1m") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) umount2(mnt_.c_str(), MNT_DETACH);
    }
    bool remountReadOnly() { return mount(nullptr, mnt_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

    TempDir dir_;
    fs::path mnt_;
    bool mounted_ = false;
};

// A read-only mount, with the store closed cleanly (no log, no index: SQLite cannot make
// them) or left by a window that ended without closing it (log and index still there):
// either way the values are read and used, and the player is told nothing is saved.
TEST_F(PrefsMountTest, ReadOnlyStoreIsReadAndUsed) {
    {
        Prefs p;
        std::string message;
        ASSERT_TRUE(p.open(mnt_ / "clean", &message)) << message;
        p.setInt("coin", 57);
        p.setString("progress", "1101");
        ASSERT_TRUE(p.commit());
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Like the window: commit, then end the process without closing the store.
        Prefs& p = *new Prefs;
        std::string message;
        if (!p.open(mnt_ / "unclosed", &message)) _exit(1);
        p.setInt("coin", 58);
        if (!p.commit()) _exit(2);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(mnt_ / "unclosed" / "prefs.sqlite-wal"));
    ASSERT_TRUE(remountReadOnly());

    for (const auto& [name, coin] : {std::pair<const char*, int>{"clean", 57}, {"unclosed", 58}}) {
        SCOPED_TRACE(name);
        Prefs p;
        std::string message;
        EXPECT_FALSE(p.open(mnt_ / name, &message));
        EXPECT_TRUE(p.readOnly());
        EXPECT_EQ(p.getInt("coin"), coin);
        EXPECT_NE(message.find("its values are loaded"), std::string::npos) << message;
        EXPECT_NE(message.find("will not be saved"), std::string::npos) << message;
        EXPECT_EQ(message.find("damaged"), std::string::npos) << message;
        if (std::string(name) == "clean") {
            EXPECT_EQ(p.getString("progress"), "1101");
        }
    }
}

// Fills the file system holding path until at most `leave` bytes are free, writing into
// path; returns false if it could not.
bool fillLeaving(const fs::path& path, uint64_t leave) {
    struct statvfs st {};
    if (statvfs(path.parent_path().c_str(), &st) != 0) return false;
    const uint64_t freeBytes = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    const std::string block(4096, 'f');
    for (uint64_t n = 0; freeBytes > leave && n < (freeBytes - leave) / block.size() && out; ++n) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    out.flush();
    return true;
}

// A nearly full disk: steady commits must keep the log small enough to go on saving; when
// the disk is full the changes stay in memory, the player is told, and they are saved once
// there is room again.
TEST_F(PrefsMountTest, NearlyFullDiskKeepsSavingAndThenKeepsWritesForLater) {
    const fs::path data = mnt_ / "data";
    Prefs p;
    std::string message;
    ASSERT_TRUE(p.open(data, &message)) << message;
    p.takeNotices();
    ASSERT_TRUE(fillLeaving(mnt_ / "filler", 400 * 1024));

    // 40 keys of 1 KB each, rewritten four per frame: the values fit many times over, but
    // every frame adds about 5 pages to the log.
    for (int frame = 0; frame < 400; ++frame) {
        for (int j = 0; j < 4; ++j) {
            p.setString(indexedKey("k", (frame * 4 + j) % 40), std::string(1000, static_cast<char>('a' + frame % 26)));
        }
        p.setInt("frame", frame);
        ASSERT_TRUE(p.commit()) << "frame " << frame;
    }
    EXPECT_TRUE(p.takeNotices().empty());

    // Now the disk is full.
    ASSERT_TRUE(fillLeaving(mnt_ / "filler2", 0));
    int frame = 400;
    for (; frame < 420; ++frame) {
        // New keys: the file itself must grow.
        for (int j = 0; j < 40; ++j) p.setString(indexedKey("new", frame * 40 + j), std::string(1000, 'n'));
        p.setInt("frame", frame);
        if (!p.commit()) break;
    }
    ASSERT_LT(frame, 420) << "a full disk took every commit";
    const std::vector<std::string> told = p.takeNotices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("not being saved"), std::string::npos) << told[0];
    EXPECT_FALSE(p.commit());
    EXPECT_TRUE(p.takeNotices().empty()) << "told once, not every frame";
    EXPECT_EQ(p.getInt("frame"), frame);

    fs::remove(mnt_ / "filler2");
    EXPECT_TRUE(p.commit());
    const std::vector<std::string> again = p.takeNotices();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].find("saved again"), std::string::npos) << again[0];
    EXPECT_EQ(test::query(data / "prefs.sqlite", "SELECT value FROM prefs WHERE key = 'frame'"),
              std::vector<std::string>{std::to_string(frame)});
    EXPECT_EQ(test::integrityCheck(data / "prefs.sqlite"), "ok");
}

}  // namespace
}  // namespace zorv
