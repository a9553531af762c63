#pragma once
// Names hashed once: message, field and routine names are looked up by a 64-bit FNV-1a hash.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::uint64_t HashName(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A message name with its hash. Declare the names code sends once, next to the receiver:
//   inline constexpr engine::Msg kGETDAMAGE{"GETDAMAGE"};
struct Msg {
    std::string_view name;
    std::uint64_t hash;
    constexpr Msg(const char* n) : name(n), hash(HashName(name)) {}
    constexpr Msg(std::string_view n) : name(n), hash(HashName(n)) {}
};

}  // namespace engine
