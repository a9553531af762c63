#include "app/SaveCommand.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/store/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "game/data/RecordJson.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/StorePassphrase.h"

namespace app {
namespace {

using nlohmann::json;

constexpr const char* kUsage =
    "usage: bulwark save export        print the save record as JSON\n"
    "       bulwark save import FILE   check FILE and store it as the save record\n";

// Installs a store for the command's duration and puts the previous one back.
class InstalledStore {
public:
    explicit InstalledStore(std::unique_ptr<engine::PrefsBackend> store)
        : previous_(engine::Prefs::Use(std::move(store))) {}
    ~InstalledStore() { engine::Prefs::Use(std::move(previous_)); }

private:
    std::unique_ptr<engine::PrefsBackend> previous_;
};

int Export(const std::string& path, std::ostream& out, std::ostream& err) {
    std::unique_ptr<engine::PrefsBackend> store;
    if (std::filesystem::exists(path)) {  // a fresh installation has no store: none is made
        store = engine::OpenSqlitePrefs(path);
        if (!store) {
            err << "save export: cannot open the store " << path << "\n";
            return 1;
        }
    } else {
        store = engine::MakeMemoryPrefs();
    }
    InstalledStore installed(std::move(store));
    GameData record;
    if (SafeStorePro2::HasKey(pref::kgameData)) {
        std::string why;
        std::optional<GameData> stored = SafeStorePro2::GetClass<GameData>(pref::kgameData, &why);
        if (!stored) {
            err << "save export: the saved record in " << path << " cannot be read: " << why
                << "\n";
            return 1;
        }
        record = std::move(*stored);
    } else {
        SetUpNewRecord(record);
        record.playerName = engine::Prefs::GetString(pref::kUSERID);
        err << "save export: no saved record yet; this is the record a first run creates\n";
    }
    out << record_json::ToJsonLines(record);  // one member per line, in field order
    out.flush();
    if (!out) {
        err << "save export: cannot write the record\n";
        return 1;
    }
    return 0;
}

// Refuses members the record lacks and arrays of another length than the record's, at any
// depth; returns the reason, or an empty text when the members fit.
template <record_json::Record T>
std::string CheckMembers(const json& object, const std::string& path) {
    const T initial{};
    std::vector<std::string_view> names;
    std::string problem;
    T::VisitFields(initial, [&](std::string_view name, const auto& field) {
        names.push_back(name);
        using Field = std::decay_t<decltype(field)>;
        const auto it = object.find(name);
        if (!problem.empty() || it == object.end() || !it->is_array()) return;
        const std::string where = path + std::string(name);
        if constexpr (requires { typename Field::value_type; } &&
                      !std::is_same_v<Field, std::string>) {
            if (it->size() != field.size()) {
                problem = where + " has " + std::to_string(it->size()) +
                          " elements; the record has " + std::to_string(field.size());
                return;
            }
            if constexpr (record_json::Record<typename Field::value_type>) {
                for (std::size_t i = 0; i < it->size() && problem.empty(); ++i)
                    if ((*it)[i].is_object())
                        problem = CheckMembers<typename Field::value_type>(
                            (*it)[i], where + "[" + std::to_string(i) + "].");
            }
        }
    });
    if (!problem.empty()) return problem;
    for (const auto& [name, value] : object.items())
        if (std::find(names.begin(), names.end(), name) == names.end())
            return path + name + " is not a field of the record";
    return {};
}

int Import(const std::string& file, const std::string& path, std::ostream& out, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        err << "save import: cannot read " << file << "\n";
        return 1;
    }
    const json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    std::string problem;
    if (j.is_discarded()) {
        problem = "it is not JSON text";
    } else if (!j.is_object()) {
        problem = "it is not one JSON object";
    } else {
        problem = CheckMembers<GameData>(j, "");
    }
    std::optional<GameData> record;
    if (problem.empty()) {
        record = record_json::FromJson<GameData>(j, &problem);
    }
    if (!record) {
        err << "save import: " << file << " is not a save record: " << problem
            << "; nothing was stored\n";
        return 1;
    }
    auto store = engine::OpenSqlitePrefs(path);
    if (!store) {
        err << "save import: cannot open the store " << path << "\n";
        return 1;
    }
    InstalledStore installed(std::move(store));
    if (!SafeStorePro2::SetClass(pref::kgameData, *record)) {
        err << "save import: the record could not be stored in " << path << "\n";
        return 1;
    }
    out << "save import: stored the record from " << file << "\n";
    return 0;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, const std::string& dataDir,
                   std::ostream& out, std::ostream& err) {
    const std::string path =
        engine::PrefsFilePath(dataDir.empty() ? engine::DefaultDataDir() : dataDir);
    SafeStorePro2::Init(kStorePassphrase);
    if (args.size() == 1 && args[0] == "export") return Export(path, out, err);
    if (args.size() == 2 && args[0] == "import") return Import(args[1], path, out, err);
    err << kUsage;
    return 2;
}

}  // namespace app
