#pragma once
// Keys and values that a preference store must keep byte for byte and bit for bit, shared by
// the store tests and the prefs command tests.
#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/Prefs.h"

namespace testing_support {

inline std::vector<std::string> OddKeys() {
    return {
        "",
        "\xEF\xBF\xBD",                                  // U+FFFD alone
        "\xEF\xBF\xBD\x01\x1F\x7F\t\n\r\x1B[0m",         // U+FFFD and control characters
        "\x02\xEF\xBF\xBDgameData\xEF\xBF\xBD\x10\x05",  // like the save record's digest key
        "quote' \"double\" ; DROP TABLE prefs; --",
        "%s %n \\ \\u0000 ?1 :key @x $y",
        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xE3\x82\xAD\xE3\x83\xBC \xE4\xB8\xAD\xE6\x96\x87",
        "\xF0\x9F\x98\x80\xE2\x80\xAE\x61\xCC\x81",  // emoji, right-to-left override, combining
                                                     // mark
        "QUALITY",
        "quality",
        " QUALITY ",
        std::string(100000, 'k'),
    };
}

inline float FloatFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// One value of every type, including the floats that are easy to lose on the way through text
// or a double: -0, NaN, infinities, the smallest subnormal, and one whose shortest decimal form
// reads back as a different float when parsed as a double first.
inline std::vector<engine::PrefValue> OddValues() {
    using F = std::numeric_limits<float>;
    return {
        0,
        INT_MIN,
        INT_MAX,
        0.1f,
        -0.0f,
        F::quiet_NaN(),
        F::infinity(),
        -F::infinity(),
        F::denorm_min(),
        F::max(),
        FloatFromBits(0x15ae43fd),
        std::string(),
        std::string("a\0b", 3),
        std::string("\xEF\xBF\xBD\x01 \"x\"\n\xE4\xB8\xAD"),
        std::string(20000, 'v'),
    };
}

// Equal, with floats compared bit for bit (so NaN equals itself and -0 differs from 0).
inline bool SameValue(const engine::PrefValue& a, const engine::PrefValue& b) {
    if (std::holds_alternative<float>(a) && std::holds_alternative<float>(b))
        return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

inline bool SameEntries(const std::vector<engine::PrefEntry>& a,
                        const std::vector<engine::PrefEntry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || !SameValue(a[i].value, b[i].value)) return false;
    return true;
}

}  // namespace testing_support
