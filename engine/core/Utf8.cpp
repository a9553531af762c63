/*
 * Converts between UTF-8 bytes and code points, replacing what is ill-formed. Next reads one
 * sequence and reports how many bytes it took; DecodeUtf8 and RepairUtf8 loop over it and advance
 * by that length, so they agree on where each bad part ends. Append is the reverse step, used by
 * EncodeUtf8.
 */
#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct Decoded {
    char32_t c;          // kReplacementCharacter for an ill-formed part
    std::size_t length;  // bytes taken, at least 1
    bool valid;
};

// The sequence starting at bytes[i].
Decoded Next(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) return {lead, 1, true};
    // Length of the sequence and the allowed range of its second byte; the ranges exclude
    // overlong forms, surrogates and code points above U+10FFFF.
    std::size_t length = 0;
    char32_t c = 0;
    unsigned char lower = 0x80, upper = 0xBF;
    // C0 and C1 could only start overlong forms and F5 up would pass U+10FFFF, so these, like
    // stray continuation bytes, match no branch and leave length at 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        // E0 with a second byte below A0 would encode a value under U+0800, which fits in two
        // bytes; ED above 9F would reach the surrogates at U+D800.
        if (lead == 0xE0) lower = 0xA0;
        if (lead == 0xED) upper = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0) lower = 0x90;
        if (lead == 0xF4) upper = 0x8F;
    }
    // The longest valid prefix; one that stops short is one maximal subpart.
    std::size_t taken = 1;
    while (length != 0 && taken < length && i + taken < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i + taken]);
        if (b < lower || b > upper) break;
        // For E2 82 AC, c goes from 2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
        // The narrowed range applies to the second byte only; later ones take the full 80 to BF.
        lower = 0x80;
        upper = 0xBF;
        ++taken;
    }
    if (length != 0 && taken == length) return {c, length, true};
    // In E2 82 41 the 41 stops the loop with taken at 2: one replacement covers E2 82, and the
    // next call reads 41 as "A".
    return {kReplacementCharacter, taken, false};
}

void Append(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the top bits 3 go into the lead, the low six bits 0x29 into the
        // continuation byte.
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

}  // namespace

std::u32string DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    // Enough for any input, as each code point takes at least one byte.
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Decoded d = Next(bytes, i);
        out.push_back(d.c);
        i += d.length;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

std::string RepairUtf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
    std::string out;
    // Only a first guess: a single bad byte grows to the three bytes of U+FFFD.
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Decoded d = Next(bytes, i);
        if (d.valid)
            out.append(bytes.substr(i, d.length));
        else
            out.append(kReplacement);
        i += d.length;
    }
    return out;
}

}  // namespace engine
