#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace zorv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite";
// The log is folded into the file once it holds this many pages (4 KiB each) and cut back
// to at most kLogSizeLimitBytes after a checkpoint.
constexpr int kCheckpointPages = 32;
constexpr int kLogSizeLimitBytes = 256 * 1024;
// Held (flock) by the one process that writes the folder's store.
constexpr const char* kLockName = "prefs.lock";
// Files SQLite keeps beside the database. A damaged database takes them along when it is
// moved aside: a stale log replayed into a fresh database would write old pages into it.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// How an attempt to open the file ended.
enum class OpenOutcome {
    Ok,
    Damaged,     // the file is there but unusable: move it aside and start afresh
    ReadOnly,    // readable only: values loaded, nothing can be saved
    Busy,        // another process holds a lock on it: leave it alone
    Unwritable,  // the directory or the disk refuses writes: leave the file alone
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Ok;
    std::string why;  // for everything but Ok
};

OpenOutcome outcomeOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenOutcome::Busy;
        case SQLITE_READONLY:
            return OpenOutcome::ReadOnly;
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_NOMEM:
            return OpenOutcome::Unwritable;
        case SQLITE_IOERR:
            // A short read means the file ends before its last page: truncated, so damaged.
            // Other I/O errors are the disk's, and moving the file would not help.
            return rc == SQLITE_IOERR_SHORT_READ ? OpenOutcome::Damaged : OpenOutcome::Unwritable;
        default:  // NOTADB, CORRUPT, FORMAT, ...
            return OpenOutcome::Damaged;
    }
}

OpenResult failure(sqlite3* db, int rc, std::string_view what) {
    OpenResult r;
    r.outcome = outcomeOf(rc);
    r.why = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return r;
}

OpenResult damaged(std::string why) { return {OpenOutcome::Damaged, std::move(why)}; }

// Runs a statement without parameters and hands each row to onRow. Returns the SQLite code.
template <typename OnRow>
int run(sqlite3* db, const char* sql, OnRow&& onRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int run(sqlite3* db, const char* sql) {
    return run(db, sql, [](sqlite3_stmt*) {});
}

std::string columnText(sqlite3_stmt* stmt, int col) {
    const auto* p = sqlite3_column_text(stmt, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt, col)))
             : std::string();
}

// Converts one stored row; false when the row is not one this store writes.
bool readRow(sqlite3_stmt* stmt, PrefEntry& e, std::string& why) {
    if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) {
        why = "a row has no key";
        return false;
    }
    e.key = columnText(stmt, 0);
    const int valueType = sqlite3_column_type(stmt, 2);
    const sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
    bool ok = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER;
    if (ok && type == static_cast<int>(PrefType::Int)) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        ok = valueType == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
             v <= std::numeric_limits<int32_t>::max();
        e.type = PrefType::Int;
        e.i = static_cast<int32_t>(v);
    } else if (ok && type == static_cast<int>(PrefType::Float)) {
        // SQLite has no NaN: it stores NaN as NULL, so NULL reads back as NaN.
        ok = valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER || valueType == SQLITE_NULL;
        e.type = PrefType::Float;
        e.f = valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                       : static_cast<float>(sqlite3_column_double(stmt, 2));
    } else if (ok && type == static_cast<int>(PrefType::Text)) {
        ok = valueType == SQLITE_TEXT || valueType == SQLITE_BLOB;
        e.type = PrefType::Text;
        e.s = columnText(stmt, 2);
    } else {
        ok = false;
    }
    if (!ok) why = "the row \"" + e.key + "\" holds a value of an unknown type";
    return ok;
}

// The table must be prefs(key TEXT PRIMARY KEY, type, value); hasTable is false when the
// file has none yet (a new or empty file).
OpenResult checkTable(sqlite3* db, bool& hasTable) {
    std::vector<std::pair<std::string, int>> columns;  // name, primary-key position
    const int rc = run(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        columns.emplace_back(columnText(s, 1), sqlite3_column_int(s, 5));
    });
    if (rc != SQLITE_OK) return failure(db, rc, "reading the table layout");
    hasTable = !columns.empty();
    if (!hasTable) return {};
    const bool shapeOk = columns.size() == 3 && sqlite3_stricmp(columns[0].first.c_str(), "key") == 0 &&
                         columns[0].second == 1 && sqlite3_stricmp(columns[1].first.c_str(), "type") == 0 &&
                         columns[1].second == 0 && sqlite3_stricmp(columns[2].first.c_str(), "value") == 0 &&
                         columns[2].second == 0;
    if (!shapeOk) return damaged("its table does not have the columns (key, type, value)");
    return {};
}

// Checks the open file and reads every row into rows. Everything is checked before
// anything is written, so that a file that turns out damaged is moved aside exactly as it
// was found. The integrity check is also the first read, where a file that is not a
// database fails.
OpenResult readAll(sqlite3* db, std::vector<PrefEntry>& rows) {
    rows.clear();
    std::string verdict;
    std::string firstProblem;
    int rc = run(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        std::string line = columnText(s, 0);
        if (verdict.empty()) verdict = line;
        if (firstProblem.empty() && line != "ok") firstProblem = std::move(line);
    });
    if (rc != SQLITE_OK) return failure(db, rc, "checking its integrity");
    if (verdict != "ok") return damaged("the integrity check failed (" + firstProblem + ")");

    bool hasTable = true;
    OpenResult t = checkTable(db, hasTable);
    if (t.outcome != OpenOutcome::Ok) return t;
    if (!hasTable) return {};
    std::string why;
    bool rowsOk = true;
    rc = run(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
        if (!rowsOk) return;
        PrefEntry e;
        if (readRow(s, e, why)) rows.push_back(std::move(e));
        else rowsOk = false;
    });
    if (rc != SQLITE_OK) return failure(db, rc, "reading its rows");
    if (!rowsOk) return damaged(why);
    return {};
}

// Opens file, checks it and reads every row into rows. On any outcome but Ok and ReadOnly
// the connection is closed and *out is null.
OpenResult openFile(const fs::path& file, sqlite3** out, std::vector<PrefEntry>& rows) {
    *out = nullptr;
    rows.clear();
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(file, ec));

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult r;
    if (rc != SQLITE_OK) {
        r = failure(db, rc, "opening");
        // An existing file SQLite refuses to open (a directory in its place, say) is moved
        // aside like a damaged one; a missing one means the directory refuses new files.
        if (existed && r.outcome == OpenOutcome::Unwritable) r.outcome = OpenOutcome::Damaged;
        sqlite3_close(db);
        return r;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another process may hold the file for a moment (the command-line tool, a copy being
    // made): wait for it at launch rather than giving up on the player's progress.
    sqlite3_busy_timeout(db, Prefs::kOpenBusyTimeoutMs);
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
    // Until the file has passed its checks, closing must not checkpoint: that would write
    // a damaged log into the database and delete the log, destroying what a player (or a
    // developer) might still recover from them.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));

    auto stage = [&]() -> OpenResult {
        OpenResult c = readAll(db, rows);
        if (c.outcome != OpenOutcome::Ok) return c;
        if (readOnly) return {};

        // A file system without shared memory keeps the rollback journal; that is slower
        // but just as safe, so the answer is not checked.
        rc = run(db, "PRAGMA journal_mode=WAL");
        if (rc != SQLITE_OK) return failure(db, rc, "switching to write-ahead logging");
        // NORMAL is durable against a killed process under WAL; only a power cut can lose
        // the last commits, and it cannot damage the file.
        rc = run(db, "PRAGMA synchronous=NORMAL");
        if (rc != SQLITE_OK) return failure(db, rc, "setting the sync mode");
        // Keep the log small: fold it into the file every kCheckpointPages pages, and cut
        // it back after a checkpoint. A log left to grow to SQLite's default (about 4 MB)
        // fills a nearly full disk and then fails every commit that follows.
        rc = run(db, ("PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages)).c_str());
        if (rc != SQLITE_OK) return failure(db, rc, "setting the checkpoint interval");
        rc = run(db, ("PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimitBytes)).c_str());
        if (rc != SQLITE_OK) return failure(db, rc, "setting the log size limit");
        rc = run(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER, value)");
        if (rc != SQLITE_OK) return failure(db, rc, "creating the table");
        return {};
    };
    r = stage();
    if (r.outcome == OpenOutcome::Ok && readOnly) {
        r.outcome = OpenOutcome::ReadOnly;
        r.why = "it can only be read";
    }
    if (r.outcome != OpenOutcome::Ok) {
        rows.clear();
        sqlite3_close(db);
        return r;
    }
    sqlite3_busy_timeout(db, Prefs::kBusyTimeoutMs);  // a frame's commit must not stall
    // A sound file: the last close checkpoints again and removes the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    *out = db;
    return r;
}

// The file's name as an SQLite URI path: the characters that start a query or fragment,
// and the escape character itself, are escaped.
std::string uriPath(const fs::path& file) {
    std::string out;
    for (char c : file.string()) {
        if (c == '%') out += "%25";
        else if (c == '?') out += "%3f";
        else if (c == '#') out += "%23";
        else out += c;
    }
    return out;
}

// Reads a file this process will not write (a read-only folder or mount, a full disk, a
// file another process keeps locked, another window's store) without changing a byte of
// it. Tries in turn: a read-only connection (enough when the log's index exists or can be
// made), the file as immutable (only when it has no log, else the log's commits would be
// missed), and a private copy of the file and its log in the temp folder.
OpenResult readOnlyLoad(const fs::path& file, std::vector<PrefEntry>& rows) {
    auto attempt = [&rows](const std::string& name, int flags) {
        sqlite3* db = nullptr;
        OpenResult r;
        const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            r = failure(db, rc, "opening it to read");
        } else {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
            r = readAll(db, rows);
        }
        sqlite3_close(db);
        if (r.outcome != OpenOutcome::Ok) rows.clear();
        return r;
    };
    OpenResult r = attempt(file.string(), SQLITE_OPEN_READONLY);
    if (r.outcome == OpenOutcome::Ok) return r;

    std::error_code ec;
    const fs::path wal = file.string() + "-wal";
    const bool hasLog = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0;
    if (!hasLog) {
        r = attempt("file:" + uriPath(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (r.outcome == OpenOutcome::Ok) return r;
    }

    std::string pattern = (fs::temp_directory_path(ec) / "zorv-prefs-read-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return r;
    const fs::path tmp = pattern;
    const fs::path copy = tmp / kFileName;
    fs::copy_file(file, copy, ec);
    if (!ec && hasLog) fs::copy_file(wal, copy.string() + "-wal", ec);
    if (!ec) r = attempt(copy.string(), SQLITE_OPEN_READWRITE);
    else r.why = "copying it to read: " + ec.message();
    fs::remove_all(tmp, ec);
    return r;
}

bool existsAny(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// "prefs.sqlite.damaged-YYYYMMDD-HHMMSS", then "-2", "-3", ... until neither the name nor
// any of its side files is taken.
fs::path damagedName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".damaged-" + stamp;
    for (int n = 1;; ++n) {
        fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        bool taken = existsAny(candidate);
        for (const char* suffix : kSideSuffixes) taken = taken || existsAny(candidate.string() + suffix);
        if (!taken) return candidate;
    }
}

// Moves file and its side files to target. The side files go first: a database left
// without its log is merely old, a log left behind would be replayed into the fresh file.
bool moveAside(const fs::path& file, const fs::path& target, std::string& why) {
    std::error_code ec;
    for (const char* suffix : kSideSuffixes) {
        const fs::path side = file.string() + suffix;
        if (!existsAny(side)) continue;
        fs::rename(side, target.string() + suffix, ec);
        if (ec) {
            why = "cannot move " + side.string() + ": " + ec.message();
            return false;
        }
    }
    fs::rename(file, target, ec);
    if (ec) {
        why = "cannot move " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

Prefs::Prefs() = default;

Prefs::~Prefs() {
    commit();
    closeFile();
}

bool Prefs::open(const fs::path& dir, std::string* message) {
    std::string msg;
    const bool ok = openStore(dir, msg);
    if (!msg.empty()) notices_.push_back(msg);
    if (message) *message = std::move(msg);
    return ok;
}

bool Prefs::openStore(const fs::path& dir, std::string& msg) {

    if (db_ || readOnly_) {
        commit();
        closeFile();
        dropCleanSlots();  // they belong to the file just closed
    }
    const std::string notSaved = "; settings and progress will not be saved in this session";

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        msg = "Saved data: cannot create the folder " + dir.string() + " (" + ec.message() + ")" + notSaved + ".";
        return false;
    }
    const fs::path file = dir / kFileName;

    // A link to nowhere and a file this user may not read are not damaged: moving them
    // aside or starting afresh over them would hide the player's progress for good.
    const fs::file_status link = fs::symlink_status(file, ec);
    if (fs::is_symlink(link) && !fs::exists(fs::status(file, ec))) {
        msg = "Saved data: " + file.string() + " is a link to " + fs::read_symlink(file, ec).string() +
              ", which does not exist" + notSaved + ".";
        return false;
    }
    if (fs::exists(link) && !fs::is_directory(fs::status(file, ec)) && ::access(file.c_str(), R_OK) != 0) {
        msg = "Saved data: " + file.string() + " cannot be read (" + std::strerror(errno) + ")" + notSaved + ".";
        return false;
    }

    std::vector<PrefEntry> rows;
    sqlite3* db = nullptr;
    OpenResult r;
    if (!takeWriterLock(dir)) {
#ifdef __EMSCRIPTEN__
        r = {OpenOutcome::Busy, "the game is open in another tab"};
#else
        r = {OpenOutcome::Busy, "another zorv is using this saved data"};
#endif
    } else {
        r = openFile(file, &db, rows);
    }
    if (r.outcome == OpenOutcome::Damaged) {
        const fs::path aside = damagedName(file);
        std::string why;
        if (!moveAside(file, aside, why)) {
            msg = "Saved data: " + file.string() + " is damaged (" + r.why + ") and could not be moved aside (" +
                  why + ")" + notSaved + ".";
            releaseWriterLock();
            return false;
        }
        msg = "Saved data: " + file.string() + " is damaged or unreadable (" + r.why + "). It has been kept as " +
              aside.string() + " and the game starts with fresh saved data.";
        OpenResult fresh = openFile(file, &db, rows);
        if (fresh.outcome != OpenOutcome::Ok) {
            msg += " Creating the fresh file failed too (" + fresh.why + ")" + notSaved + ".";
            releaseWriterLock();
            return false;
        }
    } else if (r.outcome != OpenOutcome::Ok) {
        releaseWriterLock();
        // The file is there but cannot be written now: its values are still the player's,
        // so they are read (without writing a byte) and used; only saving stops.
        bool loaded = false;
        std::string readWhy;
        if (existsAny(file)) {
            const OpenResult ro = readOnlyLoad(file, rows);
            loaded = ro.outcome == OpenOutcome::Ok;
            if (!loaded) readWhy = ro.why;
        }
        switch (r.outcome) {
            case OpenOutcome::Busy:
                msg = "Saved data: " + file.string() + " is in use by another process (" + r.why + ")";
                break;
            case OpenOutcome::ReadOnly:
                msg = "Saved data: " + file.string() + " is read-only (" + r.why + ")";
                break;
            default:
                msg = "Saved data: cannot write " + file.string() + " (" + r.why + ")";
                break;
        }
        if (loaded) msg += "; its values are loaded";
        else if (!readWhy.empty()) msg += "; it could not be read either (" + readWhy + ")";
        msg += notSaved + ".";
        readOnly_ = loaded;
    }

    // Rows the session has not changed since its last commit come from the file; pending
    // changes (and a pending deleteAll) win over it.
    if (!clearAll_) {
        for (PrefEntry& e : rows) {
            if (values_.find(e.key) != values_.end()) continue;
            Slot s;
            s.type = e.type;
            s.i = e.i;
            s.f = e.f;
            s.s = std::move(e.s);
            values_.emplace(std::move(e.key), std::move(s));
        }
    }
    if (!db) return false;

    db_ = db;
    file_ = file;
    if (!prepareStatements()) {
        msg = "Saved data: cannot prepare " + file.string() + " (" + sqlite3_errmsg(db_) + ")" + notSaved + ".";
        closeFile();
        return false;
    }
    return true;
}

bool Prefs::takeWriterLock(const fs::path& dir) {
    releaseWriterLock();
#ifdef __EMSCRIPTEN__
    // In the browser each tab has its own copy of the file system; the page holds the
    // browser's lock for the one tab that writes the store (platform/app/web_app.h).
    (void)dir;
    return EM_ASM_INT({ return Module.zorvStoreWriter === false ? 0 : 1; }) != 0;
#endif
    // Only one process writes a folder's store; a second window reads it and saves nothing
    // (else the later writer would overwrite the earlier one's progress). The lock is the
    // kernel's: it goes with the process however that ends. A folder where the lock file
    // cannot be made is one where the store cannot be written either; the open finds out.
    const int fd = ::open((dir / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

void Prefs::releaseWriterLock() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

bool Prefs::prepareStatements() {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } const all[] = {
        // IMMEDIATE takes the write lock up front, so a busy file fails here and not halfway.
        {&begin_, "BEGIN IMMEDIATE"},
        {&commitStmt_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const auto& s : all) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

void Prefs::finalizeStatements() {
    for (sqlite3_stmt** s : {&begin_, &commitStmt_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void Prefs::closeFile() {
    finalizeStatements();
    if (db_) sqlite3_close(db_);  // the last connection checkpoints and removes the -wal file
    db_ = nullptr;
    file_.clear();
    readOnly_ = false;
    releaseWriterLock();
}

void Prefs::dropCleanSlots() {
    for (auto it = values_.begin(); it != values_.end();) {
        it = it->second.dirty ? std::next(it) : values_.erase(it);
    }
}

int Prefs::writePending() {
    auto step = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc;
    };
    int rc = step(begin_);
    bool ok = rc == SQLITE_DONE;
    if (ok && clearAll_) ok = (rc = step(deleteAll_)) == SQLITE_DONE;
    for (size_t n = 0; ok && n < dirty_.size(); ++n) {
        const std::string& key = dirty_[n]->first;
        const Slot& slot = dirty_[n]->second;
        sqlite3_stmt* s = slot.present ? upsert_ : delete_;
        // The key's bytes stay put until the step is over, so SQLite need not copy them.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (slot.present) {
            sqlite3_bind_int(s, 2, static_cast<int>(slot.type));
            switch (slot.type) {
                case PrefType::Int:
                    sqlite3_bind_int(s, 3, slot.i);
                    break;
                case PrefType::Float:
                    sqlite3_bind_double(s, 3, slot.f);  // every float is exact as a double
                    break;
                case PrefType::Text:
                    sqlite3_bind_text(s, 3, slot.s.data(), static_cast<int>(slot.s.size()), SQLITE_STATIC);
                    break;
            }
        }
        ok = (rc = step(s)) == SQLITE_DONE;
    }
    if (ok) ok = (rc = step(commitStmt_)) == SQLITE_DONE;
    if (ok) return SQLITE_OK;
    if (!sqlite3_get_autocommit(db_)) step(rollback_);
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

bool Prefs::commit() {
    if (held_) return dirty_.empty() && !clearAll_;
    if (dirty_.empty() && !clearAll_) return true;
    if (!db_) return false;

    int rc = writePending();
    if (rc != SQLITE_OK && ((rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR)) {
        // Out of room: fold the log into the file and cut it to nothing, which frees the
        // space the log held, then try once more.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = writePending();
    }
    if (rc != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(db_);
        // Keep everything pending in memory; the next frame tries again. Say so once per
        // failing spell, not once per frame.
        if (!commitFailing_) {
            std::fprintf(stderr, "zorv: cannot save to %s (%s); will retry\n", file_.c_str(), error.c_str());
            notices_.push_back("Progress is not being saved: " + file_.string() + " cannot be written (" + error +
                               "). It is kept and saving is tried again.");
        }
        commitFailing_ = true;
        return false;
    }
    if (commitFailing_) notices_.push_back("Progress is being saved again.");
    commitFailing_ = false;
    ++commitsWritten_;
    for (Map::iterator it : dirty_) {
        if (it->second.present) it->second.dirty = false;
        else values_.erase(it);
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

std::vector<std::string> Prefs::takeNotices() {
    std::vector<std::string> out;
    out.swap(notices_);
    return out;
}

const Prefs::Slot* Prefs::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.present ? &it->second : nullptr;
}

void Prefs::markDirty(Map::iterator it) {
    if (it->second.dirty) return;
    it->second.dirty = true;
    dirty_.push_back(it);
}

Prefs::Slot& Prefs::touch(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Slot{}).first;
    markDirty(it);
    Slot& s = it->second;
    s.present = true;
    return s;
}

int32_t Prefs::getInt(std::string_view key) const {
    const Slot* s = find(key);
    return s && s->type == PrefType::Int ? s->i : 0;
}

float Prefs::getFloat(std::string_view key) const {
    const Slot* s = find(key);
    return s && s->type == PrefType::Float ? s->f : 0.0f;
}

std::string Prefs::getString(std::string_view key) const {
    const Slot* s = find(key);
    return s && s->type == PrefType::Text ? s->s : std::string();
}

void Prefs::setInt(std::string_view key, int32_t v) {
    if (const Slot* cur = find(key); cur && cur->type == PrefType::Int && cur->i == v) return;
    Slot& s = touch(key);
    s.type = PrefType::Int;
    s.i = v;
    s.s.clear();
}

namespace {
// The float's bits (std::bit_cast, which the browser build's library lacks).
uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

void Prefs::setFloat(std::string_view key, float v) {
    // Bit for bit: -0 differs from 0, and a NaN equal to the stored one is no change.
    if (const Slot* cur = find(key); cur && cur->type == PrefType::Float && floatBits(cur->f) == floatBits(v))
        return;
    Slot& s = touch(key);
    s.type = PrefType::Float;
    s.f = v;
    s.s.clear();
}

void Prefs::setString(std::string_view key, std::string_view v) {
    if (const Slot* cur = find(key); cur && cur->type == PrefType::Text && cur->s == v) return;
    Slot& s = touch(key);
    s.type = PrefType::Text;
    s.s.assign(v);
}

bool Prefs::hasKey(std::string_view key) const { return find(key) != nullptr; }

void Prefs::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return;
    it->second.present = false;
    it->second.s.clear();
    markDirty(it);
}

void Prefs::deleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

std::vector<PrefEntry> Prefs::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        if (!slot.present) continue;
        PrefEntry e;
        e.key = key;
        e.type = slot.type;
        switch (slot.type) {
            case PrefType::Int: e.i = slot.i; break;
            case PrefType::Float: e.f = slot.f; break;
            case PrefType::Text: e.s = slot.s; break;
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::string indexedKey(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

fs::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "zorv";
    }
    fs::path home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return home / ".local" / "share" / "zorv";
}

Prefs& prefs() {
    static Prefs store;
    return store;
}

}  // namespace zorv
