#pragma once
// The one UTF-8 decoder of the engine. Bad bytes never stop a text: each ill-formed sequence,
// as a maximal subpart (the Unicode standard's and the WHATWG decoder's rule: the longest
// start of a valid sequence, else one byte), becomes one U+FFFD, and the byte that broke it
// starts afresh. Overlong forms, surrogates and values past U+10FFFF are ill-formed.
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points of `bytes`.
std::u32string DecodeUtf8(std::string_view bytes);
// UTF-8 of `text`; a surrogate or a value past U+10FFFF is written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);
// Valid UTF-8 of `bytes`: valid input comes back as it is, ill-formed parts as U+FFFD.
std::string RepairUtf8(std::string_view bytes);

}  // namespace engine
