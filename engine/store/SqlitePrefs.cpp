// The SQLite file preference store.
//
// One table, one row per key. Each write outside a PrefsTransaction is a single statement in
// autocommit mode, so it is its own transaction; inside one, BEGIN IMMEDIATE ... COMMIT holds
// them together; with the write-ahead log and synchronous=FULL a commit is on disk when the
// call returns, and a process killed at any instant leaves either the old or the new row, never
// a torn one. Keys and strings are stored as BLOBs of their exact bytes (no text conversion, no
// NUL truncation); a float is stored as its 32-bit pattern, so -0, NaN and every other value
// come back bit for bit (a REAL column would turn NaN into NULL).
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 5000;  // another connection (e.g. `bulwark prefs`) holds a lock

// The `type` column.
enum class StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key BLOB PRIMARY KEY NOT NULL,"  // the key's bytes
    "  type INTEGER NOT NULL,"          // StoredType
    "  value NOT NULL"                  // int, float bit pattern, or string bytes
    ") WITHOUT ROWID";

struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// Resets a statement and drops its bindings (which point at the caller's bytes) on scope exit.
class Running {
public:
    explicit Running(sqlite3_stmt* s) : s_(s) {}
    ~Running() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    sqlite3_stmt* s_;
};

// Binds bytes as a BLOB; an empty one stays an empty BLOB (a null pointer would bind NULL).
int BindBytes(sqlite3_stmt* s, int index, std::string_view bytes) {
    return sqlite3_bind_blob64(s, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                               SQLITE_STATIC);
}

std::string ColumnBytes(sqlite3_stmt* s, int column) {
    const void* data = sqlite3_column_blob(s, column);  // null for an empty BLOB
    const int size = sqlite3_column_bytes(s, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// The value of the current row (columns typeColumn and typeColumn + 1); nullopt if the row was
// not written by this store (edited by hand, or from another program).
std::optional<PrefValue> ColumnValue(sqlite3_stmt* s, int typeColumn) {
    const int valueColumn = typeColumn + 1;
    const int storage = sqlite3_column_type(s, valueColumn);
    switch (static_cast<StoredType>(sqlite3_column_int(s, typeColumn))) {
        case StoredType::kInt: {
            const sqlite3_int64 v = sqlite3_column_int64(s, valueColumn);
            if (storage != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) break;
            return std::make_optional<PrefValue>(static_cast<int>(v));
        }
        case StoredType::kFloat: {
            const sqlite3_int64 v = sqlite3_column_int64(s, valueColumn);
            if (storage != SQLITE_INTEGER || v < 0 || v > UINT32_MAX) break;
            return std::make_optional<PrefValue>(
                std::bit_cast<float>(static_cast<std::uint32_t>(v)));
        }
        case StoredType::kString:
            if (storage != SQLITE_BLOB && storage != SQLITE_TEXT) break;
            return std::make_optional<PrefValue>(ColumnBytes(s, valueColumn));
    }
    Log("Prefs: an entry with an unreadable value is treated as absent");
    return std::nullopt;
}

// Why a write failed, from SQLite's extended result code: the three causes a player can act
// on by name, else SQLite's own message.
std::string WriteErrorWords(int code, const std::string& message, const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if ((code & 0xFF) == SQLITE_FULL) return "the disk is full (" + message + ")";
    if ((code & 0xFF) == SQLITE_READONLY) return "the store is read-only (" + message + ")";
    struct statvfs fsInfo {};
    if (!folder.empty() && ::statvfs(folder.c_str(), &fsInfo) == 0 && (fsInfo.f_flag & ST_RDONLY))
        return "the store's file system is read-only (" + message + ")";
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return "the data folder " + folder.string() + " is gone (" + message + ")";
    return message;
}

class SqlitePrefs final : public PrefsBackend {
public:
    // Takes an open connection; false (with a debug-log line) if it is not usable as a store.
    // A read-only one changes nothing in the file: it needs the table to be there already.
    bool Init(Database db, std::string path, bool readOnly) {
        db_ = std::move(db);
        path_ = std::move(path);
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
        if (!readOnly) {
            // journal_mode is stored in the file; synchronous and the timeout are per
            // connection.
            std::optional<std::string> mode = QueryText("PRAGMA journal_mode=WAL");
            if (!mode) return false;
            if (*mode != "wal") {
                Log("Prefs: the store refused the write-ahead log (journal mode " + *mode + ")");
                return false;
            }
            if (!Exec("PRAGMA synchronous=FULL") || !Exec(kSchema)) return false;
        }
        return Prepare(get_, "SELECT type, value FROM prefs WHERE key = ?1") &&
               Prepare(set_,
                       "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)") &&
               Prepare(delete_, "DELETE FROM prefs WHERE key = ?1") &&
               Prepare(deleteAll_, "DELETE FROM prefs") &&
               Prepare(entries_, "SELECT key, type, value FROM prefs ORDER BY key");
    }

    std::optional<PrefValue> Get(std::string_view key) const override {
        sqlite3_stmt* s = get_.get();
        Running running(s);
        BindBytes(s, 1, key);
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return ColumnValue(s, 0);
        if (rc != SQLITE_DONE) Fail("cannot read a key");
        return std::nullopt;
    }

    bool Set(std::string_view key, const PrefValue& value) override {
        if (!StillThere()) return false;
        sqlite3_stmt* s = set_.get();
        Running running(s);
        BindBytes(s, 1, key);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(s, 2, static_cast<int>(StoredType::kInt));
            sqlite3_bind_int64(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(s, 2, static_cast<int>(StoredType::kFloat));
            sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            sqlite3_bind_int(s, 2, static_cast<int>(StoredType::kString));
            BindBytes(s, 3, std::get<std::string>(value));
        }
        return Step(s, "cannot store a key");
    }

    bool Delete(std::string_view key) override {
        if (!StillThere()) return false;
        sqlite3_stmt* s = delete_.get();
        Running running(s);
        BindBytes(s, 1, key);
        return Step(s, "cannot delete a key");
    }

    bool DeleteAll() override {
        if (!StillThere()) return false;
        Running running(deleteAll_.get());
        return Step(deleteAll_.get(), "cannot delete all keys");
    }

    bool Begin() override {
        if (inTransaction_ || !StillThere()) return false;
        writeFailed_ = false;
        // IMMEDIATE takes the write lock now, so no other connection slips in between.
        if (!Exec("BEGIN IMMEDIATE", "cannot begin a transaction")) return false;
        inTransaction_ = true;
        return true;
    }

    bool Commit() override {
        if (!inTransaction_) return false;
        inTransaction_ = false;
        if (writeFailed_) {
            RollbackOpen();
            Log("Prefs: a transaction was rolled back: one of its writes failed");
            return false;
        }
        if (Exec("COMMIT", "cannot commit a transaction")) return true;
        RollbackOpen();
        return false;
    }

    void Rollback() override {
        if (!inTransaction_) return;
        inTransaction_ = false;
        RollbackOpen();
    }

    std::string LastWriteError() const override { return lastWriteError_; }

    std::vector<PrefEntry> Entries() const override {
        std::vector<PrefEntry> out;
        sqlite3_stmt* s = entries_.get();
        Running running(s);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (std::optional<PrefValue> value = ColumnValue(s, 1))
                out.push_back({ColumnBytes(s, 0), std::move(*value)});
        }
        if (rc != SQLITE_DONE) Fail("cannot list the keys");
        return out;
    }

private:
    void Fail(std::string_view what) const {
        lastError_ = sqlite3_extended_errcode(db_.get());
        lastMessage_ = sqlite3_errmsg(db_.get());
        Log("Prefs: " + std::string(what) + ": " + lastMessage_);
    }

    // A write statement; a failure is remembered for LastWriteError and the open transaction.
    bool Step(sqlite3_stmt* s, std::string_view what) {
        if (sqlite3_step(s) == SQLITE_DONE) return true;
        Fail(what);
        WriteFailed();
        return false;
    }

    bool Exec(const char* sql, std::string_view what = "cannot set up the store") {
        if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        Fail(what);
        WriteFailed();
        return false;
    }

    // SQLite may already have rolled back on its own (a full disk does that); then the
    // ROLLBACK has nothing to do and its error means nothing.
    void RollbackOpen() {
        if (!sqlite3_get_autocommit(db_.get()))
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }

    // Writes to a store whose file was removed (its folder deleted) would go into the open
    // file and vanish with the last connection: they are refused instead.
    bool StillThere() {
        struct stat info {};
        if (::stat(path_.c_str(), &info) == 0) return true;
        lastError_ = SQLITE_CANTOPEN;
        lastMessage_ = "the store file " + path_ + " is gone";
        Log("Prefs: " + lastMessage_);
        WriteFailed();
        return false;
    }

    void WriteFailed() {
        writeFailed_ = true;
        lastWriteError_ = WriteErrorWords(lastError_, lastMessage_, path_);
    }

    std::optional<std::string> QueryText(const char* sql) {
        Statement s;
        if (!Prepare(s, sql)) return std::nullopt;
        if (sqlite3_step(s.get()) != SQLITE_ROW) {
            Fail("cannot set up the store");
            return std::nullopt;
        }
        const unsigned char* text = sqlite3_column_text(s.get(), 0);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

    bool Prepare(Statement& out, const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) !=
            SQLITE_OK) {
            Fail("cannot set up the store");
            return false;
        }
        out.reset(s);
        return true;
    }

public:
    // Whether the table can be read (a read-only store may lack what reading needs).
    bool Readable() { return QueryText("SELECT count(*) FROM prefs").has_value(); }

    // The last failure's SQLite result code and message, for saying why opening failed.
    int lastError() const { return lastError_; }
    const std::string& lastMessage() const { return lastMessage_; }

private:
    mutable int lastError_ = 0;
    mutable std::string lastMessage_;
    std::string path_;
    bool inTransaction_ = false;
    bool writeFailed_ = false;  // a write of the open transaction failed
    std::string lastWriteError_;
    // Declared first so that it is closed after the statements are finalized.
    Database db_;
    Statement get_, set_, delete_, deleteAll_, entries_;
};

}  // namespace

namespace {

// Why a store at `path` could not be opened, from what the file system says about it and its
// folders; `sqliteCode` is SQLite's primary result code (0 when SQLite was not reached).
std::string Diagnose(const std::filesystem::path& path, int sqliteCode, const std::string& detail) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The nearest folder on the way that exists.
    fs::path folder = path.parent_path();
    while (!folder.empty() && !fs::exists(folder, ec) && folder != folder.parent_path())
        folder = folder.parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    if (fs::is_directory(path, ec)) return path.string() + " is a folder, not a store file";
    struct statvfs fsInfo {};
    if (::statvfs(folder.c_str(), &fsInfo) == 0 && (fsInfo.f_flag & ST_RDONLY))
        return "the file system of " + folder.string() + " is read-only";
    // The store writes its log files beside itself, so its folder must be writable too.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "permission denied: this user cannot write in " + folder.string();
    if (fs::exists(path, ec) && ::access(path.c_str(), R_OK | W_OK) != 0)
        return "permission denied: this user cannot read and write " + path.string();
    if (sqliteCode == SQLITE_NOTADB)
        return path.string() +
               " is not a preference store (not an SQLite database); it was left untouched: "
               "move it aside (mv '" +
               path.string() + "' '" + path.string() + ".bad') and a new store will be made";
    if (sqliteCode == SQLITE_READONLY) return "the store or its folder is read-only";
    return detail.empty() ? "unknown reason" : detail;
}

}  // namespace

std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::string& path, std::string* why) {
    std::string ignored;
    std::string& reason = why ? *why : ignored;
    // SQLite quietly opens a file it may not write read-only, and a game on it would lose
    // every save: such a store is refused with the reason.
    if (std::error_code ec;
        std::filesystem::exists(path, ec) && ::access(path.c_str(), W_OK) != 0 && errno != ENOENT) {
        reason = Diagnose(path, SQLITE_READONLY, "");
        Log("Prefs: cannot open " + path + " for writing: " + reason);
        return nullptr;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (std::error_code ec;
        !parent.empty() && !std::filesystem::create_directories(parent, ec) && ec) {
        Log("Prefs: cannot create the directory " + parent.string() + ": " + ec.message());
        reason = Diagnose(path, 0, "cannot create " + parent.string() + ": " + ec.message());
        return nullptr;
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // a handle comes back even when opening fails
    if (rc != SQLITE_OK) {
        const std::string message = raw ? sqlite3_errmsg(raw) : "out of memory";
        Log("Prefs: cannot open " + path + ": " + message);
        reason = Diagnose(path, rc & 0xFF, message);
        return nullptr;
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        reason = Diagnose(path, SQLITE_READONLY, "");
        Log("Prefs: " + path + " opened only for reading: " + reason);
        return nullptr;
    }
    auto store = std::make_unique<SqlitePrefs>();
    if (!store->Init(std::move(db), path, /*readOnly=*/false)) {
        Log("Prefs: " + path + " is not usable as a preference store");
        reason = Diagnose(path, store->lastError() & 0xFF, store->lastMessage());
        return nullptr;
    }
    return store;
}

std::unique_ptr<PrefsBackend> OpenSqlitePrefsReadOnly(const std::string& path, std::string* why) {
    std::string ignored;
    std::string& reason = why ? *why : ignored;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reason = "there is no store file " + path;
        return nullptr;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Database db(raw);
    auto store = std::make_unique<SqlitePrefs>();
    if (rc == SQLITE_OK && store->Init(std::move(db), path, /*readOnly=*/true) && store->Readable())
        return store;
    // Reading a store in write-ahead-log mode needs its shared-memory file, which a full disk
    // cannot give. Nobody writes while we read it once, so read it as an unchanging file.
    const std::string uri = "file:" + path + "?immutable=1";
    raw = nullptr;
    rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    db.reset(raw);
    store = std::make_unique<SqlitePrefs>();
    if (rc == SQLITE_OK && store->Init(std::move(db), path, /*readOnly=*/true) && store->Readable())
        return store;
    reason = Diagnose(path, store->lastError() & 0xFF, store->lastMessage());
    Log("Prefs: cannot read " + path + ": " + reason);
    return nullptr;
}

}  // namespace engine
