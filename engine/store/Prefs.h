#pragma once
// The persistent key-value preference store: integers, floats and strings by key.
//
// `Prefs` is a class-wide facade over one backend, the way the game code uses it
// (`engine::Prefs::SetInt("QUALITY", 1)`). The program opens the SQLite file backend in the
// user's data directory; tests install an in-memory backend. Each key holds one value of one
// type; writing a key with another type replaces it. A read of an absent key, or of a key
// that holds another type, gives the default. Keys are arbitrary UTF-8 text (control
// characters and U+FFFD included) and are always bound as parameters, never spliced into SQL.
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

// What a backend must do; every write is durable once it returns (SQLite backend).
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    virtual bool Set(std::string_view key, const PrefValue& value) = 0;  // false: not stored
    virtual bool Delete(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    virtual std::vector<PrefEntry> Entries() const = 0;  // every entry, sorted by key bytes
};

// Volatile store for tests.
std::unique_ptr<PrefsBackend> MakeMemoryPrefs();
// SQLite file store; nullptr (and a debug-log line) if the file cannot be opened or created.
// Creates missing parent directories.
std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::string& path);

// The user's data directory: --data-dir / BULWARK_DATA_DIR if given, else
// $XDG_DATA_HOME/bulwark, else ~/.local/share/bulwark.
std::string DefaultDataDir();
// The store file inside a data directory.
std::string PrefsFilePath(const std::string& dataDir);

class Prefs {
public:
    // Installs the backend every call below uses; returns the previous one.
    static std::unique_ptr<PrefsBackend> Use(std::unique_ptr<PrefsBackend> backend);
    static PrefsBackend* Backend();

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
