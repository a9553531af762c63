/*
 * Prints the save record as JSON, or checks a JSON file and stores it as the save record.
 * RunSaveCommand works out the store's path, initialises SafeStorePro2 and hands over to Export or
 * Import. Import reads and checks the whole file before it opens the store, so a file that is
 * refused leaves the store unopened. ReadRecordFile gets the text within a size limit and
 * CheckRecordText turns it into a record, each giving its reason as text. Messages about trouble
 * go to `err`, which keeps an exported record on `out` plain JSON.
 */
#include "app/SaveCommand.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/JsonText.h"
#include "engine/store/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "game/data/RecordCheck.h"
#include "game/data/RecordJson.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/StorePassphrase.h"

namespace app {
namespace {

using nlohmann::json;

// A record exported by `save export` is about 60 KB; anything far larger is not one.
constexpr long kMaxRecordFileBytes = 4L * 1024 * 1024;

constexpr const char* kUsage =
    "usage: bulwark save export        print the save record as JSON\n"
    "       bulwark save import FILE   check FILE and store it as the save record\n"
    "           [--allow-missing]      members FILE leaves out take their first-run values\n";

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
        // Only reading: so a full disk, when a backup matters most, does not stop it.
        std::string why;
        store = engine::OpenSqlitePrefsReadOnly(path, &why);
        if (!store) {
            err << "save export: cannot open the preference store " << path << ": " << why << "\n";
            return 1;
        }
    } else {
        // An empty store in memory lets the code below find no record and take the first-run path,
        // with no file made on disk.
        store = engine::MakeMemoryPrefs();
    }
    InstalledStore installed(std::move(store));
    GameData record;
    // Asked apart from the reading, so that a record that is there but cannot be read is an error
    // and does not pass for a first run.
    if (SafeStorePro2::HasKey(pref::kgameData)) {
        std::string why;
        std::optional<GameData> stored = SafeStorePro2::GetClass<GameData>(pref::kgameData, &why);
        if (!stored) {
            err << "save export: the saved record in " << path << " cannot be read: " << why
                << "\n";
            return 1;
        }
        record = std::move(*stored);
        // Such a record is still printed and the command still returns 0; only this warning tells
        // the user.
        if (const std::string problems = RecordProblemText(record); !problems.empty())
            err << "save export: the saved record is not one the game accepts (" << problems
                << "); the game keeps it aside at its next start\n";
    } else {
        SetUpNewRecord(record);
        record.playerName = engine::Prefs::GetString(pref::kUSERID);
        err << "save export: no saved record yet; this is the record a first run creates\n";
    }
    out << record_json::ToJsonLines(record);  // one member per line, in field order
    // Flushed before the test, because a full disk may show only when the buffer is written out.
    out.flush();
    if (!out) {
        err << "save export: cannot write the record\n";
        return 1;
    }
    return 0;
}

// Refuses members the record lacks, at any depth; returns the reason, or an empty text when
// the members fit. Lengths and values are the record check's (RecordCheck.h).
template <record_json::Record T>
std::string CheckMembers(const json& object, const std::string& path) {
    // Its values do not matter: VisitFields needs an object to walk so that the field names and
    // types can be learned.
    const T initial{};
    std::vector<std::string_view> names;
    std::string problem;
    T::VisitFields(initial, [&](std::string_view name, const auto& field) {
        // Noted before the early return below, as the search for unknown members needs the names
        // of fields that `object` leaves out too.
        names.push_back(name);
        using Field = std::decay_t<decltype(field)>;
        const auto it = object.find(name);
        if (!problem.empty() || it == object.end() || !it->is_array()) return;
        if constexpr (requires { typename Field::value_type; }) {
            using Element = typename Field::value_type;
            if constexpr (record_json::Record<Element>) {
                // Elements that are not objects are passed over here. The path grows with each
                // level: an unknown member b in the third element of list a is reported as a[2].b.
                for (std::size_t i = 0; i < it->size() && problem.empty(); ++i)
                    if ((*it)[i].is_object())
                        problem = CheckMembers<Element>(
                            (*it)[i], path + std::string(name) + "[" + std::to_string(i) + "].");
            }
        }
    });
    if (!problem.empty()) return problem;
    for (const auto& [name, value] : object.items())
        if (std::find(names.begin(), names.end(), name) == names.end())
            return path + name + " is not a field of the record";
    return {};
}

// The record's members that `object` leaves out, in field order.
std::vector<std::string> MissingMembers(const json& object) {
    // Looks at the top level only, unlike CheckMembers, which goes into lists of records.
    std::vector<std::string> missing;
    const GameData initial;
    GameData::VisitFields(initial, [&](std::string_view name, const auto&) {
        if (!object.contains(name)) missing.emplace_back(name);
    });
    return missing;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
    return text;
}

}  // namespace

// Nothing thrown, nothing huge.
std::optional<std::string> ReadRecordFile(const std::string& file, std::string& why) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        why = "cannot read " + file + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        why = file + " is a folder, not a record file";
        return std::nullopt;
    }
    // Refused before it is opened: opening a pipe that has no writer would wait, and the size of a
    // pipe or device says nothing about how much it will give.
    if (!S_ISREG(info.st_mode)) {
        why = file + " is not a regular file";
        return std::nullopt;
    }
    // A file of exactly 4194304 bytes passes; one byte more is refused.
    if (info.st_size > kMaxRecordFileBytes) {
        why = file + " is " + std::to_string(info.st_size) + " bytes; a record file is at most " +
              std::to_string(kMaxRecordFileBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) {
        why = "cannot read " + file + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        text.append(buffer, n);
        // The size above was taken before the file was opened and may be out of date, so the text
        // is bounded again. It can pass the limit by one buffer, 65536 bytes, at most.
        if (text.size() > static_cast<std::size_t>(kMaxRecordFileBytes)) {
            why = file + " grew past " + std::to_string(kMaxRecordFileBytes / (1024 * 1024)) +
                  " MiB while it was read";
            return std::nullopt;
        }
    }
    // fread gives 0 at the end of the file and on an error alike; without this test a file read
    // halfway would be returned as whole.
    if (std::ferror(in.get())) {
        why = "cannot read " + file + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

// On success `record` is set. Otherwise `problem` is a phrase to put after the file's name, such
// as "leaves out 2 member(s) of the record". `missing` is filled as soon as the text is a JSON
// object, whatever comes of the rest.
RecordText CheckRecordText(std::string_view text, bool allowMissing) {
    RecordText result;
    const engine::JsonParse parsed = engine::ParseJsonText(text, /*comments=*/false);
    std::string problem;
    if (!parsed.value) {
        problem = "it is not JSON text (" + parsed.error + ")";
    } else if (!parsed.value->is_object()) {
        problem = "it is not one JSON object";
    } else {
        // A misspelt member is both unknown and missing. The unknown name is the one reported,
        // since `problem` is tested before `missing`, and `allowMissing` does not excuse it.
        problem = CheckMembers<GameData>(*parsed.value, "");
        result.missing = MissingMembers(*parsed.value);
    }
    if (!problem.empty()) {
        result.problem = "is not a save record: " + problem;
        return result;
    }
    if (!result.missing.empty() && !allowMissing) {
        result.problem = "leaves out " + std::to_string(result.missing.size()) +
                         " member(s) of the record: " + Joined(result.missing) +
                         "; give --allow-missing to let them take their first-run values";
        return result;
    }
    // Members left out take the values a first run gives them.
    GameData record;
    SetUpNewRecord(record);
    if (!record_json::Read(*parsed.value, record, problem)) {
        // A reason that starts with a dot before the member's name loses it, so that it reads on
        // after the colon.
        if (problem.starts_with(".")) problem.erase(0, 1);
    } else {
        problem = RecordProblemText(record);
    }
    if (!problem.empty()) {
        result.problem = "is not a save record: " + problem;
        return result;
    }
    result.record = std::move(record);
    return result;
}

// `why` is set by whichever step failed and left alone on success.
std::optional<GameData> ReadCheckedRecordFile(const std::string& file, bool allowMissing,
                                              std::string& why) {
    const std::optional<std::string> text = ReadRecordFile(file, why);
    if (!text) return std::nullopt;
    RecordText checked = CheckRecordText(*text, allowMissing);
    if (!checked.record) why = file + " " + checked.problem;
    return std::move(checked.record);
}

namespace {

int Import(const std::string& file, const std::string& path, bool allowMissing, std::ostream& out,
           std::ostream& err) {
    std::string problem;
    const std::optional<std::string> text = ReadRecordFile(file, problem);
    if (!text) {
        err << "save import: " << problem << "; nothing was stored\n";
        return 1;
    }
    // The steps of ReadCheckedRecordFile are taken one by one here because `missing` is needed
    // further down, and that function does not hand it on.
    RecordText checked = CheckRecordText(*text, allowMissing);
    if (!checked.record) {
        err << "save import: " << file << " " << checked.problem << "; nothing was stored\n";
        return 1;
    }
    GameData& record = *checked.record;
    const std::vector<std::string>& missing = checked.missing;
    std::string why;
    auto store = engine::OpenSqlitePrefs(path, &why);
    if (!store) {
        err << "save import: cannot open the preference store " << path << ": " << why
            << "; nothing was stored\n";
        return 1;
    }
    // Has to come before GetString and SetClass below, which work on the installed store.
    InstalledStore installed(std::move(store));
    // CheckRecordText ran without this store, so a name the file left out is filled in only now.
    if (std::find(missing.begin(), missing.end(), "playerName") != missing.end())
        record.playerName = engine::Prefs::GetString(pref::kUSERID);  // a first run's name
    if (!SafeStorePro2::SetClass(pref::kgameData, record)) {
        err << "save import: the record could not be stored in " << path << "\n";
        return 1;
    }
    if (!missing.empty())
        err << "save import: " << Joined(missing) << " took their first-run values\n";
    out << "save import: stored the record from " << file << "\n";
    return 0;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, const std::string& dataDir,
                   bool allowMissing, std::ostream& out, std::ostream& err) {
    const std::string path =
        engine::PrefsFilePath(dataDir.empty() ? engine::DefaultDataDir() : dataDir);
    // Comes before both commands, as each goes through SafeStorePro2 to reach the record.
    SafeStorePro2::Init(kStorePassphrase);
    if (args.size() == 1 && args[0] == "export") return Export(path, out, err);
    if (args.size() == 2 && args[0] == "import")
        return Import(args[1], path, allowMissing, out, err);
    // Other words or a wrong number of them end here. The 2 sets a wrong call apart from 1, a
    // command that failed.
    err << kUsage;
    return 2;
}

}  // namespace app
