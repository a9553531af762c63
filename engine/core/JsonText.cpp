#include "engine/core/JsonText.h"

#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

// The reader's own message without its "[json.exception.parse_error.101] parse error at line
// 1, column 3: " prefix (we say where ourselves), with any quoted token cut to an excerpt.
std::string Reason(const Json::exception& e) {
    std::string text = e.what();
    if (const std::size_t end = text.find("] "); text.starts_with("[json.") && end != text.npos)
        text.erase(0, end + 2);
    if (text.starts_with("parse error")) {
        if (const std::size_t colon = text.find(": "); colon != text.npos) text.erase(0, colon + 2);
    }
    if (const std::size_t quote = text.find('\''); quote != text.npos) {
        const std::size_t close = text.rfind('\'');
        if (close > quote) {
            const std::string token = text.substr(quote + 1, close - quote - 1);
            text = text.substr(0, quote + 1) + Excerpt(token) + text.substr(close);
        }
    }
    return text;
}

// Builds the tree from the reader's events (its public SAX interface), stops past the depth
// limit and keeps the position of the first error. A repeated key keeps its last value.
class LimitedSax {
public:
    LimitedSax(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(Json::number_integer_t v) { return Add(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(v); }
    bool string(Json::string_t& v) { return Add(std::move(v)); }
    bool binary(Json::binary_t&) { return false; }  // JSON text has none
    bool key(Json::string_t& v) {
        key_ = std::move(v);
        return true;
    }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t offset, const std::string& token, const Json::exception& e) {
        error = Reason(e);
        // `offset` counts the bytes read up to the end of the bad token: point at its start.
        errorOffset = offset > token.size() ? offset - token.size() : 0;
        return false;
    }

    std::string error;
    std::size_t errorOffset = 0;
    bool tooDeep = false;

private:
    // Puts `value` into the innermost open array or object (under the last key), or at the
    // root, and returns where it now lives. A pointer into an array stays good while it is
    // the open container, since its parent takes no new element until it closes.
    Json* Place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container) {
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            tooDeep = true;
            return false;
        }
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    int maxDepth_;
    std::vector<Json*> open_;  // the arrays and objects not yet closed, outermost first
    std::string key_;          // the key of the next value in an object
};

// Where the nesting first passes `maxDepth` (brackets inside strings and comments do not count).
std::string PlaceOfDepth(std::string_view text, int maxDepth) {
    int depth = 0, line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == text.npos ? text.size() : end + 1;
            for (; i < stop; ++i)
                if (text[i] == '\n') ++line, lineStart = i + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return "line " + std::to_string(line) + ", column " +
                       std::to_string(i - lineStart + 1);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return "the end";
}

// "line L, column C" of a byte offset.
std::string PlaceOfOffset(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

}  // namespace

JsonParse ParseJsonText(std::string_view text, bool comments, int maxDepth) {
    JsonParse result;
    Json root;
    LimitedSax sax(root, maxDepth);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json,
                             /*strict=*/true, comments);
    } catch (const Json::exception& e) {  // the library throws for a few inputs even in SAX mode
        sax.error = Reason(e);
    }
    if (ok && !sax.tooDeep && sax.error.empty()) {
        result.value = std::move(root);
        return result;
    }
    if (sax.tooDeep) {
        result.error = PlaceOfDepth(text, maxDepth) + ": arrays and objects nest deeper than " +
                       std::to_string(maxDepth) + " levels";
    } else if (sax.error.empty()) {
        result.error = "not valid JSON";
    } else {
        result.error = PlaceOfOffset(text, sax.errorOffset) + ": " + sax.error;
    }
    return result;
}

std::string Excerpt(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes) return std::string(bytes);
    std::size_t cut = maxBytes;
    // Step back over UTF-8 continuation bytes so the excerpt ends on a whole character.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
    return std::string(bytes.substr(0, cut)) + "...";
}

}  // namespace engine
