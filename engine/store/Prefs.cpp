/*
 * Chooses where the preferences live on disk and gives the program one shared backend to read and
 * write them through. Reads and writes fetch it from Backend(), which fills an empty slot with a
 * memory store. A PrefsTransaction keeps a plain pointer to the backend it began on, so that
 * backend must outlive it, even if Use swaps in another meanwhile.
 */
#include "engine/store/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The static is built on the first call, so it is ready even for code that runs during static
// initialisation. The reference lets Use and Backend replace what is installed.
std::unique_ptr<PrefsBackend>& Installed() {
    static std::unique_ptr<PrefsBackend> backend;
    return backend;
}

// The value of an environment variable, or empty when unset.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// An empty HOME counts as unset and falls back to the user's passwd entry.
std::string HomeDir() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "";
}

// The stored type must match exactly, with no conversion: an int 1 read as a float gives the
// default.
template <typename T>
T Read(std::string_view key, T defaultValue) {
    std::optional<PrefValue> value = Prefs::Backend()->Get(key);
    if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
    return defaultValue;
}

}  // namespace

std::string DefaultDataDir() {
    if (std::string dir = Env("BULWARK_DATA_DIR"); !dir.empty()) return dir;
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return (std::filesystem::path(xdg) / "bulwark").string();
    if (std::string home = HomeDir(); !home.empty())
        return (std::filesystem::path(home) / ".local/share/bulwark").string();
    Log("Prefs: no home directory; the data directory is ./bulwark-data");
    // A relative path, so it depends on the working directory.
    return "bulwark-data";
}

std::string PrefsFilePath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "prefs.sqlite").string();
}

std::unique_ptr<PrefsBackend> Prefs::Use(std::unique_ptr<PrefsBackend> backend) {
    // After the swap the parameter holds the old backend, which passes to the caller.
    Installed().swap(backend);
    return backend;
}

PrefsBackend* Prefs::Backend() {
    std::unique_ptr<PrefsBackend>& backend = Installed();
    if (!backend) backend = MakeMemoryPrefs();
    return backend.get();
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Read(key, defaultValue); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return Read(key, defaultValue); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    // T must be one of PrefValue's types, so the default becomes a std::string first.
    return Read(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) { Backend()->Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Backend()->Set(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) {
    Backend()->Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) { return Backend()->Get(key).has_value(); }
void Prefs::DeleteKey(std::string_view key) { Backend()->Delete(key); }
void Prefs::DeleteAll() { Backend()->DeleteAll(); }

PrefsTransaction::PrefsTransaction() : backend_(Prefs::Backend()) {
    // Null marks this one inactive, so its destructor cannot roll back the transaction that is
    // already open.
    if (!backend_->Begin()) backend_ = nullptr;
}

PrefsTransaction::~PrefsTransaction() {
    if (backend_) backend_->Rollback();
}

bool PrefsTransaction::Commit() {
    // Clearing the pointer first means the destructor does not roll back afterwards, and a second
    // Commit returns false.
    PrefsBackend* backend = std::exchange(backend_, nullptr);
    return backend && backend->Commit();
}

}  // namespace engine
