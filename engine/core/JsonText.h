#pragma once
// Reading outside JSON text without surprises: every failure (a syntax error, a number out of
// a double's range, nesting past a depth that our own recursive readers can walk) comes back
// as a text that says where, never as an exception.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deep enough for any scene tree a person writes (an object and its "children" array are two
// levels), shallow enough that a reader recursing once per level stays far from the stack's end.
inline constexpr int kMaxJsonDepth = 128;

struct JsonParse {
    std::optional<nlohmann::json> value;  // set when the text is good
    std::string error;                    // else why: "line 3, column 14: number overflow ..."
};

// `comments`: allow // and /* */ comments (scene and template files).
JsonParse ParseJsonText(std::string_view text, bool comments, int maxDepth = kMaxJsonDepth);

// At most `maxBytes` of `bytes` for an error message, with "..." when cut; the cut does not
// split a UTF-8 sequence.
std::string Excerpt(std::string_view bytes, std::size_t maxBytes = 40);

}  // namespace engine
