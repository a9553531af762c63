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

#include "engine/core/JsonText.h"
#include "engine/crypto/Crypto.h"
#include "engine/store/Prefs.h"

namespace app {
namespace {

using nlohmann::json;

constexpr const char* kUsage =
    "usage: bulwark prefs list   print every entry as one JSON line\n"
    "       bulwark prefs set    store the JSON lines read from standard input\n"
    "  a line: {\"key\": \"QUALITY\", \"type\": \"int\"|\"float\"|\"string\", \"value\": 2}\n"
    "  a key or text that is not UTF-8 travels as \"key_base64\" or \"value_base64\"\n";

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

// `"key": "..."`, or `"key_base64": "..."` when the bytes are not UTF-8 (JSON strings cannot
// carry them); the same for "value". Both forms read back byte for byte.
std::string BytesMember(const char* name, const std::string& bytes) {
    if (const std::optional<std::string> text = StringJson(bytes))
        return "\"" + std::string(name) + "\": " + *text;
    return "\"" + std::string(name) + "_base64\": \"" + engine::crypto::Base64Encode(bytes) + "\"";
}

std::string EntryLine(const engine::PrefEntry& entry) {
    std::string line = "{" + BytesMember("key", entry.key) + ", \"type\": ";
    if (const int* i = std::get_if<int>(&entry.value))
        line += "\"int\", \"value\": " + std::to_string(*i);
    else if (const float* f = std::get_if<float>(&entry.value))
        line += "\"float\", \"value\": " + FloatJson(*f);
    else
        line += "\"string\", " + BytesMember("value", std::get<std::string>(entry.value));
    return line + "}";
}

int List(const std::string& dataDir, const std::string& path, std::ostream& out,
         std::ostream& err) {
    if (!std::filesystem::exists(path)) {  // no store yet: nothing to list, none made
        err << "prefs list: there is no preference store in " << dataDir << " yet\n";
        return 0;
    }
    std::string why;
    auto store = engine::OpenSqlitePrefsReadOnly(path, &why);  // only reading
    if (!store) {
        err << "prefs list: cannot open the preference store in " << dataDir << ": " << why << "\n";
        return 1;
    }
    const std::vector<engine::PrefEntry> entries = store->Entries();
    if (entries.empty()) err << "prefs list: the preference store in " << dataDir << " is empty\n";
    for (const engine::PrefEntry& entry : entries) out << EntryLine(entry) << "\n";
    out.flush();
    if (!out) {
        err << "prefs list: cannot write the listing\n";
        return 1;
    }
    return 0;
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

// The bytes of member `name` ("key" or "value"): a JSON string, or its "_base64" form.
std::string BytesOf(const json& line, const std::string& name, std::string& bytes) {
    const auto plain = line.find(name);
    const auto coded = line.find(name + "_base64");
    if ((plain == line.end()) == (coded == line.end()))
        return "give one of \"" + name + "\" and \"" + name + "_base64\"";
    if (plain != line.end()) {
        if (!plain->is_string()) return "\"" + name + "\" must be a string";
        bytes = plain->get<std::string>();
        return "";
    }
    std::optional<std::string> decoded;
    if (coded->is_string()) decoded = engine::crypto::Base64Decode(coded->get<std::string>());
    if (!decoded) return "\"" + name + "_base64\" must be a Base64 string";
    bytes = std::move(*decoded);
    return "";
}

// Checks one parsed line: the entry in `entry`, or the reason it cannot be stored.
std::string ParseEntry(const json& line, engine::PrefEntry& entry) {
    if (!line.is_object()) return "expected an object with \"key\", \"type\" and \"value\"";
    std::string keyBytes;
    if (std::string why = BytesOf(line, "key", keyBytes); !why.empty()) return why;
    const auto type = line.find("type");
    const auto value = line.find("value");
    const std::string typeName =
        type != line.end() && type->is_string() ? type->get<std::string>() : "";
    if (typeName == "string" && line.contains("value_base64")) {
        std::string bytes;
        if (std::string why = BytesOf(line, "value", bytes); !why.empty()) return why;
        entry = {std::move(keyBytes), std::move(bytes)};
        return "";
    }
    if (value == line.end()) return "\"value\" is missing";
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
    entry = {std::move(keyBytes), std::move(*parsed)};
    return "";
}

}  // namespace

std::string PrefsLine(const engine::PrefEntry& entry) { return EntryLine(entry); }

std::string ParsePrefsLine(std::string_view text, engine::PrefEntry& entry) {
    // Syntax, bad UTF-8, a number beyond a double: the reason quotes a short excerpt only.
    engine::JsonParse parsed = engine::ParseJsonText(text, /*comments=*/false);
    if (!parsed.value) return "not JSON: " + parsed.error;
    return ParseEntry(*parsed.value, entry);
}

namespace {

int Set(const std::string& dataDir, const std::string& path, std::istream& in, std::ostream& err) {
    std::string why;
    auto store = engine::OpenSqlitePrefs(path, &why);
    if (!store) {
        err << "prefs set: cannot open the preference store in " << dataDir << ": " << why << "\n";
        return 1;
    }
    int lineNumber = 0, failed = 0;
    std::string text;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank
        engine::PrefEntry entry;
        std::string error = ParsePrefsLine(text, entry);
        if (error.empty() && !store->Set(entry.key, entry.value))
            error = "the store did not take it";
        if (!error.empty()) {
            err << "prefs set: line " << lineNumber << ": " << error << "\n";
            ++failed;
        }
    }
    if (in.bad()) {
        err << "prefs set: the input could not be read after line " << lineNumber
            << "; the lines before it were stored\n";
        return 1;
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
    const std::string dir = dataDir.empty() ? engine::DefaultDataDir() : dataDir;
    const std::string path = engine::PrefsFilePath(dir);
    return args[0] == "list" ? List(dir, path, out, err) : Set(dir, path, in, err);
}

}  // namespace app
