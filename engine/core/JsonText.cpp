#include "engine/core/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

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

// Forwards every event to the library's tree builder, stops past the depth limit and keeps
// the position of the first error.
class LimitedSax {
public:
    LimitedSax(Json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool key(Json::string_t& v) { return dom_.key(v); }
    bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
    bool end_object() { return --depth_, dom_.end_object(); }
    bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
    bool end_array() { return --depth_, dom_.end_array(); }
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
    bool Deeper() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep = true;
        return false;
    }

    DomParser dom_;
    int maxDepth_;
    int depth_ = 0;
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
