// The preference store: everything the game remembers between launches, as a flat map
// from text keys to one value each (32-bit int, 32-bit float or text).
//
// Reads and writes work on an in-memory copy, so a write costs a map update and no SQL;
// the game may write many keys per frame. commit() writes every change since the last
// commit to prefs.sqlite in one transaction (WAL, synchronous NORMAL): a crash loses at
// most the changes of the frame that was being written and never damages the file.
//
// Not thread-safe: the game calls it from its one thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zorv {

// Stored in the "type" column: 0 int, 1 float, 2 text. The numbers are part of the file
// format; never renumber them.
enum class PrefType { Int = 0, Float = 1, Text = 2 };

struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    int32_t i = 0;  // valid when type == Int
    float f = 0;    // valid when type == Float
    std::string s;  // valid when type == Text
};

class Prefs {
public:
    // Empty and in memory. Writes are kept until open() gives them a file.
    Prefs();
    // Commits pending writes (best effort) and closes the file.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens or creates dir/prefs.sqlite (creating dir) and loads every row into memory.
    // Writes made before open() and not yet committed are laid over the file's contents
    // and written by the next commit. An already open file is committed and closed first.
    //
    // A file that cannot be opened or is damaged (not a database, failed integrity check,
    // wrong table shape, unreadable rows) is renamed to
    // "prefs.sqlite.damaged-YYYYMMDD-HHMMSS" (local time, "-2", "-3", ... appended if the
    // name is taken; its -wal and -shm files move with it) and a fresh store is created;
    // *message then says so and names the moved file. Returns true with *message empty on
    // a clean open.
    //
    // Returns false, with *message set, when nothing will be saved: the directory cannot be
    // created or written, the disk is full, the file is read-only, another process keeps
    // it locked for more than kOpenBusyTimeoutMs, or another process already writes this
    // folder's store (one writer per folder, held by a lock on dir/prefs.lock). An existing
    // file is then still read without being changed, and readOnly() says its values were
    // loaded. A file this user may not read, or a link to a missing file, is not damaged:
    // it is left alone, unread. The store keeps working in memory. message may be null.
    bool open(const std::filesystem::path& dir, std::string* message);

    // A missing key, or a key holding another type, reads as the type's zero.
    int32_t getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;

    // Replaces the key's value and type; visible to reads at once. Writing the value and type
    // the key already holds changes nothing and leaves nothing to commit (screens that show
    // their controls from the store write them back every frame).
    void setInt(std::string_view key, int32_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every change since the last successful commit in one transaction. Called at
    // the end of each frame; returns at once when nothing changed. When the write fails
    // (disk full, file locked by another process for more than kBusyTimeoutMs) the changes
    // stay pending in memory and the next commit tries again; a full disk is first met by
    // folding the log into the file and retrying at once. Returns true when no change is left
    // unwritten; always false while in memory with pending changes.
    bool commit();
    // While held, commit() writes nothing and the changes wait in memory: watching a recorded
    // run plays its bookkeeping on the side, and the session puts the values back after it.
    void holdWrites(bool hold) { held_ = hold; }
    bool writesHeld() const { return held_; }

    // What the player should be told about saving since the last call, oldest first: the
    // open's message, a commit that starts failing (with why), saving that works again.
    std::vector<std::string> takeNotices();

    // Transactions written to a file since this store was made (commits that had changes).
    uint64_t commitsWritten() const { return commitsWritten_; }

    // The file's values were loaded but nothing will be written to it (see open()).
    bool readOnly() const { return readOnly_; }

    // Every key, sorted by key (byte order).
    std::vector<PrefEntry> entries() const;
    // dir/prefs.sqlite while a file is open; empty when in memory.
    const std::filesystem::path& file() const { return file_; }

    // How long a commit waits for another process's lock, in milliseconds.
    static constexpr int kBusyTimeoutMs = 100;
    // How long open() waits for another process's lock before reading the file read-only.
    static constexpr int kOpenBusyTimeoutMs = 2000;

private:
    struct Slot {
        PrefType type = PrefType::Int;
        int32_t i = 0;
        float f = 0;
        std::string s;
        bool present = true;  // false: deleted, kept until the delete is committed
        bool dirty = false;   // listed in dirty_
    };
    using Map = std::map<std::string, Slot, std::less<>>;

    const Slot* find(std::string_view key) const;
    Slot& touch(std::string_view key);  // the slot to overwrite, marked dirty
    void markDirty(Map::iterator it);
    void dropCleanSlots();
    void closeFile();
    bool prepareStatements();
    void finalizeStatements();
    bool openStore(const std::filesystem::path& dir, std::string& msg);
    int writePending();  // one transaction of every pending change; the SQLite code
    bool takeWriterLock(const std::filesystem::path& dir);  // false: another process writes
    void releaseWriterLock();

    Map values_;
    // Slots changed since the last commit. std::map iterators stay valid until their slot
    // is erased, which happens only after a commit or in deleteAll() (which clears this).
    std::vector<Map::iterator> dirty_;
    bool clearAll_ = false;  // deleteAll() since the last commit: empty the table first

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commitStmt_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::vector<std::string> notices_;  // see takeNotices()
    int lockFd_ = -1;         // the folder's writer lock while held
    bool readOnly_ = false;   // see readOnly()
    bool held_ = false;       // see holdWrites()
    bool commitFailing_ = false;  // the last commit failed; its error has been printed
    uint64_t commitsWritten_ = 0;
};

// prefix followed by index in decimal: indexedKey("lc", 7) == "lc7". index must be >= 0.
std::string indexedKey(std::string_view prefix, int index);

// $XDG_DATA_HOME/zorv when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/zorv.
std::filesystem::path defaultDataDir();

// The launch's store. The app opens it at start-up; game scripts read and write through it
// and the main loop commits it at the end of each frame.
Prefs& prefs();

}  // namespace zorv
