#pragma once
// The persistent key-value preference store: integers, floats and strings by key.
//
// `Prefs` is a class-wide facade over one backend, the way the game code uses it
// (`engine::Prefs::SetInt("QUALITY", 1)`). The program opens the SQLite file backend in the
// user's data directory; tests install an in-memory backend. Until a backend is installed the
// facade installs an in-memory one on first use, so nothing crashes and nothing persists.
// Each key holds one value of one type; writing a key with another type replaces it. A read of
// an absent key, or of a key that holds another type, gives the default. Keys are arbitrary
// bytes, normally UTF-8 text (control characters and U+FFFD included), kept byte for byte and
// always bound as parameters, never spliced into SQL. A float stays the same 32-bit float.
// Main thread only, like the game code that uses it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored value, as listed by `PrefsBackend::Entries`.
using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// What a backend must do; every write is durable once it returns (SQLite backend). A failed
// operation writes a debug-log line and leaves the stored data as it was.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    virtual bool Set(std::string_view key, const PrefValue& value) = 0;  // false: not stored
    virtual bool Delete(std::string_view key) = 0;  // true also when the key was absent
    virtual bool DeleteAll() = 0;
    virtual std::vector<PrefEntry> Entries() const = 0;  // every entry, sorted by key bytes

    // A transaction: the writes between Begin and Commit land together or not at all. Reads in
    // between see them. Commit returns false (and keeps none of them) when any of them, or the
    // commit itself, failed; Rollback drops them. Not nested: a second Begin is refused.
    virtual bool Begin() = 0;
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;

    // Why the last write failed, in words a person can act on ("the disk is full", "the store
    // is read-only", "the data folder is gone"); empty when none has failed.
    virtual std::string LastWriteError() const { return {}; }
};

// Groups the writes made while it lives into one transaction of the installed store: Commit()
// stores all of them or none; one that is never committed is rolled back. Opening one while
// another is open gives an inactive one (its Commit() is false and changes nothing).
class PrefsTransaction {
public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    bool Commit();  // true: every write made in it is stored

private:
    PrefsBackend* backend_;  // null once finished, or when Begin was refused
};

// Volatile store for tests.
std::unique_ptr<PrefsBackend> MakeMemoryPrefs();
// SQLite file store; nullptr (and a debug-log line) if the file cannot be opened or created,
// or is not a store. Creates missing parent directories. An unreadable file is left untouched.
// `why`, if given, then says why in words a person can act on (permission, not a folder, a
// read-only file system, a file that is not a database and how to move it aside).
std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::string& path, std::string* why = nullptr);
// The same store opened only for reading: it changes nothing on disk (no write-ahead log is
// switched on, nothing is created), so it works on a full disk or a read-only medium. Every
// write fails. nullptr (with `why`) when there is no readable store at `path`.
std::unique_ptr<PrefsBackend> OpenSqlitePrefsReadOnly(const std::string& path,
                                                      std::string* why = nullptr);

// The user's data directory when no --data-dir is given: BULWARK_DATA_DIR if set, else
// $XDG_DATA_HOME/bulwark (an absolute XDG_DATA_HOME only), else ~/.local/share/bulwark.
std::string DefaultDataDir();
// The store file inside a data directory: <dataDir>/prefs.sqlite.
std::string PrefsFilePath(const std::string& dataDir);

class Prefs {
public:
    // Installs the backend every call below uses; returns the previous one (possibly null).
    // Installing null makes the next call start a fresh in-memory store.
    static std::unique_ptr<PrefsBackend> Use(std::unique_ptr<PrefsBackend> backend);
    static PrefsBackend* Backend();  // never null: the installed one, or a new in-memory one

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save() {}  // every write is already committed
};

}  // namespace engine
