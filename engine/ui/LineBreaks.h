#pragma once
// Where a line of text may break, and which script each character belongs to, by ICU: the
// Unicode line-breaking rules (UAX #14) with ICU's dictionaries for scripts written without
// spaces (Thai breaks between words, never inside one), phrase breaks for Japanese, and
// Korean words kept whole (a Korean line breaks at its spaces, as Korean interfaces do).
// Works on decoded text (one char32_t a code point); safe on any thread.
#include <string_view>
#include <vector>

namespace engine {

// breaks[i] is true when a line may start at text[i]; breaks[0] is false. After a "\n" a
// line must start; the layout handles those itself.
std::vector<bool> LineBreakOpportunities(std::u32string_view text);

// clusterStart[i] is true when text[i] begins a user-perceived character (a grapheme
// cluster): a word too long for its line is cut only there, so a Thai vowel or tone mark
// or a combining accent stays on its letter.
std::vector<bool> ClusterStarts(std::u32string_view text);

// The ISO 15924 code HarfBuzz shapes `c` with ("Latn", "Cyrl", "Thai", "Hang", "Hani" for
// Chinese characters and kana alike), or nullptr for characters of every script (digits,
// punctuation, spaces, marks), which go with the run around them.
const char* ShapingScriptOf(char32_t c);

}  // namespace engine
