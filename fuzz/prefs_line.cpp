// A `prefs set` line. Every line that is taken must print (as `prefs list` does) and read back
// as the same entry, byte for byte and bit for bit (any NaN as NaN); so must the input bytes
// as a key and a text, and its first four bytes as a float and an int.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/PrefsCommand.h"

namespace {

bool Same(const engine::PrefEntry& a, const engine::PrefEntry& b) {
    if (a.key != b.key || a.value.index() != b.value.index()) return false;
    if (const float* f = std::get_if<float>(&a.value)) {
        const float g = std::get<float>(b.value);
        if (std::isnan(*f)) return std::isnan(g);  // JSON has one NaN: its payload is not kept
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(g);
    }
    return a.value == b.value;
}

void RoundTrip(const engine::PrefEntry& entry) {
    engine::PrefEntry back;
    if (!app::ParsePrefsLine(app::PrefsLine(entry), back).empty() || !Same(entry, back))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PrefEntry entry;
    if (app::ParsePrefsLine(text, entry).empty()) RoundTrip(entry);
    RoundTrip({std::string(text), std::string(text)});
    if (size >= 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data, sizeof bits);
        RoundTrip({std::string(text.substr(4)), std::bit_cast<float>(bits)});
        RoundTrip({std::string(text.substr(4)), static_cast<int>(bits)});
    }
    return 0;
}
