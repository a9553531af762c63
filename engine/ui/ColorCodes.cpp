#include "engine/ui/ColorCodes.h"

#include <algorithm>

#include "engine/ui/AtlasDescription.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        char32_t c = extra <= 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (c < minimum[std::max(extra, 0)] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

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
            if (code)
                stack.push_back(code);
            else if (!stack.empty())
                stack.pop_back();
            i += length;
            continue;
        }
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
