#pragma once
// Inline colour codes of label texts: "[RRGGBB]" or "[RRGGBBAA]" starts a colour, "[-]"
// returns to the colour before it (the label's own colour at the bottom). Any other bracket
// is ordinary text. The text is decoded from UTF-8 by engine/core/Utf8.h (bad bytes become
// U+FFFD, one per maximal subpart).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Utf8.h"

namespace engine {

struct ColoredText {
    std::u32string chars;
    std::vector<std::optional<Color>> colors;  // per char; empty: the label's own colour
};

ColoredText ParseColorCodes(std::string_view utf8, bool interpretCodes = true);
std::string StripColorCodes(std::string_view utf8);

}  // namespace engine
