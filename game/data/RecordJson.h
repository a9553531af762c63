#pragma once
// The JSON form of a plain record class (GameData, WeaponInvenData_, ...): one member per field,
// named like the field, in the order the class's `VisitFields` lists them.
//
// Field kinds: std::string (JSON string), int (integer in the 32-bit range), double (number,
// written with the shortest digits that read back the same value), bool, a nested record
// (object) and std::vector of any of these (array, of its full length).
//
// Reading starts from a record with its initial values; each member replaces the field of
// the same name, an array takes the length the text gives, members the class lacks are
// skipped, fields the text lacks keep their initial value, and a null keeps the initial value
// of its place (an empty string, an empty slot object, a 0). A member of the wrong kind fails
// the whole read: no partial record is returned. Nothing here throws.
#include <charconv>
#include <climits>
#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace record_json {

// A class that lists its fields with `static void VisitFields(Self&, Visitor&&)`.
template <class T>
concept Record = requires(T& r) {
    T::VisitFields(r, [](const char*, auto&) {});
};

// ---- Writing --------------------------------------------------------------------------------

inline void Append(std::string& out, int v) {
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
}
inline void Append(std::string& out, bool v) { out.append(v ? "true" : "false"); }
// nlohmann writes the shortest exact digits and keeps a ".0" on whole numbers, so the text
// reads back as a floating number; NaN and infinities have no JSON form and become null.
inline void Append(std::string& out, double v) { out.append(nlohmann::json(v).dump()); }
inline void Append(std::string& out, const std::string& v) {
    // Invalid UTF-8 (a name typed on a broken keyboard) is written as U+FFFD, never refused.
    out.append(nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
template <Record T>
void Append(std::string& out, const T& record);
template <class E>
void Append(std::string& out, const std::vector<E>& values) {
    out.push_back('[');
    bool first = true;
    for (const E& v : values) {  // by value for std::vector<bool>
        if (!first) out.push_back(',');
        first = false;
        Append(out, v);
    }
    out.push_back(']');
}
// `separator` goes between members, `open` and `close` around them.
template <Record T>
void AppendMembers(std::string& out, const T& record, std::string_view open,
                   std::string_view separator, std::string_view close) {
    out.append(open);
    bool first = true;
    T::VisitFields(record, [&](std::string_view name, const auto& field) {
        if (!first) out.append(separator);
        first = false;
        out.push_back('"');
        out.append(name);  // field names are identifiers: nothing to escape
        out.append("\":");
        Append(out, field);
    });
    out.append(close);
}
template <Record T>
void Append(std::string& out, const T& record) {
    AppendMembers(out, record, "{", ",", "}");
}

// The record's JSON text, appended to `out` (which a caller may reuse to avoid allocations).
template <Record T>
void AppendJson(std::string& out, const T& record) {
    Append(out, record);
}
template <Record T>
std::string ToJson(const T& record) {
    std::string out;
    out.reserve(32768);  // a full GameData is about 27 KB
    Append(out, record);
    return out;
}
// The same with one top-level member per line, for people to read.
template <Record T>
std::string ToJsonLines(const T& record) {
    std::string out;
    AppendMembers(out, record, "{\n  ", ",\n  ", "\n}\n");
    return out;
}

// ---- Reading --------------------------------------------------------------------------------
// Each Read returns false on a wrong kind and leaves in `error` where and why, as
// ".WeaponInven_1[3].Lv: expected an integer".

using Json = nlohmann::json;

inline bool Fail(std::string& error, std::string_view why) {
    error = ": ";
    error += why;
    return false;
}
inline bool Read(const Json& j, int& v, std::string& error) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return Fail(error, "integer out of range");
        v = static_cast<int>(u);
        return true;
    }
    if (!j.is_number_integer()) return Fail(error, "expected an integer");
    const auto s = j.get<std::int64_t>();
    if (s < INT_MIN || s > INT_MAX) return Fail(error, "integer out of range");
    v = static_cast<int>(s);
    return true;
}
inline bool Read(const Json& j, double& v, std::string& error) {
    if (!j.is_number()) return Fail(error, "expected a number");
    v = j.get<double>();
    return true;
}
inline bool Read(const Json& j, bool& v, std::string& error) {
    if (!j.is_boolean()) return Fail(error, "expected true or false");
    v = j.get<bool>();
    return true;
}
inline bool Read(const Json& j, std::string& v, std::string& error) {
    if (!j.is_string()) return Fail(error, "expected a string");
    v = j.get_ref<const std::string&>();
    return true;
}
template <Record T>
bool Read(const Json& j, T& record, std::string& error);
template <class E>
bool Read(const Json& j, std::vector<E>& values, std::string& error) {
    if (!j.is_array()) return Fail(error, "expected an array");
    values.assign(j.size(), E{});
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (j[i].is_null()) continue;  // the element keeps its initial value
        E element{};
        if (!Read(j[i], element, error)) {
            error.insert(0, "[" + std::to_string(i) + "]");
            return false;
        }
        values[i] = std::move(element);
    }
    return true;
}
template <Record T>
bool Read(const Json& j, T& record, std::string& error) {
    if (!j.is_object()) return Fail(error, "expected an object");
    bool ok = true;
    T::VisitFields(record, [&](std::string_view name, auto& field) {
        if (!ok) return;
        const auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;  // keeps its initial value
        if (!Read(*it, field, error)) {
            error.insert(0, "." + std::string(name));
            ok = false;
        }
    });
    return ok;
}

// A record from a parsed JSON value; nullopt if the value is not an object or a member has
// the wrong kind (then `error`, if given, says which, e.g. "WeaponInven_1[3].Lv: expected
// an integer").
template <Record T>
std::optional<T> FromJson(const Json& j, std::string* error = nullptr) {
    T record{};
    std::string why;
    if (!Read(j, record, why)) {
        if (error) *error = why.starts_with(".") ? why.substr(1) : "record" + why;
        return std::nullopt;
    }
    return record;
}
// The same from JSON text; text that is not JSON fails too.
template <Record T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr) {
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        if (error) *error = "not JSON text";
        return std::nullopt;
    }
    return FromJson<T>(j, error);
}

}  // namespace record_json
