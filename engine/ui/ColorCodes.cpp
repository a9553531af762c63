/*
 * Splits label text into characters and a matching list of colours. ParseColorCodes walks the
 * decoded text and asks CodeAt at each position whether a code starts there; codes push or pop a
 * stack, and everything else is kept with the colour on top.
 */
#include "engine/ui/ColorCodes.h"

#include <algorithm>

#include "engine/ui/AtlasDescription.h"

namespace engine {

namespace {

// The length of a colour code starting at text[i] ("[-]" = 3, "[RRGGBB]" = 8, "[RRGGBBAA]"
// = 10) or 0; the colour goes to `color` (nullopt for "[-]").
std::size_t CodeAt(const std::u32string& text, std::size_t i, std::optional<Color>& color) {
    if (text[i] != U'[') return 0;
    if (i + 2 < text.size() && text[i + 1] == U'-' && text[i + 2] == U']') {
        color.reset();
        return 3;
    }
    for (std::size_t digits : {6u, 8u}) {
        if (i + digits + 1 >= text.size() || text[i + digits + 1] != U']') continue;
        std::string hex = "#";
        bool ok = true;
        for (std::size_t k = 1; k <= digits && ok; ++k) {
            const char32_t c = text[i + k];
            // Checked before the digits are used, because narrowing could turn another character
            // into a hex digit: U+0141 would become "A".
            ok = c < 0x80;
            hex.push_back(static_cast<char>(c));
        }
        if (!ok) continue;
        if (auto parsed = ParseHexColor(hex)) {
            color = parsed;
            return digits + 2;
        }
    }
    return 0;
}

}  // namespace

ColoredText ParseColorCodes(std::string_view utf8, bool interpretCodes) {
    const std::u32string text = DecodeUtf8(utf8);
    ColoredText out;
    out.chars.reserve(text.size());
    out.colors.reserve(text.size());
    std::vector<std::optional<Color>> stack;  // colours in force; empty = the label's own
    for (std::size_t i = 0; i < text.size();) {
        std::optional<Color> code;
        const std::size_t length = interpretCodes ? CodeAt(text, i, code) : 0;
        if (length > 0) {
            // A "[-]" with nothing to undo is still removed from the text. "a[FF0000]b[-]c" gives
            // a, b, c with just b in red.
            if (code)
                stack.push_back(code);
            else if (!stack.empty())
                stack.pop_back();
            i += length;
            continue;
        }
        // Both lists grow together, so an index into one fits the other.
        out.chars.push_back(text[i]);
        out.colors.push_back(stack.empty() ? std::nullopt : stack.back());
        ++i;
    }
    return out;
}

std::string StripColorCodes(std::string_view utf8) {
    return EncodeUtf8(ParseColorCodes(utf8).chars);
}

}  // namespace engine
