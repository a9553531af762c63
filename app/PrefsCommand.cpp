#include "app/PrefsCommand.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "engine/store/Prefs.h"

namespace app {
namespace {

using nlohmann::json;

constexpr const char* kUsage =
    "usage: bulwark prefs list   print every entry as one JSON line\n"
    "       bulwark prefs set    store the JSON lines read from standard input\n"
    "  a line: {\"key\": \"QUALITY\", \"type\": \"int\"|\"float\"|\"string\", \"value\": 2}\n";

// Floats JSON has no number for travel as these strings.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// The smallest magnitude that rounds to infinity as a float (half an ulp above FLT_MAX).
constexpr double kFloatOverflow = 0x1.ffffffp+127;

std::string Shortest(auto number) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// A JSON value that reads back as exactly f. JSON readers parse numbers as doubles, and for a
// few floats (e.g. 7.038531e-26) the shortest float digits, rounded first to a double and then
// to a float, land on the neighbour: those are written with the double's digits instead.
std::string FloatJson(float f) {
    if (std::isnan(f)) return json(kNaN).dump();
    if (std::isinf(f)) return json(f > 0 ? kInfinity : kMinusInfinity).dump();
    if (f == 0) return std::signbit(f) ? "-0.0" : "0";  // "-0" would read as the integer 0
    std::string text = Shortest(f);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    if (std::bit_cast<std::uint32_t>(static_cast<float>(back)) != std::bit_cast<std::uint32_t>(f))
        text = Shortest(static_cast<double>(f));
    return text;
}

// A JSON string, or nullopt when the bytes are not UTF-8 (JSON cannot carry them).
std::optional<std::string> StringJson(const std::string& bytes) {
    try {
        return json(bytes).dump();
    } catch (const json::type_error&) {
        return std::nullopt;
    }
}

std::string EntryLine(const std::string& keyJson, const char* type, const std::string& value) {
    return "{\"key\": " + keyJson + ", \"type\": \"" + type + "\", \"value\": " + value + "}";
}

int List(const std::string& path, std::ostream& out, std::ostream& err) {
    if (!std::filesystem::exists(path)) return 0;  // no store yet: nothing to list, none made
    auto store = engine::OpenSqlitePrefs(path);
    if (!store) {
        err << "prefs list: cannot open the store " << path << "\n";
        return 1;
    }
    int status = 0;
    for (const engine::PrefEntry& entry : store->Entries()) {
        const std::optional<std::string> key = StringJson(entry.key);
        std::optional<std::string> line;
        if (const int* i = std::get_if<int>(&entry.value)) {
            if (key) line = EntryLine(*key, "int", std::to_string(*i));
        } else if (const float* f = std::get_if<float>(&entry.value)) {
            if (key) line = EntryLine(*key, "float", FloatJson(*f));
        } else if (const auto text = StringJson(std::get<std::string>(entry.value)); key && text) {
            line = EntryLine(*key, "string", *text);
        }
        if (line) {
            out << *line << "\n";
        } else {
            err << "prefs list: left out the entry "
                << json(entry.key).dump(-1, ' ', false, json::error_handler_t::replace)
                << ": its key or text is not UTF-8, which JSON cannot carry\n";
            status = 1;
        }
    }
    out.flush();
    if (!out) {
        err << "prefs list: cannot write the listing\n";
        return 1;
    }
    return status;
}

std::optional<engine::PrefValue> FloatValue(const json& value) {
    if (value.is_number()) {
        const double d = value.get<double>();
        if (std::fabs(d) < kFloatOverflow) return static_cast<float>(d);
    } else if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        if (name == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (name == kInfinity) return std::numeric_limits<float>::infinity();
        if (name == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<engine::PrefValue> IntValue(const json& value) {
    if (value.is_number_unsigned()) {
        const std::uint64_t v = value.get<std::uint64_t>();
        if (v <= INT32_MAX) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const std::int64_t v = value.get<std::int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    }
    return std::nullopt;
}

struct Entry {
    std::string key;
    engine::PrefValue value;
};

// Checks one parsed line: the entry in `entry`, or the reason it cannot be stored.
std::string ParseEntry(const json& line, Entry& entry) {
    if (!line.is_object()) return "expected an object with \"key\", \"type\" and \"value\"";
    const auto key = line.find("key");
    const auto type = line.find("type");
    const auto value = line.find("value");
    if (key == line.end() || !key->is_string()) return "\"key\" must be a string";
    if (value == line.end()) return "\"value\" is missing";
    const std::string typeName =
        type != line.end() && type->is_string() ? type->get<std::string>() : "";
    std::optional<engine::PrefValue> parsed;
    if (typeName == "int") {
        if (!(parsed = IntValue(*value)))
            return "an int value must be a whole number from -2147483648 to 2147483647";
    } else if (typeName == "float") {
        if (!(parsed = FloatValue(*value)))
            return "a float value must be a number within the 32-bit float range, or \"NaN\", "
                   "\"Infinity\" or \"-Infinity\"";
    } else if (typeName == "string") {
        if (!value->is_string()) return "a string value must be a JSON string";
        parsed = value->get<std::string>();
    } else {
        return "\"type\" must be \"int\", \"float\" or \"string\"";
    }
    entry = {key->get<std::string>(), std::move(*parsed)};
    return "";
}

// The reader's message without its "[json.exception.parse_error.101] " prefix.
std::string ParseErrorText(const json::exception& e) {
    std::string text = e.what();
    if (const std::size_t end = text.find("] ");
        text.starts_with("[json.") && end != std::string::npos)
        text.erase(0, end + 2);
    return text;
}

int Set(const std::string& path, std::istream& in, std::ostream& err) {
    auto store = engine::OpenSqlitePrefs(path);
    if (!store) {
        err << "prefs set: cannot open the store " << path << "\n";
        return 1;
    }
    int lineNumber = 0, failed = 0;
    std::string text;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank
        Entry entry;
        std::string error;
        try {
            error = ParseEntry(json::parse(text), entry);
        } catch (const json::exception& e) {  // syntax, bad UTF-8, a number beyond a double
            error = "not JSON: " + ParseErrorText(e);
        }
        if (error.empty() && !store->Set(entry.key, entry.value))
            error = "the store did not take it";
        if (!error.empty()) {
            err << "prefs set: line " << lineNumber << ": " << error << "\n";
            ++failed;
        }
    }
    if (failed) {
        err << "prefs set: " << failed << " line(s) not stored; the others were\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || (args[0] != "list" && args[0] != "set")) {
        err << kUsage;
        return 2;
    }
    const std::string path =
        engine::PrefsFilePath(dataDir.empty() ? engine::DefaultDataDir() : dataDir);
    return args[0] == "list" ? List(path, out, err) : Set(path, in, err);
}

}  // namespace app
