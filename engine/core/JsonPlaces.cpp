/*
 * Scans a JSON text again, beside the tree already parsed from it, to build a matching tree of
 * byte offsets. Where() walks both trees in step until it meets the asked value by address, then
 * turns the offset into a line and column. The typed readers return a member whose type fits, and
 * otherwise report it through Where() and give the fallback. Lookups need references into the
 * parsed tree itself, so it must outlive the places and stay unchanged.
 */
#include "engine/core/JsonPlaces.h"

#include "engine/core/JsonText.h"

namespace engine {

using Json = nlohmann::json;

struct JsonPlaces::Place {
    std::size_t offset = 0;
    std::map<std::string, Place, std::less<>> members;
    std::vector<Place> elements;
};

namespace {

// Walks a text that is known to parse, noting where each value starts. Comments and blanks
// are skipped as the parser skips them; a duplicate key keeps its last place, as the parser
// keeps its last value.
class Scanner {
public:
    explicit Scanner(std::string_view text) : t_(text) {}

    // Leaves the cursor just past the value, where the loops below expect a comma or closing
    // bracket. For {"a": [1, 22]} the array is placed at offset 6 and its elements at 7 and 10.
    void Value(JsonPlaces::Place& place, int depth) {
        Skip();
        place.offset = i_;
        // Under the default limit containers sit at depths 0 to 127 and their values at 128 at
        // most, so this stop matters only for a text let through with a larger one.
        if (i_ >= t_.size() || depth > kMaxJsonDepth) return;
        const char c = t_[i_];
        if (c == '{') {
            ++i_;
            for (Skip(); i_ < t_.size() && t_[i_] != '}';) {
                const std::string key = StringToken();
                Skip();
                if (i_ < t_.size() && t_[i_] == ':') ++i_;
                JsonPlaces::Place member;
                Value(member, depth + 1);
                place.members.insert_or_assign(key, std::move(member));
                Skip();
                if (i_ < t_.size() && t_[i_] == ',')
                    ++i_, Skip();
                else
                    break;
            }
            if (i_ < t_.size()) ++i_;
        } else if (c == '[') {
            ++i_;
            for (Skip(); i_ < t_.size() && t_[i_] != ']';) {
                place.elements.emplace_back();
                // The recursion grows only the new element's own members and elements, so the
                // reference to back() holds until the next emplace_back.
                Value(place.elements.back(), depth + 1);
                Skip();
                if (i_ < t_.size() && t_[i_] == ',')
                    ++i_, Skip();
                else
                    break;
            }
            if (i_ < t_.size()) ++i_;
        } else if (c == '"') {
            StringToken();
        } else {
            while (i_ < t_.size() && !IsEnd(t_[i_])) ++i_;  // a number or a literal
        }
    }

private:
    static bool IsEnd(char c) {
        return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\n' ||
               c == '\r' || c == '/';
    }

    void Skip() {
        while (i_ < t_.size()) {
            const char c = t_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '/') {
                while (i_ < t_.size() && t_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '*') {
                const std::size_t end = t_.find("*/", i_ + 2);
                i_ = end == std::string_view::npos ? t_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    // The string at the cursor, unescaped as the parser unescapes it.
    std::string StringToken() {
        const std::size_t start = i_;
        if (i_ >= t_.size() || t_[i_] != '"') return {};
        for (++i_; i_ < t_.size() && t_[i_] != '"'; ++i_)
            if (t_[i_] == '\\') ++i_;
        if (i_ < t_.size()) ++i_;
        const std::string_view raw = t_.substr(start, i_ - start);
        if (raw.find('\\') == std::string_view::npos)
            return std::string(raw.substr(1, raw.size() - 2));
        const Json value = Json::parse(raw, nullptr, /*allow_exceptions=*/false);
        return value.is_string() ? value.get<std::string>() : std::string();
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

// The place of `target` inside `value` (whose place is `place`), or null.
const JsonPlaces::Place* Find(const Json& value, const JsonPlaces::Place& place, const Json* target,
                              int depth) {
    // Compares addresses, not contents: two equal numbers each get their own place, and a copy of
    // a value is not found.
    if (&value == target) return &place;
    if (depth > kMaxJsonDepth) return nullptr;
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            auto it = place.members.find(key);
            if (it == place.members.end()) continue;
            if (const JsonPlaces::Place* p = Find(member, it->second, target, depth + 1)) return p;
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size() && i < place.elements.size(); ++i)
            if (const JsonPlaces::Place* p = Find(value[i], place.elements[i], target, depth + 1))
                return p;
    }
    return nullptr;
}

}  // namespace

// Scans its own copy, so the caller's text may go afterwards. The root is kept only as a pointer.
JsonPlaces::JsonPlaces(std::string file, std::string_view text, const Json& root)
    : file_(std::move(file)), text_(text), root_(&root), places_(std::make_unique<Place>()) {
    Scanner(text_).Value(*places_, 0);
}

// Defaulted here, where Place is complete, because unique_ptr needs the full type to delete it.
JsonPlaces::~JsonPlaces() = default;
JsonPlaces::JsonPlaces(JsonPlaces&&) noexcept = default;

std::string JsonPlaces::Where(const Json& value) const {
    const Place* place = Find(*root_, *places_, &value, 0);
    if (!place) return file_;
    int line = 1;
    std::size_t lineStart = 0;
    // Lines and columns count from 1, columns in bytes. With "a": 1 indented by two spaces on the
    // second line, the 1 has offset 9 and lineStart is 2, which gives 2:8.
    for (std::size_t i = 0; i < place->offset && i < text_.size(); ++i)
        if (text_[i] == '\n') ++line, lineStart = i + 1;
    return file_ + ":" + std::to_string(line) + ":" + std::to_string(place->offset - lineStart + 1);
}

std::string JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "not a value";
    }
}

// Returns a pointer into the tree, never a copy, so that Error() can place it. A member that is
// present but null is still returned, so the typed readers report it instead of treating it as
// absent.
const Json* JsonReader::Member(const Json& object, std::string_view key) const {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void JsonReader::Error(const Json& at, std::string_view what) {
    errors_.push_back(places_.Where(at) + ": " + std::string(what));
}

float JsonReader::Number(const Json& object, std::string_view key, float fallback) {
    const Json* v = Member(object, key);
    if (!v) return fallback;
    if (v->is_number()) return v->get<float>();
    Error(*v, std::string(key) + " is " + JsonKindName(*v) + "; expected a number");
    return fallback;
}

int JsonReader::Integer(const Json& object, std::string_view key, int fallback) {
    const Json* v = Member(object, key);
    if (!v) return fallback;
    // The library stores large positive numbers as unsigned, and 18446744073709551615 read as
    // int64 becomes -1, which would pass both range tests; the unsigned test refuses it. A number
    // written 2.0 is a float and is refused as well.
    if (v->is_number_integer() && v->get<std::int64_t>() >= INT32_MIN &&
        v->get<std::int64_t>() <= INT32_MAX &&
        !(v->is_number_unsigned() && v->get<std::uint64_t>() > INT32_MAX))
        return v->get<int>();
    // A number is quoted by its value, since "is a number" would not explain the refusal: "count
    // is 2.5; expected a whole number".
    Error(*v, std::string(key) + " is " + (v->is_number() ? Excerpt(v->dump()) : JsonKindName(*v)) +
                  "; expected a whole number");
    return fallback;
}

bool JsonReader::Bool(const Json& object, std::string_view key, bool fallback) {
    const Json* v = Member(object, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    Error(*v, std::string(key) + " is " + JsonKindName(*v) + "; expected true or false");
    return fallback;
}

std::string JsonReader::String(const Json& object, std::string_view key, std::string fallback) {
    const Json* v = Member(object, key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    Error(*v, std::string(key) + " is " + JsonKindName(*v) + "; expected a string");
    return fallback;
}

}  // namespace engine
